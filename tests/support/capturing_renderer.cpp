/*
 * Records drawing as lists of boxes and paints them in software on request. BeginFrame resets the
 * clip stack, the draw calls pass through Add, which stamps a box with the clip then in force, and
 * EndFrame files the frame under the next number, counted from 1. Pixels replays a filed frame in
 * drawing order, so later boxes cover earlier ones. CaptureFrame paints the last filed frame, so
 * one still being drawn is not captured.
 */
#include "support/capturing_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/content/assets.h"
#include "platform/content/texture.h"

namespace velmora::testing {

namespace {
// A colour of a sprite's own, from its name.
Color ColorOf(const std::string& name) {
    // The three lowest bytes of the hash become red, green and blue. Hash values differ between
    // standard libraries, so compare pictures with Pixels, not with stored numbers.
    size_t h = std::hash<std::string>()(name);
    return {static_cast<float>(h & 0xff) / 255.f, static_cast<float>((h >> 8) & 0xff) / 255.f,
            static_cast<float>((h >> 16) & 0xff) / 255.f, 1};
}

uint8_t Blend(uint8_t under, float over, float alpha) {
    // For example, 100 under a full channel at alpha 0.5 gives 50 + 127.5 = 177.5, rounded to 178.
    float v = static_cast<float>(under) * (1 - alpha) + Clamp01(over) * 255.f * alpha;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
}
}  // namespace

void CapturingRenderer::BeginFrame(Color clear) {
    current_ = Frame{clear, {}};
    clips_.assign(1, RectF{0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

void CapturingRenderer::Add(const RectF& dst, const Color& color, std::string what) {
    // Boxes this faint are dropped, so Drew does not report a sprite that has faded out.
    if (color.a <= 0.001f || clips_.empty()) return;
    current_.boxes.push_back(Box{dst, clips_.back(), color, std::move(what)});
}

void CapturingRenderer::DrawSprite(const SpriteAsset& sprite, const RectF& dst, const Color& tint) {
    // A sprite in a made colour is a picture of its own: "items/dress_03#fff49ac1".
    std::string name = sprite.name;
    if (sprite.recolour) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%08x", sprite.recolour);
        name += hex;
    }
    Color c = ColorOf(name);
    Add(dst, {c.r * tint.r, c.g * tint.g, c.b * tint.b, tint.a}, name);
}

void CapturingRenderer::DrawTexture(const Texture&, const RectF& dst, const Color& tint) {
    Add(dst, {0.5f * tint.r, 0.5f * tint.g, 0.5f * tint.b, tint.a}, "texture");
}

void CapturingRenderer::DrawRect(const RectF& dst, const Color& color) {
    Add(dst, color, "rect");
}

void CapturingRenderer::PushClip(const RectF& clip) {
    // Intersecting with the clip below keeps a nested clip inside its parent: 50..150 pushed
    // within 0..100 leaves 50..100.
    clips_.push_back(clips_.empty() ? clip : clips_.back().Intersect(clip));
}

void CapturingRenderer::PopClip() {
    // The full-screen clip at the bottom stays, since Add drops everything once the stack is
    // empty.
    if (clips_.size() > 1) clips_.pop_back();
}

void CapturingRenderer::EndFrame() {
    frames_.push_back(std::move(current_));
    current_ = Frame{};
}

bool CapturingRenderer::CaptureFrame(Texture& out) {
    if (frames_.empty()) return false;
    if (out.Width() != width_ || out.Height() != height_ || out.GetFormat() != Texture::Format::RGB24)
        out.Reinitialize(width_, height_, Texture::Format::RGB24);
    out.SetPixels(Pixels(framesDrawn()));
    captured_ = framesDrawn();
    ++captures_;
    return true;
}

bool CapturingRenderer::Drew(int number, const std::string& sprite) const {
    for (const Box& b : frame(number).boxes)
        if (b.what == sprite) return true;
    return false;
}

std::vector<uint8_t> CapturingRenderer::Pixels(int number) const {
    const Frame& f = frame(number);
    std::vector<uint8_t> px(static_cast<size_t>(width_) * height_ * 3);
    for (size_t i = 0; i < px.size(); i += 3) {
        px[i] = Blend(0, f.clear.r, 1);
        px[i + 1] = Blend(0, f.clear.g, 1);
        px[i + 2] = Blend(0, f.clear.b, 1);
    }
    for (const Box& b : f.boxes) {
        // A negative width or height is turned round before clipping: x 100 with width -40 covers
        // 60..100.
        RectF r = RectF{std::min(b.dst.x, b.dst.x + b.dst.w), std::min(b.dst.y, b.dst.y + b.dst.h),
                        std::fabs(b.dst.w), std::fabs(b.dst.h)}
                      .Intersect(b.clip);
        // Edges are rounded, not sizes, so boxes sharing an edge at 20.6 both use 21 and neither
        // gap nor overlap appears. The limits keep writes inside the buffer.
        int x0 = std::max(0, static_cast<int>(std::lround(r.x)));
        int y0 = std::max(0, static_cast<int>(std::lround(r.y)));
        int x1 = std::min(width_, static_cast<int>(std::lround(r.x + r.w)));
        int y1 = std::min(height_, static_cast<int>(std::lround(r.y + r.h)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * width_ + x) * 3];
                p[0] = Blend(p[0], b.color.r, b.color.a);
                p[1] = Blend(p[1], b.color.g, b.color.a);
                p[2] = Blend(p[2], b.color.b, b.color.a);
            }
    }
    return px;
}

}  // namespace velmora::testing
