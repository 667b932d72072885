/*
 * Exercises resource lookup by name: which names are accepted, how text is loaded, and how a
 * folder is listed. The loading test builds a real folder tree under the system's temporary
 * directory and points Resources at it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Resources.h"

namespace fs = std::filesystem;

namespace brigade::test {
namespace {

TEST(ResourcesTest, NamesCannotLeaveTheFolder) {
    for (const char* bad : {"", "/etc/passwd", "../secret", "Levels/../../x", "a//b", "./x", "a\\b"})
        EXPECT_FALSE(Resources::IsSafeName(bad)) << bad;
    EXPECT_TRUE(Resources::IsSafeName("Names/USA"));
}

TEST(ResourcesTest, LoadsTextByNameAndListsAFolder) {
    fs::path root = fs::temp_directory_path() / ("brigade-res-" + std::to_string(::getpid()));
    fs::create_directories(root / "Names");
    std::ofstream(root / "Names" / "USA.txt") << "Ann\nBob";
    std::ofstream(root / "Names" / "b.json") << "{}";
    std::ofstream(root / "Names" / "a.json") << "{}";
    fs::path outside = root.parent_path() / ("brigade-outside-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(outside) << "secret";
    // The name Names/Leak has nothing wrong in it; only following the link shows that the file
    // lies outside the root.
    fs::create_symlink(outside, root / "Names" / "Leak.txt");
    fs::path saved = Resources::Root();
    Resources::SetRoot(root);

    EXPECT_EQ(Resources::LoadText("Names/USA").value_or(""), "Ann\nBob");
    std::string error;
    EXPECT_FALSE(Resources::LoadText("Names/Nope", &error));
    EXPECT_NE(error.find("Nope"), std::string::npos);
    EXPECT_FALSE(Resources::LoadText("Names/Leak", &error));
    EXPECT_NE(error.find("outside"), std::string::npos);
    // The extension is stripped, USA.txt is filtered out, and the result is sorted although b.json
    // was written first.
    EXPECT_EQ(Resources::ListNames("Names", ".json"), (std::vector<std::string>{"a", "b"}));

    // The root outlives this test, so the earlier one is put back before the folder is deleted.
    Resources::SetRoot(saved);
    fs::remove_all(root);
    fs::remove(outside);
}

}  // namespace
}  // namespace brigade::test
