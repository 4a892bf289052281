/*
 * Load goes from the sprite's name to its catalog entry, then to the page file and the packed
 * sprite, and keeps the visible rectangle's pixels with its place in the box. At maps box
 * coordinates onto that rectangle.
 */
#include "support/sprite_pixels.h"

#include "platform/content/assets.h"
#include "platform/content/sprite_pack.h"

namespace velmora::testing {

bool SpritePixels::Load(const std::filesystem::path& contentDir, const std::string& sprite,
                        std::string* error) {
    AssetCatalog catalog;
    catalog.LoadFrom(contentDir);
    const SpriteAsset* asset = catalog.FindSprite(sprite);
    if (!asset) {
        *error = "no sprite " + sprite;
        return false;
    }
    SpritePack pack;
    if (!pack.Open(contentDir / asset->page, error)) return false;
    const PackedSprite* p = pack.Find(sprite);
    if (!p) {
        *error = asset->page + " has no " + sprite;
        return false;
    }
    boxW_ = p->boxW, boxH_ = p->boxH, x_ = p->x, y_ = p->y, w_ = p->w, h_ = p->h;
    // Read gets only a bare pointer, so the buffer must have its full size first.
    argb_.assign(static_cast<size_t>(w_) * h_, 0);
    return pack.Read(*p, reinterpret_cast<uint8_t*>(argb_.data()), error);
}

std::array<uint8_t, 4> SpritePixels::At(int x, int y) const {
    x -= x_;
    y -= y_;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    uint32_t v = argb_[static_cast<size_t>(y) * w_ + x];
    // Alpha sits in the top byte: 0x80FF0000 comes back as {255, 0, 0, 128}.
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 24)};
}

}  // namespace velmora::testing
