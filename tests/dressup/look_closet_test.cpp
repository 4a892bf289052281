// The closet of saved looks: its file read entry by entry (damaged files, too many looks, unknown girls,
// numbers outside the wardrobe), a full closet that lets the oldest look go only when the player agrees,
// and, through the driver, looks that come back with their pictures after a relaunch.
#include "dressup/look_closet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "core/global_variables.h"
#include "dressup/look_tools.h"
#include "platform/texture.h"
#include "platform/ui/image.h"
#include "shell/menu_manager.h"
#include "support/case_name.h"
#include "support/driver_run.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::TestWorld;

// One look as the closet's file stores it. The defaults lie within kLimits, so a case that changes
// one field has one reason to be dropped.
json Entry(int id, int girl = 1, int hair = 11, int socks = 16) {
    return {{"id", id},
            {"girl", girl},
            {"currentHair", hair},
            {"currentPamPam", 0},
            {"currentShirt", 2},
            {"currentPants", 0},
            {"currentDress", 4},
            {"currentSocks", socks},
            {"currentShoes", 3},
            {"DressActive", true},
            {"saved", "2026-12-25T09:40:00"}};
}

// These are counts, so the highest number allowed is one less: with 17 socks, number 16 is kept
// and 17 is dropped. The girls come first: girl 5 is kept and girl 6 is not.
const ClosetLimits kLimits{6, 14, 17, 8, 10, 10, 17, 16};

// One file text and what reading it should give. A damaged file is one that cannot be used as a
// whole; dropped counts single entries left out of a readable one.
struct FileCase {
    const char* name;
    std::string text;
    bool damaged;
    std::vector<int> kept;  // ids, in order
    size_t dropped;
};

// googletest finds this by the argument's type and prints the case's name in failures; without it
// the struct would be shown as raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<FileCase> FileCases() {
    // Changes the middle one of three good entries. When it is dropped, {1, 3} must remain, which
    // also shows that one bad entry does not cost its neighbours.
    auto with = [](std::function<void(json&)> edit) {
        json e = Entry(2);
        edit(e);
        return json{{"looks", {Entry(1), e, Entry(3)}}}.dump();
    };
    // Two more than the closet holds. Later entries count as newer, so ids 1 and 2 go and 3 to 14
    // stay.
    json many = json::array();
    for (int id = 1; id <= 14; ++id) many.push_back(Entry(id));
    // Three texts are damaged as a whole: broken JSON, a top level that is not an object, and
    // "looks" that is not a list. An empty list is fine. The dress number 4294967297 is 2^32 + 1,
    // which would wrap to a valid 1 if it were cut to 32 bits before the range check. For a
    // repeated id the first entry stays.
    return {
        {"well formed", json{{"looks", {Entry(1), Entry(2)}}}.dump(), false, {1, 2}, 0},
        {"empty closet", R"({"looks": []})", false, {}, 0},
        {"not json", "{\"looks\": [", true, {}, 0},
        {"not an object", "[1, 2]", true, {}, 0},
        {"no list", R"({"looks": {}})", true, {}, 0},
        {"fourteen looks keep the newest twelve",
         json{{"looks", many}}.dump(),
         false,
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         2},
        {"unknown girl", with([](json& e) { e["girl"] = 6; }), false, {1, 3}, 1},
        {"hair beyond the list", with([](json& e) { e["currentHair"] = 14; }), false, {1, 3}, 1},
        {"socks beyond the list", with([](json& e) { e["currentSocks"] = 17; }), false, {1, 3}, 1},
        {"negative number", with([](json& e) { e["currentShoes"] = -1; }), false, {1, 3}, 1},
        {"number too large for 32 bits",
         with([](json& e) { e["currentDress"] = 4294967297LL; }),
         false,
         {1, 3},
         1},
        {"missing item", with([](json& e) { e.erase("currentPants"); }), false, {1, 3}, 1},
        {"text for a number", with([](json& e) { e["currentShirt"] = "2"; }), false, {1, 3}, 1},
        {"outfit flag not a bool", with([](json& e) { e["DressActive"] = 1; }), false, {1, 3}, 1},
        {"same number twice", with([](json& e) { e["id"] = 1; }), false, {1, 3}, 1},
        {"entry not an object", json{{"looks", {Entry(1), 7, Entry(3)}}}.dump(), false, {1, 3}, 1},
    };
}

class ClosetFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(ClosetFile, KeepsWhatReadsWellAndSaysWhyTheRestWentOut) {
    const FileCase& c = GetParam();
    const ClosetReading r = ReadClosetFile(c.text, kLimits);
    // The reader reports damage as text, and an empty text means the file could be read.
    EXPECT_EQ(!r.damaged.empty(), c.damaged) << r.damaged;
    std::vector<int> ids;
    for (const SavedLook& s : r.looks) ids.push_back(s.id);
    EXPECT_EQ(ids, c.kept);
    // One reason is kept per entry that was left out, so the length of the list is the count.
    EXPECT_EQ(r.dropped.size(), c.dropped);
    for (const std::string& d : r.dropped) EXPECT_LT(d.size(), 600u) << "quoted through the helper: " << d;
}

// The case names contain spaces, which googletest does not accept in test names, so they go
// through CaseName first.
INSTANTIATE_TEST_SUITE_P(Table, ClosetFile, ::testing::ValuesIn(FileCases()),
                         [](const auto& p) { return testing::CaseName(p.param.name); });

TEST(ClosetFile, WritesWhatItReadsBack) {
    // The second look uses 0 and the last numbers allowed (girl 5, pants 9, dress 9, shoes 15), so
    // both ends of the ranges must survive the round trip.
    std::vector<SavedLook> looks = {{1, Look{1, 11, 16, 2, 0, 4, 16, 3, true}, "2026-12-25T09:40:00"},
                                    {5, Look{5, 0, 0, 0, 9, 9, 0, 15, false}, "2026-12-25T10:00:00"}};
    const ClosetReading r = ReadClosetFile(WriteClosetFile(looks), kLimits);
    EXPECT_EQ(r.damaged, "");
    EXPECT_EQ(r.looks, looks);
    // Without limits nothing is dropped for want of the wardrobe's lists.
    EXPECT_EQ(ReadClosetFile(json{{"looks", {Entry(1, 40, 99, 99)}}}.dump(), ClosetLimits{}).looks.size(),
              1u);
}

// The tools and the closet are two components of the same object, Canvas/LookTools.
LookTools& ToolsIn(TestWorld& world) {
    return *world.At("Canvas/LookTools").Get<LookTools>();
}

LookCloset& Closet(TestWorld& world) {
    return *world.At("Canvas/LookTools").Get<LookCloset>();
}

// Reads the file afresh from disk, so a check made through it covers what was written and not what
// the closet holds in memory. A missing or broken file makes the parse throw, which fails the
// test.
json StoredLooks(TestWorld& world) {
    std::ifstream in(world.data.path() / "looks.json");
    return json::parse(in)["looks"];
}

TEST(Closet, AFullClosetLetsTheOldestGoOnlyWhenThePlayerAgrees) {
    TestWorld world;
    world.Load("DressUp");
    world.Seconds(1);
    LookCloset& closet = Closet(world);
    // The ids handed out here start at 1, which the checks on front().id below rely on.
    for (int i = 0; i < kClosetCapacity; ++i) {
        ToolsIn(world).RandomLook();
        closet.SaveLook();
        world.Frames(2);
    }
    ASSERT_EQ(closet.Looks().size(), static_cast<size_t>(kClosetCapacity));
    EXPECT_EQ(StoredLooks(world).size(), static_cast<size_t>(kClosetCapacity));

    ToolsIn(world).RandomLook();
    // Taken before the save, to be compared later with the entry that finally goes in.
    const Look thirteenth = Look::Recorded();
    // The closet is full, so this call stores nothing yet and leads to the question instead.
    closet.SaveLook();
    world.Frames(2);
    // The question stands over the open closet; "no" keeps every look.
    EXPECT_TRUE(world.At("Canvas/PopUps/PopUpClosetQuestion").activeSelf());
    EXPECT_TRUE(world.At("Canvas/PopUps/PopUpCloset").activeSelf());
    EXPECT_EQ(MenuManager::popupType, LookCloset::kQuestionOpen);
    // Refusing closes just the question: popupType goes back to the open panel, and the oldest
    // look, id 1, is still first.
    closet.AnswerNo();
    EXPECT_EQ(MenuManager::popupType, LookCloset::kPanelOpen);
    EXPECT_EQ(closet.Looks().front().id, 1);
    EXPECT_EQ(closet.Looks().size(), static_cast<size_t>(kClosetCapacity));

    // The refusal ended the earlier request, so the look has to be saved again to bring the
    // question back.
    closet.SaveLook();
    world.Frames(2);
    // No frame runs between the answer and the checks, so both the list and the file must be up to
    // date when the call returns.
    closet.AnswerYes();
    ASSERT_EQ(closet.Looks().size(), static_cast<size_t>(kClosetCapacity));
    EXPECT_EQ(closet.Looks().front().id, 2);
    EXPECT_EQ(closet.Looks().back().look, thirteenth);
    EXPECT_EQ(StoredLooks(world).back()["id"], closet.Looks().back().id);
}

TEST(Closet, DeletingAsksFirstAndWearingGoesThroughTheTools) {
    TestWorld world;
    world.Load("DressUp");
    world.Seconds(1);
    LookCloset& closet = Closet(world);
    ToolsIn(world).RandomLook();
    const Look first = Look::Recorded();
    closet.SaveLook();
    world.Frames(2);
    ToolsIn(world).RandomLook();
    closet.SaveLook();
    world.Frames(2);

    closet.OpenCloset();
    world.Frames(1);
    // The argument is a position in the list, not an id: 0 is the look with id 1.
    closet.WearLook(0);
    EXPECT_EQ(Look::Recorded(), first);
    EXPECT_EQ(MenuManager::popupType, LookCloset::kNothingOpen);
    // A single step must leave the worn look. If wearing were recorded slot by slot, one undo
    // would take back just a part of it.
    ToolsIn(world).Undo();
    EXPECT_NE(Look::Recorded(), first) << "wearing a saved look is one change for undo";

    closet.OpenCloset();
    closet.AskDeleteLook(0);
    EXPECT_EQ(closet.Looks().size(), 2u) << "nothing goes before the answer";
    closet.AnswerYes();
    ASSERT_EQ(closet.Looks().size(), 1u);
    // The look that remains keeps its id 2; ids are not handed out anew after a deletion.
    EXPECT_EQ(closet.Looks().front().id, 2);
    EXPECT_EQ(StoredLooks(world).size(), 1u);
    // The slots are filled by position, so the look with id 2 now stands in Look00 and Look01 is
    // switched off.
    world.Seconds(1.5f);
    EXPECT_TRUE(world.At("Canvas/PopUps/PopUpCloset/AnimationHolder/Body/Looks/Look00").activeSelf());
    EXPECT_FALSE(world.At("Canvas/PopUps/PopUpCloset/AnimationHolder/Body/Looks/Look01").activeSelf());
}

TEST(Closet, ALookThatCannotBeWrittenIsNotShownAsSaved) {
    TestWorld world;
    // A folder where the file should be: every write of it fails.
    fs::create_directories(world.data.path() / "looks.json");
    world.Load("DressUp");
    world.Seconds(1);
    LookCloset& closet = Closet(world);
    // The failed save must show in three places: no look in the list, no toast of success, and the
    // message pop-up with a line in the log.
    closet.SaveLook();
    world.Frames(3);
    EXPECT_TRUE(closet.Looks().empty());
    EXPECT_FALSE(world.At("Canvas/ClosetToast").activeSelf());
    EXPECT_TRUE(world.At("Canvas/PopUps/PopUpMessage").activeSelf());
    bool logged = false;
    // rfind with position 0 matches only at the start of the line, so this is a test for the
    // prefix.
    for (const std::string& l : world.logLines()) logged |= l.rfind("Closet was not saved: ", 0) == 0;
    EXPECT_TRUE(logged);
}

// Through the driver, as a player would: three looks saved, the game quit and started again, and the
// closet shows three pictures that put the same looks back on.
TEST(ClosetThroughTheDriver, ThreeLooksComeBackWithTheirPicturesAfterARelaunch) {
    // Both runs get this folder, which is how the second process finds the looks and pictures of
    // the first.
    testing::TempDir data;
    std::string save = "wait 1.5\n";
    for (int i = 0; i < 3; ++i)
        save +=
            "call Canvas/LookTools LookTools RandomLook\nframes 2\ncall Canvas/LookTools LookCloset "
            "SaveLook\n"
            "frames 3\nstatics GlobalVariables\n";
    auto first = testing::RunDriver(save, data.path(), {"--scene", "DressUp"});
    ASSERT_EQ(first.exitCode, 0) << first.err << first.log;
    // Of the commands in this script just "statics" adds to the JSON output, one entry per round.
    ASSERT_EQ(first.json.size(), 3u);

    std::string wear = "wait 1.5\ncall Canvas/LookTools LookCloset OpenCloset\nwait 0.5\n";
    // Four slots are dumped for three looks, so the last one shows that an unused slot stays
    // hidden.
    for (int i = 0; i < 4; ++i)
        wear += "dump Canvas/PopUps/PopUpCloset/AnimationHolder/Body/Looks/Look0" + std::to_string(i) + "\n";
    // Wearing a look closes the closet, so it is opened again before the next round.
    for (int i = 0; i < 3; ++i)
        wear +=
            "call Canvas/LookTools LookCloset WearLook " + std::to_string(i) +
            "\nframes 2\nstatics GlobalVariables\ncall Canvas/LookTools LookCloset OpenCloset\nwait 0.5\n";
    auto second = testing::RunDriver(wear, data.path(), {"--scene", "DressUp"});
    ASSERT_EQ(second.exitCode, 0) << second.err << second.log;
    // Four slot dumps come first, at 0 to 3, then the three statics at 4 to 6.
    ASSERT_EQ(second.json.size(), 7u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(second.json[static_cast<size_t>(i)]["activeSelf"], i < 3) << i;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("look " + std::to_string(i));
        EXPECT_EQ(second.json[4 + static_cast<size_t>(i)]["statics"],
                  first.json[static_cast<size_t>(i)]["statics"]);
        // The picture's file is numbered by id, which starts at 1, while WearLook counts from 0:
        // look 0 belongs to look-1.png.
        std::ifstream in(data.path() / ("looks/look-" + std::to_string(i + 1) + ".png"), std::ios::binary);
        std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
        // The 1 x 1 size is a placeholder; loading the PNG must replace it with the picture's own
        // size.
        Texture picture(1, 1);
        ASSERT_TRUE(picture.LoadImage(png));
        EXPECT_EQ(picture.Width(), LookCloset::kThumbnailSide);
        EXPECT_EQ(picture.Height(), LookCloset::kThumbnailSide);
    }
}

TEST(ClosetThroughTheDriver, ADamagedFileIsSetAsideAndTheGamePlaysOn) {
    testing::TempDir data;
    {
        // The text breaks off inside the first entry. The inner block closes the stream, so the
        // file is complete on disk before the driver starts.
        std::ofstream out(data.path() / "looks.json");
        out << "{\"looks\": [ {\"id\": 1,";
    }
    auto run = testing::RunDriver(
        "wait 1.5\ncall Canvas/LookTools LookCloset SaveLook\nframes 3\ncall Canvas/LookTools LookTools "
        "RandomLook\n"
        "frames 2\nscene\n",
        data.path(), {"--scene", "DressUp"});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.log;
    // The text is searched for anywhere in the line, since other words come before it.
    bool logged = false;
    for (const std::string& l : run.LogLines())
        logged |= l.find("is damaged (it is not JSON") != std::string::npos;
    EXPECT_TRUE(logged) << run.log;
    // The old file must be kept under a new name exactly once, even though the closet is saved to
    // again in the same run.
    int asides = 0;
    for (auto& e : fs::directory_iterator(data.path()))
        asides += e.path().filename().string().rfind("looks.json.damaged-", 0) == 0;
    EXPECT_EQ(asides, 1);
    std::ifstream in(data.path() / "looks.json");
    EXPECT_EQ(json::parse(in)["looks"].size(), 1u) << "the closet starts afresh and saves";
}

}  // namespace
}  // namespace velmora
