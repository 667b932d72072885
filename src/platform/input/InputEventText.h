#pragma once
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace brigade {

// The words and numbers input events are written in, shared by the input
// recordings and the game's replays so that both read and write them alike.
namespace InputEventText {

// The space-separated fields of a line.
std::vector<std::string_view> Fields(std::string_view line);

// The whole of `text` as a number, or nullopt when any of it is not one.
template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const char* KindName(InputEvent::Kind kind);
std::optional<InputEvent::Kind> KindFrom(std::string_view text);
const char* SourceName(InputEvent::Source source);
std::optional<InputEvent::Source> SourceFrom(std::string_view text);

}  // namespace InputEventText

}  // namespace brigade
