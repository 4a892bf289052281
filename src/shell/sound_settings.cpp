/*
 * Keeps the shared sound switch, the gameplay music, the button's icon and the stored preference
 * in step. At the start the stored value sets the switch, which then either starts the music or
 * swaps the icon. A press changes the switch, the music and the icon, and writes the store last.
 * Without a SoundManager in the loaded scenes only the playing and stopping are skipped.
 */
#include "shell/sound_settings.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/image.h"
#include "shell/sound_manager.h"

namespace velmora {

void SoundSettings::Bind(ClassBinder<SoundSettings>& b) {
    b.Field("SoundOn", &SoundSettings::SoundOn).Field("SoundOff", &SoundSettings::SoundOff);
    b.Op("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings)
        .Op("SoundOnOff", &SoundSettings::SoundOnOff);
}

Image& SoundSettings::Icon() const {
    Image* icon = gameObject().child(0)->Get<Image>();
    if (!icon) throw MissingReference("the sound button's first child has no Image");
    return *icon;
}

void SoundSettings::InitialiseSoundSettings() {
    SoundManager::ReadStoredSwitch(engine().Require<PreferenceStore>());
    if (SoundManager::soundOn != 0) {
        // The icon keeps the content's sprite, which is the sound-on icon.
        if (SoundManager* sound = SoundManager::Instance(engine())) sound->Play_GameplayMusic();
    } else {
        Icon().SetSprite(SoundOff);
    }
}

void SoundSettings::SoundOnOff() {
    SoundManager* sound = SoundManager::Instance(engine());
    if (SoundManager::soundOn == 1) {
        // Stopped while the switch is still on, so that the stop takes effect.
        if (sound) sound->Stop_GameplayMusic();
        SoundManager::soundOn = 0;
        Icon().SetSprite(SoundOff);
    } else {
        // Set before the two plays, since a play is dropped unless the switch is exactly 1. The
        // click is therefore heard only when the sound comes on.
        SoundManager::soundOn = 1;
        if (sound) {
            sound->Play_ButtonClick();
            sound->Play_GameplayMusic();
        }
        Icon().SetSprite(SoundOn);
    }
    PreferenceStore& prefs = engine().Require<PreferenceStore>();
    prefs.SetInt(SoundManager::kSoundOnKey, SoundManager::soundOn);
    prefs.Save();
}

}  // namespace velmora
