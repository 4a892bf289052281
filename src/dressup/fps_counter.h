#pragma once
// FPS_Counter: shows the measured frame rate on the text label of its object, coloured by how smooth it is.
// The label (and a backing image on the same object, if any) stays hidden unless the engine's frame-rate
// display is switched on (--show-fps).
#include "platform/object/component.h"
#include "platform/object/math.h"

namespace velmora {
template <class T>
class ClassBinder;
class Text;

class FPS_Counter : public Component {
    VELMORA_COMPONENT(FPS_Counter)
  public:
    static void Bind(ClassBinder<FPS_Counter>& b);

    float updateInterval = 0.5f;  // seconds between two readings

    // The label colour for a reading: red below 15, yellow below 25, green from 25.
    static Color ColorFor(float fps);

    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    float accum = 0;     // sum of the per-frame rates since the last reading
    int frames = 0;      // frames since the last reading
    float timeleft = 0;  // seconds left until the next reading
    Handle<Text> FPS_Text;
};
}  // namespace velmora
