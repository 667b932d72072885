/*
 * Hands out a copy of one level's settings by index, and throws a fault naming the source file and
 * entry when the index is out of range.
 */
#include "flow/LevelsData.h"

#include "flow/LevelSettingFault.h"

namespace brigade {

void LevelsData::OnCreated() { Instance = this; }

LevelSetting LevelsData::GetLevelSetting(int index) const {
    if (index < 0 || index >= LevelSettingsCount())
        throw LevelSettingFault(sourceFile, "levelSettings[" + std::to_string(index) + "]");
    return levelSettings[static_cast<std::size_t>(index)];
}

}  // namespace brigade
