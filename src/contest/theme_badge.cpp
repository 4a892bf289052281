#include "contest/theme_badge.h"

#include <string>

#include "contest/theme_record.h"
#include "platform/class_registry.h"
#include "platform/translations.h"
#include "platform/ui/text.h"

namespace velmora {

void ThemeBadge::Bind(ClassBinder<ThemeBadge>& b) {
    b.Field("Label", &ThemeBadge::Label);
}

void ThemeBadge::OnCreated() {
    const int won = ThemeRecord::FullStarThemes(engine());
    // A count the catalogue knows, so the badge reads in the player's language with its plural forms.
    if (Label) Label->SetText(PlayerPlural(PlayerText("{n} theme won"), PlayerText("{n} themes won"), won));
}

}  // namespace velmora
