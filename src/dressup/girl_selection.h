#pragma once
// GirlSelection: starts the look of the girl just picked on the carousel. It gives her her own starting hair
// and shirt numbers, switches her to shirt and pants, and shows her base hair and shirt.
#include <vector>

#include "platform/content/assets.h"
#include "platform/content/content_codec.h"
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;
class Image;

// A girl's own shirt and hair.
struct CharacterStructDress {
    static constexpr const char* kTypeName = "CharacterStructDress";
    static void BindRecord(RecordBinder<CharacterStructDress>& b);
    const SpriteAsset* shirt = nullptr;
    const SpriteAsset* frontHair = nullptr;
    const SpriteAsset* backHair = nullptr;
};

class GirlSelection : public Component {
    VELMORA_COMPONENT(GirlSelection)
  public:
    static void Bind(ClassBinder<GirlSelection>& b);

    // Starting hair and shirt numbers of girls 0 to 5.
    struct Start {
        int hair, shirt;
    };
    static constexpr Start kStartingLook[6] = {{4, 1}, {11, 2}, {6, 5}, {7, 4}, {5, 3}, {8, 0}};

    Handle<Image> BackHair, FrontHair, Shirt;
    std::vector<CharacterStructDress> Character;  // one entry per girl, by selectedCharacterIndex

    void OnCreated() override;
};
}  // namespace velmora
