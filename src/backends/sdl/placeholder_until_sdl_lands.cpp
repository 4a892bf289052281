// TEMPORARY: keeps the build linking until the SDL renderer and audio exist. The front-end engineer
// deletes this file when sdl_renderer.cpp / sdl_audio.cpp define these two functions.
#include "backends/sdl/sdl_backend.h"

#include "platform/audio_device.h"
#include "platform/renderer.h"

namespace velmora {
std::unique_ptr<Renderer> CreateOffscreenRenderer(int, int, const std::filesystem::path&, std::string* error) {
    if (error) *error = "not built yet";
    return nullptr;
}
std::unique_ptr<AudioDevice> CreateSdlAudio(const std::filesystem::path&, std::string* error) {
    if (error) *error = "not built yet";
    return nullptr;
}
}  // namespace velmora
