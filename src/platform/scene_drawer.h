#pragma once
// The scene drawer: walks the visible tree in order and draws images, raw images, labels, 3D texts and
// particles through the renderer, with canvas-group alpha, colour tints and clipping by masks.
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace velmora {

class Engine;
class Renderer;
struct SpriteAsset;

// What a renderer may also offer: told, when a scene comes in, every sprite the loaded scenes refer to
// (those on active objects first), it can start decoding their pages before they are drawn.
class SpritePrefetch {
  public:
    virtual ~SpritePrefetch() = default;
    virtual void PrefetchSprites(const std::vector<const SpriteAsset*>& sprites) = 0;
};

// Every sprite the loaded scenes' components refer to, those of active objects first, each once.
std::vector<const SpriteAsset*> SpritesInLoadedScenes(Engine& engine);

class SceneDrawer {
  public:
    void Draw(Engine& engine, Renderer& renderer);
    int objectsDrawnLastFrame() const { return drawn_; }

  private:
    int drawn_ = 0;
    const void* lastScene_ = nullptr;
    std::string lastSceneName_;
};

}  // namespace velmora
