#pragma once
// A game as the benchmarks run it: one scene, headless and offline, drawn into an off-screen 1080 x 1920
// canvas, with a data folder of the benchmark's own.
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "backends/sdl/sdl_renderer.h"
#include "platform/os/audio_device.h"

namespace velmora::bench {

inline AppOptions HeadlessOptions(const std::string& scene, const std::filesystem::path& dataDir) {
    AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = dataDir;
    o.offline = true;
    return o;
}

struct HeadlessGame {
    NullAudioDevice audio;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<App> app;
    // Why no canvas could be made; then `renderer` and `app` are empty.
    std::string error;

    explicit HeadlessGame(const AppOptions& options) {
        renderer = MakeOffscreenRenderer(1080, 1920, VELMORA_DEFAULT_CONTENT_DIR, &error);
        if (renderer) app = std::make_unique<App>(options, renderer.get(), &audio);
    }
};

}  // namespace velmora::bench
