#include "shell/loading.h"

#include <array>

#include "core/global_variables.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"

namespace velmora {

void Loading::Bind(ClassBinder<Loading>& b) {
    b.Field("nameOfScene", &Loading::nameOfScene, Settable::No);
    b.Op("Load", &Loading::Load);
}

std::string_view Loading::SceneForNumber(int number) {
    static constexpr std::array<std::string_view, 5> kScenes = {"Main", "GirlSelection", "DressUp",
                                                                "BoySelection", "Contest"};
    if (number < 0 || number >= static_cast<int>(kScenes.size())) return {};
    return kScenes[static_cast<size_t>(number)];
}

void Loading::OnFirstFrame() {
    // The second behind the curtain is spent reading the next scene's pictures.
    if (std::string_view next = SceneForNumber(GlobalVariables::sceneToLoad); !next.empty())
        engine().PrefetchScene(next);
    CallLater("Load", kDelay);
}

void Loading::Load() {
    const int number = GlobalVariables::sceneToLoad;
    nameOfScene = std::string(SceneForNumber(number));
    if (nameOfScene.empty()) {
        // The game only asks for 0 to 4; a player must never be left on the curtain, so go home.
        engine().LogLine("Loading: no scene has the number " + std::to_string(number) + ", opening Main");
        nameOfScene = "Main";
    }
    engine().LoadScene(nameOfScene);
}

}  // namespace velmora
