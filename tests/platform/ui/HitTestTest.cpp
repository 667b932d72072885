/*
 * Input events go through the engine a frame at a time, usually the press in one frame and the
 * release in the next, and each test then reads who received them. Buttons built by MakeButton
 * append their name to clicks, while TapCounter counts taps on an object apart from its Button, so
 * a test can tell a tap that arrived from a click that ran. The last test feeds no input and
 * invokes a ClickEvent directly to pin down how listeners are added, removed and dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EmptyGraphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brigade::test {
namespace {

// Records that its own object was the target of the tap, whether or not click listeners ran.
class TapCounter : public Component {
public:
    int taps = 0;
    void OnTapped() override { ++taps; }
};

class HitTestTest : public UiFixture {
protected:
    // An image with a button that writes its name into `clicks`.
    Button& MakeButton(const char* name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        RectTransform& rect = Element(name, position, size, parent);
        // The image is the graphic that the tap hits. With its raycastTarget off, the tap passes
        // through to whatever lies below.
        rect.gameObject().AddComponent<Image>();
        auto& button = rect.gameObject().AddComponent<Button>();
        // Captures the pointer, not the text, so name must outlive the button; the tests pass
        // string literals.
        button.onClick.AddListener([this, name] { clicks.emplace_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
    // Middle of the 1080 x 1920 screen, where an element at position {} is centred. The canvas
    // scale is 1 at that size, so offsets from here compare directly with element sizes.
    const Vector2 centre{540, 960};
};

TEST_F(HitTestTest, TopmostGraphicTakesTheTapAndInactiveOrTransparentOnesDoNot) {
    MakeButton("Under", {}, {400, 400});
    Button& over = MakeButton("Over", {}, {200, 200});  // later sibling: drawn on top
    Tap(centre);
    Tap(centre + Vector2(150, 0));  // outside Over, inside Under
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));

    clicks.clear();
    over.GetComponent<Image>()->raycastTarget = false;
    Tap(centre);
    // Restored first, so that the next tap misses Over only because it is inactive.
    over.GetComponent<Image>()->raycastTarget = true;
    over.gameObject().SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Under"}));

    // An inactive parent hides its whole subtree from taps.
    clicks.clear();
    over.gameObject().SetActive(true);
    RectTransform& panel = Element("Panel", {}, {1080, 1920});
    MakeButton("InPanel", {}, {100, 100}, &panel.transform());
    panel.gameObject().SetActive(false);
    Tap(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));
}

TEST_F(HitTestTest, InteractableDecidesWhetherClickListenersRun) {
    Button& button = MakeButton("Button", {}, {200, 200});
    auto& counter = button.gameObject().AddComponent<TapCounter>();
    button.SetInteractable(false);
    Tap(centre);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(counter.taps, 1);  // the object was still tapped
    button.SetInteractable(true);
    Tap(centre);
    EXPECT_EQ(clicks.size(), 1u);
    // Press is called directly here, without a tap: on a disabled button it returns false.
    button.SetEnabled(false);
    EXPECT_FALSE(button.Press());
}

TEST_F(HitTestTest, LabelPassesItsTapToTheButtonAboveIt) {
    Button& button = MakeButton("Button", {}, {300, 120});
    // Covers the whole button, so the label is what lies under the tap. The tap then goes up to
    // the parent that has the Button and to that object alone, which leaves the label's counter at
    // 0.
    RectTransform& label = Element("Label", {}, {300, 120}, &button.transform());
    label.gameObject().AddComponent<Text>().SetText("Next");
    auto& labelCounter = label.gameObject().AddComponent<TapCounter>();
    auto& buttonCounter = button.gameObject().AddComponent<TapCounter>();
    Tap(centre);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(buttonCounter.taps, 1);
    EXPECT_EQ(labelCounter.taps, 0);
}

TEST_F(HitTestTest, PressAndReleaseMustLandOnTheSameTarget) {
    MakeButton("Left", {-300, 0}, {200, 200});
    MakeButton("Right", {300, 0}, {200, 200});
    Tap(centre + Vector2(-300, 0), centre + Vector2(300, 0));
    Frame({InputEvent::Finger(InputEvent::Kind::Down, 1, centre + Vector2(-300, 0))});
    // Cancel ends the press without a click, although the finger is still over Left.
    Frame({InputEvent::Finger(InputEvent::Kind::Cancel, 1, centre + Vector2(-300, 0))});
    EXPECT_TRUE(clicks.empty());
    // The primary button taps too.
    Frame({InputEvent::Mouse(InputEvent::Kind::Down, centre + Vector2(300, 10))});
    // The pointer moved between press and release but stayed inside Right, which spans 200 to 400
    // to the right of the centre, so this is a click.
    Frame({InputEvent::Mouse(InputEvent::Kind::Up, centre + Vector2(310, 0))});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
}

TEST_F(HitTestTest, EmptyGraphicCatchesTapsAndHigherCanvasesComeFirst) {
    RectTransform& area = Element("Area", {}, {500, 500});
    area.gameObject().AddComponent<EmptyGraphic>();
    auto& areaCounter = area.gameObject().AddComponent<TapCounter>();
    MakeButton("Behind", {}, {100, 100});  // drawn later on the same canvas, so it wins...
    Tap(centre);
    EXPECT_EQ(clicks.size(), 1u);

    // ...until a canvas with a higher sorting order covers the point.
    GameObject& top = engine.scene().CreateGameObject("Top");
    top.AddComponent<RectTransform>();
    top.AddComponent<Canvas>().sortingOrder = 5;
    RectTransform& shield = Element("Shield", {}, {200, 200}, &top.transform());
    shield.gameObject().AddComponent<EmptyGraphic>();
    auto& shieldCounter = shield.gameObject().AddComponent<TapCounter>();
    Tap(centre);
    // 200 to the right is past Shield's half width of 100 but within Area's 250, so this tap
    // reaches the lower canvas.
    Tap(centre + Vector2(200, 0));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(shieldCounter.taps, 1);
    EXPECT_EQ(areaCounter.taps, 1);
    EXPECT_TRUE(UiEventSystem::IsPointerOverUi(centre + Vector2(200, 0)));
    EXPECT_FALSE(UiEventSystem::IsPointerOverUi({5, 5}));
    // The drawing order the renderer gets matches: the top canvas last.
    EXPECT_EQ(Canvas::activeCanvases().back(), top.GetComponent<Canvas>());
}

TEST_F(HitTestTest, DestroyedButtonDuringPressGetsNoClick) {
    Button& button = MakeButton("Doomed", {}, {200, 200});
    Frame({InputEvent::Finger(InputEvent::Kind::Down, 1, centre)});
    // Falls between press and release, so the release finds its pressed target gone.
    Destroy(button.gameObject());
    Frame({InputEvent::Finger(InputEvent::Kind::Up, 1, centre)});
    Frame();
    EXPECT_TRUE(clicks.empty());
}

// Both methods write through log without a check, so it must be set before the event is invoked.
class Listener : public Component {
public:
    std::vector<int>* log = nullptr;
    void First() { log->push_back(1); }
    void Second() { log->push_back(2); }
};

TEST_F(HitTestTest, ClickListenersByMemberAreRemovedByMemberAndSkippedOnceDestroyed) {
    ClickEvent click;
    std::vector<int> log;
    GameObject& a = engine.scene().CreateGameObject("A");
    auto& listener = a.AddComponent<Listener>();
    listener.log = &log;
    click.AddListener(&listener, &Listener::First);
    click.AddListener(&listener, &Listener::Second);
    const auto id = click.AddListener([&] {
        log.push_back(3);
        click.AddListener([&] { log.push_back(4); });  // from the next click on
    });
    click.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));

    log.clear();
    click.RemoveListener(&listener, &Listener::First);
    // Left in place, this lambda would log 3 again and add one more listener that logs 4.
    click.RemoveListener(id);
    click.Invoke();
    EXPECT_EQ(log, (std::vector<int>{2, 4}));

    log.clear();
    // Second is still registered but is skipped once its component is gone. The lambda that logs 4
    // is tied to no object and keeps running.
    Destroy(a);
    Frame();
    click.Invoke();
    EXPECT_EQ(log, (std::vector<int>{4}));
}

}  // namespace
}  // namespace brigade::test
