#pragma once
#include <algorithm>
#include <iterator>
#include <vector>

#include "fires/BuildingFireController.h"
#include "fires/CityFirestController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSource.h"
#include "platform/input/Screen.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/PlayerController.h"
#include "teams/MobController.h"
#include "world/CityBuilding.h"

namespace brigade::test {

template <class T>
std::vector<T*> Live(Scene& scene) {
    std::vector<T*> out;
    for (Component* c : scene.components())
        if (auto* t = dynamic_cast<T*>(c); t && !t->gameObject().IsDestroyed()) out.push_back(t);
    return out;
}

// A finger on the floating stick that plays the way a player would: first
// after the nearest pedestrian, then to the nearest burning building and
// into its wall until the fire is out. The way is planned on the level's
// navigation mesh by a guide agent that never walks itself. A new level
// (a new leader) gets a fresh press and a fresh guide.
class StickPilot : public InputSource {
public:
    // Seconds of each level spent collecting a team before going for fires.
    static constexpr float RECRUIT_TIME = 25;

    void Poll(std::vector<InputEvent>& out) override {
        PlayerController* player = PlayerController::instance.get();
        if (!player) return;
        const Vector2 anchor{Screen::width() * 0.5f, Screen::height() * 0.3f};
        if (_leader.get() != player) Board(*player, anchor, out);
        const Vector3 here = player->Transform().position();
        Vector3 way = Heading(here);
        way.y = 0;
        if (way.sqrMagnitude() > 1e-6f) {
            way = way.normalized();
            out.push_back(InputEvent::Mouse(InputEvent::Kind::Move, anchor + Vector2{way.x, way.z} * 150.0f));
        }
    }

private:
    void Board(PlayerController& player, Vector2 anchor, std::vector<InputEvent>& out) {
        // The last level's leader is gone by now, but its press is still held.
        if (_pressed) out.push_back(InputEvent::Mouse(InputEvent::Kind::Up, anchor));
        out.push_back(InputEvent::Mouse(InputEvent::Kind::Down, anchor));
        _pressed = true;
        _leader = &player;
        _levelStart = Time::time();
        _fire = nullptr;
        GameObject& guide = Scene::Current().CreateGameObject("PilotGuide");
        guide.transform().SetPosition(player.Transform().position());
        _guide = &guide.AddComponent<NavMeshAgent>();
        _guide->SetSpeed(0);
    }

    Vector3 Heading(const Vector3& here) {
        Vector3 goal;
        if (Time::time() - _levelStart < RECRUIT_TIME) {
            if (!NearestPedestrian(here, goal)) return {};
        } else {
            BuildingFireController* fire = NearestFire(here);
            if (!fire) return {};
            goal = Foot(*fire);
            goal.y = here.y;
            // At its wall: lean in and let the jet do the work.
            if (Vector3::Distance(here, goal) < 1.5f) return fire->transform().position() - here;
        }
        return Route(here, goal);
    }

    // Towards the next corner of the planned way; planned afresh from where
    // the leader stands for the next frame.
    Vector3 Route(const Vector3& here, const Vector3& goal) {
        if (!_guide) return goal - here;
        Vector3 next = goal;
        const auto corners = _guide->pathCorners();
        if (corners.size() > 1 && Vector3::Distance(corners.back(), goal) < 2.0f) next = corners[1];
        _guide->transform().SetPosition(here);
        _guide->SetDestination(goal);
        return next - here;
    }

    // A spot on the ground just out from one of the building's walls: the
    // wall nearest the camera, which looks north, among those with walkable
    // ground in front, so the picture shows the leader at work.
    static Vector3 Foot(const BuildingFireController& fire) {
        const Transform& b = fire.transform();
        const CityBuilding* building = fire.GetComponent<CityBuilding>();
        const Vector2 size = building ? building->footprint : Vector2{};
        struct Side {
            Vector3 out;
            float half;
        };
        Side sides[] = {
            {b.forward(), size.y / 2}, {-b.forward(), size.y / 2}, {b.right(), size.x / 2}, {-b.right(), size.x / 2}};
        std::sort(std::begin(sides), std::end(sides), [](const Side& l, const Side& r) { return l.out.z < r.out.z; });
        for (const Side& side : sides) {
            Vector3 foot = b.position() + side.out * (side.half + 1.0f);
            foot.y = 0;
            NavMeshHit hit;
            if (NavMesh::SamplePosition(foot, hit, 0.75f, NavMesh::AllAreas)) return foot;
        }
        return b.position();
    }

    static bool NearestPedestrian(const Vector3& here, Vector3& at) {
        float best = 1e9f;
        for (MobController* mob : Live<MobController>(Scene::Current())) {
            if (mob->MobType() != MobTypes::Pedepedestrian || !mob->gameObject().activeInHierarchy()) continue;
            const float d = Vector3::Distance(here, mob->transform().position());
            if (d < best) best = d, at = mob->transform().position();
        }
        return best < 1e9f;
    }

    // Keeps to one fire until it is out, so the way does not flicker between two.
    BuildingFireController* NearestFire(const Vector3& here) {
        if (_fire && _fire->FireEnable()) return _fire.get();
        _fire = nullptr;
        float best = 1e9f;
        if (!CityFirestController::instance) return nullptr;
        for (BuildingFireController* b : CityFirestController::instance->BuildingsOnFire()) {
            const float d = Vector3::Distance(here, b->transform().position());
            if (d < best) best = d, _fire = b;
        }
        return _fire.get();
    }

    Ref<PlayerController> _leader;
    Ref<NavMeshAgent> _guide;
    Ref<BuildingFireController> _fire;
    float _levelStart = 0;
    bool _pressed = false;
};

}  // namespace brigade::test
