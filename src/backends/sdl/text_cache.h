#pragma once
// Text for the SDL renderer: DejaVu Sans at any pixel size, lines broken to the label's width, rendered
// white so that one texture serves every colour. Rendered blocks are kept while they are drawn.
// SDL2_ttf (with freetype and harfbuzz behind it) is opened, and the font files are read, only when text is
// to be drawn: on a thread of its own once a scene with labels comes in (Preload), so the first frame
// seldom waits for them, or else when text is first measured or drawn.
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/os/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace velmora {

struct TtfFunctions;

class TextCache {
  public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    enum class HAlign { Left, Center, Right };
    struct Block {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;  // pixels
        uint64_t lastUse = 0;
        size_t bytes = 0;
        uint64_t id = 0;  // new for every block rendered
    };

    explicit TextCache(SDL_Renderer* renderer, std::string regularFont = kRegularFont,
                       std::string boldFont = kBoldFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Starts opening SDL2_ttf and reading the fonts in the background, if that has not begun.
    void Preload();
    // Whether text can be drawn: the first call waits for SDL2_ttf and the fonts (as measuring or drawing
    // does), loading them itself when nothing preloaded them. When it cannot, no text is drawn, the reason is
    // in error() and was written to standard error.
    bool ok();
    const std::string& error() const { return error_; }

    // The text laid out at pixelSize: broken into lines no wider than wrapWidth (0: only at line breaks),
    // each line aligned within the block. nullptr for text with nothing to draw.
    const Block* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, HAlign align,
                     uint64_t frame);
    // The largest pixel size up to pixelSize at which the text's block fits a box of boxW x boxH pixels,
    // broken to the box's width when wrap is on (1 when nothing fits). Remembered, as titles ask every frame.
    int FittingSize(const std::string& text, int pixelSize, bool bold, int boxW, int boxH, bool wrap);
    // The renderer lost every texture (its device was reset): blocks are rendered again when next drawn.
    void DropTextures();
    // Lets go of blocks not drawn for a while.
    void EndFrame(uint64_t frame);

    // Exposed for tests: the lines the text breaks into.
    std::vector<std::string> BreakLines(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    size_t cachedBlocks() const { return blocks_.size(); }
    size_t bytes() const { return bytes_; }

  private:
    TTF_Font* Font(int pixelSize, bool bold);
    void LoadFiles();  // the library and the font files
    int Width(TTF_Font* font, const std::string& s);

    SDL_Renderer* renderer_;
    std::string regularFont_, boldFont_;
    enum class State { NotLoaded, Ready, Failed } state_ = State::NotLoaded;
    const TtfFunctions* ttf_ = nullptr;
    std::vector<uint8_t> regular_, bold_;
    std::string error_;
    struct FontEntry {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    std::map<std::pair<int, bool>, FontEntry> fonts_;
    std::unordered_map<std::string, Block> blocks_;
    std::unordered_map<std::string, int> fitting_;  // FittingSize's answers
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    uint64_t nextId_ = uint64_t{1} << 62;  // apart from the sprites' ids
    bool ttfInit_ = false;
    std::thread loader_;  // opens the library and reads the font files; joined before either is used
    bool loaderStarted_ = false;
};

}  // namespace velmora
