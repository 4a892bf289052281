#pragma once
// The SDL renderer behind both front ends: a window's (accelerated where the machine has it) and the
// off-screen one (SDL's software renderer on a surface). The canvas is drawn at the output's own pixels,
// scaled to fit and letterboxed, so text and edges stay sharp on dense screens.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/letterbox.h"
#include "backends/sdl/sprite_cache.h"
#include "platform/renderer.h"
#include "platform/scene_drawer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace velmora {

class TextCache;

class SdlRenderer : public Renderer, public SpritePrefetch {
  public:
    struct Options {
        int canvasW = 1080, canvasH = 1920;
        std::filesystem::path contentDir;
        SpriteCache::Limits sprites;
        size_t bakedBytes = 0;  // room for baked copies (0: none are made; a GPU needs none)
    };
    // Takes over renderer (and surface, the software renderer's target, when given, and the surface's
    // pixels when they were taken with AllocateZeroedBlock for it).
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, const Options& options,
                void* surfacePixels = nullptr);
    ~SdlRenderer() override;

    // The output's size in pixels (the window's drawable size); the letterbox follows.
    void SetOutputSize(int w, int h);
    const Letterbox& letterbox() const { return box_; }
    // Shows the frame in the window. After this the frame can no longer be captured.
    void Present();
    // A line drawn over the frame's top-left corner (the frame rate), empty for none.
    void SetOverlayText(std::string text) { overlay_ = std::move(text); }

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

    SDL_Renderer* sdl() const { return renderer_; }
    SpriteCache& sprites() { return *sprites_; }
    TextCache& text() { return *text_; }
    uint64_t frame() const { return frame_; }
    size_t bakedBytes() const { return bakedBytes_; }

  private:
    struct ClipRect {
        int x0, y0, x1, y1;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // Whether any of dst (canvas pixels) falls inside the current clip.
    bool Visible(const RectF& dst) const;
    void ApplyClip();
    // Draws texture t (id: its identity for baked copies, 0 for none) into dst, in canvas pixels.
    bool Copy(SDL_Texture* t, uint64_t id, const RectF& dst, const Color& tint, bool opaque);
    // The clear of the frame waits for the first draw: one that covers the canvas with opaque pixels
    // makes it needless.
    void BeforeDraw(const SDL_Rect* cover);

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
    };
    SDL_Texture* Bake(SDL_Texture* source, const BakeKey& key);
    std::unordered_map<BakeKey, Baked, BakeHash> baked_;
    std::unordered_map<BakeKey, uint64_t, BakeHash> seen_;
    size_t bakedBytes_ = 0;
    bool bake_ = false;
    bool clearPending_ = false;
    Color clear_;
    struct RuntimeTexture {
        SDL_Texture* texture = nullptr;
        uint64_t revision = 0;
        int w = 0, h = 0, format = 0, filter = 0;
        uint64_t sample = 0;
        uint64_t lastUse = 0;
    };

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    void* surfacePixels_;
    Options options_;
    Letterbox box_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> text_;
    std::unordered_map<const Texture*, RuntimeTexture> textures_;
    std::vector<ClipRect> clips_;
    std::string overlay_;
    uint64_t frame_ = 0;
    int drawCalls_ = 0, drawCallsLast_ = 0;
    bool readable_ = false;
#ifdef __GLIBC__
    int trimmedAtDecodes_ = 0;  // glibc's allocator is trimmed after pages are read
#endif
};

// Builds the off-screen renderer; nullptr and *error when SDL cannot make it.
std::unique_ptr<SdlRenderer> MakeOffscreenRenderer(int width, int height,
                                                   const std::filesystem::path& contentDir,
                                                   std::string* error);

}  // namespace velmora
