#pragma once
// One walk of the visible object tree in drawing order (parents before children, siblings in order,
// the current scene before the surviving objects), shared by drawing and pointer hits so they agree.
#include <functional>
#include <optional>

#include "platform/object/rect_transform.h"

namespace velmora {

class Engine;
class GameObject;

struct CanvasNode {
    GameObject* object;
    RectTransform::World world;
    std::optional<RectF> clip;  // in canvas space (y up); none: unclipped
    float alpha;                // product of the canvas groups above and on the object
    bool raycastable;           // no canvas group above blocks pointer hits
};

// Calls enter for each active object, and leave after its subtree (for clip pushes and pops).
void WalkCanvas(Engine& engine, const std::function<void(const CanvasNode&)>& enter,
                const std::function<void(const CanvasNode&)>& leave = nullptr);

}  // namespace velmora
