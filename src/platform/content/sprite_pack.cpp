/*
 * Reads and writes sprite packs, which hold each sprite's trimmed pixels as a separate zstd frame
 * behind one index. The writer trims and compresses the sprites on several threads, then lays out
 * header, index and frames in input order once all of them are done. The reader checks the header
 * and the whole index in Open, and Read trusts those checked sizes and offsets when it fetches one
 * frame. The index field order in EncodeSpritePack and in Open must stay the same, and a change to
 * it needs a new kVersion.
 */
#include "platform/content/sprite_pack.h"

#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/text/quote.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'V', 'S', 'P', 'K'};
constexpr uint32_t kVersion = 1;
// The 4 magic bytes and five u32 fields: 4 + 5 * 4 = 24.
constexpr size_t kHeaderBytes = 24;
// Limits both pages and sprite boxes, so an accepted sprite needs at most 8192 * 8192 * 4 =
// 268435456 bytes of pixels.
constexpr int kMaxSide = 8192;
constexpr uint32_t kMaxSprites = 1 << 16;
constexpr uint32_t kMaxIndexBytes = 16u << 20;
constexpr uint32_t kOpaque = 1;

// Shifting instead of copying memory gives the same bytes on every host: 0x01020304 is written as
// 04 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads little-endian numbers from a block, remembering whether it ran past the end.
struct Reader {
    const uint8_t* p;
    size_t size;
    size_t pos = 0;
    bool over = false;
    // pos never passes size, so the subtraction cannot wrap. Once over is set it stays set, and
    // even a request for 0 bytes then fails, which lets a caller read a run of fields and test
    // over once at the end.
    bool Has(size_t n) {
        if (size - pos < n) over = true;
        return !over;
    }
    uint64_t Num(int bytes) {
        if (!Has(static_cast<size_t>(bytes))) return 0;
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint64_t{p[pos + i]} << (8 * i);
        pos += static_cast<size_t>(bytes);
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Num(4))); }
};

// Packs store each word low byte first, so a big-endian host must reverse the four bytes before
// using them as uint32_t.
void SwapWordsIfBigEndian(uint8_t* data, size_t bytes) {
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i + 4 <= bytes; i += 4) {
            std::swap(data[i], data[i + 3]);
            std::swap(data[i + 1], data[i + 2]);
        }
    } else {
        (void)data;
        (void)bytes;
    }
}

}  // namespace

TrimmedSprite TrimSpriteInPlace(uint8_t* px, int width, int height) {
    TrimmedSprite r;
    auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * width + x) * 4; };
    // The bounds start inverted; x1 still being -1 after the scan means no pixel had any alpha.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y)[3]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return r;
    // Only pixels that had something visible lend their colour, so the order of this pass does not matter.
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            uint8_t* p = at(x, y);
            if (p[3]) continue;
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const uint8_t* q = at(nx, ny);
                if (q[3]) {
                    // Only the colour is copied. Alpha stays 0, so this pixel never counts as
                    // visible when its own neighbours are visited. The first visible neighbour
                    // wins, in the order left, right, up, down.
                    p[0] = q[0], p[1] = q[1], p[2] = q[2];
                    break;
                }
            }
        }
    r.x = x0;
    r.y = y0;
    r.w = x1 - x0 + 1;
    r.h = y1 - y0 + 1;
    bool opaque = true;
    // Packs the region's rows tightly at the start of the block. With width 4, x0 = 1, y0 = 1 and
    // w = 2, pixels 5 and 6 go to 0 and 1, then 9 and 10 go to 2 and 3. Going top down and left to
    // right keeps the writes from overtaking the reads.
    for (int y = 0; y < r.h; ++y) {
        const uint8_t* src = at(x0, y + y0);
        uint8_t* dst = px + static_cast<size_t>(y) * r.w * 4;
        for (int x = 0; x < r.w; ++x, src += 4, dst += 4) {
            // All four channels are read before the write because src and dst are the same address
            // when nothing is trimmed off the top or left.
            uint8_t R = src[0], G = src[1], B = src[2], A = src[3];
            uint32_t v = (uint32_t{A} << 24) | (uint32_t{R} << 16) | (uint32_t{G} << 8) | B;
            std::memcpy(dst, &v, 4);
            if (A != 255) opaque = false;
        }
    }
    r.opaque = opaque;
    return r;
}

// Works on a copy, so the caller's pixels keep their RGBA form. A sprite with nothing visible
// gives an empty argb, which EncodeSpritePack tests for.
TrimmedSprite TrimSprite(const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> copy(rgba, rgba + static_cast<size_t>(width) * height * 4);
    TrimmedSprite r = TrimSpriteInPlace(copy.data(), width, height);
    r.argb.resize(static_cast<size_t>(r.w) * r.h);
    if (!r.argb.empty()) std::memcpy(r.argb.data(), copy.data(), r.argb.size() * 4);
    return r;
}

bool SpritePack::Open(const fs::path& file, std::string* error) {
    // Every failure empties the index, so after a failed Open no sprite can be found, not even
    // those from a file opened earlier.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        sprites_.clear();
        return false;
    };
    file_ = file;
    sprites_.clear();
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return fail("cannot open the file");
    std::streamoff end = in.tellg();
    if (end < 0) return fail("cannot read the file");
    fileSize_ = static_cast<uint64_t>(end);
    in.seekg(0);
    uint8_t head[kHeaderBytes];
    if (fileSize_ < kHeaderBytes || !in.read(reinterpret_cast<char*>(head), kHeaderBytes))
        return fail("header: the file is shorter than a header");
    if (std::memcmp(head, kMagic, 4) != 0) return fail("header: not a sprite pack");
    Reader h{head, kHeaderBytes, 4};
    uint32_t version = static_cast<uint32_t>(h.Num(4));
    if (version != kVersion) return fail("header: version " + std::to_string(version) + " is not known");
    uint32_t pw = static_cast<uint32_t>(h.Num(4)), ph = static_cast<uint32_t>(h.Num(4));
    uint32_t count = static_cast<uint32_t>(h.Num(4)), indexBytes = static_cast<uint32_t>(h.Num(4));
    if (pw > kMaxSide || ph > kMaxSide) return fail("header: page size out of range");
    if (count > kMaxSprites) return fail("header: too many sprites");
    // The file is already known to hold a full header, so the subtraction cannot wrap. Both limits
    // are tested before the index buffer is allocated from this number.
    if (indexBytes > kMaxIndexBytes || indexBytes > fileSize_ - kHeaderBytes)
        return fail("header: the index is larger than the file");
    pageW_ = static_cast<int>(pw);
    pageH_ = static_cast<int>(ph);
    std::vector<uint8_t> index(indexBytes);
    if (indexBytes && !in.read(reinterpret_cast<char*>(index.data()), indexBytes))
        return fail("index: cannot read it");
    Reader r{index.data(), index.size()};
    for (uint32_t i = 0; i < count; ++i) {
        std::string place = "index entry " + std::to_string(i);
        PackedSprite s;
        size_t nameLen = static_cast<size_t>(r.Num(2));
        // Also catches a name length that could not be read, since over is then already set.
        if (!r.Has(nameLen)) return fail(place + ": runs past the end of the index");
        s.name.assign(reinterpret_cast<const char*>(r.p + r.pos), nameLen);
        r.pos += nameLen;
        place += " (" + Quote(s.name) + ")";
        s.boxX = r.I32(), s.boxY = r.I32(), s.boxW = r.I32(), s.boxH = r.I32();
        s.x = r.I32(), s.y = r.I32(), s.w = r.I32(), s.h = r.I32();
        uint32_t flags = static_cast<uint32_t>(r.Num(4));
        s.offset = r.Num(8);
        s.size = static_cast<uint32_t>(r.Num(4));
        if (r.over) return fail(place + ": runs past the end of the index");
        s.opaque = (flags & kOpaque) != 0;
        if (s.boxW < 0 || s.boxH < 0 || s.boxW > kMaxSide || s.boxH > kMaxSide)
            return fail(place + ": box size out of range");
        // Written with subtractions because x + w from a damaged file could overflow an int. For a
        // box 10 wide and a region 4 wide, x may be at most 6; a region wider than its box makes
        // the right side negative and fails for every x.
        if (s.w < 0 || s.h < 0 || s.x < 0 || s.y < 0 || s.x > s.boxW - s.w || s.y > s.boxH - s.h)
            return fail(place + ": trimmed region lies outside its box");
        if ((s.w == 0) != (s.h == 0)) return fail(place + ": trimmed region is half empty");
        if (s.offset > fileSize_ || s.size > fileSize_ - s.offset)
            return fail(place + ": pixel data lies outside the file");
        if (s.w > 0 && s.size == 0) return fail(place + ": no pixel data");
        // The key is a separate copy because s itself is moved into the map. emplace keeps an
        // existing entry and reports false, which is how a duplicate name is noticed.
        std::string name = s.name;
        if (!sprites_.emplace(name, std::move(s)).second) return fail(place + ": the name comes twice");
    }
    if (r.pos != r.size) return fail("index: " + std::to_string(r.size - r.pos) + " bytes left over");
    return true;
}

// The returned pointer stays valid until the next Open or the end of the pack.
const PackedSprite* SpritePack::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

bool SpritePack::Read(const PackedSprite& s, uint8_t* out, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = "sprite " + Quote(s.name) + ": " + why;
        return false;
    };
    size_t want = s.pixelBytes();
    if (want == 0) return true;
    std::vector<uint8_t> packed(s.size);
    // Each call opens its own stream, so concurrent calls share no file position.
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(s.offset));
    if (!in || !in.read(reinterpret_cast<char*>(packed.data()), s.size)) return fail("cannot read its data");
    // The size stated in the frame is compared before decompressing. zstd's results for an unknown
    // size or an error are huge values that cannot equal want for an entry accepted by Open.
    unsigned long long stated = ZSTD_getFrameContentSize(packed.data(), packed.size());
    if (stated != want) return fail("its data does not hold its pixels");
    size_t got = ZSTD_decompress(out, want, packed.data(), packed.size());
    if (ZSTD_isError(got)) return fail(std::string("damaged data (") + ZSTD_getErrorName(got) + ")");
    if (got != want) return fail("its data does not hold its pixels");
    SwapWordsIfBigEndian(out, want);
    return true;
}

std::vector<uint8_t> EncodeSpritePack(const std::vector<SpriteToPack>& sprites, int pageWidth, int pageHeight,
                                      int level, int threads) {
    struct Done {
        TrimmedSprite trim;
        std::vector<uint8_t> data;
        std::string error;
    };
    std::vector<Done> done(sprites.size());
    // Hands each index to exactly one worker. Workers write only to their own done[i], so no lock
    // is needed.
    std::atomic<size_t> next{0};
    auto work = [&] {
        ZSTD_CCtx* cctx = ZSTD_createCCtx();
        for (size_t i; (i = next++) < sprites.size();) {
            const SpriteToPack& s = sprites[i];
            Done& d = done[i];
            // A worker without a context still takes indices and marks them as failed, so no
            // sprite is silently left out of the pack.
            if (!cctx) {
                d.error = "out of memory";
                continue;
            }
            d.trim = TrimSprite(s.rgba, s.width, s.height);
            // An invisible sprite keeps an empty data block; its index entry gets w = 0 and size
            // 0, which Open accepts.
            if (d.trim.argb.empty()) continue;
            std::vector<uint8_t> bytes(d.trim.argb.size() * 4);
            for (size_t k = 0; k < d.trim.argb.size(); ++k)
                for (int b = 0; b < 4; ++b)
                    bytes[k * 4 + b] = static_cast<uint8_t>(d.trim.argb[k] >> (8 * b));
            // Every frame starts from a fresh state, so its bytes do not depend on which worker
            // made it or what that worker compressed before.
            ZSTD_CCtx_reset(cctx, ZSTD_reset_session_and_parameters);
            ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, level);
            // The checksum lets ZSTD_decompress report damaged pixels in Read.
            ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
            d.data.resize(ZSTD_compressBound(bytes.size()));
            size_t n = ZSTD_compress2(cctx, d.data.data(), d.data.size(), bytes.data(), bytes.size());
            if (ZSTD_isError(n)) {
                d.error = ZSTD_getErrorName(n);
                continue;
            }
            d.data.resize(n);
        }
        ZSTD_freeCCtx(cctx);
    };
    std::vector<std::thread> pool;
    // The calling thread is a worker too, so threads - 1 are started; 1 or less starts none.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    // Runs after the joins, so every result is final, and the first failure in input order is the
    // one reported.
    for (size_t i = 0; i < sprites.size(); ++i)
        if (!done[i].error.empty())
            throw std::runtime_error("cannot compress " + sprites[i].name + ": " + done[i].error);

    std::vector<uint8_t> index;
    size_t indexBytes = 0;
    // Offsets count from the start of the file, so the index size must be known before the first
    // entry is written. One sprite named "ab" takes 2 + 2 + 32 + 4 + 8 + 4 = 52 bytes, which puts
    // its data at 24 + 52 = 76. A field added below must be added to this sum.
    for (const auto& s : sprites) indexBytes += 2 + s.name.size() + 8 * 4 + 4 + 8 + 4;
    uint64_t offset = kHeaderBytes + indexBytes;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteToPack& s = sprites[i];
        const TrimmedSprite& t = done[i].trim;
        if (s.name.size() > 0xFFFF) throw std::runtime_error("sprite name too long: " + s.name.substr(0, 64));
        index.push_back(static_cast<uint8_t>(s.name.size()));
        index.push_back(static_cast<uint8_t>(s.name.size() >> 8));
        index.insert(index.end(), s.name.begin(), s.name.end());
        for (int v : {s.boxX, s.boxY, s.width, s.height, t.x, t.y, t.w, t.h})
            Put32(index, static_cast<uint32_t>(v));
        Put32(index, t.opaque ? kOpaque : 0);
        Put64(index, offset);
        Put32(index, static_cast<uint32_t>(done[i].data.size()));
        // Assumes the frames follow each other without gaps in sprite order, as the last loop
        // appends them.
        offset += done[i].data.size();
    }
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    Put32(out, kVersion);
    Put32(out, static_cast<uint32_t>(pageWidth));
    Put32(out, static_cast<uint32_t>(pageHeight));
    Put32(out, static_cast<uint32_t>(sprites.size()));
    Put32(out, static_cast<uint32_t>(index.size()));
    out.insert(out.end(), index.begin(), index.end());
    for (const Done& d : done) out.insert(out.end(), d.data.begin(), d.data.end());
    return out;
}

}  // namespace velmora
