/*
 * Creates user interface objects under a given parent in the current scene. Label and Picture both
 * get their placed rect from Area and add their own component to it, while Fill stretches over the
 * parent instead.
 */
#include "content/UiBuilder.h"

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brigade::UiBuilder {

GameObject& Area(const std::string& name, Transform& parent, const Place& place) {
    GameObject& go = Scene::Current().CreateGameObject(name, &parent);
    // Both anchors coincide, so the size does not follow the parent's. Anchored at {0.5, 1} with
    // position {0, -40}, the rect's top edge lies 40 below the parent's.
    go.AddComponent<RectTransform>().Set(place.anchor, place.anchor, place.anchor, place.position, place.size);
    return go;
}

GameObject& Fill(const std::string& name, Transform& parent) {
    GameObject& go = Scene::Current().CreateGameObject(name, &parent);
    go.AddComponent<RectTransform>().Stretch();
    return go;
}

Text& Label(const std::string& name, Transform& parent, const Place& place, const std::string& text, int fontSize,
            const Color& color) {
    Text& label = Area(name, parent, place).AddComponent<Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.SetColor(color);
    return label;
}

Image& Picture(const std::string& name, Transform& parent, const Place& place, const std::string& sprite,
               const Color& color) {
    Image& image = Area(name, parent, place).AddComponent<Image>();
    // Names are relative to the UI folder; an empty one leaves the image's sprite at its default.
    if (!sprite.empty()) image.sprite = Sprite{"UI/" + sprite};
    image.SetColor(color);
    return image;
}

}  // namespace brigade::UiBuilder
