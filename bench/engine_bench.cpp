// The engine's own costs, without drawing: one frame of a large idle scene, many waiting sequences, and
// a deep path lookup. Build in Release to compare with the budgets written next to each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/content/assets.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/log.h"
#include "platform/sequences/sequence.h"
#include "platform/ui/engine_classes.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A behaviour with every-frame hook that does nothing.
class Idle : public Component {
    VELMORA_COMPONENT(Idle)
  public:
    static void Bind(ClassBinder<Idle>&) {}
    void OnFrame() override {}
};

// A behaviour whose sequences wait for a long time.
class Sleeper : public Component {
    VELMORA_COMPONENT(Sleeper)
  public:
    static void Bind(ClassBinder<Sleeper>&) {}
    Sequence Sleep() { co_await WaitSeconds(1e6f); }
};

// An engine over one generated scene in a scratch content folder, with the UI's pointer pass installed
// as the app installs it.
struct BenchEngine {
    fs::path content;
    Log log;
    ClassRegistry registry;
    AssetCatalog assets;
    std::unique_ptr<Engine> engine;

    explicit BenchEngine(const json& scene) {
        content =
            fs::temp_directory_path() / ("velmora-engine-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(content / "scenes");
        std::ofstream(content / "scenes" / "Bench.json") << scene.dump();
        log.SetEcho(false);
        RegisterEngineClasses(registry);
        registry.Register<Idle>();
        registry.Register<Sleeper>();
        Services s;
        s.log = &log;
        engine = std::make_unique<Engine>(s, registry, assets, content);
        InstallPointerDispatch(*engine);
        engine->LoadSceneNow("Bench");
        engine->Step(1.f / 60.f);
    }
    ~BenchEngine() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(content, ec);
    }
};

json Object(const std::string& name) {
    return json{{"name", name}, {"components", json::array()}, {"children", json::array()}};
}

// Budget: one frame of a 1,000-object scene with 100 behaviours doing nothing, under 20 us.
void BM_IdleSceneFrame(benchmark::State& state) {
    // Canvas, 9 panels of 10 groups of 10 leaves: 1,000 objects; every ninth leaf has a behaviour.
    json root = Object("Canvas");
    root["components"].push_back({{"class", "EventSystem"}});
    int leaves = 0;
    for (int p = 0; p < 9; ++p) {
        json panel = Object("Panel" + std::to_string(p));
        for (int g = 0; g < 10; ++g) {
            json group = Object("Group" + std::to_string(g));
            for (int l = 0; l < 10; ++l) {
                json leaf = Object("Leaf" + std::to_string(l));
                if (leaves++ % 9 == 0) leaf["components"].push_back({{"class", "Idle"}});
                group["children"].push_back(leaf);
            }
            panel["children"].push_back(group);
        }
        root["children"].push_back(panel);
    }
    BenchEngine b(json{{"objects", json::array({root})}});
    for (auto _ : state) b.engine->Step(1.f / 60.f);
}
BENCHMARK(BM_IdleSceneFrame)->Unit(benchmark::kMicrosecond);

// Budget: 10,000 waiting sequences, under 1 ms a frame.
void BM_WaitingSequencesFrame(benchmark::State& state) {
    json root = Object("Root");
    for (int i = 0; i < 100; ++i) {
        json o = Object("S" + std::to_string(i));
        o["components"].push_back({{"class", "Sleeper"}});
        root["children"].push_back(o);
    }
    BenchEngine b(json{{"objects", json::array({root})}});
    GameObject* r = b.engine->Find("Root");
    for (size_t i = 0; i < r->childCount(); ++i) {
        auto* s = r->child(i)->Get<Sleeper>();
        for (int k = 0; k < 100; ++k) s->StartSequence(s->Sleep());
    }
    if (b.engine->scheduler().sequenceCount() != 10000) state.SkipWithError("not 10,000 sequences");
    for (auto _ : state) b.engine->Step(1.f / 60.f);
    state.counters["sequences"] = static_cast<double>(b.engine->scheduler().sequenceCount());
}
BENCHMARK(BM_WaitingSequencesFrame)->Unit(benchmark::kMicrosecond);

// Budget: a path lookup of depth 6 in a 1,000-object tree, under 1 us.
void BM_PathLookupDepth6(benchmark::State& state) {
    // Canvas with fan-outs 4, 4, 4, 4, 3 below it: 1,109 objects. The path takes the last child at each
    // level, so every level scans all its siblings.
    const int fanout[] = {4, 4, 4, 4, 3};
    std::function<json(const std::string&, int)> build = [&](const std::string& name, int level) {
        json o = Object(name);
        if (level < 5)
            for (int i = 0; i < fanout[level]; ++i)
                o["children"].push_back(build("Node" + std::to_string(i), level + 1));
        return o;
    };
    BenchEngine b(json{{"objects", json::array({build("Canvas", 0)})}});
    const std::string path = "Canvas/Node3/Node3/Node3/Node3/Node2";
    if (!b.engine->Find(path)) state.SkipWithError("no object at the path");
    for (auto _ : state) benchmark::DoNotOptimize(b.engine->Find(path));
}
BENCHMARK(BM_PathLookupDepth6)->Unit(benchmark::kNanosecond);

// A fresh scene of the given number of roots, each with a behaviour.
void LoadManyRoots(BenchEngine& b, int roots) {
    b.engine->LoadSceneNow("Bench");
    for (int i = 0; i < roots; ++i) b.engine->CurrentScene()->CreateRoot("R")->Add<Idle>();
}

// Budget: unloading a scene of 50,000 root objects (each with a behaviour), as at shutdown, under 50 ms;
// the cost grows with the number of roots, not with its square.
void BM_UnloadManyRoots(benchmark::State& state) {
    BenchEngine b(json{{"objects", json::array()}});
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        LoadManyRoots(b, roots);
        state.ResumeTiming();
        b.engine->LoadSceneNow("Bench");  // the old scene, and all its roots, go
    }
    state.SetComplexityN(roots);
}
BENCHMARK(BM_UnloadManyRoots)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Budget: 50,000 root objects destroyed in one frame, under 50 ms.
void BM_DestroyManyRoots(benchmark::State& state) {
    BenchEngine b(json{{"objects", json::array()}});
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        LoadManyRoots(b, roots);
        b.engine->Step(1.f / 60.f);
        for (auto& r : b.engine->CurrentScene()->roots()) b.engine->Destroy(*r);
        state.ResumeTiming();
        b.engine->Step(1.f / 60.f);  // the destructions take effect at the end of the frame
    }
    if (!b.engine->CurrentScene()->roots().empty()) state.SkipWithError("roots left");
    state.SetComplexityN(roots);
}
BENCHMARK(BM_DestroyManyRoots)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace velmora
