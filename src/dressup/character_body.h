#pragma once
// Pieces our girls need beside the recorded look:
// - CharacterBody: the chosen girl's own body (our six girls differ in more than hair and shirt), shown on
//   the image of its object in every scene that shows her.
// - WardrobeLook: as the wardrobe opens, its girl shows the recorded pants, dress, socks, shoes and pompoms,
//   so that what the player sees is what later scenes rebuild (hair and shirt come from GirlSelection).
// - TintChildren: passes the tint of the image on its object on to every image below it, so that a figure
//   drawn in layers darkens as one (the carousel shades one image per girl).
#include <vector>

#include "dressup/dress_up_logic.h"
#include "platform/content/assets.h"
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;
class Engine;
class Image;

// Puts list[number] on the image. A number outside the list shows item 0 of the list instead and logs a
// line naming the list; an empty list leaves the image as it is. Returns whether the number was in range.
bool PutListItem(Engine& engine, Image& image, const std::vector<const SpriteAsset*>& list, int number,
                 std::string_view who, std::string_view listName);

class CharacterBody : public Component {
    VELMORA_COMPONENT(CharacterBody)
  public:
    static void Bind(ClassBinder<CharacterBody>& b);
    std::vector<const SpriteAsset*> Bodies;  // one per girl, by selectedCharacterIndex
    void OnCreated() override;
};

class WardrobeLook : public Component {
    VELMORA_COMPONENT(WardrobeLook)
  public:
    static void Bind(ClassBinder<WardrobeLook>& b);
    CharacterStruct Character;  // the wardrobe girl's slots
    std::vector<const SpriteAsset*> PamPamLeft, PamPamRight, Pants, Dress, LeftSock, RightSock, LeftShoe,
        RightShoe;
    void OnCreated() override;
};

class TintChildren : public Component {
    VELMORA_COMPONENT(TintChildren)
  public:
    static void Bind(ClassBinder<TintChildren>& b);
    // After the behaviours' frame step, so that the tint set this frame is drawn this frame.
    void OnLateFrame() override;
    void OnLayout() override { OnLateFrame(); }
};
}  // namespace velmora
