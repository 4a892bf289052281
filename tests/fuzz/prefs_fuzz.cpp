// The preference file reader on any bytes. Whatever it keeps must be saved and read back unchanged, and
// reading any key as any type must not fail.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/os/log.h"
#include "platform/storage/preference_store.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Log& log = []() -> Log& {
        static Log l;
        l.SetEcho(false);
        return l;
    }();
    const std::filesystem::path dir = fuzz::ScratchDir() / "prefs";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);  // the damaged copies set aside by the last input
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.json";
    fuzz::WriteFile(file, data, size);

    PreferenceStore first(file, log);
    const nlohmann::json kept = first.ToJson();
    for (auto& [key, value] : kept.items()) {
        if (!first.HasKey(key)) fuzz::Broken("a key it lists is not there: " + key);
        first.GetInt(key);
        first.GetFloat(key);
        first.GetString(key);
    }
    if (!first.Save()) fuzz::Broken("the store could not be saved");
    PreferenceStore second(file, log);
    if (second.ToJson() != kept)
        fuzz::Broken("saved and read back, the store changed:\n  " + kept.dump() + "\n  " +
                     second.ToJson().dump());
    return 0;
}
