// The offer wall of "Main": each tile opens its game's store page from the settings, and a tile the
// settings name no page for is faded and takes no press.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "shell/shell_world.h"

namespace velmora {
namespace {

TEST(OfferWall, EveryTileOpensItsStorePageAndOneWithoutAPageCannotBePressed) {
    const std::vector<std::string> four = {"https://store.example/a", "https://store.example/b",
                                           "http://store.example/c", "https://store.example/d"};
    struct Case {
        const char* name;
        std::vector<std::string> urls;
    } cases[] = {
        {"AllFour", four},
        {"TheFirstTwo", {four[0], four[1]}},
        {"None", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestWorld world;
        world.settings.offerWallUrls = c.urls;
        world.Load("Main");
        world.Seconds(1);
        testing::Tap(world, "Canvas/MainMenu/MoreGamesButton");
        world.Seconds(0.5f);
        for (size_t k = 0; k < 4; ++k) {
            const std::string tile =
                "Canvas/PopUps/PopUpCrossPromotionOfferWall/AnimationHolder/Body/Games/Game" +
                std::to_string(k);
            const bool usable = k < c.urls.size();
            EXPECT_EQ(world.At(tile).Get<Button>()->interactable, usable) << k;
            EXPECT_FLOAT_EQ(world.At(tile).Get<CanvasGroup>()->alpha, usable ? 1.f : 0.4f) << k;
            world.device.openedUrls.clear();
            testing::Tap(world, tile);
            EXPECT_EQ(world.device.openedUrls,
                      usable ? std::vector<std::string>{c.urls[k]} : std::vector<std::string>{})
                << k;
        }
        // The wall is still open: the tiles only open the store.
        EXPECT_TRUE(world.At("Canvas/PopUps/PopUpCrossPromotionOfferWall").activeSelf());
        EXPECT_EQ(MenuManager::popupType, 2);
    }
}

}  // namespace
}  // namespace velmora
