#pragma once
// A renderer for tests that can read back its frames, as the camera needs. Each frame's drawing is kept
// as a list of flat boxes (a sprite in a colour made from its name, a texture or a rectangle in its own,
// each scaled by the tint and blended by its alpha, clipped) and turned into RGB pixels only when asked:
// CaptureFrame hands over the last drawn frame, and Pixels() paints any kept frame for comparison.
//
//   testing::CapturingRenderer renderer;
//   testing::TestWorld world({.renderer = &renderer});
//   ... a shot ... EXPECT_EQ(picture, renderer.Pixels(renderer.capturedFrame()));
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/os/renderer.h"

namespace velmora::testing {

class CapturingRenderer : public Renderer {
  public:
    struct Box {
        RectF dst;   // screen pixels, top-left origin
        RectF clip;  // the clip in force
        Color color;
        std::string what;  // the sprite's name (with "#aarrggbb" in a made colour), "texture" or "rect"
    };
    struct Frame {
        Color clear;
        std::vector<Box> boxes;
    };

    explicit CapturingRenderer(int width = 1080, int height = 1920) : width_(width), height_(height) {}

    void BeginFrame(Color clear) override;
    void DrawSprite(const SpriteAsset& sprite, const RectF& dst, const Color& tint) override;
    void DrawTexture(const Texture& texture, const RectF& dst, const Color& tint) override;
    void DrawRect(const RectF& dst, const Color& color) override;
    void DrawText(const TextDraw&) override {}
    void PushClip(const RectF& clip) override;
    void PopClip() override;
    void EndFrame() override;
    // The last frame drawn, as RGB pixels of the renderer's size; false before the first frame.
    bool CaptureFrame(Texture& out) override;

    int framesDrawn() const { return static_cast<int>(frames_.size()); }
    // The number (1, 2, ...) of the frame the last capture handed over; 0 when none was.
    int capturedFrame() const { return captured_; }
    int captures() const { return captures_; }
    const Frame& frame(int number) const { return frames_.at(static_cast<size_t>(number - 1)); }
    // Whether a sprite of that name was drawn in the frame, visibly.
    bool Drew(int number, const std::string& sprite) const;
    // The frame painted as RGB pixels, top row first.
    std::vector<uint8_t> Pixels(int number) const;

  private:
    void Add(const RectF& dst, const Color& color, std::string what);
    int width_, height_;
    std::vector<Frame> frames_;  // every frame ended so far (boxes are small)
    Frame current_;
    std::vector<RectF> clips_;
    int captured_ = 0;
    int captures_ = 0;
};

}  // namespace velmora::testing
