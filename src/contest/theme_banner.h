#pragma once
// ThemeBanner: today's contest theme where the player dresses for it ("Today's theme: Garden party" and
// its line), in the wardrobe and beside the way to the contest. It picks the theme as the contest does,
// from the local date. Without themes it hides itself.
#include <string>
#include <vector>

#include "contest/daily_theme.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class Text;

class ThemeBanner : public Component {
    VELMORA_COMPONENT(ThemeBanner)
  public:
    static void Bind(ClassBinder<ThemeBanner>& b);

    std::vector<ThemeEntry> Themes;
    Handle<Text> Title;  // "Today's theme: Garden party"
    Handle<Text> Line;   // the theme's line; may be left out

    void OnCreated() override;
};

}  // namespace velmora
