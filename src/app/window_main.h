#pragma once

namespace velmora {
struct AppOptions;
// Runs the game in a desktop window until the player closes it or the game quits. Returns the exit status.
//
// For tests, VELMORA_WINDOW_TEST_SCRIPT names a file of commands the window follows between frames, as if
// a person used it: "frames N", "key escape", "click X Y" (window units), "minimize", "restore",
// "resize W H", "close", "capture FILE" (the last frame as PNG), "net on|off" (the device's network from
// then on, whatever the computer's own is), "call PATH CLASS OPERATION" (an operation without an argument)
// and "report" (one JSON line on standard output: scene, frame count, paused, letterbox). At the end of the
// script the window stays open.
int RunWindowed(const AppOptions& options);
}  // namespace velmora
