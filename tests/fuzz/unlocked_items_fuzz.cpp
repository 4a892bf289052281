// The stored list of unlocked items on any text. What it keeps must be items the game has, each once, in
// the order stored, and every piece of the text must be either kept, a repeat or dropped; the kept list
// written back must read back the same with nothing dropped. Read through the store must agree with the
// parse, and a value that is not a text must unlock nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dressup/owned_items.h"
#include "fuzz_support.h"
#include "platform/content/assets.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/log.h"
#include "platform/storage/preference_store.h"

using namespace velmora;

namespace {
struct Game {
    Log log;
    PreferenceStore prefs{fuzz::ScratchDir() / "unlocked_items" / "prefs.json", log};
    ClassRegistry registry;
    AssetCatalog assets;
    std::unique_ptr<Engine> engine;
    Game() {
        log.SetEcho(false);
        Services services;
        services.log = &log;
        services.prefs = &prefs;
        engine = std::make_unique<Engine>(services, registry, assets, fuzz::ScratchDir());
    }
};

std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        pieces.push_back(text.substr(start, comma - start));
    pieces.push_back(text.substr(start));
    return pieces;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> dropped;
    const OwnedItems::List list = OwnedItems::ParseList(text, &dropped);
    size_t most = 0;
    for (int count : OwnedItems::kItemCounts) most += static_cast<size_t>(count);
    if (list.items.size() > most) fuzz::Broken("more items kept than the game has");

    // Every piece is kept, a repeat of a kept one, or dropped; the kept ones in their first order.
    const std::vector<std::string_view> pieces = Pieces(text);
    size_t kept = 0, drops = 0;
    for (std::string_view piece : pieces) {
        const std::optional<ItemId> item = OwnedItems::ParseEntry(piece);
        if (!item) {
            if (drops >= dropped.size() || dropped[drops] != piece)
                fuzz::Broken("a dropped piece is not listed");
            ++drops;
            continue;
        }
        if (!list.Has(*item)) fuzz::Broken("an item read is not in the list: " + item->ToString());
        if (kept < list.items.size() && list.items[kept] == *item) ++kept;
    }
    if (kept != list.items.size()) fuzz::Broken("the kept items are not the pieces' first readings in order");
    if (drops != dropped.size()) fuzz::Broken("more drops listed than pieces dropped");
    size_t set = 0;
    for (const auto& bits : list.has) set += bits.count();
    if (set != list.items.size()) fuzz::Broken("the list's bits and items disagree");

    // Written back in one form, the list reads the same with nothing to drop.
    const std::string written = OwnedItems::Format(list.items);
    std::vector<std::string> droppedAgain;
    if (OwnedItems::ParseList(written, &droppedAgain).items != list.items || !droppedAgain.empty())
        fuzz::Broken("the written list reads back otherwise: " + written);

    // Through the store: the same list, read twice alike; a value of another type unlocks nothing.
    game.prefs.SetString(OwnedItems::kKey, text);
    if (OwnedItems::Read(*game.engine).items != list.items)
        fuzz::Broken("the stored text reads otherwise than it parses");
    const size_t logged = game.log.Lines().size();
    OwnedItems::Read(*game.engine);
    if (game.log.Lines().size() != logged) fuzz::Broken("an unchanged text was parsed (and logged) again");
    game.prefs.SetInt(OwnedItems::kKey, static_cast<int>(size));
    if (!OwnedItems::Read(*game.engine).items.empty()) fuzz::Broken("a whole number unlocks items");
    game.log.ClearLines();
    return 0;
}
