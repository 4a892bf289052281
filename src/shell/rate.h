#pragma once
// Rate: the rate pop-up "PopUps/PopUpRate" of "Main". Its five star buttons call RateClicked with 1 to 5
// and its decline button NoThanks. One to three stars light up and close the prompt; four and five also
// open the store page. Any answer is stored under "alreadyRated", and the prompt never comes back.
//
// When the prompt is due is decided by MenuManager on the main menu's first frame (its rate trigger); the
// two class-wide fields below are what that trigger last read.
#include <string>

#include "platform/object/component.h"
#include "platform/sequences/sequence.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;

class Rate : public Component {
    VELMORA_COMPONENT(Rate)
  public:
    static void Bind(ClassBinder<Rate>& b);

    static constexpr const char* kAlreadyRatedKey = "alreadyRated";
    // Launches counted since the last time the prompt came up before it comes up again.
    static constexpr int kLaunchesBeforePrompt = 6;
    static constexpr int kStarCount = 5;
    // Stars from this many up send the player to the store page.
    static constexpr int kStoreStars = 4;
    static constexpr float kCloseDelaySeconds = 0.5f;
    // The pop-up by name, as the star sequence and NoThanks find it.
    static constexpr const char* kPopUpName = "PopUpRate";

    // The path of star i's image (1 to 5), found as an active object: "PopUpRate/.../StarBG3/Star3".
    static std::string StarPath(int star);

    void OnCreated() override;
    void OnFirstFrame() override;

    void RateClicked(int number);
    void ShowRateMenu();
    void HideRateMenu(GameObject* menu);
    void NoThanks();
    Sequence ActivateStars(int number);

    // The store page of each platform. Only Android's is used; it comes from the settings file's
    // "store_url", like every address the game opens.
    std::string rateUrlAndroid;
    std::string rateUrlIOS;
    std::string rateUrlWinPhone;
    std::string rateUrlWinStore;
    std::string rateUrlMAC;

    static inline int appStartedNumber = 0;
    static inline int alreadyRated = 0;

  private:
    void LightStars(int number);
    void StoreAnswer();
    void ClosePopUp();

    std::string rateURL;
    bool rateClicked = false;
};

}  // namespace velmora
