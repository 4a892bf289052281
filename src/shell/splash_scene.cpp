#include "shell/splash_scene.h"

#include <limits>
#include <stdexcept>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/image.h"

namespace velmora {

void SplashScene::Bind(ClassBinder<SplashScene>& b) {
    b.Field("appStartedNumber", &SplashScene::appStartedNumber, Settable::No)
        .Field("progressBar", &SplashScene::progressBar, Settable::No)
        .Field("myProgress", &SplashScene::myProgress, Settable::No)
        .Field("sceneToLoad", &SplashScene::sceneToLoad, Settable::No)
        .Field("numbOfStar", &SplashScene::numbOfStar, Settable::No)
        .Field("StarsHolder", &SplashScene::StarsHolder);
}

void SplashScene::OnFirstFrame() {
    sceneToLoad = "Main";
    GameObject* bar = engine().Find("ProgressBar/ProgressSprite");
    if (!bar) throw MissingReference("the splash has no active object at \"ProgressBar/ProgressSprite\"");
    progressBar = bar->GetHandle<Image>();
    // The launch is written without a save of its own: the store's next save (at the latest when the app
    // quits) keeps it.
    PreferenceStore& prefs = engine().Require<PreferenceStore>();
    // The count stops at the largest number rather than running over into a negative one.
    const int counted = prefs.HasKey(kLaunchCountKey) ? prefs.GetInt(kLaunchCountKey) : 0;
    appStartedNumber = counted < std::numeric_limits<int>::max() ? counted + 1 : counted;
    prefs.SetInt(kLaunchCountKey, appStartedNumber);
    StartSequence(LoadScene());
}

Sequence SplashScene::LoadScene() {
    co_await WaitNextFrame{};
    // In single precision twenty steps of 0.05 pass 1.0: sixteen light a star, four more only wait.
    while (myProgress < 1.0f) {
        myProgress += 0.05f;
        ++numbOfStar;
        if (numbOfStar <= kStarCount - 1)
            StarsHolder->child(static_cast<size_t>(numbOfStar))->SetActive(true);
        co_await WaitSeconds(0.05f);
    }
    co_await WaitSeconds(0.5f);
    engine().LoadSceneAsync(sceneToLoad);
}

}  // namespace velmora
