#pragma once
// Where a desktop keeps the user's pictures, so that a window's pictures land where the desktop's own
// programs put theirs.
#include <string>

namespace velmora {

// What `xdg-user-dir PICTURES` answers (the program is run directly with that one argument, no shell),
// else ~/Pictures; empty when there is no home folder. An answer that is not an absolute folder path, or
// that is the home folder itself (xdg-user-dir's answer when no pictures folder is set up), counts as none.
std::string DesktopPicturesFolder();

}  // namespace velmora
