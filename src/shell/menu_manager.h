#pragma once
// MenuManager: the one place in a menu scene (on its "Canvas") through which menus and pop-ups are shown
// and hidden, scene changes start behind the loading curtain, and short messages reach the screen. Every
// frame it answers the back key. It also switches the prince and his background and plays the hearts,
// relays button presses to the sound manager and the ads manager, records the player's look in
// GlobalVariables, and on the main menu's first frame decides whether the rate prompt is due.
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/math.h"
#include "platform/sequences/sequence.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;
class Menu;
class Text;
class Animator;
class Engine;

class MenuManager : public Component {
    VELMORA_COMPONENT(MenuManager)
  public:
    static void Bind(ClassBinder<MenuManager>& b);

    // Paths below "Canvas".
    static constexpr const char* kLoadingMenu = "LoadingMenu";
    static constexpr const char* kCurtainAnimator = "LoadingMenu/AnimationHolder";
    static constexpr const char* kMessagePopUp = "PopUps/PopUpMessage";
    static constexpr const char* kMessageTitle =
        "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
    static constexpr const char* kMessageText =
        "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
    static constexpr const char* kCrossPromotionPopUp = "PopUps/PopUpInterstitial";
    static constexpr const char* kRatePopUp = "PopUps/PopUpRate";
    static constexpr const char* kLanguagePopUp = "PopUps/PopUpLanguage";
    static constexpr const char* kOfferWallPopUp = "PopUps/PopUpCrossPromotionOfferWall";
    static constexpr const char* kShop = "ShopMenu";
    static constexpr const char* kBackPopUp = "PopUpBack";
    static constexpr const char* kSavePictureDialog = "PopUps/PopUpDialogSavePicture";
    // The pop-up of a locked wardrobe item (back-key state 10 in "DressUp").
    static constexpr const char* kUnlockPopUp = "PopUpUnlock";
    // The wardrobe's closet of saved looks, and the question that stands over it.
    static constexpr const char* kClosetPanel = "PopUps/PopUpCloset";
    static constexpr const char* kClosetQuestion = "PopUps/PopUpClosetQuestion";
    // The prince display, in scenes that show one.
    static constexpr const char* kPrinces = "Panel/Bg/Prince";
    static constexpr const char* kPrinceBackground = "Panel/Bg/BgImage";
    static constexpr const char* kHearts = "HeartsParticles";
    static constexpr int kPrinceBackgrounds = 3;
    static constexpr int kHeartTextures = 4;
    static constexpr float kHeartsSeconds = 5;
    // The back-key state while the rate prompt is open.
    static constexpr int kRatePromptOpen = 4;
    static constexpr float kPopUpCloseSeconds = 1.2f;
    static constexpr int kDragThreshold = 55;
    // The launch at which the first of `disabledObjects` comes back in "Main".
    static constexpr int kLaunchShowingFirstDisabled = 3;
    // The special offer that comes back then, and the back-key state while it is open.
    static constexpr const char* kSpecialOfferPopUp = "PopUps/PopUpSpecialOffer";
    static constexpr int kSpecialOfferOpen = 5;
    // The back-key state in "Main" while a cross-promotion pop-up is open.
    static constexpr int kCrossPromotionOpen = 3;

    void OnCreated() override;
    void OnFirstFrame() override;
    // The back key.
    void OnFrame() override;

    // Menus and objects.
    void ShowMenu(GameObject* menu);
    void CloseMenu(GameObject* menu);
    void EnableObject(GameObject* obj);
    void DisableObject(GameObject* obj);

    // Pop-ups: shown at once; closed by their animation and switched off 1.2 seconds later.
    void ShowPopUpMenu(GameObject* menu);
    void ClosePopUpMenu(GameObject* menu);
    void ChangePopUpType(int type);
    Sequence HidePopUp(Handle<GameObject> menu);

    // Messages.
    void ShowMessage(std::string message);
    void ShowPopUpMessage(const std::string& title, const std::string& message);
    void ShowPopUpMessageTitleText(std::string title);
    void ShowPopUpMessageCustomMessageText(std::string message);
    void ShowPopUpDialog(const std::string& title, const std::string& message);
    void ShowPopUpDialogTitleText(std::string title);
    void ShowPopUpDialogCustomMessageText(std::string message);

    // Scene changes.
    void LoadSceneForward(int scene);
    void LoadSceneBackward(int scene);
    void StartLoading();
    void LoadScene(std::string sceneName);
    void LoadSceneAsync(std::string sceneName);

    // The prince: which one shows, his background, the hearts.
    void ChangePrince(int number);
    void ChangePrinceBG();
    void ParticlesPrinceOn();
    Sequence ParticklesOnOff();

    // Ad relays, to the one AdsManager. The numbers and texts are recorded for the ads side; nothing reads
    // them yet.
    void ShowInterstitial(int ID);
    void WatchVideoReward(int ID);
    void WatchVideoUnlockItem(int ID);
    void WatchVideoUnlockGirl(int ID);
    void ClickedPrince(int nmb);
    void UnlockItemClicked(std::string categoryAndItem);
    // Opens the privacy policy in the browser (the device opens only web addresses).
    void OpenPrivacyPolicyLink();

    // Sound relays.
    void PlayButtonClick();
    void PlayCategorySelection();
    void PlayChangeCloath();

    // Item relays: each records its argument, unchecked, in one field of GlobalVariables.
    void ChangeCurrentHair(int newHair);
    void ChangeCurrentHeadWear(int newHeadWear);
    void ChangeCurrentShirt(int newShirt);
    void ChangeCurrentPants(int newPants);
    void ChangeCurrentDress(int newDress);
    void ChangeCurrentBag(int newBag);
    void ChangeCurrentShoes(int newShoes);
    void ChangeActiveDress(bool isActive);

    Handle<Menu> currentMenu;
    std::vector<const SpriteAsset*> PrinceBG;
    std::vector<Handle<GameObject>> disabledObjects;

    // Back-key state: which pop-up is open (1: none).
    static inline int popupType = 1;
    static inline int currentShoes = 0;

    // The cross-promotion pop-up of the remote document belongs to the objects that survive every scene,
    // so it lies over whatever scene is on. Its owner reports it here as it opens and as its own button
    // closes it. The back key closes it before anything else; in "Main" it counts as the cross-promotion
    // pop-up of the back-key states, whether it came before "Main" or while "Main" was on.
    static void PopUpOverScenesShown(Engine& engine, GameObject& popUp);
    static void PopUpOverScenesClosed(Engine& engine);
    // The pop-up over every scene while it is on and open; null otherwise.
    static GameObject* OpenPopUpOverScenes();

  private:
    GameObject& Below(const char* path) const;
    Text& Label(const char* path) const;
    // The message label's text; its box shows only when there is something to read.
    void SetMessageText(std::string message);
    Animator& CurtainAnimator() const;
    void StartSceneChange(int scene, bool forward);
    void CloseCurtain(const char* state);
    bool InMainScene() const;
    void RateTrigger();
    bool CloseThePopUpOverScenes();
    // The message pop-up is on and open (not closing).
    bool MessageOpen();
    static bool SceneCrossPromotionOpen(Engine& engine);
    static inline Handle<GameObject> popUpOverScenes;

    Handle<Menu> currentPopUpMenu;
    int currentPrince = 0;
    Color Siva{0.60784f, 0.60784f, 0.60784f, 1};
    int currentPrinceBG = 0;
    bool particklesOn = false;
    Handle<GameObject> ratePopUp;
    Handle<GameObject> crossPromotionInterstitial;
};

}  // namespace velmora
