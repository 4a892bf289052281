// The game's executable maps SDL2_mixer and SDL2_ttf only when sound or text is needed: a headless run has
// no sound, and a scene without text does not load the text library either.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/driver_run.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// The run with the dynamic loader reporting every library it maps (on standard error). The screenshot
// draws the scene: a headless run draws nothing that nobody reads.
testing::DriverResult RunTracingLibraries(const std::string& scene) {
    testing::TempDir data;
    setenv("LD_DEBUG", "files", 1);
    auto r = testing::RunDriver("frames 2\nscreenshot " + (data.path() / "shot.png").string() + "\n",
                                data.path(), {"--scene", scene});
    unsetenv("LD_DEBUG");
    return r;
}

bool Mapped(const testing::DriverResult& r, const std::string& soname) {
    return r.err.find("file=" + soname) != std::string::npos;
}

TEST(LibraryLoading, HeadlessRunsLoadTheTextLibraryForTextAndNeverTheMixer) {
    auto noText = RunTracingLibraries("Bench");
    ASSERT_EQ(noText.exitCode, 0) << noText.err;
    ASSERT_TRUE(Mapped(noText, "libSDL2-2.0.so.0")) << "no trace of the loader in:\n" << noText.err;
    EXPECT_FALSE(Mapped(noText, "libSDL2_ttf-2.0.so.0"));
    EXPECT_FALSE(Mapped(noText, "libSDL2_mixer-2.0.so.0"));

    auto text = RunTracingLibraries("Smoke");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_TRUE(Mapped(text, "libSDL2_ttf-2.0.so.0"));
    EXPECT_FALSE(Mapped(text, "libSDL2_mixer-2.0.so.0"));
    EXPECT_EQ(text.err.find("no text will be drawn"), std::string::npos) << text.err;
}

}  // namespace
}  // namespace velmora
