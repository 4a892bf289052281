#pragma once
// The UI event system's pointer handling: a press goes to the topmost hit graphic; the button above it
// gets the click on release unless the pointer dragged past the drag threshold, in which case the scroll
// view above it takes the drag (through a button that has none: see DragTargetUnder).
#include <cstdint>
#include <vector>

#include "platform/object/handle.h"
#include "platform/object/math.h"

namespace velmora {

class Engine;
class GameObject;
class Button;
class ScrollRect;
class EventSystem;

class PointerDispatch {
  public:
    void Run(Engine& engine);
    // The topmost object with a hit graphic under the point (canvas space, y up), or nullptr.
    static GameObject* Raycast(Engine& engine, Vec2 point);
    // Every object with a hit graphic under the point, the topmost first.
    static std::vector<GameObject*> RaycastAll(Engine& engine, Vec2 point);

  private:
    Handle<Button> pressed_;
    Handle<ScrollRect> dragTarget_;
    Handle<EventSystem> eventSystem_;
    uint64_t eventSystemVersion_ = 0;
    bool eventSystemKnown_ = false;
    Vec2 pressPos_;
    bool down_ = false, dragging_ = false;
};

}  // namespace velmora
