/*
 * Switches the game's language, stores the choice and keeps a two-letter caption in step with it.
 * The caption is drawn once on creation and again after each successful choice.
 */
#include "shell/language_choice.h"

#include <cctype>
#include <stdexcept>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/storage/preference_store.h"
#include "platform/text/translations.h"
#include "platform/ui/text.h"

namespace velmora {

void LanguageChoice::Bind(ClassBinder<LanguageChoice>& b) {
    b.Field("caption", &LanguageChoice::caption);
    b.Op("Choose", &LanguageChoice::Choose);
}

void LanguageChoice::OnCreated() {
    ShowCaption();
}

void LanguageChoice::Choose(std::string code) {
    Translations& translations = engine().Require<Translations>();
    std::string error;
    // A refused code throws here, before anything is stored, and the caption stays as it was.
    if (!translations.SetLanguage(code, &error)) throw std::invalid_argument(error);
    PreferenceStore& prefs = engine().Require<PreferenceStore>();
    prefs.SetString(Translations::kLanguageKey, translations.language());
    prefs.Save();
    ShowCaption();
}

// "EN", "PT": two letters fit the round button in every language.
void LanguageChoice::ShowCaption() {
    if (!caption) return;
    // The service may be absent here, unlike in Choose; the caption then falls back to English.
    const Translations* translations = engine().services().translations;
    std::string code = translations ? translations->language() : Translations::kEnglish;
    // "pt_BR" is cut to "pt" and shown as "PT".
    code = code.substr(0, 2);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    caption->SetText(code);
}

}  // namespace velmora
