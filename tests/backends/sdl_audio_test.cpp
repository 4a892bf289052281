// Sound through SDL2_mixer on SDL's silent audio driver: voices start, loop, mute, stop and pause.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "backends/sdl/sdl_backend.h"
#include "platform/content/assets.h"
#include "platform/os/audio_device.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// A mono 16-bit WAV of n silent samples.
void WriteWav(const std::filesystem::path& file, uint32_t samples) {
    // An output stream does not create folders, so the parent must exist before the file is
    // opened.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows its own first 8 bytes: 36 bytes of headers plus 2 bytes a
    // sample. For 441000 samples that is 882036.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // Plain PCM, one channel, 16 bits: the byte rate is 44100 * 2 = 88200 and each sample frame
    // takes 2 bytes. Values that disagree would describe another length or format.
    u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    std::vector<char> zeros(samples * 2, 0);
    out.write(zeros.data(), zeros.size());
}

struct SdlAudio : ::testing::Test {
    testing::TempDir content;
    std::unique_ptr<AudioDevice> audio;
    SoundAsset music{"music", "sounds/music.wav"};
    SoundAsset lost{"lost", "sounds/lost.wav"};
    void SetUp() override {
        // Ten seconds is long enough that a voice which does not loop is still playing when the
        // tests ask about it. No file is written for the lost asset.
        WriteWav(content.path() / "sounds/music.wav", 44100 * 10);
        // SDL reads this variable when its audio starts, so it must be set before the device is
        // created.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = CreateSdlAudio(content.path(), &error);
        if (!audio) {
            // The mixer library is installed with the game: only a missing audio device may skip.
            ASSERT_EQ(error.find("libSDL2_mixer"), std::string::npos) << error;
            GTEST_SKIP() << "no audio device: " << error;
        }
    }
    void TearDown() override {
        // This also runs after a skip in SetUp, when the pointer is null and the reset does
        // nothing.
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SdlAudio, VoicesPlayUntilStoppedEachOnItsOwn) {
    int loop = audio->Play(music, 1, true, false);
    int shot = audio->Play(music, 0.5f, false, true);
    ASSERT_NE(loop, 0);
    ASSERT_NE(shot, 0);
    EXPECT_NE(loop, shot);
    EXPECT_TRUE(audio->IsPlaying(loop));
    EXPECT_TRUE(audio->IsPlaying(shot));
    audio->SetMuted(loop, true);
    audio->SetVolume(loop, 0.2f);
    EXPECT_TRUE(audio->IsPlaying(loop));  // a muted voice still plays
    audio->Stop(shot);
    EXPECT_FALSE(audio->IsPlaying(shot));
    EXPECT_TRUE(audio->IsPlaying(loop));
    audio->PauseAll(true);
    EXPECT_TRUE(audio->IsPlaying(loop));  // paused, not over
    audio->PauseAll(false);
    audio->Stop(loop);
    EXPECT_FALSE(audio->IsPlaying(loop));
    audio->Stop(loop);  // stopping twice is harmless
}

TEST_F(SdlAudio, ManyVoicesAtOnceAndAMissingClip) {
    std::vector<int> voices;
    // Forty is well over the eight channels SDL_mixer has by default, and no voice may be dropped
    // to make room for a later one.
    for (int i = 0; i < 40; ++i) voices.push_back(audio->Play(music, 1, false, false));
    for (int v : voices) EXPECT_TRUE(audio->IsPlaying(v)) << v;
    // Zero is the answer for a clip that cannot play, so it must never count as a playing voice.
    EXPECT_EQ(audio->Play(lost, 1, false, false), 0);
    EXPECT_FALSE(audio->IsPlaying(0));
    EXPECT_FALSE(audio->IsPlaying(12345));
}

}  // namespace
}  // namespace velmora
