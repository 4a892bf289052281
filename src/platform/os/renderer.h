#pragma once
// The drawing interface. The scene drawer walks the object tree and issues these calls; backends (a window,
// an off-screen surface) implement them. Coordinates are canvas pixels with the origin at the top-left, y
// down.
#include <cstdint>
#include <string>

#include "platform/object/math.h"

namespace velmora {

struct SpriteAsset;
class Texture;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextDraw {
    std::string text;
    RectF box;            // the label's rectangle on screen
    float fontSize = 40;  // canvas pixels
    Color color;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    bool shrinkToFit = false;  // drawn smaller where the text would not fit the box at fontSize
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(Color clear) = 0;
    // Draws a sprite region into dst, tinted. uv flips are not needed by the game.
    virtual void DrawSprite(const SpriteAsset& sprite, const RectF& dst, const Color& tint) = 0;
    virtual void DrawTexture(const Texture& texture, const RectF& dst, const Color& tint) = 0;
    virtual void DrawRect(const RectF& dst, const Color& color) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    // Clipping nests: each push intersects with the current clip.
    virtual void PushClip(const RectF& clip) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;
    // The last drawn frame as RGB pixels, top row first, at the canvas size. False when not available.
    virtual bool CaptureFrame(Texture& out) = 0;
    virtual int DrawCallsLastFrame() const { return 0; }
};

// Draws nothing; used by tests and when no picture is wanted.
class NullRenderer : public Renderer {
  public:
    void BeginFrame(Color) override {}
    void DrawSprite(const SpriteAsset&, const RectF&, const Color&) override {}
    void DrawTexture(const Texture&, const RectF&, const Color&) override {}
    void DrawRect(const RectF&, const Color&) override {}
    void DrawText(const TextDraw&) override {}
    void PushClip(const RectF&) override {}
    void PopClip() override {}
    void EndFrame() override {}
    bool CaptureFrame(Texture&) override { return false; }
};

}  // namespace velmora
