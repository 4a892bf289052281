// What a player sees, on the shipped art and scenes: a header ribbon carries nothing beside its title, the
// bag tab shows the socks it opens, the frame-rate label reads on its plate, and Main's pop-up headers hang
// clear of the title's own "DRESS UP" ribbon.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "dressup/fps_counter.h"
#include "platform/ui/image.h"
#include "shell/menu_manager.h"
#include "shell/shell_world.h"
#include "support/sprite_pixels.h"
#include "support/test_world.h"

namespace velmora {
namespace {

testing::SpritePixels Art(const std::string& sprite) {
    testing::SpritePixels art;
    std::string error;
    EXPECT_TRUE(art.Load(VELMORA_CONTENT_DIR, sprite, &error)) << sprite << ": " << error;
    return art;
}

// The header ribbon's title is white on the pink band; a sparkle in the band beside a long title's last
// letter read as a stroke after it ("Choose your girl|"). Inside the stitched seam, where titles go, only
// the band's own pink and its soft highlight may show.
TEST(WhatPlayersSee, TheHeaderRibbonsBandHoldsNothingWhiteBesideItsTitle) {
    testing::SpritePixels header = Art("ui/popup_header");
    ASSERT_EQ(header.width(), 700);
    int white = 0;
    for (int y = 30; y < 92; ++y)
        for (int x = 104; x < 596; ++x) {
            auto p = header.At(x, y);
            if (p[3] >= 200 && std::min({p[0], p[1], p[2]}) >= 240) ++white;
        }
    EXPECT_EQ(white, 0);
}

// The bag tab opens the socks: its icon shows the socks (their mint) beside the bag (its pink).
TEST(WhatPlayersSee, TheBagTabShowsTheSocksItOpens) {
    testing::SpritePixels tab = Art("dressup/tab_bag");
    int mint = 0, pink = 0;
    for (int y = 0; y < tab.height(); ++y)
        for (int x = 0; x < tab.width(); ++x) {
            auto p = tab.At(x, y);
            if (p[3] < 200) continue;
            const int r = p[0], g = p[1], b = p[2];
            mint += g > r + 60 && g > b + 10;
            pink += r > g + 60 && r > b;
        }
    const int area = tab.width() * tab.height();
    EXPECT_GT(mint, area / 40) << "socks";
    EXPECT_GT(pink, area / 40) << "bag";
}

double Luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Contrast(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Green, yellow and red on a pink scene were hard to read. On its plate, even with the lightest backdrop
// behind the plate (white), each reading's colour stands out as large text must (3 : 1).
TEST(WhatPlayersSee, TheFrameRateLabelReadsOnItsPlateInEveryColour) {
    testing::SpritePixels plate = Art("ui/fps_plate");
    auto p = plate.At(plate.width() / 2, plate.height() / 2);
    const double a = p[3] / 255.0;
    auto over_white = [&](int c) { return (p[c] / 255.0) * a + (1 - a); };
    const double behind = Luminance(over_white(0), over_white(1), over_white(2));
    for (float fps : {60.f, 20.f, 10.f}) {
        Color c = FPS_Counter::ColorFor(fps);
        EXPECT_GE(Contrast(Luminance(c.r, c.g, c.b), behind), 3.0) << fps << " FPS";
    }
    // Every scene's label sits on it.
    for (const char* scene : {"GirlSelection", "DressUp", "BoySelection"}) {
        testing::TestWorld world;
        world.Load(scene);
        GameObject* label = world.engine().FindAny("Canvas/FpsLabel");
        ASSERT_NE(label, nullptr) << scene;
        ASSERT_NE(label->Get<FPS_Counter>(), nullptr) << scene;
        const Image* backing = label->Get<Image>();
        ASSERT_NE(backing, nullptr) << scene;
        ASSERT_NE(backing->sprite, nullptr) << scene;
        EXPECT_EQ(backing->sprite->name, "ui/fps_plate") << scene;
    }
}

// Main's title has a ribbon of its own under the logo; a pop-up's header ribbon over it made two ribbons in
// one. Every pop-up of Main, open and at rest, keeps its header below the lowest visible row of the title.
// The shade over the screen behind a pop-up is a colour: a sprite stretched over the whole screen cost a
// scaled, blended copy of it on every frame (40-60 ms in BoySelection's shop).
TEST(WhatPlayersSee, TheShadeBehindEveryPopUpIsAPlainColour) {
    for (const char* scene : {"Intro", "Main", "GirlSelection", "DressUp", "BoySelection", "Contest"}) {
        SCOPED_TRACE(scene);
        testing::TestWorld world;
        world.Load(scene);
        int shades = 0;
        world.engine().ForEachObject(false, [&](GameObject& o) {
            Image* image = o.name() == "Dim" ? o.Get<Image>() : nullptr;
            if (!image) return;
            ++shades;
            EXPECT_EQ(image->sprite, nullptr) << o.Path();
            EXPECT_LT(image->color.a, 1.f) << o.Path();
        });
        EXPECT_GT(shades, 0);
    }
}

TEST(WhatPlayersSee, MainsPopUpHeadersHangBelowTheTitlesRibbon) {
    testing::TestWorld world;
    world.Load("Main");
    world.Seconds(1);
    GameObject& title = world.At("Canvas/MainMenu/Title");
    const SpriteAsset* sprite = title.Get<Image>()->sprite;
    ASSERT_NE(sprite, nullptr);
    testing::SpritePixels art = Art(sprite->name);
    int lowest = -1;  // the lowest row of the title's art with anything visible
    for (int y = art.height() - 1; y >= 0 && lowest < 0; --y)
        for (int x = 0; x < art.width(); ++x)
            if (art.At(x, y)[3] > 16) {
                lowest = y;
                break;
            }
    ASSERT_GE(lowest, 0);
    const RectF t = title.rect().ComputeWorld().rect;  // y up
    const float titleBottom =
        t.y + t.h * (1 - static_cast<float>(lowest + 1) / static_cast<float>(art.height()));

    int checked = 0;
    for (auto& popUp : world.At("Canvas/PopUps").children()) {
        GameObject* header = popUp->Find("AnimationHolder/Body/HeaderHolder");
        if (!header) continue;
        SCOPED_TRACE(popUp->name());
        testing::Menus(world).ShowPopUpMenu(popUp.get());
        world.Seconds(1);
        const RectF h = header->rect().ComputeWorld().rect;
        EXPECT_LE(h.y + h.h, titleBottom);
        testing::Menus(world).ClosePopUpMenu(popUp.get());
        world.Seconds(1.5f);
        ++checked;
    }
    EXPECT_GE(checked, 4);  // message, rate, interstitial, special offer
}

}  // namespace
}  // namespace velmora
