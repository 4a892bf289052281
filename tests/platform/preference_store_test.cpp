#include "platform/storage/preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/log.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The folder, file path and log shared by the tests. A store gets the path and the log when it is
// constructed, so a test that needs existing content must write the file before it creates the
// store.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = dir_ / "prefs.json";
        // Nothing is echoed, but the lines are kept: the tests read them back through Lines(), and
        // an empty list is how they prove that a load had no complaint.
        log_.SetEcho(false);
        log_.SetKeepLines(true);
    }

    static std::string Read(const fs::path& p) {
        // Binary, so that the bytes compare exactly. A file that cannot be opened reads as an
        // empty string.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteText(const fs::path& p, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before a store opens it. An existing file is overwritten; a missing folder is not
        // created.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted to let tests compare whole
        // lists. Hidden files are listed too, which is what exposes leftover temporaries.
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::TempDir temp_;
    // Initialised from temp_, which therefore has to be declared first.
    fs::path dir_ = temp_.path(), file_;
    Log log_;
};

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    PreferenceStore prefs(file_, log_);
    EXPECT_FALSE(prefs.HasKey("appStartedNumber"));
    EXPECT_EQ(prefs.GetInt("appStartedNumber"), 0);
    EXPECT_EQ(prefs.GetInt("SoundOn", 1), 1);
    EXPECT_EQ(prefs.GetString("VremeQuit", "none"), "none");
    EXPECT_TRUE(log_.Lines().empty());
}

// A key such as "f3". (Built by appending: GCC 12 warns falsely about "literal" + std::string here.)
std::string Key(char kind, size_t i) {
    std::string key(1, kind);
    key += std::to_string(i);
    return key;
}

// The bit pattern of a float, for comparisons that == gets wrong: NaN never equals itself, and
// -0.f equals 0.f although the sign differs.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST_F(PreferenceStoreTest, ValuesRoundTripExactly) {
    // Includes the smallest denormal (1e-45f), both zero-sign and range extremes, and infinities
    // and NaN, for which JSON has no number.
    const std::vector<float> floats = {10800.f,  0.1f,     -0.f,     1e-45f,   FLT_MIN,   FLT_MAX,
                                       -FLT_MAX, 16.6667f, -400.25f, INFINITY, -INFINITY, NAN};
    const std::vector<std::string> texts = {"", "Thursday, 07 March 2024 14:05:09",
                                            "quote \" backslash \\ tab \t", "line\nbreak", "Đurđevdan ✓"};
    {
        PreferenceStore prefs(file_, log_);
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        prefs.SetInt("zero", 0);
        for (size_t i = 0; i < floats.size(); ++i) prefs.SetFloat(Key('f', i), floats[i]);
        for (size_t i = 0; i < texts.size(); ++i) prefs.SetString(Key('s', i), texts[i]);
        ASSERT_TRUE(prefs.Save());
    }
    // A second store on the same path, so these values can only have come from the file.
    PreferenceStore prefs(file_, log_);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_TRUE(prefs.HasKey("zero"));
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(Bits(prefs.GetFloat(Key('f', i))), Bits(floats[i])) << floats[i];
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(prefs.GetString(Key('s', i)), texts[i]);
    EXPECT_TRUE(log_.Lines().empty());
    // The save must leave no temporary file beside the real one.
    EXPECT_EQ(Listing(), std::vector<std::string>{"prefs.json"});
}

// A text that is not UTF-8 must not make every later save fail: it is written with replacement characters.
TEST_F(PreferenceStoreTest, TextThatIsNotUtf8StillSaves) {
    PreferenceStore prefs(file_, log_);
    // The byte E9 opens a three-byte UTF-8 sequence that never continues, so it comes back as one
    // U+FFFD.
    prefs.SetString("bad", "caf\xe9");
    prefs.SetInt("LevelReward", 2);
    ASSERT_TRUE(prefs.Save());
    PreferenceStore back(file_, log_);
    EXPECT_EQ(back.GetInt("LevelReward"), 2);
    EXPECT_EQ(back.GetString("bad"), "caf\uFFFD");
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceStoreTest, FileHasTheDocumentedShape) {
    PreferenceStore prefs(file_, log_);
    prefs.SetInt("LevelReward", 3);
    prefs.SetFloat("CounterTime", 4000.5f);
    prefs.SetString("TimeQuit", "Thursday, 07 March 2024 14:05:09");
    ASSERT_TRUE(prefs.Save());
    const auto expected =
        nlohmann::json::parse(R"({"LevelReward": {"int": 3}, "CounterTime": {"float": 4000.5},
                                                   "TimeQuit": {"string": "Thursday, 07 March 2024 14:05:09"}})");
    EXPECT_EQ(nlohmann::json::parse(Read(file_)), expected);
    // The in-memory form and the file share one layout. 4000.5 is exact as a float, so it compares
    // equal to the parsed number.
    EXPECT_EQ(prefs.ToJson(), expected);
}

TEST_F(PreferenceStoreTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    PreferenceStore prefs(file_, log_);
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 2.5f);
    // Text that looks like a number is still text: GetInt below must give the default, not 12.
    prefs.SetString("s", "12");
    EXPECT_EQ(prefs.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(prefs.GetString("i", "def"), "def");
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetString("f", "def"), "def");
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetFloat("s", -1.f), -1.f);
    // Storing another type replaces the key.
    prefs.SetFloat("i", 1.5f);
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetFloat("i"), 1.5f);
}

TEST_F(PreferenceStoreTest, DeletionsAreSaved) {
    {
        PreferenceStore prefs(file_, log_);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.DeleteKey("a");
        // Deleting an absent key does nothing, and the save after it still succeeds.
        prefs.DeleteKey("never there");
        ASSERT_TRUE(prefs.Save());
    }
    {
        PreferenceStore prefs(file_, log_);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        prefs.DeleteAll();
        // Without a save that also writes an emptied store, "b" would return at the next start.
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(PreferenceStore(file_, log_).ToJson(), nlohmann::json::object());
}

TEST_F(PreferenceStoreTest, SaveCreatesTheFolder) {
    // Two levels are missing here, so creating only the direct parent would not do.
    const fs::path deep = dir_ / "velmora" / "data" / "prefs.json";
    PreferenceStore prefs(deep, log_);
    prefs.SetInt("SoundOn", 0);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PreferenceStore(deep, log_).GetInt("SoundOn", 1), 0);
}

TEST_F(PreferenceStoreTest, FailedSaveReportsWithoutThrowing) {
    WriteText(dir_ / "blocker", "a file where the folder should be");
    // A path through a regular file cannot be created whatever the user's rights, so this fails
    // even when the tests run as root.
    const fs::path inside = dir_ / "blocker" / "prefs.json";
    PreferenceStore prefs(inside, log_);
    prefs.SetInt("alreadyRated", 1);
    EXPECT_FALSE(prefs.Save());
    // Just one line, from the failed save: opening the store on this path logged nothing.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_THAT(log_.Lines()[0], HasSubstr((dir_ / "blocker").string()));
    EXPECT_EQ(prefs.GetInt("alreadyRated"), 1);  // the value is kept for the next try

    // Here the target itself is a folder, which a file cannot replace, so the failure comes
    // although the parent folder is fine.
    fs::create_directory(dir_ / "prefs-as-folder");
    PreferenceStore folder(dir_ / "prefs-as-folder", log_);
    EXPECT_FALSE(folder.Save());
}

// The save when the game quits mostly finds what the file holds already: it writes nothing then. Values
// that differ from the file's are written, and so is what a failed save left unwritten.
TEST_F(PreferenceStoreTest, ASaveOfWhatTheFileHoldsWritesNothing) {
    {
        PreferenceStore first(file_, log_);
        first.SetInt("Coins", 40);
        ASSERT_TRUE(first.Save());
    }
    PreferenceStore prefs(file_, log_);
    int writes = 0;
    prefs.SetAfterSave([&] { ++writes; });
    EXPECT_TRUE(prefs.Save());
    prefs.SetInt("Coins", 40);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(writes, 0) << "the values read at start, and the same value set again";

    prefs.SetInt("Coins", 41);
    prefs.SetInt("Coins", 40);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(writes, 0) << "changed and set back: the file holds it";
    prefs.SetString("VremeQuit", "x");
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(writes, 1) << "what was just written";

    // The file taken away underneath, so the next write fails: the values stay due.
    fs::remove(file_);
    fs::create_directory(file_);
    prefs.SetInt("Coins", 90);
    EXPECT_FALSE(prefs.Save());
    fs::remove(file_);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(PreferenceStore(file_, log_).GetInt("Coins"), 90);
}

// Each parameter is the full text of a file that yields no usable entry at all, in contrast to
// DamagedEntryTest below.
class DamagedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<const char*> {};

// A file that cannot be read as a whole.
TEST_P(DamagedFileTest, IsSetAsideWithItsBytesAndTheStoreStartsEmpty) {
    const std::string damaged = GetParam();
    WriteText(file_, damaged);
    PreferenceStore prefs(file_, log_);
    EXPECT_EQ(prefs.ToJson(), nlohmann::json::object());
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_THAT(log_.Lines()[0], HasSubstr(file_.string()));
    EXPECT_THAT(log_.Lines()[0], HasSubstr("damaged ("));
    EXPECT_THAT(log_.Lines()[0], HasSubstr("starting empty"));

    const auto names = Listing();
    // One name only: the damaged file was moved, not copied, and no new prefs.json was written in
    // its place.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_THAT(names[0], ::testing::MatchesRegex(R"(prefs\.json\.damaged-[0-9]{8}-[0-9]{6})"));
    EXPECT_EQ(Read(dir_ / names[0]), damaged);
    EXPECT_THAT(log_.Lines()[0], HasSubstr(names[0]));

    // A second damaged file in the same second keeps the first one.
    WriteText(file_, damaged);
    // Both files may get the same time stamp, so the second needs a name of its own. Only the
    // count and the bytes are checked, as the second name depends on whether the clock has moved
    // on.
    PreferenceStore again(file_, log_);
    const auto after = Listing();
    ASSERT_EQ(after.size(), 2u);
    for (const auto& n : after) EXPECT_EQ(Read(dir_ / n), damaged) << n;

    // And saving writes a sound file again.
    prefs.SetInt("LevelReward", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PreferenceStore(file_, log_).GetInt("LevelReward"), 1);
}

// Covers broken JSON, sound JSON that is not an object, and numbers too large for a double. In the
// last two a good entry stands beside the number, and it is lost as well because the parse fails
// as a whole.
INSTANTIATE_TEST_SUITE_P(Shapes, DamagedFileTest,
                         ::testing::Values("", "not json", "{\"a\": {\"int\": 1}", "[1, 2]", "\"text\"",
                                           // Numbers the JSON reader cannot hold fail the whole read.
                                           R"({"appStartedNumber":{"int":41},"f":{"float":1e400}})",
                                           R"({"appStartedNumber":{"int":41},"f":{"float":-1e400}})"),
                         [](const auto& p) { return testing::CaseName(p.index, p.param); });

// One bad value. The entry is raw JSON spliced into a file, so it must parse by itself; otherwise
// the whole file would count as damaged.
struct EntryCase {
    const char* name;
    std::string entry;  // the value of "bad"
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the
// bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedEntryTest : public PreferenceStoreTest, public ::testing::WithParamInterface<EntryCase> {};

// One entry nothing can read costs that entry only: the others are kept and written back, the file as it
// was is set aside, and the dropped entry is logged.
TEST_P(DamagedEntryTest, IsDroppedAndTheOthersAreKept) {
    // Good entries stand before and after the bad one, so a loader that stops at the first problem
    // loses the later ones and fails.
    const std::string damaged = R"({"SoundOn": {"int": 0}, "bad": )" + GetParam().entry +
                                R"(, "appStartedNumber": {"int": 41}, "TimeQuit": {"string": "x"}})";
    WriteText(file_, damaged);
    PreferenceStore prefs(file_, log_);
    // The default differs from the stored 0, so a lost entry would show up as 1.
    EXPECT_EQ(prefs.GetInt("SoundOn", 1), 0);
    EXPECT_EQ(prefs.GetInt("appStartedNumber"), 41);
    EXPECT_EQ(prefs.GetString("TimeQuit"), "x");
    EXPECT_FALSE(prefs.HasKey("bad"));

    // The order matters: first the line for the dropped entry, then the summary for the file.
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_THAT(log_.Lines()[0], HasSubstr("dropped the value of \"bad\""));
    EXPECT_THAT(log_.Lines()[1], HasSubstr("damaged (1 entry could not be read)"));
    EXPECT_THAT(log_.Lines()[1], HasSubstr("the 3 entries that read well are kept"));

    const auto names = Listing();
    ASSERT_EQ(names.size(), 2u);
    // The sort puts "prefs.json" before the longer name that begins with it, so names[1] is the
    // copy set aside.
    EXPECT_EQ(names[0], "prefs.json");
    EXPECT_EQ(Read(dir_ / names[1]), damaged);
    EXPECT_THAT(log_.Lines()[1], HasSubstr(names[1]));

    // The file holds the kept entries before any save of the game's: a launch killed now loses nothing.
    log_.ClearLines();
    PreferenceStore again(file_, log_);
    EXPECT_EQ(again.ToJson(), prefs.ToJson());
    EXPECT_TRUE(log_.Lines().empty());
}

// The numbers are chosen by range: 3000000000 is past INT_MAX (2147483647), and 1e300 fits a
// double but not a float. Such values parse, so they cost one entry, while the 1e400 above fails
// the whole file.
INSTANTIATE_TEST_SUITE_P(Table, DamagedEntryTest,
                         ::testing::Values(EntryCase{"NotAnObject", "5"}, EntryCase{"EmptyObject", "{}"},
                                           EntryCase{"IntAsText", R"({"int": "5"})"},
                                           EntryCase{"IntWithAFraction", R"({"int": 1.5})"},
                                           EntryCase{"IntTooLarge", R"({"int": 3000000000})"},
                                           EntryCase{"IntTooSmall", R"({"int": -3000000000})"},
                                           EntryCase{"TwoTypes", R"({"int": 1, "float": 2})"},
                                           EntryCase{"UnknownType", R"({"bool": true})"},
                                           EntryCase{"FloatTooLarge", R"({"float": 1e300})"},
                                           EntryCase{"FloatAsWord", R"({"float": "fast"})"},
                                           EntryCase{"FloatNull", R"({"float": null})"},
                                           EntryCase{"StringAsNumber", R"({"string": 5})"},
                                           EntryCase{"StringNull", R"({"string": null})"}),
                         [](const auto& p) { return std::string(p.param.name); });

// A file far larger than any store is set aside without being read, and no log line repeats more than a
// short piece of what a file holds.
TEST_F(PreferenceStoreTest, HugeFilesAndLongContentMakeShortLogLines) {
    // The padding alone reaches the limit, so the file is over it by the surrounding text. The
    // JSON is sound, which leaves size as the only reason to set it aside.
    const std::string huge = R"({"SoundOn": {"int": 0}, "pad": {"string": ")" +
                             std::string(PreferenceStore::kMaxFileBytes, 'x') + "\"}}";
    WriteText(file_, huge);
    {
        PreferenceStore prefs(file_, log_);
        EXPECT_EQ(prefs.ToJson(), nlohmann::json::object());
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_THAT(log_.Lines()[0], HasSubstr("it was not read"));
        EXPECT_EQ(Listing().size(), 1u);
    }

    // Half the limit, so these files are read and the long text really reaches the code that
    // builds the messages.
    const std::string longText(PreferenceStore::kMaxFileBytes / 2, 'k');
    const std::vector<std::string> files = {
        "{\"" + longText,                               // a text that never ends: a parse error
        "{\"" + longText + "\": {\"int\": \"five\"}}",  // a long key with a bad value
        "{\"a\": {\"" + longText + "\": 1}}",           // a long type name
    };
    for (const std::string& text : files) {
        // Empties the folder, so that files set aside in the previous turn do not carry over.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_.ClearLines();
        WriteText(file_, text);
        PreferenceStore prefs(file_, log_);
        ASSERT_FALSE(log_.Lines().empty());
        for (const std::string& line : log_.Lines()) EXPECT_LT(line.size(), 600u) << line.substr(0, 600);
    }
}

TEST_F(PreferenceStoreTest, IntegralFloatsAndLargeIntsAreAccepted) {
    // A float may be written without a fraction, and both ends of the int range count as valid.
    WriteText(file_,
              R"({"CounterTime": {"float": 10800}, "n": {"int": 2147483647}, "m": {"int": -2147483648}})");
    PreferenceStore prefs(file_, log_);
    EXPECT_EQ(prefs.GetFloat("CounterTime"), 10800.f);
    EXPECT_EQ(prefs.GetInt("n"), INT_MAX);
    EXPECT_EQ(prefs.GetInt("m"), INT_MIN);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferenceStoreTest, TemporariesOfDeadSaversAreCleared) {
    pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    // Until it is waited for, an ended child remains as a zombie and keeps its process number;
    // after this the number belongs to no running process.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    // The number after "tmp-" is the process that was saving. Only the file of the dead one may
    // go: the other carries this test's own number and could belong to a save in progress.
    const std::string stale = ".prefs.json.tmp-" + std::to_string(gone) + "-0";
    const std::string live = ".prefs.json.tmp-" + std::to_string(getpid()) + "-999";
    WriteText(dir_ / stale, "{\"half");
    WriteText(dir_ / live, "{\"half");
    WriteText(dir_ / "other.txt", "x");
    PreferenceStore prefs(file_, log_);
    // The missing prefs.json is part of the check: opening a store does not create the file.
    EXPECT_EQ(Listing(), (std::vector<std::string>{live, "other.txt"}));
}

// One action's saves, made in a group (nested too), reach the file in one write when the outermost commits.
TEST_F(PreferenceStoreTest, AGroupWritesAllItsSavesOnceAtItsOutermostCommit) {
    PreferenceStore prefs(file_, log_);
    std::vector<std::string> writes;
    prefs.SetAfterSave([&] { writes.push_back(Read(file_)); });
    prefs.SetInt("Coins", 500);
    ASSERT_TRUE(prefs.Save());
    {
        PreferenceStore::Group action(prefs);
        prefs.SetInt("Coins", 150);
        EXPECT_TRUE(prefs.Save());  // held back
        {
            PreferenceStore::Group unlock(prefs);
            prefs.SetString("UnlockedItems", "shoes:16");
            EXPECT_TRUE(prefs.Save());
            EXPECT_TRUE(unlock.Commit());  // the outer group writes
        }
        EXPECT_EQ(writes.size(), 1u);
        EXPECT_EQ(PreferenceStore(file_, log_).GetInt("Coins"), 500);
        EXPECT_TRUE(action.Commit());
    }
    ASSERT_EQ(writes.size(), 2u);
    const PreferenceStore after(file_, log_);
    EXPECT_EQ(after.GetInt("Coins"), 150);
    EXPECT_EQ(after.GetString("UnlockedItems"), "shoes:16");
    // A group that changed nothing writes nothing; saves after the group write at once again.
    {
        PreferenceStore::Group nothing(prefs);
        EXPECT_TRUE(nothing.Commit());
    }
    EXPECT_EQ(writes.size(), 2u);
    prefs.SetInt("SoundOn", 0);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(writes.size(), 3u);
    EXPECT_TRUE(log_.Lines().empty());
}

// However a group ends short of a write (the write fails, a failure leaves it, a group inside it was left
// while the outer one went on), the file keeps the old values and the entries go back to them, so no later
// save can store half of the action.
TEST_F(PreferenceStoreTest, AGroupThatIsNotWrittenPutsItsEntriesBack) {
    struct Case {
        const char* what;
        bool (*act)(PreferenceStore&, const fs::path& file);  // the Commit() result, false when none
    } cases[] = {
        {"the write fails",
         [](PreferenceStore& prefs, const fs::path& file) {
             PreferenceStore::Group group(prefs);
             prefs.SetInt("Coins", 150);
             prefs.SetString("UnlockedItems", "shoes:16");
             prefs.Save();
             // A folder where the file should be: the rename over it fails.
             fs::remove(file);
             fs::create_directory(file);
             const bool written = group.Commit();
             fs::remove(file);
             return written;
         }},
        {"a failure leaves the group",
         [](PreferenceStore& prefs, const fs::path&) {
             try {
                 PreferenceStore::Group group(prefs);
                 prefs.SetInt("Coins", 150);
                 prefs.Save();
                 throw std::runtime_error("no unlock");
             } catch (const std::runtime_error&) {
             }
             return false;
         }},
        {"a nested group is left and the outer one commits",
         [](PreferenceStore& prefs, const fs::path&) {
             PreferenceStore::Group group(prefs);
             prefs.SetInt("Coins", 150);
             prefs.Save();
             try {
                 PreferenceStore::Group unlock(prefs);
                 prefs.SetString("UnlockedItems", "shoes:16");
                 throw std::runtime_error("half way");
             } catch (const std::runtime_error&) {
             }
             return group.Commit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file_);
        PreferenceStore prefs(file_, log_);
        prefs.SetInt("Coins", 500);
        ASSERT_TRUE(prefs.Save());
        const std::string onDisk = Read(file_);
        int writes = 0;
        prefs.SetAfterSave([&] { ++writes; });
        EXPECT_FALSE(c.act(prefs, file_));
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(prefs.GetInt("Coins"), 500);
        EXPECT_FALSE(prefs.HasKey("UnlockedItems"));
        if (fs::exists(file_)) {
            EXPECT_EQ(Read(file_), onDisk);
        }
        // The store goes on as before: the next save writes, and holds none of the action.
        prefs.SetInt("SoundOn", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(PreferenceStore(file_, log_).ToJson(), prefs.ToJson());
    }
}

// A process killed at any moment of a save leaves either the old file or the new one: each time the file
// parses and holds one complete set of values.
TEST_F(PreferenceStoreTest, KilledDuringSavesLeavesACompleteFile) {
    constexpr int kKeys = 10;
    // A fixed seed repeats the same random choices in each run, though the real moment of a kill
    // still depends on timing.
    std::mt19937 rng(12345);
    for (int round = 0; round < 20; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            Log quiet;
            quiet.SetEcho(false);
            PreferenceStore prefs(file_, quiet);
            // Each round counts from its own base, 300000 for round 3, so values left by an
            // earlier round can be told from those this child saved. The loop ends only by a kill
            // or a failed call.
            for (int i = round * 100000;; ++i) {
                for (int k = 0; k < kKeys; ++k) {
                    const std::string key = "key" + std::to_string(k);
                    // Keys 0, 3, 6 and 9 are ints, 1, 4 and 7 floats, the rest strings, all
                    // derived from the same i. The string's length changes with i, so the file
                    // size varies between saves.
                    if (k % 3 == 0)
                        prefs.SetInt(key, i);
                    else if (k % 3 == 1)
                        prefs.SetFloat(key, static_cast<float>(i) + 0.5f);
                    else
                        prefs.SetString(key, "value " + std::to_string(i) + std::string(i % 50, '.'));
                }
                // _exit skips destructors and the test runner's own cleanup, which belong to the
                // parent; the child must not delete the shared folder. The codes 2 and 3 tell a
                // failed save from a failed notice.
                if (!prefs.Save()) _exit(2);
                const char saved = 's';
                if (write(pipeFds[1], &saved, 1) != 1) _exit(3);
            }
        }
        // With the parent's write end still open, read() below would wait forever if the child
        // died, instead of reporting the end of the pipe.
        close(pipeFds[1]);
        // A failing check below must not leave the child saving forever.
        struct Reaper {
            pid_t pid;
            // Runs when an ASSERT leaves the test early, too. A pid of 0 means that the child has
            // already been waited for.
            ~Reaper() {
                if (pid > 0) {
                    kill(pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                }
            }
        } reaper{child};
        // Let the child finish a few saves, timing them, then kill it at a random point of a save cycle (the
        // notice arrives just after a save, so killing at once would always hit the same moment).
        const int saves = std::uniform_int_distribution<int>(3, 20)(rng);
        std::chrono::steady_clock::time_point first, last;
        for (int n = 0; n < saves; ++n) {
            char c;
            // One byte arrives per finished save, so this blocks until the next save is complete.
            ASSERT_EQ(read(pipeFds[0], &c, 1), 1) << "the saving child stopped early";
            (n == 0 ? first : last) = std::chrono::steady_clock::now();
        }
        // The average time of a save cycle: 5 saves with 8 ms between first and last give 2 ms,
        // and the kill then falls 0 to 2 ms after the last notice.
        const auto period = (last - first) / (saves - 1);
        const auto until = last + period * std::uniform_real_distribution<double>(0, 1)(rng);
        // Spins instead of sleeping, because a sleep can wake late by more than a whole save
        // cycle.
        while (std::chrono::steady_clock::now() < until) {
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The process number may now be reused, so the reaper must not signal it.
        reaper.pid = 0;
        close(pipeFds[0]);
        // A child that ended by itself had a failed save or write, and the round would prove
        // nothing about kills.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        log_.ClearLines();
        PreferenceStore prefs(file_, log_);
        // A half-written file would be reported as damaged here, before any value is compared.
        ASSERT_TRUE(log_.Lines().empty()) << log_.Lines()[0];
        // key0 holds the plain counter, from which the expected value of each other key is worked
        // out. A mix of two saves would disagree with it.
        const int i = prefs.GetInt("key0", -1);
        // At least one save of this round was reported before the kill, so an older value means a
        // finished save was lost. The default -1 fails even in round 0.
        ASSERT_GE(i, round * 100000) << "round " << round;
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = "key" + std::to_string(k);
            if (k % 3 == 0)
                EXPECT_EQ(prefs.GetInt(key, -1), i) << key;
            else if (k % 3 == 1)
                EXPECT_EQ(prefs.GetFloat(key, -1.f), static_cast<float>(i) + 0.5f) << key;
            else
                EXPECT_EQ(prefs.GetString(key), "value " + std::to_string(i) + std::string(i % 50, '.'))
                    << key;
        }
    }
    // Opening the store cleared what the killed savers left behind.
    EXPECT_EQ(Listing(), std::vector<std::string>{"prefs.json"});
}

}  // namespace
}  // namespace velmora
