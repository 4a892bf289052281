#pragma once
// DressUpLogic: the wardrobe of the dress-up scene. Seven category panels slide in and out through their
// animators, at most one open at a time, each with a tab tinted opaque while open and half transparent
// while closed. The change operations put a sprite on one of the girl's eleven image slots. The wardrobe
// only draws: the look is recorded by the item buttons through the item relays of MenuManager.
#include "platform/content/content_codec.h"
#include "platform/object/component.h"
#include "platform/object/math.h"

namespace velmora {
template <class T>
class ClassBinder;
class Animator;
class Image;

// The girl's eleven image slots.
struct CharacterStruct {
    static constexpr const char* kTypeName = "CharacterStruct";
    static void BindRecord(RecordBinder<CharacterStruct>& b);
    Handle<Image> dress, pants, shirt, PamPamLeft, PamPamRight, frontHair, backHair, sockLeft, sockRight,
        shoeLeft, shoeRight;
};

class DressUpLogic : public Component {
    VELMORA_COMPONENT(DressUpLogic)
  public:
    static void Bind(ClassBinder<DressUpLogic>& b);

    // Category numbers held in currentCategory (0: none open yet).
    enum Category { kNone = 0, kHair = 1, kDress, kShirt, kPants, kHeadWear, kBag, kShoes };

    Color deselectColor{1, 1, 1, 0.5f};  // a closed category's tab
    int currentCategory = kNone;
    Handle<Animator> categoryDressAnimator, categoryPantsAnimator, categoryShirtAnimator,
        categoryHeadWearAnimator, categoryBagAnimator, categoryHairAnimator, categoryShoesAnimator;
    Handle<Image> categoryDressButton, categoryPantsButton, categoryShirtButton, categoryHeadWearButton,
        categoryBagButton, categoryHairButton, categoryShoesButton;
    CharacterStruct Character;

    // The wardrobe opens on the dresses.
    void OnFirstFrame() override { ShowDresses(); }

    void ShowHairs() { Open(kHair); }
    void ShowDresses() { Open(kDress); }
    void ShowShirts() { Open(kShirt); }
    void ShowPants() { Open(kPants); }
    void ShowHeadWears() { Open(kHeadWear); }
    void ShowBags() { Open(kBag); }
    void ShowShoes() { Open(kShoes); }

    void ChangeDress(const SpriteAsset* sprite);
    void ChangePants(const SpriteAsset* sprite);
    void ChangeShirt(const SpriteAsset* sprite);
    void ChangeSockLeft(const SpriteAsset* sprite);
    void ChangeSockRight(const SpriteAsset* sprite);
    void ChangePamPamLeft(const SpriteAsset* sprite);
    void ChangePamPamRight(const SpriteAsset* sprite);
    void ChangeLeftShoe(const SpriteAsset* sprite);
    void ChangeRightShoe(const SpriteAsset* sprite);
    void ChangeFrontHair(const SpriteAsset* sprite);
    void ChangeBackHair(const SpriteAsset* sprite);

  private:
    void Open(int category);
    void HideCurrentCategory();
    // The panel animator and the tab image of a category 1..7; nullptr pair otherwise.
    const Handle<Animator>* PanelOf(int category) const;
    const Handle<Image>* TabOf(int category) const;
    // Shirt and pants on, dress off, when the changed image was hidden.
    void ShowShirtAndPantsIfHidden(const Handle<Image>& changed);
};
}  // namespace velmora
