#pragma once
#include "platform/os/canvas_size.h"

// Frame time: scaled game time drives waits and animations; unscaled time runs on while the scale is 0.

namespace velmora {

struct GameTime {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real frame seconds since start
    float deltaTime = 0;      // scaled length of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    long long frameCount = 0;
    float maximumDeltaTime = 1.f / 3.f;  // a long stall counts as at most this much game time
};

// Screen facts reported to the game: the canvas's pixels.
struct Screen {
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    int width = kCanvasWidth;
    int height = kCanvasHeight;
    float dpi = 420;
    int sleepTimeout = kSystemSetting;
};

}  // namespace velmora
