#pragma once
// LanguageChoice: Main's language button and its list, each language named in itself. Choosing one
// switches every label at once (labels ask the translation lookup as they are drawn) and stores the choice
// under "Language", in one save; the next launch starts in it. The button's caption shows the language.
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class Text;

class LanguageChoice : public Component {
    VELMORA_COMPONENT(LanguageChoice)
  public:
    static void Bind(ClassBinder<LanguageChoice>& b);
    // The back-key state while the list is open.
    static constexpr int kOpenState = 9;

    void OnCreated() override;
    // A code of Translations::Languages(): "en", "pt_BR", ...
    void Choose(std::string code);

    Handle<Text> caption;

  private:
    void ShowCaption();
};

}  // namespace velmora
