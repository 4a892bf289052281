/*
 * Writes the number of themes won with full stars into the label once, at creation, so a record
 * improved later does not change the text already shown.
 */
#include "contest/theme_badge.h"

#include <string>

#include "contest/theme_record.h"
#include "platform/object/class_registry.h"
#include "platform/text/translations.h"
#include "platform/ui/text.h"

namespace velmora {

void ThemeBadge::Bind(ClassBinder<ThemeBadge>& b) {
    b.Field("Label", &ThemeBadge::Label);
}

void ThemeBadge::OnCreated() {
    const int won = ThemeRecord::FullStarThemes(engine());
    if (Label) Label->SetText(PlayerPlural(PlayerText("{n} theme won"), PlayerText("{n} themes won"), won));
}

}  // namespace velmora
