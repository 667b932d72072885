/*
 * Builds the pause button, the pause menu and the settings panel under one root that carries the
 * PauseMenu component. That component is made first, since the buttons bind their clicks to it and
 * it receives pointers to the panels and the button. Menu clicks go to PauseMenu, while each
 * settings switch handles its own click through a SettingToggle on the same object. Both panels
 * are switched off once they are complete.
 */
#include "content/PauseScreens.h"

#include "content/ScreenColors.h"
#include "content/UiBuilder.h"
#include "feedback/HapticsController.h"
#include "feedback/SoundController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PauseMenu.h"
#include "ui/SettingToggle.h"

namespace brigade {

using namespace UiBuilder;

namespace {

using namespace ScreenColors;

const Color NEUTRAL_BLUE = Color::FromBytes(60, 110, 190);
const Color OFF_GREY = Color::FromBytes(110, 114, 128);

// The menu rows are placed 180 apart, which leaves a gap of 30 between buttons 150 high. A taller
// button needs new y values in both panels.
constexpr Vector2 BUTTON{640, 150};

// The label is made first and so is child 0 of the button. BuildMenuPanel and Toggle fetch it by
// that index, so anything added to the button must come after it.
Button& TextButton(const char* name, Transform& panel, float y, const std::string& label, const Color& color) {
    Image& face = Picture(name, panel, {TOP_CENTRE, {0, y}, BUTTON}, "Button", color);
    Label("Label", face.transform(), {CENTRE, {0, 0}, BUTTON}, label, 72, WHITE);
    return face.gameObject().AddComponent<Button>();
}

// A dim over the whole view and a card with its title; the card's transform.
Transform& Card(GameObject& screen, const char* title, float height) {
    // Far larger than the 1080 x 1920 reference, so that the edges stay out of view on other
    // screen shapes. It is made before the card and therefore lies under it.
    Picture("Dim", screen.transform(), {CENTRE, {0, 0}, {4000, 4000}}, "", Color::FromBytes(0, 0, 0, 150));
    Image& card = Picture("Panel", screen.transform(), {CENTRE, {0, 0}, {880, height}}, "Panel", PANEL);
    Label("Title", card.transform(), {TOP_CENTRE, {0, -50}, {800, 130}}, title, 92, WHITE);
    return card.transform();
}

// Fills in pause.menuPanel and binds three buttons to the given PauseMenu, which must outlive
// them; it sits on their ancestor.
void BuildMenuPanel(PauseMenu& pause) {
    GameObject& screen = Fill("PausePanel", pause.transform());
    pause.menuPanel = &screen;
    Transform& card = Card(screen, "Paused", 860);
    TextButton("ResumeButton", card, -220, "Resume", GO_GREEN).onClick.AddListener(&pause, &PauseMenu::Resume);
    TextButton("RestartButton", card, -400, "Restart level", RESTART_ORANGE)
        .onClick.AddListener(&pause, &PauseMenu::RestartLevel);
    Button& settings = TextButton("SettingsButton", card, -580, "Settings", NEUTRAL_BLUE);
    settings.onClick.AddListener(&pause, &PauseMenu::OpenSettings);
    // The word moves right to make room for the gear in front of it.
    settings.transform().GetChild(0).gameObject().GetComponent<RectTransform>()->anchoredPosition = {50, 0};
    // Added after the label, which keeps the label at child 0.
    Picture("Gear", settings.transform(), {LEFT_MIDDLE, {70, 0}, {100, 100}}, "Gear", WHITE);
    screen.SetActive(false);
}

// Makes one switch row. SettingToggle gets the storage key, the title and the two colours, plus
// pointers to the button's own text and picture, so it can change them without searching. The key
// comes from the sound or haptics controller's constant, so both sides name the same setting.
void Toggle(Transform& card, const char* name, float y, const char* title, const char* key) {
    Button& button = TextButton(name, card, y, title, NEUTRAL_BLUE);
    SettingToggle& toggle = button.gameObject().AddComponent<SettingToggle>();
    toggle.key = key;
    toggle.title = title;
    toggle.label = button.transform().GetChild(0).gameObject().GetComponent<Text>();
    toggle.face = button.gameObject().GetComponent<Image>();
    toggle.onColor = NEUTRAL_BLUE;
    toggle.offColor = OFF_GREY;
    button.onClick.AddListener(&toggle, &SettingToggle::Flip);
}

void BuildSettingsPanel(PauseMenu& pause) {
    GameObject& screen = Fill("SettingsPanel", pause.transform());
    pause.settingsPanel = &screen;
    Transform& card = Card(screen, "Settings", 1040);
    Toggle(card, "SoundToggle", -220, "Sound", SoundController::SOUND_ENABLED_TAG);
    Toggle(card, "MusicToggle", -400, "Music", SoundController::MUSIC_ENABLED_TAG);
    Toggle(card, "VibrationToggle", -580, "Vibration", HapticsController::HAPTICS_ENABLED_TAG);
    // Set 220 below the last switch instead of 180, which parts it from the settings with a gap of
    // 70.
    TextButton("BackButton", card, -800, "Back", GO_GREEN).onClick.AddListener(&pause, &PauseMenu::CloseSettings);
    screen.SetActive(false);
}

}  // namespace

// Returns the PauseMenu with its button and both panels linked. The settings panel is built after
// the menu panel, so it is drawn over it if both are active.
PauseMenu& PauseScreens::Build(Transform& canvas) {
    GameObject& root = Fill("PauseMenu", canvas);
    PauseMenu& pause = root.AddComponent<PauseMenu>();
    // First, so the panels cover it.
    Image& face = Picture("PauseButton", root.transform(), {TOP_RIGHT, {-30, BUTTON_TOP}, {BUTTON_SIZE, BUTTON_SIZE}},
                          "Knob", SHADE);
    Picture("PauseIcon", face.transform(), {CENTRE, {0, 0}, {84, 84}}, "PauseBars", WHITE);
    face.gameObject().AddComponent<Button>().onClick.AddListener(&pause, &PauseMenu::Pause);
    pause.pauseButton = &face.gameObject();
    BuildMenuPanel(pause);
    BuildSettingsPanel(pause);
    return pause;
}

}  // namespace brigade
