#include "rewards/one_save.h"

#include <exception>
#include <string>

#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/storage/preference_store.h"
#include "shell/menu_manager.h"

namespace velmora {

bool SaveAsOne(Engine& engine, const std::function<void()>& changes) {
    PreferenceStore::Group group(engine.Require<PreferenceStore>());
    changes();
    if (group.Commit()) return true;
    ShowNotSaved(engine);
    return false;
}

void ShowNotSaved(Engine& engine) {
    GameObject* canvas = engine.Find("Canvas");
    MenuManager* menu = canvas ? canvas->Get<MenuManager>() : nullptr;
    if (!menu) {
        engine.LogLine(std::string(kNotSavedTitle) + ": no message pop-up in this scene to say so");
        return;
    }
    // The caller still has to put its own state back: a scene without the pop-up must not stop that.
    try {
        menu->ShowPopUpMessage(kNotSavedTitle, kNotSavedMessage);
    } catch (const std::exception& e) {
        engine.LogLine(std::string(kNotSavedTitle) + ": the message could not be shown: " + e.what());
    }
}

}  // namespace velmora
