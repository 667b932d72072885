/*
 * Turns the values it is handed into clock text, animated counters and a timed banner. Both
 * counters go through BumpCounter, each with its own CounterBump that carries the new number to
 * the tween's completion. Both banners go through OpenInfoBanner, where _infoBannerShow turns
 * further requests away until HideKillEnemyBanner clears it. Widget pointers are checked before
 * use, so a HUD without one skips that part.
 */
#include "ui/UIController.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "ui/TextContrast.h"

namespace brigade {

namespace {
constexpr float BANNER_SECONDS = 2.0f;
constexpr float BUMP_SCALE = 4.0f;
constexpr float BUMP_GROW_SECONDS = 0.6f;
constexpr float BUMP_SHRINK_SECONDS = 0.3f;
constexpr float BUMP_FADE_OUT_SECONDS = 1.0f;
constexpr float BUMP_FADE_IN_SECONDS = 0.5f;

void SetActive(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}
}  // namespace

// OpenInfoBanner invokes the method by this string, so the two spellings must stay the same.
UIController::UIController() { RegisterCall("HideKillEnemyBanner", &UIController::HideKillEnemyBanner); }

void UIController::OnStart() {
    ShowKills(0);
    ShowFireComplete(0);
}

void UIController::ShowTime(int value) {
    // A level authored with a negative time ends in its first step; its clock
    // reads 0:00 for that moment rather than a minus sign inside the digits.
    value = std::max(value, 0);
    const int minutes = value / 60;
    const int seconds = value < 60 ? value : value % 60;
    // Both warnings belong to the last minute only, so 1:10 warns of nothing.
    if (seconds <= 10 && value <= 59 && !_tenLeftIsShow) {
        if (tenSecondsLeftAnimController) tenSecondsLeftAnimController->SetBool(IS_SHOW, true);
        _tenLeftIsShow = true;
    }
    // The panel is raised at 6, but the digits are written from 5 down, so it is already opening
    // when the first one appears. The flag is not reset here, so the animator is told once.
    if (seconds <= 6 && value <= 59 && !_fiveLeftIsShow) {
        if (fiveSecondsLeftAnimController) fiveSecondsLeftAnimController->SetBool(IS_SHOW, true);
        _fiveLeftIsShow = true;
    }
    if (_fiveLeftIsShow && seconds <= 5 && fiveSecondsLeftText)
        fiveSecondsLeftText->SetText(fmt::format("{0}", seconds));
    // The extra zero keeps two digits for the seconds: 65 gives 1 and 5 and reads "1:05".
    if (timerText) timerText->SetText(fmt::format("{0}:{1}{2}", minutes, seconds < 10 ? "0" : "", seconds));
}

void UIController::ShowKills(int value) {
    if (killsBlockTransform && killsText) BumpCounter(*killsBlockTransform, *killsText, _killsBlockBump, value);
}

void UIController::ShowFireComplete(int value) {
    if (fireCompleteBlockTransform && fireCompleteText)
        BumpCounter(*fireCompleteBlockTransform, *fireCompleteText, _fireCompleteClockBump, value);
}

void UIController::BumpCounter(Transform& block, Text& text, CounterBump& bump, int value) {
    // A bump still under way is finished at once, so its number is written
    // before the next one starts.
    if (bump.tween.IsActive()) bump.tween.Complete();
    // These are replaced after the Complete above, because the earlier bump's callback reads its
    // number from the same struct.
    bump.block = &block;
    bump.text = &text;
    bump.value = value;
    Tween::Fade(text, 0.0f, BUMP_FADE_OUT_SECONDS).SetEase(Ease::Linear);
    bump.tween = Tween::Scale(block, BUMP_SCALE, BUMP_GROW_SECONDS).OnComplete([&bump] {
        bump.text->SetText(fmt::format("{0}", bump.value));
        // From here the stored tween is the shrink, so a value arriving during it finishes the
        // shrink before growing again.
        bump.tween = Tween::Scale(*bump.block, 1.0f, BUMP_SHRINK_SECONDS);
        Tween::Fade(*bump.text, 1.0f, BUMP_FADE_IN_SECONDS).SetEase(Ease::Linear);
    });
}

bool UIController::OpenInfoBanner(GameObject* shownBlock, GameObject* hiddenBlock) {
    // Leaves before touching the blocks, so the banner on show keeps its content and its hide
    // time.
    if (_infoBannerShow) return false;
    SetActive(hiddenBlock, false);
    SetActive(shownBlock, true);
    _infoBannerShow = true;
    if (infoBannerAnimController) infoBannerAnimController->SetBool(IS_SHOW, true);
    Invoke("HideKillEnemyBanner", BANNER_SECONDS);
    return true;
}

void UIController::ShowKillEnemyBanner(const std::string& name, const Color& color) {
    // OpenInfoBanner stands first in the test, so the banner opens even when there is no name text
    // to fill.
    if (!OpenInfoBanner(killEnemyBlock, fireBlock) || !killEnemyInInfoBlockNameText) return;
    killEnemyInInfoBlockNameText->SetText(name);
    killEnemyInInfoBlockNameText->SetColor(TextContrast::Readable(color, infoBannerColor));
}

void UIController::ShowFireBanner(int fireCount) {
    if (OpenInfoBanner(fireBlock, killEnemyBlock) && fireCountInInfoBlock)
        fireCountInInfoBlock->SetText(fmt::format("{0}", fireCount));
}

void UIController::HideKillEnemyBanner() {
    _infoBannerShow = false;
    if (infoBannerAnimController) infoBannerAnimController->SetBool(IS_SHOW, false);
}

void UIController::ShowTutorPanel(bool value) { SetActive(tutorialPanel, value); }

}  // namespace brigade
