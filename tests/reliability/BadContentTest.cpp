#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/LevelFile.h"
#include "content/Tuning.h"
#include "flow/LevelsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/Settings.h"
#include "world/CountryNames.h"

namespace fs = std::filesystem;

namespace brigade::test {
namespace {

using ::testing::HasSubstr;

// One way of breaking one resource file, and what the game must say about it.
struct Breakage {
    const char* label;
    const char* file;  // inside the resources folder
    std::function<void(const fs::path&)> breakIt;
    // The message must name the file (or, where no file can be named, what
    // was looked for) and say what is wrong.
    const char* names;
    const char* fault;
};

void PrintTo(const Breakage& b, std::ostream* os) { *os << b.label; }

void Remove(const fs::path& file) { fs::remove(file); }

std::function<void(const fs::path&)> Text(std::string text) {
    return [text](const fs::path& file) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; };
}

// Replaces one field of a JSON file, given as a JSON pointer and new JSON.
std::function<void(const fs::path&)> Set(std::string pointer, std::string value) {
    return [pointer, value](const fs::path& file) {
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
        doc[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(value);
        std::ofstream(file, std::ios::trunc) << doc.dump(1);
    };
}

// The level file as a link to a good city outside the resources folder.
void LinkOutside(const fs::path& file) {
    const fs::path outside = file.parent_path().parent_path().parent_path() / "outside.json";
    fs::copy_file(file, outside, fs::copy_options::overwrite_existing);
    fs::remove(file);
    fs::create_symlink(outside, file);
}

const Breakage BREAKAGES[] = {
    {"LevelMissing", "Levels/Level0.json", Remove, "level template 0", "did not load"},
    {"LevelEmpty", "Levels/Level0.json", Text(""), "Level0.json", "not valid JSON"},
    {"LevelNotJson", "Levels/Level0.json", Text("{\"ground\": [1, "), "Level0.json", "not valid JSON"},
    {"LevelNotAnObject", "Levels/Level0.json", Text("[1, 2, 3]"), "Level0.json", "one JSON object"},
    {"LevelWrongType", "Levels/Level0.json", Set("/ground/size", "\"big\""), "Level0.json",
     "ground.size: must be a list of two numbers"},
    {"LevelOutOfRange", "Levels/Level0.json", Set("/enemiesCount", "99"), "Level0.json",
     "enemiesCount: 99 is outside 0 to 12"},
    {"LevelUnknownName", "Levels/Level0.json", Set("/buildings/0/buildingType", "\"Skyscraper\""), "Level0.json",
     "buildings[0].buildingType: unknown building type \"Skyscraper\""},
    {"LevelLinkedOutside", "Levels/Level0.json", LinkOutside, "Level0.json", "outside the resources folder"},
    {"TuningMissing", "Tuning.json", Remove, "Tuning.json", "no resource"},
    {"TuningEmpty", "Tuning.json", Text(""), "Tuning.json", "not valid JSON"},
    {"TuningNotJson", "Tuning.json", Text("player: fast"), "Tuning.json", "not valid JSON"},
    {"TuningWrongType", "Tuning.json", Set("/player/moveSpeed", "\"fast\""), "Tuning.json",
     "player.moveSpeed: must be a number"},
    {"TuningOutOfRange", "Tuning.json", Set("/camera/fieldOfView", "500"), "Tuning.json",
     "camera.fieldOfView: 500 is outside 1 to 179"},
    {"TuningUnknownColour", "Tuning.json", Set("/hose/color", "\"crimson\""), "Tuning.json",
     "hose.color: \"crimson\" is not a colour"},
    {"LevelsDataMissing", "LevelsData.json", Remove, "LevelsData.json", "no resource"},
    {"LevelsDataEmpty", "LevelsData.json", Text(""), "LevelsData.json", "not valid JSON"},
    {"LevelsDataWrongType", "LevelsData.json", Set("/levelSettings/0/levelTime", "\"90\""), "LevelsData.json",
     "levelSettings[0].levelTime: \"90\" is not a finite number"},
    // Only the entry without a number is refused, not the file.
    {"LevelsDataNotANumber", "LevelsData.json",
     Text("{\"levelSettings\": [{\"levelTime\": null}, {\"levelTime\": 120}]}"), "LevelsData.json",
     "levelSettings[0].levelTime: null is not a finite number; level template 0 plays the fallback"},
    // An empty names file is one empty name by the names format, so only a
    // missing one is a fault.
    {"NamesMissing", "Names/France.txt", Remove, "Names/France", "no resource"},
};

// A copy of the shipped resources folder, one file broken, and the game
// started on it the way the program starts it.
class BadContentTest : public ::testing::TestWithParam<Breakage> {
protected:
    void SetUp() override {
        _previousRoot = Resources::Root();
        _dir = fs::temp_directory_path() / ("brigade-bad-content-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        root = _dir / "resources";
        fs::copy(_previousRoot, root, fs::copy_options::recursive);
        Resources::SetRoot(root);
        Settings::UseMemory();
        LevelsController::SetCurrentLevel(0);
        Tuning::instance.reset();
        LevelFile::ClearCache();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) said.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        Resources::SetRoot(_previousRoot);
        Tuning::instance.reset();
        LevelFile::ClearCache();
        fs::remove_all(_dir);
    }
    // Every message that names `what`.
    std::vector<std::string> Naming(const std::string& what) const {
        std::vector<std::string> lines;
        for (const std::string& line : said)
            if (line.find(what) != std::string::npos) lines.push_back(line);
        return lines;
    }
    std::string AllSaid() const {
        std::ostringstream all;
        for (const std::string& line : said) all << "  " << line << "\n";
        return all.str();
    }

    fs::path root;
    std::vector<std::string> said;

private:
    fs::path _previousRoot, _dir;
};

TEST_P(BadContentTest, OneMessageNamesTheFileAndItsFaultAndTheGameRunsOn) {
    const Breakage& b = GetParam();
    b.breakIt(root / b.file);
    {
        Engine engine;
        GameScene::Install(engine);
        engine.LoadSceneNow(GameScene::INDEX);
        for (int frame = 0; frame < 120; ++frame) engine.Frame(1.0f / 60.0f);
    }
    const std::vector<std::string> naming = Naming(b.names);
    ASSERT_EQ(naming.size(), 1u) << "messages naming " << b.names << ":\n" << AllSaid();
    EXPECT_THAT(naming[0], HasSubstr(b.fault)) << AllSaid();
}

INSTANTIATE_TEST_SUITE_P(Resources, BadContentTest, ::testing::ValuesIn(BREAKAGES),
                         [](const auto& info) { return std::string(info.param.label); });

// Names that try to leave the resources folder are refused by every loader
// that takes a name, with the name in the message.
TEST(ResourceNameTest, PathsWithDotDotAreRefusedByName) {
    std::string said;
    Log::SetSink([&](LogLevel, std::string_view line) { said += std::string(line) + "\n"; });

    ContentFault fault;
    EXPECT_EQ(LevelFile::Load("Levels/../../etc/passwd", fault), nullptr);
    EXPECT_THAT(fault.Message(), HasSubstr("Levels/../../etc/passwd"));
    EXPECT_THAT(fault.Message(), HasSubstr("not a resource name"));

    std::string error;
    EXPECT_FALSE(Resources::LoadText("../Tuning.json", &error));
    EXPECT_THAT(error, HasSubstr("\"../Tuning.json\" is not a resource name"));

    CountryNames entry{CountryTypes::France, Sprite{}, "Names/../../France", {"stale"}};
    entry.LoadNames();
    EXPECT_TRUE(entry.NamesStrings.empty());
    Log::SetSink({});
    EXPECT_THAT(said, HasSubstr("Names/../../France"));
    EXPECT_THAT(said, HasSubstr("not a resource name"));
}

}  // namespace
}  // namespace brigade::test
