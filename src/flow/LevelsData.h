#pragma once
#include <vector>

#include "flow/LevelSetting.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

// The authored settings of every level template, indexed by template number.
class LevelsData : public Component {
public:
    static inline Ref<LevelsData> Instance;

    std::vector<LevelSetting> levelSettings;

    int LevelSettingsCount() const { return static_cast<int>(levelSettings.size()); }
    // Throws std::out_of_range("Incorrect Index") outside the array.
    LevelSetting GetLevelSetting(int index) const;

    void OnCreated() override;
};

}  // namespace brigade
