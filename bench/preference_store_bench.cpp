// Budget: a save of the store with 10 keys, flushed to the disk (file and folder), stays under 5 ms.
// Every stored write in the game is followed by a save on the main thread, so a slow save is a dropped frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/os/log.h"
#include "platform/storage/preference_store.h"

namespace {

void BM_PreferenceStoreSaveTenKeys(benchmark::State& state) {
    namespace fs = std::filesystem;
    // In the working folder rather than /tmp, which is often a RAM disk where a flush costs nothing.
    std::string pattern = (fs::current_path() / "velmora-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    velmora::Log log;
    velmora::PreferenceStore prefs(fs::path(pattern) / "prefs.json", log);
    prefs.SetInt("appStartedNumber", 3);
    prefs.SetInt("alreadyRated", 0);
    prefs.SetInt("SoundOn", 1);
    prefs.SetInt("LevelReward", 4);
    prefs.SetString("VremeQuit", "03/07/2024 14:05:09");
    prefs.SetFloat("CounterTime", 10800.f);
    prefs.SetString("TimeQuit", "Thursday, 07 March 2024 14:05:09");
    prefs.SetInt("CheckTime", 1);
    prefs.SetInt("extra1", 0);
    prefs.SetString("extra2", "x");
    float counter = 10800.f;
    for (auto _ : state) {
        counter -= 1.f / 60;
        prefs.SetFloat("CounterTime", counter);
        if (!prefs.Save()) state.SkipWithError("save failed");
    }
    fs::remove_all(pattern);
}
BENCHMARK(BM_PreferenceStoreSaveTenKeys)->Unit(benchmark::kMillisecond);

}  // namespace
