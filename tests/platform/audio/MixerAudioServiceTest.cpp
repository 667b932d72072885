/*
 * Plays the game's sounds through the real mixer and fails on what the log reports at warning
 * level or above. The fixture installs a log sink that collects those lines; one test expects none
 * of them, the other expects exactly one for each missing name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "feedback/GameSound.h"
#include "platform/audio/MixerAudioService.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace brigade::test {
namespace {

// The mixer on SDL's dummy driver: no sound device, but every file is read
// and decoded, and every call goes through the mixer as on a desktop.
class MixerAudioServiceTest : public ::testing::Test {
protected:
    // The driver variable has to be set before SDL audio starts, so it comes ahead of any open
    // call.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Resources::SetRoot(Resources::FindDefaultRoot());
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) problems.emplace_back(line);
        });
    }
    // The sink captures this fixture and must not outlive it.
    void TearDown() override { Log::SetSink({}); }
    std::vector<std::string> problems;
};

TEST_F(MixerAudioServiceTest, EverySoundOfTheGameLoadsAndPlaysWithoutADevice) {
    MixerAudioService audio;
    ASSERT_TRUE(audio.open());
    // Stops at MenuMusic, so an enumerator placed after it would go untested.
    for (int i = 0; i <= static_cast<int>(GameSound::MenuMusic); ++i) {
        const auto sound = static_cast<GameSound>(i);
        const std::string file = GameSoundFile(sound);
        if (sound == GameSound::PlayMusic || sound == GameSound::MenuMusic) {
            audio.PlayMusic(file, 0.5f);
            audio.PlayMusic(file, 0.25f);  // the same loop, quieter
        } else if (sound == GameSound::WaterLoop || sound == GameSound::FireLoop) {
            audio.SetLoop(file, 0.5f);
            audio.SetLoop(file, 0.2f);
            // Volume 0 follows two audible levels, covering a loop's start, change and silence.
            audio.SetLoop(file, 0);
        } else {
            audio.PlayEffect(file, 0.8f);
        }
    }
    // Covers the numbered files Pop0 to Pop7, whose names are built here instead of coming from
    // GameSoundFile.
    for (int step = 0; step < 8; ++step) audio.PlayEffect("Pop" + std::to_string(step), 0.6f);
    audio.PlayMusic("", 0);
    audio.StopEffects();
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_F(MixerAudioServiceTest, AMissingSoundIsReportedOnceAndPlaysNothing) {
    MixerAudioService audio;
    audio.PlayEffect("NoSuchSound", 1);
    audio.PlayEffect("NoSuchSound", 1);
    audio.SetLoop("NoSuchLoop", 1);
    // Three calls with two distinct names give two reports. ASSERT stops the test before
    // problems[0] is read from an empty list.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("NoSuchSound"), std::string::npos);
}

}  // namespace
}  // namespace brigade::test
