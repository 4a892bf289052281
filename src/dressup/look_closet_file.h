#pragma once
// The closet's file, "looks.json" in the data folder: {"looks": [...]}, oldest first. Each entry is one
// saved look: its number (its thumbnail is "looks/look-<id>.png" beside the file), the girl, the seven item
// numbers under the names the game records them by, "DressActive", and the moment it was saved:
//
//   {"id": 3, "girl": 1, "currentHair": 11, "currentPamPam": 0, "currentShirt": 2, "currentPants": 0,
//    "currentDress": 4, "currentSocks": 16, "currentShoes": 3, "DressActive": true,
//    "saved": "2026-12-25T09:40:00"}
//
// Reading never throws: a file that is not such a document at all is reported as damaged; single entries
// of the wrong shape, of an unknown girl, with an item number outside the wardrobe or a number used twice
// are dropped one by one with the reason, and the others are kept. A file with more looks than the closet
// holds keeps the newest.
#include <string>
#include <string_view>
#include <vector>

#include "dressup/look.h"

namespace velmora {

class FileSystem;

struct SavedLook {
    int id = 0;
    Look look;
    std::string saved;  // "YYYY-MM-DDTHH:MM:SS", the device's local time

    bool operator==(const SavedLook&) const = default;
    // The thumbnail's path, relative to the data folder.
    std::string ThumbnailPath() const;
};

// What the entries must lie within: the number of girls and the length of each item list. A limit of
// -1 checks nothing (a scene that only saves looks need not know the lists, and must not drop looks
// for want of them).
struct ClosetLimits {
    int girls = -1;
    int hair = -1, pamPam = -1, shirt = -1, pants = -1, dress = -1, socks = -1, shoes = -1;
};

struct ClosetReading {
    std::vector<SavedLook> looks;
    // The entries left out: how many, and one line naming each of the first kDescribedDrops and why (a file
    // of half a million bad entries is told in a few lines, not half a million).
    size_t droppedCount = 0;
    std::vector<std::string> dropped;
    std::string damaged;  // why the whole file cannot be read; empty when it could
};

constexpr int kClosetCapacity = 12;
constexpr size_t kMaxClosetFileBytes = 1u << 20;
constexpr const char* kClosetFile = "looks.json";
constexpr const char* kThumbnailFolder = "looks";
constexpr size_t kDescribedDrops = 5;

ClosetReading ReadClosetFile(std::string_view text, const ClosetLimits& limits);
std::string WriteClosetFile(const std::vector<SavedLook>& looks);

// Whether `name` is a thumbnail's file name as the closet writes them, "look-<id>.png" (a 32-bit id, written
// without leading zeros); its id when it is.
bool IsThumbnailName(std::string_view name, int* id = nullptr);

// At start, before any closet is open: removes what killed or interrupted saves left in the data folder,
// the temporaries of looks.json and of the pictures whose writers are gone, and the pictures in looks/
// that no look of a readable looks.json names (a declined look's, a save killed before its file was
// written). A damaged looks.json, or a looks/ that is a link (never followed), leaves the pictures alone.
struct ClosetTidying {
    int temporaries = 0;
    int pictures = 0;
};
ClosetTidying TidyClosetFolder(FileSystem& files);

}  // namespace velmora
