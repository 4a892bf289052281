/*
 * Turns the pointer events and key presses gathered between frames into the state the game reads
 * during one frame. BeginFrame applies the events in order to the list of fingers that are down. A
 * finger that goes down while there is no primary becomes it, and drives the press and release
 * flags.
 */
#include "platform/os/input.h"

#include <algorithm>

namespace velmora {

namespace {
// The order must match Key, since KeyFromName casts the index: "Left" at 4 becomes Key::Left.
constexpr std::string_view kKeyNames[] = {"Tab", "ShiftTab", "Enter", "Space", "Left", "Right", "Up", "Down"};
}

bool KeyFromName(std::string_view name, Key& key) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name) {
            key = static_cast<Key>(i);
            return true;
        }
    return false;
}

void Input::BeginFrame(const std::vector<PointerEvent>& events, bool backReleased) {
    keys_.swap(pendingKeys_);
    pendingKeys_.clear();
    pressed_ = released_ = false;
    back_ = backReleased;
    for (const PointerEvent& e : events) {
        auto it =
            std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.finger; });
        switch (e.type) {
            case PointerEvent::Type::Down:
                // With multi-touch off the app sees one touch at a time: a second finger is ignored.
                if (!multiTouchEnabled && !fingers_.empty()) break;
                if (it == fingers_.end()) fingers_.push_back({e.finger, e.position});
                if (primary_ < 0) {
                    primary_ = e.finger;
                    pressed_ = true;
                    position_ = e.position;
                }
                break;
            case PointerEvent::Type::Move:
                if (it != fingers_.end()) it->pos = e.position;
                // With no primary, finger 0 still moves the position, so a mouse can hover.
                if (e.finger == primary_ || (primary_ < 0 && e.finger == 0)) position_ = e.position;
                break;
            case PointerEvent::Type::Up:
                if (it == fingers_.end()) break;
                fingers_.erase(it);
                if (e.finger == primary_) {
                    // Another finger still down is not promoted; the next accepted Down becomes
                    // primary.
                    primary_ = -1;
                    released_ = true;
                    position_ = e.position;
                }
                break;
        }
    }
    // A tap whose Down and Up arrive in one call sets both flags but ends not held.
    held_ = primary_ >= 0;
}

int Input::TouchCount() const {
    return static_cast<int>(fingers_.size());
}

}  // namespace velmora
