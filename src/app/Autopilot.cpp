#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "fires/BuildingFireController.h"
#include "flow/GameController.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "rivals/EnemyController.h"
#include "teams/MobController.h"
#include "ui/Menu.h"
#include "ui/MenuController.h"
#include "ui/RadialBarController.h"

namespace brigade {

namespace {

constexpr long long FINGER = 0;
Vector2 Ground(const Vector3& v) { return {v.x, v.z}; }

bool OnScreen(const Camera& camera, const Vector3& world) {
    const Vector3 p = camera.WorldToViewportPoint(world);
    return p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
}

bool Live(const Component& c) { return c.isActiveAndEnabled(); }

// The bar over the leader's head shows while its jet is on a fire.
bool JetOnFire(const PlayerController& player) {
    const RadialBarController* bar = player.fireHealthBarController;
    return bar && bar->radialBarCanvas && bar->radialBarCanvas->gameObject().activeInHierarchy();
}

bool MenuOpen() {
    const MenuController* menus = MenuController::instance.get();
    return menus && menus->currentMenu.get();
}

}  // namespace

void Autopilot::Poll(std::vector<InputEvent>& out) {
    ++_frame;
    const PlayerController* player = PlayerController::instance.get();
    const Camera* camera = Camera::main();
    const bool playing = player && camera && !MenuOpen() &&
                         !(player->moveController && player->moveController->IsMoveDisabled());
    std::optional<Vector2> heading;
    if (playing) heading = ChooseHeading(*player, *camera);
    if (heading) heading = Unstick(player->transform().position(), *heading);
    Steer(heading, out);
}

std::optional<Vector2> Autopilot::ChooseHeading(const PlayerController& player, const Camera& camera) {
    const Vector3 me = player.transform().position();
    if (!_home) _home = Ground(me);
    const int members = player.MembersCount();
    const Scene& scene = Scene::Current();

    Vector2 away;
    bool threatened = false;
    float preyDistance = CHASE_RADIUS;
    std::optional<Vector2> prey;
    float pedestrianDistance = 1e9f;
    std::optional<Vector2> pedestrian;
    // The arrow at the screen's edge shows the way to the nearest fire, so
    // that one is known wherever it is.
    float fireDistance = 1e9f;
    std::optional<Vector2> fire;
    for (const Component* c : scene.components()) {
        if (!Live(*c)) continue;
        const Vector3 at = c->transform().position();
        if (auto* rival = dynamic_cast<const EnemyController*>(c)) {
            if (!OnScreen(camera, at)) continue;
            const float distance = Vector3::Distance(me, at);
            if (rival->Members() > members && distance < THREAT_RADIUS) {
                // The nearer the bigger team, the harder it pushes us away.
                away += Ground(me - at).normalized() * (THREAT_RADIUS - distance);
                threatened = true;
            } else if (rival->Members() + 2 <= members && members >= TEAM_FOR_FIRES && distance < preyDistance) {
                preyDistance = distance;
                prey = Ground(at - me);
            }
        } else if (auto* mob = dynamic_cast<const MobController*>(c)) {
            const MobTypes type = mob->MobType();
            if (type != MobTypes::Pedepedestrian && type != MobTypes::Inactive) continue;
            if (!OnScreen(camera, at)) continue;
            const float distance = Vector3::Distance(me, at);
            if (distance < pedestrianDistance) {
                pedestrianDistance = distance;
                pedestrian = Ground(at - me);
            }
        } else if (auto* building = dynamic_cast<const BuildingFireController*>(c)) {
            const float distance = Vector2::Distance(Ground(at), Ground(me));
            if (building->FireEnable() && distance < fireDistance) {
                fireDistance = distance;
                fire = Ground(at - me);
            }
        }
    }

    if (threatened && away.magnitude() > 0.01f) return away.normalized();
    // Standing still keeps the jet on the building until the fire is out.
    if (JetOnFire(player)) return std::nullopt;
    if (prey) return prey->normalized();
    // A pedestrian right on the way is worth the detour.
    if (pedestrian && pedestrianDistance < NEARBY_PEDESTRIAN && pedestrian->magnitude() > 0.01f)
        return pedestrian->normalized();
    if (fire && (members >= TEAM_FOR_FIRES || !pedestrian)) return fire->normalized();
    if (pedestrian && pedestrian->magnitude() > 0.01f) return pedestrian->normalized();
    if (fire) return fire->normalized();
    return Wander(me);
}

Vector2 Autopilot::Wander(const Vector3& position) {
    // Legs through the streets around where the level started, turning a
    // good way each time, so the leader sweeps the city and never strays to its edge.
    if (!_home) _home = Ground(position);
    const Vector2 toHome = *_home - Ground(position);
    if (toHome.magnitude() > HOME_RADIUS) return toHome.normalized();
    const int leg = _frame / WANDER_FRAMES + _turns;
    const float angle = static_cast<float>(leg) * 2.2f;
    return {std::cos(angle), std::sin(angle)};
}

Vector2 Autopilot::Unstick(const Vector3& position, Vector2 heading) {
    if (_frame < _sidestepUntil) return Vector2{-heading.y, heading.x};
    if (_frame - _checkFrame >= STUCK_FRAMES) {
        const bool stuck = _down && Vector3::Distance(position, _checkPosition) < STUCK_DISTANCE;
        _checkPosition = position;
        _checkFrame = _frame;
        if (stuck) {
            // Against a wall or a crowd: slide along it for a moment, and
            // wander elsewhere afterwards.
            _sidestepUntil = _frame + SIDESTEP_FRAMES;
            ++_turns;
            return Vector2{-heading.y, heading.x};
        }
    }
    return heading;
}

void Autopilot::Steer(std::optional<Vector2> heading, std::vector<InputEvent>& out) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The stick appears where the finger lands; a low centre keeps it off the boards.
    const Vector2 anchor{w * 0.5f, h * 0.35f};
    const float reach = h * 0.1f;
    if (!heading) {
        if (_down) out.push_back(InputEvent::Finger(InputEvent::Kind::Up, FINGER, _fingerAt));
        _down = false;
        return;
    }
    if (!_down) {
        _fingerAt = anchor;
        out.push_back(InputEvent::Finger(InputEvent::Kind::Down, FINGER, anchor));
        _down = true;
    }
    // The stick's axes are the ground's: screen right is +x, screen up is +z.
    _fingerAt = anchor + *heading * reach;
    out.push_back(InputEvent::Finger(InputEvent::Kind::Move, FINGER, _fingerAt));
}

}  // namespace brigade
