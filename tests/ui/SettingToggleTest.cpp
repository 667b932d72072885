/*
 * Checks that a switch flips one stored setting, writes its state into its label, and keeps that
 * state through a reopened store and a killed process. Settings is shared by the whole process, so
 * the fixture points it at a folder of its own and moves it back to memory at the end. Results are
 * mostly read through the sound and haptics controllers, which proves that they use the same keys
 * as the switches.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "feedback/HapticsController.h"
#include "feedback/SoundController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "ui/SettingToggle.h"

namespace brigade::test {
namespace {

namespace fs = std::filesystem;

// The settings panel's three switches on a saves folder of their own.
class SettingToggleTest : public ::testing::Test {
protected:
    SettingToggleTest() : dir(fs::temp_directory_path() / ("brigade-toggles-" + std::to_string(::getpid()))) {
        // A leftover folder from an earlier process with the same id would otherwise bring in old
        // values.
        fs::remove_all(dir);
        Settings::Open(dir);
    }
    ~SettingToggleTest() override {
        // Moves the store off the folder before the folder is deleted.
        Settings::UseMemory();
        fs::remove_all(dir);
    }

    SettingToggle& Toggle(const char* key, const char* title) {
        Scene& scene = engine.scene();
        scene.BeginBuild();
        GameObject& go = scene.CreateGameObject(title);
        SettingToggle& toggle = go.AddComponent<SettingToggle>();
        toggle.key = key;
        toggle.title = title;
        toggle.label = &scene.CreateGameObject("Label", &go.transform()).AddComponent<Text>();
        scene.EndBuild();
        // After this frame the label already carries its text, which the restart test reads
        // without a flip.
        engine.Frame(0.0f);
        return toggle;
    }

    const fs::path dir;
    Engine engine;
};

TEST_F(SettingToggleTest, EachSwitchIsOnUntilTappedAndSaysSo) {
    SettingToggle& sound = Toggle(SoundController::SOUND_ENABLED_TAG, "Sound");
    SettingToggle& vibration = Toggle(HapticsController::HAPTICS_ENABLED_TAG, "Vibration");
    EXPECT_TRUE(sound.On());
    EXPECT_EQ(sound.label->text(), "Sound: on");
    sound.Flip();
    EXPECT_FALSE(SoundController::SoundEnabled());
    EXPECT_TRUE(SoundController::MusicEnabled()) << "one switch, one key";
    EXPECT_EQ(sound.label->text(), "Sound: off");
    vibration.Flip();
    EXPECT_FALSE(HapticsController::HapticsEnabled());
    sound.Flip();
    EXPECT_TRUE(SoundController::SoundEnabled());
    EXPECT_EQ(sound.label->text(), "Sound: on");
}

TEST_F(SettingToggleTest, ASwitchHoldsAcrossARestartAndAKill) {
    Toggle(SoundController::MUSIC_ENABLED_TAG, "Music").Flip();
    // A restart: the store closes and opens again from its file.
    Settings::UseMemory();
    Settings::Open(dir);
    EXPECT_FALSE(SoundController::MusicEnabled());
    EXPECT_EQ(Toggle(SoundController::MUSIC_ENABLED_TAG, "Music").label->text(), "Music: off");

    // A kill: a game that flips Sound off and dies at once, before any tidy
    // exit. The file is closed here first, so only the child holds it.
    Settings::UseMemory();
    // The child inherits dir as already computed, so it opens the parent's folder although its own
    // process id differs.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Nothing gets to run after SIGKILL, so Flip itself must have saved the value. The child
        // must not leave this block either, or it would carry on with the tests as a second
        // process.
        Settings::Open(dir);
        Toggle(SoundController::SOUND_ENABLED_TAG, "Sound").Flip();
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The child's save must also keep Music off from before, and Vibration, which was never
    // flipped, still reads as on.
    Settings::Open(dir);
    EXPECT_FALSE(SoundController::SoundEnabled());
    EXPECT_FALSE(SoundController::MusicEnabled());
    EXPECT_TRUE(HapticsController::HapticsEnabled());
}

}  // namespace
}  // namespace brigade::test
