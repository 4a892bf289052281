// The closet's file reader on any bytes, and the start-up tidying that trusts it. The reader never throws;
// it keeps at most twelve looks with numbers of their own, describes the first few of the entries it drops
// and counts them all; what it keeps is written and read back unchanged with nothing dropped. Start-up
// never removes a picture that a look of the file names, and removes none when the file is damaged.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "dressup/look_closet_file.h"
#include "fuzz_support.h"
#include "platform/storage/file_system.h"

using namespace velmora;

namespace {

void CheckReading(const ClosetReading& r, const ClosetLimits& limits) {
    if (!r.damaged.empty() && (!r.looks.empty() || r.droppedCount > 0))
        fuzz::Broken("a damaged file kept or dropped looks: " + r.damaged);
    if (r.looks.size() > static_cast<size_t>(kClosetCapacity))
        fuzz::Broken("more looks than the closet holds");
    if (r.dropped.size() != std::min(r.droppedCount, kDescribedDrops))
        fuzz::Broken("described " + std::to_string(r.dropped.size()) + " of " +
                     std::to_string(r.droppedCount) + " dropped looks");
    std::set<int> ids;
    for (const SavedLook& look : r.looks)
        if (!ids.insert(look.id).second) fuzz::Broken("two looks numbered " + std::to_string(look.id));
    const std::string written = WriteClosetFile(r.looks);
    const ClosetReading again = ReadClosetFile(written, limits);
    if (!again.damaged.empty() || again.droppedCount > 0 || again.looks != r.looks)
        fuzz::Broken("written and read back, the closet changed:\n" + written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The game's wardrobe, and no limits at all (a scene that only saves looks).
    const ClosetLimits wardrobe{6, 14, 17, 8, 10, 10, 17, 16};
    CheckReading(ReadClosetFile(text, wardrobe), wardrobe);
    const ClosetReading unlimited = ReadClosetFile(text, ClosetLimits{});
    CheckReading(unlimited, ClosetLimits{});

    const std::filesystem::path dir = fuzz::ScratchDir() / "looks";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir / kThumbnailFolder);
    fuzz::WriteFile(dir / kClosetFile, data, size);
    constexpr int kPictures = 3;
    const uint8_t picture[] = {1};
    for (int id = 1; id <= kPictures; ++id)
        fuzz::WriteFile(dir / kThumbnailFolder / ("look-" + std::to_string(id) + ".png"), picture, 1);
    FileSystem files(dir);
    TidyClosetFolder(files);
    for (int id = 1; id <= kPictures; ++id) {
        const bool named = std::any_of(unlimited.looks.begin(), unlimited.looks.end(),
                                       [id](const SavedLook& look) { return look.id == id; });
        const bool kept = files.FileExists(dir / kThumbnailFolder / ("look-" + std::to_string(id) + ".png"));
        if ((named || !unlimited.damaged.empty()) && !kept)
            fuzz::Broken("start-up removed the picture of look " + std::to_string(id));
    }
    return 0;
}
