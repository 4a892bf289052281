// The class registry: class-wide fields go back to their program-start values, operations are called by
// name with their argument checked.
#include "platform/object/class_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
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

// A name bound twice in one class is refused when the class registers: content could only ever reach one
// of the two, and a dump would show the other.
struct Twice : public Component {
    VELMORA_COMPONENT(Twice)
  public:
    static inline std::function<void(ClassBinder<Twice>&)> bind;
    static void Bind(ClassBinder<Twice>& b) { bind(b); }
    static inline int shared = 0;
    int a = 0, b = 0;
    void Go() {}
    void Stop() {}
};

TEST(ClassRegistry, ANameBoundTwiceIsRefusedWhenTheClassRegisters) {
    struct Case {
        const char* what;
        std::function<void(ClassBinder<Twice>&)> bind;
        const char* message;
    } cases[] = {
        {"field", [](auto& b) { b.Field("a", &Twice::a).Field("a", &Twice::b); },
         "the field \"a\" of Twice is bound twice"},
        {"field under another type",
         [](auto& b) { b.Field("a", &Twice::a).Field("b", &Twice::b, Settable::No).Field("b", &Twice::a); },
         "the field \"b\" of Twice is bound twice"},
        {"class-wide field",
         [](auto& b) { b.Static("shared", &Twice::shared).Static("shared", &Twice::shared); },
         "the class-wide field \"shared\" of Twice is bound twice"},
        {"operation", [](auto& b) { b.Op("Go", &Twice::Go).Op("Go", &Twice::Stop); },
         "the operation \"Go\" of Twice is bound twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Twice::bind = c.bind;
        ClassRegistry r;
        try {
            r.Register<Twice>();
            ADD_FAILURE() << "registered";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(r.Find("Twice"), nullptr);
    }
}

// The drawer fetches the sprites a scene's fields name before its first frame; which fields can name
// sprites is known from their types, not guessed from the types' names.
TEST(ClassRegistry, FieldsSayWhetherTheyHoldSprites) {
    testing::TestWorld world;
    struct Case {
        const char* className;
        const char* field;
        bool holdsSprites;
    } cases[] = {
        {"Image", "sprite", true},
        {"MenuManager", "PrinceBG", true},     // a list of sprites
        {"GirlSelection", "Character", true},  // a list of records with sprites
        {"Button", "onClick", true},           // a call's argument may be a sprite
        {"Image", "color", false},
        {"Text", "text", false},
        {"Text", "alignment", false},               // an enumerated field
        {"MenuManager", "disabledObjects", false},  // a list of objects
        {"DressUpLogic", "Character", false},       // a record of image references
        {"AudioSource", "clip", false},
        {"JsonManager", "dataObject", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.field);
        const ClassInfo* info = world.registry.Find(c.className);
        ASSERT_NE(info, nullptr);
        const FieldInfo* f = info->FindField(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->holdsSprites, c.holdsSprites);
    }
}

// An enumerated field is read into its enum once, when the scene loads, and shown by its name.
TEST(ClassRegistry, EnumeratedFieldsAreReadOnceAndShownByName) {
    struct Case {
        const char* className;
        const char* field;
        const char* name;
        std::function<bool(Component&)> holds;  // the C++ value the name stands for
    } cases[] = {
        {"Text", "alignment", "LowerRight",
         [](Component& c) { return static_cast<Text&>(c).alignment == TextAlign::LowerRight; }},
        {"Text", "alignment", "UpperLeft",
         [](Component& c) { return static_cast<Text&>(c).alignment == TextAlign::UpperLeft; }},
        {"ScrollRect", "movementType", "Clamped",
         [](Component& c) { return static_cast<ScrollRect&>(c).movementType == MovementType::Clamped; }},
        {"GridLayoutGroup", "startAxis", "Vertical",
         [](Component& c) {
             return static_cast<GridLayoutGroup&>(c).startAxis == GridLayoutGroup::Axis::Vertical;
         }},
        {"GridLayoutGroup", "constraint", "FixedRowCount",
         [](Component& c) {
             return static_cast<GridLayoutGroup&>(c).constraint == GridLayoutGroup::Constraint::FixedRowCount;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.field + " " + c.name);
        nlohmann::json scene = {
            {"objects", {{{"name", "A"}, {"components", {{{"class", c.className}, {c.field, c.name}}}}}}}};
        testing::TestWorld world{{.scenes = {{"E", scene}}}};
        world.Load("E");
        Component* comp = world.registry.FindOn(world.At("A"), c.className);
        ASSERT_NE(comp, nullptr);
        EXPECT_TRUE(c.holds(*comp));
        EXPECT_EQ(world.registry.Find(c.className)->FindField(c.field)->get(*comp), c.name);
    }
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
