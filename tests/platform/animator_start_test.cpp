// An animator whose state is asked for before its object's creation hooks have reached it keeps that
// state, instead of starting over from its default: a behaviour on a parent, created first, may play a
// state on a child's animator during its own creation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/animator.h"
#include "support/test_world.h"

namespace velmora {
namespace {

class PlaysOnChild : public Component {
    VELMORA_COMPONENT(PlaysOnChild)
  public:
    static void Bind(ClassBinder<PlaysOnChild>&) {}
    void OnCreated() override { gameObject().Find("Child")->Get<Animator>()->Play("Opening"); }
};

TEST(AnimatorStart, AStatePlayedBeforeTheAnimatorCameOnIsKept) {
    auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Parent", "components": [{"class": "PlaysOnChild"}],
         "children": [{"name": "Child", "components": [{"class": "Animator", "controller": "two"}]}]}]})");
    auto controller = nlohmann::json::parse(R"({"default": "Resting", "states": {
        "Resting": {"duration": 1}, "Opening": {"duration": 1}}})");
    testing::TestWorld world{{.scenes = {{"S", scene}}, .animators = {{"two", controller}}}};
    world.registry.Register<PlaysOnChild>();
    world.Load("S");
    auto* anim = world.At("Parent/Child").Get<Animator>();
    EXPECT_EQ(anim->CurrentState(), "Opening");
    // Switched off and on again, it starts afresh from its default.
    world.At("Parent/Child").SetActive(false);
    world.At("Parent/Child").SetActive(true);
    EXPECT_EQ(anim->CurrentState(), "Resting");
}

}  // namespace
}  // namespace velmora
