#pragma once
// Small steps shared by the shell's tests, on the game's real content.
#include <gtest/gtest.h>

#include <string>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "shell/menu_manager.h"
#include "support/test_world.h"

namespace velmora::testing {

// Runs frames until the scene is current; false when it has not come within the seconds.
inline bool RunUntilScene(TestWorld& world, const std::string& scene, float seconds = 10,
                          float dt = 1.f / 60.f) {
    for (float t = 0; t < seconds; t += dt) {
        if (world.engine().CurrentSceneName() == scene) return true;
        world.Frames(1, dt);
    }
    return world.engine().CurrentSceneName() == scene;
}

inline MenuManager& Menus(TestWorld& world) {
    GameObject* canvas = world.engine().Find("Canvas");
    if (!canvas || !canvas->Get<MenuManager>()) throw std::runtime_error("no MenuManager on \"Canvas\"");
    return *canvas->Get<MenuManager>();
}

// The first button (active or not) of the current scene with a bound call to the operation and argument.
inline Button* ButtonCalling(TestWorld& world, const std::string& op, int arg) {
    Button* found = nullptr;
    world.engine().ForEachObject(false, [&](GameObject& o) {
        if (found || o.scene() != world.engine().CurrentScene()) return;
        if (auto* b = o.Get<Button>())
            for (auto& c : b->onClick)
                if (c.operation == op && c.arg.kind() == ArgKind::Int && c.arg.AsInt() == arg) found = b;
    });
    return found;
}

// A finger on the screen, through the UI's own pointer handling: pressed and released at the object's
// centre on two frames.
inline Vec2 CentreOf(TestWorld& world, const std::string& path) {
    RectF r = world.At(path).rect().ComputeWorld().rect;
    return {r.x + r.w / 2, r.y + r.h / 2};
}
inline void Tap(TestWorld& world, const std::string& path) {
    Vec2 c = CentreOf(world, path);
    world.engine().Step(1.f / 60, {{PointerEvent::Type::Down, 0, c}});
    world.engine().Step(1.f / 60, {{PointerEvent::Type::Up, 0, c}});
}

// Starts the game as the app does and runs it until "Main" is open (curtain and all).
inline void LaunchToMain(TestWorld& world) {
    world.Load("Intro");
    ASSERT_TRUE(RunUntilScene(world, "Main"));
    world.Seconds(1);
}

}  // namespace velmora::testing
