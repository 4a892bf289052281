#pragma once
// IntroLoading: the intro scene's hand-over to the splash; the intro's content calls it after the logo.
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class IntroLoading : public Component {
    VELMORA_COMPONENT(IntroLoading)
  public:
    static void Bind(ClassBinder<IntroLoading>& b);
    // Loads "Splash" (plain load).
    void LoadSpashScreen();
};

}  // namespace velmora
