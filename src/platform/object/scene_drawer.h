#pragma once
// The scene drawer: walks the visible tree in order, resolves each object's box, canvas-group alpha and
// mask clip, and lets the object's drawables (platform/ui/drawable.h) draw themselves through the renderer.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/math.h"

namespace velmora {

class AssetCatalog;
class Engine;
class GameObject;
class Renderer;
struct SpriteAsset;

// Every sprite the loaded scenes' components refer to, each once: those on active objects (about to be
// drawn) and those on inactive ones (pop-ups, lists of items to put on).
struct SceneSprites {
    std::vector<const SpriteAsset*> active, inactive;
    bool text = false;  // an active label will be drawn
};
SceneSprites SpritesInLoadedScenes(Engine& engine);
// Every sprite the components of the objects and of everything below them refer to, each once, in the
// order of the objects, their components and fields.
std::vector<const SpriteAsset*> SpritesNamedBelow(Engine& engine,
                                                  const std::vector<const GameObject*>& objects);
// Every sprite a scene file names, as sprites about to be drawn.
SceneSprites SpritesIn(const nlohmann::json& sceneFile, const AssetCatalog& assets);

// What a renderer may also offer: told, when a scene comes in, which sprites it may draw, it can start
// decoding their pages before the first of them is drawn.
class SpritePrefetch {
  public:
    virtual ~SpritePrefetch() = default;
    virtual void PrefetchSprites(const SceneSprites& sprites) = 0;
    // Sprites of the loaded scene about to be shown (Engine::ReadAhead): read as far as there is room.
    virtual void ReadAheadSprites(const std::vector<const SpriteAsset*>& /*sprites*/) {}
};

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
