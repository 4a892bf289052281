#include "dressup/character_set_up.h"

#include "core/global_variables.h"
#include "dressup/character_body.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"

namespace velmora {

void CharacterSetUp::Bind(ClassBinder<CharacterSetUp>& b) {
    using C = CharacterSetUp;
    b.Field("PamPams", &C::PamPams).Field("BackHear", &C::BackHear).Field("FrontHear", &C::FrontHear);
    b.Field("Shirt", &C::Shirt).Field("Pants", &C::Pants).Field("Dress", &C::Dress);
    b.Field("LeftSock", &C::LeftSock).Field("RightSock", &C::RightSock);
    b.Field("LeftShoe", &C::LeftShoe).Field("RightShoe", &C::RightShoe);
    b.Field("BackHairObject", &C::BackHairObject).Field("FrontHairObject", &C::FrontHairObject);
    b.Field("LeftPamObject", &C::LeftPamObject).Field("RightPamObject", &C::RightPamObject);
    b.Field("ShirtObject", &C::ShirtObject)
        .Field("PantsObject", &C::PantsObject)
        .Field("DressObject", &C::DressObject);
    b.Field("LeftSockObject", &C::LeftSockObject).Field("RightSockObject", &C::RightSockObject);
    b.Field("LeftShoeObject", &C::LeftShoeObject).Field("RightShoeObject", &C::RightShoeObject);
}

void CharacterSetUp::Put(const Handle<Image>& image, const std::vector<const SpriteAsset*>& list, int number,
                         const char* listName) {
    PutListItem(engine(), *image, list, number, "CharacterSetUp", listName);
}

void CharacterSetUp::DressOn() {
    using G = GlobalVariables;
    // The outfit she wears is switched on; the other one still gets its sprites, so that switching later
    // needs only the activation.
    const bool dress = G::DressActive;
    PantsObject->gameObject().SetActive(!dress);
    ShirtObject->gameObject().SetActive(!dress);
    DressObject->gameObject().SetActive(dress);

    // Each number is read at the moment it is used.
    Put(BackHairObject, BackHear, G::currentHair, "BackHear");
    Put(PantsObject, Pants, G::currentPants, "Pants");
    Put(LeftShoeObject, LeftShoe, G::currentShoes, "LeftShoe");
    Put(RightShoeObject, RightShoe, G::currentShoes, "RightShoe");
    Put(ShirtObject, Shirt, G::currentShirt, "Shirt");
    Put(DressObject, Dress, G::currentDress, "Dress");
    Put(LeftSockObject, LeftSock, G::currentSocks, "LeftSock");
    Put(RightSockObject, RightSock, G::currentSocks, "RightSock");
    // A hair number beyond the front-hair list falls back to the first style, for every later scene too.
    if (G::currentHair < 0 || G::currentHair >= static_cast<int>(FrontHear.size())) G::currentHair = 0;
    Put(FrontHairObject, FrontHear, G::currentHair, "FrontHear");
    Put(LeftPamObject, PamPams, G::currentPamPam, "PamPams");
    Put(RightPamObject, PamPams, G::currentPamPam, "PamPams");
}

}  // namespace velmora
