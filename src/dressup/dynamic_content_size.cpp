#include "dressup/dynamic_content_size.h"

#include "platform/object/class_registry.h"
#include "platform/object/game_object.h"

namespace velmora {

void DynamicContentSize::Bind(ClassBinder<DynamicContentSize>& b) {
    b.Field("isVertical", &DynamicContentSize::isVertical)
        .Field("itemSpacing", &DynamicContentSize::itemSpacing)
        .Field("itemSize", &DynamicContentSize::itemSize);
    b.Op("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern);
}

void DynamicContentSize::SetSizeAndChildern() {
    StartSequence(WaitAndDoWork());
}

Sequence DynamicContentSize::WaitAndDoWork() {
    // The children of this frame (buttons switched on, items added) are all in place by its end.
    co_await WaitEndOfFrame{};
    GameObject& box = gameObject();
    if (box.childCount() == 0) co_return;
    RectTransform& r = box.rect();
    const float n = static_cast<float>(box.childCount());
    const Vec2 size = r.Size();
    const float across = isVertical ? size.x : size.y;

    RectTransform& first = box.child(0)->rect();
    first.localScale = {1, 1, 1};
    itemSize = isVertical ? first.Size().y : first.Size().x;

    const float total = itemSpacing * (n + 1) + itemSize * n;
    r.SetSize(isVertical ? Vec2{across, total} : Vec2{total, across});

    // The first child sits at the positive end of the axis: the top of a column, the right of a row.
    float position = total * 0.5f - itemSpacing - itemSize * 0.5f;
    for (size_t i = 0; i < box.childCount(); ++i) {
        RectTransform& c = box.child(i)->rect();
        c.localScale = {1, 1, 1};
        c.SetSize(isVertical ? Vec2{across, itemSize} : Vec2{itemSize, across});
        c.SetLocalPosition(isVertical ? Vec3{0, position, 0} : Vec3{position, 0, 0});
        position -= itemSpacing + itemSize;
    }
}

}  // namespace velmora
