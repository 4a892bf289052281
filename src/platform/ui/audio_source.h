#pragma once
// AudioSource: plays one clip through the audio device: from the start, stop, mute, playing.
#include "platform/content/assets.h"
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class AudioSource : public Component {
    VELMORA_COMPONENT(AudioSource)
  public:
    static void Bind(ClassBinder<AudioSource>& b);
    ~AudioSource() override;
    const SoundAsset* clip = nullptr;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    bool mute() const { return mute_; }
    void SetMute(bool on);
    // Starts the clip from its beginning (again, when it is already playing).
    void Play();
    void Stop();
    // Changes how loud the clip playing now sounds; `volume`, which the next Play uses, stays as it is.
    void SetPlayingVolume(float v);
    bool isPlaying() const;
    long long playCount() const { return playCount_; }  // how often Play started the clip
    // How often Play started the clip since the current scene loaded (for a source that outlives scenes,
    // the music say, since the last scene came in).
    long long startsSinceSceneLoad() const;

    void OnCreated() override;
    void OnDestroyed() override;

  private:
    unsigned long long CurrentSceneSerial() const;
    bool mute_ = false;
    int voice_ = 0;
    long long playCount_ = 0;
    unsigned long long startsScene_ = 0;  // serial of the scene startsInScene_ counts in
    long long startsInScene_ = 0;
};
}  // namespace velmora
