#pragma once
#include <string>

#include "platform/animation/Tween.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace brigade {

class Image;
class Text;

// One row of the live board: place and name, score, and a background that
// tells the player's row apart. The player's row pulses when its score moves.
class LeaderboardRow : public Component {
public:
    static constexpr Color PLAYER_ROW_COLOR = Color::FromBytes(0, 100, 255, 170);
    static constexpr Color ROW_COLOR = Color::FromBytes(0, 0, 0, 110);

    // Authored.
    Text* nameText = nullptr;
    std::string placePrefix;
    Text* scoreText = nullptr;
    Image* rowImage = nullptr;
    // What a rival's name and score are read against at worst: the row as it
    // looks over the brightest city behind the board. Team colours too dark
    // for it are lightened until they read.
    Color textBackdrop = Color::black();

    // The first child holds what the row shows; it is what is hidden and scaled.
    void OnCreated() override;

    void SetPlace(const std::string& name, int place, int score, const Color& color);
    void SetEnable(bool value);

    const std::string& Name() const { return _name; }

private:
    void Pulse();

    Transform* _container = nullptr;
    std::string _name;
    Tween _playerScaleTween;
    // Belongs to the row, not to a team: the player moving into a row that
    // last showed another score pulses too.
    int _lastScore = 0;
    // The last team colour the row showed, on which backdrop, and the colour
    // its text took: every score change sets every row again, mostly with
    // the team it already shows, and the search for a readable colour is long.
    bool _readableKnown = false;
    Color _readableFor, _readableOn, _readable;
};

}  // namespace brigade
