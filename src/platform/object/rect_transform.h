#pragma once
// Position, scale and the layout rectangle of an object, in the manner of UI layout systems: anchors in the
// parent's rectangle, an anchored position of the pivot, and a size delta. Coordinates are canvas pixels, y
// up.
#include "platform/object/math.h"

namespace velmora {

class GameObject;

class RectTransform {
  public:
    explicit RectTransform(GameObject& owner) : owner_(owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec3 localScale{1, 1, 1};
    float z = 0;

    // The rectangle's size: the anchors' share of the parent's size plus the size delta.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    Vec2 ParentSize() const;

    // Position of the pivot relative to the parent's pivot.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);

    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // World placement on the canvas (origin at the lower-left of the screen, y up).
    struct World {
        Vec2 pivot;  // where the pivot lies
        Vec2 scale;  // accumulated scale
        RectF rect;  // the scaled rectangle
    };
    World ComputeWorld() const;
    // The same, from an already known parent placement (used by tree walks).
    World ComputeWorld(const World& parent, Vec2 parentSize, Vec2 parentPivot) const;

  private:
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    GameObject& owner_;
};

}  // namespace velmora
