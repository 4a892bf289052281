#pragma once
// The keyboard focus, one model beside the pointer's dispatch: Tab and Shift+Tab move a visible ring over
// the controls of the top pop-up (or of the scene when none is open) in reading order, the arrow keys move
// to the nearest control that way, Enter and Space press the focused control.
//
// The controls are the buttons a press could reach now: interactable, and hit at their centre by the
// pointer's own raycast, so a pop-up's shade keeps the controls under it out of reach as it keeps the
// finger's presses, and nothing the pointer reaches is out of the keys' reach. A button inside a scroll
// view counts while the view itself is reachable, even scrolled out of sight; focusing it scrolls it in.
#include <optional>
#include <vector>

#include "platform/object/handle.h"
#include "platform/object/math.h"
#include "platform/os/input.h"

namespace velmora {

class Engine;
class GameObject;
class Button;

// A component that turns the arrow keys into its own moves (the girl carousel turns) while the focus is on
// a control below its object. It answers whether it took the key, and may name the object whose first
// control takes the focus next (the girl now in the centre).
class ArrowKeyHandler {
  public:
    virtual ~ArrowKeyHandler() = default;
    virtual bool OnArrowKey(Key key, Handle<GameObject>& focusNext) = 0;
};

class KeyboardFocus {
  public:
    // Once a frame after the pointer's pass: the keys of this frame, then the ring.
    void Run(Engine& engine);
    // The focused control, or nullptr.
    GameObject* Focused() const;
    // The controls in reading order (top to bottom, then left to right).
    static std::vector<Button*> Controls(Engine& engine);
    static constexpr const char* kRingName = "FocusRing";

  private:
    void Move(Engine& engine, Key key);
    void Focus(Engine& engine, Button* button);
    void Validate(Engine& engine);
    void PlaceRing(Engine& engine);

    Handle<Button> focused_;
    // The object of the arrow-key handler the lost focus was under: the focus comes back to its first
    // control once one is reachable again (the carousel's next girl, once she is centred).
    Handle<GameObject> returnTo_;
    int returnFrames_ = 0;
    static constexpr int kReturnFrames = 120;
    Handle<GameObject> ring_;
    uint64_t checkedVersion_ = 0;
};

}  // namespace velmora
