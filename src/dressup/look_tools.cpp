/*
 * Puts whole looks on the girl and keeps the history behind undo and redo. Changes made elsewhere
 * are not announced: Notice compares the recorded look with the last one seen, once a frame and
 * around the operations here, and turns a difference into an undo step. A look is passed through
 * CheckLook before Apply, since Apply changes one item after another and has no way back from the
 * middle. Undo, Redo and a cancelled try-on set `seen_` themselves afterwards, so that their own
 * change is not taken for a new one.
 */
#include "dressup/look_tools.h"

#include <algorithm>
#include <stdexcept>

#include "core/global_variables.h"
#include "dressup/dress_up_logic.h"
#include "dressup/item_colours.h"
#include "dressup/owned_items.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/menu_manager.h"

namespace velmora {

using L = LookTools;

void LookTools::Bind(ClassBinder<LookTools>& b) {
    b.Field("Wardrobe", &L::Wardrobe).Field("Menus", &L::Menus);
    b.Field("FrontHair", &L::FrontHair).Field("BackHair", &L::BackHair);
    b.Field("Dress", &L::Dress).Field("Shirt", &L::Shirt).Field("Pants", &L::Pants);
    b.Field("PamPamLeft", &L::PamPamLeft).Field("PamPamRight", &L::PamPamRight);
    b.Field("LeftSock", &L::LeftSock).Field("RightSock", &L::RightSock);
    b.Field("LeftShoe", &L::LeftShoe).Field("RightShoe", &L::RightShoe);
    b.Field("Bodies", &L::Bodies).Field("Body", &L::Body);
    b.Field("EmptyItem", &L::EmptyItem).Field("LockedItems", &L::LockedItems);
    b.Field("UndoButton", &L::UndoButton).Field("RedoButton", &L::RedoButton);
    b.Op("RandomLook", &L::RandomLook)
        .Op("Undo", &L::Undo)
        .Op("Redo", &L::Redo)
        .Op("ResetLook", &L::ResetLook);
}

namespace {
int Size(const LookTools::SpriteList& list) {
    return static_cast<int>(list.size());
}

// Throws for a number outside the list. The callers of Apply run CheckLook first, which refuses
// such numbers before anything is changed.
const SpriteAsset* At(const LookTools::SpriteList& list, int number, const char* name) {
    if (number < 0 || number >= Size(list))
        throw std::out_of_range(std::string("LookTools: no item ") + std::to_string(number) + " in " + name);
    return list[static_cast<size_t>(number)];
}
}  // namespace

// For items that come in pairs this gives one list to stand for both, which is enough to count and
// choose from; CheckLook tests both. The head wear category holds the pompoms and the bag category
// the socks. Any number not named here falls through to the shoes.
const LookTools::SpriteList& LookTools::ListOf(int category) const {
    switch (category) {
        case kHair:
            return FrontHair;
        case kDress:
            return Dress;
        case kShirt:
            return Shirt;
        case kPants:
            return Pants;
        case kHeadWear:
            return PamPamLeft;
        case kBag:
            return LeftSock;
        default:
            return LeftShoe;
    }
}

void LookTools::OnFirstFrame() {
    // By now the girl-selection set-up has given her her own hair and shirt: that is the look to go back to.
    start_ = seen_ = Look::Recorded();
    // Until this is set Notice does nothing, so the girl's set-up does not become a step the
    // player could undo.
    started_ = true;
    ShowUndoState();
}

void LookTools::OnFrame() {
    Notice();
}

// Stores the look before the change, not the new one: when the shirt goes from 2 to 5, the look
// with shirt 2 goes onto `undo_` and the one with 5 becomes `seen_`. Several items changed between
// two calls make one step. A second call with nothing changed does nothing, so it can be called
// freely.
void LookTools::Notice() {
    if (!started_ || tryingOn_) return;
    const Look now = Look::Recorded();
    if (now == seen_) return;
    undo_.push_back(seen_);
    while (static_cast<int>(undo_.size()) > kUndoSteps) undo_.pop_front();
    redo_.clear();  // a new change: what was taken back stays so
    seen_ = now;
    ShowUndoState();
}

// Reads nothing but the two stacks, so code that pushes or pops must call it afterwards or the
// buttons show an old state.
void LookTools::ShowUndoState() {
    auto show = [](const Handle<Button>& button, bool can) {
        if (!button) return;
        button->SetInteractable(can);
        if (Image* image = button->gameObject().Get<Image>()) image->color.a = can ? 1.f : 0.4f;
        // The icon dims with its button.
        for (auto& child : button->gameObject().children())
            if (Image* icon = child->Get<Image>()) icon->color.a = can ? 1.f : 0.4f;
    };
    show(UndoButton, !undo_.empty());
    show(RedoButton, !redo_.empty());
}

void LookTools::BeginTryOn() {
    // Must come before the flag is set: a change already made this frame becomes its own step
    // instead of melting into the try-on.
    Notice();
    tryingOn_ = true;
}

void LookTools::EndTryOn(bool keep, const Look& before) {
    // Cleared first, because Notice returns at once while it is set. When the item is kept,
    // everything since BeginTryOn then becomes one undo step, however many items were tried.
    tryingOn_ = false;
    if (keep) {
        Notice();
        return;
    }
    // Puts the earlier look back only if something differs and it can still be worn. `seen_` then
    // takes whatever is recorded, so the next frame finds no change and the undo history stays as
    // it was.
    if (Look::Recorded() != before && CheckLook(before).empty()) Apply(before);
    seen_ = Look::Recorded();
}

// Gives item numbers, not sprites, in rising order. The result is empty when the list has nothing
// but the empty item and locked ones, and callers must allow for that.
std::vector<int> LookTools::Choices(int category) const {
    const SpriteList& list = ListOf(category);
    // The padlocks' own reading of the stored unlocks, so the dice offers what the wardrobe shows unlocked.
    const OwnedItems::List& unlocked = OwnedItems::Read(engine());
    const std::string prefix = std::string(kCategories[category]) + ":";
    std::vector<int> out;
    for (int i = 0; i < Size(list); ++i) {
        if (EmptyItem && list[static_cast<size_t>(i)] == EmptyItem) continue;
        // Locked items are listed as category, colon, number. An item missing from that list is
        // free to all; a listed one is offered only if the stored unlocks have it.
        const bool locked = std::find(LockedItems.begin(), LockedItems.end(), prefix + std::to_string(i)) !=
                            LockedItems.end();
        if (!locked || unlocked.Has(ItemId{kCategories[category], i})) out.push_back(i);
    }
    return out;
}

// An empty answer means the look can be worn; otherwise it is the reason, ready for the log.
// Nothing is changed here.
std::string LookTools::CheckLook(const Look& look) const {
    struct Number {
        const char* name;
        int value;
        // Paired items need their number in both lists: with 12 front and 11 back hair sprites,
        // hair 11 passes the first and is refused by the second. Single items name their list
        // twice so that one loop serves all.
        const SpriteList* lists[2];
    };
    const Number numbers[] = {
        {"hair", look.hair, {&FrontHair, &BackHair}},   {"pompoms", look.pamPam, {&PamPamLeft, &PamPamRight}},
        {"shirt", look.shirt, {&Shirt, &Shirt}},        {"pants", look.pants, {&Pants, &Pants}},
        {"dress", look.dress, {&Dress, &Dress}},        {"socks", look.socks, {&LeftSock, &RightSock}},
        {"shoes", look.shoes, {&LeftShoe, &RightShoe}},
    };
    for (const Number& n : numbers)
        for (const SpriteList* list : n.lists)
            if (n.value < 0 || n.value >= Size(*list))
                return std::string("no ") + n.name + " " + std::to_string(n.value) + " (the wardrobe has " +
                       std::to_string(list->size()) + ")";
    for (size_t c = 0; c < look.colours.size(); ++c)
        if (look.colours[c] < 0 || look.colours[c] >= OwnedItems::kColourCounts[c])
            return std::string("no ") + Look::kColourFields[c] + " " + std::to_string(look.colours[c]);
    // Without a list of bodies the girl stays who she is, whatever the look says.
    if (!Bodies.empty() && (look.girl < 0 || look.girl >= Size(Bodies)))
        return "no girl " + std::to_string(look.girl);
    return "";
}

// Expects a look that CheckLook has passed. A bad number would throw in At after earlier items had
// already changed, leaving her in a mixture of two looks. It does not touch the undo history; the
// callers see to that.
void LookTools::Apply(const Look& look) {
    DressUpLogic& wardrobe = *Wardrobe;
    MenuManager& menus = *Menus;
    // The chosen girl changes even where no Body image is set, since Body only shows her.
    if (!Bodies.empty() && look.girl != GlobalVariables::selectedCharacterIndex) {
        GlobalVariables::selectedCharacterIndex = look.girl;
        if (Body) Body->sprite = At(Bodies, look.girl, "Bodies");
    }
    wardrobe.ChangeFrontHair(At(FrontHair, look.hair, "FrontHair"));
    wardrobe.ChangeBackHair(At(BackHair, look.hair, "BackHair"));
    menus.ChangeCurrentHair(look.hair);
    // The hidden outfit gets its sprites first and the worn one last, since putting on either switches the
    // wardrobe to it.
    auto shirtAndPants = [&] {
        wardrobe.ChangeShirt(At(Shirt, look.shirt, "Shirt"));
        menus.ChangeCurrentShirt(look.shirt);
        wardrobe.ChangePants(At(Pants, look.pants, "Pants"));
        menus.ChangeCurrentPants(look.pants);
    };
    auto dress = [&] {
        wardrobe.ChangeDress(At(Dress, look.dress, "Dress"));
        menus.ChangeCurrentDress(look.dress);
    };
    if (look.dressActive) {
        shirtAndPants();
        dress();
    } else {
        dress();
        shirtAndPants();
    }
    menus.ChangeActiveDress(look.dressActive);
    wardrobe.ChangePamPamLeft(At(PamPamLeft, look.pamPam, "PamPamLeft"));
    wardrobe.ChangePamPamRight(At(PamPamRight, look.pamPam, "PamPamRight"));
    menus.ChangeCurrentHeadWear(look.pamPam);
    wardrobe.ChangeSockLeft(At(LeftSock, look.socks, "LeftSock"));
    wardrobe.ChangeSockRight(At(RightSock, look.socks, "RightSock"));
    // The menu's bag number is the socks' number, just as the bag category in ListOf gives the
    // sock list.
    menus.ChangeCurrentBag(look.socks);
    wardrobe.ChangeLeftShoe(At(LeftShoe, look.shoes, "LeftShoe"));
    wardrobe.ChangeRightShoe(At(RightShoe, look.shoes, "RightShoe"));
    menus.ChangeCurrentShoes(look.shoes);
    // The colours last: each belongs to the item now worn.
    for (int c = 0; c < LookColours::kCategories; ++c)
        ItemColours::Set(c, look.colours[static_cast<size_t>(c)]);
    menus.PlayChangeCloath();
}

bool LookTools::WearLook(const Look& look) {
    const std::string why = CheckLook(look);
    if (!why.empty()) {
        engine().LogLine("LookTools: the look (" + look.Describe() + ") cannot be worn: " + why);
        return false;
    }
    // The first Notice stores a change still waiting, so it is not lost in this one; the second
    // makes the new look a step of its own without waiting for the next frame. Wearing the look
    // she already has adds no step. During a try-on both do nothing, and EndTryOn settles the
    // history.
    Notice();
    Apply(look);
    Notice();
    return true;
}

void LookTools::RandomLook() {
    Random* random = engine().services().random;
    if (!random) throw MissingReference("the game has no random generator");
    // Starting from the recorded look keeps what the dice does not draw: the girl, and the item
    // numbers of the outfit that stays hidden.
    Look look = Look::Recorded();
    // One pick among the choices; a category with nothing to choose keeps its item.
    auto pick = [&](int category, int& number) {
        // Range leaves out its upper end, as the use of the size shows: with 5 choices it draws 0
        // to 4. For the same reason Range(0, 2) below gives 0 or 1, an even chance of a dress.
        const std::vector<int> choices = Choices(category);
        if (!choices.empty())
            number = choices[static_cast<size_t>(random->Range(0, static_cast<int>(choices.size())))];
    };
    pick(kHair, look.hair);
    look.dressActive = random->Range(0, 2) == 0;
    if (look.dressActive) {
        pick(kDress, look.dress);
    } else {
        pick(kShirt, look.shirt);
        pick(kPants, look.pants);
    }
    pick(kHeadWear, look.pamPam);
    pick(kBag, look.socks);
    pick(kShoes, look.shoes);
    // Then a colour of each item that the player owns, after the item draws.
    for (int c = 0; c < LookColours::kCategories; ++c) {
        // The loop's index is also the category number, and the last branch is the shoes. The
        // hidden outfit gets a colour too, for the item it kept.
        const int number = c == kHair       ? look.hair
                           : c == kDress    ? look.dress
                           : c == kShirt    ? look.shirt
                           : c == kPants    ? look.pants
                           : c == kHeadWear ? look.pamPam
                           : c == kBag      ? look.socks
                                            : look.shoes;
        std::vector<int> owned;
        for (int colour = 0; colour < OwnedItems::kColourCounts[c]; ++colour)
            if (OwnedItems::HasColour(engine(), {kCategories[c], number, colour})) owned.push_back(colour);
        look.colours[static_cast<size_t>(c)] =
            owned[static_cast<size_t>(random->Range(0, static_cast<int>(owned.size())))];
    }
    // Going through WearLook makes the whole roll one undo step.
    WearLook(look);
}

void LookTools::Undo() {
    // A change not yet noticed goes onto the stack first, so it is the one taken back. This must
    // come before the test for an empty stack.
    Notice();
    if (undo_.empty()) return;
    const Look before = undo_.back();
    // Taken off before it is checked, so a look that can no longer be worn is dropped and the next
    // press reaches the one before it.
    undo_.pop_back();
    const std::string why = CheckLook(before);
    if (why.empty()) {
        // The present look must be stored before Apply replaces it. With looks A, B and then C
        // worn, `undo_` holds A and B; one press moves C to `redo_`, puts B on and leaves A.
        redo_.push_back(Look::Recorded());
        while (static_cast<int>(redo_.size()) > kUndoSteps) redo_.pop_front();
        Apply(before);
    } else {
        engine().LogLine("LookTools: the look before (" + before.Describe() + ") cannot be worn: " + why);
    }
    // Taking a change back is not a change of its own.
    seen_ = Look::Recorded();
    ShowUndoState();
}

void LookTools::Redo() {
    // A change noticed here clears `redo_`, so the test below must follow it: after a new change
    // there is nothing to bring back.
    Notice();
    if (redo_.empty()) return;
    const Look after = redo_.back();
    redo_.pop_back();
    const std::string why = CheckLook(after);
    if (why.empty()) {
        // Pushed by hand, because setting `seen_` below hides this change from Notice; without it
        // the redone step could not be undone again.
        undo_.push_back(Look::Recorded());
        while (static_cast<int>(undo_.size()) > kUndoSteps) undo_.pop_front();
        Apply(after);
    } else {
        engine().LogLine("LookTools: the look after (" + after.Describe() + ") cannot be worn: " + why);
    }
    seen_ = Look::Recorded();
    ShowUndoState();
}

void LookTools::ResetLook() {
    // Worn like any other look, so a reset can itself be undone. `start_` is filled on the first
    // frame.
    WearLook(start_);
}

}  // namespace velmora
