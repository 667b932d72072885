#include "flow/LevelsData.h"

#include <stdexcept>

namespace brigade {

void LevelsData::OnCreated() { Instance = this; }

LevelSetting LevelsData::GetLevelSetting(int index) const {
    if (index < 0 || index >= LevelSettingsCount()) throw std::out_of_range("Incorrect Index");
    return levelSettings[static_cast<std::size_t>(index)];
}

}  // namespace brigade
