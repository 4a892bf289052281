/*
 * Adds an item or a colour to its stored list. Both methods take the same path: check that the id
 * parses, read the stored list, append to a copy, write the whole list back under its key, save,
 * and count the change.
 */
#include "rewards/unlocked_items.h"

#include <stdexcept>
#include <vector>

#include "platform/object/engine.h"
#include "platform/storage/preference_store.h"

namespace velmora {

bool UnlockedItems::Unlock(Engine& engine, const ItemId& item) {
    if (!ParseEntry(item.ToString()))
        throw std::invalid_argument("\"" + item.ToString() + "\" is not an item of this game to unlock");
    const List& read = Read(engine);
    if (read.Has(item)) return false;
    // A copy, because the list from Read is const; the new item goes last, after the ones already
    // stored.
    std::vector<ItemId> items = read.items;
    items.push_back(item);
    PreferenceStore& prefs = engine.Require<PreferenceStore>();
    prefs.SetString(kKey, Format(items));
    prefs.Save();
    // Reached only after the save, so a repeated unlock leaves the counter as it was.
    ++changes;
    return true;
}

bool UnlockedItems::UnlockColour(Engine& engine, const ColourId& colour) {
    if (!ParseColourEntry(colour.ToString()))
        throw std::invalid_argument("\"" + colour.ToString() + "\" is not a colour of this game to unlock");
    const ColourList& read = ReadColours(engine);
    if (read.Has(colour)) return false;
    std::vector<ColourId> colours = read.colours;
    colours.push_back(colour);
    PreferenceStore& prefs = engine.Require<PreferenceStore>();
    prefs.SetString(kColourKey, FormatColours(colours));
    prefs.Save();
    ++changes;
    return true;
}

}  // namespace velmora
