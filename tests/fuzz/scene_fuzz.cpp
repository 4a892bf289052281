// The scene loader and content check on any scene file. Content the check refuses is refused with a
// ContentError that names the file; nothing else may escape, and nothing may crash or leak.
//
// The scratch content folder holds the fuzzed scene beside the game's own art, sounds and shared animators,
// so sprite, sound and controller names resolve as they do in the game.
#include <cstdint>
#include <memory>
#include <string>

#include "app/app.h"
#include "fuzz_support.h"
#include "platform/content/content_codec.h"
#include "platform/content/scene_loader.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/audio_device.h"
#include "platform/os/renderer.h"

#ifndef VELMORA_CONTENT_DIR
#error "VELMORA_CONTENT_DIR names the game's content folder"
#endif

using namespace velmora;
namespace fs = std::filesystem;

namespace {

struct World {
    fs::path content = fuzz::ScratchDir() / "content";
    NullRenderer renderer;
    NullAudioDevice audio;
    std::unique_ptr<App> app;

    World() {
        const fs::path game = VELMORA_CONTENT_DIR;
        fs::create_directories(content / "scenes");
        for (const char* shared : {"art", "sounds", "animators", "settings.json"})
            fs::create_symlink(game / shared, content / shared);
        AppOptions o;
        o.headless = true;
        o.contentDir = content;
        o.dataDir = fuzz::ScratchDir() / "data";
        o.logFile = "/dev/null";
        o.seedGiven = true;
        app = std::make_unique<App>(o, &renderer, &audio);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    fuzz::QuietStandardError();
    fuzz::WriteFile(world.content / "scenes" / "Fuzz.json", data, size);
    Engine& engine = world.app->engine();
    // A loader of its own for every input: a loader keeps the files it has read.
    SceneLoader loader(engine.registry(), engine.assets(), world.content);
    try {
        std::unique_ptr<Scene> scene = loader.Build("Fuzz", engine);
    } catch (const ContentError& e) {
        const std::string what = e.what();
        if (what.rfind("content/scenes/Fuzz.json: ", 0) != 0)
            fuzz::Broken("the error names no file: " + what);
    }
    return 0;
}
