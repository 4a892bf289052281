#pragma once
// The asset catalog: sprites (regions of texture atlas pages) and sound clips, found by name.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct SpriteAsset {
    static constexpr const char* kTypeName = "Sprite";
    std::string name;
    std::string page;  // atlas page image file, relative to the content folder
    int x = 0, y = 0, w = 0, h = 0;
    int pageWidth = 0, pageHeight = 0;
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
