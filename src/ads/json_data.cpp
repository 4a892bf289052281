/*
 * Turns the remote document's text into a JsonData in one pass: parse, check that the top level is
 * an object, then copy the known keys one by one. The first key of a wrong type throws, so a
 * partly filled record is never returned.
 */
#include "ads/json_data.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace velmora {

namespace {

using nlohmann::json;

[[noreturn]] void Refuse(const std::string& why) {
    throw std::runtime_error("the remote document is not valid for JsonData: " + why);
}

void Read(const json& doc, const char* key, bool& field) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_boolean()) Refuse(std::string("\"") + key + "\" must be true or false");
    field = it->get<bool>();
}

void Read(const json& doc, const char* key, std::string& field) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_string()) Refuse(std::string("\"") + key + "\" must be a text");
    field = it->get<std::string>();
}

}  // namespace

JsonData JsonData::FromJson(std::string_view text) {
    // The false turns off the parser's own exceptions: broken text comes back as a discarded value
    // and is refused with the same runtime_error as a wrong type.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) Refuse("it is not JSON");
    if (!doc.is_object()) Refuse("it is not a JSON object");
    JsonData d;
    Read(doc, "SendTraffic", d.SendTraffic);
    Read(doc, "ShowLaterRateUs", d.ShowLaterRateUs);
    Read(doc, "GameLink", d.GameLink);
    Read(doc, "GameImage", d.GameImage);
    Read(doc, "OneSignalSDK", d.OneSignalSDK);
    return d;
}

}  // namespace velmora
