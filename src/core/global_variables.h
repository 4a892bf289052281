#pragma once
// GlobalVariables: what one scene hands to the next (which scene to open, the chosen girl, the item of
// each clothing slot, the outfit choice). The fields are class-wide and live for the whole run; nothing
// here is stored between launches. The behaviour itself sits on one object of the first scene: it keeps
// that object alive across scene loads and switches multi-touch off.
#include <string>

#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class GlobalVariables : public Component {
    VELMORA_COMPONENT(GlobalVariables)
  public:
    static void Bind(ClassBinder<GlobalVariables>& b);
    // Puts every field back to its program-start value.
    static void RestoreInitialValues();

    void OnCreated() override;

    static inline int interstitialAppExitID = 8;
    static inline bool loadSceneForward = true;
    static inline std::string applicationID;
    static inline int sceneToLoad = 0;
    static inline int selectedCharacterIndex = 0;
    static inline int currentHair = 0;
    static inline int currentPamPam = 0;
    static inline int currentShirt = 0;
    static inline int currentPants = 0;
    static inline int currentDress = 0;
    static inline int currentSocks = 0;
    static inline int currentShoes = 0;
    static inline bool DressActive = true;
    static inline int nmbOfIngredientToFill = 0;
    static inline int appStarted = 0;
};

}  // namespace velmora
