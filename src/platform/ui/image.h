#pragma once
// Image: draws a sprite in the object's rectangle, tinted. The component's enabled switch shows or hides it.
#include <memory>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/math.h"

namespace velmora {
template <class T>
class ClassBinder;
class Texture;

class Image : public Component {
    VELMORA_COMPONENT(Image)
  public:
    static void Bind(ClassBinder<Image>& b);
    const SpriteAsset* sprite = nullptr;
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    bool preserveAspect = false;
    // Operations for content: the enabled switch and the sprite.
    void SetSprite(const SpriteAsset* s) { sprite = s; }
    void SetImageEnabled(bool on) { SetEnabled(on); }
};

// RawImage: draws a texture (a captured screen, a downloaded picture) in the rectangle. It shares in the
// ownership of its texture, so a downloaded picture lives as long as something shows it, whatever became
// of the request that brought it.
class RawImage : public Component {
    VELMORA_COMPONENT(RawImage)
  public:
    static void Bind(ClassBinder<RawImage>& b);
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
