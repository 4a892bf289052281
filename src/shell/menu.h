#pragma once
// Menu: a menu or pop-up panel. It drives the panel's animator through the flag "IsOpen": true plays the
// opening animation, false the closing one.
#include <string>
#include <string_view>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class Animator;
class Engine;
class GameObject;

// The active scene object at a name or path, as content names one: the path is tried from the scene
// roots first; failing that, the first active object anywhere whose name is the path's first part, with
// the rest of the path leading below it through active objects. Null when there is none.
GameObject* FindActiveObject(const Engine& engine, std::string_view nameOrPath);

class Menu : public Component {
    VELMORA_COMPONENT(Menu)
  public:
    static void Bind(ClassBinder<Menu>& b);
    static constexpr const char* kIsOpen = "IsOpen";

    void OnCreated() override;

    bool IsOpen() const;
    void SetIsOpen(bool open);
    // Switches the panel's own object off.
    void ResetObject();
    // Switches off the active scene object of that name or path; nothing when there is none.
    void DisableObject(std::string nameOrPath);

  private:
    Animator& TheAnimator() const;
    Handle<Animator> _animtor;
};

}  // namespace velmora
