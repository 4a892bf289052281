#pragma once

namespace velmora {
// Parses the command line, picks the backends and runs the game (window or headless driver).
int AppMain(int argc, char** argv);
}  // namespace velmora
