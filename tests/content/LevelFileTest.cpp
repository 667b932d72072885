/*
 * Checks how level files are parsed, refused, cached and offered as templates. The parsing tests
 * start from the valid small city, change one thing in its JSON and hand the text to
 * LevelFile::Parse, which returns a null plan and fills a ContentFault when it refuses. The folder
 * tests write real files under a temporary resources root and go through Read, Load and the
 * template loader. Their fixture swaps process-wide state (resources root, template factory, log
 * sink, file cache), so its TearDown has to put all of that back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "SmallCity.h"
#include "content/LevelFile.h"
#include "content/LevelTemplateLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace fs = std::filesystem;

namespace brigade::test {
namespace {

using nlohmann::json;

// Also guards the other tests: the broken cases below prove something only while the unbroken city
// parses.
TEST(LevelFileTest, TheSmallCityIsValid) {
    ContentFault fault;
    std::shared_ptr<const CityPlan> plan = LevelFile::Parse(SmallCity().dump(), "Small.json", fault);
    ASSERT_TRUE(plan) << fault.Message();
    EXPECT_EQ(plan->buildings.size(), 2u);
    EXPECT_EQ(plan->buildings[1].buildingType, BuildingTypes::Large);
    EXPECT_EQ(plan->interestsPoints.size(), 3u);
    ASSERT_TRUE(plan->finish);
    // A finish may be left out.
    json city = SmallCity();
    city.erase("finish");
    plan = LevelFile::Parse(city.dump(), "Small.json", fault);
    ASSERT_TRUE(plan) << fault.Message();
    EXPECT_FALSE(plan->finish);
}

// One way to spoil the small city. The field must match the reported one exactly, while the fault
// is only a part of the expected text, so wording around it may change.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* field;
    const char* fault;
};

TEST(LevelFileTest, EachBrokenFieldGivesOneMessageNamingFileFieldAndFault) {
    const BrokenCase cases[] = {
        {"missing field", [](json& c) { c.erase("enemiesCount"); }, "enemiesCount", "missing"},
        {"missing nested field", [](json& c) { c["buildings"][1].erase("spawnPoint"); }, "buildings[1].spawnPoint",
         "missing"},
        {"wrong type", [](json& c) { c["buildings"][0]["height"] = "tall"; }, "buildings[0].height",
         "must be a number"},
        {"fraction for a count", [](json& c) { c["firesOnStartCount"] = 2.5; }, "firesOnStartCount", "whole number"},
        {"list expected", [](json& c) { c["keys"] = 3; }, "keys", "must be a list"},
        {"short pair", [](json& c) { c["keys"][0] = {1}; }, "keys[0]", "two numbers"},
        {"unknown building type", [](json& c) { c["buildings"][1]["buildingType"] = "Huge"; },
         "buildings[1].buildingType", "unknown building type \"Huge\" (Small, Medium or Large)"},
        {"unknown prop", [](json& c) { c["props"][0]["kind"] = "Fountain"; }, "props[0].kind", "unknown prop kind"},
        {"too many rivals", [](json& c) { c["enemiesCount"] = 13; }, "enemiesCount", "outside 0 to 12"},
        {"negative count", [](json& c) { c["firesOnStartCount"] = -1; }, "firesOnStartCount", "-1 is below 0"},
        {"number beyond any size",
         [](json& c) {
             // A valid JSON number that fits a double but is far beyond the largest float, about
             // 3.4e38.
             c["ground"]["size"] = {1e300, 80};
         },
         "ground.size[0]", "too large"},
        {"zero height", [](json& c) { c["buildings"][0]["height"] = 0; }, "buildings[0].height", "above 0"},
        {"fire shrinks as it grows", [](json& c) { c["buildings"][0]["maxFireScale"] = 0.5; },
         "buildings[0].maxFireScale", "below minFireScale"},
        {"no rival spot", [](json& c) { c["buildings"][0]["enemyPoints"] = json::array(); }, "buildings[0].enemyPoints",
         "at least one"},
        {"no walk destination", [](json& c) { c["pointGroups"]["InterestsPoints"] = json::array(); },
         "pointGroups.InterestsPoints", "at least one"},
        {"bad colour", [](json& c) { c["buildings"][0]["color"] = "#12"; }, "buildings[0].color", "not a colour"},
        {"point off the ground",
         [](json& c) {
             // The ground is 100 by 80 around the origin, so x may go up to 50 and 60 is outside.
             c["pointGroups"]["MobsPoints"][1] = {60, 0};
         },
         "pointGroups.MobsPoints[1]", "(60, 0) is off the ground (x -50 to 50, z -40 to 40)"},
        {"player starts off the ground",
         [](json& c) {
             // One unit past the edge at z = -40.
             c["playerStart"]["position"] = {0, -41};
         },
         "playerStart.position", "off the ground"},
        {"building reaches off the ground",
         [](json& c) {
             // The centre is still on the ground. The turned building takes 11 units along x, so
             // it reaches 45 + 5.5 = 50.5, just past the edge at 50.
             c["buildings"][1]["position"] = {45, 20};
         },
         "buildings[1]", "reaches off the ground"},
        {"walk target inside a building",
         [](json& c) {
             // The first building covers x -24 to -16 and z 16 to 24, so this point is inside it.
             c["pointGroups"]["InterestsPoints"][2] = {-18, 22};
         },
         "pointGroups.InterestsPoints[2]", "inside buildings[0]"},
        // The second building is turned: its 15-unit side runs along z.
        {"rival spot against a turned wall",
         [](json& c) {
             c["buildings"][0]["enemyPoints"][0]["position"] = {20, 12.2};
         },
         "buildings[0].enemyPoints[0].position", "inside buildings[1]"},
        {"buildings overlap",
         [](json& c) {
             // Moves the first building, yet the fault is expected on the second: an overlap is
             // reported on the later building and names the earlier one.
             c["buildings"][0]["position"] = {12, 20};
         },
         "buildings[1]", "overlaps buildings[0]"},
        {"street through a building",
         [](json& c) {
             // Only the far end of the street moves; the fault is expected on the whole street and
             // not on its end point.
             c["streets"][0]["to"] = {50, 30};
         },
         "streets[0]", "runs through buildings[1]"},
        {"too many keys",
         [](json& c) {
             c["keys"] = json::array();
             // One more than the limit of 50. The keys all share one valid point, so their number
             // is the only thing wrong with the list.
             for (int i = 0; i < 51; ++i) c["keys"].push_back({0, 0});
         },
         "keys", "has 51 entries; a level holds at most 50"},
        {"too many props", [](json& c) { c["props"] = json(1001, c["props"][0]); }, "props", "at most 1000"},
        {"finish off the ground",
         [](json& c) {
             // The position itself is on the ground, 2 units from the edge at x = 50; it is the
             // finish's extent that crosses it. The fault therefore names the finish and not its
             // position.
             c["finish"]["position"] = {48, -30};
         },
         "finish", "reaches off the ground"},
    };
    for (const BrokenCase& c : cases) {
        // Each case gets a fresh city, so one case's damage cannot cause the next case's fault.
        json city = SmallCity();
        c.breakIt(city);
        ContentFault fault;
        EXPECT_FALSE(LevelFile::Parse(city.dump(), "Levels/Broken.json", fault)) << c.name;
        EXPECT_EQ(fault.field, c.field) << c.name << ": " << fault.Message();
        EXPECT_NE(fault.what.find(c.fault), std::string::npos) << c.name << ": " << fault.Message();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with file, field and fault in that order, as in
        // "Levels/Broken.json: keys: ".
        EXPECT_EQ(fault.Message().rfind("Levels/Broken.json: " + std::string(c.field) + ": ", 0), 0u) << c.name;
    }
}

TEST(LevelFileTest, TextThatIsNotALevelObject) {
    // The first text breaks off in the middle. The last two are valid JSON whose top value is not
    // an object, so parsing alone would not turn them away.
    for (const char* text : {"{ \"ground\": ", "", "[1, 2]", "17"}) {
        ContentFault fault;
        EXPECT_FALSE(LevelFile::Parse(text, "Levels/Bad.json", fault)) << text;
        EXPECT_EQ(fault.file, "Levels/Bad.json");
        EXPECT_FALSE(fault.what.empty()) << text;
    }
}

// A resources folder of its own, with a Levels folder.
class LevelFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the root is replaced, so that TearDown can restore it.
        _saved = Resources::Root();
        // The process id keeps test programs running at the same time out of each other's folders.
        // Tests within one process share the path, one after the other.
        _root = fs::temp_directory_path() / ("brigade-levels-" + std::to_string(::getpid()));
        fs::create_directories(_root / "Levels");
        Resources::SetRoot(_root);
        // An earlier test may have read a file of the same path, so its cached plan must not
        // answer for this test's file.
        LevelFile::ClearCache();
    }
    void TearDown() override {
        Resources::SetRoot(_saved);
        // Takes out the factory that a test may have registered, so later tests do not load levels
        // through it.
        Resources::SetTemplateFactory("Levels", {});
        // The sink set in a test refers to a list local to that test, so it must not stay
        // installed.
        Log::SetSink({});
        LevelFile::ClearCache();
        fs::remove_all(_root);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path file = _root / "Levels" / name;
        // Replaces any earlier content. The stream is a temporary that closes at the end of the
        // statement, so the text is in the file before the path is returned.
        std::ofstream(file, std::ios::trunc) << text;
        return file;
    }
    fs::path _root, _saved;
};

TEST_F(LevelFolderTest, MissingFilesAndUnsafeNamesAreNamedInTheFault) {
    ContentFault fault;
    // Read takes a file path, while Load below takes a resource name without the extension; both
    // have to name the file they could not find.
    EXPECT_FALSE(LevelFile::Read(_root / "Levels" / "Level9.json", fault));
    EXPECT_NE(fault.Message().find("Level9.json: cannot be read"), std::string::npos) << fault.Message();
    EXPECT_FALSE(LevelFile::Load("Levels/Level9", fault));
    EXPECT_NE(fault.Message().find("Level9"), std::string::npos) << fault.Message();
    // The name climbs out of the resources folder. The fault expected is about the name and not
    // about an unreadable file, which shows that the name itself was refused.
    EXPECT_FALSE(LevelFile::Load("Levels/../../etc/passwd", fault));
    EXPECT_NE(fault.Message().find("not a resource name"), std::string::npos) << fault.Message();
}

TEST_F(LevelFolderTest, ABrokenLevelIsLeftOutOfTheCatalogueWithOneMessage) {
    Write("Level0.json", SmallCity().dump());
    json broken = SmallCity();
    broken["buildings"][0]["buildingType"] = "Castle";
    Write("Level1.json", broken.dump());
    std::vector<std::string> errors;
    // Installed before the loader is registered and the folder loaded, so a message from either
    // step is counted.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    LevelTemplateLoader::Register();

    std::vector<ObjectTemplate> templates = Resources::LoadAll("Levels");
    // Stops here if the count is wrong, because the next line indexes the list. One broken level
    // must not cost the game the good one beside it.
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0].name, "Level0");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Level1.json: buildings[0].buildingType: unknown building type \"Castle\""),
              std::string::npos)
        << errors[0];
}

TEST_F(LevelFolderTest, AnUnchangedFileIsReadOnceAndAChangedOneAgain) {
    fs::path file = Write("Level0.json", SmallCity().dump());
    ContentFault fault;
    std::shared_ptr<const CityPlan> first = LevelFile::Read(file, fault);
    ASSERT_TRUE(first) << fault.Message();
    // Comparing shared pointers compares addresses, so this holds only if the second read returned
    // the same plan object; a fresh parse with equal content would fail.
    EXPECT_EQ(LevelFile::Read(file, fault), first);

    json city = SmallCity();
    city["enemiesCount"] = 7;
    // Indenting the text changes the file's length as well. Going from 2 to 7 enemies alone would
    // leave the length as it was.
    Write("Level0.json", city.dump(2));
    std::shared_ptr<const CityPlan> second = LevelFile::Read(file, fault);
    ASSERT_TRUE(second) << fault.Message();
    // Checks the value and not just the pointer, so a stale plan is told from a new one.
    EXPECT_EQ(second->enemiesCount, 7);

    // A file broken after a good read is not served from the cache.
    Write("Level0.json", "{");
    // The path has a good plan from the read before, but the changed file has to be parsed again
    // and its fault reported.
    EXPECT_FALSE(LevelFile::Read(file, fault));
    EXPECT_EQ(fault.what, "not valid JSON");
}

}  // namespace
}  // namespace brigade::test
