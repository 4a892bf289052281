/*
 * Runs a scene's menus, pop-ups, curtain and back key, and passes button presses on to the ads,
 * the sound and the shared game state. Showing a panel and recording it for the back key are
 * separate steps: popupType holds a number whose meaning depends on the scene, and whoever opens a
 * pop-up sets it. The back key looks that number up in a rule table. Scene changes leave a number
 * in GlobalVariables and close the curtain, whose animation opens the transition scene that reads
 * it. Closing a pop-up takes time, so it runs as a sequence.
 */
#include "shell/menu_manager.h"

#include <stdexcept>

#include "core/global_variables.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/device.h"
#include "platform/os/random.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/text.h"
#include "shell/game_interfaces.h"
#include "shell/menu.h"
#include "shell/rate.h"
#include "shell/sound_manager.h"
#include "shell/splash_scene.h"

namespace velmora {

// "HidePopUp" and "ParticklesOnOff" are also started by name further down, so a changed name here
// must change there too.
void MenuManager::Bind(ClassBinder<MenuManager>& b) {
    b.Field("currentMenu", &MenuManager::currentMenu)
        .Field("currentPopUpMenu", &MenuManager::currentPopUpMenu, Settable::No)
        .Field("currentPrince", &MenuManager::currentPrince, Settable::No)
        .Field("Siva", &MenuManager::Siva, Settable::No)
        .Field("currentPrinceBG", &MenuManager::currentPrinceBG, Settable::No)
        .Field("particklesOn", &MenuManager::particklesOn, Settable::No)
        .Field("PrinceBG", &MenuManager::PrinceBG)
        .Field("disabledObjects", &MenuManager::disabledObjects)
        .Field("ratePopUp", &MenuManager::ratePopUp, Settable::No)
        .Field("crossPromotionInterstitial", &MenuManager::crossPromotionInterstitial, Settable::No);
    b.Static("popupType", &popupType).Static("currentShoes", &currentShoes);
    // These values are static and outlive a single manager, so they need a reset of their own. A
    // popupType of 1 means that no pop-up is open.
    b.Reset([] {
        popupType = 1;
        currentShoes = 0;
        popUpOverScenes.Reset();
    });

    b.Op("ShowMenu", &MenuManager::ShowMenu)
        .Op("CloseMenu", &MenuManager::CloseMenu)
        .Op("EnableObject", &MenuManager::EnableObject)
        .Op("DisableObject", &MenuManager::DisableObject)
        .Op("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
        .Op("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
        .Op("ChangePopUpType", &MenuManager::ChangePopUpType)
        .Op("HidePopUp", &MenuManager::HidePopUp)
        .Op("ShowMessage", &MenuManager::ShowMessage)
        .Op("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
        .Op("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText)
        .Op("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
        .Op("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText)
        .Op("LoadSceneForward", &MenuManager::LoadSceneForward)
        .Op("LoadSceneBackward", &MenuManager::LoadSceneBackward)
        .Op("StartLoading", &MenuManager::StartLoading)
        .Op("LoadScene", &MenuManager::LoadScene)
        .Op("LoadSceneAsync", &MenuManager::LoadSceneAsync)
        .Op("ChangePrince", &MenuManager::ChangePrince)
        .Op("ChangePrinceBG", &MenuManager::ChangePrinceBG)
        .Op("ParticlesPrinceOn", &MenuManager::ParticlesPrinceOn)
        .Op("ParticklesOnOff", &MenuManager::ParticklesOnOff)
        .Op("ShowInterstitial", &MenuManager::ShowInterstitial)
        .Op("WatchVideoReward", &MenuManager::WatchVideoReward)
        .Op("WatchVideoUnlockItem", &MenuManager::WatchVideoUnlockItem)
        .Op("WatchVideoUnlockGirl", &MenuManager::WatchVideoUnlockGirl)
        .Op("ClickedPrince", &MenuManager::ClickedPrince)
        .Op("UnlockItemClicked", &MenuManager::UnlockItemClicked)
        .Op("OpenPrivacyPolicyLink", &MenuManager::OpenPrivacyPolicyLink)
        .Op("PlayButtonClick", &MenuManager::PlayButtonClick)
        .Op("PlayCategorySelection", &MenuManager::PlayCategorySelection)
        .Op("PlayChangeCloath", &MenuManager::PlayChangeCloath)
        .Op("ChangeCurrentHair", &MenuManager::ChangeCurrentHair)
        .Op("ChangeCurrentHeadWear", &MenuManager::ChangeCurrentHeadWear)
        .Op("ChangeCurrentShirt", &MenuManager::ChangeCurrentShirt)
        .Op("ChangeCurrentPants", &MenuManager::ChangeCurrentPants)
        .Op("ChangeCurrentDress", &MenuManager::ChangeCurrentDress)
        .Op("ChangeCurrentBag", &MenuManager::ChangeCurrentBag)
        .Op("ChangeCurrentShoes", &MenuManager::ChangeCurrentShoes)
        .Op("ChangeActiveDress", &MenuManager::ChangeActiveDress);
}

// ---------------------------------------------------------------- helpers

GameObject& MenuManager::Below(const char* path) const {
    // The path starts at this manager's own object. A missing object throws with both paths in the
    // text, so callers can use the result without a check.
    GameObject* o = gameObject().Find(path);
    if (!o)
        throw MissingReference("no object \"" + std::string(path) + "\" below \"" + gameObject().Path() +
                               "\"");
    return *o;
}

Text& MenuManager::Label(const char* path) const {
    Text* t = Below(path).Get<Text>();
    if (!t) throw MissingReference("the object \"" + std::string(path) + "\" has no Text");
    return *t;
}

// Needed both when the curtain opens in OnCreated and when it closes in CloseCurtain.
Animator& MenuManager::CurtainAnimator() const {
    Animator* a = Below(kCurtainAnimator).Get<Animator>();
    if (!a) throw MissingReference("the curtain \"" + std::string(kCurtainAnimator) + "\" has no Animator");
    return *a;
}

bool MenuManager::InMainScene() const {
    return engine().CurrentSceneName() == "Main";
}

namespace {
// Lets the menu and pop-up methods take plain objects, as content hands them over, and still
// insist on a Menu component.
Menu& MenuOf(GameObject& obj) {
    Menu* m = obj.Get<Menu>();
    if (!m) throw MissingReference("the panel \"" + obj.Path() + "\" has no Menu");
    return *m;
}
// Turns a null argument into an exception that names the operation it was given to.
GameObject& Given(GameObject* obj, const char* what) {
    if (!obj) throw MissingReference(std::string(what) + ": no object given");
    return *obj;
}
}  // namespace

// ---------------------------------------------------------------- creation and first frame

void MenuManager::OnCreated() {
    // The number left by the last scene would otherwise choose this scene's first back-key rule.
    popupType = 1;
    // A list or carousel starts dragging only once the finger has moved 55 pixels.
    if (GameObject* es = engine().Find("EventSystem"); es && es->Get<EventSystem>())
        es->Get<EventSystem>()->pixelDragThreshold = kDragThreshold;
    else
        engine().LogLine("MenuManager: the scene has no active \"EventSystem\"");
    if (InMainScene())
        if (SoundManager* sound = SoundManager::Instance(engine())) sound->Play_GameplayMusic();
    // The curtain that closed over the last scene opens over this one and then switches itself off.
    Below(kLoadingMenu).SetActive(true);
    CurtainAnimator().Play("Departing");
}

// The order matters: pop-ups that are on are noted first, then the listed objects go off, and only
// in "Main" do the launch count, the back-key state, the first menu and the rating prompt follow.
void MenuManager::OnFirstFrame() {
    const bool main = InMainScene();
    if (main) {
        // Kept only when the pop-up is on at this moment.
        auto activeBelow = [this](const char* path) {
            GameObject* o = gameObject().Find(path);
            return o && o->activeInHierarchy() ? o->handle() : Handle<GameObject>();
        };
        // Looked up before the loop below, which may switch these same pop-ups off.
        crossPromotionInterstitial = activeBelow(kCrossPromotionPopUp);
        ratePopUp = activeBelow(kRatePopUp);
    }
    for (auto& obj : disabledObjects)
        if (obj) obj->SetActive(false);
    if (!main) return;

    // Counts the first frames of "Main" in this run: 1 on the first visit, 2 on the first return.
    // RateTrigger tests this number.
    GlobalVariables::appStarted += 1;
    const int launches = engine().Require<PreferenceStore>().GetInt(SplashScene::kLaunchCountKey, 0);
    // Has to come after the loop above, which has just switched this object off. It comes back on
    // only at exactly this launch count, not at higher ones.
    if (launches == kLaunchShowingFirstDisabled && !disabledObjects.empty() && disabledObjects.front())
        disabledObjects.front()->SetActive(true);
    // The special offer opens by itself rather than through a button that would say so: the back key has
    // to close it first. Its own buttons put the state back when they close it.
    if (GameObject* offer = gameObject().Find(kSpecialOfferPopUp); offer && offer->activeInHierarchy())
        popupType = kSpecialOfferOpen;
    // The remote document's pop-up, when it came up in an earlier scene, lies over this one's (it is drawn
    // last): the back key closes it first.
    if (OpenPopUpOverScenes()) popupType = kCrossPromotionOpen;
    // The content's first menu is switched off and on again and ends open.
    ShowMenu(&currentMenu->gameObject());
    // Comes last because the prompt's state replaces the one set above. A pop-up lying over the
    // scenes is still closed first, since OnFrame asks for it before it reads popupType.
    RateTrigger();
}

// Asks for a rating when three things hold: this is at least the second visit to "Main" in the
// run, no rating is stored, and enough launches have been counted.
void MenuManager::RateTrigger() {
    // The start of "Main" right after the splash never asks; only a return to it later in the run does.
    if (GlobalVariables::appStarted < 2) return;
    PreferenceStore& prefs = engine().Require<PreferenceStore>();
    // A stored value other than 0 ends the asking for good; a missing key and a stored 0 both let
    // the check go on.
    if (prefs.HasKey(Rate::kAlreadyRatedKey)) {
        Rate::alreadyRated = prefs.GetInt(Rate::kAlreadyRatedKey, 0);
        if (Rate::alreadyRated != 0) return;
    } else {
        Rate::alreadyRated = 0;
    }
    Rate::appStartedNumber = prefs.GetInt(SplashScene::kLaunchCountKey, 0);
    engine().LogLine("appStartedNumber " + std::to_string(Rate::appStartedNumber));
    // Too few launches leave the stored count untouched, so it can keep growing towards the limit.
    if (Rate::appStartedNumber < Rate::kLaunchesBeforePrompt) return;
    // Launch counting starts over: the splash counts 1 at the next launch.
    Rate::appStartedNumber = 0;
    // Saved before the prompt is shown, so the count starts over however the player answers.
    prefs.SetInt(SplashScene::kLaunchCountKey, 0);
    prefs.Save();
    popupType = kRatePromptOpen;
    // The prompt comes up as every pop-up does; the back key now closes it first.
    ShowPopUpMenu(&Below(kRatePopUp));
}

// ---------------------------------------------------------------- the back key

namespace {
enum class BackAction { Quit, Close, Show };
// One line of the back key's table: in this scene and state, do the action on the path and move to
// next. State numbers belong to their scene: 4 is the rating pop-up in "Main" but the message in
// "DressUp". Stacked pop-ups lead back one step at a time: in "DressUp", 12 closes the closet
// question and leaves 11, which closes the closet panel and leaves 1.
struct BackKeyRule {
    const char* scene;
    int state;  // popupType: which pop-up is open
    BackAction action;
    const char* path;  // below "Canvas"
    int next;          // popupType afterwards
};

// Scenes and states without a rule ("Contest" among them) leave the back key unanswered.
constexpr BackKeyRule kBackKeyRules[] = {
    {"Main", 1, BackAction::Quit, nullptr, 1},
    {"Main", 2, BackAction::Close, MenuManager::kOfferWallPopUp, 1},
    {"Main", 3, BackAction::Close, MenuManager::kCrossPromotionPopUp, 1},
    {"Main", 4, BackAction::Close, MenuManager::kRatePopUp, 1},
    {"Main", 5, BackAction::Close, MenuManager::kSpecialOfferPopUp, 1},
    {"Main", 6, BackAction::Close, MenuManager::kShop, 1},
    {"Main", 7, BackAction::Close, MenuManager::kMessagePopUp, 6},
    {"Main", 9, BackAction::Close, MenuManager::kLanguagePopUp, 1},
    {"GirlSelection", 1, BackAction::Show, MenuManager::kBackPopUp, 2},
    {"GirlSelection", 2, BackAction::Close, MenuManager::kBackPopUp, 1},
    {"DressUp", 1, BackAction::Show, MenuManager::kBackPopUp, 2},
    {"DressUp", 2, BackAction::Close, MenuManager::kBackPopUp, 1},
    {"DressUp", 3, BackAction::Close, MenuManager::kShop, 1},
    {"DressUp", 4, BackAction::Close, MenuManager::kMessagePopUp, 3},
    {"DressUp", 10, BackAction::Close, MenuManager::kUnlockPopUp, 1},
    {"DressUp", 11, BackAction::Close, MenuManager::kClosetPanel, 1},
    {"DressUp", 12, BackAction::Close, MenuManager::kClosetQuestion, 11},
    {"BoySelection", 1, BackAction::Show, MenuManager::kBackPopUp, 2},
    {"BoySelection", 2, BackAction::Close, MenuManager::kBackPopUp, 1},
    {"BoySelection", 3, BackAction::Close, MenuManager::kShop, 1},
    {"BoySelection", 4, BackAction::Close, MenuManager::kMessagePopUp, 3},
    {"BoySelection", 5, BackAction::Close, MenuManager::kSavePictureDialog, 1},
    {"BoySelection", 12, BackAction::Close, MenuManager::kClosetQuestion, 1},
};

// The pair of scene and state is the key, so a new rule needs a pair not yet in the table; of two
// equal pairs the first would win.
const BackKeyRule* BackKeyRuleFor(std::string_view scene, int state) {
    for (const BackKeyRule& r : kBackKeyRules)
        if (r.scene == scene && r.state == state) return &r;
    return nullptr;
}
}  // namespace

// One release of the back key closes or opens at most one thing. The pop-up over the scenes comes
// first, then an open message that is not the current rule's own target, then the rule itself.
void MenuManager::OnFrame() {
    if (!engine().input().BackReleasedThisFrame()) return;
    // It needs no rule, so the key closes it even in a scene that has none, such as "Contest".
    if (CloseThePopUpOverScenes()) return;
    const BackKeyRule* rule = BackKeyRuleFor(engine().CurrentSceneName(), popupType);
    // Comes before the message check, so in a state without a rule an open message stays as well.
    if (!rule) return;
    // The message lies over the scene's other pop-ups (it is the last of them), and code opens it over
    // whatever is up without a state of its own (the camera's message over the save-picture dialog): the
    // back key closes what the player sees first, and the state stays for what comes back under it.
    const bool closesTheMessage =
        rule->action == BackAction::Close && rule->path == std::string_view(kMessagePopUp);
    // In "BoySelection" with state 5 and a message over the save-picture dialog, the first press
    // closes the message and keeps 5; the second finds no open message and closes the dialog,
    // leaving 1.
    if (!closesTheMessage && MessageOpen()) {
        ClosePopUpMenu(&Below(kMessagePopUp));
        return;
    }
    switch (rule->action) {
        case BackAction::Quit:
            // At once: no confirmation and no advertisement first.
            engine().RequestQuit();
            return;
        case BackAction::Close:
            ClosePopUpMenu(&Below(rule->path));
            break;
        case BackAction::Show:
            ShowPopUpMenu(&Below(rule->path));
            break;
    }
    // Set at once, while a closing panel is still on screen, so the next press already follows the
    // new state.
    popupType = rule->next;
}

// Needs both an active object and the open flag. HidePopUp clears the flag before its wait, so a
// message that is still closing no longer counts and cannot take a second press.
bool MenuManager::MessageOpen() {
    GameObject* message = gameObject().Find(kMessagePopUp);
    Menu* menu = message && message->activeInHierarchy() ? message->Get<Menu>() : nullptr;
    return menu && menu->IsOpen();
}

// Returns the pop-up only while it exists, is active and has its flag set; in any other case the
// back key passes on to the scene's own pop-ups.
GameObject* MenuManager::OpenPopUpOverScenes() {
    GameObject* popUp = popUpOverScenes.get();
    if (!popUp || !popUp->activeInHierarchy()) return nullptr;
    Menu* menu = popUp->Get<Menu>();
    return menu && menu->IsOpen() ? popUp : nullptr;
}

// Looks at the pop-up that belongs to the scene's own "Canvas", not at the one in popUpOverScenes.
// A missing canvas, pop-up or Menu counts as closed.
bool MenuManager::SceneCrossPromotionOpen(Engine& engine) {
    GameObject* canvas = engine.Find("Canvas");
    GameObject* own = canvas ? canvas->Find(kCrossPromotionPopUp) : nullptr;
    Menu* menu = own && own->activeInHierarchy() ? own->Get<Menu>() : nullptr;
    return menu && menu->IsOpen();
}

// The handle is kept in whichever scene the pop-up appears, but the state is set only in "Main":
// its number for cross-promotion, 3, stands for the shop in "DressUp" and "BoySelection".
void MenuManager::PopUpOverScenesShown(Engine& engine, GameObject& popUp) {
    popUpOverScenes = popUp.handle();
    if (engine.CurrentSceneName() == "Main") popupType = kCrossPromotionOpen;
}

void MenuManager::PopUpOverScenesClosed(Engine& engine) {
    // "Main"'s own cross-promotion pop-up may still be open under it; then the state stays.
    if (engine.CurrentSceneName() == "Main" && popupType == kCrossPromotionOpen &&
        !SceneCrossPromotionOpen(engine))
        popupType = 1;
}

// True tells OnFrame that this press has been used up.
bool MenuManager::CloseThePopUpOverScenes() {
    GameObject* popUp = OpenPopUpOverScenes();
    if (!popUp) return false;
    ClosePopUpMenu(popUp);
    // Elsewhere it has no state of its own: what lies under it keeps its state.
    PopUpOverScenesClosed(engine());
    return true;
}

// ---------------------------------------------------------------- the prince

void MenuManager::ChangePrince(int number) {
    GameObject& princes = Below(kPrinces);
    // Checked first: a number with no prince would leave the display empty and the next change failing.
    if (number < 0 || static_cast<size_t>(number) >= princes.childCount())
        throw std::out_of_range("ChangePrince: no prince " + std::to_string(number) + ", \"" +
                                std::string(kPrinces) + "\" has " + std::to_string(princes.childCount()));
    // Relies on currentPrince being a valid child index, which the check above keeps true for
    // later calls.
    princes.child(static_cast<size_t>(currentPrince))->SetActive(false);
    currentPrince = number;
    // Switched on after the old one goes off, so choosing the prince already shown leaves him on.
    princes.child(static_cast<size_t>(number))->SetActive(true);
}

void MenuManager::ChangePrinceBG() {
    // Steps through the backgrounds and wraps at the end: if kPrinceBackgrounds were 3, the index
    // would run 0, 1, 2, 0.
    currentPrinceBG = currentPrinceBG >= kPrinceBackgrounds - 1 ? 0 : currentPrinceBG + 1;
    Image* image = Below(kPrinceBackground).Get<Image>();
    if (!image)
        throw MissingReference("the prince's background \"" + std::string(kPrinceBackground) +
                               "\" has no Image");
    // PrinceBG comes from content and needs at least kPrinceBackgrounds entries; at() throws when
    // the index lies past its end.
    image->sprite = PrinceBG.at(static_cast<size_t>(currentPrinceBG));
}

// Returns right away; the effect runs on as a sequence started by its bound name.
void MenuManager::ParticlesPrinceOn() {
    StartSequence("ParticklesOnOff", Value());
}

// Plays the hearts with a randomly picked texture for kHeartsSeconds, then stops them.
// particklesOn is up for that whole time and guards against a second run.
Sequence MenuManager::ParticklesOnOff() {
    // One effect at a time: a request while one runs is dropped.
    if (particklesOn) co_return;
    GameObject& hearts = Below(kHearts);
    ParticleSystem* particles = hearts.Get<ParticleSystem>();
    ParticleTextureList* textures = hearts.Get<ParticleTextureList>();
    if (!particles || !textures)
        throw MissingReference("\"" + std::string(kHearts) +
                               "\" needs a ParticleSystem and an ImageHolderForParticles");
    const int pick = engine().Require<Random>().Range(0, kHeartTextures);
    const SpriteAsset* texture = textures->ParticleTextures().at(static_cast<size_t>(pick));
    // Raised only after the lookups that can throw. Raised earlier, a failed one would leave it up
    // and later requests would be dropped.
    particklesOn = true;
    particles->texture = texture;
    particles->Play();
    // A handle, because the particle system may be gone when the wait ends; it is tested before
    // the stop.
    Handle<ParticleSystem> running = HandleOf(particles);
    co_await WaitSeconds(kHeartsSeconds);
    if (running) running->Stop();
    particklesOn = false;
}

// ---------------------------------------------------------------- menus and objects

void MenuManager::ShowMenu(GameObject* menu) {
    // Checked before the current menu is touched, so a null argument leaves that menu open.
    GameObject& target = Given(menu, "ShowMenu");
    // The old menu goes off first. When the target is the current menu itself, it is switched off
    // here and on again below, and ends open.
    if (Menu* current = currentMenu.get()) {
        current->SetIsOpen(false);
        current->gameObject().SetActive(false);
    }
    Menu& next = MenuOf(target);
    currentMenu = HandleOf(&next);
    target.SetActive(true);
    next.SetIsOpen(true);
}

// Switches the object off at once, without the wait that HidePopUp leaves for a closing animation.
// A null menu is ignored, and currentMenu is not changed.
void MenuManager::CloseMenu(GameObject* menu) {
    if (!menu) return;
    MenuOf(*menu).SetIsOpen(false);
    menu->SetActive(false);
}

void MenuManager::EnableObject(GameObject* obj) {
    // activeSelf is the object's own switch: an object that is on below an inactive parent is left
    // alone and stays hidden.
    if (obj && !obj->activeSelf()) obj->SetActive(true);
}

void MenuManager::DisableObject(GameObject* obj) {
    engine().LogLine("Disable Object");
    if (obj && obj->activeSelf()) obj->SetActive(false);
}

// ---------------------------------------------------------------- pop-ups

void MenuManager::ShowPopUpMenu(GameObject* menu) {
    // Leaves popupType alone: the caller, or the button through ChangePopUpType, has to set the
    // state that lets the back key close this pop-up.
    GameObject& target = Given(menu, "ShowPopUpMenu");
    target.SetActive(true);
    Menu& m = MenuOf(target);
    // Remembers the pop-up shown last; closing it does not clear this handle.
    currentPopUpMenu = HandleOf(&m);
    m.SetIsOpen(true);
}

void MenuManager::ClosePopUpMenu(GameObject* menu) {
    // Passes a handle rather than the pointer, since the object may be destroyed while the
    // sequence waits.
    StartSequence("HidePopUp", Value(menu ? menu->handle() : Handle<GameObject>()));
}

// Lets content set the back-key state when its buttons open or close a pop-up. The number must be
// one the current scene has a rule for, or the key goes unanswered.
void MenuManager::ChangePopUpType(int type) {
    popupType = type;
}

// Closes in two steps: the cleared flag starts the closing animation, and the object goes off only
// after kPopUpCloseSeconds, so the animation can be seen.
Sequence MenuManager::HidePopUp(Handle<GameObject> menu) {
    MenuOf(*menu).SetIsOpen(false);
    co_await WaitSeconds(kPopUpCloseSeconds);
    // A pop-up shown again while it was closing stays on.
    if (!menu) co_return;
    // The open flag decides: ShowPopUpMenu sets it again, so a pop-up reopened during the wait is
    // recognised here.
    if (Menu* m = menu->Get<Menu>(); m && m->IsOpen()) co_return;
    menu->SetActive(false);
}

// ---------------------------------------------------------------- messages

void MenuManager::ShowMessage(std::string message) {
    engine().LogLine(message);
}

// Shared by the message methods, so the box is switched on or off anew for each text, and a real
// message after a blank one brings it back.
void MenuManager::SetMessageText(std::string message) {
    Text& label = Label(kMessageText);
    // A message of only spaces (a save reports " ") shows the title alone, not an empty box under it.
    const bool blank = message.find_first_not_of(" \t\r\n") == std::string::npos;
    // The text is moved away here, so the test for blanks has to come before.
    label.SetText(std::move(message));
    if (GameObject* box = label.gameObject().parent()) box->SetActive(!blank);
}

// Fills in both texts before the pop-up is shown, so it does not open with the last message.
void MenuManager::ShowPopUpMessage(const std::string& title, const std::string& message) {
    Label(kMessageTitle).SetText(title);
    SetMessageText(message);
    ShowPopUpMenu(&Below(kMessagePopUp));
}

// Sets the title without opening anything. Content that passes one text per call gives the title
// first, then the message, which opens the pop-up.
void MenuManager::ShowPopUpMessageTitleText(std::string title) {
    Label(kMessageTitle).SetText(std::move(title));
}

void MenuManager::ShowPopUpMessageCustomMessageText(std::string message) {
    SetMessageText(std::move(message));
    ShowPopUpMenu(&Below(kMessagePopUp));
}

// Dialogs have no panel of their own: the three dialog methods pass their texts on to the message
// pop-up.
void MenuManager::ShowPopUpDialog(const std::string& title, const std::string& message) {
    ShowPopUpMessage(title, message);
}

void MenuManager::ShowPopUpDialogTitleText(std::string title) {
    ShowPopUpMessageTitleText(std::move(title));
}

void MenuManager::ShowPopUpDialogCustomMessageText(std::string message) {
    ShowPopUpMessageCustomMessageText(std::move(message));
}

// ---------------------------------------------------------------- scene changes

void MenuManager::CloseCurtain(const char* state) {
    // OnCreated's curtain has switched itself off by now, so it is switched on again before the
    // closing state plays.
    Below(kLoadingMenu).SetActive(true);
    CurtainAnimator().Play(state);
}

// First step of a scene change. The number is stored before the curtain starts, because the
// transition scene reads it later: LoadSceneForward(2) stores 2, "Arrival" ends by loading
// "LoadingTransition", and Loading opens "DressUp" from there.
void MenuManager::StartSceneChange(int scene, bool forward) {
    GlobalVariables::sceneToLoad = scene;
    GlobalVariables::loadSceneForward = forward;
    // The curtain's closing animation ends by opening the transition scene.
    CloseCurtain("Arrival");
}

void MenuManager::LoadSceneForward(int scene) {
    StartSceneChange(scene, true);
}

// Differs from the forward call only in the flag; the scene numbers are the same both ways.
void MenuManager::LoadSceneBackward(int scene) {
    StartSceneChange(scene, false);
}

// Plays another closing state and stores no scene number, so sceneToLoad keeps its last value.
void MenuManager::StartLoading() {
    CloseCurtain("Arriving");
}

// Loads by name, without the curtain or sceneToLoad. An empty name or an exception from the engine
// ends in the log and does not reach the caller.
void MenuManager::LoadScene(std::string sceneName) {
    if (sceneName.empty()) {
        engine().LogLine("Can't load scene: Level name to set");
        return;
    }
    try {
        engine().LoadScene(sceneName);
    } catch (const std::exception& e) {
        engine().LogLine(std::string("Can't load scene: ") + e.what());
    }
}

void MenuManager::LoadSceneAsync(std::string sceneName) {
    if (sceneName.empty()) {
        engine().LogLine("Can't load scene: Level name to set");
        return;
    }
    try {
        // The catch covers only what this call throws itself, not a failure that shows up after it
        // has returned.
        engine().LoadSceneAsync(sceneName);
    } catch (const std::exception& e) {
        engine().LogLine(std::string("Can't load scene: ") + e.what());
    }
}

// ---------------------------------------------------------------- ad relays

void MenuManager::ShowInterstitial(int) {
    // Like the other relays, this throws MissingReference through AdRelay::Get when no ads module
    // is installed.
    AdRelay::Get().showInterstitial();
}

// The number is not used: the reward, item and girl versions all ask for the same rewarded video.
// What the video pays is settled elsewhere, as VideoGift does by asking for the ad's result before
// it calls this.
void MenuManager::WatchVideoReward(int) {
    AdRelay::Get().showRewarded();
}

void MenuManager::WatchVideoUnlockItem(int) {
    AdRelay::Get().showRewarded();
}

void MenuManager::WatchVideoUnlockGirl(int) {
    AdRelay::Get().showRewarded();
}

void MenuManager::ClickedPrince(int nmb) {
    const AdRelay& ads = AdRelay::Get();
    // The choice is recorded before the video is asked for, so it is in place when the ad starts.
    ads.princeClicked(nmb);
    ads.showRewarded();
}

// Only records the item; the video itself is a separate call.
void MenuManager::UnlockItemClicked(std::string categoryAndItem) {
    AdRelay::Get().itemClicked(std::move(categoryAndItem));
}

void MenuManager::OpenPrivacyPolicyLink() {
    const std::string link = AdRelay::Get().privacyPolicyLink();
    // The device service may be absent; then nothing opens.
    if (Device* device = engine().services().device) device->OpenUrl(link);
}

// ---------------------------------------------------------------- relays

void MenuManager::PlayButtonClick() {
    // The sound manager may be missing, and the press then stays silent instead of failing.
    if (SoundManager* sound = SoundManager::Instance(engine())) sound->Play_ButtonClick();
}

void MenuManager::PlayCategorySelection() {
    if (SoundManager* sound = SoundManager::Instance(engine())) sound->Play_CategorySelection();
}

void MenuManager::PlayChangeCloath() {
    if (SoundManager* sound = SoundManager::Instance(engine())) sound->Play_ChangeCloath();
}

// This setter and those below only store the number in GlobalVariables; they check no range and
// redraw nothing.
void MenuManager::ChangeCurrentHair(int newHair) {
    GlobalVariables::currentHair = newHair;
}
void MenuManager::ChangeCurrentHeadWear(int newHeadWear) {
    // Headwear is kept in currentPamPam, so code that needs it must read that variable.
    GlobalVariables::currentPamPam = newHeadWear;
}
void MenuManager::ChangeCurrentShirt(int newShirt) {
    GlobalVariables::currentShirt = newShirt;
}
void MenuManager::ChangeCurrentPants(int newPants) {
    GlobalVariables::currentPants = newPants;
}
void MenuManager::ChangeCurrentDress(int newDress) {
    GlobalVariables::currentDress = newDress;
}
void MenuManager::ChangeCurrentBag(int newBag) {
    // The bag is kept in currentSocks.
    GlobalVariables::currentSocks = newBag;
}
void MenuManager::ChangeCurrentShoes(int newShoes) {
    // Writes the shared variable, not this class's static currentShoes, which keeps its value.
    GlobalVariables::currentShoes = newShoes;
}
void MenuManager::ChangeActiveDress(bool isActive) {
    GlobalVariables::DressActive = isActive;
}

}  // namespace velmora
