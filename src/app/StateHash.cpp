/*
 * Reduces a scene to one 64-bit number by feeding counters, shown components and board text
 * through a running hash. The order of the Add() calls is part of the result, so moving, adding or
 * dropping one changes every fingerprint. Of() takes the global counters first, then walks the
 * components, then appends the lines BoardRows() makes, so a difference visible only on a board
 * still counts. Neither walk changes the scene.
 */
#include "app/StateHash.h"

#include <fmt/format.h>

#include <bit>
#include <string_view>

#include "fires/BuildingFireController.h"
#include "flow/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "rivals/EnemyController.h"
#include "teams/MobController.h"
#include "ui/FinishLeaderboardRow.h"
#include "ui/LeaderboardRow.h"

namespace brigade {

namespace {

// Running hash state: each byte is mixed into what came before, so the same values in another
// order give another result.
class Fnv1a {
public:
    // Bytes are read as unsigned so that characters above 127 are not sign-extended before the
    // xor. The multiplication wraps modulo 2^64, which is well defined for unsigned types.
    void Add(std::string_view bytes) {
        for (unsigned char b : bytes) _hash = (_hash ^ b) * 0x100000001b3ull;
        // A separator, so "ab"+"c" and "a"+"bc" differ.
        _hash = (_hash ^ 0xffu) * 0x100000001b3ull;
    }
    // Takes the low byte first by shifting, so the result does not depend on the machine's byte
    // order. The width is fixed at eight bytes, so no separator is needed.
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) _hash = (_hash ^ ((value >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
    }
    // Widened through a signed type first: -1 goes in as eight 0xff bytes.
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    // 1.0f goes in as 0x3f800000. Values that compare equal can still differ here: 0.0f is 0 but
    // -0.0f is 0x80000000.
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(const Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

// Accepts null, which counts as not shown. It looks at the object's activity in the hierarchy, not
// at the component's own enabled flag.
bool Shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

}  // namespace

std::uint64_t StateHash::Of(const Scene& scene) {
    Fnv1a h;
    h.Add(Time::frameCount());
    h.Add(GameData::Score());
    h.Add(GameData::Kills());
    h.Add(GameData::PlayerFireCompleteCount());
    h.Add(GameData::FireCount());
    // Components are listed in creation order, which a repeated run repeats.
    for (const Component* c : scene.components()) {
        if (!Shown(c)) continue;
        if (auto* mob = dynamic_cast<const MobController*>(c)) {
            h.Add(static_cast<int>(mob->MobType()));
            h.Add(mob->transform().position());
        } else if (auto* player = dynamic_cast<const PlayerController*>(c)) {
            h.Add(std::string_view("player"));
            h.Add(player->transform().position());
            h.Add(player->Score());
            h.Add(player->FiresComplete());
            h.Add(player->MembersCount());
        } else if (auto* rival = dynamic_cast<const EnemyController*>(c)) {
            h.Add(rival->Name());
            h.Add(rival->transform().position());
            h.Add(rival->Score());
            h.Add(rival->FiresComplete());
            h.Add(rival->Members());
        } else if (auto* fire = dynamic_cast<const BuildingFireController*>(c)) {
            h.Add(fire->FireEnable() ? 1 : 0);
            h.Add(fire->FireHealthCur());
        }
    }
    for (const std::string& row : BoardRows(scene)) h.Add(std::string_view(row));
    return h.value();
}

std::vector<std::string> StateHash::BoardRows(const Scene& scene) {
    std::vector<std::string> rows;
    for (const Component* c : scene.components()) {
        if (!Shown(c)) continue;
        if (auto* live = dynamic_cast<const LeaderboardRow*>(c)) {
            // A row with nothing to show hides its content, not itself.
            if (!live->nameText || !Shown(live->nameText) || live->nameText->text().empty()) continue;
            // Without a score text the line keeps its trailing space, as in "live 1. YOU ".
            rows.push_back(
                fmt::format("live {} {}", live->nameText->text(), live->scoreText ? live->scoreText->text() : ""));
        } else if (auto* finish = dynamic_cast<const FinishLeaderboardRow*>(c)) {
            if (!finish->nameText || finish->nameText->text().empty()) continue;
            // An enabled skull marks the defeated team, and the place text is then not read.
            const bool dead = finish->skull && finish->skull->enabled();
            rows.push_back(fmt::format("finish {} {} {} {}", dead ? "dead" : finish->placeText->text(),
                                       finish->nameText->text(), finish->scoreText->text(), finish->firesText->text()));
        }
    }
    return rows;
}

// Pads with leading zeros: 0x1f becomes "000000000000001f".
std::string StateHash::Text(std::uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace brigade
