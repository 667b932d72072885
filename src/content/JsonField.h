#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "content/ContentFault.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace brigade {

// A field of an authored JSON document, read with its type checked.
//
// The first fault met (a missing field, a wrong type, a value out of range)
// is kept together with the field's path, such as "buildings[3].height".
// After a fault every read returns a harmless default, so a reader walks the
// whole document without checks at each step and looks at the fault once at
// the end.
class JsonField {
public:
    // The document's top level.
    JsonField(const nlohmann::json& document, ContentFault& fault) : _value(&document), _fault(&fault) {}

    const std::string& path() const { return _path; }

    JsonField operator[](std::string_view key) const;
    JsonField operator[](std::size_t index) const;
    // Present and not null: for the few fields that may be left out.
    bool Has(std::string_view key) const;
    // Length of a list.
    std::size_t Size() const;

    float Number(float min = -std::numeric_limits<float>::max(), float max = std::numeric_limits<float>::max()) const;
    // Strictly above zero (and at most max): sizes, speeds, radii, masses.
    float Positive(float max = std::numeric_limits<float>::max()) const;
    int Int(int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max()) const;
    bool Bool() const;
    std::string String() const;
    // [a, b] and [a, b, c].
    Vector2 Pair() const;
    Vector3 Triple() const;
    // "#RRGGBB".
    Color Colour() const;

    // Records a fault on this field unless an earlier one is kept.
    void Fail(std::string what) const;

private:
    JsonField(const nlohmann::json* value, std::string path, ContentFault* fault)
        : _value(value), _path(std::move(path)), _fault(fault) {}
    // The value when it is there and of the kind asked for, else null (and a fault).
    const nlohmann::json* Expect(bool (nlohmann::json::*is)() const noexcept, const char* kind) const;

    const nlohmann::json* _value;
    std::string _path;
    ContentFault* _fault;
};

}  // namespace brigade
