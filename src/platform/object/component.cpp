/*
 * Switches a component on and off with its callbacks, and passes sequences and delayed calls to
 * the engine's scheduler. The engine is reached through the owning GameObject, so apart from
 * SetEnabled these methods need the component to be attached.
 */
#include "platform/object/component.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/main_thread.h"

namespace velmora {

Component::~Component() {
    life_->alive = false;
}

Engine& Component::engine() const {
    return gameObject_->engine();
}

void Component::SetEnabled(bool on) {
    VELMORA_MAIN_THREAD_GUARD();
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an object in a scene only the flag changes; engine() would dereference a null
    // gameObject_.
    if (!gameObject_ || !gameObject_->scene()) return;
    Engine& e = engine();
    e.OnTreeChanged();
    if (!created_ || !gameObject_->activeInHierarchy()) return;
    if (on && !enabledNotified_) {
        // Set before the callback so that OnEnabled may itself call SetEnabled(false): the nested
        // call then finds true here and runs the matching OnDisabled.
        enabledNotified_ = true;
        e.Guard(std::string(ClassName()) + ".OnEnabled", [this] { OnEnabled(); });
    } else if (!on && enabledNotified_) {
        enabledNotified_ = false;
        e.Guard(std::string(ClassName()) + ".OnDisabled", [this] { OnDisabled(); });
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && life_->alive && gameObject_->activeInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence seq) {
    VELMORA_MAIN_THREAD_GUARD();
    return engine().scheduler().Start(*this, std::move(seq));
}

void Component::StartSequence(std::string_view operation, const Value& arg) {
    VELMORA_MAIN_THREAD_GUARD();
    // The returned Sequence is started by the operation's registered function, so nothing is left
    // to start here.
    CallOperation(engine().registry(), *this, operation, arg);
}

void Component::CallLater(std::string_view operation, float seconds) {
    VELMORA_MAIN_THREAD_GUARD();
    engine().scheduler().CallLater(*this, std::string(operation), seconds);
}

void Component::StopAllSequences() {
    VELMORA_MAIN_THREAD_GUARD();
    engine().scheduler().StopAll(*this);
}

}  // namespace velmora
