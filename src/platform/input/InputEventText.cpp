/*
 * Splits a line into fields and maps event kinds and sources to their words and back. KindFrom
 * searches through KindName, so the kind words are spelled in one place, while the source words
 * are written out in both directions.
 */
#include "platform/input/InputEventText.h"

namespace brigade::InputEventText {

// The views point into the caller's text and are valid only as long as it is. Runs of spaces
// separate once: "3  down " gives "3" and "down".
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

const char* KindName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::Down: return "down";
        case InputEvent::Kind::Move: return "move";
        case InputEvent::Kind::Up: return "up";
        case InputEvent::Kind::Cancel: return "cancel";
    }
    return "move";
}

std::optional<InputEvent::Kind> KindFrom(std::string_view text) {
    for (const InputEvent::Kind kind :
         {InputEvent::Kind::Down, InputEvent::Kind::Move, InputEvent::Kind::Up, InputEvent::Kind::Cancel})
        if (text == KindName(kind)) return kind;
    // Matching is exact, case included: "Down" is no kind.
    return std::nullopt;
}

const char* SourceName(InputEvent::Source source) { return source == InputEvent::Source::Mouse ? "mouse" : "finger"; }

std::optional<InputEvent::Source> SourceFrom(std::string_view text) {
    if (text == "mouse") return InputEvent::Source::Mouse;
    if (text == "finger") return InputEvent::Source::Finger;
    return std::nullopt;
}

}  // namespace brigade::InputEventText
