#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/CountryNames.h"
#include "world/EnemyNameAndFlag.h"

namespace brigade {

// Hands out rival names with their country's flag, never the same name twice
// in a level: the live leaderboard tells teams apart by name.
class NamesAndCountry : public Component {
public:
    // The first live one of the scene.
    static inline Ref<NamesAndCountry> instance;

    // Authored.
    std::vector<CountryNames> countryNames;

    void OnCreated() override;

    // A country, then one of its names, both uniformly, drawn again while the
    // name was already handed out. Once every distinct name has been used,
    // one draw is made and the name is numbered ("Mia 2") so it stays unique.
    EnemyNameAndFlag GetRandomCountryName();

private:
    bool EveryNameUsed() const { return _distinctNamesUsed == _distinctNames.size(); }
    const CountryNames* DrawCountry() const;
    std::string Numbered(const std::string& name) const;
    void MarkUsed(const std::string& name);

    std::unordered_set<std::string> _usedNames;
    std::unordered_set<std::string> _distinctNames;
    std::size_t _distinctNamesUsed = 0;
};

}  // namespace brigade
