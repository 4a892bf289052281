/*
 * Both operations look the save-picture dialog up anew on each call and write one flag on it, so
 * no reference is kept between calls. If the object or its component cannot be found, they throw
 * MissingReference and write nothing.
 */
#include "pictures/dialog_back_press_result.h"

#include "pictures/dialog_save_picture_manager.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"

namespace velmora {

void DialogBackPressResult::Bind(ClassBinder<DialogBackPressResult>& b) {
    b.Op("SetResult", &DialogBackPressResult::SetResult).Op("SetState", &DialogBackPressResult::SetState);
}

DialogSavePictureManager& DialogBackPressResult::Dialog() const {
    // The first active object of that name, at any depth, in the loaded scenes.
    GameObject* found = nullptr;
    // The callback cannot stop the visit, so the test on found is what keeps the first match and
    // ignores later objects of the same name.
    engine().ForEachObject(true, [&found](GameObject& o) {
        if (!found && o.name() == DialogSavePictureManager::kObjectName) found = &o;
    });
    if (!found)
        throw MissingReference(std::string("no active object named \"") +
                               DialogSavePictureManager::kObjectName + "\"");
    DialogSavePictureManager* dialog = found->Get<DialogSavePictureManager>();
    if (!dialog)
        throw MissingReference("the object \"" + found->Path() + "\" has no DialogSavePictureManager");
    return *dialog;
}

void DialogBackPressResult::SetResult(bool result) {
    Dialog().dialogResult = result;
}

void DialogBackPressResult::SetState(bool state) {
    Dialog().dialogState = state;
}

}  // namespace velmora
