#include "backends/sdl/sprite_cache.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "backends/sdl/half_size.h"
#include "platform/codecs/png_codec.h"
#include "platform/content/assets.h"
#include "platform/content/recolour.h"
#include "platform/content/sprite_pack.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxSide = 8192;

size_t Estimate(const SpriteAsset& s) {
    return static_cast<size_t>(std::max(0, s.w)) * std::max(0, s.h) * 4;
}

// Where one wanted sprite's rows go while its page is read.
struct Cut {
    int x = 0, y = 0, w = 0, h = 0;  // clamped to the page
    PixelBuffer rgba;                // RGBA, w * h * 4; trimmed ARGB8888 in place afterwards
};

struct PngInput {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
    if (in->size - in->pos < n) png_error(png, "truncated data");
    std::memcpy(out, in->data + in->pos, n);
    in->pos += n;
}

void OnPngError(png_structp png, png_const_charp msg) {
    auto* err = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(err, 256, "%s", msg);
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// The part of [start, start + length) that lies in [0, limit), worked out in 64 bits: a manifest's
// rectangle may hold any int (x = -2147483000, w = 2147483000), and its ends must not overflow.
void ClampSpan(int& start, int& length, int limit) {
    const int64_t lo = std::clamp<int64_t>(start, 0, limit);
    const int64_t hi = std::clamp<int64_t>(int64_t{start} + std::max(length, 0), lo, limit);
    start = static_cast<int>(lo);
    length = static_cast<int>(hi - lo);
}

void ClampCut(Cut& c, int pageW, int pageH) {
    ClampSpan(c.x, c.w, pageW);
    ClampSpan(c.y, c.h, pageH);
}

// libpng reports errors by longjmp back to the setjmp of the call in progress, past any clean-up between
// them; so the two functions that call setjmp hold only plain values, and the memory they fill (the row
// buffer, the cuts' pixels) belongs to their caller.

// Reads the page's header and sets the conversions to 8-bit RGBA. Interlaced pictures are refused here
// ("interlaced") and read whole by the caller.
bool ReadPageHeader(png_structp png, png_infop info, int* outW, int* outH) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) png_error(png, "picture too large");
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_error(png, "interlaced");
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
    *outW = static_cast<int>(w);
    *outH = static_cast<int>(h);
    return true;
}

// Reads rows 0 to lastRow through `row` (the page's width in RGBA) and copies what the cuts need.
bool ReadPageRows(png_structp png, Cut* cuts, size_t cutCount, int lastRow, uint8_t* row,
                  const std::atomic<bool>& stop) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int y = 0; y <= lastRow; ++y) {
        if ((y & 63) == 0 && stop.load(std::memory_order_relaxed)) png_error(png, "stopped");
        png_read_row(png, row, nullptr);
        for (size_t i = 0; i < cutCount; ++i) {
            Cut& c = cuts[i];
            if (y < c.y || y >= c.y + c.h || c.w <= 0) continue;
            std::memcpy(c.rgba.data() + static_cast<size_t>(y - c.y) * c.w * 4,
                        row + static_cast<size_t>(c.x) * 4, static_cast<size_t>(c.w) * 4);
        }
    }
    return true;
}

// Reads the page row by row as 8-bit RGBA and copies the rows the cuts need; stops after the last one, so
// a sprite near the top of a page costs less than the whole page. Interlaced pictures fail with
// "interlaced" (the caller reads those whole).
bool ReadCuts(const std::vector<uint8_t>& file, Cut* cuts, size_t cutCount, char* error, int* outW, int* outH,
              const std::atomic<bool>& stop) {
    PngInput in{file.data(), file.size(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
    if (!png) {
        std::snprintf(error, 256, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(error, 256, "out of memory");
        return false;
    }
    // The pages are our own files, checked whole by the content check: skip the checksums, which cost a
    // tenth of the decoding.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_read_fn(png, &in, ReadFromMemory);
    bool ok = ReadPageHeader(png, info, outW, outH);
    std::vector<uint8_t> row;
    int lastRow = -1;
    if (ok) {
        for (size_t i = 0; i < cutCount; ++i) {
            ClampCut(cuts[i], *outW, *outH);
            if (cuts[i].w > 0 && cuts[i].h > 0) lastRow = std::max(lastRow, cuts[i].y + cuts[i].h - 1);
        }
        try {
            row.resize(static_cast<size_t>(*outW) * 4);
        } catch (const std::bad_alloc&) {
            std::snprintf(error, 256, "out of memory");
            ok = false;
        }
    }
    if (ok) ok = ReadPageRows(png, cuts, cutCount, lastRow, row.data(), stop);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok && !error[0]) std::snprintf(error, 256, "damaged picture");
    return ok;
}

// Trims a cut to its visible pixels and turns it into ARGB8888, in place.
void Trim(Cut& c, SpriteCache::Ready& r) {
    TrimmedSprite t = TrimSpriteInPlace(c.rgba.data(), c.w, c.h);
    r.ox = t.x;
    r.oy = t.y;
    r.w = t.w;
    r.h = t.h;
    r.opaque = t.opaque;
    r.empty = t.w == 0;
    if (r.empty)
        c.rgba.Clear();
    else
        c.rgba.Shrink(static_cast<size_t>(r.w) * r.h * 4);
}

// What a read needs to know of a wanted sprite, copied while the lock is held.
struct Wanted {
    std::string name;
    int w = 0, h = 0;
};

// A pack page: every wanted sprite is found by name and decompressed straight into its pixels, already
// trimmed. A sprite that is missing or damaged fails alone; the others of the page still come.
void ReadFromPack(const SpritePack& pack, const std::vector<Wanted>& wanted, std::vector<Cut>& cuts,
                  std::vector<SpriteCache::Ready>& ready, std::vector<std::string>& failures) {
    for (size_t i = 0; i < wanted.size(); ++i) {
        const Wanted& a = wanted[i];
        const PackedSprite* p = pack.Find(a.name);
        if (!p) {
            failures[i] = "the page has no sprite \"" + a.name + "\"";
            continue;
        }
        if (p->boxW != a.w || p->boxH != a.h) {
            failures[i] = "sprite \"" + a.name + "\": its size on the page differs from its manifest";
            continue;
        }
        try {
            cuts[i].rgba.Allocate(p->pixelBytes());
        } catch (const std::bad_alloc&) {
            failures[i] = "out of memory";
            continue;
        }
        std::string why;
        if (!pack.Read(*p, cuts[i].rgba.data(), &why)) {
            cuts[i].rgba.Clear();
            failures[i] = why;
            continue;
        }
        SpriteCache::Ready& r = ready[i];
        r.ox = p->x;
        r.oy = p->y;
        r.w = p->w;
        r.h = p->h;
        r.opaque = p->opaque;
        r.empty = p->w == 0;
    }
}

// A PNG page: decoded row by row, the wanted cuts copied out and trimmed. The whole page fails together.
bool ReadFromPng(const fs::path& path, std::vector<Cut>& cuts, std::vector<SpriteCache::Ready>& ready,
                 char* error, const std::atomic<bool>& stop) {
    constexpr size_t kErrorSize = 256;
    bool ok = false;
    std::vector<uint8_t> file;
    int pw = 0, ph = 0;
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size > 0) {
            file.resize(static_cast<size_t>(size));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(file.data()), size)) size = -1;
        }
        if (size <= 0) {
            std::snprintf(error, kErrorSize, "cannot read the file");
        } else {
            // Each cut gets its pixels before the read; a cut outside the page stays empty. A manifest's
            // rectangle cannot ask for more than a page can hold.
            // The page's size from its header (bytes 16 to 23, big-endian), to cut within it.
            auto be32 = [&](size_t at) {
                return file.size() < at + 4 ? 0u
                                            : (uint32_t{file[at]} << 24 | uint32_t{file[at + 1]} << 16 |
                                               uint32_t{file[at + 2]} << 8 | file[at + 3]);
            };
            int pageW = static_cast<int>(std::min<uint32_t>(be32(16), kMaxSide));
            int pageH = static_cast<int>(std::min<uint32_t>(be32(20), kMaxSide));
            try {
                for (auto& c : cuts) {
                    ClampCut(c, pageW, pageH);
                    c.rgba.Allocate(static_cast<size_t>(c.w) * c.h * 4);
                }
                ok = ReadCuts(file, cuts.data(), cuts.size(), error, &pw, &ph, stop);
            } catch (const std::bad_alloc&) {
                std::snprintf(error, kErrorSize, "out of memory");
                ok = false;
            }
            if (!ok && std::strcmp(error, "interlaced") == 0) {
                // Interlaced pages are rare: read them whole.
                DecodedImage img;
                std::string why;
                ok = DecodePng(file, img, &why);
                std::snprintf(error, kErrorSize, "%s", why.c_str());
                if (ok) {
                    for (size_t i = 0; i < cuts.size(); ++i) {
                        Cut& c = cuts[i];
                        ClampCut(c, img.width, img.height);
                        const int cw = c.w, ch = c.h;
                        c.rgba.Allocate(static_cast<size_t>(cw) * ch * 4);
                        // A cut outside the page has no pixels at all (no buffer to copy rows into).
                        for (int y = 0; cw > 0 && y < ch; ++y)
                            std::memcpy(
                                c.rgba.data() + static_cast<size_t>(y) * cw * 4,
                                img.pixels.data() + (static_cast<size_t>(c.y + y) * img.width + c.x) * 4,
                                static_cast<size_t>(cw) * 4);
                    }
                }
            }
        }
    }
    file.clear();
    file.shrink_to_fit();
    if (ok)
        for (size_t i = 0; i < cuts.size(); ++i) Trim(cuts[i], ready[i]);
    return ok;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, fs::path contentDir, const Limits& limits)
    : renderer_(renderer),
      contentDir_(std::move(contentDir)),
      budget_(limits.budgetBytes),
      prefetchLimit_(limits.prefetchBytes),
      decodeLimit_(limits.decodeBytes) {
    // On the software renderer a streaming texture is the same block of pixels as a static one, and the
    // renderer may read it back to blend it itself (SdlRenderer's faded copies); a GPU keeps static ones.
    SDL_RendererInfo info;
    readable_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    for (int i = 0; i < limits.workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

SpriteCache::~SpriteCache() {
    stopping_ = true;  // pages being read are given up
    {
        std::lock_guard<std::mutex> lock(mu_);
        stop_ = true;
    }
    workCv_.notify_all();
    for (auto& t : workers_) t.join();
    for (auto& [key, slot] : slots_)
        if (slot->ready.texture) SDL_DestroyTexture(slot->ready.texture);
}

namespace {
bool SameSprite(const SpriteAsset& a, const SpriteAsset& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.recolour == b.recolour &&
           a.name == b.name && a.page == b.page;
}
}  // namespace

SpriteCache::Slot& SpriteCache::SlotOf(const SpriteAsset& sprite) {
    // A sprite is known by its page, name, rectangle and colour. Its address only speeds up finding it again:
    // the catalog owns the sprite, and another one may later stand at the same address.
    auto seen = byAddress_.find(&sprite);
    if (seen != byAddress_.end() && SameSprite(*seen->second->asset, sprite)) return *seen->second;
    std::string key = sprite.page;
    key += '\n';
    key += sprite.name;
    for (int v : {sprite.x, sprite.y, sprite.w, sprite.h}) {
        key += '\n';
        key += std::to_string(v);
    }
    if (sprite.recolour) key += "\n#" + std::to_string(sprite.recolour);
    auto& s = slots_[key];
    if (!s) {
        s = std::make_unique<Slot>();
        s->asset = std::make_unique<const SpriteAsset>(sprite);
    }
    byAddress_[&sprite] = s.get();
    return *s;
}

void SpriteCache::Enqueue(Slot& slot, bool demand) {
    slot.state = State::Queued;
    slot.estimate = Estimate(*slot.asset);
    queued_ += slot.estimate;
    const std::string& page = slot.asset->page;
    std::string key = fs::path(page).extension() == ".vpk" ? page + '\n' + slot.asset->name : page;
    auto it = openJobs_.find(key);
    if (it != openJobs_.end()) {
        std::shared_ptr<Job> job = it->second;
        job->slots.push_back(&slot);
        if (demand && !job->demand && !job->started) {
            job->demand = true;
            auto q = std::find(queue_.begin(), queue_.end(), job);
            if (q != queue_.end()) {
                queue_.erase(q);
                queue_.push_front(job);
            }
        }
        return;
    }
    auto job = std::make_shared<Job>();
    job->page = slot.asset->page;
    job->slots.push_back(&slot);
    job->demand = demand;
    job->key = key;
    openJobs_[key] = job;
    if (demand)
        queue_.push_front(job);
    else
        queue_.push_back(job);
    workCv_.notify_one();
}

void SpriteCache::RunJob(std::unique_lock<std::mutex>& lock, std::shared_ptr<Job> job) {
    job->started = true;
    doneCv_.notify_all();  // a thread waiting for the page may get on with work of its own
    // The cut list is fixed when the read starts; sprites of this page asked for later get a read of their
    // own.
    std::vector<Slot*> slots = std::move(job->slots);
    job->slots.clear();
    auto open = openJobs_.find(job->key);
    if (open != openJobs_.end() && open->second == job) openJobs_.erase(open);
    size_t transient = 0;
    std::vector<Cut> cuts(slots.size());
    std::vector<Wanted> wanted(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        const SpriteAsset& a = *slots[i]->asset;
        cuts[i].x = a.x;
        cuts[i].y = a.y;
        cuts[i].w = a.w;
        cuts[i].h = a.h;
        wanted[i] = {a.name, a.w, a.h};
        transient += Estimate(a);
    }
    inFlight_ += transient;
    const bool halve = halved_;
    const bool isPack = fs::path(job->page).extension() == ".vpk";
    std::shared_ptr<const SpritePack> pack;
    if (isPack) {
        auto known = packs_.find(job->page);
        if (known != packs_.end()) pack = known->second;
    }
    const bool packWasKnown = pack != nullptr;
    lock.unlock();

    char error[256] = {0};
    bool ok = false;
    std::vector<Ready> ready(slots.size());
    std::vector<std::string> failures(slots.size());
    if (isPack) {
        if (!pack) {
            auto opened = std::make_shared<SpritePack>();
            std::string why;
            if (opened->Open(contentDir_ / job->page, &why))
                pack = opened;
            else
                std::snprintf(error, sizeof error, "%s", why.c_str());
        }
        if (pack) {
            ReadFromPack(*pack, wanted, cuts, ready, failures);
            ok = true;
        }
    } else {
        ok = ReadFromPng(contentDir_ / job->page, cuts, ready, error, stopping_);
    }
    // A sprite in another colour is made from its own pixels here, once, off the drawing thread, before a
    // window's halving so that the half-size copy is of the coloured pixels.
    for (size_t i = 0; ok && i < slots.size(); ++i)
        if (const uint32_t rgb = slots[i]->asset->recolour; rgb && failures[i].empty() && !ready[i].empty)
            RecolourArgb(reinterpret_cast<uint32_t*>(cuts[i].rgba.data()),
                         static_cast<size_t>(ready[i].w) * ready[i].h, rgb & 0xFFFFFFu);
    // Pictures waiting to be drawn in a window that halves them are kept halved: a quarter of the memory.
    std::vector<bool> halvedCut(slots.size(), false);
    std::vector<uint32_t> half;
    for (size_t i = 0; ok && halve && i < cuts.size(); ++i) {
        const Ready& r = ready[i];
        if (r.empty || r.w < 2 || r.h < 2 || !failures[i].empty() ||
            cuts[i].rgba.size() < static_cast<size_t>(r.w) * r.h * 4)
            continue;
        HalveArgb(reinterpret_cast<const uint32_t*>(cuts[i].rgba.data()), r.w, r.h, half);
        std::memcpy(cuts[i].rgba.data(), half.data(), half.size() * 4);
        cuts[i].rgba.Shrink(half.size() * 4);
        halvedCut[i] = true;
    }

    lock.lock();
    inFlight_ -= transient;
    ++decodes_;
    if (pack && !packWasKnown) packs_.emplace(job->page, pack);
    if (!ok && !stopping_ && !reported_[job->page]) {
        reported_[job->page] = true;
        std::cerr << "velmora: cannot read the atlas page " << job->page << ": " << error << '\n';
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& s = *slots[i];
        queued_ -= s.estimate;
        s.estimate = 0;
        if (!ok || !failures[i].empty()) {
            if (ok && !stopping_ && !reported_[wanted[i].name]) {
                reported_[wanted[i].name] = true;
                std::cerr << "velmora: cannot read from the atlas page " << job->page << ": " << failures[i]
                          << '\n';
            }
            s.state = State::Failed;
            continue;
        }
        s.pixels = std::move(cuts[i].rgba);
        s.halvedPixels = halvedCut[i];
        s.ready = ready[i];
        s.bytes = s.pixels.size();
        resident_ += s.bytes;
        s.state = State::Ready;
    }
    doneCv_.notify_all();
    workCv_.notify_all();
}

bool SpriteCache::MayStart(const Job& job) const {
    if (inFlight_ == 0) return true;
    size_t need = 0;
    for (const Slot* s : job.slots) need += Estimate(*s->asset);
    return inFlight_ + need <= decodeLimit_;
}

std::deque<std::shared_ptr<SpriteCache::Job>>::iterator SpriteCache::NextJob() {
    // Pages a frame waits for come first; reading ahead waits while any of them is queued.
    bool demandWaiting = false;
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (!(*it)->demand) continue;
        if (MayStart(**it)) return it;
        demandWaiting = true;
    }
    if (demandWaiting) return queue_.end();
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (MayStart(**it)) return it;
    return queue_.end();
}

void SpriteCache::WorkerLoop() {
    // A thread's first allocation maps memory of its own for the allocator. Done now, it is not done
    // while the first frame's canvas is being mapped, which holds up every other mapping until it ends.
    std::free(std::malloc(64));
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
        ++idle_;
        workCv_.wait(lock, [&] { return stop_ || NextJob() != queue_.end(); });
        --idle_;
        if (stop_) return;
        auto it = NextJob();
        std::shared_ptr<Job> job = *it;
        queue_.erase(it);
        RunJob(lock, job);
    }
}

const SpriteCache::Ready* SpriteCache::Get(const SpriteAsset& sprite, uint64_t frame,
                                           const std::function<void()>& whileWaiting, bool pixelsWillDo) {
    Slot& s = SlotOf(sprite);
    s.lastUse = frame;
    if (s.uploaded) return &s.ready;
    auto start = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(mu_);
    if (s.state == State::Absent) Enqueue(s, true);
    bool waitedWithWork = !whileWaiting;
    while (s.state == State::Queued) {
        auto it = std::find_if(queue_.begin(), queue_.end(), [&](const std::shared_ptr<Job>& j) {
            return std::find(j->slots.begin(), j->slots.end(), &s) != j->slots.end();
        });
        if (it != queue_.end()) {
            std::shared_ptr<Job> job = *it;
            // With a worker free to take it, the page goes to the front of the queue and this thread waits;
            // otherwise it reads the page itself rather than wait for the busy workers.
            if (idle_ > 0 && MayStart(*job)) {
                queue_.erase(it);
                queue_.push_front(job);
                workCv_.notify_all();
            } else {
                queue_.erase(it);
                RunJob(lock, job);
                continue;
            }
        } else if (!waitedWithWork) {
            // A worker is reading the page.
            waitedWithWork = true;
            lock.unlock();
            whileWaiting();
            lock.lock();
            continue;
        }
        doneCv_.wait(lock);
    }
    lock.unlock();
    waitedMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (s.state == State::Failed) return nullptr;
    return Hand(s, pixelsWillDo);
}

const SpriteCache::Ready* SpriteCache::GetIfRead(const SpriteAsset& sprite, uint64_t frame, bool* pending,
                                                 bool pixelsWillDo) {
    Slot& s = SlotOf(sprite);
    s.lastUse = frame;
    *pending = false;
    if (s.uploaded) return &s.ready;
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (s.state != State::Ready) {
            *pending = s.state == State::Absent || s.state == State::Queued;
            return nullptr;
        }
    }
    return Hand(s, pixelsWillDo);
}

const SpriteCache::Ready* SpriteCache::Hand(Slot& s, bool pixelsWillDo) {
    if (s.uploaded) return &s.ready;
    // The pixels are the sprite at its own size only when neither it nor the window halves them.
    if (pixelsWillDo && readable_ && !halved_ && !s.halvedPixels && !s.ready.empty) {
        if (!s.ready.id) s.ready.id = ++nextId_;
        s.ready.pixels = s.pixels.data();
        if (!s.lent) lent_.push_back(&s);
        s.lent = true;
        return &s.ready;
    }
    Upload(s);
    return s.uploaded ? &s.ready : nullptr;
}

void SpriteCache::Upload(Slot& s) {
    if (!s.ready.empty) {
        // The texture's own size; the sprite keeps its box and trimmed region, which is where it is drawn.
        int tw = s.ready.w, th = s.ready.h;
        const uint8_t* pixels = s.pixels.data();
        std::vector<uint32_t> half;
        if (s.halvedPixels) {
            // Halved while read; should the window have grown since, it shows them softer until they are
            // read again.
            tw = (tw + 1) / 2;
            th = (th + 1) / 2;
        } else if (halved_ && tw > 1 && th > 1) {
            HalveArgb(reinterpret_cast<const uint32_t*>(pixels), tw, th, half);
            tw = (tw + 1) / 2;
            th = (th + 1) / 2;
            pixels = reinterpret_cast<const uint8_t*>(half.data());
        }
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                              readable_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!t) {
            std::lock_guard<std::mutex> lock(mu_);
            if (!reported_[s.asset->name]) {
                reported_[s.asset->name] = true;
                std::cerr << "velmora: cannot make a texture for " << s.asset->name << ": " << SDL_GetError()
                          << '\n';
            }
            resident_ -= s.bytes;
            s.bytes = 0;
            if (!s.lent) s.pixels.Clear();
            s.ready.pixels = nullptr;
            s.state = State::Failed;
            return;
        }
        SDL_UpdateTexture(t, nullptr, pixels, tw * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        s.ready.texture = t;
        // The same pixels as any that were lent: copies made from those still stand.
        if (!s.ready.id) s.ready.id = ++nextId_;
    }
    s.ready.pixels = nullptr;
    // Pixels lent this frame may still be drawn from; they go at EndFrame.
    if (!s.lent) s.pixels.Clear();
    std::lock_guard<std::mutex> lock(mu_);
    s.state = State::Uploaded;
    s.uploaded = true;
}

void SpriteCache::Prefetch(const std::vector<const SpriteAsset*>& now,
                           const std::vector<const SpriteAsset*>& later, uint64_t frame) {
    std::vector<Slot*> a, b;
    for (const SpriteAsset* s : now)
        if (s) a.push_back(&SlotOf(*s));
    for (const SpriteAsset* s : later)
        if (s) b.push_back(&SlotOf(*s));
    // One hold of the lock for the whole batch, so no worker starts a page before all its sprites are in.
    std::lock_guard<std::mutex> lock(mu_);
    // Each page wanted now goes to the front of the queue, so they are taken in reverse: the first drawn
    // (mostly the backdrop, the largest) is read first.
    for (auto at = a.rbegin(); at != a.rend(); ++at) {
        Slot* s = *at;
        s->lastUse = std::max(s->lastUse, frame);
        if (s->state == State::Absent) {
            Enqueue(*s, true);
        } else if (s->state == State::Queued) {
            // Waiting to be read ahead, behind pages nothing waits for: it is wanted now.
            auto it = std::find_if(queue_.begin(), queue_.end(), [&](const std::shared_ptr<Job>& j) {
                return std::find(j->slots.begin(), j->slots.end(), s) != j->slots.end();
            });
            if (it != queue_.end() && !(*it)->demand) {
                std::shared_ptr<Job> job = *it;
                job->demand = true;
                queue_.erase(it);
                queue_.push_front(job);
            }
        }
    }
    workCv_.notify_all();
    for (Slot* s : b) {
        if (s->state != State::Absent) continue;
        if (resident_ + queued_ + inFlight_ + Estimate(*s->asset) > prefetchLimit_) continue;
        s->lastUse = std::max(s->lastUse, frame);
        Enqueue(*s, false);
    }
}

void SpriteCache::ReadAhead(const std::vector<const SpriteAsset*>& sprites, uint64_t frame) {
    std::vector<Slot*> slots;
    for (const SpriteAsset* s : sprites)
        if (s) slots.push_back(&SlotOf(*s));
    std::lock_guard<std::mutex> lock(mu_);
    for (Slot* s : slots) {
        if (s->state != State::Absent) continue;
        if (resident_ + queued_ + inFlight_ + Estimate(*s->asset) > prefetchLimit_) continue;
        s->lastUse = std::max(s->lastUse, frame);
        Enqueue(*s, false);
    }
}

void SpriteCache::Evict(Slot& s) {
    if (s.ready.texture) SDL_DestroyTexture(s.ready.texture);
    s.ready = Ready{};
    s.pixels.Clear();
    s.halvedPixels = false;
    resident_ -= s.bytes;
    s.bytes = 0;
    s.uploaded = false;
    s.state = State::Absent;
}

void SpriteCache::SetHalved(bool halved) {
    if (halved == halved_) return;
    std::lock_guard<std::mutex> lock(mu_);
    halved_ = halved;
    // What was made or read at the other size is read again when next drawn.
    for (auto& [key, slot] : slots_)
        if (slot->uploaded || slot->state == State::Ready) Evict(*slot);
}

void SpriteCache::DropTextures() {
    std::lock_guard<std::mutex> lock(mu_);
    for (auto& [key, slot] : slots_)
        if (slot->uploaded) Evict(*slot);
}

void SpriteCache::EndFrame(uint64_t frame) {
    std::lock_guard<std::mutex> lock(mu_);
    for (Slot* s : lent_) {
        s->lent = false;
        if (s->uploaded || s->state == State::Failed) s->pixels.Clear();
    }
    lent_.clear();
    // A sprite in a made colour that has not been drawn for a while goes whatever the budget says: it is
    // remade in a few milliseconds, and a player who tries every colour of every item would otherwise fill
    // the budget with colours she passed over.
    if (frame > kColourKeepFrames)
        for (auto& [key, slot] : slots_)
            if (slot->asset->recolour && slot->lastUse < frame - kColourKeepFrames &&
                (slot->state == State::Ready || slot->state == State::Uploaded))
                Evict(*slot);
    if (resident_ <= budget_) return;
    std::vector<Slot*> old;
    for (auto& [key, slot] : slots_)
        if ((slot->state == State::Ready || slot->state == State::Uploaded) && slot->lastUse < frame)
            old.push_back(slot.get());
    std::sort(old.begin(), old.end(), [](const Slot* a, const Slot* b) { return a->lastUse < b->lastUse; });
    for (Slot* s : old) {
        if (resident_ <= budget_) break;
        Evict(*s);
    }
}

size_t SpriteCache::residentBytes() const {
    std::lock_guard<std::mutex> lock(mu_);
    return resident_;
}

int SpriteCache::pageDecodes() const {
    std::lock_guard<std::mutex> lock(mu_);
    return decodes_;
}

}  // namespace velmora
