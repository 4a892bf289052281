#pragma once
// ScrollRect: a scroll view. Its content follows a dragging finger along the enabled axes, glides on with
// inertia after release and springs back elastically when pulled past its edges.
#include <string>

#include "platform/object/component.h"
#include "platform/object/math.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;

// How a scroll view treats its content's edges: springs back, stops there, or lets it go anywhere.
enum class MovementType { Elastic, Clamped, Unrestricted };

class ScrollRect : public Component {
    VELMORA_COMPONENT(ScrollRect)
  public:
    static void Bind(ClassBinder<ScrollRect>& b);
    Handle<GameObject> content;
    Handle<GameObject> viewport;  // empty: the scroll view's own object
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vec2 velocity{0, 0};

    void OnBeginDrag(Vec2 pointer);
    void OnDrag(Vec2 pointer);
    void OnEndDrag(Vec2 pointer);
    bool dragging() const { return dragging_; }
    // Inertia and elastic return; the frame loop calls it after the sequences, with unscaled frame time.
    void UpdateMotion(float dt);
    void SetVelocity(Vec2 v) { velocity = v; }
    void OnLateFrame() override;

  private:
    GameObject* View() const;
    // How far the content must move so that it covers the view again.
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 ViewSize() const;
    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, prevPosition_;
    bool hasPrev_ = false;
};

// GridLayoutGroup: places the active children in a grid of equal cells, filling from the upper left.
class GridLayoutGroup : public Component {
    VELMORA_COMPONENT(GridLayoutGroup)
  public:
    // Whether the cells fill along rows first, and what fixes the number of columns or rows.
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    static void Bind(ClassBinder<GridLayoutGroup>& b);
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    void Layout();
    void OnLateFrame() override { Layout(); }
    void OnLayout() override { Layout(); }
};
}  // namespace velmora
