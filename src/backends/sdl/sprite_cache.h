#pragma once
// Sprite pixels from the atlas pages, read on worker threads. A sprite pack page (.vpk) gives each wanted
// sprite on its own, already trimmed; a PNG page is decoded, every sprite wanted from it is cut out trimmed
// to its visible pixels, and the page itself is let go at once. Either way memory holds only the sprites
// in use. A sprite becomes a texture the first time it is drawn. A memory budget bounds what is
// kept: when it is exceeded, the sprites drawn longest ago go first (never one drawn this frame).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backends/sdl/large_blocks.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace velmora {

struct SpriteAsset;
class SpritePack;

// Pixels that are written before they are read (no time spent clearing them), in one block that can
// shrink; large ones get huge pages.
class PixelBuffer {
  public:
    PixelBuffer() = default;
    PixelBuffer(PixelBuffer&& o) noexcept : data_(o.data_), size_(o.size_) {
        o.data_ = nullptr;
        o.size_ = 0;
    }
    PixelBuffer& operator=(PixelBuffer&& o) noexcept {
        if (this != &o) {
            Clear();
            std::swap(data_, o.data_);
            std::swap(size_, o.size_);
        }
        return *this;
    }
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    ~PixelBuffer() { Clear(); }
    void Allocate(size_t bytes) {
        Clear();
        if (bytes == 0) return;
        data_ = static_cast<uint8_t*>(AllocateBlock(bytes));
        if (!data_) throw std::bad_alloc();
        size_ = bytes;
    }
    void Shrink(size_t bytes) {
        if (bytes >= size_) return;
        if (bytes == 0) return Clear();
        if (void* p = ReallocateBlock(data_, bytes)) data_ = static_cast<uint8_t*>(p);
        size_ = bytes;
    }
    void Clear() {
        FreeBlock(data_);
        data_ = nullptr;
        size_ = 0;
    }
    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

  private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

class SpriteCache {
  public:
    // What a drawn sprite needs: its texture and where the trimmed pixels sit inside the sprite's box.
    struct Ready {
        SDL_Texture* texture = nullptr;
        int ox = 0, oy = 0, w = 0, h = 0;  // trimmed region, in the sprite's pixels, top-left origin
        bool opaque = false;               // every pixel of the region is fully opaque
        bool empty = false;                // nothing visible at all
        uint64_t id = 0;                   // new for every read, so copies made from it can tell
        // The sprite as read (ARGB8888, rows of w * 4 bytes) while it has no texture yet: handed out when
        // the caller said pixels will do. They stay valid until the cache's next EndFrame.
        const uint8_t* pixels = nullptr;
    };

    struct Limits {
        size_t budgetBytes = 40u << 20;    // sprites kept (decoded or uploaded) before old ones go
        size_t prefetchBytes = 24u << 20;  // prefetching stops once this much is kept or on its way
        size_t decodeBytes = 32u << 20;    // pixels being cut out at once by the workers
        int workers = 2;                   // 0: pages are read on the drawing thread when needed
    };
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path contentDir, const Limits& limits);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite, ready to draw; waits for its page when it is not decoded yet. nullptr when the page
    // cannot be read (the reason is logged once per page to standard error). `whileWaiting`, when given, is
    // run once, without the cache's lock, when the page is being read by a worker and this thread would
    // only wait: work of its own that would slow the worker down if it ran before the read began.
    //
    // pixelsWillDo: the caller can draw from the pixels themselves (a software renderer scaling a backdrop
    // into its canvas), so a sprite not yet a texture is handed out as Ready::pixels, with no texture, and
    // stays so. Making a texture costs a copy into fresh memory, which SDL clears first: about a
    // millisecond for a backdrop on its scene's first frame.
    const Ready* Get(const SpriteAsset& sprite, uint64_t frame,
                     const std::function<void()>& whileWaiting = {}, bool pixelsWillDo = false);
    // The sprite when it is ready to draw without waiting (read, though perhaps not yet a texture); nullptr
    // otherwise, asking for nothing, with *pending telling whether its page is still to be read.
    const Ready* GetIfRead(const SpriteAsset& sprite, uint64_t frame, bool* pending,
                           bool pixelsWillDo = false);
    // Starts decoding the sprites' pages in the background: all of `now` (they are about to be drawn, so
    // those already waiting to be read ahead go to the front), and of `later` as many as the prefetch limit
    // leaves room for. Sprites of one page share one read.
    void Prefetch(const std::vector<const SpriteAsset*>& now, const std::vector<const SpriteAsset*>& later,
                  uint64_t frame);
    // The renderer lost every texture (its device was reset): the sprites are read again when next drawn.
    void DropTextures();
    // Textures made at half the sprites' size (halved: a window showing the canvas at half its pixels or
    // less), or at their own; a change lets the textures made so far go, to be made again when drawn.
    void SetHalved(bool halved);
    bool halved() const { return halved_; }
    // Starts reading the sprites ahead, in their order, as many as the prefetch limit leaves room for beside
    // what is kept and on its way (pictures the scene will show in a moment: the leaderboard's while the
    // judges choose). By then the scene's own read-ahead has shrunk to its sprites' trimmed sizes.
    void ReadAhead(const std::vector<const SpriteAsset*>& sprites, uint64_t frame);
    // Lets sprites go, oldest drawn first, until the budget holds again.
    void EndFrame(uint64_t frame);

    size_t residentBytes() const;
    int pageDecodes() const;
    // Time the drawing thread spent getting sprites that were not ready (waiting or reading pages itself).
    double waitedMs() const { return waitedMs_; }
    size_t budgetBytes() const { return budget_; }
    // Drawn frames a sprite in a made colour is kept after it was last drawn.
    static constexpr uint64_t kColourKeepFrames = 30;

  private:
    enum class State { Absent, Queued, Ready, Uploaded, Failed };
    struct Slot {
        // A copy: the catalog the sprite came from may go before the cache does, with reads still queued.
        std::unique_ptr<const SpriteAsset> asset;
        State state = State::Absent;
        PixelBuffer pixels;  // ARGB8888, while decoded but not yet a texture
        Ready ready;
        uint64_t lastUse = 0;
        size_t bytes = 0;
        size_t estimate = 0;        // untrimmed size, while queued
        bool uploaded = false;      // read by the drawing thread without the lock
        bool halvedPixels = false;  // pixels holds the trimmed region at half its size
        bool lent = false;          // pixels were handed out since the last EndFrame
    };
    struct Job {
        std::string key;  // in openJobs_
        std::string page;
        std::vector<Slot*> slots;
        bool demand = false;
        bool started = false;
    };

    Slot& SlotOf(const SpriteAsset& sprite);
    void Enqueue(Slot& slot, bool demand);                 // with mu_ held
    bool MayStart(const Job& job) const;                   // with mu_ held
    std::deque<std::shared_ptr<Job>>::iterator NextJob();  // with mu_ held; end() when none may start
    void RunJob(std::unique_lock<std::mutex>& lock, std::shared_ptr<Job> job);
    void WorkerLoop();
    void Upload(Slot& slot);
    // A read sprite as the caller wants it: its pixels lent when they will do, or else a texture.
    const Ready* Hand(Slot& slot, bool pixelsWillDo);
    void Evict(Slot& slot);

    SDL_Renderer* renderer_;
    bool halved_ = false;    // written by the drawing thread with the lock held
    bool readable_ = false;  // textures are made streaming, so that their pixels can be read
    std::filesystem::path contentDir_;
    size_t budget_, prefetchLimit_, decodeLimit_;
    // Keyed by page, name, rectangle and colour; slots live as long as the cache.
    std::unordered_map<std::string, std::unique_ptr<Slot>> slots_;
    // Where each slot's sprite was last seen; checked against the slot's copy before use.
    std::unordered_map<const SpriteAsset*, Slot*> byAddress_;

    mutable std::mutex mu_;
    std::condition_variable workCv_, doneCv_;
    std::deque<std::shared_ptr<Job>> queue_;
    // Reads that still take sprites: a PNG page's sprites share one read of the page; a pack's sprites are
    // read each on its own, so they come in on several threads at once.
    std::map<std::string, std::shared_ptr<Job>> openJobs_;
    std::map<std::string, bool> reported_;
    std::map<std::string, std::shared_ptr<const SpritePack>> packs_;  // page -> its index, once read
    size_t resident_ = 0;                                             // bytes of decoded and uploaded sprites
    size_t queued_ = 0;    // estimated bytes of sprites waiting for their page
    size_t inFlight_ = 0;  // untrimmed bytes being cut out right now
    int decodes_ = 0;
    int idle_ = 0;  // workers waiting for a page
    double waitedMs_ = 0;
    uint64_t nextId_ = 0;
    bool stop_ = false;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
    std::vector<Slot*> lent_;  // slots whose pixels were handed out since the last EndFrame
};

}  // namespace velmora
