#pragma once
// The SDL renderer behind both front ends: a window's (accelerated where the machine has it) and the
// off-screen one (SDL's software renderer on a surface). The canvas is drawn at the output's own pixels,
// scaled to fit and letterboxed, so text and edges stay sharp on dense screens.
#include <SDL_blendmode.h>
#include <SDL_rect.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/letterbox.h"
#include "backends/sdl/linear_scale.h"
#include "backends/sdl/row_bands.h"
#include "backends/sdl/sprite_cache.h"
#include "platform/object/scene_drawer.h"
#include "platform/os/canvas_size.h"
#include "platform/os/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace velmora {

class TextCache;

class SdlRenderer : public Renderer, public SpritePrefetch {
  public:
    struct Options {
        int canvasW = kCanvasWidth, canvasH = kCanvasHeight;
        std::filesystem::path contentDir;
        SpriteCache::Limits sprites;
        size_t bakedBytes = 0;  // room for baked copies (0: none are made; a GPU needs none)
        // Threads beside the drawing one that share out the rows of a picture scaled over much of the
        // canvas (a backdrop on a scene's first frame, a copy baked to the canvas's size).
        int scaleHelpers = 0;
    };
    // Takes over renderer (and surface, the software renderer's target, when given, and the surface's
    // pixels when they were taken with AllocateZeroedBlock for it).
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, const Options& options,
                void* surfacePixels = nullptr);
    ~SdlRenderer() override;

    // The output's size in pixels (the window's drawable size); the letterbox follows.
    void SetOutputSize(int w, int h);
    // The window's drawable size as SDL reports it (SDL's own query answers the kept canvas's size).
    void QueryOutputSize(int& w, int& h) const;
    const Letterbox& letterbox() const { return box_; }
    // Shows the frame in the window when its picture changed (or the window was uncovered) and says
    // whether it did. The canvas is kept between frames, so a frame that changed nothing presents nothing.
    bool Present();
    // The window's picture was damaged by the system (uncovered, restored): the next Present shows it.
    void Exposed() { exposed_ = true; }
    // The system let go of what render targets held (SDL_RENDER_TARGETS_RESET: the kept canvas and the
    // copies made by drawing into a target), or of every texture (SDL_RENDER_DEVICE_RESET). What was lost
    // is made again as it is drawn, and the next frame is drawn whole and shown.
    void TargetsReset();
    void DeviceReset();
    // Every frame drawn whole, as a renderer without a kept canvas would: for measuring drawing itself.
    void SetRedrawAll(bool on) { redrawAll_ = on; }

    void BeginFrame(Color clear) override;
    void DrawSprite(const SpriteAsset& sprite, const RectF& dst, const Color& tint) override;
    void DrawTexture(const Texture& texture, const RectF& dst, const Color& tint) override;
    void DrawRect(const RectF& dst, const Color& color) override;
    void DrawText(const TextDraw& text) override;
    void PushClip(const RectF& clip) override;
    void PopClip() override;
    void EndFrame() override;
    bool CaptureFrame(Texture& out) override;
    int DrawCallsLastFrame() const override { return drawCallsLast_; }

    void PrefetchSprites(const SceneSprites& sprites) override;
    void ReadAheadSprites(const std::vector<const SpriteAsset*>& sprites) override;

    SDL_Renderer* sdl() const { return renderer_; }
    // The off-screen picture (nullptr in a window).
    SDL_Surface* surface() const { return surface_; }
    SpriteCache& sprites() { return *sprites_; }
    TextCache& text() { return *text_; }
    uint64_t frame() const { return frame_; }
    size_t bakedBytes() const { return bakedBytes_; }
    // Whether the last frame changed any pixel, and how many frames did so far.
    bool lastFrameChanged() const { return !damage_.empty(); }
    uint64_t changedFrames() const { return changedFrames_; }
    // The pixels the last frame redrew, in output pixels, as x0, y0, x1, y1.
    struct Area {
        int x0, y0, x1, y1;
    };
    std::vector<Area> lastDamage() const {
        std::vector<Area> out;
        for (const ClipRect& r : damage_) out.push_back({r.x0, r.y0, r.x1, r.y1});
        return out;
    }

  private:
    struct ClipRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        bool operator==(const ClipRect&) const = default;
        ClipRect Intersect(const ClipRect& o) const {
            return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        }
        ClipRect Union(const ClipRect& o) const {
            return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
        }
        bool Overlaps(const ClipRect& o) const { return !Intersect(o).Empty(); }
        bool Contains(const ClipRect& o) const {
            return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
        }
        static ClipRect Of(const SDL_Rect& r);
        // Every pixel a rectangle with fractional edges may touch.
        static ClipRect Around(const SDL_FRect& r);
    };
    // What the drawer asked for, in order; resolved into SDL's calls at the end of the frame.
    struct Command {
        enum class Kind : uint8_t { Sprite, Texture, Rect, Text };
        Kind kind;
        ClipRect clip;
        RectF dst;
        Color tint;
        const SpriteAsset* sprite;
        const Texture* texture;
        int text;  // into texts_
    };
    // Pixels in memory: a readable texture's, locked, or a sprite's as read (SpriteCache::Ready::pixels).
    struct Pixels {
        const void* data = nullptr;
        int w = 0, h = 0, pitch = 0;
    };
    // One call to SDL, with everything that decides its pixels. Two draws that are the same put the same
    // pixels in the same places, so a frame redraws only where its draws differ from the last one's.
    struct Draw {
        // BlendFill: a colour blended straight into the off-screen canvas's pixels (at), not through SDL;
        // BlendCopy: a readable texture faded by `a` and blended one to one into them (at); ScaleCopy: a
        // readable opaque texture, or a sprite's pixels, scaled into them (at) by ScaleArgbLinear.
        enum class Op : uint8_t { Copy, CopyF, FillF, BlendFill, BlendCopy, ScaleCopy };
        Op op = Op::Copy;
        bool exact = false;  // a clip cuts it without changing a pixel it still draws
        bool cover = false;  // opaque and unblended: replaces what lies under coverRect
        SDL_BlendMode blend{};
        uint8_t r = 255, g = 255, b = 255, a = 255;
        int flip = 0;
        SDL_Texture* texture = nullptr;
        Pixels pixels;         // ScaleCopy's source when it has no texture
        uint64_t content = 0;  // the identity of the texture's pixels
        SDL_Rect at{};         // where Copy, BlendFill, BlendCopy and ScaleCopy land
        SDL_FRect f{};         // where CopyF and FillF land
        ClipRect clip, bounds, coverRect;
        // Where the draw lands, read by both drawing it and comparing it, so that two draws at different
        // places never compare equal whichever of the two rectangles places them.
        SDL_FRect Placement() const;
        bool SameAs(const Draw& o) const;
    };
    static constexpr uint64_t kBakedBit = uint64_t{1} << 62, kRuntimeBit = uint64_t{1} << 61;
    ClipRect View() const;
    // Whether any of dst (canvas pixels) falls inside the current clip.
    bool Visible(const RectF& dst) const;
    // The frame's command at `index`; the first sprite that is not read yet asks for every sprite the frame
    // still draws, so that the workers read them side by side rather than one after another.
    std::optional<Draw> Resolve(size_t index);
    // Draws texture t (id: its identity for baked copies, 0 for none) into dst, in canvas pixels.
    std::optional<Draw> ResolveCopy(SDL_Texture* t, uint64_t id, const RectF& dst, const Color& tint,
                                    bool opaque, const ClipRect& clip);
    // A sprite lent as its pixels (no texture): a draw made from them, or none when only a texture can make
    // it (it is not opaque, or does not land on whole pixels).
    std::optional<Draw> ResolvePixels(const SpriteCache::Ready& r, const RectF& dst, const ClipRect& clip);
    // Texture `use` copied one to one at `at`, faded by `fade` (BlendCopy) when it can be read.
    std::optional<Draw> OneToOne(SDL_Texture* use, uint64_t content, const SDL_Rect& at, uint8_t fade,
                                 bool solid, const ClipRect& clip);
    std::optional<Draw> ResolveTexture(const Texture& texture, const RectF& dst, const Color& tint,
                                       const ClipRect& clip);
    std::optional<Draw> ResolveRect(const RectF& dst, const Color& color, const ClipRect& clip);
    std::optional<Draw> ResolveText(const TextDraw& t, const ClipRect& clip);
    // Where this frame's draws differ from those the canvas shows.
    std::vector<ClipRect> Damage() const;
    // Whether redrawing only the damage would cost more than drawing the frame whole: when it covers most
    // of the canvas (estimated on a coarse grid before anything is merged, then measured once it is), or
    // when merging it would take more work than the whole frame's drawing.
    bool CheaperWhole(const std::vector<ClipRect>& damage) const;
    // The work merging may take before drawing whole is cheaper: about one rectangle test per few pixels
    // the whole frame would draw.
    int64_t MergeBudget() const;
    // Grows the damage until no scaled draw is cut by it, merging as it goes. False when that took more than
    // `budget` rectangle tests (what it did is then of no use).
    bool Widen(std::vector<ClipRect>& rects, int64_t budget) const;
    static bool MergeRects(std::vector<ClipRect>& rects, int64_t& budget);
    void SetClip(const ClipRect& c);
    void Paint(const ClipRect& region);
    void Execute(const Draw& d, const ClipRect& region);
    void MakeCanvas();
    // Lets every baked copy go (their pixels are lost with the targets they were drawn into).
    void DropBaked();

    // The software renderer is quick only at copying pixels one to one with no tint. A picture drawn at the
    // same size and tint on consecutive frames is therefore baked once into a copy of that size and tint.
    struct BakeKey {
        uint64_t id;
        int w, h;
        uint32_t tint;
        bool operator==(const BakeKey&) const = default;
    };
    struct BakeHash {
        size_t operator()(const BakeKey& k) const {
            return std::hash<uint64_t>()(k.id * 1000003u ^ (uint64_t(k.w) << 40) ^ (uint64_t(k.h) << 20) ^
                                         k.tint);
        }
    };
    struct Baked {
        SDL_Texture* texture = nullptr;
        uint64_t lastUse = 0;
        size_t bytes = 0;
        uint64_t id = 0;
        bool opaque = false;
    };
    // opaque: the copy stands for an opaque scaled draw, which is cheap without it. A blended picture drawn
    // without a copy costs the software renderer a fresh buffer of its size every time, so when the room
    // runs out it takes the room of opaque copies.
    // pixels: the picture's own, when it has no texture (then only a plain scaled copy can be made).
    SDL_Texture* Bake(SDL_Texture* source, const BakeKey& key, bool opaque = false,
                      const Pixels* pixels = nullptr);
    // A streaming 32-bit texture: its pixels can be read (the sprite cache makes them so on the software
    // renderer).
    static bool Readable(SDL_Texture* t);
    // A readable copy of the pixels scaled to w x h; nullptr when one cannot be made.
    SDL_Texture* StretchedCopy(const Pixels& from, int w, int h);
    // Scales the job's rows, shared out among the helpers when there are many.
    void Scale(const LinearScale& job);
    // Copies given up this frame, destroyed once the frame is drawn (its draws may still use them).
    std::vector<SDL_Texture*> retired_;
    std::unordered_map<BakeKey, Baked, BakeHash> baked_;
    std::unordered_map<BakeKey, uint64_t, BakeHash> seen_;
    size_t bakedBytes_ = 0;
    bool bake_ = false;
    uint64_t bakeIds_ = 0, textureIds_ = 0;
    Color clear_;
    struct RuntimeTexture {
        SDL_Texture* texture = nullptr;
        uint64_t revision = 0;
        int w = 0, h = 0, format = 0, filter = 0;
        uint64_t sample = 0;
        uint64_t lastUse = 0;
        uint64_t content = 0;
    };

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    void* surfacePixels_;
    Options options_;
    Letterbox box_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<RowBands> scaleBands_;
    std::unordered_map<const Texture*, RuntimeTexture> textures_;
    std::vector<ClipRect> clips_;
    std::vector<Command> commands_;
    std::vector<TextDraw> texts_;
    std::vector<Draw> draws_, shown_;     // this frame's, and those the canvas shows
    std::vector<ClipRect> damage_;        // what the last frame redrew
    mutable std::vector<uint8_t> cells_;  // the coarse grid CheaperWhole marks
    // The window's kept canvas (a target texture); none off-screen, where the surface keeps the picture.
    SDL_Texture* canvas_ = nullptr;
    bool whole_ = true;  // the next frame redraws everything (first frame, new output size)
    bool redrawAll_ = false;
    bool changed_ = false;  // a picture not yet presented
    bool exposed_ = false;
    uint64_t changedFrames_ = 0;
    uint64_t frame_ = 0;
    int drawCalls_ = 0, drawCallsLast_ = 0;
    bool readable_ = false;
    bool askedAhead_ = false;    // this frame asked for the sprites it still draws
    bool canvasMapped_ = false;  // the off-screen canvas's pages were mapped (or drawn on) already
#ifdef __GLIBC__
    int trimmedAtDecodes_ = 0;  // glibc's allocator is trimmed after pages are read
#endif
};

// Builds the off-screen renderer; nullptr and *error when SDL cannot make it. decodeWorkers: threads that
// read atlas pages (-1: as many as the machine offers; 0: on the drawing thread, in a fixed order).
std::unique_ptr<SdlRenderer> MakeOffscreenRenderer(int width, int height,
                                                   const std::filesystem::path& contentDir,
                                                   std::string* error, int decodeWorkers = -1);

}  // namespace velmora
