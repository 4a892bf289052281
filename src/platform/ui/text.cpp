/*
 * Draws labels by handing the renderer the text, the box, a scaled font size and a tinted colour.
 * Both kinds of label keep their English text unchanged and look up the player's wording at each
 * draw, so a changed text or translation needs no refresh call here. They differ in what they let
 * content set: one exposes alignment, wrapping, weight and fitting, the other fixes its style in
 * the draw call.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/text/translations.h"

namespace velmora {
namespace {
// In the order of TextAlign.
constexpr auto kAlignments = EnumNames<TextAlign>({{TextAlign::UpperLeft, "UpperLeft"},
                                                   {TextAlign::UpperCenter, "UpperCenter"},
                                                   {TextAlign::UpperRight, "UpperRight"},
                                                   {TextAlign::MiddleLeft, "MiddleLeft"},
                                                   {TextAlign::MiddleCenter, "MiddleCenter"},
                                                   {TextAlign::MiddleRight, "MiddleRight"},
                                                   {TextAlign::LowerLeft, "LowerLeft"},
                                                   {TextAlign::LowerCenter, "LowerCenter"},
                                                   {TextAlign::LowerRight, "LowerRight"}});
}  // namespace

void Text::Bind(ClassBinder<Text>& b) {
    b.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("color", &Text::color);
    b.Enum("alignment", &Text::alignment, kAlignments);
    b.Field("wrap", &Text::wrap).Field("bold", &Text::bold).Field("bestFit", &Text::bestFit);
    b.Field("raycastTarget", &Text::raycastTarget);
    b.Op("SetText", &Text::SetText);
}

void TextMesh::Bind(ClassBinder<TextMesh>& b) {
    b.Field("text", &TextMesh::text).Field("fontSize", &TextMesh::fontSize).Field("color", &TextMesh::color);
    b.Op("SetText", &TextMesh::SetText);
}

// The label's `text` stays the English one (what the game compares, logs and dumps); the player reads it in
// their language.
const std::string& ShownText(Engine& engine, const std::string& english) {
    // Without a translations service the caller's own string comes back by reference, so english
    // must outlive the use of the result; a temporary would leave it dangling.
    Translations* translations = engine.services().translations;
    return translations ? translations->Shown(english) : english;
}

const std::string& Text::Shown() {
    return ShownText(engine(), text);
}

// The font grows with the object's vertical scale (a label in a popping panel). An empty text is no draw.
bool Text::Draw(DrawContext& context) {
    // The English text decides whether there is anything to draw, before any lookup is made.
    if (text.empty()) return false;
    Renderer& renderer = context.renderer();
    // The absolute value keeps the font size positive on an object mirrored by a negative scale. A
    // size of 48 at vertical scale -1.5 is drawn at 72; horizontal scale does not affect it.
    renderer.DrawText({Shown(), context.box(), fontSize * std::fabs(context.world().scale.y),
                       context.Tint(color), alignment, wrap, bold, bestFit});
    return true;
}

bool TextMesh::Draw(DrawContext& context) {
    if (text.empty()) return false;
    Renderer& renderer = context.renderer();
    // The two flags at the end are wrap, which is off, and bold, which is on.
    renderer.DrawText({ShownText(engine(), text), context.box(),
                       fontSize * std::fabs(context.world().scale.y), context.Tint(color),
                       TextAlign::MiddleCenter, false, true});
    return true;
}
}  // namespace velmora
