#pragma once
// SoundManager: the game's music and sound effects and the player's sound switch. One manager lives for
// the whole run (its object survives scene loads, so the music plays on from scene to scene); it also
// keeps the screen from going to sleep. Every play operation needs the switch `soundOn` to be exactly 1
// and the source to have a clip.
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class AudioSource;
class Engine;
class PreferenceStore;

class SoundManager : public Component {
    VELMORA_COMPONENT(SoundManager)
  public:
    static void Bind(ClassBinder<SoundManager>& b);

    // The single manager: the cached one while it lives, otherwise the first active one found in the
    // loaded scenes (cached), or nullptr when there is none.
    static SoundManager* Instance(Engine& engine);

    void OnFirstFrame() override;

    void Play_ButtonClick();
    void Play_GameplayMusic();
    void Play_ChangeCloath();
    void Play_PhotoShutter();
    void Play_CategorySelection();
    void Play_SpecialOffer();
    void Play_Successful();
    void Stop_GameplayMusic();
    // Set or clear the mute flag of the audio source on every direct child of the manager's object.
    void MuteAllSounds();
    void UnmuteAllSounds();

    static constexpr const char* kSoundOnKey = "SoundOn";
    static inline int soundOn = 1;
    // Takes the stored switch into `soundOn`, when there is one, as exactly 1 or 0: any whole number but 0
    // is on; a value of another type counts as no stored switch. Anything else would show the sound-on icon
    // over silence (a 7 fails every play's test for 1) or mute the game for a text.
    static void ReadStoredSwitch(const PreferenceStore& prefs);
    static inline bool forceTurnOff = false;

    Handle<AudioSource> buttonClick;
    Handle<AudioSource> gameplayMusic;
    Handle<AudioSource> changeCloath;
    Handle<AudioSource> photoShutter;
    Handle<AudioSource> categorySelection;
    Handle<AudioSource> specialOffer;
    Handle<AudioSource> successful;

  private:
    void PlaySource(const Handle<AudioSource>& source);
    void SetAllMuted(bool muted);
    static inline Handle<SoundManager> instance;
};

}  // namespace velmora
