#include "core/global_variables.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"

namespace velmora {

void GlobalVariables::Bind(ClassBinder<GlobalVariables>& b) {
    b.Static("interstitialAppExitID", &interstitialAppExitID);
    b.Static("loadSceneForward", &loadSceneForward);
    b.Static("applicationID", &applicationID);
    b.Static("sceneToLoad", &sceneToLoad);
    b.Static("selectedCharacterIndex", &selectedCharacterIndex);
    b.Static("currentHair", &currentHair);
    b.Static("currentPamPam", &currentPamPam);
    b.Static("currentShirt", &currentShirt);
    b.Static("currentPants", &currentPants);
    b.Static("currentDress", &currentDress);
    b.Static("currentSocks", &currentSocks);
    b.Static("currentShoes", &currentShoes);
    b.Static("DressActive", &DressActive);
    b.Static("nmbOfIngredientToFill", &nmbOfIngredientToFill);
    b.Static("appStarted", &appStarted);
    // A registry built after an earlier run changed the fields would take those values as the start
    // values; this reset runs last and puts the real ones back.
    b.Reset(&GlobalVariables::RestoreInitialValues);
}

void GlobalVariables::RestoreInitialValues() {
    interstitialAppExitID = 8;
    loadSceneForward = true;
    applicationID.clear();
    sceneToLoad = 0;
    selectedCharacterIndex = 0;
    currentHair = 0;
    currentPamPam = 0;
    currentShirt = 0;
    currentPants = 0;
    currentDress = 0;
    currentSocks = 0;
    currentShoes = 0;
    DressActive = true;
    nmbOfIngredientToFill = 0;
    appStarted = 0;
}

void GlobalVariables::OnCreated() {
    engine().MarkSurvive(gameObject());
    // One touch at a time: a second finger is not seen by the game.
    engine().input().multiTouchEnabled = false;
}

}  // namespace velmora
