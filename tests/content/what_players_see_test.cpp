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

// The wardrobe's tabs stand on the floor of the dress-up room: nothing of the room's furniture (the plant
// pot stood behind the shoes tab) lies behind them.
TEST(WhatPlayersSee, NothingOfTheDressUpRoomStandsBehindItsTabs) {
    testing::SpritePixels room = Art("bg/dressup");
    ASSERT_EQ(room.width(), 540);
    testing::TestWorld world;
    world.Load("DressUp");
    GameObject& tabs = world.At("Canvas/Wardrobe/Tabs");
    ASSERT_EQ(tabs.childCount(), 7u);
    // The pot's rim and the plant's leaves.
    const std::array<std::array<int, 3>, 3> furniture = {
        {{0xD4, 0x68, 0x9A}, {0x6D, 0xC4, 0x89}, {0x3E, 0x94, 0x60}}};
    const float k = room.width() / 1080.f;  // the room is drawn over the whole 1080 x 1920 canvas
    for (size_t i = 0; i < tabs.childCount(); ++i) {
        RectF r = tabs.child(i)->rect().ComputeWorld().rect;  // y up
        int seen = 0;
        for (int y = static_cast<int>((1920 - (r.y + r.h)) * k); y < static_cast<int>((1920 - r.y) * k); ++y)
            for (int x = static_cast<int>(r.x * k); x < static_cast<int>((r.x + r.w) * k); ++x) {
                auto p = room.At(x, y);
                for (auto& c : furniture)
                    if (std::abs(p[0] - c[0]) < 14 && std::abs(p[1] - c[1]) < 14 &&
                        std::abs(p[2] - c[2]) < 14)
                        ++seen;
            }
        EXPECT_EQ(seen, 0) << tabs.child(i)->name();
    }
}

// Socks are drawn under the pants: nothing of a sock may reach past the sides of any pants (by more than
// the softening of their edges) at the height the pants cover. The bows of one pair stood out of both
// sides at the knees, and the lace of the ankle socks beside leggings at the hem.
TEST(WhatPlayersSee, NoSockShowsBesideThePantsWornOverIt) {
    struct Box {
        int x, y;
    };
    const Box pantsAt{120, 625}, sockAt[2] = {{200, 940}, {290, 940}};  // content/art/girl_layout.json
    std::vector<testing::SpritePixels> pants;
    for (int n = 0;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "items/pants_%02d", n);
        testing::SpritePixels p;
        std::string error;
        if (!p.Load(VELMORA_CONTENT_DIR, name, &error)) break;
        pants.push_back(std::move(p));
    }
    ASSERT_GE(pants.size(), 4u);
    for (int n = 0; n < 16; ++n)
        for (int side = 0; side < 2; ++side) {
            char name[32];
            std::snprintf(name, sizeof name, "items/sock_%s_%02d", side == 0 ? "left" : "right", n);
            testing::SpritePixels sock = Art(name);
            for (size_t k = 0; k < pants.size(); ++k) {
                // The hem's own curve is left out: there the pants end and the sock begins to show.
                int hem = -1;
                for (int y = 0; y < pants[k].height(); ++y)
                    for (int x = 0; x < pants[k].width() && hem < y; ++x)
                        if (pants[k].At(x, y)[3] >= 128) hem = y;
                int outside = 0;
                for (int y = 0; y < sock.height(); ++y) {
                    const int py = sockAt[side].y + y - pantsAt.y;
                    if (py < 0 || py > hem - 16) continue;
                    int lo = pants[k].width(), hi = -1;
                    for (int x = 0; x < pants[k].width(); ++x)
                        if (pants[k].At(x, py)[3] >= 128) lo = std::min(lo, x), hi = std::max(hi, x);
                    if (hi < 0) continue;  // below the hem: the sock shows there
                    for (int x = 0; x < sock.width(); ++x) {
                        const int px = sockAt[side].x + x - pantsAt.x;
                        if (sock.At(x, y)[3] >= 128 && (px < lo - 4 || px > hi + 4)) ++outside;
                    }
                }
                EXPECT_EQ(outside, 0) << name << " under pants " << k;
            }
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
