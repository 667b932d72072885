/*
 * Checks how rivals' names are read from text files and handed out together with a flag. The
 * fixtures write small name files into a temporary resources folder and catch the log, so loading
 * can be tested on known text; one test instead reads the real country files. The drawing tests
 * build a component from four country entries and follow its draws past the point where the
 * distinct names run out. The resources root and the log sink are global, so each fixture puts
 * them back when it ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "world/NamesAndCountry.h"

namespace brigade::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The number of pieces is the number of line feeds plus one: "Ann\nBob\n" has two and gives three,
// the last empty. Carriage returns and spaces stay part of the name, and empty text still gives
// one empty piece.
TEST(CountryNamesTest, SplitsAtLineFeedsOnlyAndKeepsEveryPiece) {
    EXPECT_THAT(CountryNames::SplitNames("Ann\nBob\n"), ElementsAre("Ann", "Bob", ""));
    EXPECT_THAT(CountryNames::SplitNames("Ann\r\n Bob \n\nCid"), ElementsAre("Ann\r", " Bob ", "", "Cid"));
    EXPECT_THAT(CountryNames::SplitNames(""), ElementsAre(""));
}

// A resources folder of its own, so files can be written for the test.
class NamesFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before SetRoot() below replaces it, or TearDown() would have nothing to go
        // back to.
        _previousRoot = Resources::Root();
        // One folder per test and process: ctest runs tests side by side.
        _root = fs::path(::testing::TempDir()) / ("brigade_names_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_root / "Names");
        Resources::SetRoot(_root);
        Log::SetSink([this](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    // The sink captures this fixture, so it has to be removed before the fixture dies. The root is
    // pointed back before the folder is deleted.
    void TearDown() override {
        Log::SetSink({});
        Resources::SetRoot(_previousRoot);
        fs::remove_all(_root);
    }
    // Binary mode keeps line endings exactly as given. The temporary stream closes at the end of
    // the statement, so the file is complete before a test loads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_root / "Names" / (name + ".txt"), std::ios::binary) << text;
    }

    std::string logged;

private:
    fs::path _previousRoot, _root;
};

// The "stale" name shows that loading replaces the list instead of adding to it.
TEST_F(NamesFolderTest, FileEndingInALineFeedHoldsAnEmptyLastName) {
    Write("Two", "Ann\nBob\n");
    CountryNames entry{CountryTypes::France, Sprite{"Flags/France"}, "Names/Two", {"stale"}};
    entry.LoadNames();
    EXPECT_THAT(entry.NamesStrings, ElementsAre("Ann", "Bob", ""));
}

// A failed load must also clear the old list, so "stale" may not survive.
TEST_F(NamesFolderTest, MissingFileIsReportedByNameAndGivesNoNames) {
    CountryNames entry{CountryTypes::USA, Sprite{"Flags/USA"}, "Names/Nowhere", {"stale"}};
    entry.LoadNames();
    EXPECT_TRUE(entry.NamesStrings.empty());
    EXPECT_THAT(logged, HasSubstr("Names/Nowhere"));
}

TEST(ShippedNamesTest, EveryCountryHasFortyNamedRivalsAndAFlag) {
    for (const char* country : {"Argentina", "Australia", "Brazil", "Deutschland", "France", "USA"}) {
        CountryNames entry{CountryTypes::Argentina, Sprite{}, std::string("Names/") + country, {}};
        entry.LoadNames();
        EXPECT_GE(entry.NamesStrings.size(), 40u) << country;
        // A line feed after the last line would hand a rival an empty name.
        for (const std::string& name : entry.NamesStrings)
            EXPECT_TRUE(!name.empty() && name.find('\r') == std::string::npos) << country << ": \"" << name << "\"";
        EXPECT_TRUE(Resources::Resolve(std::string("Flags/") + country + ".png")) << country;
    }
}

// Three small countries, one name shared by two of them, and one country
// whose file is missing.
class NamesDrawTest : public NamesFolderTest {
protected:
    // The base set-up goes first because Write() needs its folder. The fixed seed makes the draws
    // repeat from run to run.
    void SetUp() override {
        NamesFolderTest::SetUp();
        Random::InitState(7);
        Write("A", "Ann\nBob");
        Write("B", "Bob\nCid");
        Write("C", "Dan");
    }

    // Built the way the scene builds it: entries authored before creation.
    NamesAndCountry& Make() {
        ObjectTemplate t{"Names", [](GameObject& root) {
                             root.AddComponent<NamesAndCountry>().countryNames = {Entry("A"), Entry("B"), Entry("C"),
                                                                                  Entry("Missing")};
                         }};
        return *Instantiate(t).GetComponent<NamesAndCountry>();
    }
    // The sprite's name carries the country, which lets a test tell which entry a drawn flag came
    // from. The name list starts empty, so names can only come from the file.
    static CountryNames Entry(const std::string& country) {
        return {CountryTypes::Argentina, Sprite{"Flags/" + country}, "Names/" + country, {}};
    }

    Engine engine;
};

TEST_F(NamesDrawTest, EveryDistinctNameOnceWithItsCountrysFlagThenNumberedNames) {
    NamesAndCountry& names = Make();
    // A multimap, because Bob is in both A and B and may rightly come with either flag.
    const std::multimap<std::string, std::string> flagsOf = {
        {"Ann", "Flags/A"}, {"Bob", "Flags/A"}, {"Bob", "Flags/B"}, {"Cid", "Flags/B"}, {"Dan", "Flags/C"}};
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        EnemyNameAndFlag drawn = names.GetRandomCountryName();
        EXPECT_TRUE(seen.insert(drawn.name).second) << drawn.name << " handed out twice";
        auto [first, last] = flagsOf.equal_range(drawn.name);
        EXPECT_TRUE(std::any_of(first, last, [&](const auto& e) { return e.second == drawn.flagImage.name; }))
            << drawn.name << " came with " << drawn.flagImage.name;
    }
    // The files hold five lines but four distinct names, so four draws must use up all of them,
    // with Bob given once.
    EXPECT_EQ(seen, (std::set<std::string>{"Ann", "Bob", "Cid", "Dan"}));

    // Past the last distinct name the draw still ends, and names stay unique.
    for (int i = 0; i < 10; ++i) {
        EnemyNameAndFlag drawn = names.GetRandomCountryName();
        EXPECT_TRUE(seen.insert(drawn.name).second) << drawn.name << " handed out twice";
        // The whole name must match: one of the known names, a space and a number, such as "Ann
        // 12".
        EXPECT_THAT(drawn.name, ::testing::MatchesRegex("(Ann|Bob|Cid|Dan) [0-9]+"));
    }
}

// A second component does not displace the first, and does not inherit its place either: once the
// first is destroyed, it is the next one created that becomes the instance.
TEST_F(NamesDrawTest, FirstLiveComponentIsTheInstance) {
    NamesAndCountry& first = Make();
    Make();
    EXPECT_EQ(NamesAndCountry::instance.get(), &first);
    Destroy(first.gameObject());
    // A frame of zero length lets the destruction take effect without moving game time.
    engine.Frame(0.0f);
    NamesAndCountry& next = Make();
    EXPECT_EQ(NamesAndCountry::instance.get(), &next);
}

}  // namespace
}  // namespace brigade::test
