// The translation lookup as labels use it every frame they are drawn: a plain text, a composed one with a
// count, and a fresh composed text (a counter that changes every frame) found by its template. Build in
// Release to compare with the budgets written next to each.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/translations.h"

namespace velmora {
namespace {

Translations& Russian() {
    static Translations* t = [] {
        auto* r = new Translations(std::string(VELMORA_DEFAULT_CONTENT_DIR) + "/lang");
        r->SetLanguage("ru");
        return r;
    }();
    return *t;
}

// Budget: a label's text seen before, under 100 ns.
void BM_ShownPlain(benchmark::State& state) {
    Translations& t = Russian();
    const std::string english = "Choose your girl";
    if (t.Shown(english) == english) state.SkipWithError("no Russian catalogue");
    for (auto _ : state) benchmark::DoNotOptimize(t.Shown(english).size());
}
BENCHMARK(BM_ShownPlain)->Unit(benchmark::kNanosecond);

// Budget: a composed text met for the first time, found among the templates, under 20 us.
void BM_ShownNewComposed(benchmark::State& state) {
    Translations& t = Russian();
    int n = 0;
    for (auto _ : state) {
        const std::string english = PlayerPlural("{n} more coin needed", "{n} more coins needed", 1000 + n++);
        benchmark::DoNotOptimize(t.Shown(english).size());
    }
}
BENCHMARK(BM_ShownNewComposed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
