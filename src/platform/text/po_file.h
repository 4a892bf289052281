#pragma once
// A gettext PO file, read by our own small parser: the header's Language and Plural-Forms, and each entry's
// English text (msgid, and msgid_plural for a plural entry) with its translations. Comments, msgctxt and
// obsolete ("#~") entries are skipped; a "fuzzy" entry counts as not yet translated, as gettext's tools
// treat it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/plural_forms.h"

namespace velmora {

struct PoEntry {
    std::string msgid;
    std::string msgidPlural;          // empty for a plain entry
    std::vector<std::string> msgstr;  // one for a plain entry, one per plural form for a plural one
    bool fuzzy = false;
    int line = 0;  // where the entry starts, for messages
    bool Translated() const;
};

struct PoFile {
    std::string language;  // the header's "Language:"
    PluralForms plural;    // the header's "Plural-Forms:", English's when it has none
    std::vector<PoEntry> entries;

    // Throws std::invalid_argument naming the line for text that is not a PO file.
    static PoFile Parse(std::string_view text, std::string_view name = "PO file");
};

}  // namespace velmora
