#pragma once
// UnlockPopUp: the pop-up a locked item opens. It shows the item large with its name, its price and the
// player's coins, and offers Buy, Watch a video and Close; Buy and the video go to the item's ItemLock. It
// is a pop-up of the scene's MenuManager and sets the back-key state while open, so the back key closes it.
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class Image;
class ItemLock;
class Text;

class UnlockPopUp : public Component {
    VELMORA_COMPONENT(UnlockPopUp)
  public:
    static void Bind(ClassBinder<UnlockPopUp>& b);

    // The back-key state while the pop-up is open, and the one it leaves.
    static constexpr int kOpenState = 10;
    static constexpr int kClosedState = 1;

    // Opens the pop-up for a locked item.
    void Open(ItemLock& item);
    // The buttons.
    void Buy();
    void WatchVideo();
    void Close();
    // Tells the player how many coins the item still needs.
    void ShowMissing(int coins);

    Handle<Image> itemImage;
    Handle<Text> nameText;
    Handle<Text> priceText;
    Handle<Text> messageText;
    Handle<ItemLock> current;

    static std::string MissingText(int coins);
};

}  // namespace velmora
