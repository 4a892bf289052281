#pragma once
// CharacterSetUp: dresses the player's girl from the recorded look, in any scene after the wardrobe. Each
// recorded item number picks the sprite at that position of the slot's list; the worn outfit (a dress, or
// shirt and pants) is chosen by switching the outfit objects on and off.
#include <vector>

#include "platform/content/assets.h"
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;
class Image;

class CharacterSetUp : public Component {
    VELMORA_COMPONENT(CharacterSetUp)
  public:
    static void Bind(ClassBinder<CharacterSetUp>& b);

    std::vector<const SpriteAsset*> PamPams, BackHear, FrontHear, Shirt, Pants, Dress, LeftSock, RightSock,
        LeftShoe, RightShoe;
    Handle<Image> BackHairObject, FrontHairObject, LeftPamObject, RightPamObject, ShirtObject, PantsObject,
        DressObject, LeftSockObject, RightSockObject, LeftShoeObject, RightShoeObject;

    void OnCreated() override { DressOn(); }

  private:
    void DressOn();
    // Puts list[number] on the image. A number outside the list shows item 0 instead and logs a line;
    // an empty list leaves the image as it is.
    void Put(const Handle<Image>& image, const std::vector<const SpriteAsset*>& list, int number,
             const char* listName);
};
}  // namespace velmora
