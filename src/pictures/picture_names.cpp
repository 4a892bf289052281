/*
 * Checks names as plain text, without touching the disk, and signals a usable name by an empty
 * reason.
 */
#include "pictures/picture_names.h"

#include "platform/text/quote.h"

namespace velmora {

// An empty name passes, so a caller with no picture name can give "" for it.
std::string WhyNotAName(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return "it holds a separator";
    if (name == "..") return "it leads to the folder above";
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative without the cast and be
    // refused as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "it holds a control character";
    return "";
}

std::string RefusedNames(std::string_view who, std::string_view folder, std::string_view picture) {
    if (std::string why = WhyNotAName(folder); !why.empty())
        return std::string(who) + ": the folder name " + Quote(folder) + " is refused: " + why;
    if (std::string why = WhyNotAName(picture); !why.empty())
        return std::string(who) + ": the picture name " + Quote(picture) + " is refused: " + why;
    return "";
}

}  // namespace velmora
