#pragma once
#include <string>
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
    // The file the settings were read from, named when an index is missing.
    std::string sourceFile;

    int LevelSettingsCount() const { return static_cast<int>(levelSettings.size()); }
    // Throws LevelSettingFault, an std::out_of_range("Incorrect Index"),
    // outside the array.
    LevelSetting GetLevelSetting(int index) const;

    void OnCreated() override;
};

}  // namespace brigade
