#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "flow/CountryTypes.h"
#include "platform/graphics/Sprite.h"

namespace brigade {

// One country's rival names and its flag, authored as an entry of
// NamesAndCountry.
struct CountryNames {
    CountryTypes country = CountryTypes::Argentina;
    Sprite flagImage;
    // Resource name of the names text, for example "Names/France".
    std::string namesFile;
    std::vector<std::string> NamesStrings;

    // Fills NamesStrings anew from namesFile. A file that cannot be read is
    // reported with its name and leaves the list empty.
    void LoadNames();

    // The names text format: every line feed ends a name and nothing else is
    // trimmed, so "a\nb\n" holds "a", "b" and an empty name.
    static std::vector<std::string> SplitNames(std::string_view text);
};

}  // namespace brigade
