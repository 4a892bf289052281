#pragma once
// RandomUnlock: gives the player one of the locked clothes, picked at random among those still locked:
// the sixth day's surprise on the daily panel, and the shop's "New girls" video. `items` names every
// lockable item ("dress:10") and `icons` its picture, entry by entry; both come from the wardrobe.
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/sequences/sequence.h"

namespace velmora {
template <class T>
class ClassBinder;
class Engine;
class GameObject;
class Image;
class Text;

class RandomUnlock : public Component {
    VELMORA_COMPONENT(RandomUnlock)
  public:
    static void Bind(ClassBinder<RandomUnlock>& b);

    static constexpr float kSurpriseSeconds = 1.6f;

    void OnCreated() override;

    // The sixth day's THANK YOU: an item is unlocked and shown on the panel, which then leaves. With
    // nothing left to unlock the day's never-counted coins go into the purse instead.
    Sequence SixthDaySurprise();
    // The shop's "New girls" and "New dresses": a rewarded video; the item is unlocked only when the video
    // grants its reward, and a message says what came.
    void WatchVideo();

    // Unlocks one locked item at random and stores it; its position in `items`, or -1 when every item is
    // unlocked already.
    static int UnlockOne(Engine& engine, const std::vector<std::string>& items);
    // One of the items still locked, drawn at random; empty when none is.
    static std::string PickLocked(Engine& engine, const std::vector<std::string>& items);
    // How a message names an item: "new dress", "new shoes". The wardrobe's bottoms are skirts as well as
    // trousers, so theirs is told by the item's name ("Yellow frill skirt": "new skirt"), when it has one.
    static std::string Describe(const std::string& item, const std::string& name = "");
    // Whether that is a plural ("new shoes"), which takes "are" and no "a".
    static bool NamesAPair(const std::string& item, const std::string& name = "");
    // The surprise's caption on its one-line plate: "A new dress!", "New shoes!".
    static std::string Caption(const std::string& item, const std::string& name = "");
    // The name of the item at `index` of `items`, or empty text when `names` has none for it.
    std::string NameOf(size_t index) const;

    std::vector<std::string> items;
    std::vector<const SpriteAsset*> icons;
    // The wardrobe's names of the items, entry by entry (may be left out).
    std::vector<std::string> names;
    // Where the surprise shows: its holder (off until then), the item's picture and a caption.
    Handle<GameObject> shownHolder;
    Handle<Image> shownImage;
    Handle<Text> shownText;
    // The menu relay that shows the video: "girl" (WatchVideoUnlockGirl) or "item" (UnlockItemClicked with
    // the item drawn, then WatchVideoUnlockItem).
    enum class Relay { Girl, Item };
    Relay relay = Relay::Girl;
    // The scene's back-key states of its shop open and of a message over the shop ("Main": 6 and 7).
    int shopOpenState = 6;
    int messageOverShopState = 7;

  private:
    void Show(int index);
    bool surprised_ = false;  // the surprise is given once a panel
};

}  // namespace velmora
