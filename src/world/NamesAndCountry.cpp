#include "world/NamesAndCountry.h"

#include <fmt/format.h>

#include "platform/core/Random.h"

namespace brigade {

namespace {
// Stands in for a name when no names file could be read at all.
constexpr const char* kFallbackName = "Rival";

template <class T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void NamesAndCountry::OnCreated() {
    if (!instance) instance = this;
    for (CountryNames& entry : countryNames) {
        entry.LoadNames();
        _distinctNames.insert(entry.NamesStrings.begin(), entry.NamesStrings.end());
    }
}

const CountryNames* NamesAndCountry::DrawCountry() const {
    bool anyNames = false;
    for (const CountryNames& entry : countryNames) anyNames |= !entry.NamesStrings.empty();
    if (!anyNames) return nullptr;
    // An entry whose file gave nothing is drawn again, so the others stay
    // equally likely.
    for (;;) {
        const CountryNames& entry = Pick(countryNames);
        if (!entry.NamesStrings.empty()) return &entry;
    }
}

EnemyNameAndFlag NamesAndCountry::GetRandomCountryName() {
    const CountryNames* entry = nullptr;
    std::string drawn = kFallbackName;
    do {
        entry = DrawCountry();
        if (!entry) break;
        drawn = Pick(entry->NamesStrings);
    } while (!EveryNameUsed() && _usedNames.contains(drawn));
    // Unchanged unless every distinct name has been handed out already.
    std::string name = Numbered(drawn);
    MarkUsed(name);
    return {entry ? entry->flagImage : Sprite{}, name};
}

std::string NamesAndCountry::Numbered(const std::string& name) const {
    if (!_usedNames.contains(name)) return name;
    for (int n = 2;; ++n) {
        std::string candidate = fmt::format("{} {}", name, n);
        if (!_usedNames.contains(candidate)) return candidate;
    }
}

void NamesAndCountry::MarkUsed(const std::string& name) {
    if (_usedNames.insert(name).second && _distinctNames.contains(name)) ++_distinctNamesUsed;
}

}  // namespace brigade
