// The browser build links SDL2_mixer and SDL2_ttf into the game (a page has no loader to open them later),
// so a "shared library" there is a table of the functions the game looks up, under their names.
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstring>

#include "backends/sdl/shared_library.h"

namespace velmora {

namespace {

struct Entry {
    const char* library;
    const char* name;
    void* address;
};

#define VELMORA_MIX(fn) \
    { "libSDL2_mixer-2.0.so.0", "Mix_" #fn, reinterpret_cast<void*>(&Mix_##fn) }
#define VELMORA_TTF(fn) \
    { "libSDL2_ttf-2.0.so.0", "TTF_" #fn, reinterpret_cast<void*>(&TTF_##fn) }
const Entry kLinked[] = {
    VELMORA_MIX(OpenAudio),
    VELMORA_MIX(CloseAudio),
    VELMORA_MIX(AllocateChannels),
    VELMORA_MIX(LoadWAV),
    VELMORA_MIX(FreeChunk),
    VELMORA_MIX(PlayChannel),
    VELMORA_MIX(HaltChannel),
    VELMORA_MIX(Pause),
    VELMORA_MIX(Resume),
    VELMORA_MIX(Playing),
    VELMORA_MIX(Volume),
    VELMORA_TTF(Init),
    VELMORA_TTF(Quit),
    VELMORA_TTF(OpenFontRW),
    VELMORA_TTF(CloseFont),
    VELMORA_TTF(SizeUTF8),
    VELMORA_TTF(RenderUTF8_Blended),
    VELMORA_TTF(FontHeight),
    VELMORA_TTF(FontLineSkip),
};
#undef VELMORA_MIX
#undef VELMORA_TTF

}  // namespace

SharedLibrary::SharedLibrary(std::string soname) : soname_(std::move(soname)) {
    for (const Entry& e : kLinked)
        if (soname_ == e.library) {
            handle_ = this;
            return;
        }
    error_ = "cannot load " + soname_ + ": not linked into this build";
}

SharedLibrary::~SharedLibrary() = default;

void* SharedLibrary::Address(const char* name) {
    if (!handle_) return nullptr;
    for (const Entry& e : kLinked)
        if (soname_ == e.library && std::strcmp(name, e.name) == 0) return e.address;
    if (error_.empty()) error_ = soname_ + " has no " + name;
    return nullptr;
}

}  // namespace velmora
