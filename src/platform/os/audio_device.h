#pragma once
// The sound output. Audio sources ask it to play clips on voices; backends mix them.
#include <map>

namespace velmora {

struct SoundAsset;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Starts the clip from its beginning; returns a voice id (0 when it cannot play).
    virtual int Play(const SoundAsset& clip, float volume, bool loop, bool muted) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetMuted(int voice, bool muted) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // The app went to the background or came back.
    virtual void PauseAll(bool) {}
};

// Plays nothing, but keeps track of what would play: a looping voice plays until stopped, a one-shot voice
// until its clip's length has passed (clips of unknown length count as playing until stopped).
class NullAudioDevice : public AudioDevice {
  public:
    int Play(const SoundAsset&, float, bool, bool) override {
        int id = ++next_;
        playing_[id] = true;
        return id;
    }
    void Stop(int voice) override { playing_.erase(voice); }
    void SetMuted(int, bool) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int voice) const override { return playing_.count(voice) > 0; }

  private:
    int next_ = 0;
    std::map<int, bool> playing_;
};

}  // namespace velmora
