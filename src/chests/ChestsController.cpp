/*
 * Keeps the count of keys and runs the chest panel around it. The start loads the stored count,
 * then builds the panel from its template, hands it the prizes and leaves it hidden. Loads and
 * pickups both go through SetKeysPickUpped, so listeners hear of either. AddPrize writes the count
 * back once no key is left.
 */
#include "chests/ChestsController.h"

#include "chests/ChestsPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/storage/Settings.h"

namespace brigade {

void ChestsController::OnCreated() {
    instance = this;
    // Invoke finds the method by this name, so it must match the string in AddPrize.
    RegisterCall("HideChests", &ChestsController::HideChests);
}

void ChestsController::OnStart() {
    LoadKeyCount();
    CreateChestsPanel();
}

void ChestsController::SetKeysPickUpped(std::int32_t value) {
    _keysPickUpped = value;
    ChestCountChangeEvent.Raise(value);
}

void ChestsController::LoadKeyCount() { SetKeysPickUpped(Settings::GetInt(CURRENT_KEY_COUNT_TAG, 0)); }

void ChestsController::SaveKeyCount() { Settings::SetInt(CURRENT_KEY_COUNT_TAG, _keysPickUpped); }

void ChestsController::CreateChestsPanel() {
    if (!_chestPanelTemplate) return;
    GameObject& object =
        Instantiate(_chestPanelTemplate, Vector3::zero(), Quaternion::identity(), _chestPanelCanvasParent);
    object.transform().SetLocalScale(Vector3::one());
    object.transform().SetLocalPosition({_horizontalShift, _verticalShift, _zShift});
    ChestsPanel* panel = object.GetComponent<ChestsPanel>();
    if (!panel) {
        Log::Warning("Chest panel template '{}' has no ChestsPanel; the chest stage is left out",
                     _chestPanelTemplate.name);
        Destroy(object);
        return;
    }
    _chestPanelInstance = panel;
    // The prizes are drawn here, once, so later showings keep them.
    panel->InitChestsPanel(*this, prizes);
    HideChests();
}

void ChestsController::ShowChests() {
    if (ChestsPanel* panel = _chestPanelInstance.get()) panel->gameObject().SetActive(true);
}

void ChestsController::HideChests() {
    ChestPanelHideAfterUse.Raise();
    if (ChestsPanel* panel = _chestPanelInstance.get()) panel->gameObject().SetActive(false);
}

void ChestsController::AddPrize(int value, ChestPrizeType type) {
    if (type == ChestPrizeType::Star) AddStarEvent.Raise(value);
    if (type == ChestPrizeType::Score) AddScoreEvent.Raise(value);
    // A prize is announced even while keys remain; only at 0 does the panel close, 2 seconds
    // later, which leaves the last prize in view.
    if (_keysPickUpped > 0) return;
    SaveKeyCount();
    Invoke("HideChests", HIDE_CHESTS_DELAY);
}

}  // namespace brigade
