/*
 * Checks which level template is played for a saved level number and what is stored when the
 * player advances or restarts. Each test loads a small scene holding just the settings and the
 * controller, then calls LoadLevel through Play. Progress passes from one load to the next only
 * through Settings, so tests prepare saves there and read results back from there. Further cases
 * cover damaged saves, templates that cannot be played, and the reading of numbers out of template
 * names.
 */
#include <gtest/gtest.h>

#include "flow/LevelSettingFault.h"
#include "flow/LevelsController.h"
#include "flow/LevelsData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/Settings.h"

namespace brigade::test {
namespace {

// A catalogue of `count` templates that record which one was instantiated.
class LevelsControllerTest : public ::testing::Test {
protected:
    // Installs an empty in-memory save and a factory that accepts any template name. The recipe
    // reads settingsCount at each load, so a test can change it between two plays.
    void SetUp() override {
        Settings::UseMemory();
        Resources::SetTemplateFactory(
            "Levels",
            [](const std::string& name, const std::filesystem::path&, std::string&) -> std::optional<ObjectTemplate> {
                // The object carries the template's name, and by that name Play finds out what was
                // instantiated.
                return ObjectTemplate{name, [](GameObject&) {}};
            });
        engine.SetSceneRecipe(0, [this] {
            LevelsData& data = Scene::Current().CreateGameObject("LevelsData").AddComponent<LevelsData>();
            // Not opened here; the name turns up in the messages about faulty settings.
            data.sourceFile = "resources/LevelsData.json";
            // The time encodes the index, 100 for entry 0 and 107 for entry 7, so Play can tell
            // that the settings belong to the template chosen.
            for (int i = 0; i < settingsCount; ++i) data.levelSettings.push_back({100 + i});
            Scene::Current().CreateGameObject("LevelsController").AddComponent<LevelsController>();
        });
    }
    void TearDown() override { Resources::SetTemplateFactory("Levels", {}); }

    // Loads the scene as a new level starts and returns the template played.
    int Play() {
        engine.LoadSceneNow(0);
        // No GameController exists in this scene to start the level, so the test does it.
        LevelsController::Instance->LoadLevel();
        int k = LevelsController::Instance->CurrentTemplateNumber();
        EXPECT_EQ(LevelsController::Instance->CurrentLevelSettings()->levelTime, 100 + k);
        bool found = false;
        // Compares the full name, so "LevelsData" and "LevelsController" cannot match, and
        // "Level1" is not taken for "Level12".
        for (const auto& go : engine.scene().objects()) found |= go->name() == "Level" + std::to_string(k);
        EXPECT_TRUE(found) << "template " << k << " was not instantiated";
        return k;
    }
    void Advance() {
        LevelsController::Instance->LoadNextLevel();
        // LoadNextLevel only requests the reload; a frame of zero length carries it out without
        // game time passing.
        engine.Frame(0.0f);
    }
    Engine engine;
    int settingsCount = 8;
};

TEST_F(LevelsControllerTest, FirstRunPlaysLevelZero) {
    EXPECT_EQ(Play(), 0);
    // Playing the first level saves nothing: the key appears only when the player moves on.
    EXPECT_FALSE(Settings::HasKey(LevelsController::CURRENT_LEVEL_SAVE_TAG));
}

TEST_F(LevelsControllerTest, LevelsBeyondTheCatalogueRotateThroughOneToFourThenZero) {
    std::vector<int> played;
    for (int level = 0; level <= 13; ++level) {
        played.push_back(Play());
        Advance();
    }
    // Levels 0 to 7 play their own template. From level 8 on, a stored number moves one step per
    // new level and wraps after 4: 8 plays 1, 11 plays 4, 12 plays 0 and 13 plays 1.
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 0, 1}));
}

TEST_F(LevelsControllerTest, RestartingABeyondLevelPlaysTheSameTemplate) {
    // The rotation number is not saved yet and counts as 0, so this new level moves it on to 1.
    Settings::SetInt(LevelsController::CURRENT_LEVEL_SAVE_TAG, 8);
    EXPECT_EQ(Play(), 1);
    Advance();
    EXPECT_EQ(Play(), 2);  // level 9
    // A restart stores the new-level flag as 0. That flag is what keeps the rotation at 2; with it
    // set, the next Play would move on to 3.
    LevelsController::Instance->RestartLevel();
    engine.Frame(0.0f);
    EXPECT_EQ(Settings::GetInt(LevelsController::IS_NEW_LEVEL_TAG), 0);
    EXPECT_EQ(Play(), 2);
    EXPECT_EQ(LevelsController::RandomLevelTemplateNumber(), 2);
    EXPECT_EQ(LevelsController::CurrentLevel(), 9);
}

TEST_F(LevelsControllerTest, AdvancingStoresLevelAndNewFlagBeforeTheReload) {
    Play();
    LevelsController::Instance->LoadNextLevel();
    // Both values are read before any frame runs. The rebuilt scene learns its level from Settings
    // alone, so they must be stored before the reload.
    EXPECT_EQ(Settings::GetInt(LevelsController::CURRENT_LEVEL_SAVE_TAG), 1);
    EXPECT_EQ(Settings::GetInt(LevelsController::IS_NEW_LEVEL_TAG), 1);
    Ref<LevelsController> old = LevelsController::Instance;
    engine.Frame(0.0f);
    EXPECT_FALSE(old);  // the reload rebuilt the scene
}

TEST(LevelsDataTest, OutOfRangeIndexFailsWithIncorrectIndex) {
    Engine engine;
    LevelsData& data = engine.scene().CreateGameObject("D").AddComponent<LevelsData>();
    data.levelSettings = {{90}, {120}};
    data.sourceFile = "resources/LevelsData.json";
    EXPECT_EQ(data.GetLevelSetting(1).levelTime, 120);
    // The nearest bad index on either side of the valid 0 and 1.
    for (int bad : {-1, 2}) {
        try {
            data.GetLevelSetting(bad);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Incorrect Index");
            const auto* fault = dynamic_cast<const LevelSettingFault*>(&e);
            ASSERT_TRUE(fault);
            EXPECT_EQ(fault->Message(),
                      "resources/LevelsData.json: levelSettings[" + std::to_string(bad) + "]: Incorrect Index");
        }
    }
}

// Saves edited by hand or damaged on disk: each is brought to the nearest
// level that exists, with one message, instead of failing every launch.
TEST_F(LevelsControllerTest, OutOfRangeSavedValuesAreRepairedToTheNearestLevel) {
    const struct {
        int level, rotation;
        int playedLevel, playedTemplate;
    } cases[] = {
        {-5, 0, 0, 0},
        {2147483647, 0, LevelsController::MAX_LEVEL, 1},
        {20, -3, 20, 1},   // template 0 is the nearest, and a new level moves on to 1
        {20, 999, 20, 0},  // 4 is the nearest; after 4 comes 0
    };
    for (const auto& c : cases) {
        // Starts each case from an empty save, so values repaired in the case before cannot leak
        // in.
        Settings::UseMemory();
        Settings::SetInt(LevelsController::CURRENT_LEVEL_SAVE_TAG, c.level);
        Settings::SetInt(LevelsController::RANDOM_LEVEL_TEMPLATE_NUM_TAG, c.rotation);
        int messages = 0;
        // Counts warnings and errors, adding 1 or 0 for each line. The sink is in place during
        // Play because the repair happens while the level loads.
        Log::SetSink([&](LogLevel level, std::string_view) { messages += level >= LogLevel::Warning; });
        const int played = Play();
        Log::SetSink({});
        EXPECT_EQ(played, c.playedTemplate) << c.level << " " << c.rotation;
        EXPECT_EQ(LevelsController::CurrentLevel(), c.playedLevel) << c.level;
        EXPECT_EQ(messages, 1) << c.level << " " << c.rotation;
        // At MAX_LEVEL the level must stay where it is rather than count past the limit.
        Advance();
        EXPECT_LE(LevelsController::CurrentLevel(), LevelsController::MAX_LEVEL);
    }
}

// A template that failed to load, or one the settings file has no entry
// for, is skipped for the next good one with a message naming why.
TEST_F(LevelsControllerTest, ALevelThatCannotBePlayedIsSkippedForTheNextGoodOne) {
    const struct {
        int level;
        int broken;    // the template that does not load (-1: none)
        int settings;  // entries in the settings file
        int played;
        const char* says;
    } cases[] = {
        {3, 3, 8, 4, "did not load"},
        {6, 6, 6, 0, "did not load"},  // 7 has no settings either: round to the first
        {7, -1, 7, 0, "has no settings in resources/LevelsData.json"},
    };
    for (const auto& c : cases) {
        Settings::UseMemory();
        Settings::SetInt(LevelsController::CURRENT_LEVEL_SAVE_TAG, c.level);
        // Replaces the factory from SetUp for this case, so one named template reports an error
        // and yields nothing while the others load as usual.
        Resources::SetTemplateFactory("Levels",
                                      [&](const std::string& name, const std::filesystem::path&,
                                          std::string& error) -> std::optional<ObjectTemplate> {
                                          if (name == "Level" + std::to_string(c.broken)) {
                                              error = "broken";
                                              return std::nullopt;
                                          }
                                          return ObjectTemplate{name, [](GameObject&) {}};
                                      });
        // Entries run from 0 to settings - 1. With 7 entries template 7 has none, and the search
        // wraps round to 0.
        settingsCount = c.settings;
        std::string said;
        Log::SetSink([&](LogLevel level, std::string_view line) {
            // Keeps the error lines that start with the level as the player counts it: saved level
            // 3 is "level 4" in the message.
            if (level >= LogLevel::Error && line.find("level " + std::to_string(c.level + 1)) == 0) said += line;
        });
        const int played = Play();
        Log::SetSink({});
        EXPECT_EQ(played, c.played) << c.level;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("playing template " + std::to_string(c.played) + " in its place"), std::string::npos)
            << said;
    }
}

TEST(LevelTemplateNameTest, NumbersAfterRemovingEveryLevel) {
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    // Wherever it stands, "Level" is cut out as often as it occurs, and the rest must be one whole
    // number. Spaces around it and a sign are accepted; nothing left over, or any other letter,
    // gives no number.
    for (const Case& c :
         {Case{"Level0", 0}, Case{"Level12", 12}, Case{"LevelLevel3", 3}, Case{"3Level", 3}, Case{"Level 4 ", 4},
          Case{"Level-1", -1}, Case{"Level", std::nullopt}, Case{"Level1a", std::nullopt}, Case{"Map2", std::nullopt}})
        EXPECT_EQ(LevelsController::TemplateNumberFromName(c.name), c.number) << c.name;
}

}  // namespace
}  // namespace brigade::test
