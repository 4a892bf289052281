#pragma once
// The SDL2 side of the engine's drawing and sound interfaces.
#include <filesystem>
#include <memory>
#include <string>

namespace velmora {

class Renderer;
class AudioDevice;

// A software renderer drawing into an off-screen surface of the canvas size (no display needed). Sprites
// come from the atlas pages under contentDir; text uses the system's DejaVu fonts. Returns nullptr and
// sets *error when it cannot start. The canvas is kept between frames and only what changed is redrawn,
// unless redrawAll asks for every frame drawn whole (for measuring drawing itself).
std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height,
                                                  const std::filesystem::path& contentDir, std::string* error,
                                                  bool redrawAll = false);

// Sound through SDL2_mixer; nullptr (and *error) when no audio device can be opened.
std::unique_ptr<AudioDevice> CreateSdlAudio(const std::filesystem::path& contentDir, std::string* error);

}  // namespace velmora
