/*
 * Files the loaded level templates in a map under the number in their names, then picks one for
 * the saved level, instantiates it and fetches its settings. OnCreated has to fill the map before
 * LoadLevel runs, and LoadLevel empties it at the end, so an instance can build its level only
 * once. Progress crosses scene loads through the settings store: LoadNextLevel and RestartLevel
 * write the new-level flag, and LoadLevel reads it to decide whether the rotation moves on.
 */
#include "flow/LevelsController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "flow/LevelSettingFault.h"
#include "flow/LevelsData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/storage/Settings.h"

namespace brigade {

int LevelsController::CurrentLevel() { return Settings::GetInt(CURRENT_LEVEL_SAVE_TAG, 0); }
void LevelsController::SetCurrentLevel(int value) { Settings::SetInt(CURRENT_LEVEL_SAVE_TAG, value); }
bool LevelsController::IsNewLevel() {
    return !Settings::HasKey(IS_NEW_LEVEL_TAG) || Settings::GetInt(IS_NEW_LEVEL_TAG) == 1;
}
void LevelsController::SetIsNewLevel(bool value) { Settings::SetInt(IS_NEW_LEVEL_TAG, value ? 1 : 0); }
int LevelsController::RandomLevelTemplateNumber() { return Settings::GetInt(RANDOM_LEVEL_TEMPLATE_NUM_TAG, 0); }
void LevelsController::SetRandomLevelTemplateNumber(int value) {
    Settings::SetInt(RANDOM_LEVEL_TEMPLATE_NUM_TAG, value);
}

std::optional<int> LevelsController::TemplateNumberFromName(std::string_view name) {
    std::string rest(name);
    // The search restarts from the beginning after each removal, so a match formed by joining the
    // remaining pieces goes too: "LevLevelel3" becomes "Level3" and then "3".
    for (std::size_t at; (at = rest.find("Level")) != std::string::npos;) rest.erase(at, 5);
    // A whole decimal number, as an integer parse reads it: surrounding
    // blanks and a leading sign are allowed, nothing else.
    std::size_t begin = 0, end = rest.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(rest[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(rest[end - 1]))) --end;
    // from_chars reads a leading minus but rejects a plus, so the plus is skipped by hand.
    if (begin < end && rest[begin] == '+') ++begin;
    if (begin == end) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(rest.data() + begin, rest.data() + end, value);
    if (ec != std::errc() || ptr != rest.data() + end) return std::nullopt;
    return value;
}

void LevelsController::OnCreated() {
    Instance = this;
    for (ObjectTemplate& t : Resources::LoadAll("Levels")) {
        // A template whose name gives no number is dropped, and of two names with the same number,
        // such as "Level3" and "Level03", the one loaded later stays.
        if (std::optional<int> number = TemplateNumberFromName(t.name)) _allLevelTemplates[*number] = std::move(t);
    }
}

int LevelsController::RepairedCurrentLevel() {
    const int stored = CurrentLevel();
    const int level = std::clamp(stored, 0, MAX_LEVEL);
    if (level != stored) {
        Log::Warning("the saved level number {} is out of range (0 to {}); playing level {} instead", stored, MAX_LEVEL,
                     level);
        SetCurrentLevel(level);
    }
    return level;
}

int LevelsController::RepairedRotationTemplate() {
    const int stored = RandomLevelTemplateNumber();
    const int k = std::clamp(stored, 0, LAST_ROTATION_TEMPLATE);
    if (k != stored) {
        Log::Warning("the saved level template {} is out of range (0 to {}); using template {} instead", stored,
                     LAST_ROTATION_TEMPLATE, k);
        SetRandomLevelTemplateNumber(k);
    }
    return k;
}

// Without any settings (their file could not be read, and said so) a level
// plays without a countdown; otherwise its template needs an entry.
static int SettingsCount() { return LevelsData::Instance ? LevelsData::Instance->LevelSettingsCount() : 0; }

bool LevelsController::Playable(int k) const {
    return _allLevelTemplates.count(k) && (SettingsCount() == 0 || k < SettingsCount());
}

int LevelsController::PlayableTemplate(int level, int k) const {
    if (Playable(k)) return k;
    // The catalogue is ordered by number: the first good one after k, else the first good one.
    std::optional<int> next, first;
    // With templates 0, 1 and 4 playable, k = 2 gives 4, while k = 5 finds nothing higher and
    // wraps round to 0.
    for (const auto& entry : _allLevelTemplates) {
        if (!Playable(entry.first)) continue;
        if (!first) first = entry.first;
        if (entry.first > k) {
            next = entry.first;
            break;
        }
    }
    if (!next) next = first;
    const std::string why =
        _allLevelTemplates.count(k)
            ? fmt::format("has no settings in {}",
                          LevelsData::Instance ? LevelsData::Instance->sourceFile : std::string("the level settings"))
            : std::string("did not load");
    if (!next) {
        Log::Error("level {} needs level template {}, which {}, and no other template can be played", level + 1, k,
                   why);
        return k;
    }
    Log::Error("level {} needs level template {}, which {}; playing template {} in its place", level + 1, k, why,
               *next);
    return *next;
}

void LevelsController::LoadLevel() {
    const int n = static_cast<int>(_allLevelTemplates.size());
    const int c = RepairedCurrentLevel();
    int k = c;
    // The number of templates loaded decides where the rotation begins, not the highest number
    // among them: with 8 loaded, level 7 asks for template 7 and level 8 takes the saved rotation
    // number.
    if (c >= n) {
        k = RepairedRotationTemplate();
        if (IsNewLevel()) {
            // A saved 3 moves on to 4, and a saved 4 wraps to 0. Clearing the flag below makes a
            // reload of the same level keep this template instead of moving on again.
            SetRandomLevelTemplateNumber(k + 1 > LAST_ROTATION_TEMPLATE ? 0 : k + 1);
            k = RandomLevelTemplateNumber();
            SetIsNewLevel(false);
        }
    }
    // A level that did not load is skipped for the next good one rather
    // than played as an empty world.
    k = PlayableTemplate(c, k);
    _currentTemplateNumber = k;
    auto it = _allLevelTemplates.find(k);
    if (it != _allLevelTemplates.end()) Instantiate(it->second);
    if (SettingsCount() > 0) {
        try {
            // The lookup uses the number after any substitution, so the settings belong to the
            // template being played. If it throws, the optional stays empty and the game
            // controller counts down its fallback time.
            _currentLevelSettings = LevelsData::Instance->GetLevelSetting(k);
        } catch (const LevelSettingFault& fault) {
            Log::Error("{}", fault.Message());
        }
    }
    _allLevelTemplates.clear();
}

void LevelsController::LoadNextLevel() {
    // The flag and level number are stored before the scene load because the next LoadLevel reads
    // them back from the settings.
    SetIsNewLevel(true);
    // The level number stops growing at the last one kept.
    SetCurrentLevel(std::clamp(CurrentLevel(), 0, MAX_LEVEL - 1) + 1);
    SceneManager::LoadScene(0);
}

void LevelsController::RestartLevel() {
    // With the flag cleared, a level beyond the catalogue reuses its saved rotation template.
    SetIsNewLevel(false);
    SceneManager::LoadScene(0);
}

}  // namespace brigade
