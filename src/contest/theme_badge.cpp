#include "contest/theme_badge.h"

#include <string>

#include "contest/theme_record.h"
#include "platform/class_registry.h"
#include "platform/ui/text.h"

namespace velmora {

void ThemeBadge::Bind(ClassBinder<ThemeBadge>& b) {
    b.Field("Label", &ThemeBadge::Label);
}

void ThemeBadge::OnCreated() {
    const int won = ThemeRecord::FullStarThemes(engine());
    if (Label) Label->SetText(std::to_string(won) + (won == 1 ? " theme won" : " themes won"));
}

}  // namespace velmora
