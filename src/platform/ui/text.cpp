#include "platform/ui/text.h"

#include "platform/class_registry.h"

namespace velmora {
void Text::Bind(ClassBinder<Text>& b) {
    b.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("color", &Text::color);
    b.Field("alignment", &Text::alignment).Field("wrap", &Text::wrap).Field("bold", &Text::bold);
    b.Field("raycastTarget", &Text::raycastTarget);
    b.Op("SetText", &Text::SetText);
}

TextAlign Text::Align() const {
    static const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (alignment == names[i]) return static_cast<TextAlign>(i);
    return TextAlign::MiddleCenter;
}

void TextMesh::Bind(ClassBinder<TextMesh>& b) {
    b.Field("text", &TextMesh::text).Field("fontSize", &TextMesh::fontSize).Field("color", &TextMesh::color);
    b.Op("SetText", &TextMesh::SetText);
}
}  // namespace velmora
