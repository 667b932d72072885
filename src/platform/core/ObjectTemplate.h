#pragma once
#include <functional>
#include <string>

namespace brigade {

class GameObject;

// Something that can be instantiated many times: a name for the root object
// and a builder that fills it with components and children.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace brigade
