/*
 * Fills the title and line with the theme TodaysTheme picks when the component is created, and
 * does not follow the date after that.
 */
#include "contest/theme_banner.h"

#include "platform/object/class_registry.h"
#include "platform/object/game_object.h"
#include "platform/text/translations.h"
#include "platform/ui/text.h"

namespace velmora {

void ThemeBanner::Bind(ClassBinder<ThemeBanner>& b) {
    b.Field("Themes", &ThemeBanner::Themes)
        .Field("Title", &ThemeBanner::Title)
        .Field("Line", &ThemeBanner::Line);
}

void ThemeBanner::OnCreated() {
    const ThemeEntry* theme = TodaysTheme(engine(), Themes);
    // Switching off the game object hides everything on it, and the return keeps the null theme
    // from being read below.
    if (!theme) {
        gameObject().SetActive(false);
        return;
    }
    if (Title) Title->SetText(PlayerFormat(PlayerText("Today's theme: {s}"), theme->name));
    if (Line) Line->SetText(theme->line);
}

}  // namespace velmora
