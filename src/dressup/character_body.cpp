/*
 * Turns the item numbers recorded in GlobalVariables into sprites on a girl's images. PutListItem
 * does the range check and the fallback for both CharacterBody and WardrobeLook, which read the
 * numbers in OnCreated. TintChildren works apart from them, copying one image's colour down the
 * object tree.
 */
#include "dressup/character_body.h"

#include <string>

#include "core/global_variables.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"

namespace velmora {

bool PutListItem(Engine& engine, Image& image, const std::vector<const SpriteAsset*>& list, int number,
                 std::string_view who, std::string_view listName) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With 3
    // items, 0 to 2 pass, while 3 and -1 take the fallback.
    if (number >= 0 && number < static_cast<int>(list.size())) {
        image.sprite = list[static_cast<size_t>(number)];
        return true;
    }
    std::string line = std::string(who) + ": no item " + std::to_string(number) + " in " +
                       std::string(listName) + " (" + std::to_string(list.size()) + " items)";
    if (!list.empty()) {
        line += "; showing item 0";
        image.sprite = list.front();
    }
    engine.LogLine(line);
    return false;
}

void CharacterBody::Bind(ClassBinder<CharacterBody>& b) {
    b.Field("Bodies", &CharacterBody::Bodies);
}

void CharacterBody::OnCreated() {
    Image* body = gameObject().Get<Image>();
    // The body is drawn on this object's own Image; without one, the exception gives the object's
    // path.
    if (!body) throw std::runtime_error("CharacterBody on \"" + gameObject().Path() + "\" needs an Image");
    PutListItem(engine(), *body, Bodies, GlobalVariables::selectedCharacterIndex, "CharacterBody", "Bodies");
}

void WardrobeLook::Bind(ClassBinder<WardrobeLook>& b) {
    using W = WardrobeLook;
    b.Field("Character", &W::Character);
    b.Field("PamPamLeft", &W::PamPamLeft).Field("PamPamRight", &W::PamPamRight);
    b.Field("Pants", &W::Pants).Field("Dress", &W::Dress);
    b.Field("LeftSock", &W::LeftSock).Field("RightSock", &W::RightSock);
    b.Field("LeftShoe", &W::LeftShoe).Field("RightShoe", &W::RightShoe);
}

void WardrobeLook::OnCreated() {
    using G = GlobalVariables;
    Engine& e = engine();
    PutListItem(e, *Character.pants, Pants, G::currentPants, "WardrobeLook", "Pants");
    PutListItem(e, *Character.dress, Dress, G::currentDress, "WardrobeLook", "Dress");
    // One number serves a pair, so the left and right lists must hold matching items at the same
    // position: currentSocks 2 shows LeftSock[2] and RightSock[2].
    PutListItem(e, *Character.sockLeft, LeftSock, G::currentSocks, "WardrobeLook", "LeftSock");
    PutListItem(e, *Character.sockRight, RightSock, G::currentSocks, "WardrobeLook", "RightSock");
    PutListItem(e, *Character.shoeLeft, LeftShoe, G::currentShoes, "WardrobeLook", "LeftShoe");
    PutListItem(e, *Character.shoeRight, RightShoe, G::currentShoes, "WardrobeLook", "RightShoe");
    PutListItem(e, *Character.PamPamLeft, PamPamLeft, G::currentPamPam, "WardrobeLook", "PamPamLeft");
    PutListItem(e, *Character.PamPamRight, PamPamRight, G::currentPamPam, "WardrobeLook", "PamPamRight");
}

void TintChildren::Bind(ClassBinder<TintChildren>&) {}

namespace {
void Tint(GameObject& o, Color c) {
    for (auto& child : o.children()) {
        // Each image keeps its own alpha, so a half-transparent layer stays half transparent.
        if (Image* img = child->Get<Image>()) img->color = Color{c.r, c.g, c.b, img->color.a};
        // Runs for a child without an Image too, so that images below a plain grouping object are
        // reached.
        Tint(*child, c);
    }
}
}  // namespace

void TintChildren::OnLateFrame() {
    if (Image* own = gameObject().Get<Image>()) Tint(gameObject(), own->color);
}

}  // namespace velmora
