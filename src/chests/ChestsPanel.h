#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace brigade {

class Button;
class Chest;
class ChestsController;
class Text;
class Transform;
struct Prize;

// The screen of the chest stage: the closed chests, each hiding a prize drawn
// when the panel is built, and a label showing the last score prize won.
class ChestsPanel : public Component {
public:
    static constexpr float BUMP_SCALE = 1.21f;
    static constexpr float BUMP_TIME = 0.5f;
    static constexpr float SETTLE_TIME = 0.2f;

    static constexpr const char* NO_KEYS_LEFT = "No keys left";

    // Authored.
    Text* scoreAddPointText = nullptr;
    // Closes the panel at any time; keys not spent stay for another look.
    Button* continueButton = nullptr;
    // Hidden until a chest is tapped with no key to open it.
    Text* noKeysText = nullptr;
    // Taken from the label when the panel is initialised.
    Transform* scoreAddPointTextTransform = nullptr;

    // Chests are the direct children carrying a Chest, in child order; each
    // draws its prize kind from `prizes` on its own.
    void InitChestsPanel(ChestsController& chestsController, const std::vector<Prize>& prizes);
    // The label bumps, then shows "+value": the last prize, not a sum.
    void ShowAddScore(int value);
    // A chest was tapped with no key left: say so, with a little bump.
    void ShowNoKeysLeft();

    // Each showing of the panel starts without the hint.
    void OnEnabled() override;

    const std::vector<Chest*>& Chests() const { return _chests; }

private:
    Ref<ChestsController> _chestController;
    std::vector<Chest*> _chests;
};

}  // namespace brigade
