/*
 * Chooses the English name of a control: the constructor reads the table of names once, and
 * EnglishName weighs the control's components, that table and its captions, ending with the
 * object's own name.
 */
#include "platform/ui/accessible_name.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/object/class_registry.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

namespace velmora {
namespace {
// Searches depth first: an object's own text comes before its children's, and empty labels are
// passed over.
const Text* FirstLabel(const GameObject& o) {
    if (const Text* t = o.Get<Text>(); t && !t->text.empty()) return t;
    for (const auto& child : o.children())
        if (const Text* t = FirstLabel(*child)) return t;
    return nullptr;
}
}  // namespace

ControlNames::ControlNames(const std::string& contentDir) {
    std::ifstream in(contentDir + "/" + kFile, std::ios::binary);
    if (!in) return;
    // With exceptions turned off, broken JSON gives a discarded value, which fails the is_object
    // check below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("controls") || !doc["controls"].is_array()) return;
    for (const nlohmann::json& c : doc["controls"])
        if (c.is_object() && c.value("object", nlohmann::json()).is_string() &&
            c.value("label", nlohmann::json()).is_string())
            byObject_[c["object"].get<std::string>()] = c["label"].get<std::string>();
}

void AccessibleLabel::Bind(ClassBinder<AccessibleLabel>& b) {
    b.Field("label", &AccessibleLabel::label);
}

std::string ControlNames::EnglishName(const GameObject& control) const {
    const AccessibleNamer* plain = nullptr;
    for (const auto& c : control.components())
        if (const auto* namer = dynamic_cast<const AccessibleNamer*>(c.get())) {
            if (namer->AccessibleNameWins()) return namer->AccessibleName();
            // Only remembered for now, because a later component may still be one that wins.
            if (!plain) plain = namer;
        }
    // An empty plain label counts as none, and the search goes on.
    if (plain && !plain->AccessibleName().empty()) return plain->AccessibleName();
    if (auto it = byObject_.find(control.name()); it != byObject_.end()) return it->second;
    if (const Text* caption = FirstLabel(control)) return caption->text;
    return control.name();
}

}  // namespace velmora
