// atlas_pack: packs rasterised sprites into texture atlas pages.
//
//   atlas_pack RASTER_DIR OUT_DIR [--max N] [--pad N] [--png-dir DIR] [--level N]
//
// RASTER_DIR holds <group>/<name>.png files (8-bit RGBA or anything libpng can
// expand to it). Every group is packed on its own pages so that a scene only
// reads the pages of the groups it shows. A group that fits one page becomes
// OUT_DIR/<group>.vpk, a larger one <group>_0.vpk, <group>_1.vpk ... (sprite
// packs: each sprite trimmed and compressed on its own, see
// src/platform/content/sprite_pack.h). Next to every page a manifest <page>.json lists
// the sprite rectangles:
//
//   {"image": "items_0.vpk", "width": W, "height": H,
//    "sprites": {"items/dress_00": {"x": X, "y": Y, "w": W, "h": H}, ...}}
//
// With --png-dir the same pages are also written there as PNG pictures, for
// looking at them (tools/art/preview.py reads them).
//
// The output depends only on the input pixels and names: sprites are placed in
// a fixed order and the encoders run with fixed settings and write no time.
// Pages and manifests in OUT_DIR that this run did not write are removed.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/content/sprite_pack.h"

namespace fs = std::filesystem;

namespace {

// Rows run from the top with no gap between them. A page keeps rgba empty when no PNG copy is
// wanted, and then only its size is used.
struct Image {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;  // w * h * 4
};

// x and y give the sprite's own first pixel in the page, past the padding. A page of -1 means not
// placed yet, which is how the packing loop finds what is left.
struct Sprite {
    std::string name;  // "<group>/<name>"
    Image img;
    int x = 0;
    int y = 0;
    int page = -1;
};

struct Rect {
    int x, y, w, h;
};

// Pages are written group by group, so those finished before a failure stay in the output folder,
// and the removal of stale files at the end of main is not reached.
[[noreturn]] void die(const std::string& msg) {
    std::fprintf(stderr, "atlas_pack: %s\n", msg.c_str());
    std::exit(1);
}

Image readPng(const fs::path& path) {
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, path.c_str()))
        die("cannot read " + path.string() + ": " + pi.message);
    // Set between the two read calls, this makes libpng convert grey, palette or 16-bit input to
    // 8-bit RGBA. PNG_IMAGE_SIZE depends on it, so the buffer is sized afterwards.
    pi.format = PNG_FORMAT_RGBA;
    Image img;
    img.w = static_cast<int>(pi.width);
    img.h = static_cast<int>(pi.height);
    img.rgba.resize(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, img.rgba.data(), 0, nullptr)) {
        png_image_free(&pi);
        // The message is an array inside pi, so it can still be read after the free.
        die("cannot decode " + path.string() + ": " + pi.message);
    }
    return img;
}

void writePng(const fs::path& path, const Image& img) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) die("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error callback given, libpng reports a failure in the calls below by jumping back to
    // this point.
    if (setjmp(png_jmpbuf(png))) {
        std::fclose(f);
        die("png encoder failed on " + path.string());
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < img.h; ++y) {
        png_write_row(png, img.rgba.data() + static_cast<std::size_t>(y) * img.w * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// MaxRects bin packing with the best-short-side-fit rule.
class MaxRects {
  public:
    MaxRects(int w, int h) { free_.push_back({0, 0, w, h}); }

    // Chooses the free rectangle with the smallest gap on its tighter side, then the smaller other
    // gap, then the topmost and leftmost. For a 30 x 20 sprite, a 40 x 100 hole leaves gaps of 10
    // and 80 and a 35 x 60 hole leaves 5 and 40, so the second wins. When nothing fits, the
    // outputs stay untouched.
    bool insert(int w, int h, int& outX, int& outY) {
        int bestShort = INT32_MAX, bestLong = INT32_MAX;
        Rect best{0, 0, 0, 0};
        bool found = false;
        for (const Rect& r : free_) {
            if (w <= r.w && h <= r.h) {
                int dw = r.w - w, dh = r.h - h;
                int s = std::min(dw, dh), l = std::max(dw, dh);
                if (s < bestShort || (s == bestShort && l < bestLong) ||
                    (s == bestShort && l == bestLong && (r.y < best.y || (r.y == best.y && r.x < best.x)))) {
                    bestShort = s;
                    bestLong = l;
                    best = {r.x, r.y, w, h};
                    found = true;
                }
            }
        }
        if (!found) return false;
        place(best);
        outX = best.x;
        outY = best.y;
        return true;
    }

  private:
    // The comparisons are strict, so rectangles that only share an edge do not overlap and place
    // keeps such a neighbour whole.
    static bool overlaps(const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    static bool contains(const Rect& a, const Rect& b) {  // a contains b
        return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
    }

    // Cuts u out of each free rectangle it overlaps, leaving up to four strips: left, right, above
    // and below. Each strip keeps the full height or width of the old rectangle, so strips may
    // overlap. Placing 30 x 20 in the corner of 100 x 100 leaves 70 x 100 at (30, 0) and 100 x 80
    // at (0, 20).
    void place(const Rect& u) {
        std::vector<Rect> next;
        for (const Rect& r : free_) {
            if (!overlaps(r, u)) {
                next.push_back(r);
                continue;
            }
            if (u.x > r.x) next.push_back({r.x, r.y, u.x - r.x, r.h});
            if (u.x + u.w < r.x + r.w) next.push_back({u.x + u.w, r.y, r.x + r.w - (u.x + u.w), r.h});
            if (u.y > r.y) next.push_back({r.x, r.y, r.w, u.y - r.y});
            if (u.y + u.h < r.y + r.h) next.push_back({r.x, u.y + u.h, r.w, r.y + r.h - (u.y + u.h)});
        }
        // A rectangle inside another offers no extra room, so it is dropped to keep the list
        // short.
        std::vector<Rect> pruned;
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool redundant = false;
            for (std::size_t j = 0; j < next.size() && !redundant; ++j) {
                if (i == j) continue;
                // Equal rectangles contain each other; the test on j > i drops only the later one,
                // so one copy survives.
                if (contains(next[j], next[i]) && !(contains(next[i], next[j]) && j > i)) redundant = true;
            }
            if (!redundant) pruned.push_back(next[i]);
        }
        free_ = std::move(pruned);
    }

    // The free space as rectangles that may overlap; none of them overlaps a placed sprite.
    std::vector<Rect> free_;
};

std::string jsonEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Bytes from 0x80 up pass through unchanged, so UTF-8 names survive. The unsigned cast
        // below keeps them from counting as control characters where char is signed.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// Copies the sprite into the page and repeats its outermost pixels one pixel
// outwards, so bilinear sampling at a sprite's edge never picks up a neighbour.
void blit(Image& page, const Sprite& s) {
    auto px = [&](int x, int y) -> std::uint8_t* {
        return page.rgba.data() + (static_cast<std::size_t>(y) * page.w + x) * 4;
    };
    // Runs one row beyond each end, and the clamp turns that into a repeated edge: for a sprite 10
    // rows high, y = -1 reads row 0 and y = 10 reads row 9. Columns work the same way.
    for (int y = -1; y <= s.img.h; ++y) {
        int sy = std::clamp(y, 0, s.img.h - 1);
        int py = s.y + y;
        // With a padding of 0 the repeated border can fall outside the page, and is then skipped.
        if (py < 0 || py >= page.h) continue;
        for (int x = -1; x <= s.img.w; ++x) {
            int sx = std::clamp(x, 0, s.img.w - 1);
            int pxx = s.x + x;
            if (pxx < 0 || pxx >= page.w) continue;
            const std::uint8_t* src = s.img.rgba.data() + (static_cast<std::size_t>(sy) * s.img.w + sx) * 4;
            std::copy(src, src + 4, px(pxx, py));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) die("usage: atlas_pack RASTER_DIR OUT_DIR [--max N] [--pad N] [--png-dir DIR] [--level N]");
    fs::path in = argv[1];
    fs::path out = argv[2];
    fs::path pngDir;
    // A padding of 2 leaves room between two neighbours for one repeated border pixel from each.
    int maxSize = 2048, pad = 2, level = 19;
    // Every option takes a value, so arguments are read in pairs.
    for (int i = 3; i < argc; i += 2) {
        std::string a = argv[i];
        if (i + 1 >= argc) die("option " + a + " needs a value");
        if (a == "--max")
            maxSize = std::atoi(argv[i + 1]);
        else if (a == "--pad")
            pad = std::atoi(argv[i + 1]);
        else if (a == "--png-dir")
            pngDir = argv[i + 1];
        else if (a == "--level")
            level = std::atoi(argv[i + 1]);
        else
            die("unknown option " + a);
    }
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is asked
    // for.
    int threads = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    if (!pngDir.empty()) fs::create_directories(pngDir);

    // group -> sprites, both in name order.
    std::map<std::string, std::vector<Sprite>> groups;
    for (const auto& entry : fs::recursive_directory_iterator(in)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        // RASTER_DIR/items/dress_00.png becomes items/dress_00, and its group is the part before
        // the first slash. Deeper folders stay part of the name.
        fs::path rel = entry.path().lexically_relative(in);
        rel.replace_extension();
        std::string name = rel.generic_string();
        auto slash = name.find('/');
        if (slash == std::string::npos) die("sprite outside a group folder: " + name);
        Sprite s;
        s.name = name;
        s.img = readPng(entry.path());
        // Makes sure that each sprite fits an empty page, which the packing loop relies on. With
        // the defaults the longest side allowed is 2044: adding 2 gives 2046, the side of the bin.
        if (s.img.w + 2 * pad > maxSize || s.img.h + 2 * pad > maxSize)
            die("sprite too large for a page: " + name);
        groups[name.substr(0, slash)].push_back(std::move(s));
    }
    for (auto& [g, list] : groups) {
        // Directory iteration has no fixed order, so this sort is what makes the result
        // repeatable.
        std::sort(list.begin(), list.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    }

    fs::create_directories(out);
    std::set<std::string> written;
    int totalPages = 0;
    for (auto& [group, list] : groups) {
        // Placement order: tallest first, then widest, then by name.
        std::vector<Sprite*> order;
        // These pointers lead into list, which must not grow or be reordered while they are in
        // use.
        for (auto& s : list) order.push_back(&s);
        // Stable, so sprites of equal size keep the name order from the sort above.
        std::stable_sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) {
            if (a->img.h != b->img.h) return a->img.h > b->img.h;
            return a->img.w > b->img.w;
        });
        int pages = 0;
        std::size_t placed = 0;
        while (placed < order.size()) {
            // The bin leaves out the padding at the page's left and top, while each sprite brings
            // its own at the right and below. The sprite at (0, 0) in the bin therefore lands at
            // (pad, pad) in the page.
            MaxRects bin(maxSize - pad, maxSize - pad);
            std::size_t before = placed;
            // A sprite that does not fit is passed over and waits for the next page, while those
            // after it may still fill the gaps here.
            for (Sprite* s : order) {
                if (s->page >= 0) continue;
                int x, y;
                if (bin.insert(s->img.w + pad, s->img.h + pad, x, y)) {
                    s->x = x + pad;
                    s->y = y + pad;
                    s->page = pages;
                    ++placed;
                }
            }
            // Without this check, a sprite that fits no empty bin would keep the loop running
            // forever.
            if (placed == before) die("packing made no progress in group " + group);
            ++pages;
        }
        for (int p = 0; p < pages; ++p) {
            std::string pageName = pages == 1 ? group : group + "_" + std::to_string(p);
            int w = 0, h = 0;
            for (const auto& s : list) {
                if (s.page != p) continue;
                w = std::max(w, s.x + s.img.w + pad);
                h = std::max(h, s.y + s.img.h + pad);
            }
            // Sides are rounded up to a multiple of 4, so 1021 becomes 1024. The cap matters only
            // when maxSize is not itself a multiple of 4.
            w = std::min(maxSize, (w + 3) / 4 * 4);
            h = std::min(maxSize, (h + 3) / 4 * 4);
            Image page;
            page.w = w;
            page.h = h;
            if (!pngDir.empty()) page.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
            std::ostringstream js;
            js << "{\"image\": \"" << jsonEscape(pageName) << ".vpk\", \"width\": " << w
               << ", \"height\": " << h << ", \"sprites\": {";
            bool first = true;
            std::vector<velmora::SpriteToPack> packed;
            for (const auto& s : list) {
                if (s.page != p) continue;
                if (!pngDir.empty()) blit(page, s);
                // Only a pointer to the pixels is passed, so list must stay unchanged until
                // EncodeSpritePack returns.
                packed.push_back({s.name, s.x, s.y, s.img.w, s.img.h, s.img.rgba.data()});
                js << (first ? "\n  " : ",\n  ") << '"' << jsonEscape(s.name) << "\": {\"x\": " << s.x
                   << ", \"y\": " << s.y << ", \"w\": " << s.img.w << ", \"h\": " << s.img.h << '}';
                first = false;
            }
            js << "\n}}\n";
            if (!pngDir.empty()) writePng(pngDir / (pageName + ".png"), page);
            std::vector<std::uint8_t> bytes;
            try {
                bytes = velmora::EncodeSpritePack(packed, w, h, level, threads);
            } catch (const std::exception& e) {
                die(e.what());
            }
            // The temporary stream closes at the end of the statement, which flushes the page to
            // disk.
            std::ofstream(out / (pageName + ".vpk"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            std::ofstream(out / (pageName + ".json"), std::ios::binary) << js.str();
            written.insert(pageName + ".vpk");
            written.insert(pageName + ".json");
            ++totalPages;
        }
    }

    // Paths are collected first and removed afterwards, so the folder does not change while it is
    // being listed. Subfolders are not entered.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(out)) {
        auto ext = entry.path().extension();
        if ((ext == ".png" || ext == ".vpk" || ext == ".json") &&
            !written.count(entry.path().filename().string()))
            stale.push_back(entry.path());
    }
    for (const auto& p : stale) fs::remove(p);

    std::size_t count = 0;
    for (const auto& [g, list] : groups) count += list.size();
    std::printf("atlas_pack: %zu sprites in %d pages\n", count, totalPages);
    return 0;
}
