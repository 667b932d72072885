#pragma once
#include <string>

#include "platform/animation/Tween.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace brigade {

class Animator;
class GameObject;
class Text;
class Transform;

// The screen overlay of a running level: the clock with its ten- and
// five-seconds-left warnings, the kill and fire counters, the shared info
// banner and the tutorial panel. It shows what it is told and keeps no
// score of its own.
class UIController : public Component {
public:
    static constexpr const char* IS_SHOW = "isShow";

    // Authored: the HUD's own elements, all under its object.
    GameObject* tutorialPanel = nullptr;
    Text* timerText = nullptr;
    Transform* killsBlockTransform = nullptr;
    Text* killsText = nullptr;
    Transform* fireCompleteBlockTransform = nullptr;
    Text* fireCompleteText = nullptr;
    Animator* tenSecondsLeftAnimController = nullptr;
    Animator* fiveSecondsLeftAnimController = nullptr;
    Text* fiveSecondsLeftText = nullptr;
    Animator* infoBannerAnimController = nullptr;
    GameObject* killEnemyBlock = nullptr;
    Text* killEnemyInInfoBlockNameText = nullptr;
    // The banner card behind the defeated rival's name, which is tinted
    // until it reads on it.
    Color infoBannerColor = Color::white();
    GameObject* fireBlock = nullptr;
    Text* fireCountInInfoBlock = nullptr;

    UIController();

    // Whole seconds left.
    void ShowTime(int value);
    void ShowKills(int value);
    void ShowFireComplete(int value);
    void ShowKillEnemyBanner(const std::string& name, const Color& color);
    void ShowFireBanner(int fireCount);
    void HideKillEnemyBanner();
    void ShowTutorPanel(bool value);

    bool InfoBannerShow() const { return _infoBannerShow; }

    void OnStart() override;

private:
    // One counter's bump: the latest tween on its block and what it shows
    // next. The completion reaches it through one pointer, which keeps the
    // callback within std::function's own buffer: no allocation per bump.
    struct CounterBump {
        Transform* block = nullptr;
        Text* text = nullptr;
        Tween tween;
        int value = 0;
    };
    // The number fades out while its block grows, changes at full size, and
    // fades back in as the block shrinks.
    void BumpCounter(Transform& block, Text& text, CounterBump& bump, int value);
    // The banner shows one variant at a time; a request while it shows is dropped.
    bool OpenInfoBanner(GameObject* shownBlock, GameObject* hiddenBlock);

    CounterBump _killsBlockBump;
    CounterBump _fireCompleteClockBump;
    bool _tenLeftIsShow = false;
    bool _fiveLeftIsShow = false;
    bool _infoBannerShow = false;
};

}  // namespace brigade
