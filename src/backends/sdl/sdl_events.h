#pragma once
// Turns SDL's events into what the game reads each frame: pointer events in canvas pixels (origin at the
// lower-left, y up), the back key, and the window's comings and goings.
#include <SDL_events.h>

#include <deque>
#include <map>
#include <vector>

#include "backends/sdl/letterbox.h"
#include "platform/os/input.h"

namespace velmora {

class SdlEventTranslator {
  public:
    enum class Lifecycle { None, Pause, Resume, Close };

    // The letterbox in drawable pixels and how many drawable pixels one window unit is (dense screens).
    void SetGeometry(const Letterbox& box, float pixelsPerUnitX, float pixelsPerUnitY) {
        box_ = box;
        unitX_ = pixelsPerUnitX;
        unitY_ = pixelsPerUnitY;
    }

    // Takes one event; what it means for the app's life comes back, pointer and key events are kept.
    Lifecycle Handle(const SDL_Event& e);

    // The pointer events for the next frame and whether the back key was released. A press and its release
    // never share a frame: the release waits for the next one, so that a quick click still lands.
    std::vector<PointerEvent> TakeFrameEvents();
    bool TakeBack();
    // The keys that move the keyboard focus and press, in the order pressed (Escape is the back key).
    std::vector<Key> TakeKeys();

    bool paused() const { return paused_; }

  private:
    void Push(PointerEvent::Type type, int finger, Vec2 canvas);
    int FingerIndex(SDL_FingerID id, bool create);

    Letterbox box_;
    float unitX_ = 1, unitY_ = 1;
    std::deque<PointerEvent> pending_;
    std::map<SDL_FingerID, int> fingers_;
    bool back_ = false;
    std::vector<Key> keys_;
    bool paused_ = false;
    bool mouseDown_ = false;
};

}  // namespace velmora
