/*
 * Turns a press in the rate pop-up into a stored answer, lit stars and, for a high rating, a visit
 * to the store page. A star press goes through RateClicked, which saves the answer and starts the
 * ActivateStars sequence; NoThanks saves and closes directly. Closing goes through the MenuManager
 * on "Canvas". The store address passes from the settings to rateURL in two steps, at creation and
 * on the first frame.
 */
#include "shell/rate.h"

#include "platform/content/settings.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/device.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "shell/menu.h"
#include "shell/menu_manager.h"

namespace velmora {

void Rate::Bind(ClassBinder<Rate>& b) {
    b.Field("rateURL", &Rate::rateURL, Settable::No)
        .Field("rateUrlAndroid", &Rate::rateUrlAndroid, Settable::No)
        .Field("rateUrlIOS", &Rate::rateUrlIOS, Settable::No)
        .Field("rateUrlWinPhone", &Rate::rateUrlWinPhone, Settable::No)
        .Field("rateUrlWinStore", &Rate::rateUrlWinStore, Settable::No)
        .Field("rateUrlMAC", &Rate::rateUrlMAC, Settable::No)
        .Field("rateClicked", &Rate::rateClicked, Settable::No);
    b.Static("appStartedNumber", &appStartedNumber).Static("alreadyRated", &alreadyRated);
    // The two class-wide values belong to no single object, so they need this reset to return to
    // their starting values.
    b.Reset([] {
        appStartedNumber = 0;
        alreadyRated = 0;
    });
    b.Op("RateClicked", &Rate::RateClicked)
        .Op("ShowRateMenu", &Rate::ShowRateMenu)
        .Op("HideRateMenu", &Rate::HideRateMenu)
        .Op("NoThanks", &Rate::NoThanks)
        .Op("ActivateStars", &Rate::ActivateStars);
}

std::string Rate::StarPath(int star) {
    const std::string i = std::to_string(star);
    return std::string(kPopUpName) + "/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + i + "/Star" +
           i;
}

void Rate::OnCreated() {
    if (const Settings* s = engine().services().settings) rateUrlAndroid = s->storeUrl;
}

void Rate::OnFirstFrame() {
    rateURL = rateUrlAndroid;
}

void Rate::RateClicked(int number) {
    // The first star pressed is the answer; the others on this pop-up change nothing.
    if (rateClicked) return;
    // Saved before the sequence starts, so the answer does not depend on the sequence's waits
    // running to their end.
    StoreAnswer();
    rateClicked = true;
    StartSequence("ActivateStars", Value(number));
}

// Only plays the opening animation; it does not switch the pop-up's object on.
void Rate::ShowRateMenu() {
    Animator* animator = gameObject().Get<Animator>();
    if (!animator) throw MissingReference("the rate pop-up \"" + gameObject().Path() + "\" has no Animator");
    animator->Play("Open");
}

void Rate::HideRateMenu(GameObject* menu) {
    GameObject* canvas = engine().Find("Canvas");
    MenuManager* manager = canvas ? canvas->Get<MenuManager>() : nullptr;
    if (!manager) throw MissingReference("no MenuManager on \"Canvas\"");
    manager->ClosePopUpMenu(menu);
}

void Rate::NoThanks() {
    StoreAnswer();
    ClosePopUp();
}

// Sets the class-wide value and the stored preference together so that they agree. Repeated calls
// write the same 1, so the second store at the end of ActivateStars changes nothing.
void Rate::StoreAnswer() {
    alreadyRated = 1;
    PreferenceStore& prefs = engine().Require<PreferenceStore>();
    prefs.SetInt(kAlreadyRatedKey, alreadyRated);
    prefs.Save();
}

void Rate::ClosePopUp() {
    HideRateMenu(FindActiveObject(engine(), kPopUpName));
}

// Lights star 1 up to and including the given one: 3 lights stars 1, 2 and 3. A missing image
// throws, and the stars before it stay lit.
void Rate::LightStars(int number) {
    for (int star = 1; star <= number; ++star) {
        GameObject* o = FindActiveObject(engine(), StarPath(star));
        Image* image = o ? o->Get<Image>() : nullptr;
        if (!image) throw MissingReference("no star image at \"" + StarPath(star) + "\"");
        image->SetEnabled(true);
    }
}

Sequence Rate::ActivateStars(int number) {
    if (number >= 1 && number < kStoreStars) {
        LightStars(number);
        co_await WaitSeconds(kCloseDelaySeconds);
        ClosePopUp();
        co_await WaitNextFrame();
        StoreAnswer();
    } else if (number >= kStoreStars && number <= kStarCount) {
        LightStars(number);
        // The device opens only well-formed web addresses.
        if (Device* device = engine().services().device) device->OpenUrl(rateURL);
        // The first half second leaves the lit stars in view before closing. The second store then
        // comes about half a second after the close, within the 1.2 seconds before MenuManager
        // switches the pop-up off.
        co_await WaitSeconds(kCloseDelaySeconds);
        ClosePopUp();
        co_await WaitSeconds(kCloseDelaySeconds);
        co_await WaitNextFrame();
        StoreAnswer();
    } else {
        // No star to light: the answer is kept and the pop-up stays.
        co_await WaitNextFrame();
        StoreAnswer();
    }
}

}  // namespace velmora
