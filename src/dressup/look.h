#pragma once
// Look: one whole outfit as the game records it (the chosen girl, the seven item numbers and whether she
// wears the dress), read from and compared with what GlobalVariables holds. The wardrobe's tools and the
// closet pass looks around in this form; the pairs (front and back hair, left and right pompoms, socks and
// shoes) share one number each, so seven numbers dress all eleven slots.
#include <array>
#include <string>

namespace velmora {

struct Look {
    int girl = 0;
    int hair = 0, pamPam = 0, shirt = 0, pants = 0, dress = 0, socks = 0, shoes = 0;
    bool dressActive = true;
    // The colour of each item (ItemColours' order: hair, dress, shirt, pants, pompoms, socks, shoes); 0 is
    // the item's own.
    std::array<int, 7> colours{};
    static constexpr const char* kColourFields[7] = {"hairColour",  "dressColour",  "shirtColour",
                                                     "pantsColour", "pompomColour", "socksColour",
                                                     "shoesColour"};

    bool operator==(const Look&) const = default;

    // The look GlobalVariables holds now.
    static Look Recorded();
    // Short and readable, for log lines and test names: "girl 1, hair 11, ... dress on".
    std::string Describe() const;
    // The colours that are not the items' own, for Describe: ", dressColour 3".
    std::string ColoursText() const;
};

}  // namespace velmora
