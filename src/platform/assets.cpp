/*
 * Builds the name-to-asset maps from a content folder and later checks the atlas pages against
 * them. LoadFrom walks the atlas manifests first, then the sounds, and passes each entry to
 * AddSprite or AddSound, the same calls that take entries added by hand. It also records which
 * sprites each manifest claims for a page. CheckPages depends on that record and on the stored
 * folder, so it has something to report only after LoadFrom has run.
 */
#include "platform/assets.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/sprite_pack.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {
// A missing folder gives an empty list, so content without atlases or sounds loads without an
// error.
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
    // Directory iteration has no fixed order. Sorting makes it repeatable which file wins when two
    // define the same name: the later path.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

void AssetCatalog::LoadFrom(const fs::path& contentDir) {
    contentDir_ = contentDir;
    for (auto& file : SortedFiles(contentDir / "art" / "atlas", false)) {
        if (file.extension() != ".json") continue;
        std::ifstream in(file);
        // The false turns parse exceptions off; bad JSON comes back as a discarded value, so the
        // error below can name the manifest.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        std::string where = fs::relative(file, contentDir).string();
        if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(where + ": not a JSON object");
        if (!doc.contains("image") || !doc["image"].is_string()) throw std::runtime_error(where + ": missing \"image\"");
        if (!doc.contains("sprites") || !doc["sprites"].is_object())
            throw std::runtime_error(where + ": missing \"sprites\"");
        std::string page = (fs::path("art") / "atlas" / doc["image"].get<std::string>()).string();
        // Page size is optional in a manifest and stays 0 when left out.
        int pw = doc.value("width", 0), ph = doc.value("height", 0);
        for (auto& item : doc["sprites"].items()) {
            // Plain references rather than a structured binding: clang before 16 cannot capture a binding
            // in a lambda.
            const std::string& name = item.key();
            const nlohmann::json& r = item.value();
            // Checks before reading, since indexing a const JSON object with an absent key is
            // undefined. An entry that is not an object also ends here, because contains is false
            // for it.
            auto num = [&](const char* k) {
                if (!r.contains(k) || !r[k].is_number_integer())
                    throw std::runtime_error(where + ": sprites." + name + ": missing whole number \"" + k + "\"");
                return r[k].get<int>();
            };
            // Braced initialisers run left to right, so with several numbers missing the error
            // names the first in x, y, w, h order.
            SpriteAsset s{name, page, num("x"), num("y"), num("w"), num("h"), pw, ph};
            AddSprite(std::move(s));
            manifestPages_[page].push_back(name);
        }
    }
    for (auto& file : SortedFiles(contentDir / "sounds", true)) {
        auto ext = file.extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        fs::path rel = fs::relative(file, contentDir / "sounds");
        // The name keeps its subfolder but loses its extension: sounds/ui/click.wav becomes
        // "ui/click". If click.ogg lies beside it, both share that name and the .wav, sorted
        // later, replaces it.
        std::string name = (rel.parent_path() / rel.stem()).string();
        AddSound(SoundAsset{name, fs::relative(file, contentDir).string()});
    }
}

std::vector<std::string> AssetCatalog::CheckPages() const {
    std::vector<std::string> problems;
    for (auto& [page, names] : manifestPages_) {
        std::string where = "content/" + page;
        // Only .vpk pages are opened and compared sprite by sprite; for other pages it is enough
        // that the file exists.
        if (fs::path(page).extension() != ".vpk") {
            if (!fs::is_regular_file(contentDir_ / page)) problems.push_back(where + ": missing");
            continue;
        }
        SpritePack pack;
        std::string error;
        if (!pack.Open(contentDir_ / page, &error)) {
            problems.push_back(where + ": " + error);
            continue;
        }
        for (const std::string& name : names) {
            const SpriteAsset* s = FindSprite(name);
            // A later manifest or a manual add may have moved the name to another page, so this
            // page no longer has to hold it.
            if (!s || s->page != page) continue;  // replaced since
            const PackedSprite* p = pack.Find(s->name);
            if (!p)
                problems.push_back(where + ": no sprite \"" + s->name + "\", which its manifest names");
            else if (p->boxW != s->w || p->boxH != s->h)
                problems.push_back(where + ": sprite \"" + s->name + "\" is " + std::to_string(p->boxW) + " x " +
                                   std::to_string(p->boxH) + ", its manifest says " + std::to_string(s->w) +
                                   " x " + std::to_string(s->h));
        }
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

// Replacing a known name assigns into the existing object, so pointers handed out earlier stay
// valid and see the new data.
const SpriteAsset* AssetCatalog::AddSprite(SpriteAsset s) {
    auto& slot = sprites_[s.name];
    if (slot) *slot = std::move(s);
    else slot = std::make_unique<SpriteAsset>(std::move(s));
    return slot.get();
}

const SoundAsset* AssetCatalog::AddSound(SoundAsset s) {
    auto& slot = sounds_[s.name];
    if (slot) *slot = std::move(s);
    else slot = std::make_unique<SoundAsset>(std::move(s));
    return slot.get();
}

}  // namespace velmora
