#pragma once
// LookTools: the wardrobe's quick tools beside the item buttons. A random look from the items the player
// owns, an undo of the last changes (item buttons, colours, random looks, resets, looks put on from the
// closet), a redo of what undo took back (until a new change), and a reset to the look the girl had when the
// scene started. Every change goes through the wardrobe's own change operations and the item relays of
// MenuManager, as an item button's does, so the recorded look, `DressActive` and what the wardrobe shows
// always agree, and the later scenes dress her the same.
#include <deque>
#include <string>
#include <vector>

#include "dressup/look.h"
#include "platform/content/assets.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class Button;
class DressUpLogic;
class Image;
class MenuManager;

class LookTools : public Component {
    VELMORA_COMPONENT(LookTools)
  public:
    static void Bind(ClassBinder<LookTools>& b);

    static constexpr int kUndoSteps = 30;
    // The wardrobe's categories, under the names the locked and unlocked items go by.
    static constexpr const char* kCategories[7] = {"hair",   "dress", "shirt", "pants",
                                                   "pompom", "socks", "shoes"};
    enum CategoryIndex { kHair, kDress, kShirt, kPants, kHeadWear, kBag, kShoes };

    using SpriteList = std::vector<const SpriteAsset*>;
    Handle<DressUpLogic> Wardrobe;
    Handle<MenuManager> Menus;
    // The wardrobe's lists, in item order (the same lists the item buttons take their sprites from).
    SpriteList FrontHair, BackHair, Dress, Shirt, Pants, PamPamLeft, PamPamRight, LeftSock, RightSock,
        LeftShoe, RightShoe;
    // The girls' bodies (a look from the closet may be another girl's) and the image that shows the body.
    SpriteList Bodies;
    Handle<Image> Body;
    // The empty item at the end of the pompom and sock lists: it takes them off. A random look never
    // picks it.
    const SpriteAsset* EmptyItem = nullptr;
    // The items that must be unlocked before they are the player's, as "category:number" ("dress:10").
    std::vector<std::string> LockedItems;
    // Dimmed and not pressable while there is nothing to undo, or to redo.
    Handle<Button> UndoButton;
    Handle<Button> RedoButton;

    void OnFirstFrame() override;
    // Notices changes made by the item buttons, so that undo can take them back.
    void OnFrame() override;

    void RandomLook();
    void Undo();
    // Puts back the change undo took back last; a new change clears what there was to redo.
    void Redo();
    void ResetLook();
    // A try-on: while it lasts, what changes is not a change for undo. It ends by taking the tried item
    // off again (the look before is worn once more, and nothing is left to undo of it), or by keeping it
    // (bought: one change, from the look before the try-on).
    void BeginTryOn();
    void EndTryOn(bool keep, const Look& before);
    bool TryingOn() const { return tryingOn_; }

    // Puts a whole look on through the change operations and relays (one change for undo). False, with a
    // log line, when one of its numbers has no item in the wardrobe's lists; nothing changes then.
    bool WearLook(const Look& look);
    // Why a look cannot be worn here ("" when it can).
    std::string CheckLook(const Look& look) const;

    int UndoDepth() const { return static_cast<int>(undo_.size()); }
    int RedoDepth() const { return static_cast<int>(redo_.size()); }
    const Look& StartingLook() const { return start_; }
    // The numbers of a category (order of kCategories) that a random look may pick: owned, not the empty
    // item.
    std::vector<int> Choices(int category) const;

  private:
    const SpriteList& ListOf(int category) const;
    // Records a change made since the last look seen (by the item buttons or by the tools themselves).
    void Notice();
    void Apply(const Look& look);
    void ShowUndoState();

    Look start_;
    Look seen_;
    bool started_ = false;
    bool tryingOn_ = false;
    std::deque<Look> undo_;  // oldest first
    std::deque<Look> redo_;  // the last taken back at the end
};

}  // namespace velmora
