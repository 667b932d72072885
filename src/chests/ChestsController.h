#pragma once
#include <cstdint>
#include <vector>

#include "chests/Prize.h"
#include "flow/ChestPrizeType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"

namespace brigade {

class ChestsPanel;
class Transform;

// Owns the keys of the level and the chest panel: builds the panel hidden at
// the start, shows it on request, takes one key per opened chest, announces
// each prize and hides the panel once the last key's prize is granted. The
// count is stored only then, so keys picked up but not spent are lost with
// the level.
class ChestsController : public Component {
public:
    static constexpr const char* CURRENT_KEY_COUNT_TAG = "currentKeyCount";
    static constexpr float HIDE_CHESTS_DELAY = 2;
    static inline Ref<ChestsController> instance;

    // Authored.
    std::vector<Prize> prizes;
    float _horizontalShift = 0;
    float _verticalShift = 0;
    float _zShift = 0;
    ObjectTemplate _chestPanelTemplate;
    Transform* _chestPanelCanvasParent = nullptr;

    Event<int> AddScoreEvent;
    Event<int> AddStarEvent;
    Event<int> ChestCountChangeEvent;
    Event<> ChestPanelHideAfterUse;

    std::int32_t KeysPickUpped() const { return _keysPickUpped; }
    void SetKeysPickUpped(std::int32_t value);

    void KeyPickUp() { SetKeysPickUpped(_keysPickUpped + 1); }
    void ShowChests();
    void HideChests();
    void AddPrize(int value, ChestPrizeType type);

    void CreateChestsPanel();
    void LoadKeyCount();
    void SaveKeyCount();

    ChestsPanel* ChestPanel() const { return _chestPanelInstance.get(); }

    void OnCreated() override;
    void OnStart() override;

private:
    Ref<ChestsPanel> _chestPanelInstance;
    std::int32_t _keysPickUpped = 0;
};

}  // namespace brigade
