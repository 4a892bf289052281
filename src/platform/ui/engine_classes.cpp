/*
 * Gives the class registry the UI component types, plus the two callbacks that parse an animator
 * controller and check the objects its events name. Separately, it installs the UI input pass on
 * an engine. That pass runs pointer dispatch and then keyboard focus, both kept alive by the
 * closure itself.
 */
#include "platform/ui/engine_classes.h"

#include <memory>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/ui/accessible_name.h"
#include "platform/ui/animator.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/focus_ring.h"
#include "platform/ui/image.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/pointer_dispatch.h"
#include "platform/ui/read_ahead.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace velmora {

void RegisterEngineClasses(ClassRegistry& r) {
    r.Register<Image>();
    r.Register<RawImage>();
    r.Register<RectMask2D>();
    r.Register<Text>();
    r.Register<TextMesh>();
    r.Register<Button>();
    r.Register<EventSystem>();
    r.Register<CanvasGroup>();
    r.Register<GridLayoutGroup>();
    r.Register<ScrollRect>();
    r.Register<Animator>();
    r.Register<AudioSource>();
    r.Register<ParticleSystem>();
    r.Register<TrailRenderer>();
    r.Register<ReadAhead>();
    r.Register<FocusRing>();
    r.Register<AccessibleLabel>();
    r.SetControllerContent({
        .read =
            [](const std::string& name, const nlohmann::json& j, ContentContext& ctx) {
                return std::make_shared<const AnimatorController>(AnimatorController::Parse(name, j, ctx));
            },
        .checkObjects = [](const AnimatorController& c, const std::string& place,
                           ContentContext& ctx) { c.ResolveEventObjects(place, ctx, nullptr); },
    });
}

void InstallPointerDispatch(Engine& engine) {
    auto dispatch = std::make_shared<PointerDispatch>();
    auto focus = std::make_shared<KeyboardFocus>();
    // A plain pointer that owns nothing: the closure below holds the lasting references, so
    // replacing uiInputPass must also replace or clear keyboardFocus.
    engine.keyboardFocus = focus.get();
    engine.uiInputPass = [dispatch, focus](Engine& e) {
        // The pointer goes first because a click can close a pop-up. Focus then sees the new tree
        // version and drops an unreachable control before placing the ring in the same frame.
        dispatch->Run(e);
        focus->Run(e);
    };
}

}  // namespace velmora
