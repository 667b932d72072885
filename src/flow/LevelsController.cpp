#include "flow/LevelsController.h"

#include <cctype>
#include <charconv>
#include <string>

#include "flow/LevelsData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/storage/Settings.h"

namespace brigade {

// The rotation beyond the catalogue runs through template numbers up to this one.
static constexpr int LAST_ROTATION_TEMPLATE = 4;

int LevelsController::CurrentLevel() { return Settings::GetInt(CURRENT_LEVEL_SAVE_TAG, 0); }
void LevelsController::SetCurrentLevel(int value) { Settings::SetInt(CURRENT_LEVEL_SAVE_TAG, value); }
bool LevelsController::IsNewLevel() {
    return !Settings::HasKey(IS_NEW_LEVEL_TAG) || Settings::GetInt(IS_NEW_LEVEL_TAG) == 1;
}
void LevelsController::SetIsNewLevel(bool value) { Settings::SetInt(IS_NEW_LEVEL_TAG, value ? 1 : 0); }
int LevelsController::RandomLevelTemplateNumber() { return Settings::GetInt(RANDOM_LEVEL_TEMPLATE_NUM_TAG, 0); }
void LevelsController::SetRandomLevelTemplateNumber(int value) { Settings::SetInt(RANDOM_LEVEL_TEMPLATE_NUM_TAG, value); }

std::optional<int> LevelsController::TemplateNumberFromName(std::string_view name) {
    std::string rest(name);
    for (std::size_t at; (at = rest.find("Level")) != std::string::npos;) rest.erase(at, 5);
    // A whole decimal number, as an integer parse reads it: surrounding
    // blanks and a leading sign are allowed, nothing else.
    std::size_t begin = 0, end = rest.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(rest[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(rest[end - 1]))) --end;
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
        if (std::optional<int> number = TemplateNumberFromName(t.name)) _allLevelTemplates[*number] = std::move(t);
    }
}

void LevelsController::LoadLevel() {
    const int n = static_cast<int>(_allLevelTemplates.size());
    const int c = CurrentLevel();
    int k = c;
    if (c >= n) {
        k = RandomLevelTemplateNumber();
        if (IsNewLevel()) {
            SetRandomLevelTemplateNumber(k + 1 > LAST_ROTATION_TEMPLATE ? 0 : k + 1);
            k = RandomLevelTemplateNumber();
            SetIsNewLevel(false);
        }
    }
    _currentTemplateNumber = k;
    auto it = _allLevelTemplates.find(k);
    if (it != _allLevelTemplates.end())
        Instantiate(it->second);
    else
        Log::Error("level {} needs level template {}, which did not load", c, k);
    _currentLevelSettings = LevelsData::Instance->GetLevelSetting(k);
    _allLevelTemplates.clear();
}

void LevelsController::LoadNextLevel() {
    SetIsNewLevel(true);
    SetCurrentLevel(CurrentLevel() + 1);
    SceneManager::LoadScene(0);
}

void LevelsController::RestartLevel() {
    SetIsNewLevel(false);
    SceneManager::LoadScene(0);
}

}  // namespace brigade
