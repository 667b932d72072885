#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

namespace brigade::test {

// An engine with input fed by hand, the UI event system, and an overlay
// canvas on a screen of the size each test picks.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        auto feed = std::make_unique<InputFeed>();
        feed_ = feed.get();
        engine.AddSystem(std::make_unique<InputSystem>(std::move(feed)));
        engine.AddSystem(std::make_unique<UiEventSystem>());
        GameObject& root = engine.scene().CreateGameObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }
    ~UiFixture() override { Screen::SetSize(1080, 1920); }

    // A rect of `size` reference pixels whose centre sits at `position` from
    // its parent's centre.
    RectTransform& Element(const char* name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        GameObject& go = engine.scene().CreateGameObject(name, parent ? parent : &canvas->transform());
        auto& rect = go.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }
    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) feed_->Push(e);
        engine.Frame(1.0f / 60);
    }
    // Press in one frame, release in the next.
    void Tap(Vector2 down, Vector2 up) {
        Frame({InputEvent::Finger(InputEvent::Kind::Down, 1, down)});
        Frame({InputEvent::Finger(InputEvent::Kind::Up, 1, up)});
    }
    void Tap(Vector2 at) { Tap(at, at); }

    Engine engine;
    Canvas* canvas = nullptr;
    InputFeed* feed_ = nullptr;
};

}  // namespace brigade::test
