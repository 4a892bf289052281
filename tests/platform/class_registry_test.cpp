// The class registry: class-wide fields go back to their program-start values, operations are called by
// name with their argument checked.
#include "platform/class_registry.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace velmora {
namespace {

class Counter : public Component {
    VELMORA_COMPONENT(Counter)
  public:
    static void Bind(ClassBinder<Counter>& b) {
        b.Static("popupType", &Counter::popupType).Static("title", &Counter::title);
        b.Reset([] { cache = nullptr; });
        b.Op("Add", &Counter::Add).Op("Clear", &Counter::Clear).Op("Name", &Counter::Name);
    }
    static inline int popupType = 0;
    static inline std::string title = "start";
    static inline Counter* cache = nullptr;
    int total = 0;
    std::string name;
    void Add(int n) { total += n; }
    void Clear() { total = 0; }
    void Name(std::string n) { name = std::move(n); }
};

nlohmann::json OneCounter() {
    return nlohmann::json::parse(R"({"objects": [{"name": "C", "components": [{"class": "Counter"}]}]})");
}

TEST(ClassRegistry, ResetStaticsRestoresProgramStartValues) {
    ClassRegistry r;
    r.Register<Counter>();
    Counter::popupType = 5;
    Counter::title = "changed";
    Counter c;
    Counter::cache = &c;
    r.ResetStatics();
    EXPECT_EQ(Counter::popupType, 0);
    EXPECT_EQ(Counter::title, "start");
    EXPECT_EQ(Counter::cache, nullptr);
}

TEST(ClassRegistry, AValueLeftByAnEarlierRunDoesNotBecomeTheStartValue) {
    {
        ClassRegistry first;
        first.Register<Counter>();
        first.ResetStatics();
    }
    Counter::popupType = 7;  // an earlier test world (or launch) left it changed
    Counter::title = "left over";
    ClassRegistry second;
    second.Register<Counter>();
    second.ResetStatics();
    EXPECT_EQ(Counter::popupType, 0);
    EXPECT_EQ(Counter::title, "start");
}

TEST(ClassRegistry, RelaunchStartsFromProgramStartValues) {
    testing::TestWorld world{{.scenes = {{"C", OneCounter()}}}};
    world.registry.Register<Counter>();
    world.Load("C");
    Counter::popupType = 3;
    world.Relaunch();
    EXPECT_EQ(Counter::popupType, 0);
}

// A second class under a taken name is refused when it registers, not left to replace the first.
class OtherCounter : public Component {
  public:
    static constexpr const char* kTypeName = "Counter";
    std::string_view ClassName() const override { return kTypeName; }
    static void Bind(ClassBinder<OtherCounter>&) {}
};

TEST(ClassRegistry, ANameRegisteredTwiceIsRefused) {
    ClassRegistry r;
    r.Register<Counter>();
    try {
        r.Register<OtherCounter>();
        FAIL() << "registered twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the class name \"Counter\" is registered twice");
    }
    EXPECT_THROW(r.Register<Counter>(), std::logic_error);
    EXPECT_NE(r.Find("Counter")->FindOperation("Add"), nullptr);  // the first one stands
    EXPECT_EQ(r.classes().size(), 1u);

    // The game's own classes all have names of their own.
    testing::TestWorld world;
    EXPECT_GT(world.registry.classes().size(), 20u);
}

TEST(ClassRegistry, OperationsAreCalledByNameWithTheirArgumentChecked) {
    testing::TestWorld world{{.scenes = {{"C", OneCounter()}}}};
    world.registry.Register<Counter>();
    world.Load("C");
    auto& c = *world.At("C").Get<Counter>();
    CallOperation(world.registry, c, "Add", Value(4));
    CallOperation(world.registry, c, "Name", Value("Ana"));
    EXPECT_EQ(c.total, 4);
    EXPECT_EQ(c.name, "Ana");
    EXPECT_THROW(CallOperation(world.registry, c, "Add", Value("4")), std::exception);
    EXPECT_THROW(CallOperation(world.registry, c, "Add", Value(2.5f)), std::exception);
    EXPECT_THROW(CallOperation(world.registry, c, "Clear", Value(1)), std::invalid_argument);
    EXPECT_THROW(CallOperation(world.registry, c, "Subtract", Value(1)), std::invalid_argument);
    EXPECT_EQ(c.total, 4);
    EXPECT_EQ(world.registry.FindOn(world.At("C"), "Counter"), &c);
    EXPECT_EQ(world.registry.FindOn(world.At("C"), "Image"), nullptr);
}

}  // namespace
}  // namespace velmora
