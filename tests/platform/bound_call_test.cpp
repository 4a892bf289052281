// Calls bound in content: a call that reaches back into the binding it came from (a button whose click
// clicks itself, two buttons clicking each other) is refused and logged instead of recursing until the
// stack is gone; calls made one after another still run each time.
#include "platform/object/bound_call.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/object/class_registry.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace velmora {
namespace {

class Tally : public Component {
    VELMORA_COMPONENT(Tally)
  public:
    static void Bind(ClassBinder<Tally>& b) { b.Op("Count", &Tally::Count); }
    std::vector<int> got;
    void Count(int n) { got.push_back(n); }
};

nlohmann::json Scene() {
    return nlohmann::json::parse(R"({"objects": [
      {"name": "Canvas", "components": [{"class": "Tally"}], "children": [
        {"name": "Loop", "components": [{"class": "Button", "onClick": [
            {"target": "Canvas", "class": "Tally", "call": "Count", "arg": 1},
            {"class": "Button", "call": "Click"},
            {"target": "Canvas", "class": "Tally", "call": "Count", "arg": 2}]}]},
        {"name": "Ping", "components": [{"class": "Button", "onClick": [
            {"target": "Canvas", "class": "Tally", "call": "Count", "arg": 3},
            {"target": "Canvas/Pong", "class": "Button", "call": "Click"}]}]},
        {"name": "Pong", "components": [{"class": "Button", "onClick": [
            {"target": "Canvas", "class": "Tally", "call": "Count", "arg": 4},
            {"target": "Canvas/Ping", "class": "Button", "call": "Click"}]}]}]}]})");
}

struct Reentry : ::testing::Test {
    testing::TestWorld world{{.scenes = {{"S", Scene()}}}};
    Tally* tally = nullptr;
    void SetUp() override {
        world.registry.Register<Tally>();
        world.Load("S");
        tally = world.At("Canvas").Get<Tally>();
    }
    void Click(const std::string& path) {
        CallOperation(world.registry, *world.At(path).Get<Button>(), "Click", Value());
    }
};

TEST_F(Reentry, AButtonWhoseClickClicksItselfIsRefusedOnce) {
    Click("Canvas/Loop");
    EXPECT_EQ(tally->got, (std::vector<int>{1, 2}));  // the rest of the list still runs
    EXPECT_TRUE(
        world.LogHas("Refused Button.Click on \"Canvas/Loop\": the call re-enters the binding it came from"));
    // The next click is a click like the first.
    Click("Canvas/Loop");
    EXPECT_EQ(tally->got, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(Reentry, ButtonsClickingEachOtherStopWhereTheyWouldComeBack) {
    Click("Canvas/Ping");
    EXPECT_EQ(tally->got, (std::vector<int>{3, 4}));
    EXPECT_TRUE(
        world.LogHas("Refused Button.Click on \"Canvas/Ping\": the call re-enters the binding it came from"));
    Click("Canvas/Pong");
    EXPECT_EQ(tally->got, (std::vector<int>{3, 4, 4, 3}));
}

}  // namespace
}  // namespace velmora
