/*
 * Gathers the recorded look into one value and puts it into words.
 */
#include "dressup/look.h"

#include "core/global_variables.h"

namespace velmora {

Look Look::Recorded() {
    using G = GlobalVariables;
    // Values are passed by position, and eight of them are ints, so two swapped ones would still
    // compile.
    return Look{G::selectedCharacterIndex, G::currentHair,  G::currentPamPam,
                G::currentShirt,           G::currentPants, G::currentDress,
                G::currentSocks,           G::currentShoes, G::DressActive};
}

std::string Look::Describe() const {
    auto n = [](const char* what, int v) { return std::string(what) + " " + std::to_string(v); };
    // Numbers of both outfits are listed; the closing words tell which one is worn.
    return n("girl", girl) + ", " + n("hair", hair) + ", " + n("pompoms", pamPam) + ", " + n("shirt", shirt) +
           ", " + n("pants", pants) + ", " + n("dress", dress) + ", " + n("socks", socks) + ", " +
           n("shoes", shoes) + (dressActive ? ", dress on" : ", shirt and pants on");
}

}  // namespace velmora
