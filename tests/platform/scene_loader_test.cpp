// The scene loader and validator on broken content: every problem is refused with the file and the place.
#include "platform/content/scene_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/content_codec.h"
#include "platform/ui/animator.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A content folder with the given scene and shared animator files, as text.
struct ScratchContent {
    // The constructor body writes into this folder, so it has to be a member, built before that
    // body runs. The tests declare their ScratchContent ahead of the world that reads from it, and
    // so the world is destroyed first.
    testing::TempDir dir;
    // A map key is a file name without its extension, and the value is written as it stands,
    // without being parsed, so that broken JSON reaches the loader unchanged.
    ScratchContent(const std::map<std::string, std::string>& scenes,
                   const std::map<std::string, std::string>& animators = {}) {
        // Both folders are made even when no animators are given. An ofstream does not create
        // missing parent folders: it would fail to open and drop the text without an error.
        fs::create_directories(dir.path() / "scenes");
        fs::create_directories(dir.path() / "animators");
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before a world opens the file.
        for (auto& [name, text] : scenes) std::ofstream(dir.path() / "scenes" / (name + ".json")) << text;
        for (auto& [name, text] : animators)
            std::ofstream(dir.path() / "animators" / (name + ".json")) << text;
    }
};

// The names listed here are what the content may refer to: "ui/button" in the Good scene loads,
// while "ui/buton" and "clack" in the table are refused as unknown.
testing::TestWorldOptions Options(const fs::path& content) {
    return {.contentDir = content, .sprites = {"ui/button"}, .sounds = {"click"}};
}

// One row of the table: a scene's text and two parts of the message that loading it must give. The
// place has to follow the file name directly, while the fragment may stand anywhere in the
// message.
struct BrokenCase {
    // This becomes the last part of the gtest name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    std::string scene;
    // A path of keys and indexes, with the object's or class's name in brackets after its index,
    // as in objects[0](A).components[0](Image).color. The bracket is absent where there is no
    // usable name: components[0] for an unknown class, children[0] for an object without a name.
    // "(top)" stands for the scene's outermost level.
    std::string place;     // where the message says the problem is
    // A row may give just the piece it wants to pin. VectorPartOutOfRange expects "is out of
    // range" and leaves open how the number is printed.
    std::string fragment;  // what it says
};

// One object "A" holding whatever component a case needs.
std::string With(const std::string& components, const std::string& extra = "") {
    // The text is spliced between the list's brackets without being checked, so a mistake in it
    // stays in the scene. With("X") starts {"objects": [{"name": "A", "components": [X] and then
    // closes the object and the list.
    return R"({"objects": [{"name": "A", "components": [)" + components + "]" + extra + "}]}";
}

// Each scene is built around one mistake, so that the first problem the loader meets is the one
// its row names. The rows are all loaded from a file named Bad.json, which NameMismatch relies on:
// its "scene" says "Good". Rows that leave "scene" out can do so because the key is optional.
std::vector<BrokenCase> Cases() {
    // The numeric rows lie past the limits of the field, not of the JSON reader: -2147483649 is
    // one below the smallest 32-bit int, and 1e300 and -1e39 fit a double but not a float, whose
    // largest value is about 3.4e38. The deep rows have as many closing brackets as opening ones,
    // so they are valid JSON and have to be refused for their depth. Their limit of 64 levels is
    // for values and is separate from the one on nested objects, tested further down.
    return {
        {"UnknownClass", With(R"({"class": "Imag"})"), "objects[0](A).components[0]",
         "unknown class \"Imag\""},
        {"UnknownField", With(R"({"class": "Image", "colr": [1, 1, 1, 1]})"),
         "objects[0](A).components[0](Image).colr", "Image has no field \"colr\""},
        {"UnknownFieldUnderFields", With(R"({"class": "Image", "fields": {"sprit": "ui/button"}})"),
         "objects[0](A).components[0](Image).sprit", "Image has no field \"sprit\""},
        {"PrivateField", With(R"({"class": "ScrollRect", "velocity": [0, 1]})"),
         "objects[0](A).components[0](ScrollRect).velocity", "ScrollRect.velocity is not set by content"},
        {"WrongFieldType", With(R"({"class": "Image", "color": "red"})"),
         "objects[0](A).components[0](Image).color", "expected a colour"},
        {"UnknownSprite", With(R"({"class": "Image", "sprite": "ui/buton"})"),
         "objects[0](A).components[0](Image).sprite", "unknown sprite \"ui/buton\""},
        {"UnknownSound", With(R"({"class": "AudioSource", "clip": "clack"})"),
         "objects[0](A).components[0](AudioSource).clip", "unknown sound \"clack\""},
        {"UnknownPath", With(R"({"class": "ScrollRect", "content": "A/Content"})"),
         "objects[0](A).components[0](ScrollRect).content", "no object at path \"A/Content\""},
        {"UnknownOperation", With(R"({"class": "Button", "onClick": [{"class": "Button", "call": "Clik"}]})"),
         "objects[0](A).components[0](Button).onClick[0]", "Button has no operation \"Clik\""},
        {"UnknownCallClass",
         With(R"({"class": "Button", "onClick": [{"class": "MenuManagr", "call": "X"}]})"),
         "objects[0](A).components[0](Button).onClick[0]", "unknown class \"MenuManagr\""},
        {"UnknownCallTarget",
         With(
             R"({"class": "Button", "onClick": [{"target": "Canvas", "class": "Button", "call": "Click"}]})"),
         "objects[0](A).components[0](Button).onClick[0].target", "no object at path \"Canvas\""},
        {"WrongArgument",
         With(
             R"({"class": "Button", "onClick": [{"class": "Button", "call": "SetInteractable", "arg": 3}]})"),
         "objects[0](A).components[0](Button).onClick[0].arg", "expected true or false"},
        {"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})", "objects[0](A).colour",
         "unknown object key"},
        {"NamelessObject", R"({"objects": [{"name": "A", "children": [{"active": true}]}]})",
         "objects[0](A).children[0]", "an object needs a \"name\""},
        {"DeepChild",
         R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "components": [{"class": "Nope"}]}]}]})",
         "objects[0](A).children[1](C).components[0]", "unknown class \"Nope\""},
        {"UnknownAnchor", R"({"objects": [{"name": "A", "rect": {"anchor": "middle"}}]})",
         "objects[0](A).rect.anchor", "unknown anchor"},
        {"UnknownController", With(R"({"class": "Animator", "controller": "pannel"})"),
         "objects[0](A).components[0](Animator).controller", "unknown animator controller \"pannel\""},
        {"FlagToUnknownState",
         R"({"objects": [], "animators": {"panel": {"flag": "IsOpen", "onTrue": "Opn", "states": {"Open": {"duration": 0.3}}}}})",
         "animators.panel", "\"onTrue\" names an unknown state \"Opn\""},
        {"NextToUnknownState",
         R"({"objects": [], "animators": {"panel": {"states": {"Open": {"duration": 0.3, "next": "Idle"}}}}})",
         "animators.panel", "\"next\" names an unknown state \"Idle\""},
        {"EventWithUnknownOperation",
         R"({"objects": [], "animators": {"panel": {"states": {"Open": {"duration": 0.3,
              "events": [{"time": 0.3, "class": "Button", "call": "Clik"}]}}}}})",
         "animators.panel.states.Open.events[0]", "Button has no operation \"Clik\""},
        {"UnknownTrackProperty",
         R"({"objects": [], "animators": {"panel": {"states": {"Open": {"duration": 0.3, "tracks": {"Child:colour": [[0, 1]]}}}}}})",
         "animators.panel.states.Open.tracks.Child:colour", "unknown track property \"colour\""},
        {"DefaultNotText",
         R"({"objects": [], "animators": {"panel": {"default": 3, "states": {"Open": {"duration": 1}}}}})",
         "animators.panel", "\"default\" is the name of a state"},
        {"FlagNotText",
         R"({"objects": [], "animators": {"panel": {"flag": true, "states": {"Open": {"duration": 1}}}}})",
         "animators.panel", "\"flag\" is the name of a flag"},
        {"LoopNotBool",
         R"({"objects": [], "animators": {"panel": {"states": {"Open": {"duration": 1, "loop": "yes"}}}}})",
         "animators.panel.states.Open", "\"loop\" is true or false"},
        {"NextNotText",
         R"({"objects": [], "animators": {"panel": {"states": {"Open": {"duration": 1, "next": 2}}}}})",
         "animators.panel.states.Open", "\"next\" is the name of a state"},
        {"KeyValueNotNumbers",
         R"({"objects": [], "animators": {"panel": {"states": {"Open": {"duration": 1, "tracks": {"position": [[0, ["a", 1]]]}}}}}})",
         "animators.panel.states.Open.tracks.position",
         "a key's value is a number, true/false, [x, y] or \"start\""},
        // Numbers that do not fit their field are refused, not wrapped (4294967297 would be 1).
        {"IntOutOfRange", With(R"({"class": "GridLayoutGroup", "constraintCount": 4294967297})"),
         "objects[0](A).components[0](GridLayoutGroup).constraintCount",
         "4294967297 is out of range for a whole number"},
        {"NegativeIntOutOfRange", With(R"({"class": "GridLayoutGroup", "paddingLeft": -2147483649})"),
         "objects[0](A).components[0](GridLayoutGroup).paddingLeft", "-2147483649 is out of range"},
        {"ArgumentOutOfRange",
         With(R"({"class": "Button", "onClick": [{"class": "MenuManager", "call": "LoadSceneForward",
                                                  "arg": 4294967297}]})"),
         "objects[0](A).components[0](Button).onClick[0].arg", "4294967297 is out of range"},
        {"FloatOutOfRange", With(R"({"class": "Text", "fontSize": 1e300})"),
         "objects[0](A).components[0](Text).fontSize", "1e+300 is out of range for a number"},
        {"VectorPartOutOfRange", R"({"objects": [{"name": "A", "rect": {"pos": [0, -1e39]}}]})",
         "objects[0](A).rect.pos", "is out of range"},
        // Names from a fixed set: a typo is refused with the names allowed.
        {"AlignmentTypo", With(R"({"class": "Text", "alignment": "MidleCentre"})"),
         "objects[0](A).components[0](Text).alignment",
         R"(expected one of "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", )"
         R"("MiddleRight", "LowerLeft", "LowerCenter", "LowerRight", found "MidleCentre")"},
        {"MovementTypeTypo", With(R"({"class": "ScrollRect", "movementType": "Elastc"})"),
         "objects[0](A).components[0](ScrollRect).movementType",
         R"(expected one of "Elastic", "Clamped", "Unrestricted", found "Elastc")"},
        {"StartAxisTypo", With(R"({"class": "GridLayoutGroup", "startAxis": "horizontal"})"),
         "objects[0](A).components[0](GridLayoutGroup).startAxis",
         R"(expected one of "Horizontal", "Vertical", found "horizontal")"},
        {"ConstraintTypo", With(R"({"class": "GridLayoutGroup", "constraint": 2})"),
         "objects[0](A).components[0](GridLayoutGroup).constraint",
         R"(expected one of "Flexible", "FixedColumnCount", "FixedRowCount", found 2)"},
        // Values nested far too deep are refused without walking the stack down with them.
        {"DeepValue",
         With(R"({"class": "Image", "color": )" + std::string(100000, '[') + std::string(100000, ']') + "}"),
         "objects[0](A).components[0](Image).color",
         "the value nests more than 64 levels of lists and objects"},
        {"DeepRect",
         R"({"objects": [{"name": "A", "rect": {"pos": )" + std::string(1000, '[') + std::string(1000, ']') +
             "}}]}",
         "objects[0](A).rect", "the value nests more than 64 levels"},
        {"DeepController",
         R"({"objects": [], "animators": {"panel": {"states": )" + std::string(1000, '[') +
             std::string(1000, ']') + "}}}",
         "animators.panel", "the value nests more than 64 levels"},
        {"DeepSceneName",
         R"({"scene": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "objects": []})",
         "(top)", "\"scene\" is [[[[[[[[[["},
        {"UnknownTopKey", R"({"objects": [], "object": []})", "(top)", "unknown key \"object\""},
        // A field set twice would free list elements that pending reference fix-ups still point at.
        {"FieldGivenTwice", With(R"({"class": "MenuManager", "disabledObjects": ["A"],
                  "fields": {"disabledObjects": ["A", "A", "A", "A", "A", "A", "A", "A"]}})"),
         "objects[0](A).components[0](MenuManager).disabledObjects",
         "MenuManager.disabledObjects is given twice, directly and under \"fields\""},
        // An event's object argument names an object of the scene, whether an animator plays it or not.
        {"EventObjectNotInScene",
         R"({"objects": [{"name": "A", "components": [{"class": "MenuManager"},
                                                    {"class": "Animator", "controller": "panel"}]}],
             "animators": {"panel": {"states": {"Open": {"duration": 0.3, "events": [
               {"time": 0.3, "class": "MenuManager", "call": "EnableObject", "arg": "No/Such/Object"}]}}}}})",
         "animators.panel.states.Open.events[0].arg", "no object at path \"No/Such/Object\""},
        {"UnplayedEventObjectNotInScene",
         R"({"objects": [{"name": "A"}], "animators": {"panel": {"states": {"Open": {"duration": 0.3, "events": [
               {"time": 0.3, "class": "MenuManager", "call": "EnableObject", "arg": "A/B"}]}}}}})",
         "animators.panel.states.Open.events[0].arg", "no object at path \"A/B\""},
        {"NameMismatch", R"({"scene": "Good", "objects": []})", "(top)",
         "\"scene\" is \"Good\" but the file is named Bad"},
    };
}

// gtest finds this by argument-dependent lookup when it prints a parameter. Without it a struct
// that has no stream operator is shown as raw bytes. Printing the name alone also keeps scenes of
// 200000 brackets out of the test output.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row runs in a fresh fixture with its own folder and world, so a scene refused in one case
// cannot affect the next.
class BrokenScene : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScene, IsRefusedNamingTheFileAndThePlace) {
    ScratchContent content(std::map<std::string, std::string>{{"Bad", GetParam().scene}});
    testing::TestWorld world(Options(content.dir.path()));
    try {
        world.engine().LoadSceneNow("Bad");
        // By default FAIL records the failure and returns from the test without throwing, so the
        // catch below does not take it for a refusal. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        std::string what = e.what();
        // With a start position of 0, rfind can match only at index 0, so this asks whether the
        // message begins with the text. For UnknownClass that is "content/scenes/Bad.json:
        // objects[0](A).components[0]: ". The colon and space after the place keep a parent's
        // place from passing for that of a field inside it. The file is named by its path under
        // content/, not by where the temporary folder lies.
        EXPECT_EQ(what.rfind("content/scenes/Bad.json: " + GetParam().place + ": ", 0), 0u) << what;
        EXPECT_NE(what.find(GetParam().fragment), std::string::npos) << what;
    }
    EXPECT_EQ(world.engine().CurrentScene(), nullptr);  // nothing half-built is left
}

// The last argument names the cases by their row instead of by number, so a single one can be
// picked with a filter, for example
// Table/BrokenScene.IsRefusedNamingTheFileAndThePlace/UnknownClass.
INSTANTIATE_TEST_SUITE_P(Table, BrokenScene, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

// A text that does not parse has no objects to point at, so "not valid JSON" follows the file name
// at once, with no place between them. 1e400 is beyond the largest double, about 1.8e308, and so
// fails in the reader; the 1e300 of the FloatOutOfRange row gets through the reader and is refused
// at its field.
TEST(SceneLoader, BrokenJsonIsNamed) {
    // Cut short, and a number too large for the reader to hold (which it reports as another kind of error).
    for (const char* text :
         {R"({"objects": [)", R"({"objects": [{"name": "A", "rect": {"pos": [1e400, 0]}}]})"}) {
        ScratchContent content(std::map<std::string, std::string>{{"Bad", text}});
        testing::TestWorld world(Options(content.dir.path()));
        try {
            world.engine().LoadSceneNow("Bad");
            // Unlike FAIL, this records the failure and goes on, so the second text is still tried
            // when the first one loads.
            ADD_FAILURE() << text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("content/scenes/Bad.json: not valid JSON", 0), 0u)
                << e.what();
        }
    }
}

// Objects nested thousands deep are refused at a fixed depth, naming the place; the message stays short.
TEST(SceneLoader, ObjectsNestedTooDeepAreRefused) {
    // Builds a chain of objects, each the only child of the one before. The first loop opens
    // levels - 1 parents, the line after it adds the innermost object, which has no children, and
    // the second loop closes the parents. nested(2, "A") gives {"objects": [{"name": "A",
    // "children": [{"name": "A"}]}]}.
    auto nested = [](int levels, const std::string& name) {
        std::string scene = R"({"objects": [)";
        for (int i = 1; i < levels; ++i) scene += R"({"name": ")" + name + R"(", "children": [)";
        scene += R"({"name": ")" + name + R"("})";
        for (int i = 1; i < levels; ++i) scene += "]}";
        return scene + "]}";
    };
    // The scenes lie on both sides of the limit: Deepest is exactly at it and must load,
    // BadLongNames is one level over, and Bad is far over. With names of 5000 letters, a place
    // that spelled out 256 of them would take 1280000 characters.
    ScratchContent content({{"Deepest", nested(kMaxObjectDepth, "A")},
                            {"Bad", nested(10000, "A")},
                            {"BadLongNames", nested(kMaxObjectDepth + 1, std::string(5000, 'n'))}});
    testing::TestWorld world(Options(content.dir.path()));
    // This load stands outside any try, so an exception fails the test: the deepest chain allowed
    // must not be refused. It also gives the world a current scene for the last check to find.
    world.engine().LoadSceneNow("Deepest");
    EXPECT_EQ(world.engine().CurrentSceneName(), "Deepest");
    for (const char* bad : {"Bad", "BadLongNames"}) {
        try {
            world.engine().LoadSceneNow(bad);
            ADD_FAILURE() << bad << " loaded";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("content/scenes/" + std::string(bad) + ".json: objects[0](", 0), 0u) << what;
            // The place is matched at its two ends only, from objects[0]( to .children[0]. What
            // stands between is left open, since with the long names it cannot be spelled out in
            // full within the 400 characters checked below.
            EXPECT_NE(what.find(".children[0]: objects nest more than 256 levels deep"), std::string::npos)
                << what;
            EXPECT_LT(what.size(), 400u) << what;
        }
    }
    // A refused load leaves the scene loaded before it in place. In the BrokenScene cases nothing
    // was loaded first, which is why the current scene is null there.
    EXPECT_EQ(world.engine().CurrentSceneName(), "Deepest");
}

// However long the content quoted in a message, the message quotes a short piece of it.
TEST(SceneLoader, MessagesQuoteShortPiecesOfLongContent) {
    // These 1048576 characters go wherever a message may quote content: a class name, an object's
    // name inside the place, a field's value and, in LongToken, a string that is never closed,
    // where the JSON reader's own error could carry the text along.
    const std::string longText(1 << 20, 'x');
    ScratchContent content({{"LongClass", With(R"({"class": ")" + longText + R"("})")},
                            {"LongName", R"({"objects": [{"name": ")" + longText + R"(", "colour": 1}]})"},
                            {"LongValue", With(R"({"class": "Image", "color": ")" + longText + R"("})")},
                            {"LongToken", R"({"objects": [")" + longText}});
    testing::TestWorld world(Options(content.dir.path()));
    // ValidateAll returns its messages instead of throwing at the first problem, so one call
    // covers all four scenes.
    for (const std::string& p : world.engine().loader().ValidateAll(world.engine()))
        EXPECT_LT(p.size(), 600u) << p;
}

// Three of the four scenes and the one shared animator have a problem each, and Good must add
// none. No scene names the curtain controller, so its entry in the list shows that shared animator
// files are checked on their own and not just when an Animator uses them.
TEST(SceneLoader, TheValidatorListsEveryProblemWithItsFile) {
    ScratchContent content(
        {{"Good",
          R"({"objects": [{"name": "A", "components": [{"class": "Image", "sprite": "ui/button"}]}]})"},
         {"BadClass", With(R"({"class": "Imag"})")},
         {"BadSprite", With(R"({"class": "Image", "sprite": "ui/nope"})")},
         {"BadJson", "{"}},
        {{"curtain", R"({"states": {"Open": {"duration": "long"}}})"}});
    testing::TestWorld world(Options(content.dir.path()));
    std::vector<std::string> problems = world.engine().loader().ValidateAll(world.engine());
    ASSERT_EQ(problems.size(), 4u);
    std::vector<std::string> files;
    // The text before the first colon is the file: "content/scenes/BadJson.json: ..." is cut to
    // "content/scenes/BadJson.json".
    for (auto& p : problems) files.push_back(p.substr(0, p.find(':')));
    // The order counts too: scene files come first, sorted by name, so BadJson stands before
    // BadSprite although they are given the other way round above. The shared animators follow.
    EXPECT_EQ(files,
              (std::vector<std::string>{"content/scenes/BadClass.json", "content/scenes/BadJson.json",
                                        "content/scenes/BadSprite.json", "content/animators/curtain.json"}));
    // Validation leaves the engine usable: in the same world, after four reported problems, the
    // sound scene still loads.
    world.engine().LoadSceneNow("Good");
    EXPECT_EQ(world.engine().CurrentSceneName(), "Good");
}

// Both scenes ask for "panel", but only S brings one of its own. The two controllers differ in the
// name of their default state, so the state an Animator is in right after loading, Mine or Shared,
// tells which one it was given.
TEST(SceneLoader, AScenesOwnControllerComesBeforeASharedOneOfTheSameName) {
    ScratchContent content(
        {{"S", R"({"objects": [{"name": "A", "components": [{"class": "Animator", "controller": "panel"}]}],
                  "animators": {"panel": {"default": "Mine", "states": {"Mine": {"duration": 1}}}}})"},
         {"T",
          R"({"objects": [{"name": "A", "components": [{"class": "Animator", "controller": "panel"}]}]})"}},
        {{"panel", R"({"default": "Shared", "states": {"Shared": {"duration": 1}}})"}});
    testing::TestWorld world(Options(content.dir.path()));
    world.engine().LoadSceneNow("S");
    EXPECT_EQ(world.At("A").Get<Animator>()->CurrentState(), "Mine");
    // T is loaded second and into the same world on purpose: if the controller of S outlived its
    // scene, T would find that one and be in Mine instead of Shared.
    world.engine().LoadSceneNow("T");
    EXPECT_EQ(world.At("A").Get<Animator>()->CurrentState(), "Shared");
}

}  // namespace
}  // namespace velmora
