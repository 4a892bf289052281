#pragma once
// The engine: the scene tree, the frame loop, scene loading, lookup and the failure boundary.
//
// Frame order, one main thread:
//   1. input is read, then queued outside events are handled, then the UI event system dispatches presses
//   2. first-frame hooks of behaviours that have not had theirs (in tree order)
//   3. every-frame hooks (in tree order)
//   4. due delayed calls, then sequences whose waits are over
//   5. animators advance, layout groups place their children
//   6. the frame is drawn (when frames are drawn only on demand: when a sequence waits for its end)
//   7. end-of-frame waits resume
//   8. requested destructions and scene loads take effect
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/object/services.h"
#include "platform/os/game_time.h"
#include "platform/os/input.h"
#include "platform/sequences/scheduler.h"

namespace velmora {

class ClassRegistry;
class AssetCatalog;
class SceneLoader;
class SceneDrawer;
struct AnimatorController;
class Texture;

// A scene load started with LoadSceneAsync.
struct AsyncLoad {
    std::string scene;
    bool isDone = false;
    float progress = 0;
    long long requestedFrame = 0;
};

class Engine {
  public:
    static constexpr const char* kSurvivingSceneName = "DontDestroyOnLoad";

    Engine(Services services, const ClassRegistry& registry, const AssetCatalog& assets,
           std::filesystem::path contentDir);
    ~Engine();

    // Scenes.
    bool HasScene(std::string_view name) const;
    // Plain load: takes effect at the end of this frame. Throws std::runtime_error for an unknown scene.
    void LoadScene(std::string_view name);
    // Asynchronous load: takes effect at the end of a later frame.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    // Loads at once (start-up, tests): the old scenes are destroyed and the new one is built now.
    void LoadSceneNow(std::string_view name);
    const std::string& CurrentSceneName() const;
    Scene* CurrentScene() const { return current_.get(); }
    Scene& SurvivingScene() { return *surviving_; }
    void MarkSurvive(GameObject& obj);
    std::vector<Scene*> LoadedScenes() const;

    // Destruction takes effect at the end of the frame.
    void Destroy(GameObject& obj);

    // Lookup from the scene roots: active objects only, in every loaded scene (current first).
    GameObject* Find(std::string_view path) const;
    // Lookup that reaches inactive objects too (the headless driver's paths).
    GameObject* FindAny(std::string_view path) const;
    // The first active object carrying a component of type T.
    template <class T>
    T* FindFirst() const {
        T* found = nullptr;
        ForEachObject(true, [&](GameObject& o) {
            if (found) return;
            if (auto* t = o.Get<T>()) found = t;
        });
        return found;
    }
    void ForEachObject(bool activeOnly, const std::function<void(GameObject&)>& fn) const;

    // One frame of dt real seconds.
    void Step(float dt, const std::vector<PointerEvent>& pointer = {}, bool backReleased = false);
    // The app goes to the background (true) or comes back (false).
    void Pause(bool paused);
    // Runs the quit hooks now; the frame loop ends.
    void Quit();
    // Quitting asked for by the game during a frame: the quit hooks run at the end of that frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Where the app cannot end itself (a page in a browser), a quit the game asks for is refused: the
    // request is dropped at the end of its frame, `refused` is called instead of the quit hooks, and the
    // frame loop goes on. Quit() still quits.
    void RefuseQuitRequests(std::function<void()> refused) { quitRefused_ = std::move(refused); }
    bool quitHooksRan() const { return quitHooksRan_; }

    // An event from another thread (web completions, SDK callbacks), handled on the main thread next frame.
    void Post(std::function<void()> fn);

    // Runs fn inside the failure boundary: a failure is written to the log and the game goes on.
    bool Guard(std::string_view where, const std::function<void()>& fn);
    // How many failures the boundary has caught, and the last one ("where: what"): the headless driver
    // tells a call that failed (in the operation or in a sequence it started) from one that ran.
    uint64_t failureCount() const { return failureCount_; }
    const std::string& lastFailure() const { return lastFailure_; }
    void LogLine(std::string_view line);

    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Scheduler& scheduler() { return scheduler_; }
    Services& services() { return services_; }
    // A service a behaviour cannot do without; MissingService when the engine was given none.
    template <class T>
    auto& Require() const {
        return services_.Require<T>();
    }
    const ClassRegistry& registry() const { return registry_; }
    const AssetCatalog& assets() const { return assets_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    SceneLoader& loader() { return *loader_; }
    const AnimatorController* FindController(const Scene* scene, std::string_view name) const;

    // Drawing. The frame loop draws through services().renderer when it is set.
    void Draw();
    // A window draws every frame. A headless run draws only the frames something reads: a screenshot
    // draws for itself, and a sequence waiting for the end of a frame (a capture of the screen) makes
    // that frame be drawn. Nothing a behaviour does depends on drawing, so both run the game alike.
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    bool drawsEveryFrame() const { return drawEveryFrame_; }
    SceneDrawer& drawer() { return *drawer_; }
    // The scene `name` comes next (the curtain is closed over the one before): a renderer that can starts
    // reading its pictures now, so that the scene opens with them.
    void PrefetchScene(std::string_view name);
    // Pictures the objects' components name (and their children's) are about to be shown: a renderer that
    // can starts reading them now, as far as its room for kept pictures allows.
    void ReadAhead(const std::vector<const GameObject*>& objects);
    Color clearColor{0.1f, 0.08f, 0.12f, 1};
    // The frame-rate display (--show-fps): frame-rate labels show only while it is on.
    bool showFrameRate = false;

    // Called by GameObject when the tree or activity changes.
    void OnTreeChanged() { TreeChanged(); }
    // Counts changes of the tree and of activity, so that a lookup can be kept until the next one.
    uint64_t treeVersion() const { return treeVersion_; }
    void OnActivated(GameObject& obj);
    void OnDeactivated(GameObject& obj);
    void OnComponentAdded(GameObject& obj, Component& c);
    long long frameCount() const { return time_.frameCount; }
    // Registered by the UI layer: dispatches pointer input to buttons and scroll views once a frame.
    std::function<void(Engine&)> uiInputPass;
    // Registered with it: the keyboard focus the same pass moves (owned by the pass).
    class KeyboardFocus* keyboardFocus = nullptr;

  private:
    void RunCreationHooks(GameObject& obj);
    void ForEachComponentBelow(GameObject& obj, const std::function<void(Component&)>& fn);
    void RunDisabledHook(Component& comp);
    GameObject* FindPath(std::string_view path, bool activeOnly) const;
    void CollectBehaviours();
    void TreeChanged() {
        frameListDirty_ = true;
        ++treeVersion_;
    }
    // A hook of c inside the failure boundary; its name ("Class.Hook") is made only when it fails.
    template <typename F>
    void GuardHook(const Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Failed(std::string(c.ClassName()) + "." + hook, e.what());
        } catch (...) {
            Failed(std::string(c.ClassName()) + "." + hook, "unknown error");
        }
    }
    void Failed(const std::string& where, std::string_view what);
    // Every component of the active objects, in tree order: a copy that passes walk, so hooks may change
    // the tree freely.
    std::vector<Handle<Component>> ActiveComponents() const;
    void ApplyPendingLoad();
    void ApplyDestroys();
    // Runs the destruction hooks of the objects and their subtrees, then frees them.
    void DestroyNow(const std::vector<Handle<GameObject>>& objects);
    void UnloadScene(std::unique_ptr<Scene>& scene);

    Services services_;
    const ClassRegistry& registry_;
    const AssetCatalog& assets_;
    std::filesystem::path contentDir_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> surviving_;
    GameTime time_;
    Input input_;
    Screen screen_;
    Scheduler scheduler_{*this};

    struct FrameLists {
        std::vector<Handle<Component>> starting;  // not yet past their first frame
        std::vector<Handle<Component>> frame;     // with an every-frame hook
        std::vector<Handle<Component>> late;      // with a late hook
    };
    std::shared_ptr<FrameLists> frameLists_ = std::make_shared<FrameLists>();
    bool frameListDirty_ = true;
    uint64_t treeVersion_ = 0;
    std::vector<Handle<GameObject>> toDestroy_;
    std::string pendingLoad_;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    bool loading_ = false;
    bool drawEveryFrame_ = true;
    bool quitRequested_ = false, quitHooksRan_ = false;
    std::function<void()> quitRefused_;
    uint64_t failureCount_ = 0;
    std::string lastFailure_;
    std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
};

}  // namespace velmora
