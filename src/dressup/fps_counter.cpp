#include "dressup/fps_counter.h"

#include <cstdio>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace velmora {

void FPS_Counter::Bind(ClassBinder<FPS_Counter>& b) {
    b.Field("updateInterval", &FPS_Counter::updateInterval)
        .Field("accum", &FPS_Counter::accum, Settable::No)
        .Field("frames", &FPS_Counter::frames, Settable::No)
        .Field("timeleft", &FPS_Counter::timeleft, Settable::No)
        .Field("FPS_Text", &FPS_Counter::FPS_Text, Settable::No);
}

Color FPS_Counter::ColorFor(float fps) {
    if (fps < 15) return {1, 0, 0, 1};
    if (fps < 25) return {1, 235.f / 255.f, 4.f / 255.f, 1};
    return {0, 1, 0, 1};
}

void FPS_Counter::OnFirstFrame() {
    timeleft = updateInterval;
    FPS_Text = gameObject().GetHandle<Text>();
}

void FPS_Counter::OnFrame() {
    const bool shown = engine().showFrameRate;
    if (FPS_Text) FPS_Text->SetEnabled(shown);
    // A backing picture on the label's object (it keeps the colours readable) shows with the label.
    if (Image* plate = gameObject().Get<Image>()) plate->SetEnabled(shown);
    const GameTime& t = engine().time();
    // A frame of no game time (time scale 0 while offline) says nothing about the rate; counting it
    // would divide by zero and leave the reading at NaN.
    if (t.deltaTime <= 0) return;
    timeleft -= t.deltaTime;
    accum += t.timeScale / t.deltaTime;
    ++frames;
    if (timeleft > 0) return;
    const float fps = accum / static_cast<float>(frames);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f FPS", fps);
    Text& label = *FPS_Text;
    label.text = buf;
    label.color = ColorFor(fps);
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

}  // namespace velmora
