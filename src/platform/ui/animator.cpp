/*
 * Reads animator controllers from JSON and plays them on game objects. Parse builds the states
 * with their tracks and events, and the ControllerRef codec ties a component to a controller and
 * has its events' objects looked up in the scene. Play makes a state current and notes the start
 * values. Advance then moves the time each late frame, writes the sampled tracks, fires the events
 * passed and goes on to the next state. An event's call may itself start a state, so Play and
 * Advance share state_, t_ and fresh_ in a strict order.
 */
#include "platform/ui/animator.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas_group.h"

namespace velmora {

// Expects the keys in time order. Before the first key its value holds, after the last key the
// last one. With keys 0 at time 0 and 10 at time 2, t = 0.5 gives u = 0.25 and the value 2.5.
Vec2 AnimTrack::Sample(float t, Vec2 start) const {
    if (keys.empty()) return {};
    // fromStart may be shorter than keys or empty; a key without a flag uses its own value.
    auto value = [&](size_t i) { return i < fromStart.size() && fromStart[i] ? start : keys[i].second; };
    // The switches change at their keys rather than blending between them.
    if (property == Property::Active || property == Property::BlocksRaycasts) {
        // The last key at or before t counts. With true at 0 and false at 1, t = 0.9 is still true
        // and t = 1 is false.
        Vec2 v = value(0);
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].first <= t) v = value(i);
        return v;
    }
    if (t <= keys.front().first) return value(0);
    for (size_t i = 1; i < keys.size(); ++i) {
        // Two keys at the same time make a jump: at that time the earlier one is reached, just
        // after it the blend starts from the later one.
        if (t <= keys[i].first) {
            float t0 = keys[i - 1].first, t1 = keys[i].first;
            float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.f;
            Vec2 a = value(i - 1), b = value(i);
            return {Lerp(a.x, b.x, u), Lerp(a.y, b.y, u)};
        }
    }
    return value(keys.size() - 1);
}

// The code after a Fail relies on Fail not returning. ctx.place is lengthened for each state,
// track and event and put back at the end, so later errors name the caller's place.
AnimatorController AnimatorController::Parse(const std::string& name, const nlohmann::json& j,
                                             ContentContext& ctx) {
    AnimatorController c;
    c.name = name;
    std::string base = ctx.place;
    if (!j.is_object()) ctx.Fail("an animator controller must be an object");
    for (auto& [key, val] : j.items())
        if (key != "flag" && key != "states" && key != "default" && key != "onTrue" && key != "onFalse")
            ctx.Fail("unknown key " + Quote(key) + " in animator controller " + Quote(name));
    // A mistyped value is broken content like any other: it names the file and the place.
    auto text = [&ctx](const nlohmann::json& obj, const char* key, const char* what) {
        // A missing key gives an empty name, which the rest of the code reads as none.
        if (!obj.contains(key)) return std::string();
        if (!obj[key].is_string()) ctx.Fail("\"" + std::string(key) + "\" is " + what);
        return obj[key].get<std::string>();
    };
    c.flag = text(j, "flag", "the name of a flag");
    c.defaultState = text(j, "default", "the name of a state");
    // An entry is made only for a key that is present, so SetBool finds nothing to play for the
    // other value.
    if (j.contains("onTrue")) c.onFlag[true] = text(j, "onTrue", "the name of a state");
    if (j.contains("onFalse")) c.onFlag[false] = text(j, "onFalse", "the name of a state");
    if (!j.contains("states") || !j["states"].is_object())
        ctx.Fail("animator controller " + Quote(name) + " needs \"states\"");
    for (auto& [sname, sj] : j["states"].items()) {
        ctx.place = base + ".states." + Clip(sname);
        AnimState s;
        s.name = sname;
        if (!sj.is_object()) ctx.Fail("a state must be an object");
        for (auto& [key, val] : sj.items())
            if (key != "duration" && key != "loop" && key != "next" && key != "tracks" && key != "events")
                ctx.Fail("unknown key " + Quote(key) + " in a state");
        if (!sj.contains("duration") || !sj["duration"].is_number()) ctx.Fail("a state needs a \"duration\"");
        s.duration = FloatFromContent(sj["duration"], ctx, "a duration");
        if (sj.contains("loop") && !sj["loop"].is_boolean()) ctx.Fail("\"loop\" is true or false");
        s.loop = sj.value("loop", false);
        s.next = text(sj, "next", "the name of a state");
        if (sj.contains("tracks")) {
            for (auto& [tkey, tj] : sj["tracks"].items()) {
                ctx.place = base + ".states." + Clip(sname) + ".tracks." + Clip(tkey);
                AnimTrack tr;
                std::string prop = tkey;
                // The last colon separates path and property: "Panel/Icon:alpha" is the alpha of
                // Panel/Icon. Without a colon the track drives the animator's own object.
                size_t colon = tkey.rfind(':');
                if (colon != std::string::npos) {
                    tr.childPath = tkey.substr(0, colon);
                    prop = tkey.substr(colon + 1);
                }
                if (prop == "position")
                    tr.property = AnimTrack::Property::Position;
                else if (prop == "scale")
                    tr.property = AnimTrack::Property::Scale;
                else if (prop == "alpha")
                    tr.property = AnimTrack::Property::Alpha;
                else if (prop == "active")
                    tr.property = AnimTrack::Property::Active;
                else if (prop == "blocksRaycasts")
                    tr.property = AnimTrack::Property::BlocksRaycasts;
                else
                    ctx.Fail("unknown track property " + Quote(prop) +
                             " (position, scale, alpha, active, blocksRaycasts)");
                if (!tj.is_array() || tj.empty()) ctx.Fail("a track is a list of [time, value] keys");
                for (auto& k : tj) {
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number())
                        ctx.Fail("a key is [time, value]");
                    Vec2 v;
                    const auto& kv = k[1];
                    bool start = kv.is_string() && kv.get<std::string>() == "start";
                    // A pair is stored as it is, true and false become 1 and 0 in x, and a single
                    // number fills both parts, so a scale of 2 grows x and y alike.
                    if (kv.is_array() && kv.size() == 2 && kv[0].is_number() && kv[1].is_number())
                        v = {FloatFromContent(kv[0], ctx), FloatFromContent(kv[1], ctx)};
                    else if (kv.is_boolean())
                        v = {kv.get<bool>() ? 1.f : 0.f, 0};
                    else if (kv.is_number())
                        v = {FloatFromContent(kv, ctx), FloatFromContent(kv, ctx)};
                    else if (!start)
                        ctx.Fail("a key's value is a number, true/false, [x, y] or \"start\"");
                    if (start) {
                        // Runs before the key itself is added, so that flag and key share an
                        // index. If the third key is the first "start", keys.size() is 2 and the
                        // flags become false, false, true.
                        tr.fromStart.resize(tr.keys.size(), false);
                        tr.fromStart.push_back(true);
                    }
                    tr.keys.push_back({FloatFromContent(k[0], ctx, "a time"), v});
                }
                // Plain keys after the last "start" get their flags here. A track without any
                // "start" keeps an empty list, by which TakeStartValues skips it.
                if (!tr.fromStart.empty()) tr.fromStart.resize(tr.keys.size(), false);
                s.tracks.push_back(std::move(tr));
            }
        }
        if (sj.contains("events")) {
            if (!sj["events"].is_array()) ctx.Fail("\"events\" is a list");
            size_t i = 0;
            // Reserved in full, so adding an event does not move the calls already parsed.
            s.events.reserve(sj["events"].size());
            for (auto& ej : sj["events"]) {
                ctx.place = base + ".states." + Clip(sname) + ".events[" + std::to_string(i++) + "]";
                if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number())
                    ctx.Fail("an event needs a \"time\"");
                nlohmann::json call = ej;
                // The time belongs to the event; what remains is the call that BoundCall::Parse
                // reads.
                call.erase("time");
                s.events.emplace_back(FloatFromContent(ej["time"], ctx, "a time"), BoundCall{});
                // An object argument is left as its path: each scene that plays the controller resolves it
                // (see Codec<ControllerRef>), so no fix-up is left pending here.
                const size_t pending = ctx.deferred.size();
                BoundCall::Parse(s.events.back().second, call, ctx, false);
                // Cuts off just what this call added; fix-ups that were queued before it stay.
                ctx.deferred.resize(pending);
            }
        }
        c.states[sname] = std::move(s);
    }
    ctx.place = base;
    // Names are checked once the states are all read, so a state may name one that comes later in
    // the file.
    auto check = [&](const std::string& st, const char* what) {
        if (!st.empty() && !c.states.count(st))
            ctx.Fail(std::string(what) + " names an unknown state " + Quote(st));
    };
    check(c.defaultState, "\"default\"");
    for (auto& [k, v] : c.onFlag) check(v, k ? "\"onTrue\"" : "\"onFalse\"");
    for (auto& [k, v] : c.states) check(v.next, "\"next\"");
    return c;
}

void Codec<ControllerRef>::Set(ControllerRef& v, const nlohmann::json& j, ContentContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected an animator controller name");
    v.controller = ctx.findController ? ctx.findController(j.get<std::string>()) : nullptr;
    if (!v.controller) ctx.Fail("unknown animator controller " + QuoteJson(j));
    // The objects its events name must be in this scene; a path that names none is refused here.
    v.objectArgs.clear();
    // The queued fix-ups keep the pointer to objectArgs, so v must stay where it is until they
    // have run.
    v.controller->ResolveEventObjects(ctx.place + "(" + Clip(v.controller->name) + ")", ctx, &v.objectArgs);
}

// Queues one lookup for each event with an object argument. The results are keyed by the call's
// address, so the controller's events must not be moved or changed while the map is in use. With a
// null found, nothing is stored.
void AnimatorController::ResolveEventObjects(const std::string& place, ContentContext& ctx,
                                             std::map<const BoundCall*, Handle<GameObject>>* found) const {
    const std::string base = ctx.place;
    for (const auto& [sname, state] : states)
        for (size_t i = 0; i < state.events.size(); ++i) {
            const BoundCall& call = state.events[i].second;
            if (call.argKind != ArgKind::Object || call.argPath.empty()) continue;
            // Set for each event, so that an error about its path names that event.
            ctx.place = place + ".states." + Clip(sname) + ".events[" + std::to_string(i) + "].arg";
            ctx.DeferObject(call.argPath, [found, &call](GameObject& obj, ContentContext&) {
                if (found) (*found)[&call] = obj.handle();
            });
        }
    ctx.place = base;
}

void Codec<ControllerRef>::Get(const ControllerRef& v, nlohmann::json& out) {
    out = v.controller ? nlohmann::json(v.controller->name) : nlohmann::json();
}

void Animator::Bind(ClassBinder<Animator>& b) {
    b.Field("controller", &Animator::controller);
    b.Op("Play", &Animator::Play);
}

bool Animator::HasState(std::string_view state) const {
    return controller.controller && controller.controller->states.count(state) > 0;
}

// Starts the state from time 0 even when it is already playing. Without a controller HasState is
// false, so that throws as well.
void Animator::Play(std::string state) {
    if (!HasState(state))
        throw std::invalid_argument("Animator on " + Quote(gameObject().Path()) + " has no state " +
                                    Quote(state));
    state_ = std::move(state);
    t_ = 0;
    // Tells the next Advance to include events at time 0, and an Advance now firing events that
    // the state was started anew.
    fresh_ = true;
    // Has to happen before the first Apply, which overwrites the very values that "start" keys
    // refer to.
    TakeStartValues(controller.controller->states.find(state_)->second);
    // Noted for OnEnabled, which would otherwise replace this state with the default one.
    if (!HasBeenEnabled()) playedWhileOff_ = true;
}

void Animator::SetBool(const std::string& name, bool value) {
    // A flag not yet set reads as false, so setting it to false first is no change and plays
    // nothing.
    bool old = GetBool(name);
    flags_[name] = value;
    if (old == value || !controller.controller || controller.controller->flag != name) return;
    auto it = controller.controller->onFlag.find(value);
    if (it != controller.controller->onFlag.end()) Play(it->second);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

void Animator::OnEnabled() {
    // A state asked for while the animator was off (say by a behaviour created just before it) plays.
    if (playedWhileOff_) {
        playedWhileOff_ = false;
        return;
    }
    // An object that comes back on starts its controller afresh, as when it first appeared.
    flags_.clear();
    // Without a default state the animator stays idle, as Advance and OnLayout return on an empty
    // name.
    state_.clear();
    if (controller.controller && !controller.controller->defaultState.empty())
        Play(controller.controller->defaultState);
}

void Animator::OnLateFrame() {
    Advance(engine().time().deltaTime);
}

// Writes the current state's values again at the time already reached; no time passes and no
// events fire.
void Animator::OnLayout() {
    if (state_.empty() || !controller.controller) return;
    auto it = controller.controller->states.find(state_);
    if (it != controller.controller->states.end()) Apply(it->second, t_);
}

// Looked up anew on each call, so a target may appear or go away while a state plays. The callers
// skip a track whose target is null.
GameObject* Animator::TrackTarget(const AnimTrack& tr) const {
    if (tr.childPath.empty()) return &gameObject();
    if (tr.childPath.front() != '/') return gameObject().Find(tr.childPath);
    // "/Root/Child": an object of this scene outside the animator's own tree.
    return FromSceneRoot(std::string_view(tr.childPath).substr(1));
}

// The first part of the path names a root object and the rest is found below it:
// "/Canvas/Shop/Icon" finds the root Canvas, then "Shop/Icon" from there.
GameObject* Animator::FromSceneRoot(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    Scene* scene = gameObject().scene();
    GameObject* root = scene ? scene->FindRoot(path.substr(0, slash), false) : nullptr;
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

// starts_ runs parallel to the state's tracks, so Apply can use the same index. Tracks without a
// "start" key or without a target keep zero.
void Animator::TakeStartValues(const AnimState& s) {
    starts_.assign(s.tracks.size(), Vec2{});
    for (size_t i = 0; i < s.tracks.size(); ++i) {
        const AnimTrack& tr = s.tracks[i];
        if (tr.fromStart.empty()) continue;
        GameObject* target = TrackTarget(tr);
        if (!target) continue;
        switch (tr.property) {
            case AnimTrack::Property::Position:
                starts_[i] = target->rect().anchoredPosition;
                break;
            case AnimTrack::Property::Scale: {
                auto sc = target->rect().localScale;
                starts_[i] = {sc.x, sc.y};
                break;
            }
            case AnimTrack::Property::Alpha: {
                auto* g = target->Get<CanvasGroup>();
                // An object without a CanvasGroup counts as fully opaque; reading a start value
                // does not add one.
                starts_[i] = {g ? g->alpha : 1.f, 0};
                break;
            }
            case AnimTrack::Property::Active:
                starts_[i] = {target->activeSelf() ? 1.f : 0.f, 0};
                break;
            case AnimTrack::Property::BlocksRaycasts: {
                auto* g = target->Get<CanvasGroup>();
                starts_[i] = {!g || g->blocksRaycasts ? 1.f : 0.f, 0};
                break;
            }
        }
    }
}

namespace {
// Adds the group on first use, so a track can fade an object that content gave none.
CanvasGroup& GroupOf(GameObject& target) {
    auto* g = target.Get<CanvasGroup>();
    return g ? *g : *target.Add<CanvasGroup>();
}
}  // namespace

void Animator::Apply(const AnimState& s, float t) {
    for (size_t i = 0; i < s.tracks.size(); ++i) {
        const AnimTrack& tr = s.tracks[i];
        GameObject* target = TrackTarget(tr);
        if (!target) continue;
        Vec2 v = tr.Sample(t, i < starts_.size() ? starts_[i] : Vec2{});
        switch (tr.property) {
            case AnimTrack::Property::Position:
                target->rect().anchoredPosition = v;
                break;
            case AnimTrack::Property::Scale:
                // The track has no z, so depth scale is set to 1 whatever it was before.
                target->rect().localScale = {v.x, v.y, 1};
                break;
            case AnimTrack::Property::Alpha:
                GroupOf(*target).alpha = v.x;
                break;
            case AnimTrack::Property::Active:
                // Switch values are 0 or 1 from true and false, so the middle serves as the
                // threshold.
                target->SetActive(v.x > 0.5f);
                break;
            case AnimTrack::Property::BlocksRaycasts:
                GroupOf(*target).blocksRaycasts = v.x > 0.5f;
                break;
        }
    }
}

void Animator::Advance(float dt) {
    if (state_.empty() || !controller.controller) return;
    auto it = controller.controller->states.find(state_);
    if (it == controller.controller->states.end()) return;
    const AnimState* s = &it->second;
    // In a state just started, -1 lies before time 0, so an event at 0 passes the test "et >
    // prev". On later frames prev excludes what has already fired.
    float prev = fresh_ ? -1.f : t_;
    fresh_ = false;
    float now = t_ + dt;
    bool ended = !s->loop && now >= s->duration;
    // A loop wraps: duration 2, t_ 1.5 and a step of 1 give now 2.5 and shown 0.5. Other states
    // stop at their duration, and a loop of duration 0 stays at 0 instead of dividing by it.
    float shown = s->loop && s->duration > 0 ? std::fmod(now, s->duration) : std::min(now, s->duration);
    Apply(*s, shown);
    // Stored before the events fire: a call that plays a state sets t_ to 0, and a later store
    // would overwrite that.
    t_ = s->loop ? shown : std::min(now, s->duration);
    // Events whose time lies in the interval just played fire once each; a jump to another state stops them.
    const std::string playing = state_;
    // A call may destroy this animator, so the handle is tested before any member is read again.
    Handle<Animator> self = SelfHandle();
    for (auto& [et, call] : s->events) {
        // After a wrap the interval has two parts: with prev 1.5 and shown 0.5, events at 1.8 and
        // 0.3 fire and one at 1.0 does not. A step longer than the whole loop still fires an event
        // at most once.
        bool inside = s->loop && now >= s->duration ? (et > prev || et <= shown) : (et > prev && et <= now);
        if (!inside) continue;
        Fire(call);
        // The name alone would miss a call that plays the same state again; fresh_ shows that
        // case.
        if (!self || state_ != playing || fresh_) return;
    }
    // Comes after the events, so those near the end still fire. Time beyond the duration is not
    // carried over, as Play starts at 0.
    if (ended && !s->next.empty()) Play(s->next);
}

// A call without an object argument goes out as it stands; otherwise the path is replaced by the
// object's handle.
void Animator::Fire(const BoundCall& call) {
    if (call.argKind != ArgKind::Object || call.argPath.empty()) return call.Invoke(engine(), &gameObject());
    // Resolved when the scene was built; a controller given in code finds the object now.
    auto it = controller.objectArgs.find(&call);
    Handle<GameObject> obj;
    if (it != controller.objectArgs.end())
        obj = it->second;
    else if (GameObject* found = FromSceneRoot(call.argPath))
        obj = found->handle();
    // When the path finds no object the call is still made, with an empty handle.
    call.Invoke(engine(), &gameObject(), Value(obj));
}

}  // namespace velmora
