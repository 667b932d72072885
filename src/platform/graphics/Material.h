#pragma once
#include <memory>
#include <string>

#include "platform/core/Color.h"

namespace brigade {

// A shared colour handle. Team colours are materials: components compare
// handles to tell teams apart and swap them to recolour a character, and the
// renderer reads the colour. Copies share one colour; a default-constructed
// material is empty.
class Material {
public:
    Material() = default;
    static Material Create(std::string name, const Color& color) {
        Material m;
        m._data = std::make_shared<Data>(Data{std::move(name), color});
        return m;
    }

    explicit operator bool() const { return static_cast<bool>(_data); }
    const std::string& name() const {
        static const std::string empty;
        return _data ? _data->name : empty;
    }
    Color color() const { return _data ? _data->color : Color::white(); }
    void SetColor(const Color& c) {
        if (_data) _data->color = c;
    }
    // Same handle, not merely the same colour.
    bool operator==(const Material& o) const { return _data == o._data; }

private:
    struct Data {
        std::string name;
        Color color;
    };
    std::shared_ptr<Data> _data;
};

}  // namespace brigade
