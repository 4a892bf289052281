#pragma once
// ButtonScript: a marker some buttons carry; it has no fields and no operations.
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class ButtonScript : public Component {
    VELMORA_COMPONENT(ButtonScript)
  public:
    static void Bind(ClassBinder<ButtonScript>&) {}
};

}  // namespace velmora
