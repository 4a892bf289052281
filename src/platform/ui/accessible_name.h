#pragma once
// What a screen reader says for a control, in English (the translation lookup then gives the player's
// language): a component of the control's own that names it (a locked item says its price), else the
// name content/control_names.json gives the control's object, else the control's caption (the first label
// below it).
#include <string>
#include <unordered_map>

namespace velmora {

class Engine;
class GameObject;

class AccessibleNamer {
  public:
    virtual ~AccessibleNamer() = default;
    virtual std::string AccessibleName() const = 0;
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
