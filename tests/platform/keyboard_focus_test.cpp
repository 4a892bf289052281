// The keyboard focus: reading order and its wrap, the arrows, Enter and Space pressing, a pop-up holding
// the focus while it is open, a control out of reach or not interactable passed over, and a list scrolled
// to show the control the focus moves to.
#include "platform/ui/keyboard_focus.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/object/class_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "support/test_world.h"

namespace velmora {
namespace {

class KeyClicks : public Component {
    VELMORA_COMPONENT(KeyClicks)
  public:
    static void Bind(ClassBinder<KeyClicks>& b) { b.Op("Clicked", &KeyClicks::Clicked); }
    std::vector<int> got;
    void Clicked(int n) { got.push_back(n); }
};

nlohmann::json ButtonAt(const std::string& name, const char* anchor, std::array<int, 2> pos, int arg,
                        bool interactable = true) {
    return {{"name", name},
            {"rect", {{"anchor", anchor}, {"pos", pos}, {"size", {200, 150}}}},
            {"components",
             {{{"class", "Image"}},
              {{"class", "Button"},
               {"interactable", interactable},
               {"onClick",
                {{{"target", "Canvas"}, {"class", "KeyClicks"}, {"call", "Clicked"}, {"arg", arg}}}}}}}};
}

// Three buttons in a row at the top (the middle one a little lower, still in the row), one greyed out
// below them, a list at the bottom whose view shows two of its five items, and a pop-up with a shade.
nlohmann::json FocusScene() {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 5; ++i)
        items.push_back(ButtonAt("Item" + std::to_string(i), "top", {0, -100 - 200 * i}, 10 + i));
    nlohmann::json popUp = {
        {"name", "PopUp"},
        {"active", false},
        {"rect", {{"anchor", "stretch"}}},
        {"children",
         {{{"name", "Shade"}, {"rect", {{"anchor", "stretch"}}}, {"components", {{{"class", "Image"}}}}},
          ButtonAt("Yes", "center", {-150, 0}, 20),
          ButtonAt("No", "center", {150, 0}, 21)}}};
    return {{"objects",
             {{{"name", "Canvas"},
               {"rect", {{"anchor", "stretch"}}},
               {"components", {{{"class", "EventSystem"}}, {{"class", "KeyClicks"}}}},
               {"children",
                {ButtonAt("C", "top", {300, -200}, 3),
                 ButtonAt("A", "top", {-300, -200}, 1),
                 ButtonAt("B", "top", {0, -230}, 2),
                 ButtonAt("Grey", "top", {0, -500}, 4, false),
                 {{"name", "List"},
                  {"rect", {{"anchor", "bottom"}, {"pos", {0, 250}}, {"size", {400, 400}}}},
                  {"components",
                   {{{"class", "Image"}},
                    {{"class", "RectMask2D"}},
                    {{"class", "ScrollRect"},
                     {"content", "Canvas/List/Content"},
                     {"horizontal", false},
                     {"movementType", "Unrestricted"},
                     {"inertia", false}}}},
                  {"children",
                   {{{"name", "Content"},
                     {"rect", {{"anchor", "top-stretch"}, {"pivot", {0.5, 1}}, {"size", {0, 1000}}}},
                     {"children", items}}}}},
                 popUp}}}}}};
}

struct FocusTest : ::testing::Test {
    testing::TestWorld world{{.scenes = {{"Keys", FocusScene()}}}};
    KeyClicks* clicks = nullptr;
    void SetUp() override {
        world.registry.Register<KeyClicks>();
        world.Load("Keys");
        clicks = world.At("Canvas").Get<KeyClicks>();
        world.Frames(1);
    }
    std::string Press(Key key) {
        world.engine().input().PressKey(key);
        world.Frames(1);
        GameObject* f = world.engine().keyboardFocus->Focused();
        return f ? f->name() : "";
    }
};

TEST_F(FocusTest, TabGoesInReadingOrderAndWrapsAndEnterOrSpacePresses) {
    // Rows from the top, each left to right; the greyed-out button is passed over.
    const char* order[] = {"A", "B", "C", "Item0", "Item1", "Item2", "Item3", "Item4", "A"};
    for (const char* name : order) EXPECT_EQ(Press(Key::Tab), name);
    EXPECT_EQ(Press(Key::ShiftTab), "Item4");
    EXPECT_EQ(Press(Key::ShiftTab), "Item3");
    Press(Key::Enter);
    EXPECT_EQ(Press(Key::Left), "Item3");  // nothing that way: the focus stays
    EXPECT_EQ(Press(Key::Up), "Item2");
    Press(Key::Space);
    EXPECT_EQ(clicks->got, (std::vector<int>{13, 12}));
}

TEST_F(FocusTest, ArrowsGoToTheNearestControlThatWay) {
    Press(Key::Tab);  // A
    EXPECT_EQ(Press(Key::Right), "B");
    EXPECT_EQ(Press(Key::Right), "C");
    EXPECT_EQ(Press(Key::Down), "Item0");
    EXPECT_EQ(Press(Key::Up), "B");
}

TEST_F(FocusTest, AnOpenPopUpHoldsTheFocusAndGivesItBackWhenItCloses) {
    Press(Key::Tab);
    Press(Key::Tab);  // B
    world.At("Canvas/PopUp").SetActive(true);
    world.Frames(1);
    // B lies under the shade now: out of reach for the keys as for a finger.
    EXPECT_EQ(world.engine().keyboardFocus->Focused(), nullptr);
    EXPECT_EQ(Press(Key::Tab), "Yes");
    EXPECT_EQ(Press(Key::Tab), "No");
    EXPECT_EQ(Press(Key::Tab), "Yes");
    Press(Key::Enter);
    world.At("Canvas/PopUp").SetActive(false);
    world.Frames(1);
    EXPECT_EQ(Press(Key::Tab), "A");
    EXPECT_EQ(clicks->got, (std::vector<int>{20}));
}

TEST_F(FocusTest, AControlOutOfTheListsViewIsScrolledIntoIt) {
    auto inView = [&](const char* item) {
        const RectF view = world.At("Canvas/List").rect().ComputeWorld().rect;
        const RectF r = world.At(std::string("Canvas/List/Content/") + item).rect().ComputeWorld().rect;
        return r.y >= view.y - 0.5f && r.y + r.h <= view.y + view.h + 0.5f;
    };
    EXPECT_FALSE(inView("Item3"));
    while (Press(Key::Tab) != "Item3") {
    }
    EXPECT_TRUE(inView("Item3"));
    Press(Key::Enter);
    EXPECT_EQ(clicks->got, (std::vector<int>{13}));
    // And back up: the first item comes back into view.
    EXPECT_EQ(Press(Key::Up), "Item2");
    EXPECT_EQ(Press(Key::Up), "Item1");
    EXPECT_EQ(Press(Key::Up), "Item0");
    EXPECT_TRUE(inView("Item0"));
}

}  // namespace
}  // namespace velmora
