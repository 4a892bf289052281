#pragma once
// The scene drawer: walks the visible tree in order and draws images, raw images, labels, 3D texts and
// particles through the renderer, with canvas-group alpha, colour tints and clipping by masks.
#include <optional>

#include "platform/math.h"

namespace velmora {

class Engine;
class Renderer;

class SceneDrawer {
public:
    void Draw(Engine& engine, Renderer& renderer);
    int objectsDrawnLastFrame() const { return drawn_; }

private:
    int drawn_ = 0;
};

}  // namespace velmora
