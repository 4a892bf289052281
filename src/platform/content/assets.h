#pragma once
// The asset catalog: sprites (regions of texture atlas pages) and sound clips, found by name.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct SpriteColours;

struct SpriteAsset {
    static constexpr const char* kTypeName = "Sprite";
    std::string name;
    std::string page;  // atlas page image file, relative to the content folder
    int x = 0, y = 0, w = 0, h = 0;
    int pageWidth = 0, pageHeight = 0;
    // 0: the sprite as drawn; otherwise 0xFFRRGGBB, the colour its main colour takes when it is decoded
    // (platform/content/recolour.h). A recoloured sprite is a sprite of its own to every cache.
    uint32_t recolour = 0;
    // The sprite in another colour (0xFFRRGGBB; 0, or no alpha, for its own), made once and kept as long as
    // this sprite is; the same address each time, so what draws it can tell it has not changed.
    const SpriteAsset* InColour(uint32_t rgb) const;

    // The colours made of this sprite, shared by its copies.
    std::shared_ptr<SpriteColours> colours = std::make_shared<SpriteColours>();
    const SpriteAsset* own = nullptr;  // of a recoloured sprite: the one it was made from
};

struct SpriteColours {
    std::mutex mu;
    std::map<uint32_t, std::unique_ptr<SpriteAsset>> made;
};

struct SoundAsset {
    static constexpr const char* kTypeName = "AudioClip";
    std::string name;
    std::string file;  // relative to the content folder
};

class AssetCatalog {
  public:
    // Reads every atlas manifest under content/art/atlas and every sound under content/sounds.
    // Throws std::runtime_error naming the file and place of a broken manifest.
    void LoadFrom(const std::filesystem::path& contentDir);
    const SpriteAsset* FindSprite(std::string_view name) const;
    const SoundAsset* FindSound(std::string_view name) const;
    // For tests and tools: add an entry by hand.
    const SpriteAsset* AddSprite(SpriteAsset s);
    const SoundAsset* AddSound(SoundAsset s);
    const std::filesystem::path& contentDir() const { return contentDir_; }
    // Problems with the atlas pages the manifests name, one line each naming the page and the place: a page
    // that cannot be read, a sprite its manifest names that the page does not hold or holds at another size.
    std::vector<std::string> CheckPages() const;
    size_t spriteCount() const { return sprites_.size(); }

  private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::vector<std::string>> manifestPages_;  // page -> the sprites its manifest names
    std::map<std::string, std::unique_ptr<SpriteAsset>, std::less<>> sprites_;
    std::map<std::string, std::unique_ptr<SoundAsset>, std::less<>> sounds_;
};

}  // namespace velmora
