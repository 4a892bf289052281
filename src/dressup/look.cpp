/*
 * Takes a snapshot of the recorded outfit and turns it into text for logs.
 */
#include "dressup/look.h"

#include "core/global_variables.h"
#include "dressup/item_colours.h"

namespace velmora {

Look Look::Recorded() {
    using G = GlobalVariables;
    // The values are matched by position, so they must follow the member order in Look; two
    // swapped numbers would still compile. All() also clears colours left from changed items.
    return Look{
        G::selectedCharacterIndex, G::currentHair,  G::currentPamPam, G::currentShirt, G::currentPants,
        G::currentDress,           G::currentSocks, G::currentShoes,  G::DressActive,  ItemColours::All()};
}

std::string Look::ColoursText() const {
    std::string out;
    // Each entry brings its own leading comma, so Describe can append the text even when it is
    // empty.
    for (size_t i = 0; i < colours.size(); ++i)
        if (colours[i] != 0) out += std::string(", ") + kColourFields[i] + " " + std::to_string(colours[i]);
    return out;
}

std::string Look::Describe() const {
    auto n = [](const char* what, int v) { return std::string(what) + " " + std::to_string(v); };
    return n("girl", girl) + ", " + n("hair", hair) + ", " + n("pompoms", pamPam) + ", " + n("shirt", shirt) +
           ", " + n("pants", pants) + ", " + n("dress", dress) + ", " + n("socks", socks) + ", " +
           n("shoes", shoes) + (dressActive ? ", dress on" : ", shirt and pants on") + ColoursText();
}

}  // namespace velmora
