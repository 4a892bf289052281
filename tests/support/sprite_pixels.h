#pragma once
// A sprite's own pixels as the game ships them, for tests that compare a drawn picture with its art.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::testing {

class SpritePixels {
  public:
    // Reads the named sprite from the content folder's atlas. False, with the reason, when it cannot.
    bool Load(const std::filesystem::path& contentDir, const std::string& sprite, std::string* error);
    int width() const { return boxW_; }
    int height() const { return boxH_; }
    // 8-bit RGBA of the pixel at (x, y) of the sprite's box, top-left origin; transparent outside its
    // visible part.
    std::array<uint8_t, 4> At(int x, int y) const;

  private:
    int boxW_ = 0, boxH_ = 0, x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    std::vector<uint32_t> argb_;
};

}  // namespace velmora::testing
