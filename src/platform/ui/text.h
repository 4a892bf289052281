#pragma once
// Text: a label drawn in the object's rectangle. TextMesh: a text in the world, drawn the same way.
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/renderer.h"

namespace velmora {
template <class T>
class ClassBinder;

class Text : public Component {
    VELMORA_COMPONENT(Text)
  public:
    static void Bind(ClassBinder<Text>& b);
    std::string text;
    float fontSize = 48;
    Color color{0.2f, 0.15f, 0.25f, 1};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    bool raycastTarget = false;
    void SetText(std::string t) { text = std::move(t); }
};

class TextMesh : public Component {
    VELMORA_COMPONENT(TextMesh)
  public:
    static void Bind(ClassBinder<TextMesh>& b);
    std::string text;
    float fontSize = 48;
    Color color{1, 1, 1, 1};
    void SetText(std::string t) { text = std::move(t); }
};
}  // namespace velmora
