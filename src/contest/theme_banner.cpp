#include "contest/theme_banner.h"

#include "platform/class_registry.h"
#include "platform/game_object.h"
#include "platform/translations.h"
#include "platform/ui/text.h"

namespace velmora {

void ThemeBanner::Bind(ClassBinder<ThemeBanner>& b) {
    b.Field("Themes", &ThemeBanner::Themes)
        .Field("Title", &ThemeBanner::Title)
        .Field("Line", &ThemeBanner::Line);
}

void ThemeBanner::OnCreated() {
    const ThemeEntry* theme = TodaysTheme(engine(), Themes);
    if (!theme) {
        gameObject().SetActive(false);
        return;
    }
    // A template of the catalogue, so the title reads in the player's language with the theme's name in it.
    if (Title) Title->SetText(PlayerFormat(PlayerText("Today's theme: {s}"), theme->name));
    if (Line) Line->SetText(theme->line);
}

}  // namespace velmora
