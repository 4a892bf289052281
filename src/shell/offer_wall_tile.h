#pragma once
// OfferWallTile: one game on the offer wall of "Main". A press opens that game's store page, the address
// the settings give for the tile's place (`offer_wall_urls`); a tile the settings give no address for is
// faded and takes no press.
#include <string>

#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class OfferWallTile : public Component {
    VELMORA_COMPONENT(OfferWallTile)
  public:
    static void Bind(ClassBinder<OfferWallTile>& b);
    static constexpr float kDisabledAlpha = 0.4f;

    void OnCreated() override;
    // Opens the tile's store page in the browser or the store.
    void OpenStorePage();

    int index = 0;  // its place among the settings' addresses

  private:
    std::string url_;
};

}  // namespace velmora
