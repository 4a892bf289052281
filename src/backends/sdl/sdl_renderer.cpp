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

#include "backends/sdl/blend_fill.h"
#include "backends/sdl/frame_resample.h"
#include "backends/sdl/large_blocks.h"
#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/text_cache.h"
#include "platform/content/assets.h"
#include "platform/content/texture.h"

namespace velmora {

namespace {

constexpr uint64_t kSolidId = ~uint64_t{0};  // the identity of baked solid colours

// Edges on whole pixels (within a thousandth: a layout's sums of floats).
bool OnWholePixels(const RectF& o) {
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    return whole(o.x) && whole(o.y) && whole(o.w) && whole(o.h);
}

SDL_Rect Rounded(const RectF& o) {
    return {static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(o.y)),
            static_cast<int>(std::lround(o.w)), static_cast<int>(std::lround(o.h))};
}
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
    scaleBands_ = std::make_unique<RowBands>(options.scaleHelpers);
    MakeCanvas();
}

void SdlRenderer::MakeCanvas() {
    if (surface_) return;
    if (canvas_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
    }
    if (!SDL_RenderTargetSupported(renderer_)) return;
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box_.outputW,
                                box_.outputH);
    if (canvas_ && SDL_SetRenderTarget(renderer_, canvas_) != 0) {
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
    }
}

SdlRenderer::ClipRect SdlRenderer::ClipRect::Of(const SDL_Rect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

SdlRenderer::ClipRect SdlRenderer::ClipRect::Around(const SDL_FRect& r) {
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.x + r.w)), static_cast<int>(std::ceil(r.y + r.h))};
}

SdlRenderer::~SdlRenderer() {
    if (canvas_) SDL_DestroyTexture(canvas_);
    for (auto& [t, rt] : textures_) SDL_DestroyTexture(rt.texture);
    for (auto& [k, b] : baked_) SDL_DestroyTexture(b.texture);
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    sprites_.reset();
    text_.reset();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    FreeBlock(surfacePixels_);
}

void SdlRenderer::QueryOutputSize(int& w, int& h) const {
    if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
}

void SdlRenderer::SetOutputSize(int w, int h) {
    if (w == box_.outputW && h == box_.outputH) return;
    box_ = Letterbox::Fit(w, h, options_.canvasW, options_.canvasH);
    readable_ = false;
    whole_ = true;
    // A window that shows the canvas at half its pixels or less keeps its sprites at half their size: a
    // GPU holds every texture at the size it is given (the busiest scene's 27 MB of sprites), and the
    // picture it shows from them is the same to the eye. The off-screen canvas is drawn at full size.
    sprites_->SetHalved(!surface_ && box_.viewW * 2 <= options_.canvasW &&
                        box_.viewH * 2 <= options_.canvasH);
    MakeCanvas();
}

void SdlRenderer::DropBaked() {
    for (auto& [k, b] : baked_) SDL_DestroyTexture(b.texture);
    baked_.clear();
    seen_.clear();
    bakedBytes_ = 0;
}

void SdlRenderer::TargetsReset() {
    DropBaked();
    if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
    whole_ = true;
    exposed_ = true;
}

void SdlRenderer::DeviceReset() {
    DropBaked();
    for (auto& [t, rt] : textures_) SDL_DestroyTexture(rt.texture);
    textures_.clear();
    sprites_->DropTextures();
    text_->DropTextures();
    MakeCanvas();
    whole_ = true;
    exposed_ = true;
}

void SdlRenderer::BeginFrame(Color clear) {
    ++frame_;
    drawCalls_ = 0;
    readable_ = false;
    commands_.clear();
    texts_.clear();
    if (clear.r != clear_.r || clear.g != clear_.g || clear.b != clear_.b) whole_ = true;
    clear_ = clear;
    // Nothing spills into the bars.
    clips_.assign(1, View());
}

SdlRenderer::ClipRect SdlRenderer::View() const {
    return {box_.offsetX, box_.offsetY, box_.offsetX + box_.viewW, box_.offsetY + box_.viewH};
}

SDL_Texture* SdlRenderer::Bake(SDL_Texture* source, const BakeKey& key, bool opaque, const Pixels* pixels) {
    size_t bytes = static_cast<size_t>(key.w) * key.h * 4;
    if (bytes > options_.bakedBytes) return nullptr;
    // When the room runs out, first the same picture's copies at other sizes not asked for yet this frame
    // go (a growing panel's copy at its last size): taking the backdrop's instead would have it baked again
    // on the next frame.
    for (auto it = baked_.begin(); it != baked_.end() && bakedBytes_ + bytes > options_.bakedBytes;) {
        if (it->first.id == key.id && it->second.lastUse < frame_) {
            bakedBytes_ -= it->second.bytes;
            retired_.push_back(it->second.texture);
            it = baked_.erase(it);
        } else {
            ++it;
        }
    }
    // Then opaque ones: a blended picture scaled without a copy costs a fresh buffer of its size (SDL's
    // software renderer scales it into one before blending); an opaque one scales straight into the canvas.
    for (auto it = baked_.begin();
         !opaque && it != baked_.end() && bakedBytes_ + bytes > options_.bakedBytes;) {
        if (it->second.opaque) {
            bakedBytes_ -= it->second.bytes;
            retired_.push_back(it->second.texture);
            it = baked_.erase(it);
        } else {
            ++it;
        }
    }
    if (bakedBytes_ + bytes > options_.bakedBytes) return nullptr;
    // Scaled straight from the picture's pixels into a copy whose pixels can be read back to be faded.
    SDL_Texture* stretched = nullptr;
    void* locked = nullptr;
    int lockedPitch = 0;
    if (pixels) {
        stretched = StretchedCopy(*pixels, key.w, key.h);
    } else if (source && key.tint == 0xFFFFFFFFu && Readable(source) &&
               SDL_LockTexture(source, nullptr, &locked, &lockedPitch) == 0) {
        Pixels from{locked, 0, 0, lockedPitch};
        SDL_QueryTexture(source, nullptr, nullptr, &from.w, &from.h);
        stretched = StretchedCopy(from, key.w, key.h);
        SDL_UnlockTexture(source);
    }
    if (stretched) {
        baked_[key] = {stretched, frame_, bytes, ++bakeIds_, opaque};
        bakedBytes_ += bytes;
        return stretched;
    }
    if (pixels) return nullptr;  // no texture to draw a copy from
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
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    baked_[key] = {t, frame_, bytes, ++bakeIds_, opaque};
    bakedBytes_ += bytes;
    return t;
}

bool SdlRenderer::Readable(SDL_Texture* t) {
    int access = 0;
    Uint32 format = 0;
    return t && SDL_QueryTexture(t, &format, &access, nullptr, nullptr) == 0 &&
           access == SDL_TEXTUREACCESS_STREAMING && format == SDL_PIXELFORMAT_ARGB8888;
}

SDL_Texture* SdlRenderer::StretchedCopy(const Pixels& from, int w, int h) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) return nullptr;
    void* to = nullptr;
    int toPitch = 0;
    if (SDL_LockTexture(t, nullptr, &to, &toPitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // The filter a picture drawn scaled straight into the canvas gets (ScaleCopy), so the copy looks the
    // same as the draws it stands in for.
    Scale({from.data, from.w, from.h, from.pitch, to, toPitch, 0, 0, w, h, 0, 0, w, h});
    SDL_UnlockTexture(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SdlRenderer::Scale(const LinearScale& job) {
    // Bands of 32 rows: enough of them for the threads to share evenly, few enough to cost nothing to
    // hand out.
    const int64_t pixels = int64_t{job.clipX1 - job.clipX0} * (job.clipY1 - job.clipY0);
    if (pixels < 256 * 256) return ScaleArgbLinear(job);
    scaleBands_->Run(job.clipY0, job.clipY1, 32,
                     [&job](int from, int to) { ScaleArgbLinear(job, from, to); });
}

void SdlRenderer::PushClip(const RectF& clip) {
    RectF o = box_.ToOutput(clip);
    ClipRect c{static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(o.y)),
               static_cast<int>(std::lround(o.x + o.w)), static_cast<int>(std::lround(o.y + o.h))};
    clips_.push_back(c.Intersect(clips_.back()));
}

void SdlRenderer::PopClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

bool SdlRenderer::Visible(const RectF& dst) const {
    RectF o = box_.ToOutput(dst);
    float x0 = std::min(o.x, o.x + o.w), x1 = std::max(o.x, o.x + o.w);
    float y0 = std::min(o.y, o.y + o.h), y1 = std::max(o.y, o.y + o.h);
    const ClipRect& c = clips_.back();
    return x1 > c.x0 && x0 < c.x1 && y1 > c.y0 && y0 < c.y1;
}

void SdlRenderer::DrawSprite(const SpriteAsset& sprite, const RectF& dst, const Color& tint) {
    if (clips_.back().Empty() || tint.a <= 0.001f || sprite.w <= 0 || sprite.h <= 0) return;
    // A sprite wholly outside the clip (off the screen, or scrolled out of its view) is not even fetched.
    if (!Visible(dst)) return;
    commands_.push_back({Command::Kind::Sprite, clips_.back(), dst, tint, &sprite, nullptr, -1});
}

void SdlRenderer::DrawTexture(const Texture& texture, const RectF& dst, const Color& tint) {
    if (clips_.back().Empty() || tint.a <= 0.001f || !Visible(dst)) return;
    commands_.push_back({Command::Kind::Texture, clips_.back(), dst, tint, nullptr, &texture, -1});
}

void SdlRenderer::DrawRect(const RectF& dst, const Color& color) {
    if (clips_.back().Empty() || color.a <= 0.001f || !Visible(dst)) return;
    commands_.push_back({Command::Kind::Rect, clips_.back(), dst, color, nullptr, nullptr, -1});
}

void SdlRenderer::DrawText(const TextDraw& t) {
    if (clips_.back().Empty() || t.text.empty() || t.color.a <= 0.001f) return;
    texts_.push_back(t);
    commands_.push_back({Command::Kind::Text, clips_.back(), t.box, t.color, nullptr, nullptr,
                         static_cast<int>(texts_.size()) - 1});
}

// ---------------------------------------------------------------- from what was asked to what SDL does

std::optional<SdlRenderer::Draw> SdlRenderer::Resolve(size_t index) {
    const Command& c = commands_[index];
    switch (c.kind) {
        case Command::Kind::Sprite: {
            const SpriteAsset& sprite = *c.sprite;
            // Drawn as it is into our own canvas, a sprite may be drawn from its pixels as read, with no
            // texture made (see ResolvePixels).
            const bool pixelsWillDo = surface_ && Byte(c.tint.r) == 255 && Byte(c.tint.g) == 255 &&
                                      Byte(c.tint.b) == 255 && Byte(c.tint.a) == 255;
            bool pending = false;
            const SpriteCache::Ready* r = sprites_->GetIfRead(sprite, frame_, &pending, pixelsWillDo);
            if (!r) {
                if (pending && !askedAhead_) {
                    askedAhead_ = true;
                    std::vector<const SpriteAsset*> rest;
                    for (size_t i = index; i < commands_.size(); ++i)
                        if (commands_[i].kind == Command::Kind::Sprite) rest.push_back(commands_[i].sprite);
                    sprites_->Prefetch(rest, {}, frame_);
                }
                // The first frame is drawn whole into a fresh canvas, whose pages the system clears as they
                // are first touched (some 2.5 ms for 8 MB), and it waits for the art its scene asked for a
                // moment ago. The clearing is done while a worker reads: not before it has begun, as
                // mapping the canvas holds up the memory the workers map for themselves.
                std::function<void()> mapCanvas;
                if (!canvasMapped_)
                    mapCanvas = [this] {
                        canvasMapped_ = true;
                        PrefaultBlock(surfacePixels_);
                    };
                r = sprites_->Get(sprite, frame_, mapCanvas, pixelsWillDo);
            }
            if (!r || r->empty) return std::nullopt;
            // The texture holds only the sprite's visible part: place that part inside the sprite's box.
            float sx = c.dst.w / sprite.w, sy = c.dst.h / sprite.h;
            RectF part{c.dst.x + r->ox * sx, c.dst.y + r->oy * sy, r->w * sx, r->h * sy};
            if (r->pixels) {
                if (auto d = ResolvePixels(*r, part, c.clip)) return d;
                // Not a draw the pixels can make: a texture after all.
                r = sprites_->Get(sprite, frame_);
                if (!r || r->empty) return std::nullopt;
            }
            return ResolveCopy(r->texture, r->id, part, c.tint, r->opaque, c.clip);
        }
        case Command::Kind::Texture:
            return ResolveTexture(*c.texture, c.dst, c.tint, c.clip);
        case Command::Kind::Rect:
            return ResolveRect(c.dst, c.tint, c.clip);
        case Command::Kind::Text:
            return ResolveText(texts_[static_cast<size_t>(c.text)], c.clip);
    }
    return std::nullopt;
}

std::optional<SdlRenderer::Draw> SdlRenderer::ResolveCopy(SDL_Texture* t, uint64_t id, const RectF& dst,
                                                          const Color& tint, bool opaque,
                                                          const ClipRect& clip) {
    if (!t || tint.a <= 0.001f) return std::nullopt;
    Draw d;
    d.clip = clip;
    RectF o = box_.ToOutput(dst);
    if (bake_ && id && o.w > 0 && o.h > 0) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_Rect at{static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(o.y)),
                    static_cast<int>(std::lround(o.w)), static_cast<int>(std::lround(o.h))};
        uint32_t tint32 = uint32_t{Byte(tint.r)} << 24 | uint32_t{Byte(tint.g)} << 16 |
                          uint32_t{Byte(tint.b)} << 8 | Byte(tint.a);
        bool solid = opaque && (tint32 & 0xFF) == 0xFF;
        // With a canvas of our own, a copy carries the picture's size and colour but not its fade: SDL is
        // quick at scaling alone, and the fade is blended here (BlendCopy), where SDL's faded copy costs
        // about 10 ns a pixel. A panel fading in then keeps one copy rather than one for every step.
        const bool fadeHere = surface_ != nullptr;
        const uint32_t keyTint = fadeHere ? tint32 | 0xFF : tint32;
        const Uint8 fade = fadeHere ? static_cast<Uint8>(tint32 & 0xFF) : 255;
        SDL_Texture* use = nullptr;
        uint64_t content = 0;
        if (at.w == tw && at.h == th && keyTint == 0xFFFFFFFFu) {
            use = t;  // already one to one
            content = id;
        } else if (at.w > 0 && at.h > 0) {
            BakeKey key{id, at.w, at.h, keyTint};
            if (auto it = baked_.find(key); it != baked_.end()) {
                it->second.lastUse = frame_;
                use = it->second.texture;
                content = it->second.id;
            } else if (auto s = seen_.find(key); (!solid && at.w * at.h >= kBakeAtOnce) ||
                                                 (s != seen_.end() && s->second + 1 >= frame_)) {
                use = Bake(t, key, solid);
                if (use) content = baked_[key].id;
            } else {
                seen_[key] = frame_;
            }
        }
        if (use) return OneToOne(use, content | kBakedBit * (use != t), at, fade, solid, clip);
    }
    if (o.w < 0) {
        o.x += o.w;
        o.w = -o.w;
        d.flip |= SDL_FLIP_HORIZONTAL;
    }
    if (o.h < 0) {
        o.y += o.h;
        o.h = -o.h;
        d.flip |= SDL_FLIP_VERTICAL;
    }
    if (o.w <= 0 || o.h <= 0) return std::nullopt;
    // Fully opaque pictures need no blending: much cheaper for the software renderer.
    const bool noBlend = opaque && tint.a >= 0.999f;
    d.op = Draw::Op::CopyF;
    d.texture = t;
    d.content = id;
    d.f = {o.x, o.y, o.w, o.h};
    d.r = Byte(tint.r);
    d.g = Byte(tint.g);
    d.b = Byte(tint.b);
    d.a = Byte(tint.a);
    d.blend = noBlend ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // What it replaces for certain: the whole pixels inside it.
    d.cover = noBlend;
    d.coverRect = {static_cast<int>(std::ceil(o.x)), static_cast<int>(std::ceil(o.y)),
                   static_cast<int>(std::floor(o.x + o.w)), static_cast<int>(std::floor(o.y + o.h))};
    d.bounds = ClipRect::Around(d.f).Intersect(clip);
    // A scaled picture cut by a clip is sampled afresh from the clipped edge: only drawn whole (inside
    // its own clip) is it drawn the same.
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    d.exact = d.flip == 0 && o.w == static_cast<float>(tw) && o.h == static_cast<float>(th) &&
              o.x == std::floor(o.x) && o.y == std::floor(o.y);
    // An opaque picture scaled over whole pixels of our own canvas (a backdrop on its scene's first
    // frame, before it has a copy at its drawn size) is scaled here, its rows shared out among threads,
    // rather than by SDL on this thread alone. Its pixels are sampled from the picture's whole placement,
    // so a clip cuts it without changing one.
    if (surface_ && !d.exact && noBlend && d.flip == 0 && d.r == 255 && d.g == 255 && d.b == 255 &&
        OnWholePixels(o) && Readable(t)) {
        d.op = Draw::Op::ScaleCopy;
        d.at = Rounded(o);
        d.coverRect = ClipRect::Of(d.at);
        d.bounds = d.coverRect.Intersect(clip);
        d.exact = true;
    }
    if (d.bounds.Empty()) return std::nullopt;
    return d;
}

std::optional<SdlRenderer::Draw> SdlRenderer::OneToOne(SDL_Texture* use, uint64_t content, const SDL_Rect& at,
                                                       uint8_t fade, bool solid, const ClipRect& clip) {
    Draw d;
    d.clip = clip;
    d.op = fade < 255 && Readable(use) ? Draw::Op::BlendCopy : Draw::Op::Copy;
    d.texture = use;
    d.content = content;
    d.a = fade;
    d.at = at;
    d.blend = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    d.cover = solid;
    d.coverRect = ClipRect::Of(at);
    d.exact = true;  // one to one: a clip cuts it without moving a pixel
    d.bounds = ClipRect::Of(at).Intersect(clip);
    if (d.bounds.Empty()) return std::nullopt;
    return d;
}

std::optional<SdlRenderer::Draw> SdlRenderer::ResolvePixels(const SpriteCache::Ready& r, const RectF& dst,
                                                            const ClipRect& clip) {
    // An opaque picture over whole pixels (a scene's backdrop) replaces what lies under it and is scaled
    // by ScaleArgbLinear, which reads pixels: no texture is needed for it.
    const RectF o = box_.ToOutput(dst);
    if (!r.opaque || !OnWholePixels(o) || o.w < 0.5f || o.h < 0.5f) return std::nullopt;
    const SDL_Rect at = Rounded(o);
    const Pixels from{r.pixels, r.w, r.h, r.w * 4};
    if (bake_ && (at.w != r.w || at.h != r.h)) {
        // Drawn at one size frame after frame, it is copied one to one from a copy at that size, as a
        // texture would be.
        const BakeKey key{r.id, at.w, at.h, 0xFFFFFFFFu};
        if (auto it = baked_.find(key); it != baked_.end()) {
            it->second.lastUse = frame_;
            return OneToOne(it->second.texture, it->second.id | kBakedBit, at, 255, true, clip);
        }
        if (auto s = seen_.find(key); s != seen_.end() && s->second + 1 >= frame_) {
            if (SDL_Texture* t = Bake(nullptr, key, true, &from))
                return OneToOne(t, baked_[key].id | kBakedBit, at, 255, true, clip);
        } else {
            seen_[key] = frame_;
        }
    }
    Draw d;
    d.op = Draw::Op::ScaleCopy;
    d.pixels = from;
    d.content = r.id;
    d.clip = clip;
    d.at = at;
    d.blend = SDL_BLENDMODE_NONE;
    d.cover = true;
    d.coverRect = ClipRect::Of(at);
    d.exact = true;  // sampled from the whole placement: a clip cuts it without changing a pixel
    d.bounds = d.coverRect.Intersect(clip);
    if (d.bounds.Empty()) return std::nullopt;
    return d;
}

std::optional<SdlRenderer::Draw> SdlRenderer::ResolveTexture(const Texture& texture, const RectF& dst,
                                                             const Color& tint, const ClipRect& clip) {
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
            return std::nullopt;
        }
    }
    if (rt.revision != texture.Revision() || rt.sample != sample) {
        SDL_UpdateTexture(rt.texture, nullptr, texture.Pixels().data(),
                          texture.Width() * texture.BytesPerPixel());
        rt.revision = texture.Revision();
        rt.sample = sample;
        rt.content = ++textureIds_;
    }
    SDL_SetTextureScaleMode(rt.texture, texture.Filter() == Texture::FilterMode::Point ? SDL_ScaleModeNearest
                                                                                       : SDL_ScaleModeLinear);
    rt.lastUse = frame_;
    auto d = ResolveCopy(rt.texture, 0, dst, tint, format == SDL_PIXELFORMAT_RGB24, clip);
    if (d) d->content = rt.content | kRuntimeBit;
    return d;
}

std::optional<SdlRenderer::Draw> SdlRenderer::ResolveRect(const RectF& dst, const Color& color,
                                                          const ClipRect& clip) {
    RectF o = box_.ToOutput(dst);
    SDL_FRect r{std::min(o.x, o.x + o.w), std::min(o.y, o.y + o.h), std::fabs(o.w), std::fabs(o.h)};
    Draw d;
    d.clip = clip;
    d.r = Byte(color.r);
    d.g = Byte(color.g);
    d.b = Byte(color.b);
    d.a = Byte(color.a);
    d.exact = true;  // a fill has no pixels of its own to sample
    if (color.a < 0.999f && surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // SDL's software fill blends one channel and one division at a time (about 15 ms for the shade
        // behind a pop-up): blended straight into the canvas instead.
        d.op = Draw::Op::BlendFill;
        d.at = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                static_cast<int>(std::lround(r.x + r.w)) - static_cast<int>(std::lround(r.x)),
                static_cast<int>(std::lround(r.y + r.h)) - static_cast<int>(std::lround(r.y))};
        d.blend = SDL_BLENDMODE_BLEND;
        d.bounds = ClipRect::Of(d.at).Intersect(clip);
        if (d.bounds.Empty()) return std::nullopt;
        return d;
    }
    if (color.a < 0.999f && bake_) {
        // A window on the software renderer has no canvas of ours to blend into: a baked copy of the
        // colour is drawn instead.
        SDL_Rect at{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                    static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
        if (at.w <= 0 || at.h <= 0) return std::nullopt;
        uint32_t c = uint32_t{d.r} << 24 | uint32_t{d.g} << 16 | uint32_t{d.b} << 8 | d.a;
        BakeKey key{kSolidId, at.w, at.h, c};
        SDL_Texture* use = nullptr;
        uint64_t content = 0;
        if (auto it = baked_.find(key); it != baked_.end()) {
            it->second.lastUse = frame_;
            use = it->second.texture;
            content = it->second.id;
        } else if ((use = Bake(nullptr, key))) {
            content = baked_[key].id;
        }
        if (use) {
            d.op = Draw::Op::Copy;
            d.texture = use;
            d.content = content | kBakedBit;
            d.at = at;
            d.r = d.g = d.b = d.a = 255;
            d.blend = SDL_BLENDMODE_BLEND;
            d.bounds = ClipRect::Of(at).Intersect(clip);
            if (d.bounds.Empty()) return std::nullopt;
            return d;
        }
    }
    d.op = Draw::Op::FillF;
    d.f = r;
    d.blend = color.a >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    d.cover = color.a >= 0.999f;
    d.coverRect = {static_cast<int>(std::ceil(r.x)), static_cast<int>(std::ceil(r.y)),
                   static_cast<int>(std::floor(r.x + r.w)), static_cast<int>(std::floor(r.y + r.h))};
    d.bounds = ClipRect::Around(r).Intersect(clip);
    if (d.bounds.Empty()) return std::nullopt;
    return d;
}

std::optional<SdlRenderer::Draw> SdlRenderer::ResolveText(const TextDraw& t, const ClipRect& clip) {
    float want = t.fontSize * box_.scale;
    if (!(want >= 1)) return std::nullopt;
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
    if (!b) return std::nullopt;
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
    // Back to canvas units, as every copy is placed.
    RectF dst{(x - box_.offsetX) / box_.scale, (y - box_.offsetY) / box_.scale, bw / box_.scale,
              bh / box_.scale};
    return ResolveCopy(b->texture, b->id, dst, t.color, false, clip);
}

// ---------------------------------------------------------------- what changed, and drawing it

SDL_FRect SdlRenderer::Draw::Placement() const {
    switch (op) {
        case Op::Copy:
        case Op::BlendFill:
        case Op::BlendCopy:
        case Op::ScaleCopy:
            // Whole pixels, exact as floats at any canvas size.
            return {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                    static_cast<float>(at.h)};
        case Op::CopyF:
        case Op::FillF:
            break;
    }
    return f;
}

bool SdlRenderer::Draw::SameAs(const Draw& o) const {
    if (op != o.op || content != o.content || texture != o.texture || blend != o.blend || flip != o.flip ||
        r != o.r || g != o.g || b != o.b || a != o.a || !(clip == o.clip))
        return false;
    const SDL_FRect p = Placement(), q = o.Placement();
    return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
}

std::vector<SdlRenderer::ClipRect> SdlRenderer::Damage() const {
    std::vector<ClipRect> out;
    auto add = [&](const Draw& d) { out.push_back(d.bounds); };
    const std::vector<Draw>& was = shown_;
    const std::vector<Draw>& now = draws_;
    if (was.size() == now.size()) {
        // The usual frame: the same pictures, a few of them moved, faded or changed.
        for (size_t i = 0; i < now.size(); ++i)
            if (!now[i].SameAs(was[i])) {
                add(was[i]);
                add(now[i]);
            }
        return out;
    }
    // Pictures came or went: what lies between the common start and the common end changed.
    size_t head = 0;
    while (head < was.size() && head < now.size() && now[head].SameAs(was[head])) ++head;
    size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           now[now.size() - 1 - tail].SameAs(was[was.size() - 1 - tail]))
        ++tail;
    for (size_t i = head; i < was.size() - tail; ++i) add(was[i]);
    for (size_t i = head; i < now.size() - tail; ++i) add(now[i]);
    return out;
}

bool SdlRenderer::CheaperWhole(const std::vector<ClipRect>& damage) const {
    // Each rectangle marks the cells of a grid 64 cells wide that it touches, so overlapping damage (a
    // picture's old and new place, many pictures over each other) counts once. A cell touched at its edge
    // counts whole, so the share is overstated a little, for small rectangles most.
    const ClipRect view = View();
    const int w = view.x1 - view.x0, h = view.y1 - view.y0;
    if (w <= 0 || h <= 0) return false;
    const int cell = std::max(8, (w + 63) / 64);
    const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
    cells_.assign(static_cast<size_t>(cols) * rows, 0);
    const int64_t enough = int64_t{cols} * rows * 3 / 8;
    int64_t marked = 0;
    for (const ClipRect& d : damage) {
        const ClipRect r = d.Intersect(view);
        if (r.Empty()) continue;
        const int cx0 = (r.x0 - view.x0) / cell, cx1 = (r.x1 - 1 - view.x0) / cell;
        const int cy0 = (r.y0 - view.y0) / cell, cy1 = (r.y1 - 1 - view.y0) / cell;
        for (int y = cy0; y <= cy1; ++y) {
            uint8_t* row = cells_.data() + static_cast<size_t>(y) * cols;
            for (int x = cx0; x <= cx1; ++x)
                if (!row[x]) {
                    row[x] = 1;
                    if (++marked >= enough) return true;
                }
        }
    }
    return false;
}

int64_t SdlRenderer::MergeBudget() const {
    // Drawing costs the software renderer about 0.2 ns (a one-to-one copy) to 1 ns (a blended picture) a
    // pixel; a test of two rectangles a few ns.
    int64_t pixels = 0;
    for (const Draw& d : draws_) pixels += int64_t{d.bounds.x1 - d.bounds.x0} * (d.bounds.y1 - d.bounds.y0);
    return pixels / 1024 + 4096;
}

bool SdlRenderer::Widen(std::vector<ClipRect>& rects, int64_t budget) const {
    const ClipRect view = View();
    for (ClipRect& r : rects) r = r.Intersect(view);
    std::erase_if(rects, [](const ClipRect& r) { return r.Empty(); });
    for (bool grew = true; grew;) {
        grew = false;
        if (!MergeRects(rects, budget)) return false;
        // A scaled picture that a rectangle cuts is drawn whole instead, so it is sampled as a whole
        // redraw samples it.
        budget -= static_cast<int64_t>(rects.size() * draws_.size());
        if (budget < 0) return false;
        for (ClipRect& r : rects)
            for (const Draw& d : draws_)
                if (!d.exact && d.bounds.Overlaps(r) && !r.Contains(d.bounds)) {
                    r = r.Union(d.bounds);
                    grew = true;
                }
    }
    return true;
}

bool SdlRenderer::MergeRects(std::vector<ClipRect>& rects, int64_t& budget) {
    // Rectangles that overlap, or lie so near that one around both costs little more, become one; more
    // than a few become fewer, the cheapest pair first. Every pair looked at counts against the budget.
    constexpr size_t kMost = 24;
    auto area = [](const ClipRect& r) { return int64_t{r.x1 - r.x0} * (r.y1 - r.y0); };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (--budget < 0) return false;
                ClipRect u = rects[i].Union(rects[j]);
                if (rects[i].Overlaps(rects[j]) || area(u) * 4 <= (area(rects[i]) + area(rects[j])) * 5) {
                    // The grown rectangle is held against the rest again from the start.
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
                    j = i;
                    merged = true;
                }
            }
    }
    while (rects.size() > kMost) {
        budget -= static_cast<int64_t>(rects.size() * (rects.size() - 1) / 2);
        if (budget < 0) return false;
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                int64_t grow = area(rects[i].Union(rects[j])) - area(rects[i]) - area(rects[j]);
                if (grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = rects[bi].Union(rects[bj]);
        rects.erase(rects.begin() + static_cast<ptrdiff_t>(bj));
    }
    return true;
}

void SdlRenderer::SetClip(const ClipRect& c) {
    SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::Execute(const Draw& d, const ClipRect& region) {
    ClipRect c = d.clip.Intersect(region);
    if (c.Empty()) return;
    SetClip(c);
    // The one rectangle the comparison with the shown frame read.
    const SDL_FRect place = d.Placement();
    const ClipRect whole = ClipRect::Around(place);
    switch (d.op) {
        case Draw::Op::Copy:
        case Draw::Op::CopyF:
            SDL_SetTextureColorMod(d.texture, d.r, d.g, d.b);
            SDL_SetTextureAlphaMod(d.texture, d.a);
            SDL_SetTextureBlendMode(d.texture, d.blend);
            if (d.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer_, d.texture, nullptr, &place);
            else
                SDL_RenderCopyExF(renderer_, d.texture, nullptr, &place, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(d.flip));
            break;
        case Draw::Op::FillF:
            SDL_SetRenderDrawBlendMode(renderer_, d.blend);
            SDL_SetRenderDrawColor(renderer_, d.r, d.g, d.b, d.a);
            SDL_RenderFillRectF(renderer_, &place);
            break;
        case Draw::Op::BlendCopy: {
            // What SDL has queued lies under it.
            SDL_RenderFlush(renderer_);
            ClipRect in = c.Intersect(whole).Intersect({0, 0, surface_->w, surface_->h});
            void* pixels = nullptr;
            int pitch = 0;
            if (in.Empty() || SDL_LockTexture(d.texture, nullptr, &pixels, &pitch) != 0) return;
            const auto* from = static_cast<const uint8_t*>(pixels) +
                               static_cast<long>(in.y0 - whole.y0) * pitch + (in.x0 - whole.x0) * 4;
            auto* to = static_cast<uint8_t*>(surface_->pixels) + static_cast<long>(in.y0) * surface_->pitch +
                       in.x0 * 4;
            BlendCopyArgb(from, pitch, to, surface_->pitch, in.x1 - in.x0, in.y1 - in.y0, d.a);
            SDL_UnlockTexture(d.texture);
            break;
        }
        case Draw::Op::ScaleCopy: {
            // What SDL has queued lies under it.
            SDL_RenderFlush(renderer_);
            ClipRect in = c.Intersect(whole).Intersect({0, 0, surface_->w, surface_->h});
            if (in.Empty()) return;
            Pixels from = d.pixels;
            void* locked = nullptr;
            if (d.texture) {
                if (SDL_QueryTexture(d.texture, nullptr, nullptr, &from.w, &from.h) != 0 ||
                    SDL_LockTexture(d.texture, nullptr, &locked, &from.pitch) != 0)
                    return;
                from.data = locked;
            }
            Scale({from.data, from.w, from.h, from.pitch, surface_->pixels, surface_->pitch, d.at.x, d.at.y,
                   d.at.w, d.at.h, in.x0, in.y0, in.x1, in.y1});
            if (d.texture) SDL_UnlockTexture(d.texture);
            break;
        }
        case Draw::Op::BlendFill: {
            // What SDL has queued lies under it.
            SDL_RenderFlush(renderer_);
            ClipRect in = c.Intersect(whole).Intersect({0, 0, surface_->w, surface_->h});
            if (in.Empty()) return;
            auto* at = static_cast<uint8_t*>(surface_->pixels) + static_cast<long>(in.y0) * surface_->pitch +
                       in.x0 * 4;
            BlendFillArgb(at, surface_->pitch, in.x1 - in.x0, in.y1 - in.y0, d.r, d.g, d.b, d.a);
            break;
        }
    }
    ++drawCalls_;
}

void SdlRenderer::Paint(const ClipRect& region) {
    // What lies under the last opaque picture that covers the whole region (a scene's backdrop, a second
    // backdrop over the first) is never seen: painting starts there, and the clear is needless.
    size_t first = 0;
    bool covered = false;
    for (size_t i = draws_.size(); i-- > 0;) {
        const Draw& d = draws_[i];
        if (d.cover && d.coverRect.Intersect(d.clip).Contains(region)) {
            first = i;
            covered = true;
            break;
        }
    }
    if (!covered) {
        SetClip(region);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), 255);
        SDL_Rect r{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
        SDL_RenderFillRect(renderer_, &r);
    }
    for (size_t i = first; i < draws_.size(); ++i)
        if (draws_[i].bounds.Overlaps(region)) Execute(draws_[i], region);
}

void SdlRenderer::EndFrame() {
    draws_.clear();
    askedAhead_ = false;
    for (size_t i = 0; i < commands_.size(); ++i)
        if (auto d = Resolve(i)) draws_.push_back(*d);
    canvasMapped_ = true;  // drawn on by now, if it was not mapped while waiting

    std::vector<ClipRect> damage;
    // A window without a canvas of ours (one could not be made) draws into a back buffer that holds
    // nothing reliable from one frame to the next: every frame is drawn whole there.
    if (whole_ || redrawAll_ || (!canvas_ && !surface_)) {
        if (whole_ && (box_.viewW != box_.outputW || box_.viewH != box_.outputH)) {
            // The bars around the canvas, once: nothing is ever drawn there.
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        damage.push_back(View());
    } else {
        damage = Damage();
        // Much moving (a shower of particles, a whole list scrolled) is drawn whole: merging thousands of
        // rectangles once cost twice the whole frame.
        if (!damage.empty() && (CheaperWhole(damage) || !Widen(damage, MergeBudget()))) {
            damage.assign(1, View());
        } else {
            int64_t covered = 0;
            for (const ClipRect& r : damage) covered += int64_t{r.x1 - r.x0} * (r.y1 - r.y0);
            const ClipRect view = View();
            // Rectangles over most of the canvas each draw again what lies under them: one pass is less.
            if (covered * 2 >= int64_t{view.x1 - view.x0} * (view.y1 - view.y0)) damage.assign(1, View());
        }
    }
    for (const ClipRect& r : damage) Paint(r);
    damage_ = std::move(damage);
    whole_ = false;
    changed_ = !damage_.empty();
    if (changed_) ++changedFrames_;
    shown_.swap(draws_);

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
    // Baked copies not asked for this frame go; so do sightings older than the last frame.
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
    // Runtime textures not asked for this frame go: their owners may be gone.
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

bool SdlRenderer::Present() {
    if (!canvas_) {
        // The window draws straight into its back buffer (a software window): shown every frame.
        SDL_RenderPresent(renderer_);
        if (!surface_) readable_ = false;
        return true;
    }
    if (!changed_ && !exposed_) return false;
    // The kept canvas is copied out whole: a back buffer holds nothing reliable from one frame to the next.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, canvas_);
    changed_ = false;
    exposed_ = false;
    return true;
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

void SdlRenderer::ReadAheadSprites(const std::vector<const SpriteAsset*>& sprites) {
    sprites_->ReadAhead(sprites, frame_);
}

std::unique_ptr<SdlRenderer> MakeOffscreenRenderer(int width, int height,
                                                   const std::filesystem::path& contentDir,
                                                   std::string* error, int decodeWorkers) {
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
    o.sprites.workers = decodeWorkers >= 0 ? decodeWorkers : static_cast<int>(std::clamp(cores - 1, 1u, 8u));
    o.sprites.decodeBytes = size_t{24} << 20;
    o.bakedBytes = size_t{16} << 20;
    // A backdrop stretched over the canvas is the first frame's longest step: four threads scale it.
    o.scaleHelpers = static_cast<int>(std::min(cores - 1, 3u));
    return std::make_unique<SdlRenderer>(r, surface, o, pixels);
}

std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height,
                                                  const std::filesystem::path& contentDir, std::string* error,
                                                  bool redrawAll) {
    auto r = MakeOffscreenRenderer(width, height, contentDir, error);
    if (r) r->SetRedrawAll(redrawAll);
    return r;
}

}  // namespace velmora
