#pragma once
// ThemeBadge: Main's contest badge, the number of contest themes the player has won with full stars (from
// the stored record of her best, ThemeRecord).
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class Text;

class ThemeBadge : public Component {
    VELMORA_COMPONENT(ThemeBadge)
  public:
    static void Bind(ClassBinder<ThemeBadge>& b);

    Handle<Text> Label;

    void OnCreated() override;
};

}  // namespace velmora
