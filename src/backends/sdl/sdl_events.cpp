/*
 * Sorts SDL events into three stores that the game empties once a frame: a queue of pointer
 * events, a list of keys and a flag for the back key. Handle fills them and returns only changes
 * in the app's life, while the Take functions hand the contents over and clear them. Positions are
 * converted as events arrive, so the geometry must be current before Handle is called; events
 * already queued keep the place they were given.
 */
#include "backends/sdl/sdl_events.h"

#include <SDL.h>

#include <algorithm>

namespace velmora {

void SdlEventTranslator::Push(PointerEvent::Type type, int finger, Vec2 canvas) {
    pending_.push_back(PointerEvent{type, finger, canvas});
}

// Gives an SDL finger id its small number, or -1 when it is unknown and create is false. With 1
// and 2 held, lifting 1 frees that number, and the next new finger gets 1 while the other stays 2.
int SdlEventTranslator::FingerIndex(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Fingers are numbered from 1 (0 is the mouse), reusing the lowest free number.
    int n = 1;
    for (;;) {
        bool used =
            std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == n; });
        if (!used) break;
        ++n;
    }
    fingers_[id] = n;
    return n;
}

SdlEventTranslator::Lifecycle SdlEventTranslator::Handle(const SDL_Event& e) {
    // Mouse positions come in window units, so at 2 pixels a unit x = 100 becomes output pixel
    // 200. Touches come as fractions of the window and are multiplied by the output size instead.
    auto mouse = [&](int x, int y) { return box_.OutputToCanvas({x * unitX_, y * unitY_}); };
    auto touch = [&](float nx, float ny) {
        return box_.OutputToCanvas({nx * box_.outputW, ny * box_.outputH});
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches come as finger events; SDL's mouse copies of them are left out.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            Push(PointerEvent::Type::Down, 0, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press that was counted, so the game gets no Up without
            // its Down.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            Push(PointerEvent::Type::Up, 0, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Push(PointerEvent::Type::Move, 0, mouse(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            Push(PointerEvent::Type::Down, FingerIndex(e.tfinger.fingerId, true),
                 touch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // A finger whose press was not seen has no number, and its moves and release are
            // dropped.
            if (int f = FingerIndex(e.tfinger.fingerId, false); f > 0)
                Push(PointerEvent::Type::Move, f, touch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int f = FingerIndex(e.tfinger.fingerId, false); f > 0) {
                Push(PointerEvent::Type::Up, f, touch(e.tfinger.x, e.tfinger.y));
                // Forgotten only after the Up is queued, since the event needs the number that
                // this frees.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_TAB:
                    keys_.push_back((e.key.keysym.mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    keys_.push_back(Key::Enter);
                    break;
                case SDLK_SPACE:
                    keys_.push_back(Key::Space);
                    break;
                case SDLK_LEFT:
                    keys_.push_back(Key::Left);
                    break;
                case SDLK_RIGHT:
                    keys_.push_back(Key::Right);
                    break;
                case SDLK_UP:
                    keys_.push_back(Key::Up);
                    break;
                case SDLK_DOWN:
                    keys_.push_back(Key::Down);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYUP:
            // Taken on release and kept as a flag, so several releases before the next TakeBack
            // count as one.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) back_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimizing can bring several of these events in a row; only the first
                    // returns Pause. The background and foreground cases below share the same
                    // flag.
                    if (paused_) break;
                    paused_ = true;
                    return Lifecycle::Pause;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (!paused_) break;
                    paused_ = false;
                    return Lifecycle::Resume;
                case SDL_WINDOWEVENT_CLOSE:
                    return Lifecycle::Close;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (paused_) break;
            paused_ = true;
            return Lifecycle::Pause;
        case SDL_APP_DIDENTERFOREGROUND:
            if (!paused_) break;
            paused_ = false;
            return Lifecycle::Resume;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return Lifecycle::Close;
        default:
            break;
    }
    return Lifecycle::None;
}

// Stops at the first Up whose finger went down in this same batch and leaves everything behind it
// queued, so order is kept across fingers. Down, Move, Up, Down of one finger comes out as Down,
// Move in one call and Up, Down in the next.
std::vector<PointerEvent> SdlEventTranslator::TakeFrameEvents() {
    std::vector<PointerEvent> out;
    std::vector<int> pressed;
    while (!pending_.empty()) {
        const PointerEvent& e = pending_.front();
        if (e.type == PointerEvent::Type::Up &&
            std::find(pressed.begin(), pressed.end(), e.finger) != pressed.end())
            break;
        if (e.type == PointerEvent::Type::Down) pressed.push_back(e.finger);
        // Copied before the pop, which destroys the element e refers to.
        out.push_back(e);
        pending_.pop_front();
    }
    return out;
}

bool SdlEventTranslator::TakeBack() {
    bool b = back_;
    back_ = false;
    return b;
}

std::vector<Key> SdlEventTranslator::TakeKeys() {
    std::vector<Key> keys;
    keys.swap(keys_);
    return keys;
}

}  // namespace velmora
