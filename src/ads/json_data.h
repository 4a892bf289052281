#pragma once
// JsonData: the remote promotion document as the game reads it. Each field takes the document's key of
// the same name; a key that is missing (or null) leaves its field at its default, and keys of other names
// are ignored.
#include <string>
#include <string_view>

namespace velmora {

struct JsonData {
    static constexpr const char* kTypeName = "JsonData";

    bool SendTraffic = false;      // true: the cross-promotion pop-up; false: the banner
    bool ShowLaterRateUs = false;  // read with the document; nothing uses it
    std::string GameLink;          // opened by the pop-up's button
    std::string GameImage;         // the pop-up's picture
    std::string OneSignalSDK;      // the push-notification app id

    // Reads a document: a JSON object whose known keys have the right types. Throws std::runtime_error
    // saying what is wrong (the document's text itself is not quoted) for anything else.
    static JsonData FromJson(std::string_view text);
};

}  // namespace velmora
