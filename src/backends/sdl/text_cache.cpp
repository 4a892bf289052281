/*
 * Turns strings into textures that each hold a whole block of text, and keeps them between frames.
 * Get is the way in for drawing: ok() readies the library and font files once, Font opens a face
 * at a pixel size, BreakLines measures with it, and the rendered lines are joined on one surface
 * and uploaded. FittingSize uses the same measuring to choose a size beforehand. The frame numbers
 * passed to Get and EndFrame decide which blocks and fonts are old. A block returned by Get stays
 * valid until EndFrame or DropTextures erases it.
 */
#include "backends/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "backends/sdl/shared_library.h"

namespace velmora {

// The functions of SDL2_ttf the text cache calls, looked up by their names.
struct TtfFunctions {
    // Must stay the first member: the initialisers below run in order of declaration and look
    // their functions up in it.
    SharedLibrary library{"libSDL2_ttf-2.0.so.0"};
// SDL_ttf.h supplies only the types here. The names inside decltype are not evaluated, so the
// program need not link against the library.
#define VELMORA_TTF(name) decltype(&TTF_##name) name = library.Find<decltype(TTF_##name)>("TTF_" #name)
    VELMORA_TTF(Init);
    VELMORA_TTF(Quit);
    VELMORA_TTF(OpenFontRW);
    VELMORA_TTF(CloseFont);
    VELMORA_TTF(SizeUTF8);
    VELMORA_TTF(RenderUTF8_Blended);
    VELMORA_TTF(FontHeight);
    VELMORA_TTF(FontLineSkip);
#undef VELMORA_TTF
};

namespace {

// Opened the first time any text cache needs it, and kept to the end of the process (fonts of one cache
// may outlive another). When it cannot be loaded, that is said once.
const TtfFunctions& Ttf() {
    // Initialisation of a local static runs once even when a loader thread and the main thread
    // arrive together; the later one waits. The object is never deleted, so no destructor at exit
    // takes the functions away.
    static const TtfFunctions* const ttf = [] {
        auto* t = new TtfFunctions;
        if (!t->library.ok()) std::cerr << "velmora: no text will be drawn (" << t->library.error() << ")\n";
        return t;
    }();
    return *ttf;
}

// 25,165,824 bytes; a block of 200 x 63 pixels counts for 200 * 63 * 4 = 50,400. Only EndFrame
// enforces it, so a frame may pass it while it is being drawn.
constexpr size_t kMaxBytes = 24u << 20;  // rendered text kept at most
constexpr uint64_t kKeepFrames = 120;    // a block not drawn for this long goes
// One entry for each pair of size and face. FittingSize may open several sizes for a single text.
constexpr size_t kMaxFonts = 24;

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    // Opened at the end, so that tellg gives the size; the read needs the seek back to 0. An empty
    // file counts as a failure.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size <= 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

// Length in bytes of the UTF-8 sequence that starts with c (1 for stray continuation bytes).
size_t CodepointLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Keeps empty pieces and returns at least one: "a  b" split on a space gives "a", "" and "b", and
// an empty string gives one empty piece.
std::vector<std::string> SplitOn(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), regularFont_(std::move(regularFont)), boldFont_(std::move(boldFont)) {}

void TextCache::LoadFiles() {
    // The result is not needed here; the call makes the slow opening of the library happen on this
    // thread.
    Ttf();
    // A read that fails halfway leaves the vector at full size, so it is emptied: empty is what
    // ok() and Font take to mean no font.
    if (!ReadFile(regularFont_, regular_)) regular_.clear();
    if (!ReadFile(boldFont_, bold_)) bold_.clear();
}

void TextCache::Preload() {
    // Once ok() has run, or a loader has been started, there is nothing left to preload.
    if (state_ != State::NotLoaded || loaderStarted_) return;
    loaderStarted_ = true;
    loader_ = std::thread([this] { LoadFiles(); });
}

TextCache::~TextCache() {
    // The loader writes regular_ and bold_, so it must end before the members go.
    if (loader_.joinable()) loader_.join();
    for (auto& [key, b] : blocks_) SDL_DestroyTexture(b.texture);
    // Fonts are closed before Quit shuts the library down, and Quit is called only to match an
    // Init that succeeded.
    for (auto& [key, f] : fonts_) ttf_->CloseFont(f.font);
    if (ttfInit_) ttf_->Quit();
}

bool TextCache::ok() {
    if (state_ != State::NotLoaded) return state_ == State::Ready;
    // Set before the work, so that each early return below leaves the failure standing and later
    // calls neither retry nor report again.
    state_ = State::Failed;
    if (loader_.joinable())
        loader_.join();
    else if (!loaderStarted_)
        LoadFiles();
    const TtfFunctions& ttf = Ttf();
    if (!ttf.library.ok()) {
        error_ = ttf.library.error();  // already reported
        return false;
    }
    ttf_ = &ttf;
    if (ttf_->Init() != 0) {
        // TTF_GetError is a macro for SDL_GetError, which is why it is not among the functions
        // looked up.
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
    } else {
        ttfInit_ = true;
        if (regular_.empty()) error_ = "cannot read the font " + regularFont_;
    }
    if (!error_.empty()) {
        std::cerr << "velmora: no text will be drawn (" << error_ << ")\n";
        return false;
    }
    // Without the bold face, bold text uses the regular one.
    state_ = State::Ready;
    return true;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    // Done before the key is made, so bold and regular requests share one entry when there is no
    // bold face.
    if (bold && bold_.empty()) bold = false;
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUse = frame_;
        return it->second.font;
    }
    // The font used longest ago is closed to make room. Callers therefore must not keep a TTF_Font
    // across a call of Font for another size or face.
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        ttf_->CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    const std::vector<uint8_t>& data = bold ? bold_ : regular_;
    // SDL reads from this memory without copying it, so regular_ and bold_ must not change while a
    // font is open. The 1 passed to OpenFontRW hands the stream over to the font.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* f = rw ? ttf_->OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) return nullptr;
    fonts_[key] = {f, frame_};
    return f;
}

int TextCache::Width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    // Text that cannot be measured counts as 0 wide, so BreakLines treats it as fitting.
    if (s.empty() || ttf_->SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> TextCache::BreakLines(const std::string& text, int pixelSize, bool bold,
                                               int wrapWidth) {
    std::vector<std::string> lines;
    // Without a font the text is still split at line breaks, just not wrapped.
    TTF_Font* font = ok() ? Font(pixelSize, bold) : nullptr;
    for (std::string para : SplitOn(text, '\n')) {
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (wrapWidth <= 0 || !font || Width(font, para) <= wrapWidth) {
            lines.push_back(para);
            continue;
        }
        std::string line;
        for (const std::string& word : SplitOn(para, ' ')) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (Width(font, candidate) <= wrapWidth) {
                line = std::move(candidate);
                continue;
            }
            // The word did not fit behind the current line, so that line is finished and the word
            // is tried on a line of its own.
            if (!line.empty()) lines.push_back(line);
            line.clear();
            if (Width(font, word) <= wrapWidth) {
                line = word;
                continue;
            }
            // A word wider than the label breaks between characters.
            for (size_t i = 0; i < word.size();) {
                // Cut to the bytes left, since a sequence may be incomplete at the end of the
                // word.
                size_t n = std::min(CodepointLength(static_cast<unsigned char>(word[i])), word.size() - i);
                std::string next = line + word.substr(i, n);
                // An empty line takes its character even if that alone is too wide, so each line
                // gets at least one and the loop moves on.
                if (!line.empty() && Width(font, next) > wrapWidth) {
                    lines.push_back(line);
                    line = word.substr(i, n);
                } else {
                    line = std::move(next);
                }
                i += n;
            }
        }
        // The tail of a split word is still in line here or when the next word comes, so following
        // words continue behind it.
        lines.push_back(line);
    }
    return lines;
}

int TextCache::FittingSize(const std::string& text, int pixelSize, bool bold, int boxW, int boxH, bool wrap) {
    if (text.empty() || pixelSize <= 1 || !ok()) return pixelSize;
    std::string key = text;
    key += '\x1f';
    // The separator is followed by all else that affects the answer: size 40, bold, in a box of
    // 200 x 60 with wrapping gives "40b200x60w".
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(boxW) + "x" +
           std::to_string(boxH) + (wrap ? "w" : "n");
    if (auto it = fitting_.find(key); it != fitting_.end()) return it->second;
    auto fits = [&](int px) {
        TTF_Font* font = Font(px, bold);
        if (!font) return true;  // nothing can be measured, and nothing will be drawn
        const std::vector<std::string> lines = BreakLines(text, px, bold, wrap ? boxW : 0);
        int width = 0;
        for (const std::string& line : lines) width = std::max(width, Width(font, line));
        // BreakLines returns at least one line, so size() - 1 cannot wrap round. Three lines with
        // a skip of 20 and a font height of 23 take 2 * 20 + 23 = 63 pixels.
        const int height =
            static_cast<int>(lines.size() - 1) * ttf_->FontLineSkip(font) + ttf_->FontHeight(font);
        return width <= boxW && height <= boxH;
    };
    int best = pixelSize;
    if (!fits(pixelSize)) {
        // The block grows with the size (a line more at most where a break moves): the largest size that
        // fits is found by halving.
        int lo = 1, hi = pixelSize - 1;
        best = 1;
        // From 40, sizes 1 to 39 remain: 20 is tried first, then 30 if it fits or 10 if not. best
        // holds the largest size found to fit, or 1.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    if (fitting_.size() >= 4096) fitting_.clear();  // texts that change every frame (a counter)
    fitting_[key] = best;
    return best;
}

const TextCache::Block* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                       HAlign align, uint64_t frame) {
    frame_ = frame;
    if (text.empty() || !ok()) return nullptr;
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "a" +
           std::to_string(static_cast<int>(align));
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUse = frame;
        // A block without a texture is remembered too, so text that gave nothing is not rendered
        // again on each call.
        return it->second.texture ? &it->second : nullptr;
    }
    TTF_Font* font = Font(pixelSize, bold);
    Block block;
    block.lastUse = frame;
    if (font) {
        std::vector<std::string> lines = BreakLines(text, pixelSize, bold, wrapWidth);
        std::vector<SDL_Surface*> rendered;
        int width = 0;
        for (auto& l : lines) {
            SDL_Surface* s = l.empty()
                                 ? nullptr
                                 : ttf_->RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) width = std::max(width, s->w);
            // Empty lines keep a null entry, so the index still gives each line its row.
            rendered.push_back(s);
        }
        int skip = ttf_->FontLineSkip(font);
        int height = static_cast<int>(lines.size() - 1) * skip + ttf_->FontHeight(font);
        if (width > 0 && height > 0) {
            SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (all) {
                // Transparent white around the glyphs, so scaling does not darken their edges.
                SDL_FillRect(all, nullptr, 0x00FFFFFFu);
                for (size_t i = 0; i < rendered.size(); ++i) {
                    SDL_Surface* s = rendered[i];
                    if (!s) continue;
                    // With a block 300 wide and a line of 200, x is 0, 50 or 100.
                    int x = align == HAlign::Left     ? 0
                            : align == HAlign::Center ? (width - s->w) / 2
                                                      : width - s->w;
                    SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
                    // Copies the glyphs' alpha as it is; blending would mix them into the
                    // transparent background instead.
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(s, nullptr, all, &dst);
                }
                block.texture = SDL_CreateTextureFromSurface(renderer_, all);
                if (block.texture) {
                    SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(block.texture, SDL_ScaleModeLinear);
                    block.w = width;
                    block.h = height;
                    block.bytes = static_cast<size_t>(width) * height * 4;
                    block.id = ++nextId_;
                    bytes_ += block.bytes;
                }
                SDL_FreeSurface(all);
            }
        }
        for (SDL_Surface* s : rendered)
            if (s) SDL_FreeSurface(s);
    }
    // References into an unordered_map survive rehashing, so the returned pointer outlives later
    // insertions.
    auto& slot = blocks_[key] = block;
    return slot.texture ? &slot : nullptr;
}

void TextCache::DropTextures() {
    // Fonts and fitted sizes do not depend on the renderer and stay.
    for (auto& [key, b] : blocks_) SDL_DestroyTexture(b.texture);
    blocks_.clear();
    bytes_ = 0;
}

void TextCache::EndFrame(uint64_t frame) {
    frame_ = frame;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        // A block last drawn in frame 100 goes in frame 221, the first for which 100 + 120 is
        // less.
        if (it->second.lastUse + kKeepFrames < frame) {
            bytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
    while (bytes_ > kMaxBytes) {
        auto oldest = std::min_element(blocks_.begin(), blocks_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        // Blocks drawn in this frame stay even when they alone exceed the limit; otherwise they
        // would be rendered anew every frame.
        if (oldest == blocks_.end() || oldest->second.lastUse >= frame) break;
        bytes_ -= oldest->second.bytes;
        SDL_DestroyTexture(oldest->second.texture);
        blocks_.erase(oldest);
    }
}

}  // namespace velmora
