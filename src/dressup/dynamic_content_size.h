#pragma once
// DynamicContentSize: lays out the children of a list container in one evenly spaced column (or row) and
// sizes the container to fit them, at the end of the frame in which the layout is asked for.
#include "platform/object/component.h"
#include "platform/sequences/sequence.h"

namespace velmora {
template <class T>
class ClassBinder;

class DynamicContentSize : public Component {
    VELMORA_COMPONENT(DynamicContentSize)
  public:
    static void Bind(ClassBinder<DynamicContentSize>& b);

    bool isVertical = true;  // children stacked top to bottom along y; false: along x
    float itemSpacing = 10;  // gap before, between and after the children
    float itemSize = 0;      // length of one child along the axis, taken from the first child

    void SetSizeAndChildern();

  private:
    Sequence WaitAndDoWork();
};
}  // namespace velmora
