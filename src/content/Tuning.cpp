/*
 * Reads the tuning JSON into a Tuning value, checking the numbers against their ranges on the way.
 * LoadInstance calls Load, which fetches the text and hands it to Parse; Parse gives each larger
 * section to its own reader. The readers report through JsonField into one shared ContentFault
 * instead of returning errors, and Parse tests that fault before it gives out a result. The
 * instance in play is replaced only after all of this has succeeded.
 */
#include "content/Tuning.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/JsonField.h"
#include "platform/core/Resources.h"

namespace brigade {

namespace {

// Upper bounds of the tuning, far above any sensible value. They keep every
// count and time derived from the tuning finite and inside int: a rival
// whose score multiplier was 3e38 overflowed its score on the first step.
constexpr float MAX_LENGTH = 1000;  // sizes, radii, distances, speeds (units, units/s)
constexpr float MAX_SECONDS = 3600;
constexpr float MAX_FACTOR = 1000;  // masses, drags, scales, multipliers
constexpr int MAX_SCORE = 1'000'000;
constexpr int MAX_MEMBERS = 1000;

// A size of every side above zero.
Vector3 ReadBox(const JsonField& field) {
    // The test is a negated "all sides are good", so a NaN, which fails every comparison, is
    // refused too. A refused size is still returned; the recorded fault is what makes Parse drop
    // it.
    Vector3 size = field.Triple();
    if (!(size.x > 0 && size.y > 0 && size.z > 0 && size.x <= MAX_LENGTH && size.y <= MAX_LENGTH &&
          size.z <= MAX_LENGTH))
        field.Fail(fmt::format("[{}, {}, {}] must be above 0 and at most {} on every side", size.x, size.y, size.z,
                               MAX_LENGTH));
    return size;
}

// The lower and upper bounds of a random draw, named by their two fields.
template <class T>
void CheckBounds(const JsonField& section, const char* minName, T min, const char* maxName, T max) {
    // Equal bounds pass and give a fixed value. The fault is laid on the upper field: a minimum of
    // 5 with a maximum of 3 reads "3 is below" followed by the minimum's name and 5.
    if (max < min) section[maxName].Fail(fmt::format("{} is below {} {}", max, minName, min));
}

Tuning::Player ReadPlayer(const JsonField& p) {
    // The values are matched to Tuning::Player by position, so their order must follow the
    // struct's fields. Two swapped floats would still compile.
    return {p["moveSpeed"].Positive(MAX_LENGTH), p["maxMemberCount"].Int(1, MAX_MEMBERS),
            p["mass"].Positive(MAX_FACTOR),      p["drag"].Number(0, MAX_FACTOR),
            p["scale"].Positive(MAX_FACTOR),     p["detectorRadius"].Positive(MAX_LENGTH),
            ReadBox(p["waterJetSize"])};
}

Tuning::Rival ReadRival(const JsonField& r) {
    Tuning::Rival rival;
    rival.speed = r["speed"].Positive(MAX_LENGTH);
    rival.maxMemberCount = r["maxMemberCount"].Int(1, MAX_MEMBERS);
    rival.firewatchRadius = r["firewatchRadius"].Positive(MAX_LENGTH);
    rival.timeForNewTarget = r["timeForNewTarget"].Number(0, MAX_SECONDS);
    rival.stoppingDistance = r["stoppingDistance"].Positive(MAX_LENGTH);
    rival.mass = r["mass"].Positive(MAX_FACTOR);
    rival.drag = r["drag"].Number(0, MAX_FACTOR);
    rival.scale = r["scale"].Positive(MAX_FACTOR);
    rival.detectorRadius = r["detectorRadius"].Positive(MAX_LENGTH);
    rival.waterJetSize = ReadBox(r["waterJetSize"]);
    rival.shortDiapasonMinTime = r["shortDiapasonMinTime"].Positive(MAX_SECONDS);
    rival.shortDiapasonMaxTime = r["shortDiapasonMaxTime"].Positive(MAX_SECONDS);
    rival.longDiapasonMinTime = r["longDiapasonMinTime"].Positive(MAX_SECONDS);
    rival.longDiapasonMaxTime = r["longDiapasonMaxTime"].Positive(MAX_SECONDS);
    rival.shortDiapasonMinScore = r["shortDiapasonMinScore"].Int(0, MAX_SCORE);
    rival.shortDiapasonMaxScore = r["shortDiapasonMaxScore"].Int(0, MAX_SCORE);
    rival.longDiapasonMinScore = r["longDiapasonMinScore"].Int(0, MAX_SCORE);
    rival.longDiapasonMaxScore = r["longDiapasonMaxScore"].Int(0, MAX_SCORE);
    rival.multiply = r["multiply"].Number(0, MAX_FACTOR);
    rival.behindPlayerLag = r["behindPlayerLag"].Number(0, MAX_FACTOR);
    // Each field has passed its own range by now; these checks compare the two ends of each pair,
    // which no single field's range can do.
    CheckBounds(r, "shortDiapasonMinTime", rival.shortDiapasonMinTime, "shortDiapasonMaxTime",
                rival.shortDiapasonMaxTime);
    CheckBounds(r, "longDiapasonMinTime", rival.longDiapasonMinTime, "longDiapasonMaxTime", rival.longDiapasonMaxTime);
    CheckBounds(r, "shortDiapasonMinScore", rival.shortDiapasonMinScore, "shortDiapasonMaxScore",
                rival.shortDiapasonMaxScore);
    CheckBounds(r, "longDiapasonMinScore", rival.longDiapasonMinScore, "longDiapasonMaxScore",
                rival.longDiapasonMaxScore);
    return rival;
}

Tuning::Mob ReadMob(const JsonField& m) {
    // Matched by position to the eight floats of Tuning::Mob, so a field added or moved there must
    // be added or moved here as well.
    return {m["speed"].Positive(MAX_LENGTH),
            m["timeForNewTarget"].Number(0, MAX_SECONDS),
            m["resqueRunTime"].Number(0, MAX_SECONDS),
            m["stoppingDistance"].Positive(MAX_LENGTH),
            m["mass"].Positive(MAX_FACTOR),
            m["drag"].Number(0, MAX_FACTOR),
            m["leaderDetectorRadius"].Positive(MAX_LENGTH),
            m["waterDetectorRadius"].Positive(MAX_LENGTH)};
}

Tuning::Colors ReadColors(const JsonField& c) {
    Tuning::Colors colors{c["player"].Colour(), c["freeMob"].Colour(), {}};
    // Kept in a variable so that an empty list is reported on this field and not on the whole
    // colours section.
    JsonField rivals = c["rivals"];
    for (std::size_t i = 0, n = rivals.Size(); i < n; ++i) colors.rivals.push_back(rivals[i].Colour());
    // A rival draws its colour from this list.
    if (colors.rivals.empty()) rivals.Fail("needs at least one colour");
    return colors;
}

}  // namespace

// Empty until LoadInstance first succeeds, so code that may run earlier has to test it.
std::optional<Tuning> Tuning::instance;

std::optional<Tuning> Tuning::Parse(const std::string& text, const std::string& fileName, ContentFault& fault) {
    // Starts from a clean fault, so one left in the caller's object by an earlier attempt cannot
    // fail this one.
    fault = ContentFault{fileName, {}, {}};
    // With the last argument false the parser throws nothing; bad text comes back as a discarded
    // value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) fault.what = "not valid JSON";
    if (fault) return std::nullopt;
    JsonField root(doc, fault);
    Tuning tuning;
    tuning.player = ReadPlayer(root["player"]);
    tuning.rival = ReadRival(root["rival"]);
    tuning.mob = ReadMob(root["mob"]);
    tuning.building.detectorGrowth = root["building"]["detectorGrowth"].Number(0, MAX_FACTOR);
    tuning.hose = {root["hose"]["width"].Positive(MAX_LENGTH), root["hose"]["color"].Colour()};
    JsonField camera = root["camera"];
    // The limits keep the view angle strictly between 0 and 180 degrees, where a perspective view
    // exists, and the pitch between straight up and straight down.
    tuning.camera = {camera["fieldOfView"].Number(1, 179), camera["offset"].Triple(), camera["pitch"].Number(-90, 90),
                     camera["shakeTime"].Number(0, MAX_SECONDS), camera["magnitude"].Number(0, MAX_LENGTH)};
    tuning.colors = ReadColors(root["colors"]);
    // One test covers all the sections above, so a caller gets a complete tuning or none, never a
    // partly read one.
    if (fault) return std::nullopt;
    return tuning;
}

std::optional<Tuning> Tuning::Load(ContentFault& fault) {
    std::string why;
    // The full path serves only to name the file in a fault; the loading itself goes by the
    // resource name.
    const std::string file = (Resources::Root() / RESOURCE_NAME).string();
    std::optional<std::string> text = Resources::LoadText(RESOURCE_NAME, &why);
    if (!text) {
        fault = ContentFault{file, {}, why};
        return std::nullopt;
    }
    return Parse(*text, file, fault);
}

bool Tuning::LoadInstance(ContentFault& fault) {
    // Loaded into a local first, which is why a failure leaves the values in play untouched.
    std::optional<Tuning> tuning = Load(fault);
    if (!tuning) return false;
    instance = std::move(*tuning);
    return true;
}

}  // namespace brigade
