// Libraries opened while the game runs: a missing library or function is reported by name, and what is
// found can be called.
#include "backends/sdl/shared_library.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using ::testing::HasSubstr;

TEST(SharedLibrary, MissingLibraryIsNamedAndHasNoFunctions) {
    SharedLibrary lib("libvelmora-nowhere.so.3");
    EXPECT_FALSE(lib.ok());
    EXPECT_THAT(lib.error(), HasSubstr("cannot load libvelmora-nowhere.so.3: "));
    EXPECT_EQ(lib.Find<decltype(SDL_GetVersion)>("SDL_GetVersion"), nullptr);
    EXPECT_THAT(lib.error(), HasSubstr("cannot load"));  // the first problem is the one kept
}

TEST(SharedLibrary, FoundFunctionsWorkAndTheFirstMissingOneIsNamed) {
    SharedLibrary lib("libSDL2-2.0.so.0");
    ASSERT_TRUE(lib.ok()) << lib.error();
    auto getVersion = lib.Find<decltype(SDL_GetVersion)>("SDL_GetVersion");
    ASSERT_NE(getVersion, nullptr);
    SDL_version v{};
    getVersion(&v);
    EXPECT_EQ(v.major, SDL_MAJOR_VERSION);
    EXPECT_TRUE(lib.ok());

    EXPECT_EQ(lib.Find<void()>("SDL_NoSuchThing"), nullptr);
    EXPECT_EQ(lib.Find<void()>("SDL_NorThis"), nullptr);
    EXPECT_FALSE(lib.ok());
    EXPECT_EQ(lib.error(), "libSDL2-2.0.so.0 has no SDL_NoSuchThing");
}

}  // namespace
}  // namespace velmora
