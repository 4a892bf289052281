#include "platform/ui/image.h"

#include "platform/class_registry.h"

namespace velmora {
void Image::Bind(ClassBinder<Image>& b) {
    b.Field("sprite", &Image::sprite).Field("color", &Image::color);
    b.Field("raycastTarget", &Image::raycastTarget).Field("preserveAspect", &Image::preserveAspect);
    b.Op("SetSprite", &Image::SetSprite).Op("SetEnabled", &Image::SetImageEnabled);
}
void RawImage::Bind(ClassBinder<RawImage>& b) {
    b.Field("sprite", &RawImage::sprite).Field("color", &RawImage::color);
    b.Field("raycastTarget", &RawImage::raycastTarget);
}
void RectMask2D::Bind(ClassBinder<RectMask2D>&) {}
}  // namespace velmora
