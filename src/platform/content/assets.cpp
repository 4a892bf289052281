#include "platform/content/assets.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/codecs/png_codec.h"
#include "platform/content/sprite_pack.h"
#include "platform/text/quote.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {
std::vector<fs::path> SortedFiles(const fs::path& dir, bool recursive) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    if (recursive) {
        for (auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) out.push_back(e.path());
    } else {
        for (auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

void AssetCatalog::LoadFrom(const fs::path& contentDir) {
    contentDir_ = contentDir;
    for (auto& file : SortedFiles(contentDir / "art" / "atlas", false)) {
        if (file.extension() != ".json") continue;
        // Read whole, then parsed: the JSON reader is several times quicker on a string than on a stream.
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        // The files come from listing the folder, so they are spelled below it: no need to resolve links
        // (which costs a system call for every part of both paths).
        std::string where = "content/" + file.lexically_relative(contentDir).string();
        auto fail = [&where](const std::string& place, const std::string& what) {
            throw std::runtime_error(where + ": " + place + (place.empty() ? "" : ": ") + what);
        };
        // A whole number that fits in an int; a manifest's 4294967297 would otherwise wrap to 1.
        auto whole = [&fail](const nlohmann::json& obj, const char* key, const std::string& place) {
            if (!obj.contains(key) || !obj[key].is_number_integer())
                fail(place, std::string("missing whole number \"") + key + "\"");
            const nlohmann::json& v = obj[key];
            const bool fits = v.is_number_unsigned()
                                  ? v.get<uint64_t>() <= INT_MAX
                                  : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
            if (!fits) fail(place, Quote(key) + " is out of range: " + QuoteJson(v));
            return static_cast<int>(v.get<int64_t>());
        };
        if (doc.is_discarded() || !doc.is_object()) fail("", "not a JSON object");
        if (!doc.contains("image") || !doc["image"].is_string()) fail("", "missing \"image\"");
        if (!doc.contains("sprites") || !doc["sprites"].is_object()) fail("", "missing \"sprites\"");
        std::string page = (fs::path("art") / "atlas" / doc["image"].get<std::string>()).string();
        int pw = doc.contains("width") ? whole(doc, "width", "width") : 0;
        int ph = doc.contains("height") ? whole(doc, "height", "height") : 0;
        for (auto& item : doc["sprites"].items()) {
            // Plain references rather than a structured binding: clang before 16 cannot capture a binding
            // in a lambda.
            const std::string& name = item.key();
            const nlohmann::json& r = item.value();
            const std::string place = "sprites." + Quote(name);
            if (!r.is_object()) fail(place, "a sprite is {\"x\", \"y\", \"w\", \"h\"}");
            SpriteAsset s{name,
                          page,
                          whole(r, "x", place),
                          whole(r, "y", place),
                          whole(r, "w", place),
                          whole(r, "h", place),
                          pw,
                          ph};
            // The rectangle lies on its page (when the manifest gives the page's size; the page itself is
            // checked against it by CheckPages).
            const bool onPage = s.x >= 0 && s.y >= 0 && s.w >= 0 && s.h >= 0 &&
                                (pw <= 0 || int64_t{s.x} + s.w <= pw) &&
                                (ph <= 0 || int64_t{s.y} + s.h <= ph);
            if (!onPage)
                fail(place, "the rectangle " + std::to_string(s.x) + ", " + std::to_string(s.y) + ", " +
                                std::to_string(s.w) + " x " + std::to_string(s.h) + " lies outside its " +
                                std::to_string(pw) + " x " + std::to_string(ph) + " page");
            AddSprite(std::move(s));
            manifestPages_[page].push_back(name);
        }
    }
    for (auto& file : SortedFiles(contentDir / "sounds", true)) {
        auto ext = file.extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        fs::path rel = file.lexically_relative(contentDir / "sounds");
        std::string name = (rel.parent_path() / rel.stem()).string();
        AddSound(SoundAsset{name, file.lexically_relative(contentDir).string()});
    }
}

namespace {

std::string Size(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

// A page's problems for the sprites its manifest names. The page's pixels are decoded whole, as the game
// would draw them: a page that is truncated, bit-flipped or not a picture at all is refused here rather
// than drawn as nothing (or as damaged pixels) later.
void CheckPngPage(const fs::path& file, const std::string& where,
                  const std::vector<const SpriteAsset*>& sprites, std::vector<std::string>& problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(where + ": missing");
        return;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    DecodedImage image;
    std::string error;
    if (!DecodePng(bytes, image, &error)) {
        problems.push_back(where + ": not a picture the game can read: " + error);
        return;
    }
    for (const SpriteAsset* s : sprites) {
        if (s->pageWidth > 0 && (s->pageWidth != image.width || s->pageHeight != image.height)) {
            problems.push_back(where + ": the page is " + Size(image.width, image.height) +
                               ", its manifest says " + Size(s->pageWidth, s->pageHeight));
            return;
        }
        if (int64_t{s->x} + s->w > image.width || int64_t{s->y} + s->h > image.height)
            problems.push_back(where + ": sprite " + Quote(s->name) + " lies outside the " +
                               Size(image.width, image.height) + " page");
    }
}

// A pack's index is read when it opens; every sprite's pixel data is decompressed here too, so damaged
// data (zstd's checksum catches a flipped bit) is found before a player's frame needs it.
void CheckPackPage(const fs::path& file, const std::string& where,
                   const std::vector<const SpriteAsset*>& sprites, std::vector<std::string>& problems) {
    SpritePack pack;
    std::string error;
    if (!pack.Open(file, &error)) {
        problems.push_back(where + ": " + error);
        return;
    }
    std::vector<uint8_t> pixels;
    for (const SpriteAsset* s : sprites) {
        if (s->pageWidth > 0 && (s->pageWidth != pack.pageWidth() || s->pageHeight != pack.pageHeight())) {
            problems.push_back(where + ": the page is " + Size(pack.pageWidth(), pack.pageHeight()) +
                               ", its manifest says " + Size(s->pageWidth, s->pageHeight));
            return;
        }
        const PackedSprite* p = pack.Find(s->name);
        if (!p) {
            problems.push_back(where + ": no sprite " + Quote(s->name) + ", which its manifest names");
            continue;
        }
        if (p->boxW != s->w || p->boxH != s->h) {
            problems.push_back(where + ": sprite " + Quote(s->name) + " is " + Size(p->boxW, p->boxH) +
                               ", its manifest says " + Size(s->w, s->h));
            continue;
        }
        pixels.resize(p->pixelBytes());
        if (!pack.Read(*p, pixels.data(), &error)) problems.push_back(where + ": " + error);
    }
}

}  // namespace

std::vector<std::string> AssetCatalog::CheckPages() const {
    std::vector<std::string> problems;
    for (auto& [page, names] : manifestPages_) {
        std::vector<const SpriteAsset*> sprites;
        for (const std::string& name : names) {
            const SpriteAsset* s = FindSprite(name);
            if (s && s->page == page) sprites.push_back(s);  // else replaced since
        }
        const std::string where = "content/" + page;
        if (fs::path(page).extension() == ".vpk")
            CheckPackPage(contentDir_ / page, where, sprites, problems);
        else
            CheckPngPage(contentDir_ / page, where, sprites, problems);
    }
    return problems;
}

const SpriteAsset* AssetCatalog::FindSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

const SoundAsset* AssetCatalog::FindSound(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second.get();
}

const SpriteAsset* AssetCatalog::AddSprite(SpriteAsset s) {
    auto& slot = sprites_[s.name];
    if (slot)
        *slot = std::move(s);
    else
        slot = std::make_unique<SpriteAsset>(std::move(s));
    return slot.get();
}

const SoundAsset* AssetCatalog::AddSound(SoundAsset s) {
    auto& slot = sounds_[s.name];
    if (slot)
        *slot = std::move(s);
    else
        slot = std::make_unique<SoundAsset>(std::move(s));
    return slot.get();
}

}  // namespace velmora

namespace velmora {

const SpriteAsset* SpriteAsset::InColour(uint32_t rgb) const {
    if (own) return own->InColour(rgb);
    if ((rgb >> 24) == 0) return this;
    rgb |= 0xFF000000u;
    std::lock_guard<std::mutex> lock(colours->mu);
    auto& made = colours->made[rgb];
    if (!made) {
        made = std::make_unique<SpriteAsset>(*this);
        made->recolour = rgb;
        made->colours = nullptr;
        made->own = this;
    }
    return made.get();
}

}  // namespace velmora
