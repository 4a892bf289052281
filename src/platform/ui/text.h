#pragma once
// Text: a label drawn in the object's rectangle. TextMesh: a text in the world, drawn the same way.
#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/os/renderer.h"
#include "platform/ui/drawable.h"

namespace velmora {
template <class T>
class ClassBinder;

class Text : public Drawable {
    VELMORA_COMPONENT(Text)
  public:
    static void Bind(ClassBinder<Text>& b);
    bool Draw(DrawContext& context) override;
    bool RaycastTarget() const override { return raycastTarget; }
    void Needs(DrawNeeds& needs) const override { needs.Text(); }
    std::string text;
    float fontSize = 48;
    Color color{0.2f, 0.15f, 0.25f, 1};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    // Shrinks the text where it would not fit its rectangle at fontSize (a title on its ribbon).
    bool bestFit = false;
    bool raycastTarget = false;
    void SetText(std::string t) { text = std::move(t); }
    // What the player reads: the text in the player's language.
    const std::string& Shown();
};

class Engine;
const std::string& ShownText(Engine& engine, const std::string& english);

// Always centred and bold; never takes presses.
class TextMesh : public Drawable {
    VELMORA_COMPONENT(TextMesh)
  public:
    static void Bind(ClassBinder<TextMesh>& b);
    bool Draw(DrawContext& context) override;
    void Needs(DrawNeeds& needs) const override { needs.Text(); }
    std::string text;
    float fontSize = 48;
    Color color{1, 1, 1, 1};
    void SetText(std::string t) { text = std::move(t); }
};
}  // namespace velmora
