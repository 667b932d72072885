#include "content/Tuning.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/JsonField.h"
#include "platform/core/Resources.h"

namespace brigade {

namespace {

// A size of every side above zero.
Vector3 ReadBox(const JsonField& field) {
    Vector3 size = field.Triple();
    if (size.x <= 0 || size.y <= 0 || size.z <= 0)
        field.Fail(fmt::format("[{}, {}, {}] must be above 0 on every side", size.x, size.y, size.z));
    return size;
}

// The lower and upper bounds of a random draw, named by their two fields.
template <class T>
void CheckBounds(const JsonField& section, const char* minName, T min, const char* maxName, T max) {
    if (max < min) section[maxName].Fail(fmt::format("{} is below {} {}", max, minName, min));
}

Tuning::Player ReadPlayer(const JsonField& p) {
    return {p["moveSpeed"].Positive(), p["maxMemberCount"].Int(1),  p["mass"].Positive(),
            p["drag"].Number(0),       p["scale"].Positive(),       p["detectorRadius"].Positive(),
            ReadBox(p["waterJetSize"])};
}

Tuning::Rival ReadRival(const JsonField& r) {
    Tuning::Rival rival;
    rival.speed = r["speed"].Positive();
    rival.maxMemberCount = r["maxMemberCount"].Int(1);
    rival.firewatchRadius = r["firewatchRadius"].Positive();
    rival.timeForNewTarget = r["timeForNewTarget"].Number(0);
    rival.stoppingDistance = r["stoppingDistance"].Positive();
    rival.mass = r["mass"].Positive();
    rival.drag = r["drag"].Number(0);
    rival.scale = r["scale"].Positive();
    rival.detectorRadius = r["detectorRadius"].Positive();
    rival.waterJetSize = ReadBox(r["waterJetSize"]);
    rival.shortDiapasonMinTime = r["shortDiapasonMinTime"].Positive();
    rival.shortDiapasonMaxTime = r["shortDiapasonMaxTime"].Positive();
    rival.longDiapasonMinTime = r["longDiapasonMinTime"].Positive();
    rival.longDiapasonMaxTime = r["longDiapasonMaxTime"].Positive();
    rival.shortDiapasonMinScore = r["shortDiapasonMinScore"].Int(0);
    rival.shortDiapasonMaxScore = r["shortDiapasonMaxScore"].Int(0);
    rival.longDiapasonMinScore = r["longDiapasonMinScore"].Int(0);
    rival.longDiapasonMaxScore = r["longDiapasonMaxScore"].Int(0);
    rival.multiply = r["multiply"].Number(0);
    rival.behindPlayerLag = r["behindPlayerLag"].Number(0);
    CheckBounds(r, "shortDiapasonMinTime", rival.shortDiapasonMinTime, "shortDiapasonMaxTime", rival.shortDiapasonMaxTime);
    CheckBounds(r, "longDiapasonMinTime", rival.longDiapasonMinTime, "longDiapasonMaxTime", rival.longDiapasonMaxTime);
    CheckBounds(r, "shortDiapasonMinScore", rival.shortDiapasonMinScore, "shortDiapasonMaxScore",
                rival.shortDiapasonMaxScore);
    CheckBounds(r, "longDiapasonMinScore", rival.longDiapasonMinScore, "longDiapasonMaxScore",
                rival.longDiapasonMaxScore);
    return rival;
}

Tuning::Mob ReadMob(const JsonField& m) {
    return {m["speed"].Positive(),           m["timeForNewTarget"].Number(0),   m["resqueRunTime"].Number(0),
            m["stoppingDistance"].Positive(), m["mass"].Positive(),              m["drag"].Number(0),
            m["leaderDetectorRadius"].Positive(), m["waterDetectorRadius"].Positive()};
}

Tuning::Colors ReadColors(const JsonField& c) {
    Tuning::Colors colors{c["player"].Colour(), c["freeMob"].Colour(), {}};
    JsonField rivals = c["rivals"];
    for (std::size_t i = 0, n = rivals.Size(); i < n; ++i) colors.rivals.push_back(rivals[i].Colour());
    // A rival draws its colour from this list.
    if (colors.rivals.empty()) rivals.Fail("needs at least one colour");
    return colors;
}

}  // namespace

std::optional<Tuning> Tuning::instance;

std::optional<Tuning> Tuning::Parse(const std::string& text, const std::string& fileName, ContentFault& fault) {
    fault = ContentFault{fileName, {}, {}};
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) fault.what = "not valid JSON";
    if (fault) return std::nullopt;
    JsonField root(doc, fault);
    Tuning tuning;
    tuning.player = ReadPlayer(root["player"]);
    tuning.rival = ReadRival(root["rival"]);
    tuning.mob = ReadMob(root["mob"]);
    tuning.building.detectorGrowth = root["building"]["detectorGrowth"].Number(0);
    tuning.hose = {root["hose"]["width"].Positive(), root["hose"]["color"].Colour()};
    JsonField camera = root["camera"];
    tuning.camera = {camera["fieldOfView"].Number(1, 179), camera["offset"].Triple(), camera["pitch"].Number(-90, 90),
                     camera["shakeTime"].Number(0), camera["magnitude"].Number(0)};
    tuning.colors = ReadColors(root["colors"]);
    if (fault) return std::nullopt;
    return tuning;
}

std::optional<Tuning> Tuning::Load(ContentFault& fault) {
    std::string why;
    const std::string file = (Resources::Root() / RESOURCE_NAME).string();
    std::optional<std::string> text = Resources::LoadText(RESOURCE_NAME, &why);
    if (!text) {
        fault = ContentFault{file, {}, why};
        return std::nullopt;
    }
    return Parse(*text, file, fault);
}

bool Tuning::LoadInstance(ContentFault& fault) {
    std::optional<Tuning> tuning = Load(fault);
    if (!tuning) return false;
    instance = std::move(*tuning);
    return true;
}

}  // namespace brigade
