#include <gtest/gtest.h>

#include "flow/LevelsController.h"
#include "flow/LevelsData.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/storage/Settings.h"

namespace brigade::test {
namespace {

// A catalogue of `count` templates that record which one was instantiated.
class LevelsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::UseMemory();
        Resources::SetTemplateFactory("Levels", [](const std::string& name, const std::filesystem::path&,
                                                   std::string&) -> std::optional<ObjectTemplate> {
            return ObjectTemplate{name, [](GameObject&) {}};
        });
        engine.SetSceneRecipe(0, [this] {
            LevelsData& data = Scene::Current().CreateGameObject("LevelsData").AddComponent<LevelsData>();
            for (int i = 0; i < 8; ++i) data.levelSettings.push_back({100 + i});
            Scene::Current().CreateGameObject("LevelsController").AddComponent<LevelsController>();
        });
    }
    void TearDown() override { Resources::SetTemplateFactory("Levels", {}); }

    // Loads the scene as a new level starts and returns the template played.
    int Play() {
        engine.LoadSceneNow(0);
        LevelsController::Instance->LoadLevel();
        int k = LevelsController::Instance->CurrentTemplateNumber();
        EXPECT_EQ(LevelsController::Instance->CurrentLevelSettings()->levelTime, 100 + k);
        bool found = false;
        for (const auto& go : engine.scene().objects()) found |= go->name() == "Level" + std::to_string(k);
        EXPECT_TRUE(found) << "template " << k << " was not instantiated";
        return k;
    }
    void Advance() {
        LevelsController::Instance->LoadNextLevel();
        engine.Frame(0.0f);
    }
    Engine engine;
};

TEST_F(LevelsControllerTest, FirstRunPlaysLevelZero) {
    EXPECT_EQ(Play(), 0);
    EXPECT_FALSE(Settings::HasKey(LevelsController::CURRENT_LEVEL_SAVE_TAG));
}

TEST_F(LevelsControllerTest, LevelsBeyondTheCatalogueRotateThroughOneToFourThenZero) {
    std::vector<int> played;
    for (int level = 0; level <= 13; ++level) {
        played.push_back(Play());
        Advance();
    }
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 0, 1}));
}

TEST_F(LevelsControllerTest, RestartingABeyondLevelPlaysTheSameTemplate) {
    Settings::SetInt(LevelsController::CURRENT_LEVEL_SAVE_TAG, 8);
    EXPECT_EQ(Play(), 1);
    Advance();
    EXPECT_EQ(Play(), 2);  // level 9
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
    EXPECT_EQ(data.GetLevelSetting(1).levelTime, 120);
    for (int bad : {-1, 2}) {
        try {
            data.GetLevelSetting(bad);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Incorrect Index");
        }
    }
}

TEST(LevelTemplateNameTest, NumbersAfterRemovingEveryLevel) {
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    for (const Case& c : {Case{"Level0", 0}, Case{"Level12", 12}, Case{"LevelLevel3", 3}, Case{"3Level", 3},
                          Case{"Level 4 ", 4}, Case{"Level-1", -1}, Case{"Level", std::nullopt},
                          Case{"Level1a", std::nullopt}, Case{"Map2", std::nullopt}})
        EXPECT_EQ(LevelsController::TemplateNumberFromName(c.name), c.number) << c.name;
}

}  // namespace
}  // namespace brigade::test
