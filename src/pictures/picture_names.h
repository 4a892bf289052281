#pragma once
// Folder and picture names reach the picture code from content, scripts and callers. Each one must stay a
// single name inside the folder it is joined to: a name that could lead elsewhere is refused and nothing
// is written for it.
#include <string>
#include <string_view>

namespace velmora {

// Why the text cannot serve as one folder or file name ("holds a separator", ...), or "" when it can.
// Refused: a "/" (which also covers absolute paths), the name "..", and control characters.
std::string WhyNotAName(std::string_view name);

// The first refusal among a folder name and a picture name, as one log line for `who`, or "" when both
// names can be used: `SavePicture: the folder name "../x" is refused: it holds a separator`.
std::string RefusedNames(std::string_view who, std::string_view folder, std::string_view picture);

}  // namespace velmora
