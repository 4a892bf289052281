// Sound through SDL2_mixer: every voice is a mixer channel; clips are read once and kept. The mixer library
// (and the decoders it brings: fluidsynth, opus, vorbis, flac, mpg123, ...) is opened only when a window
// opens its audio device; headless runs never load it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "backends/sdl/sdl_backend.h"
#include "backends/sdl/shared_library.h"
#include "platform/content/assets.h"
#include "platform/os/audio_device.h"

namespace velmora {

namespace {

// The functions of SDL2_mixer the game calls, looked up by their names.
struct MixerFunctions {
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
#define VELMORA_MIX(name) decltype(&Mix_##name) name = library.Find<decltype(Mix_##name)>("Mix_" #name)
    VELMORA_MIX(OpenAudio);
    VELMORA_MIX(CloseAudio);
    VELMORA_MIX(AllocateChannels);
    VELMORA_MIX(LoadWAV);
    VELMORA_MIX(FreeChunk);
    VELMORA_MIX(PlayChannel);
    VELMORA_MIX(HaltChannel);
    VELMORA_MIX(Pause);
    VELMORA_MIX(Resume);
    VELMORA_MIX(Playing);
    VELMORA_MIX(Volume);
#undef VELMORA_MIX
};

// Opened the first time it is asked for, and kept to the end of the process: what the library and its
// decoders set up stays theirs, whichever device comes and goes.
const MixerFunctions& Mixer() {
    static const MixerFunctions* const mixer = new MixerFunctions;
    return *mixer;
}

class SdlAudio : public AudioDevice {
  public:
    SdlAudio(const MixerFunctions& mix, std::filesystem::path contentDir, int channels)
        : mix_(mix), contentDir_(std::move(contentDir)) {
        channelVoice_.assign(mix_.AllocateChannels(channels), 0);
    }
    ~SdlAudio() override {
        mix_.HaltChannel(-1);
        for (auto& [file, chunk] : clips_)
            if (chunk) mix_.FreeChunk(chunk);
        mix_.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int Play(const SoundAsset& clip, float volume, bool loop, bool muted) override {
        Mix_Chunk* chunk = Clip(clip);
        if (!chunk) return 0;
        int channel = mix_.PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel is busy: make room for more.
            int n = static_cast<int>(channelVoice_.size());
            channelVoice_.resize(mix_.AllocateChannels(n * 2), 0);
            channel = mix_.PlayChannel(-1, chunk, loop ? -1 : 0);
            if (channel < 0) return 0;
        }
        if (paused_) mix_.Pause(channel);
        int voice = ++nextVoice_;
        channelVoice_[channel] = voice;
        Voice& v = voices_[voice];
        v = {channel, std::clamp(volume, 0.f, 1.f), muted};
        Apply(v);
        // Voices whose channel went to another voice are over.
        for (auto it = voices_.begin(); it != voices_.end();)
            it = channelVoice_[it->second.channel] != it->first ? voices_.erase(it) : std::next(it);
        return voice;
    }
    void Stop(int voice) override {
        if (Voice* v = Find(voice)) {
            mix_.HaltChannel(v->channel);
            channelVoice_[v->channel] = 0;
            voices_.erase(voice);
        }
    }
    void SetMuted(int voice, bool muted) override {
        if (Voice* v = Find(voice)) {
            v->muted = muted;
            Apply(*v);
        }
    }
    void SetVolume(int voice, float volume) override {
        if (Voice* v = Find(voice)) {
            v->volume = std::clamp(volume, 0.f, 1.f);
            Apply(*v);
        }
    }
    bool IsPlaying(int voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end() || channelVoice_[it->second.channel] != voice) return false;
        return mix_.Playing(it->second.channel) != 0;
    }
    void PauseAll(bool paused) override {
        paused_ = paused;
        if (paused)
            mix_.Pause(-1);
        else
            mix_.Resume(-1);
    }

  private:
    struct Voice {
        int channel = -1;
        float volume = 1;
        bool muted = false;
    };
    Voice* Find(int voice) {
        auto it = voices_.find(voice);
        if (it == voices_.end() || channelVoice_[it->second.channel] != voice) return nullptr;
        return &it->second;
    }
    void Apply(const Voice& v) const {
        mix_.Volume(v.channel, v.muted ? 0 : static_cast<int>(v.volume * MIX_MAX_VOLUME + 0.5f));
    }
    Mix_Chunk* Clip(const SoundAsset& clip) {
        auto it = clips_.find(clip.file);
        if (it != clips_.end()) return it->second;
        Mix_Chunk* chunk = mix_.LoadWAV((contentDir_ / clip.file).string().c_str());
        if (!chunk)
            std::cerr << "velmora: cannot read the sound " << clip.file << ": " << Mix_GetError() << '\n';
        clips_[clip.file] = chunk;  // a clip that cannot be read is not tried again
        return chunk;
    }

    const MixerFunctions& mix_;
    std::filesystem::path contentDir_;
    std::map<std::string, Mix_Chunk*> clips_;
    std::map<int, Voice> voices_;
    std::vector<int> channelVoice_;  // the voice each channel plays (0: none)
    int nextVoice_ = 0;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudio(const std::filesystem::path& contentDir, std::string* error) {
    const MixerFunctions& mix = Mixer();
    if (!mix.library.ok()) {
        if (error) *error = mix.library.error();
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudio>(mix, contentDir, 16);
}

}  // namespace velmora
