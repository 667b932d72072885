#include "app/Autopilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <typeinfo>

#include "fires/BuildingFireController.h"
#include "flow/GameController.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Text.h"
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

bool OnScreen(const Camera::Projection& view, const Vector3& world) {
    const Vector3 p = view.ToViewport(world);
    return p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
}

bool Live(const Component& c) { return c.isActiveAndEnabled(); }

// The bar over the leader's head shows while its jet is on a fire.
bool JetOnFire(const PlayerController& player) {
    const RadialBarController* bar = player.fireHealthBarController;
    return bar && bar->radialBarCanvas && bar->radialBarCanvas->gameObject().activeInHierarchy();
}

// The bar's number: about how many seconds the fire has left; -1 when unreadable.
int FireCountdown(const PlayerController& player) {
    const RadialBarController* bar = player.fireHealthBarController;
    if (!bar || !bar->timeText) return -1;
    const std::string& shown = bar->timeText->text();
    int seconds = 0;
    const auto [end, fault] = std::from_chars(shown.data(), shown.data() + shown.size(), seconds);
    return fault == std::errc{} ? seconds : -1;
}

bool Inside(Vector2 p, Vector2 low, Vector2 high) { return p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y; }

bool MenuOpen() {
    const MenuController* menus = MenuController::instance.get();
    return menus && menus->currentMenu.get();
}

}  // namespace

void Autopilot::Poll(std::vector<InputEvent>& out) {
    ++_frame;
    const PlayerController* player = PlayerController::instance.get();
    const Camera* camera = Camera::main();
    const bool playing =
        player && camera && !MenuOpen() && !(player->moveController && player->moveController->IsMoveDisabled());
    // Like a person, it takes in the screen a few times a second, not every frame.
    if (!playing) _nextLook = _frame;
    if (playing && _frame >= _nextLook) {
        _wish = ChooseHeading(*player, *camera);
        _nextLook = _frame + LOOK_FRAMES;
    }
    std::optional<Vector2> heading = playing ? _wish : std::nullopt;
    // Walls matter on the way to a fire; crowds and wandering find their own way.
    if (heading && _goal) heading = AroundWalls(*heading, _goal);
    if (heading) heading = Unstick(player->transform().position(), *heading);
    Steer(heading, out);
}

std::optional<Vector2> Autopilot::ChooseHeading(const PlayerController& player, const Camera& camera) {
    const Vector3 me = player.transform().position();
    if (!_home) _home = Ground(me);
    const int members = player.MembersCount();
    const Scene& scene = Scene::Current();
    // Nothing moves while it looks: one view of the camera for every point.
    const Camera::Projection view = camera.projection();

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
    _pedestrians.clear();
    _walls.clear();
    _goal.reset();
    CatchUp(scene);
    const auto look = [this](Sight sight, auto&& seeOne) {
        // Destroyed ones leave the list as they are met; the rest keep their order.
        std::vector<Ref<const Component>>& seen = _seen[static_cast<int>(sight)];
        std::size_t kept = 0;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const Component* c = seen[i].get();
            if (!c) continue;
            if (kept != i) seen[kept] = seen[i];
            ++kept;
            if (Live(*c)) seeOne(c);
        }
        seen.resize(kept);
    };
    look(Sight::Rival, [&](const Component* c) {
        auto* rival = static_cast<const EnemyController*>(c);
        const Vector3 at = c->transform().position();
        if (!OnScreen(view, at)) return;
        const float distance = Vector3::Distance(me, at);
        if (rival->Members() > members && distance < THREAT_RADIUS) {
            // The nearer the bigger team, the harder it pushes us away.
            away += Ground(me - at).normalized() * (THREAT_RADIUS - distance);
            threatened = true;
        } else if (rival->Members() + 2 <= members && members >= TEAM_FOR_FIRES && distance < preyDistance) {
            preyDistance = distance;
            prey = Ground(at - me);
        }
    });
    look(Sight::Character, [&](const Component* c) {
        auto* mob = static_cast<const MobController*>(c);
        const MobTypes type = mob->MobType();
        if (type != MobTypes::Pedepedestrian && type != MobTypes::Inactive) return;
        const Vector3 at = c->transform().position();
        if (!OnScreen(view, at)) return;
        const float distance = Vector3::Distance(me, at);
        _pedestrians.push_back(Ground(at - me));
        if (distance < pedestrianDistance) {
            pedestrianDistance = distance;
            pedestrian = Ground(at - me);
        }
    });
    look(Sight::Box, [&](const Component* c) {
        auto* box = static_cast<const BoxCollider*>(c);
        if (box->isTrigger() || box->attachedRigidbody()) return;
        const Bounds b = box->bounds();
        const Vector2 low = Ground(b.min() - me), high = Ground(b.max() - me);
        // The ground it stands on is no wall.
        if (Inside({}, low, high)) return;
        const float dx = std::max({low.x, -high.x, 0.0f}), dz = std::max({low.y, -high.y, 0.0f});
        if (dx * dx + dz * dz > WALL_LOOK * WALL_LOOK) return;
        const Vector2 margin{WALL_MARGIN, WALL_MARGIN};
        _walls.push_back({low - margin, high + margin});
    });
    look(Sight::Building, [&](const Component* c) {
        auto* building = static_cast<const BuildingFireController*>(c);
        // Only a burning building is worth its place in the hierarchy.
        if (_frame < _ignoreFiresUntil || !building->FireEnable()) return;
        const Vector3 at = c->transform().position();
        const float distance = Vector2::Distance(Ground(at), Ground(me));
        if (distance < fireDistance) {
            fireDistance = distance;
            fire = Ground(at - me);
            _goalInView = OnScreen(view, at);
        }
    });

    if (threatened && away.magnitude() > 0.01f) return away.normalized();
    // Standing still keeps the jet on the building until the fire is out.
    if (KeepSpraying(player) || _frame < _sprayUntil) return std::nullopt;
    if (prey) return prey->normalized();
    // A pedestrian right on the way is worth the detour.
    if (pedestrian && pedestrianDistance < NEARBY_PEDESTRIAN && pedestrian->magnitude() > 0.01f)
        return pedestrian->normalized();
    const std::optional<Vector2> crowd = Crowd(_pedestrians);
    if (crowd && members < TEAM_FOR_GROWTH) return crowd;
    const bool towardFire = fire && (members >= TEAM_FOR_FIRES || !crowd);
    if (crowd && !towardFire) return crowd;
    if (fire) {
        _goal = fire;
        return fire->normalized();
    }
    return Wander(me);
}

bool Autopilot::KeepSpraying(const PlayerController& player) {
    if (!JetOnFire(player)) {
        _sprayingSince = -1;
        return false;
    }
    _triedSpray = false;
    // A countdown that does not fall means the team is too small for that
    // fire: a person would leave it and come back with more hoses.
    const int countdown = FireCountdown(player);
    if (_sprayingSince < 0 || (countdown >= 0 && countdown < _lowestCountdown)) {
        _sprayingSince = _frame;
        _lowestCountdown = countdown < 0 ? 1 << 30 : countdown;
    } else if (_frame - _sprayingSince > SPRAY_PATIENCE_FRAMES) {
        _sprayingSince = -1;
        _ignoreFiresUntil = _frame + GIVE_UP_FRAMES;
        _sprayUntil = 0;
        return false;
    }
    return true;
}

void Autopilot::CatchUp(const Scene& scene) {
    const std::vector<Component*>& all = scene.components();
    // Identifiers only grow, so what is new sits at the end; a smaller one
    // at the end means a fresh start of the identifiers, and all is sorted anew.
    if (!all.empty() && all.back()->GetInstanceID() < _newestSeen) {
        for (auto& seen : _seen) seen.clear();
        _newestSeen = 0;
    }
    std::size_t first = all.size();
    while (first > 0 && all[first - 1]->GetInstanceID() > _newestSeen) --first;
    for (std::size_t i = first; i < all.size(); ++i) {
        const Sight sight = SightOf(*all[i]);
        if (sight != Sight::Nothing) _seen[static_cast<int>(sight)].emplace_back(all[i]);
    }
    if (!all.empty()) _newestSeen = std::max(_newestSeen, all.back()->GetInstanceID());
}

Autopilot::Sight Autopilot::SightOf(const Component& c) {
    // One lookup by class instead of four casts per component per look.
    const std::type_info* type = &typeid(c);
    const auto known = _sights.find(type);
    if (known != _sights.end()) return known->second;
    Sight sight = Sight::Nothing;
    if (dynamic_cast<const EnemyController*>(&c))
        sight = Sight::Rival;
    else if (dynamic_cast<const MobController*>(&c))
        sight = Sight::Character;
    else if (dynamic_cast<const BoxCollider*>(&c))
        sight = Sight::Box;
    else if (dynamic_cast<const BuildingFireController*>(&c))
        sight = Sight::Building;
    _sights.emplace(type, sight);
    return sight;
}

std::optional<Vector2> Autopilot::Crowd(const std::vector<Vector2>& pedestrians) {
    // A crowd a little farther off beats a lone walker close by, but the
    // walk still counts: value is the crowd's size over the distance to it.
    constexpr float WALK_BIAS = 4;
    float best = 0;
    std::optional<Vector2> way;
    for (const Vector2& p : pedestrians) {
        const float distance = p.magnitude();
        if (distance < 0.01f) continue;
        int crowd = 0;
        for (const Vector2& q : pedestrians)
            if (Vector2::Distance(p, q) <= CROWD_RADIUS) ++crowd;
        const float value = static_cast<float>(crowd) / (distance + WALK_BIAS);
        if (value > best) {
            best = value;
            way = p / distance;
        }
    }
    return way;
}

namespace {
Vector2 Turned(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

bool Autopilot::Blocked(Vector2 heading, std::optional<Vector2> goal) const {
    constexpr int PROBES = 3;
    const Vector2 margin{WALL_MARGIN, WALL_MARGIN};
    for (const Wall& wall : _walls) {
        if (goal && Inside(*goal, wall.min, wall.max)) continue;
        // A wall it already hugs blocks only a heading that runs into the
        // wall itself; sliding along it stays free.
        const bool hugging = Inside({}, wall.min, wall.max);
        const Vector2 low = hugging ? wall.min + margin : wall.min, high = hugging ? wall.max - margin : wall.max;
        for (int i = 1; i <= PROBES; ++i)
            if (Inside(heading * (WALL_PROBE * static_cast<float>(i) / PROBES), low, high)) return true;
    }
    return false;
}

Vector2 Autopilot::AroundWalls(Vector2 heading, std::optional<Vector2> goal) {
    constexpr float STEP = Mathf::PI / 8;
    constexpr int TURNS = 7;
    if (!Blocked(heading, goal)) return heading;
    for (int k = 1; k <= TURNS; ++k) {
        for (const int side : {_turnSide, -_turnSide}) {
            const Vector2 turned = Turned(heading, STEP * static_cast<float>(k * side));
            if (!Blocked(turned, goal)) {
                _turnSide = side;
                return turned;
            }
        }
    }
    return heading;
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
    // Each time it is stuck it slides the other way, so a wall it failed
    // to pass on one side is tried on the other.
    const auto side = [this](Vector2 h) { return _turns % 2 ? Vector2{-h.y, h.x} : Vector2{h.y, -h.x}; };
    if (_frame < _sidestepUntil) return side(heading);
    if (_frame - _checkFrame >= STUCK_FRAMES) {
        const bool stuck = _down && Vector3::Distance(position, _checkPosition) < STUCK_DISTANCE;
        _checkPosition = position;
        _checkFrame = _frame;
        if (stuck && _goal && !_goalInView) {
            // Water works only on flames in view: a tall building's roof
            // drops into view from its side nearer the camera.
            _sidestepUntil = _frame + SIDESTEP_FRAMES;
            _turns += side(heading).y > 0 ? 1 : 0;
            return side(heading);
        }
        if (stuck && _goal && !_triedSpray) {
            // Most likely at the burning building's wall: stand and spray,
            // and slide along the wall only when that brought nothing.
            _triedSpray = true;
            _sprayUntil = _frame + SPRAY_TRY_FRAMES;
            return heading;
        }
        if (stuck) {
            // Against a wall or a crowd: slide along it for a moment, and
            // wander elsewhere afterwards.
            _triedSpray = false;
            _sidestepUntil = _frame + SIDESTEP_FRAMES;
            ++_turns;
            return side(heading);
        }
    }
    return heading;
}

const FloatingJoystick* Autopilot::Stick() {
    // The one tagged stick, looked for again only once it is gone or hidden.
    const FloatingJoystick* stick = _stick.get();
    const GameObject* object = stick ? &stick->gameObject() : nullptr;
    if (object && object->activeInHierarchy() && !object->IsDestroyed() && object->CompareTag(PlayerMove::JOYSTICK_TAG))
        return stick;
    object = GameObject::FindWithTag(PlayerMove::JOYSTICK_TAG);
    stick = object ? object->GetComponent<FloatingJoystick>() : nullptr;
    _stick = stick;
    return stick;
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
    const bool pressed = !_down;
    if (pressed) {
        _fingerAt = anchor;
        out.push_back(InputEvent::Finger(InputEvent::Kind::Down, FINGER, anchor));
        _down = true;
    }
    // The stick's axes are the ground's: screen right is +x, screen up is +z.
    // Where the ring lands under the finger is only roughly known, so it
    // watches the handle, as a person does, and moves the finger until the
    // stick points the way it wants.
    const FloatingJoystick* stick = Stick();
    const Vector2 shown = stick ? stick->Direction() : Vector2{};
    if (!stick || pressed) {
        _fingerAt = anchor + *heading * reach;
    } else {
        const Vector2 error = *heading - (shown.magnitude() > 0.01f ? shown.normalized() : Vector2{});
        _fingerAt += error * (reach * 0.5f);
        const Vector2 drift = _fingerAt - anchor;
        if (drift.magnitude() > MAX_FINGER_DRIFT * reach)
            _fingerAt = anchor + drift.normalized() * (MAX_FINGER_DRIFT * reach);
    }
    out.push_back(InputEvent::Finger(InputEvent::Kind::Move, FINGER, _fingerAt));
}

}  // namespace brigade
