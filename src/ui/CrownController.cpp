/*
 * Hangs one hidden crown under its own object at start and then only switches it on and off. Until
 * OnStart has made the crown, ShowCrown does nothing and IsShown answers false.
 */
#include "ui/CrownController.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "world/SceneResources.h"

namespace brigade {

void CrownController::OnStart() {
    SceneResources* resources = SceneResources::instance.get();
    if (!resources || !resources->Crown()) {
        Log::Error("{} has no crown template to wear", gameObject().name());
        return;
    }
    GameObject& crown = Instantiate(resources->Crown(), transform().position(), transform().rotation(), &transform());
    // The local values are reset after parenting, so the crown sits exactly on its parent's origin
    // whatever placement or scale the template carries.
    Transform& t = crown.transform();
    t.SetLocalPosition(Vector3::zero());
    t.SetLocalRotation(Quaternion::identity());
    t.SetLocalScale(Vector3::one());
    crown.SetActive(false);
    _crown = crown;
}

void CrownController::ShowCrown(bool value) {
    if (GameObject* crown = _crown.get()) crown->SetActive(value);
}

bool CrownController::IsShown() const {
    GameObject* crown = _crown.get();
    return crown && crown->activeSelf();
}

}  // namespace brigade
