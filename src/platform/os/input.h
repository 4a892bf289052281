#pragma once
// Input: the primary pointer (mouse button 0 or the first finger), the back key, the multi-touch switch,
// and the keys that move the keyboard focus and press what it is on.
#include <string_view>
#include <vector>

#include "platform/object/math.h"

namespace velmora {

struct PointerEvent {
    enum class Type { Down, Move, Up } type;
    int finger = 0;  // 0 for the mouse
    Vec2 position;   // canvas pixels, origin lower-left, y up
};

// Escape is not among them: it is the back key, as the device's back button is.
enum class Key { Tab, ShiftTab, Enter, Space, Left, Right, Up, Down };
// "Tab", "ShiftTab", ...; false for a name that is none of them.
bool KeyFromName(std::string_view name, Key& key);

class Input {
  public:
    // Called once a frame by the frame loop with what the backend gathered since the last frame.
    void BeginFrame(const std::vector<PointerEvent>& events, bool backReleased);

    bool PointerPressedThisFrame() const { return pressed_; }
    bool PointerHeld() const { return held_; }
    bool PointerReleasedThisFrame() const { return released_; }
    Vec2 PointerPosition() const { return position_; }
    bool BackReleasedThisFrame() const { return back_; }
    int TouchCount() const;
    // A key pressed now reaches the game in the next frame, in the order pressed.
    void PressKey(Key key) { pendingKeys_.push_back(key); }
    const std::vector<Key>& KeysThisFrame() const { return keys_; }

    bool multiTouchEnabled = true;

  private:
    struct Finger {
        int id;
        Vec2 pos;
    };
    std::vector<Finger> fingers_;
    std::vector<Key> pendingKeys_, keys_;
    int primary_ = -1;  // finger id of the primary pointer, -1 when none is down
    bool pressed_ = false, held_ = false, released_ = false, back_ = false;
    Vec2 position_;
};

}  // namespace velmora
