#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace brigade {

class Image;
class Text;

// One row of the end-of-level table: place (or a skull for a defeated
// team), name, score and fires put out.
class FinishLeaderboardRow : public Component {
public:
    static constexpr Color PLAYER_ROW_COLOR = Color::FromBytes(0, 152, 255, 200);
    static constexpr Color ROW_COLOR = Color::FromBytes(0, 0, 0, 200);

    // Authored.
    Text* placeText = nullptr;
    Text* nameText = nullptr;
    std::string placePostfix;
    Text* scoreText = nullptr;
    Text* firesText = nullptr;
    Image* skull = nullptr;
    Image* rowImage = nullptr;
    // What a rival's texts are read against at worst; team colours too dark
    // for it are lightened until they read.
    Color textBackdrop = Color::black();

    void SetPlace(const std::string& name, int place, int score, int fires, bool isDead, const Color& color);

    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

}  // namespace brigade
