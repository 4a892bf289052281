/*
 * Plays the game's sound effects and music through one manager object that is kept across scene
 * changes. Each Play method passes its own source to PlaySource, which checks the class-wide
 * soundOn switch. The switch is read from the preferences on the manager's first frame. Muting is
 * separate: it acts on the audio sources of the child objects and leaves soundOn alone.
 */
#include "shell/sound_manager.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/audio_source.h"

namespace velmora {

void SoundManager::Bind(ClassBinder<SoundManager>& b) {
    b.Static("soundOn", &soundOn).Static("forceTurnOff", &forceTurnOff);
    b.Reset([] {
        soundOn = 1;
        forceTurnOff = false;
        // The cached handle is dropped with the switches, so the next Instance call searches
        // again.
        instance.Reset();
    });
    b.Field("buttonClick", &SoundManager::buttonClick)
        .Field("gameplayMusic", &SoundManager::gameplayMusic)
        .Field("changeCloath", &SoundManager::changeCloath)
        .Field("photoShutter", &SoundManager::photoShutter)
        .Field("categorySelection", &SoundManager::categorySelection)
        .Field("specialOffer", &SoundManager::specialOffer)
        .Field("successful", &SoundManager::successful);
    b.Op("Play_ButtonClick", &SoundManager::Play_ButtonClick)
        .Op("Play_GameplayMusic", &SoundManager::Play_GameplayMusic)
        .Op("Play_ChangeCloath", &SoundManager::Play_ChangeCloath)
        .Op("Play_PhotoShutter", &SoundManager::Play_PhotoShutter)
        .Op("Play_CategorySelection", &SoundManager::Play_CategorySelection)
        .Op("Play_SpecialOffer", &SoundManager::Play_SpecialOffer)
        .Op("Play_Successful", &SoundManager::Play_Successful)
        .Op("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic)
        .Op("MuteAllSounds", &SoundManager::MuteAllSounds)
        .Op("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
}

// Searches for the manager only while the cached handle is empty, then reuses what it found.
SoundManager* SoundManager::Instance(Engine& engine) {
    if (!instance) instance = HandleOf(engine.FindFirst<SoundManager>());
    return instance.get();
}

// Any stored number but 0 becomes 1, since playing tests for exactly 1: a stored 5 gives 1.
// Without the key the switch stays as it is.
void SoundManager::ReadStoredSwitch(const PreferenceStore& prefs) {
    // A value of another type reads as the default given, the switch as it stands.
    if (prefs.HasKey(kSoundOnKey)) soundOn = prefs.GetInt(kSoundOnKey, soundOn) != 0 ? 1 : 0;
}

void SoundManager::OnFirstFrame() {
    engine().MarkSurvive(gameObject());
    ReadStoredSwitch(engine().Require<PreferenceStore>());
    engine().screen().sleepTimeout = Screen::kNeverSleep;
}

// The handle must refer to a source; only its clip may be missing.
void SoundManager::PlaySource(const Handle<AudioSource>& source) {
    // A source without a clip is skipped silently.
    if (source->clip && soundOn == 1) source->Play();
}

void SoundManager::Play_ButtonClick() {
    PlaySource(buttonClick);
}
void SoundManager::Play_GameplayMusic() {
    PlaySource(gameplayMusic);
}
void SoundManager::Play_ChangeCloath() {
    PlaySource(changeCloath);
}
void SoundManager::Play_PhotoShutter() {
    PlaySource(photoShutter);
}
void SoundManager::Play_CategorySelection() {
    PlaySource(categorySelection);
}
void SoundManager::Play_SpecialOffer() {
    PlaySource(specialOffer);
}
void SoundManager::Play_Successful() {
    PlaySource(successful);
}

// Works only while soundOn is still 1, so music has to be stopped before the switch is set to 0.
void SoundManager::Stop_GameplayMusic() {
    if (gameplayMusic->clip && soundOn == 1) gameplayMusic->Stop();
}

// Covers direct children only, and each must carry an AudioSource. The first one without it
// throws, with the children before it already changed.
void SoundManager::SetAllMuted(bool muted) {
    for (auto& child : gameObject().children()) {
        auto* source = child->Get<AudioSource>();
        if (!source)
            throw MissingReference("the sound manager's child \"" + child->name() + "\" has no AudioSource");
        source->SetMute(muted);
    }
}

void SoundManager::MuteAllSounds() {
    SetAllMuted(true);
}
void SoundManager::UnmuteAllSounds() {
    SetAllMuted(false);
}

}  // namespace velmora
