/*
 * Drives the game a frame at a time: Step advances the clock, runs component hooks through the
 * frame lists, lets the scheduler run and then applies the destructions and scene loads that hooks
 * asked for. Hooks can change the tree while it is being walked, so passes go over copied lists of
 * handles and test each handle before use. TreeChanged marks the lists stale, and
 * CollectBehaviours rebuilds them at two points in Step. The flags on Component record which hooks
 * have run, which keeps creation, enabling and destruction paired however an object gets there.
 * Exceptions from hooks end in Failed instead of leaving the frame loop.
 */
#include "platform/object/engine.h"

#include <iostream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "platform/content/scene_loader.h"
#include "platform/object/class_registry.h"
#include "platform/object/scene_drawer.h"
#include "platform/os/audio_device.h"
#include "platform/os/log.h"
#include "platform/os/renderer.h"
#include "platform/sequences/off_thread.h"

namespace velmora {

// The registry and the catalog are kept as references, so both must outlive the engine.
Engine::Engine(Services services, const ClassRegistry& registry, const AssetCatalog& assets,
               std::filesystem::path contentDir)
    : services_(services), registry_(registry), assets_(assets), contentDir_(std::move(contentDir)) {
    loader_ = std::make_unique<SceneLoader>(registry_, assets_, contentDir_);
    drawer_ = std::make_unique<SceneDrawer>();
    surviving_ = std::make_unique<Scene>(kSurvivingSceneName, this);
    // Marked loaded from the start, so a component added to an active object here gets its
    // creation hooks at once from OnComponentAdded.
    surviving_->loaded = true;
}

Engine::~Engine() {
    scheduler_.Clear();
    // Work the sequences started off the thread may still use the services: it ends before they do.
    WorkerPool::Shared().WaitIdle();
    // The current scene goes first, so its OnDisabled and OnDestroyed hooks run while the
    // surviving objects still exist.
    if (current_) UnloadScene(current_);
    if (surviving_) UnloadScene(surviving_);
}

bool Engine::HasScene(std::string_view name) const {
    return loader_->HasScene(name);
}

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name))
        throw std::runtime_error("Scene '" + std::string(name) +
                                 "' couldn't be loaded because it has not been added to the build");
    // One load waits at a time: a plain request drops a waiting asynchronous one, LoadSceneAsync
    // does the reverse, and a later request of the same kind replaces the earlier.
    pendingLoad_ = std::string(name);
    pendingAsync_.reset();
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name))
        throw std::runtime_error("Scene '" + std::string(name) +
                                 "' couldn't be loaded because it has not been added to the build");
    pendingAsync_ = std::make_shared<AsyncLoad>();
    pendingAsync_->scene = std::string(name);
    // Step compares this with the frame count: a request made in frame 10 is passed over at the
    // end of frame 10 and carried out at the end of frame 11.
    pendingAsync_->requestedFrame = time_.frameCount;
    pendingLoad_.clear();
    return pendingAsync_;
}

const std::string& Engine::CurrentSceneName() const {
    // The function returns a reference, so the answer for "no scene" needs a string that outlives
    // the call.
    static const std::string none;
    return current_ ? current_->name() : none;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    if (current_) out.push_back(current_.get());
    out.push_back(surviving_.get());
    return out;
}

void Engine::LoadSceneNow(std::string_view name) {
    std::unique_ptr<Scene> fresh =
        loader_->Build(name, *this);  // throws ContentError before anything changes
    // Destructions already asked for are carried out first, including those in the surviving
    // scene, which the unload below does not touch.
    ApplyDestroys();
    if (current_) UnloadScene(current_);
    current_ = std::move(fresh);
    TreeChanged();
    // While this flag is false, OnComponentAdded runs no hooks. From here on a component added by
    // another's hook is created immediately, so the flag must be set before the creation pass.
    current_->loaded = true;
    // Creation hooks may add roots, or move one away through MarkSurvive, so the pass walks
    // handles taken beforehand and not the live list.
    std::vector<Handle<GameObject>> roots;
    for (auto& r : current_->roots()) roots.push_back(r->handle());
    for (auto& r : roots)
        if (r) RunCreationHooks(*r);
    CollectBehaviours();
    for (auto& h : ActiveComponents())
        if (Component* c = h.get(); c && c->created_ && c->IsActiveAndEnabled())
            GuardHook(*c, "OnLayout", [c] { c->OnLayout(); });
}

void Engine::MarkSurvive(GameObject& obj) {
    if (obj.scene() == surviving_.get()) return;
    // A scene's roots_ holds top-level objects only, so a child has to be detached before the
    // search below can find it.
    if (obj.parent()) obj.SetParent(nullptr);
    auto& from = obj.scene()->roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == &obj) {
            // Ownership is taken out before the slot is erased, so the object itself lives on. The
            // erase invalidates the iterator, which is why the loop must end with the break.
            std::unique_ptr<GameObject> self = std::move(*it);
            from.erase(it);
            self->SetSceneRecursive(surviving_.get());
            surviving_->roots_.push_back(std::move(self));
            break;
        }
    TreeChanged();
}

void Engine::Destroy(GameObject& obj) {
    if (obj.destroyRequested_) return;
    // The object lives until ApplyDestroys, but path lookups and ForEachObject skip it from now
    // on, and its children with it. The flag also keeps a second request from queueing it twice.
    obj.destroyRequested_ = true;
    toDestroy_.push_back(obj.handle());
}

void Engine::ApplyDestroys() {
    // The queue is emptied before any hook runs, so an object destroyed from inside OnDestroyed
    // lands in a fresh queue and waits for the next call.
    auto list = std::move(toDestroy_);
    toDestroy_.clear();
    DestroyNow(list);
}

namespace {
void CollectSubtree(GameObject& o, std::vector<Handle<GameObject>>& out) {
    out.push_back(o.handle());
    for (auto& c : o.children()) CollectSubtree(*c, out);
}
}  // namespace

void Engine::ForEachComponentBelow(GameObject& obj, const std::function<void(Component&)>& fn) {
    // The whole subtree is captured before fn first runs. Objects added by a hook are not visited,
    // and those freed by one are skipped through their handles.
    std::vector<Handle<GameObject>> subtree;
    CollectSubtree(obj, subtree);
    for (auto& h : subtree) {
        if (!h) continue;
        // A hook may add components: walk a copy of the list.
        std::vector<Handle<Component>> comps;
        for (auto& c : h->components()) comps.push_back(HandleOf(c.get()));
        for (auto& c : comps)
            if (Component* comp = c.get()) fn(*comp);
    }
}

void Engine::RunDisabledHook(Component& comp) {
    if (!comp.enabledNotified_) return;
    // Cleared before the hook runs, so a hook that deactivates its own object does not get a
    // second OnDisabled. RunCreationHooks can set it again on a later activation.
    comp.enabledNotified_ = false;
    Guard(std::string(comp.ClassName()) + ".OnDisabled", [&comp] { comp.OnDisabled(); });
}

// Works in three stages: run the hooks, pick the topmost listed objects, then cut those out of
// their owning lists and free them together. Hooks therefore see the complete tree, including
// objects about to go.
void Engine::DestroyNow(const std::vector<Handle<GameObject>>& objects) {
    // The hooks run in the order asked, each subtree in tree order; an object below another one of the
    // list has its hooks once, at whichever comes first.
    for (auto& h : objects) {
        if (!h) continue;
        ForEachComponentBelow(*h, [this](Component& comp) {
            RunDisabledHook(comp);
            // A component that never had OnCreated gets no OnDestroyed either. The second flag
            // covers overlapping entries: with Panel and its child Row both listed, Row's
            // components are reached twice but notified once.
            if (comp.created_ && !comp.destroyedNotified_) {
                comp.destroyedNotified_ = true;
                Guard(std::string(comp.ClassName()) + ".OnDestroyed", [&comp] { comp.OnDestroyed(); });
            }
            scheduler_.StopAll(comp);
        });
    }
    // An object below another one of the list goes with it.
    std::unordered_set<const GameObject*> listed;
    // Gathered after the hooks, because a hook may have changed parents or freed something; the
    // parent chains read below are the final ones.
    for (auto& h : objects)
        if (h) listed.insert(h.get());
    std::vector<GameObject*> tops;
    for (auto& h : objects) {
        if (!h || !listed.count(h.get())) continue;
        bool below = false;
        // Climbs until a listed ancestor turns up. With Panel and Panel/Row/Cell listed, Cell
        // passes Row, meets Panel and is left out of tops.
        for (const GameObject* p = h->parent(); p && !below; p = p->parent()) below = listed.count(p) != 0;
        if (!below) tops.push_back(h.get());
    }
    // Then each object leaves the list that holds it (a hook may have moved it), one pass over each list
    // rather than a search and a shift per object: 50,000 roots once took seconds. Nothing is freed
    // before every object is out, so no list goes while it is being cut.
    std::unordered_map<std::vector<std::unique_ptr<GameObject>>*, std::unordered_set<const GameObject*>>
        byList;
    // The inner set absorbs an object listed twice, so its size is the true number leaving that
    // list and the subtraction in the reserve below cannot wrap: 5 roots with 2 leaving reserve 3.
    for (GameObject* o : tops) byList[o->parent_ ? &o->parent_->children_ : &o->scene_->roots_].insert(o);
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& [list, leaving] : byList) {
        std::vector<std::unique_ptr<GameObject>> kept;
        kept.reserve(list->size() - leaving.size());
        // Siblings that stay keep their relative order, which later passes rely on for tree order.
        for (auto& o : *list) (leaving.count(o.get()) ? doomed : kept).push_back(std::move(o));
        *list = std::move(kept);
    }
    if (!doomed.empty()) TreeChanged();
    // The destructors run here, after the lists are whole again and marked stale.
    doomed.clear();
}

// The scene object outlives the hooks of its contents, so they can still reach it; the caller's
// pointer is null afterwards.
void Engine::UnloadScene(std::unique_ptr<Scene>& scene) {
    std::vector<Handle<GameObject>> roots;
    for (auto& r : scene->roots()) roots.push_back(r->handle());
    DestroyNow(roots);
    scene.reset();
    TreeChanged();
}

namespace {
// Follows one name per level and takes the first child that matches, without going back to try a
// later sibling of the same name. Empty segments are skipped, so "Panel//Row" equals "Panel/Row".
GameObject* Walk(GameObject* cur, std::string_view rest, bool activeOnly) {
    while (cur && !rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view seg = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (seg.empty()) continue;
        GameObject* next = nullptr;
        for (auto& c : cur->children())
            if (c->name() == seg && (!activeOnly || c->activeSelf()) && !c->IsDestroyRequested()) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return cur;
}
}  // namespace

// Splits off the root's name and leaves the rest to Walk: "/Canvas/Panel/Row" gives "Canvas" and
// "Panel/Row". If the rest is not found under the current scene's root, the surviving scene is
// tried.
GameObject* Engine::FindPath(std::string_view path, bool activeOnly) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : LoadedScenes())
        if (GameObject* r = s->FindRoot(first, activeOnly))
            if (GameObject* found = Walk(r, rest, activeOnly)) return found;
    return nullptr;
}

GameObject* Engine::Find(std::string_view path) const {
    return FindPath(path, true);
}

GameObject* Engine::FindAny(std::string_view path) const {
    return FindPath(path, false);
}

namespace {
void ForEachIn(GameObject& o, bool activeOnly, const std::function<void(GameObject&)>& fn) {
    // Testing activeSelf on the way down is enough, since an inactive parent ends the walk before
    // its children are reached.
    if (activeOnly && !o.activeSelf()) return;
    if (o.IsDestroyRequested()) return;
    fn(o);
    // This walks the live child list, so fn must not add or remove objects; passes that run hooks
    // collect handles first.
    for (auto& c : o.children()) ForEachIn(*c, activeOnly, fn);
}
}  // namespace

void Engine::ForEachObject(bool activeOnly, const std::function<void(GameObject&)>& fn) const {
    for (Scene* s : LoadedScenes())
        for (auto& r : s->roots()) ForEachIn(*r, activeOnly, fn);
}

// Creates and enables top down: the object's components in order, then its active children. It can
// be repeated: on reactivation created_ is still set, so OnCreated is skipped and OnEnabled runs
// again.
void Engine::RunCreationHooks(GameObject& obj) {
    if (!obj.activeInHierarchy() || !obj.IsAlive()) return;
    Handle<GameObject> self = obj.handle();
    std::vector<Handle<Component>> comps;
    for (auto& c : obj.components()) comps.push_back(HandleOf(c.get()));
    for (auto& h : comps) {
        Component* c = h.get();
        // Checked anew for each component, since the hook of an earlier one may have destroyed or
        // deactivated the object. Components skipped here get their hooks at a later activation.
        if (!c || !self || !obj.activeInHierarchy()) continue;
        if (!c->created_) {
            // Set before the call, so that a nested pass started from inside OnCreated does not
            // create the component twice.
            c->created_ = true;
            Guard(std::string(c->ClassName()) + ".OnCreated", [c] { c->OnCreated(); });
        }
        // OnCreated may have removed this component, so the handle is tested before c is used
        // again.
        if (h && c->enabled_ && !c->enabledNotified_ && obj.activeInHierarchy()) {
            c->enabledNotified_ = true;
            Guard(std::string(c->ClassName()) + ".OnEnabled", [c] { c->OnEnabled(); });
        }
    }
    if (!self) return;
    std::vector<Handle<GameObject>> kids;
    for (auto& k : obj.children()) kids.push_back(k->handle());
    for (auto& k : kids)
        if (k && k->activeSelf()) RunCreationHooks(*k);
    TreeChanged();
}

void Engine::OnActivated(GameObject& obj) {
    RunCreationHooks(obj);
}

void Engine::OnDeactivated(GameObject& obj) {
    ForEachComponentBelow(obj, [this](Component& comp) { RunDisabledHook(comp); });
    TreeChanged();
}

void Engine::OnComponentAdded(GameObject& obj, Component& c) {
    TreeChanged();
    // On an inactive object, or in a scene still being built, the hooks wait for RunCreationHooks.
    if (!obj.scene() || !obj.scene()->loaded || !obj.activeInHierarchy()) return;
    Handle<Component> h = HandleOf(&c);
    c.created_ = true;
    Guard(std::string(c.ClassName()) + ".OnCreated", [&c] { c.OnCreated(); });
    if (h && c.enabled_ && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        Guard(std::string(c.ClassName()) + ".OnEnabled", [&c] { c.OnEnabled(); });
    }
}

void Engine::CollectBehaviours() {
    // Each pass walks only the components with a hook of its own for it: most of a scene's are pictures
    // and labels that have none.
    auto lists = std::make_shared<FrameLists>();
    ForEachObject(true, [&](GameObject& o) {
        for (auto& c : o.components()) {
            const unsigned hooks = c->FrameHooks();
            // Listed even without a first-frame hook of its own: Step sets started_ from this
            // list, and OnFrame is withheld until it is set.
            if (!c->started_) lists->starting.push_back(HandleOf(c.get()));
            if (hooks & Component::kFrameHook) lists->frame.push_back(HandleOf(c.get()));
            if (hooks & Component::kLateFrameHook) lists->late.push_back(HandleOf(c.get()));
        }
    });
    frameLists_ = std::move(lists);
    frameListDirty_ = false;
}

void Engine::Post(std::function<void()> fn) {
    // May be called from any thread; the lock covers just the queue, and the event itself runs
    // later in Step.
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

// Returns whether fn finished without throwing, so a caller can tell without reading the failure
// count.
bool Engine::Guard(std::string_view where, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Failed(std::string(where), e.what());
    } catch (...) {
        Failed(std::string(where), "unknown error");
    }
    return false;
}

void Engine::Failed(const std::string& where, std::string_view what) {
    // The form is "where: what", for example "Door.OnEnabled: no key".
    lastFailure_ = where + ": " + std::string(what);
    ++failureCount_;
    LogLine("Failure in " + lastFailure_);
}

void Engine::LogLine(std::string_view line) {
    if (services_.log)
        services_.log->Write(line);
    else
        std::cerr << line << '\n';
}

void Engine::Step(float dt, const std::vector<PointerEvent>& pointer, bool backReleased) {
    time_.unscaledDeltaTime = dt;
    // The cap applies before the scale. With a maximum of 0.1 and a scale of 0.5, a dt of 0.4
    // gives a deltaTime of 0.05, while the unscaled clock moves by the full 0.4.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.frameCount++;

    input_.BeginFrame(pointer, backReleased);
    std::deque<std::function<void()>> events;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // Swapping lets the events run without the lock. One that posts again would otherwise
        // block on the mutex; its new event waits for the next frame.
        events.swap(posted_);
    }
    for (auto& e : events) Guard("event", e);
    if (uiInputPass) Guard("input", [this] { uiInputPass(*this); });

    if (frameListDirty_) CollectBehaviours();
    // The pass walks the lists as they were when it began (a shared copy): hooks may change the tree.
    std::shared_ptr<FrameLists> lists = frameLists_;
    for (auto& h : lists->starting) {
        Component* c = h.get();
        // A disabled or inactive component is passed over but stays in the list, so its first
        // frame comes once it is active.
        if (!c || c->started_ || !c->created_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        if (c->FrameHooks() & Component::kFirstFrameHook)
            GuardHook(*c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
    }
    std::erase_if(lists->starting, [](const Handle<Component>& h) {
        const Component* c = h.get();
        return !c || c->started_;
    });
    for (auto& h : lists->frame) {
        Component* c = h.get();
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
        GuardHook(*c, "OnFrame", [c] { c->OnFrame(); });
    }
    scheduler_.RunDue();
    // Collected again so that parts created by the frame hooks or sequences get their late hook in
    // this same frame. That pass asks for created_ and not started_, so they need no first frame
    // before it.
    if (frameListDirty_) CollectBehaviours();
    lists = frameLists_;
    for (auto& h : lists->late) {
        Component* c = h.get();
        if (!c || !c->created_ || !c->IsActiveAndEnabled()) continue;
        GuardHook(*c, "OnLateFrame", [c] { c->OnLateFrame(); });
    }

    if (drawEveryFrame_ || scheduler_.WaitingForEndOfFrame()) Draw();
    scheduler_.RunEndOfFrame();
    ApplyDestroys();
    if (!pendingLoad_.empty()) {
        // The name is moved out before the load, so a creation hook that asks for another scene
        // leaves its request standing for the next frame.
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        Guard("scene load", [&] { LoadSceneNow(name); });
    } else if (pendingAsync_ && time_.frameCount > pendingAsync_->requestedFrame) {
        auto op = std::move(pendingAsync_);
        Guard("scene load", [&] { LoadSceneNow(op->scene); });
        op->progress = 1;
        // Set after a failed load as well, since Guard has caught the exception: it means the
        // attempt is over.
        op->isDone = true;
    }
    if (quitRequested_ && !quitHooksRan_) {
        if (quitRefused_) {
            // Dropped before the callback, so a new request made inside it is kept.
            quitRequested_ = false;
            quitRefused_();
        } else {
            Quit();
        }
    }
}

std::vector<Handle<Component>> Engine::ActiveComponents() const {
    std::vector<Handle<Component>> list;
    ForEachObject(true, [&](GameObject& o) {
        for (auto& c : o.components()) list.push_back(HandleOf(c.get()));
    });
    return list;
}

void Engine::Pause(bool paused) {
    if (services_.audio) services_.audio->PauseAll(paused);
    // A hook may add components and objects: the pass walks the ones there were when it began.
    for (auto& h : ActiveComponents())
        if (Component* comp = h.get(); comp && comp->created_ && comp->enabled_)
            Guard(std::string(comp->ClassName()) + ".OnPause", [comp, paused] { comp->OnPause(paused); });
}

void Engine::Quit() {
    quitRequested_ = true;
    if (quitHooksRan_) return;
    // Set before the hooks, so an OnQuit that calls Quit again does not start a second round.
    quitHooksRan_ = true;
    for (auto& h : ActiveComponents())
        if (Component* comp = h.get(); comp && comp->created_ && comp->enabled_)
            Guard(std::string(comp->ClassName()) + ".OnQuit", [comp] { comp->OnQuit(); });
}

const AnimatorController* Engine::FindController(const Scene* scene, std::string_view name) const {
    return loader_->FindController(scene ? scene->name() : std::string(), name);
}

void Engine::Draw() {
    if (services_.renderer) drawer_->Draw(*this, *services_.renderer);
}

void Engine::ReadAhead(const std::vector<const GameObject*>& objects) {
    // Reading ahead is an optional ability of the renderer. The cast gives null both for a
    // renderer without it and for no renderer at all, and then nothing is done.
    auto* prefetch = dynamic_cast<SpritePrefetch*>(services_.renderer);
    if (!prefetch) return;
    std::vector<const SpriteAsset*> sprites = SpritesNamedBelow(*this, objects);
    if (!sprites.empty()) prefetch->ReadAheadSprites(sprites);
}

void Engine::PrefetchScene(std::string_view name) {
    auto* prefetch = dynamic_cast<SpritePrefetch*>(services_.renderer);
    if (!prefetch) return;
    // Works from the scene's document alone, so no objects are built; without a document nothing
    // is read.
    if (const nlohmann::json* doc = loader_->SceneDocument(name))
        prefetch->PrefetchSprites(SpritesIn(*doc, assets_));
}

}  // namespace velmora
