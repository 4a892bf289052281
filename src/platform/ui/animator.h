#pragma once
// Animator: plays named states of a controller. A state has a duration, keyframe tracks (position, scale,
// alpha, activation, whether presses are caught) on the animator's object, a child or another object of
// its scene, and events at given times that call operations of the animator's object. One boolean flag
// (for panels, "IsOpen") picks a state when it changes.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/object/bound_call.h"
#include "platform/object/component.h"

namespace velmora {

class ClassBinder_;
template <class T>
class ClassBinder;

struct AnimTrack {
    // Alpha and BlocksRaycasts act on the target's CanvasGroup (added when it has none).
    enum class Property { Position, Scale, Alpha, Active, BlocksRaycasts };
    // Empty: the animator's own object; "Child/Path": below it; "/Root/Path": from a root of the animator's
    // scene, for pieces that sit apart from the animated panel but must come and go with it.
    std::string childPath;
    Property property = Property::Alpha;
    std::vector<std::pair<float, Vec2>> keys;  // time, value (x only for alpha and the switches)
    // Keys written "start" in content take the value the property had when the state began, so that a
    // panel sent away halfway through its arrival leaves from where it is instead of jumping first.
    std::vector<bool> fromStart;  // one per key; empty: no such keys
    Vec2 Sample(float t, Vec2 start = {}) const;
};

struct AnimState {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::string next;  // played when this state ends
    std::vector<AnimTrack> tracks;
    std::vector<std::pair<float, BoundCall>> events;
};

struct AnimatorController {
    std::string name;
    std::string flag;                    // the boolean parameter, e.g. "IsOpen"
    std::map<bool, std::string> onFlag;  // state played when the flag becomes true / false
    std::string defaultState;            // played when the object becomes active
    std::map<std::string, AnimState, std::less<>> states;

    // Reads a controller; errors name the file and place through ctx.
    static AnimatorController Parse(const std::string& name, const nlohmann::json& j, ContentContext& ctx);
    // Resolves the objects its events name in the scene being built (ctx), once the tree exists, into
    // `found` (when given); a path that names no object fails at `place` and the event.
    void ResolveEventObjects(const std::string& place, ContentContext& ctx,
                             std::map<const BoundCall*, Handle<GameObject>>* found) const;
};

struct ControllerRef {
    const AnimatorController* controller = nullptr;
    // The objects that the controller's events name, found in the scene of the animator that plays them.
    std::map<const BoundCall*, Handle<GameObject>> objectArgs;
};
template <>
struct Codec<ControllerRef> {
    static std::string TypeName() { return "animator controller"; }
    static void Set(ControllerRef& v, const nlohmann::json& j, ContentContext& ctx);
    static void Get(const ControllerRef& v, nlohmann::json& out);
};

class Animator : public Component {
    VELMORA_COMPONENT(Animator)
  public:
    static void Bind(ClassBinder<Animator>& b);

    // Plays the state from its start; an unknown state is a failure of the calling step.
    void Play(std::string state);
    bool HasState(std::string_view state) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    const std::string& CurrentState() const { return state_; }
    float StateTime() const { return t_; }
    // Advances by dt seconds of game time (the frame loop calls it after the sequences).
    void Advance(float dt);

    void OnEnabled() override;
    void OnLateFrame() override;
    void OnLayout() override;

    ControllerRef controller;

  private:
    GameObject* TrackTarget(const AnimTrack& tr) const;
    // "Root/Child" from a root of the animator's scene, active or not.
    GameObject* FromSceneRoot(std::string_view path) const;
    void Fire(const BoundCall& call);
    void Apply(const AnimState& s, float t);
    // Reads, for every track of the state that has "start" keys, the value its property has now.
    void TakeStartValues(const AnimState& s);
    std::vector<Vec2> starts_;  // per track of the playing state
    std::string state_;
    float t_ = 0;
    bool fresh_ = false;           // a just-played state fires its events at time 0
    bool playedWhileOff_ = false;  // a state asked for before the animator came on is kept
    std::map<std::string, bool> flags_;
};

}  // namespace velmora
