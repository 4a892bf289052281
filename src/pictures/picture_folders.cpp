/*
 * Lists the existing picture folders, each once, by reading the disk one level deep, then sweeps
 * that list for leftover PNG temporaries. The list is built anew on each call and nothing is
 * cached.
 */
#include "pictures/picture_folders.h"

#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/os/device.h"
#include "platform/storage/file_system.h"

namespace velmora {

namespace fs = std::filesystem;

std::vector<std::string> PictureFolders(const FileSystem& files, const Device& device) {
    std::vector<std::string> out;
    std::set<std::string> seen;  // the pictures folder and the gallery are often one folder
    auto add = [&](const fs::path& folder) {
        std::error_code ec;
        // The key only detects repeats: /a/b and /a/./b share one key, and the list keeps the
        // spelling met first.
        fs::path key = fs::weakly_canonical(fs::absolute(folder, ec), ec);
        if (ec) key = folder.lexically_normal();
        if (seen.insert(key.string()).second) out.push_back(folder.string());
    };
    for (const std::string& top :
         {files.PersistentDataPath(), device.PicturesFolder(), device.GalleryFolder()}) {
        if (top.empty() || !files.DirectoryExists(top)) continue;
        add(top);
        std::error_code ec;
        // A read error ends the walk of this top folder alone: folders already added stay, and the
        // next top is still tried.
        for (fs::directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_directory(typeError) && !it->is_symlink(typeError)) add(it->path());
        }
    }
    return out;
}

int RemoveStalePictureTemporaries(FileSystem& files, const Device& device) {
    // A bare ".png" has four characters and is turned down; "a.png" has five and passes.
    auto isPicture = [](std::string_view name) { return name.size() > 4 && name.ends_with(".png"); };
    int removed = 0;
    for (const std::string& folder : PictureFolders(files, device))
        removed += files.RemoveStaleTemporaries(folder, isPicture);
    return removed;
}

}  // namespace velmora
