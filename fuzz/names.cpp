// Rival names files: the input is up to six countries' files, split at NUL
// bytes. Whatever they hold, every draw ends and no name is handed out twice.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "world/NamesAndCountry.h"

using namespace brigade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::SetThreshold(LogLevel::Error);
    Log::SetSink([](LogLevel, std::string_view) {});
    const std::filesystem::path root = FuzzFolder() / "resources";
    std::filesystem::remove_all(root / "Names");
    std::filesystem::create_directories(root / "Names");
    Resources::SetRoot(root);

    std::vector<CountryNames> countries;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::set<std::string> written;
    while (countries.size() < 6) {
        const std::size_t cut = rest.find('\0');
        const std::string name = "Names/C" + std::to_string(countries.size());
        WriteFile(root / (name + ".txt"), rest.substr(0, cut));
        for (const std::string& n : CountryNames::SplitNames(rest.substr(0, cut))) written.insert(n);
        countries.push_back({CountryTypes::Argentina, Sprite{}, name, {}});
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    // A country whose file is missing must be drawn around, not crash.
    countries.push_back({CountryTypes::USA, Sprite{}, "Names/Missing", {}});

    Random::InitState(size);
    Engine engine;
    ObjectTemplate t{"Names", [&](GameObject& root) { root.AddComponent<NamesAndCountry>().countryNames = countries; }};
    NamesAndCountry& names = *Instantiate(t).GetComponent<NamesAndCountry>();
    std::set<std::string> handedOut;
    const std::size_t draws = std::min<std::size_t>(written.size() + 3, 64);
    for (std::size_t i = 0; i < draws; ++i) {
        const std::string name = names.GetRandomCountryName().name;
        FUZZ_CHECK(handedOut.insert(name).second);
    }
    return 0;
}
