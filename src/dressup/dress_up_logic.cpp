/*
 * Switches the wardrobe's category panels and puts chosen sprites on the girl's image slots. The
 * Show operations go through Open, which hides the category held in currentCategory before it
 * brings in the new one; TabOf and PanelOf translate the number into the handles to act on. The
 * Change operations write to the images in Character, and those for dress, pants and shirt also
 * decide which outfit is visible.
 */
#include "dressup/dress_up_logic.h"

#include <stdexcept>

#include "platform/object/class_registry.h"
#include "platform/object/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"

namespace velmora {

void CharacterStruct::BindRecord(RecordBinder<CharacterStruct>& b) {
    b.Field("dress", &CharacterStruct::dress)
        .Field("pants", &CharacterStruct::pants)
        .Field("shirt", &CharacterStruct::shirt)
        .Field("PamPamLeft", &CharacterStruct::PamPamLeft)
        .Field("PamPamRight", &CharacterStruct::PamPamRight)
        .Field("frontHair", &CharacterStruct::frontHair)
        .Field("backHair", &CharacterStruct::backHair)
        .Field("sockLeft", &CharacterStruct::sockLeft)
        .Field("sockRight", &CharacterStruct::sockRight)
        .Field("shoeLeft", &CharacterStruct::shoeLeft)
        .Field("shoeRight", &CharacterStruct::shoeRight);
}

void DressUpLogic::Bind(ClassBinder<DressUpLogic>& b) {
    b.Field("deselectColor", &DressUpLogic::deselectColor)
        .Field("currentCategory", &DressUpLogic::currentCategory);
    b.Field("categoryDressAnimator", &DressUpLogic::categoryDressAnimator)
        .Field("categoryPantsAnimator", &DressUpLogic::categoryPantsAnimator)
        .Field("categoryShirtAnimator", &DressUpLogic::categoryShirtAnimator)
        .Field("categoryHeadWearAnimator", &DressUpLogic::categoryHeadWearAnimator)
        .Field("categoryBagAnimator", &DressUpLogic::categoryBagAnimator)
        .Field("categoryHairAnimator", &DressUpLogic::categoryHairAnimator)
        .Field("categoryShoesAnimator", &DressUpLogic::categoryShoesAnimator);
    b.Field("categoryDressButton", &DressUpLogic::categoryDressButton)
        .Field("categoryPantsButton", &DressUpLogic::categoryPantsButton)
        .Field("categoryShirtButton", &DressUpLogic::categoryShirtButton)
        .Field("categoryHeadWearButton", &DressUpLogic::categoryHeadWearButton)
        .Field("categoryBagButton", &DressUpLogic::categoryBagButton)
        .Field("categoryHairButton", &DressUpLogic::categoryHairButton)
        .Field("categoryShoesButton", &DressUpLogic::categoryShoesButton);
    b.Field("Character", &DressUpLogic::Character);
    b.Op("ShowHairs", &DressUpLogic::ShowHairs)
        .Op("ShowDresses", &DressUpLogic::ShowDresses)
        .Op("ShowShirts", &DressUpLogic::ShowShirts)
        .Op("ShowPants", &DressUpLogic::ShowPants)
        .Op("ShowHeadWears", &DressUpLogic::ShowHeadWears)
        .Op("ShowBags", &DressUpLogic::ShowBags)
        .Op("ShowShoes", &DressUpLogic::ShowShoes);
    b.Op("ChangeDress", &DressUpLogic::ChangeDress)
        .Op("ChangePants", &DressUpLogic::ChangePants)
        .Op("ChangeShirt", &DressUpLogic::ChangeShirt)
        .Op("ChangeSockLeft", &DressUpLogic::ChangeSockLeft)
        .Op("ChangeSockRight", &DressUpLogic::ChangeSockRight)
        .Op("ChangePamPamLeft", &DressUpLogic::ChangePamPamLeft)
        .Op("ChangePamPamRight", &DressUpLogic::ChangePamPamRight)
        .Op("ChangeLeftShoe", &DressUpLogic::ChangeLeftShoe)
        .Op("ChangeRightShoe", &DressUpLogic::ChangeRightShoe)
        .Op("ChangeFrontHair", &DressUpLogic::ChangeFrontHair)
        .Op("ChangeBackHair", &DressUpLogic::ChangeBackHair);
}

// Must cover the same categories as TabOf, so a new category needs a case in both switches. The
// result points at the member handle itself; nullptr means that the number has no panel, not that
// the handle is empty.
const Handle<Animator>* DressUpLogic::PanelOf(int category) const {
    switch (category) {
        case kHair:
            return &categoryHairAnimator;
        case kDress:
            return &categoryDressAnimator;
        case kShirt:
            return &categoryShirtAnimator;
        case kPants:
            return &categoryPantsAnimator;
        case kHeadWear:
            return &categoryHeadWearAnimator;
        case kBag:
            return &categoryBagAnimator;
        case kShoes:
            return &categoryShoesAnimator;
        default:
            return nullptr;
    }
}

// 0 and numbers above 7 give nullptr, which HideCurrentCategory takes as nothing to hide.
const Handle<Image>* DressUpLogic::TabOf(int category) const {
    switch (category) {
        case kHair:
            return &categoryHairButton;
        case kDress:
            return &categoryDressButton;
        case kShirt:
            return &categoryShirtButton;
        case kPants:
            return &categoryPantsButton;
        case kHeadWear:
            return &categoryHeadWearButton;
        case kBag:
            return &categoryBagButton;
        case kShoes:
            return &categoryShoesButton;
        default:
            return nullptr;
    }
}

// Needs a category from 1 to 7, as the Show operations pass, because both lookups are dereferenced
// without a test. Going from kDress (2) to kShoes (7) dims the dress tab and plays its "Depart",
// then whitens the shoes tab and plays "Arive" on that panel.
void DressUpLogic::Open(int category) {
    // Opening the open category again closes nothing and plays its arrival once more.
    if (currentCategory > 0 && currentCategory != category) HideCurrentCategory();
    // Changed only after the old category is hidden, since HideCurrentCategory finds its tab and
    // panel through this field. Set earlier, the new panel would depart and the old one would stay
    // open.
    currentCategory = category;
    (*TabOf(category))->color = Color{1, 1, 1, 1};
    (*PanelOf(category))->Play("Arive");
}

// Leaves currentCategory as it is; Open overwrites it straight after the call.
void DressUpLogic::HideCurrentCategory() {
    const Handle<Image>* tab = TabOf(currentCategory);
    // A number without a tab has no panel either, so this one test covers both dereferences below.
    if (!tab) return;
    (*tab)->color = deselectColor;
    (*PanelOf(currentCategory))->Play("Depart");
}

namespace {
// Plays "ChangeItem" on the animator of the slot's object.
void PlayChangeItem(const Handle<Image>& slot) {
    GameObject& obj = slot->gameObject();
    Animator* a = obj.Get<Animator>();
    // In PlayThenSet this is thrown before the sprite is set, so the slot keeps its old picture;
    // ChangeDress has already set its sprite by then.
    if (!a) throw std::runtime_error("the slot \"" + obj.Path() + "\" has no Animator for \"ChangeItem\"");
    a->Play("ChangeItem");
}

// Shared by the slots that change with the item animation, except the dress, which sets its sprite
// first in ChangeDress.
void PlayThenSet(const Handle<Image>& slot, const SpriteAsset* sprite) {
    PlayChangeItem(slot);
    slot->sprite = sprite;
}
}  // namespace

void DressUpLogic::ChangeDress(const SpriteAsset* sprite) {
    Character.dress->sprite = sprite;
    PlayChangeItem(Character.dress);
    // The dress image's enabled flag tells which outfit is worn. If the dress is already showing,
    // the flags stay as they are; otherwise it replaces shirt and pants together, so that the two
    // outfits are not drawn over each other.
    if (!Character.dress->enabled()) {
        Character.pants->SetEnabled(false);
        Character.shirt->SetEnabled(false);
        Character.dress->SetEnabled(true);
    }
}

// Pants and shirt are switched as a pair here and in ChangeDress, so the flag of the changed one
// speaks for both. If a shirt is picked while the dress is on, the pants come back too, with the
// sprite they last had.
void DressUpLogic::ShowShirtAndPantsIfHidden(const Handle<Image>& changed) {
    if (changed->enabled()) return;
    Character.pants->SetEnabled(true);
    Character.shirt->SetEnabled(true);
    Character.dress->SetEnabled(false);
}

void DressUpLogic::ChangePants(const SpriteAsset* sprite) {
    // The sprite is set while the pants may still be hidden, so when they replace a dress they
    // appear with the new picture.
    PlayThenSet(Character.pants, sprite);
    ShowShirtAndPantsIfHidden(Character.pants);
}

void DressUpLogic::ChangeShirt(const SpriteAsset* sprite) {
    PlayThenSet(Character.shirt, sprite);
    ShowShirtAndPantsIfHidden(Character.shirt);
}

// Each side is its own operation, so a new pair takes this call and ChangeSockRight; one call
// alone leaves the socks unmatched.
void DressUpLogic::ChangeSockLeft(const SpriteAsset* s) {
    PlayThenSet(Character.sockLeft, s);
}
void DressUpLogic::ChangeSockRight(const SpriteAsset* s) {
    PlayThenSet(Character.sockRight, s);
}
// Pompoms, like socks and shoes, leave the outfit flags alone and can be changed with either
// outfit on.
void DressUpLogic::ChangePamPamLeft(const SpriteAsset* s) {
    PlayThenSet(Character.PamPamLeft, s);
}
void DressUpLogic::ChangePamPamRight(const SpriteAsset* s) {
    PlayThenSet(Character.PamPamRight, s);
}
// Takes the sprite for the left foot only; ChangeRightShoe does the other.
void DressUpLogic::ChangeLeftShoe(const SpriteAsset* s) {
    PlayThenSet(Character.shoeLeft, s);
}
void DressUpLogic::ChangeRightShoe(const SpriteAsset* s) {
    PlayThenSet(Character.shoeRight, s);
}
// Hair changes without the item animation.
void DressUpLogic::ChangeFrontHair(const SpriteAsset* s) {
    // No Animator is looked up here, so a hair slot works without one, where PlayThenSet would
    // throw.
    Character.frontHair->sprite = s;
}
// Front and back hair are separate images, so a full change of style also needs ChangeFrontHair.
void DressUpLogic::ChangeBackHair(const SpriteAsset* s) {
    Character.backHair->sprite = s;
}

}  // namespace velmora
