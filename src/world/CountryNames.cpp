/*
 * Loads a names resource and cuts it into one entry per line, replacing the earlier list whether
 * or not the load succeeds.
 */
#include "world/CountryNames.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace brigade {

void CountryNames::LoadNames() {
    std::string error;
    std::optional<std::string> text = Resources::LoadText(namesFile, &error);
    if (!text) {
        Log::Error("rival names {}: {}", namesFile, error);
        NamesStrings.clear();
        return;
    }
    NamesStrings = SplitNames(*text);
}

std::vector<std::string> CountryNames::SplitNames(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        names.emplace_back(text.substr(start, end - start));
    // Adds what follows the last line feed, so "a\nb" yields "b" here and an empty text yields one
    // empty name.
    names.emplace_back(text.substr(start));
    return names;
}

}  // namespace brigade
