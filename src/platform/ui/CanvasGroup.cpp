/*
 * Keeps the enabled groups in one list, which they join and leave as they are switched on and off.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace brigade {

namespace {
std::vector<CanvasGroup*> g_enabled;
}  // namespace

const std::vector<CanvasGroup*>& CanvasGroup::enabledGroups() { return g_enabled; }

// Two enabled groups at 0.5 on one object give 0.25.
float CanvasGroup::AlphaOn(const GameObject& object) {
    float alpha = 1;
    for (const CanvasGroup* group : g_enabled)
        if (&group->gameObject() == &object) alpha *= group->_alpha;
    return alpha;
}

void CanvasGroup::OnEnabled() { g_enabled.push_back(this); }

void CanvasGroup::OnDisabled() { std::erase(g_enabled, this); }

}  // namespace brigade
