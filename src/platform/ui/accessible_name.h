#pragma once
// What a screen reader says for a control, in English (the translation lookup then gives the player's
// language): a component of the control's own that names it (a locked item says its price), else the
// name content/control_names.json gives the control's object, else the control's caption (the first label
// below it).
#include <string>
#include <unordered_map>

#include "platform/object/component.h"

namespace velmora {

class Engine;
class GameObject;
template <class T>
class ClassBinder;

class AccessibleNamer {
  public:
    virtual ~AccessibleNamer() = default;
    virtual std::string AccessibleName() const = 0;
    // A plain label that another namer on the object builds on (a locked item says its label, then its
    // price) gives way to that one.
    virtual bool AccessibleNameWins() const { return true; }
};

// AccessibleLabel: a control's name given by content ("polka-dot dress" on a wardrobe item).
class AccessibleLabel : public Component, public AccessibleNamer {
    VELMORA_COMPONENT(AccessibleLabel)
  public:
    static void Bind(ClassBinder<AccessibleLabel>& b);
    std::string label;
    std::string AccessibleName() const override { return label; }
    bool AccessibleNameWins() const override { return false; }
};

class ControlNames {
  public:
    static constexpr const char* kFile = "control_names.json";
    // Reads contentDir/control_names.json; a missing or broken file leaves only captions.
    explicit ControlNames(const std::string& contentDir);
    std::string EnglishName(const GameObject& control) const;

  private:
    std::unordered_map<std::string, std::string> byObject_;
};

}  // namespace velmora
