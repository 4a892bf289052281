// The closet of saved looks: its file read entry by entry (damaged files, too many looks, unknown girls,
// numbers outside the wardrobe), a full closet that lets the oldest look go only when the player agrees
// (and only in a write that succeeds), what it will not read, follow or leave behind (oversized pictures,
// a linked folder, what interrupted saves left), its panel full, and, through the driver, looks that come
// back with their pictures after a relaunch.
#include "dressup/look_closet.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "core/global_variables.h"
#include "dressup/look_tools.h"
#include "platform/codecs/png_codec.h"
#include "platform/content/texture.h"
#include "platform/sequences/off_thread.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/menu_manager.h"
#include "support/capturing_renderer.h"
#include "support/case_name.h"
#include "support/driver_run.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::TestWorld;

// A well-formed entry whose defaults all lie within kLimits, so a test that spoils one field knows
// that this field alone is the reason for a drop. The list of name and value pairs becomes a JSON
// object.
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

// These are counts, so each is one past the highest number allowed: hair 11 and socks 16 pass,
// while girl 6, hair 14 and socks 17 are refused in the table below.
const ClosetLimits kLimits{6, 14, 17, 8, 10, 10, 17, 16};

// Damaged is the verdict on the file as a whole, in which case no look is kept. Dropped counts
// single entries left out of a file that could otherwise be read.
struct FileCase {
    const char* name;
    std::string text;
    bool damaged;
    std::vector<int> kept;  // ids, in order
    size_t dropped;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<FileCase> FileCases() {
    // Places the edited entry between two good ones. Keeping ids 1 and 3 then proves that a bad
    // entry costs neither the one before it nor the one after it.
    auto with = [](std::function<void(json&)> edit) {
        json e = Entry(2);
        edit(e);
        return json{{"looks", {Entry(1), e, Entry(3)}}}.dump();
    };
    // Two looks more than a closet holds. The newest stand last, so ids 1 and 2 are the ones that
    // go.
    json many = json::array();
    for (int id = 1; id <= 14; ++id) many.push_back(Entry(id));
    json bad = json::array({Entry(1)});
    for (int i = 0; i < 40; ++i) bad.push_back(i);
    // The dress number 4294967297 is 2^32 + 1 and would turn into a valid 1 if it were cut to 32
    // bits before the range check. In the case of the same number twice, the earlier entry keeps
    // id 1 and the later one is dropped.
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
        {"forty bad entries", json{{"looks", bad}}.dump(), false, {1}, 40},
    };
}

class ClosetFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(ClosetFile, KeepsWhatReadsWellAndSaysWhyTheRestWentOut) {
    const FileCase& c = GetParam();
    const ClosetReading r = ReadClosetFile(c.text, kLimits);
    EXPECT_EQ(!r.damaged.empty(), c.damaged) << r.damaged;
    std::vector<int> ids;
    for (const SavedLook& s : r.looks) ids.push_back(s.id);
    EXPECT_EQ(ids, c.kept);
    EXPECT_EQ(r.droppedCount, c.dropped);
    // All drops are counted, but only the first kDescribedDrops get a text. The case with forty
    // bad entries is the one that reaches this cap.
    EXPECT_EQ(r.dropped.size(), std::min(c.dropped, kDescribedDrops)) << "the first few are described";
    for (const std::string& d : r.dropped) EXPECT_LT(d.size(), 600u) << "quoted through the helper: " << d;
}

// Test names may hold only letters, digits and underscores, so the spaced names of the table pass
// through CaseName.
INSTANTIATE_TEST_SUITE_P(Table, ClosetFile, ::testing::ValuesIn(FileCases()),
                         [](const auto& p) { return testing::CaseName(p.param.name); });

TEST(ClosetFile, WritesWhatItReadsBack) {
    // The ids 1 and 5 leave a gap to show that reading does not renumber. The second look sits on
    // the upper edge, with girl 5, two nines and a 15, each one below its limit.
    std::vector<SavedLook> looks = {{1, Look{1, 11, 16, 2, 0, 4, 16, 3, true}, "2026-12-25T09:40:00"},
                                    {5, Look{5, 0, 0, 0, 9, 9, 0, 15, false}, "2026-12-25T10:00:00"}};
    const ClosetReading r = ReadClosetFile(WriteClosetFile(looks), kLimits);
    EXPECT_EQ(r.damaged, "");
    EXPECT_EQ(r.looks, looks);
    // Without limits nothing is dropped for want of the wardrobe's lists.
    EXPECT_EQ(ReadClosetFile(json{{"looks", {Entry(1, 40, 99, 99)}}}.dump(), ClosetLimits{}).looks.size(),
              1u);
}

LookTools& ToolsIn(TestWorld& world) {
    return *world.At("Canvas/LookTools").Get<LookTools>();
}

// The closet sits on the same object as the tools, so both helpers use one path and differ only in
// the component they fetch.
LookCloset& Closet(TestWorld& world) {
    return *world.At("Canvas/LookTools").Get<LookCloset>();
}

// Reads the file itself and not the closet's memory, so a check through it proves that the save
// reached the disk. Without a readable file the parse throws and the test fails.
json StoredLooks(TestWorld& world) {
    std::ifstream in(world.data.path() / "looks.json");
    return json::parse(in)["looks"];
}

std::vector<int> StoredIds(TestWorld& world) {
    std::vector<int> ids;
    for (const json& e : StoredLooks(world)) ids.push_back(e["id"].get<int>());
    return ids;
}

// looks.json with these looks (well formed, in the wardrobe), written before the closet reads it.
void SeedCloset(TestWorld& world, const std::vector<int>& ids) {
    json list = json::array();
    for (int id : ids) list.push_back(Entry(id));
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a scene can load it.
    std::ofstream(world.data.path() / "looks.json") << json{{"looks", list}}.dump();
}

// Both ends are included: from 1 to 3 gives 1, 2, 3. A start above the end gives an empty list.
std::vector<int> Numbered(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) ids.push_back(id);
    return ids;
}

fs::path PictureOf(TestWorld& world, int id) {
    return world.data.path() / "looks" / ("look-" + std::to_string(id) + ".png");
}

void WriteBytesTo(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One flat grey, which compresses to very few bytes whatever the side. The test of picture sizes
// uses this for a picture that is large in pixels yet small on disk. The cast comes first so that
// the product is computed in size_t.
std::vector<uint8_t> BlankPng(int side) {
    return EncodePng(std::vector<uint8_t>(static_cast<size_t>(side) * side * 3, 200).data(), side, side, 3);
}

// Counts lines, not occurrences: a line that holds the part twice still adds one.
int LinesWith(TestWorld& world, const std::string& part) {
    int n = 0;
    for (const std::string& l : world.logLines()) n += l.find(part) != std::string::npos;
    return n;
}

// A world whose frames can be read, so that saved looks get their pictures.
struct WorldWithPictures {
    // Must stay declared before the world, which keeps a pointer to it. Members are destroyed in
    // reverse order, so the renderer outlives the world.
    testing::CapturingRenderer renderer;
    TestWorld world{{.renderer = &renderer}};
};

// A save, its picture written off the frame and the look taken in.
void SaveAndWait(TestWorld& world, LookCloset& closet) {
    // The first frame gives the picture, the worker pool writes it, and the second frame takes the
    // result in. Without the wait, that second frame could come before the file is written.
    closet.SaveLook();
    world.Frames(1);
    WorkerPool::Shared().WaitIdle();
    world.Frames(1);
}

// A full closet (twelve seeded looks) in the dress-up scene, the question for a thirteenth standing.
LookCloset& AskingForRoom(TestWorld& world) {
    // The seeded ids run from 1 to the capacity of twelve, so the look that waits for an answer
    // gets number 13. The tests that call this look for its picture under that number.
    SeedCloset(world, Numbered(1, kClosetCapacity));
    world.Load("DressUp");
    world.Seconds(1);
    LookCloset& closet = Closet(world);
    SaveAndWait(world, closet);
    EXPECT_TRUE(world.At("Canvas/PopUps/PopUpClosetQuestion").activeSelf());
    return closet;
}

// The id of a process that has ended: a temporary it left is stale.
pid_t EndedProcess() {
    const pid_t pid = fork();
    // The child leaves through _exit so that it runs none of the parent's exit handlers and does
    // not flush copied output buffers. The parent then waits for it, because an ended child that
    // is not collected still holds its process id.
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST(Closet, AFullClosetLetsTheOldestGoOnlyWhenThePlayerAgrees) {
    TestWorld world;
    world.Load("DressUp");
    world.Seconds(1);
    LookCloset& closet = Closet(world);
    for (int i = 0; i < kClosetCapacity; ++i) {
        ToolsIn(world).RandomLook();
        closet.SaveLook();
        world.Frames(2);
    }
    // Checked both in memory and in the file, since the question below should appear only when the
    // closet is truly full.
    ASSERT_EQ(closet.Looks().size(), static_cast<size_t>(kClosetCapacity));
    EXPECT_EQ(StoredLooks(world).size(), static_cast<size_t>(kClosetCapacity));

    ToolsIn(world).RandomLook();
    const Look thirteenth = Look::Recorded();
    closet.SaveLook();
    world.Frames(2);
    // The question stands over the open closet; "no" keeps every look.
    EXPECT_TRUE(world.At("Canvas/PopUps/PopUpClosetQuestion").activeSelf());
    EXPECT_TRUE(world.At("Canvas/PopUps/PopUpCloset").activeSelf());
    EXPECT_EQ(MenuManager::popupType, LookCloset::kQuestionOpen);
    // Refusing closes only the question. The panel beneath stays open, and look 1, the oldest, is
    // still in front.
    closet.AnswerNo();
    EXPECT_EQ(MenuManager::popupType, LookCloset::kPanelOpen);
    EXPECT_EQ(closet.Looks().front().id, 1);
    EXPECT_EQ(closet.Looks().size(), static_cast<size_t>(kClosetCapacity));

    // The refused look was let go, so it has to be saved again to bring the question back.
    // Agreeing then removes look 1, makes look 2 the oldest and puts the new look at the end.
    closet.SaveLook();
    world.Frames(2);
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
    // The argument is a place in the list, not an id: place 0 holds look 1 here. Wearing also
    // closes the panel, so it is opened again before the deletion.
    closet.WearLook(0);
    EXPECT_EQ(Look::Recorded(), first);
    EXPECT_EQ(MenuManager::popupType, LookCloset::kNothingOpen);
    ToolsIn(world).Undo();
    EXPECT_NE(Look::Recorded(), first) << "wearing a saved look is one change for undo";

    closet.OpenCloset();
    closet.AskDeleteLook(0);
    EXPECT_EQ(closet.Looks().size(), 2u) << "nothing goes before the answer";
    // Only the answer deletes. Look 2 moves to place 0 but keeps its id, because ids also name the
    // picture files.
    closet.AnswerYes();
    ASSERT_EQ(closet.Looks().size(), 1u);
    EXPECT_EQ(closet.Looks().front().id, 2);
    EXPECT_EQ(StoredLooks(world).size(), 1u);
    world.Seconds(1.5f);
    // The cards are filled from the front, so with one look left the second card must be off even
    // though the remaining look was first shown there.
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
    closet.SaveLook();
    world.Frames(3);
    // The look must not linger in memory after the failed write, or the panel would show something
    // that is gone after a restart.
    EXPECT_TRUE(closet.Looks().empty());
    EXPECT_FALSE(world.At("Canvas/ClosetToast").activeSelf());
    EXPECT_TRUE(world.At("Canvas/PopUps/PopUpMessage").activeSelf());
    bool logged = false;
    // A reverse search limited to position 0 matches only at the start of the line.
    for (const std::string& l : world.logLines()) logged |= l.rfind("Closet was not saved: ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST(Closet, AFullClosetThatCannotBeWrittenSaysSoOnceAndKeepsEveryLook) {
    WorldWithPictures w;
    TestWorld& world = w.world;
    LookCloset& closet = AskingForRoom(world);
    // The picture is on disk while the question still stands. That is why a failed or refused save
    // has a file to clean up.
    ASSERT_TRUE(fs::exists(PictureOf(world, 13)));
    // The folder fills up (or turns read-only) while the question stands: every write of the file fails.
    fs::remove(world.data.path() / "looks.json");
    // The file had to be removed first, since a folder cannot be made under a name a file already
    // holds. A write cannot replace a folder, so the coming save fails.
    fs::create_directories(world.data.path() / "looks.json");
    closet.AnswerYes();
    EXPECT_EQ(LinesWith(world, "Closet was not saved"), 1);
    std::vector<int> ids;
    for (const SavedLook& s : closet.Looks()) ids.push_back(s.id);
    EXPECT_EQ(ids, Numbered(1, kClosetCapacity)) << "the oldest stays when the newest cannot come in";
    EXPECT_FALSE(fs::exists(PictureOf(world, 13)));
    EXPECT_TRUE(world.At("Canvas/PopUps/PopUpMessage").activeSelf());
}

TEST(Closet, ALookAfterTheHighestPossibleNumberTakesTheLowestFreeOne) {
    WorldWithPictures w;
    TestWorld& world = w.world;
    // The next number would normally be one above the highest, which overflows here. Number 1 is
    // taken, so the lowest free one is 2.
    SeedCloset(world, {1, INT_MAX});
    world.Load("DressUp");
    world.Seconds(1);
    SaveAndWait(world, Closet(world));
    // The new look stands last although its number is smaller than the one before it: the order
    // tells the age, not the id.
    EXPECT_EQ(StoredIds(world), (std::vector<int>{1, INT_MAX, 2}));
    EXPECT_TRUE(fs::exists(PictureOf(world, 2)));
    world.Relaunch();
    world.Load("DressUp");
    EXPECT_EQ(Closet(world).Looks().size(), 3u) << "the file reads back whole";
}

TEST(Closet, PicturesAreReadOnlyAtTheSizeTheClosetWritesThem) {
    struct Picture {
        const char* name;
        std::vector<uint8_t> bytes;
        bool shown;
    };
    std::vector<uint8_t> padded = BlankPng(LookCloset::kThumbnailSide);
    // The added zeros follow a complete PNG, so its content is still a proper thumbnail. Being one
    // byte over the limit is the only ground for refusing it.
    padded.resize(LookCloset::kMaxThumbnailBytes + 1);
    const std::vector<Picture> pictures = {
        {"a thumbnail", BlankPng(LookCloset::kThumbnailSide), true},
        {"a larger picture, small on disk", BlankPng(2048), false},
        {"a file larger than a thumbnail can be", padded, false},
    };
    TestWorld world;
    SeedCloset(world, Numbered(1, static_cast<int>(pictures.size())));
    for (size_t i = 0; i < pictures.size(); ++i)
        WriteBytesTo(PictureOf(world, static_cast<int>(i) + 1), pictures[i].bytes);
    world.Load("DressUp");
    world.Seconds(1);
    LookCloset& closet = Closet(world);
    closet.OpenCloset();
    world.Frames(1);
    // Opening the panel has the pictures read by the worker pool. Waiting for it and then running
    // frames lets the results reach the cards before they are checked.
    WorkerPool::Shared().WaitIdle();
    world.Frames(2);
    EXPECT_EQ(closet.Looks().size(), pictures.size()) << "a look keeps its place without its picture";
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(pictures[i].name);
        // Places follow the order of the looks, so card i shows the look with id i + 1, the number
        // its picture was written under above.
        GameObject& place = *closet.Places[i];
        EXPECT_EQ(place.Find("Thumbnail")->Get<RawImage>()->texture != nullptr, pictures[i].shown);
        // Refused with a line that names the file; the good picture says nothing.
        EXPECT_EQ(LinesWith(world, PictureOf(world, static_cast<int>(i) + 1).string()),
                  pictures[i].shown ? 0 : 1);
    }
}

TEST(Closet, ALinkedPicturesFolderIsNeverFollowed) {
    WorldWithPictures w;
    TestWorld& world = w.world;
    testing::TempDir outside;
    // The two files tempt different steps: look-1 belongs to a seeded look and would go when that
    // look is deleted, while look-99 belongs to none and would go when start-up tidies the folder.
    WriteBytesTo(outside.path() / "look-1.png", BlankPng(8));
    WriteBytesTo(outside.path() / "look-99.png", BlankPng(8));
    fs::create_directory_symlink(outside.path(), world.data.path() / "looks");
    SeedCloset(world, {1});
    world.Relaunch();  // start-up leaves what lies behind the link alone
    world.Load("DressUp");
    world.Seconds(1);
    LookCloset& closet = Closet(world);
    SaveAndWait(world, closet);
    EXPECT_EQ(StoredIds(world), (std::vector<int>{1, 2})) << "the look is saved without its picture";
    // Deleting look 1 would normally remove its picture too. Through the link that would be a file
    // outside the game's own folder, so the file must still exist below.
    closet.DeleteLook(0);
    closet.OpenCloset();
    world.Frames(3);
    EXPECT_EQ(StoredIds(world), (std::vector<int>{2}));
    EXPECT_TRUE(fs::exists(outside.path() / "look-1.png"));
    EXPECT_TRUE(fs::exists(outside.path() / "look-99.png"));
    // The save made while the link was in place must not have put its picture on the other side
    // either.
    EXPECT_FALSE(fs::exists(outside.path() / "look-2.png"));
    // Saving, deleting and opening the closet all meet the link, yet the log names it in a single
    // line.
    EXPECT_EQ(LinesWith(world, "is a link"), 1);
}

TEST(Closet, StartUpClearsWhatInterruptedSavesLeftBehind) {
    TestWorld world;
    // A temporary's name carries the process id of its writer, and that decides its fate: one from
    // an ended process is cleared, one from a running process is kept. The test's own id serves as
    // the running one.
    const std::string gone = std::to_string(EndedProcess());
    const std::string running = std::to_string(getpid());
    const fs::path data = world.data.path();
    SeedCloset(world, {1, 2});
    // Looks 1 and 2 are in the file, so their pictures stay. Number 13 has no look, and INT_MIN
    // gives a name with a minus sign, which must still be recognised as one of the closet's.
    for (int id : {1, 2, 13, INT_MIN}) WriteBytesTo(PictureOf(world, id), BlankPng(8));
    // The closet writes numbers without leading zeros, so look-007 is not one of its names.
    // Anything it would not have written stays untouched.
    for (const char* other : {"look-007.png", "notes.txt"}) WriteBytesTo(data / "looks" / other, {1});
    for (const std::string& name : {".looks.json.tmp-" + gone + "-0", ".looks.json.tmp-" + running + "-9",
                                    "looks/.look-13.png.tmp-" + gone + "-1"})
        WriteBytesTo(data / name, {1});
    world.Relaunch();
    EXPECT_TRUE(fs::exists(PictureOf(world, 1)));
    EXPECT_TRUE(fs::exists(PictureOf(world, 2)));
    EXPECT_FALSE(fs::exists(PictureOf(world, 13))) << "no look names it";
    EXPECT_FALSE(fs::exists(PictureOf(world, INT_MIN))) << "a number past INT_MAX wrapped round";
    EXPECT_TRUE(fs::exists(data / "looks/look-007.png")) << "not a name the closet writes";
    EXPECT_TRUE(fs::exists(data / "looks/notes.txt"));
    EXPECT_FALSE(fs::exists(data / (".looks.json.tmp-" + gone + "-0")));
    EXPECT_TRUE(fs::exists(data / (".looks.json.tmp-" + running + "-9"))) << "its writer may still finish";
    EXPECT_FALSE(fs::exists(data / ("looks/.look-13.png.tmp-" + gone + "-1")));

    // A file that cannot be read names nothing for sure: every picture stays.
    std::ofstream(data / "looks.json") << "{\"looks\": [";
    // The first relaunch removed this picture, so it is put back. Now that the file is cut short,
    // the closet cannot tell which pictures are in use, and deleting on a guess could lose a good
    // one.
    WriteBytesTo(PictureOf(world, 13), BlankPng(8));
    world.Relaunch();
    EXPECT_TRUE(fs::exists(PictureOf(world, 13)));
}

TEST(Closet, AQuestionTheBackKeyClosedLetsTheWaitingLookGo) {
    WorldWithPictures w;
    TestWorld& world = w.world;
    LookCloset& closet = AskingForRoom(world);
    ASSERT_TRUE(fs::exists(PictureOf(world, 13)));
    world.engine().Step(1.f / 60, {}, true);  // the back key
    world.Seconds(1.5f);
    EXPECT_FALSE(world.At("Canvas/PopUps/PopUpClosetQuestion").activeSelf());
    // The back key closes the topmost pop-up alone: the question goes and the closet stays open.
    EXPECT_EQ(MenuManager::popupType, LookCloset::kPanelOpen);
    EXPECT_FALSE(fs::exists(PictureOf(world, 13)));
    // A late yes must find nothing to act on. If it still made room, look 1 would be lost with no
    // new look to take its place.
    closet.AnswerYes();  // nothing waits any more
    EXPECT_EQ(StoredIds(world), Numbered(1, kClosetCapacity));
}

TEST(Closet, OneQuestionAtATimeAndAFailedSaveDoesNotLockTheCloset) {
    TestWorld world;
    SeedCloset(world, Numbered(1, kClosetCapacity));
    world.Load("DressUp");
    world.Seconds(1);
    LookCloset& closet = Closet(world);
    // The save fails on its way (asking for room needs the menus).
    const Handle<MenuManager> menus = closet.Menus;
    // With no menus, the save breaks off midway. The closet must not go on believing that a save
    // is under way, or it would refuse all later ones. The menus are put back before the second
    // try.
    closet.Menus = {};
    closet.SaveLook();
    world.Frames(2);
    // Makes sure the failure really happened; otherwise the second save would prove nothing.
    ASSERT_EQ(LinesWith(world, "Failure in LookCloset"), 1);
    closet.Menus = menus;

    closet.SaveLook();
    world.Frames(2);
    ASSERT_TRUE(world.At("Canvas/PopUps/PopUpClosetQuestion").activeSelf()) << "the closet takes saves again";
    const Look waiting = Look::Recorded();
    // If this replaced the waiting question, the yes below would delete the look at place 3, which
    // is id 4, instead of making room by dropping look 1.
    closet.AskDeleteLook(3);  // a cross pressed under the question: the question stands
    closet.AnswerYes();
    std::vector<int> expected = Numbered(2, kClosetCapacity);
    // The new look gets number 13, so the save that failed used up no number.
    expected.push_back(kClosetCapacity + 1);
    EXPECT_EQ(StoredIds(world), expected);
    EXPECT_EQ(closet.Looks().back().look, waiting);
}

TEST(Closet, TwelveLooksFitInsideThePanelAndItSaysHowFullItIs) {
    TestWorld world;
    SeedCloset(world, Numbered(1, kClosetCapacity));
    world.Load("DressUp");
    world.Seconds(1);
    LookCloset& closet = Closet(world);
    closet.OpenCloset();
    // Lets the opening animation come to rest, as the rectangles are measured in world space and
    // would still be moving.
    world.Seconds(1.5f);
    const std::string body = "Canvas/PopUps/PopUpCloset/AnimationHolder/Body";
    const RectF frame = world.At(body).rect().ComputeWorld().rect;
    const RectF ribbon = world.At(body + "/HeaderHolder").rect().ComputeWorld().rect;
    // The frame's inner pane: 30 of its picture's 900 pixels in from each side, 28 of 760 below the top and
    // 48 above the bottom; the ribbon hangs over its top.
    const float left = frame.x + frame.w * 30 / 900, right = frame.x + frame.w * 870 / 900;
    // Y grows upwards here, so 48 of 760 is the bottom margin and 760 - 28 = 732 marks the top.
    // The ribbon's lower edge replaces that top where it hangs further down.
    const float bottom = frame.y + frame.h * 48 / 760,
                top = std::min(frame.y + frame.h * 732 / 760, ribbon.y);
    for (size_t i = 0; i < closet.Places.size(); ++i) {
        // The delete cross is measured apart from its card, because a child can reach beyond its
        // parent's rectangle.
        for (GameObject* o : {closet.Places[i].get(), closet.Places[i]->Find("Delete")}) {
            SCOPED_TRACE(o->name() + " of place " + std::to_string(i));
            EXPECT_TRUE(o->activeInHierarchy());
            const RectF r = o->rect().ComputeWorld().rect;
            EXPECT_GE(r.x, left);
            EXPECT_LE(r.x + r.w, right);
            EXPECT_GE(r.y, bottom);
            EXPECT_LE(r.y + r.h, top);
        }
    }
    Text& count = *world.At(body + "/Count").Get<Text>();
    EXPECT_EQ(count.text, "12/12");
    closet.DeleteLook(0);
    // No frame runs after the deletion, so the count must be rewritten by DeleteLook itself.
    EXPECT_EQ(count.text, "11/12");
}

TEST(Closet, HalfAMillionBadEntriesAreToldInAFewLines) {
    TestWorld world;
    {
        // The inner block closes the stream before the scene loads, so the closet reads the whole
        // file.
        std::ofstream out(world.data.path() / "looks.json");
        out << "{\"looks\": [" << Entry(1).dump();
        for (int i = 0; i < 500000; ++i) out << ",0";
        out << "]}";
    }
    world.Load("DressUp");
    EXPECT_EQ(Closet(world).Looks().size(), 1u);
    // One line for each described drop and a single line for the rest, so the log stays short
    // however many entries are bad.
    EXPECT_EQ(LinesWith(world, ": dropped "), static_cast<int>(kDescribedDrops) + 1);
    EXPECT_EQ(LinesWith(world, "dropped " + std::to_string(500000 - kDescribedDrops) + " more looks"), 1);
}

// Through the driver, as a player would: three looks saved, the game quit and started again, and the
// closet shows three pictures that put the same looks back on.
TEST(ClosetThroughTheDriver, ThreeLooksComeBackWithTheirPicturesAfterARelaunch) {
    // Both runs share this folder. It is all that passes from the first game to the second.
    testing::TempDir data;
    std::string save = "wait 1.5\n";
    for (int i = 0; i < 3; ++i)
        save +=
            "call Canvas/LookTools LookTools RandomLook\nframes 2\ncall Canvas/LookTools LookCloset "
            "SaveLook\n"
            "frames 3\nstatics GlobalVariables\n";
    auto first = testing::RunDriver(save, data.path(), {"--scene", "DressUp"});
    ASSERT_EQ(first.exitCode, 0) << first.err << first.log;
    // Each round ends with one statics command, and each of those prints one JSON value, so value
    // i holds the look saved as number i + 1.
    ASSERT_EQ(first.json.size(), 3u);

    std::string wear = "wait 1.5\ncall Canvas/LookTools LookCloset OpenCloset\nwait 0.5\n";
    for (int i = 0; i < 4; ++i)
        wear += "dump Canvas/PopUps/PopUpCloset/AnimationHolder/Body/Looks/Look0" + std::to_string(i) + "\n";
    // Wearing a look closes the closet, so each round opens it again for the next one.
    for (int i = 0; i < 3; ++i)
        wear +=
            "call Canvas/LookTools LookCloset WearLook " + std::to_string(i) +
            "\nframes 2\nstatics GlobalVariables\ncall Canvas/LookTools LookCloset OpenCloset\nwait 0.5\n";
    auto second = testing::RunDriver(wear, data.path(), {"--scene", "DressUp"});
    ASSERT_EQ(second.exitCode, 0) << second.err << second.log;
    // Four dumped cards and three sets of statics. Values 0 to 3 are the cards and 4 to 6 the
    // looks, hence the offset of 4 below.
    ASSERT_EQ(second.json.size(), 7u);
    // The fourth card is dumped as well, to show that a place without a look stays off.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(second.json[static_cast<size_t>(i)]["activeSelf"], i < 3) << i;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("look " + std::to_string(i));
        EXPECT_EQ(second.json[4 + static_cast<size_t>(i)]["statics"],
                  first.json[static_cast<size_t>(i)]["statics"]);
        std::ifstream in(data.path() / ("looks/look-" + std::to_string(i + 1) + ".png"), std::ios::binary);
        std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
        // The starting size of 1 by 1 is only a placeholder; loading the PNG gives the texture the
        // picture's own size.
        Texture picture(1, 1);
        ASSERT_TRUE(picture.LoadImage(png));
        EXPECT_EQ(picture.Width(), LookCloset::kThumbnailSide);
        EXPECT_EQ(picture.Height(), LookCloset::kThumbnailSide);
    }
}

TEST(ClosetThroughTheDriver, ADamagedFileIsSetAsideAndTheGamePlaysOn) {
    testing::TempDir data;
    {
        std::ofstream out(data.path() / "looks.json");
        // The text stops inside the first entry, so it is not JSON at all and the whole file
        // counts as damaged, not just one look.
        out << "{\"looks\": [ {\"id\": 1,";
    }
    auto run = testing::RunDriver(
        "wait 1.5\ncall Canvas/LookTools LookCloset SaveLook\nframes 3\ncall Canvas/LookTools LookTools "
        "RandomLook\n"
        "frames 2\nscene\n",
        data.path(), {"--scene", "DressUp"});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.log;
    bool logged = false;
    for (const std::string& l : run.LogLines())
        logged |= l.find("is damaged (it is not JSON") != std::string::npos;
    EXPECT_TRUE(logged) << run.log;
    int asides = 0;
    // The damaged file is kept under a new name that starts with this prefix. Exactly one must
    // exist, so saving afterwards did not set a second file aside.
    for (auto& e : fs::directory_iterator(data.path()))
        asides += e.path().filename().string().rfind("looks.json.damaged-", 0) == 0;
    EXPECT_EQ(asides, 1);
    std::ifstream in(data.path() / "looks.json");
    EXPECT_EQ(json::parse(in)["looks"].size(), 1u) << "the closet starts afresh and saves";
}

}  // namespace
}  // namespace velmora
