#include "backends/sdl/sdl_renderer.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "backends/sdl/frame_resample.h"
#include "backends/sdl/large_blocks.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/text_cache.h"
#include "platform/assets.h"
#include "platform/texture.h"

namespace velmora {

namespace {

constexpr uint64_t kSolidId = ~uint64_t{0};  // the identity of baked solid colours
// A large blended picture is baked the first time it is drawn: scaling it into a copy and copying that is
// cheaper for the software renderer than one scaled, blended draw. Opaque and small ones wait to be seen
// twice (an opaque scaled draw is cheap, and a fresh copy's memory is not).
constexpr int kBakeAtOnce = 256 * 256;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f));
}

// A few pixels spread over the picture, so that a new texture at a freed one's address is noticed.
uint64_t Sample(const Texture& t) {
    const auto& p = t.Pixels();
    if (p.empty()) return 0;
    uint64_t h = 1469598103934665603ull;
    size_t step = std::max<size_t>(1, p.size() / 61);
    for (size_t i = 0; i < p.size(); i += step) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

TextCache::HAlign HorizontalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return TextCache::HAlign::Left;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return TextCache::HAlign::Right;
        default:
            return TextCache::HAlign::Center;
    }
}

int VerticalOf(TextAlign a) {  // 0 upper, 1 middle, 2 lower
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight:
            return 0;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, const Options& options,
                         void* surfacePixels)
    : renderer_(renderer), surface_(surface), surfacePixels_(surfacePixels), options_(options) {
    box_ = Letterbox::Fit(options.canvasW, options.canvasH, options.canvasW, options.canvasH);
    sprites_ = std::make_unique<SpriteCache>(renderer_, options.contentDir, options.sprites);
    bake_ = options.bakedBytes > 0;
    text_ = std::make_unique<TextCache>(renderer_);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [t, rt] : textures_) SDL_DestroyTexture(rt.texture);
    for (auto& [k, b] : baked_) SDL_DestroyTexture(b.texture);
    sprites_.reset();
    text_.reset();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    FreeBlock(surfacePixels_);
}

void SdlRenderer::SetOutputSize(int w, int h) {
    if (w == box_.outputW && h == box_.outputH) return;
    box_ = Letterbox::Fit(w, h, options_.canvasW, options_.canvasH);
    readable_ = false;
}

void SdlRenderer::BeginFrame(Color clear) {
    ++frame_;
    drawCalls_ = 0;
    readable_ = false;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    bool bars = box_.viewW != box_.outputW || box_.viewH != box_.outputH;
    clear_ = clear;
    clearPending_ = false;
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect view{box_.offsetX, box_.offsetY, box_.viewW, box_.viewH};
        SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
        SDL_RenderFillRect(renderer_, &view);
    } else {
        clearPending_ = true;
    }
    // Nothing spills into the bars.
    clips_.push_back({box_.offsetX, box_.offsetY, box_.offsetX + box_.viewW, box_.offsetY + box_.viewH});
    ApplyClip();
}

void SdlRenderer::BeforeDraw(const SDL_Rect* cover) {
    if (!clearPending_) return;
    clearPending_ = false;
    if (cover && clips_.size() == 1 && cover->x <= 0 && cover->y <= 0 &&
        cover->x + cover->w >= box_.outputW && cover->y + cover->h >= box_.outputH)
        return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), 255);
    SDL_RenderClear(renderer_);
    ApplyClip();
}

SDL_Texture* SdlRenderer::Bake(SDL_Texture* source, const BakeKey& key) {
    size_t bytes = static_cast<size_t>(key.w) * key.h * 4;
    if (bakedBytes_ + bytes > options_.bakedBytes) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
    if (!t) return nullptr;
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    Uint8 r = key.tint >> 24, g = key.tint >> 16, b = key.tint >> 8, a = key.tint;
    if (source) {
        // Scaled and tinted once, straight into the copy, alpha and all.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, r, g, b);
        SDL_SetTextureAlphaMod(source, a);
        SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    ApplyClip();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    baked_[key] = {t, frame_, bytes};
    bakedBytes_ += bytes;
    return t;
}

void SdlRenderer::ApplyClip() {
    const ClipRect& c = clips_.back();
    if (c.Empty()) return;  // draws are skipped while the clip is empty
    SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::PushClip(const RectF& clip) {
    RectF o = box_.ToOutput(clip);
    ClipRect c{static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(o.y)),
               static_cast<int>(std::lround(o.x + o.w)), static_cast<int>(std::lround(o.y + o.h))};
    if (!clips_.empty()) {
        const ClipRect& top = clips_.back();
        c = {std::max(c.x0, top.x0), std::max(c.y0, top.y0), std::min(c.x1, top.x1), std::min(c.y1, top.y1)};
    }
    clips_.push_back(c);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips_.size() > 1) clips_.pop_back();
    ApplyClip();
}

bool SdlRenderer::Copy(SDL_Texture* t, uint64_t id, const RectF& dst, const Color& tint, bool opaque) {
    if (!t || clips_.back().Empty() || tint.a <= 0.001f) return false;
    RectF o = box_.ToOutput(dst);
    if (bake_ && id && o.w > 0 && o.h > 0) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_Rect at{static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(o.y)),
                    static_cast<int>(std::lround(o.w)), static_cast<int>(std::lround(o.h))};
        uint32_t tint32 = uint32_t{Byte(tint.r)} << 24 | uint32_t{Byte(tint.g)} << 16 |
                          uint32_t{Byte(tint.b)} << 8 | Byte(tint.a);
        bool solid = opaque && (tint32 & 0xFF) == 0xFF;
        SDL_Texture* use = nullptr;
        if (at.w == tw && at.h == th && tint32 == 0xFFFFFFFFu) {
            use = t;  // already one to one
        } else if (at.w > 0 && at.h > 0) {
            BakeKey key{id, at.w, at.h, tint32};
            if (auto it = baked_.find(key); it != baked_.end()) {
                it->second.lastUse = frame_;
                use = it->second.texture;
            } else if (auto s = seen_.find(key); (!solid && at.w * at.h >= kBakeAtOnce) ||
                                                 (s != seen_.end() && s->second + 1 >= frame_)) {
                use = Bake(t, key);
            } else {
                seen_[key] = frame_;
            }
        }
        if (use) {
            BeforeDraw(solid ? &at : nullptr);
            SDL_SetTextureColorMod(use, 255, 255, 255);
            SDL_SetTextureAlphaMod(use, 255);
            SDL_SetTextureBlendMode(use, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer_, use, nullptr, &at);
            ++drawCalls_;
            return true;
        }
    }
    int flip = SDL_FLIP_NONE;
    if (o.w < 0) {
        o.x += o.w;
        o.w = -o.w;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (o.h < 0) {
        o.y += o.h;
        o.h = -o.h;
        flip |= SDL_FLIP_VERTICAL;
    }
    if (o.w <= 0 || o.h <= 0) return false;
    const bool noBlend = opaque && tint.a >= 0.999f;
    // An opaque picture that covers the canvas (a scene's backdrop) makes the frame's clear needless.
    SDL_Rect cover{static_cast<int>(std::ceil(o.x)), static_cast<int>(std::ceil(o.y)),
                   static_cast<int>(std::floor(o.x + o.w)) - static_cast<int>(std::ceil(o.x)),
                   static_cast<int>(std::floor(o.y + o.h)) - static_cast<int>(std::ceil(o.y))};
    BeforeDraw(noBlend ? &cover : nullptr);
    SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(t, Byte(tint.a));
    // Fully opaque pictures need no blending: much cheaper for the software renderer.
    SDL_SetTextureBlendMode(t, noBlend ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect r{o.x, o.y, o.w, o.h};
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, t, nullptr, &r);
    else
        SDL_RenderCopyExF(renderer_, t, nullptr, &r, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++drawCalls_;
    return true;
}

bool SdlRenderer::Visible(const RectF& dst) const {
    RectF o = box_.ToOutput(dst);
    float x0 = std::min(o.x, o.x + o.w), x1 = std::max(o.x, o.x + o.w);
    float y0 = std::min(o.y, o.y + o.h), y1 = std::max(o.y, o.y + o.h);
    const ClipRect& c = clips_.back();
    return x1 > c.x0 && x0 < c.x1 && y1 > c.y0 && y0 < c.y1;
}

void SdlRenderer::DrawSprite(const SpriteAsset& sprite, const RectF& dst, const Color& tint) {
    if (clips_.empty() || clips_.back().Empty() || tint.a <= 0.001f || sprite.w <= 0 || sprite.h <= 0) return;
    // A sprite wholly outside the clip (off the screen, or scrolled out of its view) is not even fetched.
    if (!Visible(dst)) return;
    const SpriteCache::Ready* r = sprites_->Get(sprite, frame_);
    if (!r || r->empty) return;
    // The texture holds only the sprite's visible part: place that part inside the sprite's box.
    float sx = dst.w / sprite.w, sy = dst.h / sprite.h;
    RectF part{dst.x + r->ox * sx, dst.y + r->oy * sy, r->w * sx, r->h * sy};
    Copy(r->texture, r->id, part, tint, r->opaque);
}

void SdlRenderer::DrawTexture(const Texture& texture, const RectF& dst, const Color& tint) {
    if (clips_.empty() || clips_.back().Empty() || tint.a <= 0.001f) return;
    RuntimeTexture& rt = textures_[&texture];
    int format =
        texture.GetFormat() == Texture::Format::RGB24 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    uint64_t sample = Sample(texture);
    bool sameShape = rt.texture && rt.w == texture.Width() && rt.h == texture.Height() && rt.format == format;
    if (!sameShape) {
        if (rt.texture) SDL_DestroyTexture(rt.texture);
        rt.texture =
            SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height());
        rt.w = texture.Width();
        rt.h = texture.Height();
        rt.format = format;
        rt.revision = ~uint64_t{0};
        if (!rt.texture) {
            textures_.erase(&texture);
            return;
        }
    }
    if (rt.revision != texture.Revision() || rt.sample != sample) {
        SDL_UpdateTexture(rt.texture, nullptr, texture.Pixels().data(),
                          texture.Width() * texture.BytesPerPixel());
        rt.revision = texture.Revision();
        rt.sample = sample;
    }
    SDL_SetTextureScaleMode(rt.texture, texture.Filter() == Texture::FilterMode::Point ? SDL_ScaleModeNearest
                                                                                       : SDL_ScaleModeLinear);
    rt.lastUse = frame_;
    Copy(rt.texture, 0, dst, tint, format == SDL_PIXELFORMAT_RGB24);
}

void SdlRenderer::DrawRect(const RectF& dst, const Color& color) {
    if (clips_.empty() || clips_.back().Empty() || color.a <= 0.001f) return;
    RectF o = box_.ToOutput(dst);
    SDL_FRect r{std::min(o.x, o.x + o.w), std::min(o.y, o.y + o.h), std::fabs(o.w), std::fabs(o.h)};
    if (color.a < 0.999f && bake_) {
        // Blended fills are slow in software: a baked copy of the colour is drawn instead.
        SDL_Rect at{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                    static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
        if (at.w <= 0 || at.h <= 0) return;
        uint32_t c = uint32_t{Byte(color.r)} << 24 | uint32_t{Byte(color.g)} << 16 |
                     uint32_t{Byte(color.b)} << 8 | Byte(color.a);
        BakeKey key{kSolidId, at.w, at.h, c};
        SDL_Texture* use = nullptr;
        if (auto it = baked_.find(key); it != baked_.end()) {
            it->second.lastUse = frame_;
            use = it->second.texture;
        } else {
            use = Bake(nullptr, key);
        }
        if (use) {
            BeforeDraw(nullptr);
            SDL_RenderCopy(renderer_, use, nullptr, &at);
            ++drawCalls_;
            return;
        }
    }
    SDL_Rect cover{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                   static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
    BeforeDraw(color.a >= 0.999f ? &cover : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRectF(renderer_, &r);
    ++drawCalls_;
}

void SdlRenderer::DrawText(const TextDraw& t) {
    if (clips_.empty() || clips_.back().Empty() || t.text.empty() || t.color.a <= 0.001f) return;
    float want = t.fontSize * box_.scale;
    if (!(want >= 1)) return;
    // Glyphs are rendered at whole pixel sizes and the block scaled by what is left over.
    int px = std::clamp(static_cast<int>(std::lround(want)), 1, 512);
    float k = want / px;
    RectF o = box_.ToOutput(t.box);
    if (t.shrinkToFit && o.w >= 1 && o.h >= 1) {
        // Drawn at the largest whole pixel size whose block fits the box, when the asked size does not.
        const int fit = text_->FittingSize(t.text, px, t.bold, static_cast<int>(std::floor(o.w)),
                                           static_cast<int>(std::floor(o.h)), t.wrap);
        if (fit < px) {
            px = fit;
            k = 1.f;
        }
    }
    int wrap = t.wrap && o.w > 0 ? std::max(1, static_cast<int>(std::floor(o.w / k))) : 0;
    const TextCache::Block* b = text_->Get(t.text, px, t.bold, wrap, HorizontalOf(t.align), frame_);
    if (!b) return;
    float bw = b->w * k, bh = b->h * k;
    TextCache::HAlign h = HorizontalOf(t.align);
    float x = h == TextCache::HAlign::Left     ? o.x
              : h == TextCache::HAlign::Center ? o.x + (o.w - bw) / 2
                                               : o.x + o.w - bw;
    int v = VerticalOf(t.align);
    float y = v == 0 ? o.y : v == 1 ? o.y + (o.h - bh) / 2 : o.y + o.h - bh;
    if (k == 1.f) {
        x = std::round(x);
        y = std::round(y);
    }
    // Back to canvas units for Copy, which places in output pixels.
    RectF dst{(x - box_.offsetX) / box_.scale, (y - box_.offsetY) / box_.scale, bw / box_.scale,
              bh / box_.scale};
    Copy(b->texture, b->id, dst, t.color, false);
}

void SdlRenderer::EndFrame() {
    BeforeDraw(nullptr);  // a frame with nothing drawn still shows the clear colour
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    // Baked copies not drawn this frame go; so do sightings older than the last frame.
    for (auto it = baked_.begin(); it != baked_.end();) {
        if (it->second.lastUse < frame_) {
            bakedBytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            it = baked_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = seen_.begin(); it != seen_.end();)
        it = it->second < frame_ ? seen_.erase(it) : std::next(it);
    sprites_->EndFrame(frame_);
    text_->EndFrame(frame_);
#ifdef __GLIBC__
    // Pages read since the last frame leave freed buffers behind in the allocator: give them back.
    if (int decodes = sprites_->pageDecodes(); decodes != trimmedAtDecodes_) {
        trimmedAtDecodes_ = decodes;
        malloc_trim(0);
    }
#endif
    // Runtime textures not drawn this frame go: their owners may be gone.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUse < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    drawCallsLast_ = drawCalls_;
    readable_ = true;
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
    // A window's back buffer holds nothing reliable after it is shown.
    if (!surface_) readable_ = false;
}

bool SdlRenderer::CaptureFrame(Texture& out) {
    if (!readable_) return false;
    SDL_Rect view{box_.offsetX, box_.offsetY, box_.viewW, box_.viewH};
    const int cw = options_.canvasW, ch = options_.canvasH;
    if (out.Width() != cw || out.Height() != ch || out.GetFormat() != Texture::Format::RGB24)
        out.Reinitialize(cw, ch, Texture::Format::RGB24);
    if (view.w == cw && view.h == ch) {
        if (SDL_RenderReadPixels(renderer_, &view, SDL_PIXELFORMAT_RGB24, out.Pixels().data(), cw * 3) != 0)
            return false;
        out.MarkChanged();
        return true;
    }
    std::vector<uint8_t> px(static_cast<size_t>(view.w) * view.h * 3);
    if (SDL_RenderReadPixels(renderer_, &view, SDL_PIXELFORMAT_RGB24, px.data(), view.w * 3) != 0)
        return false;
    // The window shows the canvas at its own scale: bring the picture back to canvas pixels.
    ResampleRgb(px.data(), view.w, view.h, out.Pixels().data(), cw, ch);
    out.MarkChanged();
    return true;
}

void SdlRenderer::PrefetchSprites(const SceneSprites& sprites) {
    // The drawing of this frame comes next: count it as the frame these sprites are used in.
    sprites_->Prefetch(sprites.active, sprites.inactive, frame_ + 1);
    if (sprites.text) text_->Preload();
}

std::unique_ptr<SdlRenderer> MakeOffscreenRenderer(int width, int height,
                                                   const std::filesystem::path& contentDir,
                                                   std::string* error) {
#ifdef __GLIBC__
    // Picture buffers come and go in hundreds of kilobytes: keep each in its own mapping, handed back to
    // the system when freed, rather than let the allocator hold on to them.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    // No video subsystem: the software renderer draws straight into a surface. Its pixels come zeroed
    // from the system, page by page as they are first drawn on, rather than cleared up front.
    void* pixels =
        width > 0 && height > 0 ? AllocateZeroedBlock(static_cast<size_t>(width) * height, 4) : nullptr;
    SDL_Surface* surface = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                                       SDL_PIXELFORMAT_ARGB8888)
                                  : nullptr;
    if (!surface) {
        if (error)
            *error =
                std::string("cannot make the drawing surface: ") + (pixels ? SDL_GetError() : "no memory");
        FreeBlock(pixels);
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        if (error) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        FreeBlock(pixels);
        return nullptr;
    }
    SdlRenderer::Options o;
    o.canvasW = width;
    o.canvasH = height;
    o.contentDir = contentDir;
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Pages come in on several threads at once, so a scene's first frame waits only for its slowest page.
    o.sprites.workers = static_cast<int>(std::clamp(cores - 1, 1u, 8u));
    o.sprites.decodeBytes = size_t{24} << 20;
    o.bakedBytes = size_t{16} << 20;
    return std::make_unique<SdlRenderer>(r, surface, o, pixels);
}

std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height,
                                                  const std::filesystem::path& contentDir,
                                                  std::string* error) {
    return MakeOffscreenRenderer(width, height, contentDir, error);
}

}  // namespace velmora
