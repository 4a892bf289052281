#pragma once
// The folders the game writes pictures into: the data folder and the picture folders in it, and the
// device's pictures and gallery folders with their albums. A picture save killed halfway leaves a hidden
// temporary file there; at start the game clears the ones whose writer is gone.
#include <string>
#include <vector>

namespace velmora {

class Device;
class FileSystem;

// The data folder, the device's pictures and gallery folders, and the folders one level below each.
std::vector<std::string> PictureFolders(const FileSystem& files, const Device& device);

// Removes the temporaries of pictures (".NAME.png.tmp-PID-N") left by writers no longer running, in every
// folder of PictureFolders. Shared storage without the storage permission is left alone. Returns how many
// were removed.
int RemoveStalePictureTemporaries(FileSystem& files, const Device& device);

}  // namespace velmora
