/*
 * Walks a parsed JSON document through small handles, each holding a pointer to its value, its
 * path and a pointer to the one ContentFault that the whole walk shares. Indexing a handle makes a
 * child handle, and the typed reads pass through Expect, which turns away a missing value, a wrong
 * type or any read after a fault. The handles own neither the document nor the fault, so both must
 * outlive them.
 */
#include "content/JsonField.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace brigade {

namespace {
// What a read hands back after a fault: inside the allowed range, so that
// nothing computed from it before the fault is looked at can misbehave.
template <class T>
T Harmless(T min, T max) {
    // 1 to 10 gives 1, -10 to -1 gives -1, and a range that includes 0 gives 0.
    return min > 0 ? min : (max < 0 ? max : T{});
}

// Why `value` is outside min to max; either bound may be the type's limit,
// which means there is none.
template <class T, class V>
std::string RangeFault(V value, T min, T max) {
    // `lowest()` and not `min()`, which for a float is the smallest positive value.
    const bool minGiven = min != std::numeric_limits<T>::lowest(), maxGiven = max != std::numeric_limits<T>::max();
    if (minGiven && maxGiven) return fmt::format("{} is outside {} to {}", value, min, max);
    if (minGiven && value < min) return fmt::format("{} is below {}", value, min);
    if (maxGiven && value > max) return fmt::format("{} is above {}", value, max);
    // Left for a value that breaks a bound nobody gave: 1e39 read as a float with only a minimum
    // of 0 is past what a float holds.
    return fmt::format("{} is too large", value);
}

// Paths are made for every field read, so without a format call:
// "buildings[3]" and "buildings[3].height".
std::string Joined(const std::string& path, std::string_view key) {
    std::string joined;
    joined.reserve(path.size() + 1 + key.size());
    joined += path;
    // The top level has an empty path, so its fields get no leading dot.
    if (!path.empty()) joined += '.';
    joined += key;
    return joined;
}

std::string Indexed(const std::string& path, std::size_t index) {
    // The largest 64-bit index has 20 digits, so the conversion always has room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string indexed;
    indexed.reserve(path.size() + 2 + static_cast<std::size_t>(end - digits));
    indexed += path;
    indexed += '[';
    indexed.append(digits, end);
    indexed += ']';
    return indexed;
}
}  // namespace

void JsonField::Fail(std::string what) const {
    // The first fault wins, since later ones may only follow from the defaults handed back after
    // it. The fault's file name is left as the caller set it.
    if (*_fault) return;
    _fault->field = _path;
    _fault->what = std::move(what);
}

// The type test comes in as a member function pointer, so one function serves every kind. A null
// `_value` needs no message here: operator[] has already recorded a fault whenever it hands out
// such a handle.
const nlohmann::json* JsonField::Expect(bool (nlohmann::json::*is)() const noexcept, const char* kind) const {
    if (!_value || *_fault) return nullptr;
    if (!(_value->*is)()) {
        Fail(fmt::format("must be {}", kind));
        return nullptr;
    }
    return _value;
}

JsonField JsonField::operator[](std::string_view key) const {
    std::string path = Joined(_path, key);
    // If this field is not an object, the fault names this field and not the child asked for.
    const nlohmann::json* object = Expect(&nlohmann::json::is_object, "an object");
    if (!object) return {nullptr, std::move(path), _fault};
    auto it = object->find(key);
    // A key whose value is null still counts as found here, and the typed read then fails it for
    // its type; Has treats the same key as absent.
    JsonField child{it == object->end() ? nullptr : &*it, std::move(path), _fault};
    if (!child._value) child.Fail("missing");
    return child;
}

JsonField JsonField::operator[](std::size_t index) const {
    std::string path = Indexed(_path, index);
    const nlohmann::json* list = Expect(&nlohmann::json::is_array, "a list");
    JsonField item{list && index < list->size() ? &(*list)[index] : nullptr, std::move(path), _fault};
    if (list && !item._value) item.Fail("missing");
    return item;
}

// Goes around Expect on purpose of its result: a missing key is an answer here, so no fault is
// recorded.
bool JsonField::Has(std::string_view key) const {
    if (!_value || !_value->is_object()) return false;
    auto it = _value->find(key);
    return it != _value->end() && !it->is_null();
}

std::size_t JsonField::Size() const {
    const nlohmann::json* list = Expect(&nlohmann::json::is_array, "a list");
    // 0 after a fault, so a loop over the list's items simply does not run.
    return list ? list->size() : 0;
}

float JsonField::Number(float min, float max) const {
    const nlohmann::json* v = Expect(&nlohmann::json::is_number, "a number");
    if (!v) return Harmless(min, max);
    // Compared as a double before narrowing, so 1e39 is caught while its value is still exact
    // enough to report.
    double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        Fail(RangeFault(d, min, max));
        return Harmless(min, max);
    }
    return static_cast<float>(d);
}

float JsonField::Positive(float max) const {
    // No lower bound is passed, so that 0 and below get the clearer message further down. The
    // fallback is 1 because Number's own would be 0 for this range, which breaks the promise of a
    // result above zero. A value like 1e-50 becomes 0 as a float and is refused too.
    float value = Number(-std::numeric_limits<float>::max(), max);
    if (*_fault) return 1.0f;
    if (value <= 0) {
        Fail(fmt::format("{} must be above 0", value));
        return 1.0f;
    }
    return value;
}

int JsonField::Int(int min, int max) const {
    // A number written as 3.0 is refused as well, since the parser stores it as floating point.
    const nlohmann::json* v = Expect(&nlohmann::json::is_number_integer, "a whole number");
    if (!v) return Harmless(min, max);
    // Wider than int, so 3000000000 is seen as out of range instead of being cut down first.
    long long value = v->get<long long>();
    if (value < min || value > max) {
        Fail(RangeFault(value, min, max));
        return Harmless(min, max);
    }
    return static_cast<int>(value);
}

bool JsonField::Bool() const {
    const nlohmann::json* v = Expect(&nlohmann::json::is_boolean, "true or false");
    return v && v->get<bool>();
}

std::string JsonField::String() const {
    const nlohmann::json* v = Expect(&nlohmann::json::is_string, "a text");
    return v ? v->get<std::string>() : std::string();
}

Vector2 JsonField::Pair() const {
    const nlohmann::json* v = Expect(&nlohmann::json::is_array, "a list of two numbers");
    if (!v) return {};
    if (v->size() != 2) {
        Fail(fmt::format("must be a list of two numbers, not {}", v->size()));
        return {};
    }
    // Read through operator[], so a bad second number is reported under its own path, ending in
    // "[1]".
    return {(*this)[0].Number(), (*this)[1].Number()};
}

Vector3 JsonField::Triple() const {
    const nlohmann::json* v = Expect(&nlohmann::json::is_array, "a list of three numbers");
    if (!v) return {};
    if (v->size() != 3) {
        Fail(fmt::format("must be a list of three numbers, not {}", v->size()));
        return {};
    }
    return {(*this)[0].Number(), (*this)[1].Number(), (*this)[2].Number()};
}

Color JsonField::Colour() const {
    std::string text = String();
    if (*_fault) return Color::white();
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    bool ok = text.size() == 7 && text[0] == '#';
    int bytes[3] = {};
    // `ok` in the condition keeps a text of the wrong length from being indexed and stops at the
    // first bad pair. "#FF8000" is read as FF, 80 and 00: 15 * 16 + 15 = 255, 8 * 16 + 0 = 128,
    // and 0.
    for (int i = 0; ok && i < 3; ++i) {
        int hi = hex(text[1 + 2 * i]), lo = hex(text[2 + 2 * i]);
        ok = hi >= 0 && lo >= 0;
        bytes[i] = hi * 16 + lo;
    }
    if (!ok) {
        Fail(fmt::format("\"{}\" is not a colour (#RRGGBB)", text));
        return Color::white();
    }
    return Color::FromBytes(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                            static_cast<std::uint8_t>(bytes[2]));
}

}  // namespace brigade
