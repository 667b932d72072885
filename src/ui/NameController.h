#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace brigade {

class SpriteRenderer;
class TextMesh;

// The team's name over its leader, with a country flag for a rival, and a
// triangle and marker in the team colour. The name it gives itself is the
// team's name everywhere else too.
class NameController : public Component {
public:
    // Authored.
    bool isPlayer = false;
    TextMesh* nameText = nullptr;
    SpriteRenderer* flag = nullptr;
    SpriteRenderer* triangle = nullptr;
    SpriteRenderer* marker = nullptr;

    // "YOU" for the player, where the flag would be; a rival draws a name and flag.
    void SetName(const Color& color);
    void DisableNameAndFlag();

    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

}  // namespace brigade
