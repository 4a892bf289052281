#pragma once
// ScrollRectSnapController: turns a scroll view into a one-row (or one-column) carousel of characters that
// always comes to rest with one character centred. It sits on the scroll view's content; its parent, the
// viewport, carries the ScrollRect and is sized to exactly one cell. The player drags or flings the row or
// steps it with the two buttons; once the movement slows down the row glides onto the nearest character.
// The centred character is drawn at the focused scale, its neighbours shrink (and darken) with distance.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/sequences/sequence.h"
#include "platform/ui/keyboard_focus.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;
class Image;
class ScrollRect;

class ScrollRectSnapController : public Component, public ArrowKeyHandler {
    VELMORA_COMPONENT(ScrollRectSnapController)
  public:
    static void Bind(ClassBinder<ScrollRectSnapController>& b);

    // Below this speed along the axis (pixels per second) a released row snaps.
    static constexpr float kSnapVelocity = 100;
    // How long an accepted step locks the step buttons (and pointer holding).
    static constexpr float kStepLockSeconds = 0.4f;
    // The scene number the select buttons lead to.
    static constexpr int kDressUpScene = 2;

    std::vector<float> snapPositions;  // content positions along the axis at which one character is centred
    // The settings below come from content; nothing is set at construction.
    float cellSizeX = 0, cellSizeY = 0;
    float spacing = 0;
    Vec3 newLerpPosition;
    float lerpingSpeed = 0;
    float focusedElementScale = 0;
    float unfocusedElementsScale = 0;
    std::vector<Handle<GameObject>> listOfCharacters;
    bool horizontalList = false;
    Handle<GameObject> backwardButton, forwardButton;
    int currentCharacter = 0;
    bool shadeUnfocusedCharacters = false;
    float shadePercentage = 0;
    std::vector<Handle<Image>> shadeImages;

    void OnCreated() override;
    void OnFrame() override;

    void ForwardButtonPressed();
    void BackwardButtonPressed();
    // Left and Right turn the carousel as its arrow buttons do, while the focus is on a girl.
    bool OnArrowKey(Key key, Handle<GameObject>& focusNext) override;
    void SetButtonActive(Handle<GameObject> button);
    void SetButtonInactive(Handle<GameObject> button);
    void SelectCharacter(int index);

    // Read-outs for tests and the driver's dump.
    bool isLerping() const { return lerping; }
    bool isHolding() const { return holdingRect; }
    bool isStepLocked() const { return buttonPressed; }
    float halfPitch() const { return currentCharCheckTemp; }
    // The snap index whose capture window holds q, the lower one in an overlap; -1 when none does.
    int WindowOf(float q) const;
    // Scale and shade of a character at distance d from centring, by the carousel's formulas.
    float ScaleAt(float d) const;
    float ShadeAt(float d) const;

  private:
    void SetLerpPositionToClosestSnapPoint();
    void SetCurrentCharacter();
    Sequence ButtonPressed();
    // Only the centred character's own buttons (her select button) take presses.
    void KeepButtonsToTheCentred();

    int Count() const { return static_cast<int>(listOfCharacters.size()); }
    float Axis(Vec3 p) const { return horizontalList ? p.x : p.y; }
    // Snap index of a character and back: the same in a row, reversed in a column.
    int CharacterOfSnap(int i) const { return horizontalList ? i : Count() - 1 - i; }
    float SnapOf(int character) const;
    // Distance of the content from centring character k, at content position p.
    float DistanceFromCentring(int k, Vec3 p) const;
    Vec3 ContentPosition() const;
    void SetScale(int k, float v);
    void Shade(int k, float shade);
    ScrollRect* View() const;

    float currentCharCheckTemp = 0;  // half the pitch
    bool lerping = false;            // a glide is under way
    bool holdingRect = false;        // the pointer is held down
    bool buttonPressed = false;      // a step was accepted less than the lock time ago
};
}  // namespace velmora
