#pragma once
#include <map>
#include <optional>
#include <string_view>

#include "flow/LevelSetting.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"

namespace brigade {

// Decides which level template the current level plays, instantiates it, and
// keeps the player's progress in the settings store. Levels past the end of
// the catalogue rotate through templates 1, 2, 3, 4, 0, 1, ...
class LevelsController : public Component {
public:
    static inline Ref<LevelsController> Instance;

    static constexpr const char* CURRENT_LEVEL_SAVE_TAG = "currentLevel";
    static constexpr const char* IS_NEW_LEVEL_TAG = "isNewLevel";
    static constexpr const char* RANDOM_LEVEL_TEMPLATE_NUM_TAG = "randomLevelPrefabNumber";

    // The highest level number kept. Far beyond any real game, and low
    // enough that the number shown (one more) and every count built on it
    // stay well inside an int; a stored value outside 0..MAX_LEVEL is
    // repaired to the nearest one.
    static constexpr int MAX_LEVEL = 999'999;
    // The rotation beyond the catalogue runs through template numbers up to this one.
    static constexpr int LAST_ROTATION_TEMPLATE = 4;

    // Each reads its key on every access and writes it at once.
    static int CurrentLevel();
    static void SetCurrentLevel(int value);
    static bool IsNewLevel();
    static void SetIsNewLevel(bool value);
    static int RandomLevelTemplateNumber();
    static void SetRandomLevelTemplateNumber(int value);

    const std::optional<LevelSetting>& CurrentLevelSettings() const { return _currentLevelSettings; }
    // Template number the current level plays; -1 before LoadLevel.
    int CurrentTemplateNumber() const { return _currentTemplateNumber; }

    void OnCreated() override;

    void LoadLevel();
    void LoadNextLevel();
    void RestartLevel();

    // "Level12" -> 12: every "Level" removed, the rest read as a whole number.
    static std::optional<int> TemplateNumberFromName(std::string_view name);

private:
    // The stored values, brought back into range (with a message) when a
    // damaged or edited save holds something no level can be.
    static int RepairedCurrentLevel();
    static int RepairedRotationTemplate();
    // k when it loaded and has settings; otherwise, with a message, the next
    // template that does (from the lowest after the highest), or k when none does.
    int PlayableTemplate(int level, int k) const;
    bool Playable(int k) const;

    std::map<int, ObjectTemplate> _allLevelTemplates;
    std::optional<LevelSetting> _currentLevelSettings;
    int _currentTemplateNumber = -1;
};

}  // namespace brigade
