/*
 * Gives the chosen girl her starting hair and shirt. OnCreated records their numbers in
 * GlobalVariables, where CharacterSetUp reads them, and puts sprites from Character on three
 * images. Numbers and sprites come from two tables under the same index, so row 2 of kStartingLook
 * must describe the look in Character[2].
 */
#include "dressup/girl_selection.h"

#include "core/global_variables.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"

namespace velmora {

void CharacterStructDress::BindRecord(RecordBinder<CharacterStructDress>& b) {
    b.Field("shirt", &CharacterStructDress::shirt)
        .Field("frontHair", &CharacterStructDress::frontHair)
        .Field("backHair", &CharacterStructDress::backHair);
}

void GirlSelection::Bind(ClassBinder<GirlSelection>& b) {
    b.Field("BackHair", &GirlSelection::BackHair)
        .Field("FrontHair", &GirlSelection::FrontHair)
        .Field("Shirt", &GirlSelection::Shirt)
        .Field("Character", &GirlSelection::Character);
}

void GirlSelection::OnCreated() {
    const int girl = GlobalVariables::selectedCharacterIndex;
    // Guards kStartingLook only; Character has its own check below. Outside 0 to 5 the recorded
    // hair and shirt stay as they were.
    if (girl >= 0 && girl < 6) {
        GlobalVariables::currentHair = kStartingLook[girl].hair;
        GlobalVariables::currentShirt = kStartingLook[girl].shirt;
    }
    // Set for an unknown girl too, so the recorded outfit starts as shirt and pants.
    GlobalVariables::DressActive = false;
    if (girl < 0 || girl >= static_cast<int>(Character.size())) {
        // No such girl in the list: her images keep what the scene gives them.
        engine().LogLine("GirlSelection: no girl " + std::to_string(girl) + " in the list of " +
                         std::to_string(Character.size()));
        return;
    }
    const CharacterStructDress& look = Character[static_cast<size_t>(girl)];
    FrontHair->sprite = look.frontHair;
    BackHair->sprite = look.backHair;
    Shirt->sprite = look.shirt;
}

}  // namespace velmora
