#pragma once
// Image: draws a sprite in the object's rectangle (or a flat rectangle without one), tinted. The component's
// enabled switch shows or hides it.
#include <memory>

#include "platform/content/assets.h"
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/ui/drawable.h"

namespace velmora {
template <class T>
class ClassBinder;
class Texture;

class Image : public Drawable {
    VELMORA_COMPONENT(Image)
  public:
    static void Bind(ClassBinder<Image>& b);
    bool Draw(DrawContext& context) override;
    RectF Bounds(const DrawContext& context) const override;
    bool RaycastTarget() const override { return raycastTarget; }
    void Needs(DrawNeeds& needs) const override { needs.Sprite(Drawn()); }
    const SpriteAsset* sprite = nullptr;
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    bool preserveAspect = false;
    // The colour the sprite's main colour takes (its shading kept); fully transparent: the sprite's own.
    // Unlike `color`, which tints the whole picture, this makes a sprite of another colour, once.
    Color recolour{0, 0, 0, 0};
    // The sprite as drawn: `sprite`, in `recolour` when one is set.
    const SpriteAsset* Drawn() const;
    // Operations for content: the enabled switch and the sprite.
    void SetSprite(const SpriteAsset* s) { sprite = s; }
    void SetImageEnabled(bool on) { SetEnabled(on); }
};

// RawImage: draws a texture (a captured screen, a downloaded picture) in the rectangle. It shares in the
// ownership of its texture, so a downloaded picture lives as long as something shows it, whatever became
// of the request that brought it.
class RawImage : public Drawable {
    VELMORA_COMPONENT(RawImage)
  public:
    static void Bind(ClassBinder<RawImage>& b);
    bool Draw(DrawContext& context) override;
    bool RaycastTarget() const override { return raycastTarget; }
    // A runtime texture is already in memory; an atlas sprite may need decoding.
    void Needs(DrawNeeds& needs) const override {
        if (!texture) needs.Sprite(sprite);
    }
    // Shared with whoever made it (a captured screen stays alive while a preview shows it).
    std::shared_ptr<const Texture> texture;
    const SpriteAsset* sprite =
        nullptr;  // a texture from the content's atlases, when no runtime texture is set
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

// RectMask2D: clips what lies below the object to its rectangle (drawing and pointer hits).
class RectMask2D : public Component {
    VELMORA_COMPONENT(RectMask2D)
  public:
    static void Bind(ClassBinder<RectMask2D>& b);
};
}  // namespace velmora
