#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include "content/Tuning.h"
#include "platform/core/Resources.h"

namespace brigade::test {
namespace {

using nlohmann::json;

json ShippedTuning() {
    ContentFault fault;
    EXPECT_TRUE(Tuning::Load(fault)) << fault.Message();
    std::ifstream in(Resources::Root() / Tuning::RESOURCE_NAME);
    return json::parse(in);
}

TEST(TuningTest, TheShippedFileLoadsIntoTheInstance) {
    ContentFault fault;
    ASSERT_TRUE(Tuning::LoadInstance(fault)) << fault.Message();
    ASSERT_TRUE(Tuning::instance);
    EXPECT_FALSE(Tuning::instance->colors.rivals.empty());
    EXPECT_GT(Tuning::instance->rival.longDiapasonMaxScore, 0);
}

TEST(TuningTest, EachBrokenFieldIsNamed) {
    struct Case {
        std::function<void(json&)> breakIt;
        const char* field;
        const char* fault;
    } cases[] = {
        {[](json& t) { t["rival"].erase("speed"); }, "rival.speed", "missing"},
        {[](json& t) { t["player"]["maxMemberCount"] = "many"; }, "player.maxMemberCount", "whole number"},
        {[](json& t) { t["mob"]["speed"] = -3; }, "mob.speed", "above 0"},
        {[](json& t) { t["rival"]["shortDiapasonMaxTime"] = 1; }, "rival.shortDiapasonMaxTime",
         "below shortDiapasonMinTime"},
        {[](json& t) { t["player"]["waterJetSize"] = {1, 2}; }, "player.waterJetSize", "three numbers"},
        {[](json& t) { t["colors"]["rivals"][2] = "blue"; }, "colors.rivals[2]", "not a colour"},
        {[](json& t) { t["colors"]["rivals"] = json::array(); }, "colors.rivals", "at least one"},
    };
    const json shipped = ShippedTuning();
    for (const Case& c : cases) {
        json tuning = shipped;
        c.breakIt(tuning);
        ContentFault fault;
        EXPECT_FALSE(Tuning::Parse(tuning.dump(), "Tuning.json", fault)) << c.field;
        EXPECT_EQ(fault.field, c.field) << fault.Message();
        EXPECT_NE(fault.what.find(c.fault), std::string::npos) << fault.Message();
    }
    ContentFault fault;
    EXPECT_FALSE(Tuning::Parse("{\"player\": ", "Tuning.json", fault));
    EXPECT_EQ(fault.Message(), "Tuning.json: not valid JSON");
}

}  // namespace
}  // namespace brigade::test
