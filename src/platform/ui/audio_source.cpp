/*
 * Holds at most one device voice, whose number is in voice_, with 0 for none. Play replaces that
 * voice, and Stop, volume and mute changes act on it. Without an audio device these calls reach no
 * sound, and Play counts no start.
 */
#include "platform/ui/audio_source.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/audio_device.h"

namespace velmora {
void AudioSource::Bind(ClassBinder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop);
    b.Field("playOnAwake", &AudioSource::playOnAwake);
    b.Op("Play", &AudioSource::Play).Op("Stop", &AudioSource::Stop).Op("SetMute", &AudioSource::SetMute);
}

AudioSource::~AudioSource() = default;

void AudioSource::OnCreated() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroyed() {
    Stop();
}

void AudioSource::SetMute(bool on) {
    // Kept even without a voice, since Play passes it on to the next one.
    mute_ = on;
    if (voice_ && gameObject().scene())
        if (AudioDevice* a = engine().services().audio) a->SetMuted(voice_, on);
}

void AudioSource::Play() {
    if (!clip) return;
    AudioDevice* a = engine().services().audio;
    if (!a) return;
    if (voice_) a->Stop(voice_);
    voice_ = a->Play(*clip, volume, loop, mute_);
    ++playCount_;
    const unsigned long long scene = CurrentSceneSerial();
    // Starts are counted per scene: two in scene 5, then one in scene 6, leave a count of 1.
    if (scene != startsScene_) {
        startsScene_ = scene;
        startsInScene_ = 0;
    }
    ++startsInScene_;
}

unsigned long long AudioSource::CurrentSceneSerial() const {
    const Scene* current = engine().CurrentScene();
    return current ? current->serial : 0;
}

long long AudioSource::startsSinceSceneLoad() const {
    // Serial 0 stands for no start yet or no current scene, and gives 0.
    return startsScene_ != 0 && startsScene_ == CurrentSceneSerial() ? startsInScene_ : 0;
}

void AudioSource::Stop() {
    if (!voice_) return;
    if (AudioDevice* a = engine().services().audio) a->Stop(voice_);
    voice_ = 0;
}

void AudioSource::SetPlayingVolume(float v) {
    if (!voice_) return;
    if (AudioDevice* a = engine().services().audio) a->SetVolume(voice_, v);
}

bool AudioSource::isPlaying() const {
    // voice_ stays set after a clip runs out, so the device has to be asked.
    if (!voice_) return false;
    AudioDevice* a = engine().services().audio;
    return a && a->IsPlaying(voice_);
}
}  // namespace velmora
