#pragma once
// Where the portrait canvas sits in the output: scaled to fit, centred, with bars on the long sides.
#include "platform/object/math.h"
#include "platform/os/canvas_size.h"

namespace velmora {

struct Letterbox {
    int outputW = kCanvasWidth, outputH = kCanvasHeight;  // drawable pixels
    int canvasW = kCanvasWidth, canvasH = kCanvasHeight;
    float scale = 1;                                  // output pixels per canvas pixel
    int offsetX = 0, offsetY = 0;                     // the canvas's top-left corner in the output
    int viewW = kCanvasWidth, viewH = kCanvasHeight;  // the canvas's size in the output

    static Letterbox Fit(int outputW, int outputH, int canvasW, int canvasH) {
        Letterbox b;
        b.outputW = outputW > 0 ? outputW : 1;
        b.outputH = outputH > 0 ? outputH : 1;
        b.canvasW = canvasW;
        b.canvasH = canvasH;
        b.scale = std::min(static_cast<float>(b.outputW) / canvasW, static_cast<float>(b.outputH) / canvasH);
        b.viewW = std::max(1, static_cast<int>(std::lround(canvasW * b.scale)));
        b.viewH = std::max(1, static_cast<int>(std::lround(canvasH * b.scale)));
        // Whole-pixel offsets keep the bars' edges sharp.
        b.offsetX = (b.outputW - b.viewW) / 2;
        b.offsetY = (b.outputH - b.viewH) / 2;
        return b;
    }

    // A canvas rectangle in screen orientation (top-left origin, y down) to output pixels.
    RectF ToOutput(const RectF& r) const {
        return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale};
    }

    // An output pixel position (top-left origin, y down) to canvas pixels with the origin at the lower-left,
    // y up, as the game's input expects. Points in the bars land outside the canvas.
    Vec2 OutputToCanvas(Vec2 p) const {
        float x = (p.x - offsetX) / scale;
        float yDown = (p.y - offsetY) / scale;
        return {x, canvasH - yDown};
    }
};

}  // namespace velmora
