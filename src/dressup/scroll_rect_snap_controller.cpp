/*
 * Turns drags, flings and step presses into a glide that ends on one of a fixed list of content
 * positions. OnCreated lays out the grid and computes those positions; OnFrame then reads the
 * pointer and the scroll velocity, chooses a target, rescales the characters near the centre,
 * moves the content and updates the step buttons, in that order. The step methods set a target and
 * the lerping flag and leave the movement to OnFrame. currentCharacter, newLerpPosition and
 * lerping are shared by these paths.
 */
#include "dressup/scroll_rect_snap_controller.h"

#include <cmath>
#include <stdexcept>

#include "core/global_variables.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "shell/menu_manager.h"
#include "shell/sound_manager.h"

namespace velmora {

void ScrollRectSnapController::Bind(ClassBinder<ScrollRectSnapController>& b) {
    using S = ScrollRectSnapController;
    b.Field("snapPositions", &S::snapPositions, Settable::No);
    b.Field("cellSizeX", &S::cellSizeX).Field("cellSizeY", &S::cellSizeY).Field("spacing", &S::spacing);
    b.Field("currentCharCheckTemp", &S::currentCharCheckTemp, Settable::No);
    b.Field("newLerpPosition", &S::newLerpPosition);
    b.Field("lerping", &S::lerping, Settable::No);
    b.Field("lerpingSpeed", &S::lerpingSpeed);
    b.Field("holdingRect", &S::holdingRect, Settable::No);
    b.Field("focusedElementScale", &S::focusedElementScale)
        .Field("unfocusedElementsScale", &S::unfocusedElementsScale);
    // Filled from the content's children when the object is created.
    b.Field("listOfCharacters", &S::listOfCharacters, Settable::No);
    b.Field("horizontalList", &S::horizontalList);
    b.Field("backwardButton", &S::backwardButton).Field("forwardButton", &S::forwardButton);
    b.Field("buttonPressed", &S::buttonPressed, Settable::No);
    b.Field("currentCharacter", &S::currentCharacter);
    b.Field("shadeUnfocusedCharacters", &S::shadeUnfocusedCharacters)
        .Field("shadePercentage", &S::shadePercentage);
    b.Field("shadeImages", &S::shadeImages);
    b.Op("ForwardButtonPressed", &S::ForwardButtonPressed)
        .Op("BackwardButtonPressed", &S::BackwardButtonPressed);
    b.Op("SetButtonActive", &S::SetButtonActive).Op("SetButtonInactive", &S::SetButtonInactive);
    b.Op("SelectCharacter", &S::SelectCharacter);
}

namespace {
bool IsZero(Vec2 v) {
    return v.x * v.x + v.y * v.y < 1e-10f;
}
}  // namespace

// Throws instead of returning null, so callers use the result unchecked; OnCreated also relies on
// it to prove that the content has a parent.
ScrollRect* ScrollRectSnapController::View() const {
    GameObject* viewport = gameObject().parent();
    ScrollRect* view = viewport ? viewport->Get<ScrollRect>() : nullptr;
    if (!view)
        throw std::runtime_error("the carousel content \"" + gameObject().Path() +
                                 "\" needs a parent with a ScrollRect");
    return view;
}

void ScrollRectSnapController::OnCreated() {
    currentCharacter = 0;
    lerping = false;
    buttonPressed = false;

    GameObject& content = gameObject();
    auto* grid = content.Get<GridLayoutGroup>();
    if (!grid)
        throw std::runtime_error("the carousel content \"" + content.Path() + "\" needs a GridLayoutGroup");
    ScrollRect* view = View();
    GameObject& viewport = *content.parent();

    // A cell size set on the grid wins over the controller's own; the fields then take it over, so
    // the arithmetic below matches the grid.
    if (IsZero(grid->cellSize))
        grid->cellSize = {cellSizeX, cellSizeY};
    else {
        cellSizeX = grid->cellSize.x;
        cellSizeY = grid->cellSize.y;
    }
    // The viewport shows exactly one cell.
    viewport.rect().SetSize({cellSizeX, cellSizeY});

    if (horizontalList) {
        view->horizontal = true;
        view->vertical = false;
        if (IsZero(grid->spacing))
            grid->spacing = {spacing, 0};
        else if (grid->spacing.x != 0)
            spacing = grid->spacing.x;
        grid->startAxis = GridLayoutGroup::Axis::Vertical;
        grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    } else {
        view->vertical = true;
        view->horizontal = false;
        if (IsZero(grid->spacing))
            grid->spacing = {0, spacing};
        else if (grid->spacing.y != 0)
            spacing = grid->spacing.y;
        grid->startAxis = GridLayoutGroup::Axis::Horizontal;
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    }
    grid->constraintCount = 1;

    // Cell extent along the scroll axis. With cells of 200 and spacing 20, neighbouring snap
    // positions lie 220 apart and the half kept here is 110.
    const float w = horizontalList ? cellSizeX : cellSizeY;
    currentCharCheckTemp = (w + spacing) * 0.5f;
    snapPositions.clear();
    for (auto& child : content.children()) listOfCharacters.push_back(child->handle());

    const int n = Count();
    const float length = static_cast<float>(n) * w + static_cast<float>(n - 1) * spacing;
    // The content starts off to one side; the scroll view's elastic return brings the first character in.
    RectTransform& r = content.rect();
    if (horizontalList) {
        r.SetSize({length, cellSizeY});
        r.anchoredPosition.x = length - 2 * spacing;
    } else {
        r.SetSize({cellSizeX, length});
        r.anchoredPosition.y = -(length - 2 * spacing);
    }
    // With no children snapPositions stays empty; OnFrame returns early on the same condition,
    // because it later reads front() and back().
    if (n == 0) return;

    if (shadeUnfocusedCharacters && static_cast<int>(shadeImages.size()) < n)
        engine().LogLine("ScrollRectSnapController: fewer shade images than characters on \"" +
                         content.Path() + "\"");
    // Three cells of 200 with spacing 20 make a length of 640, so the positions are 220, 0 and
    // -220: descending and symmetrical about zero, which DistanceFromCentring relies on.
    float s = length * 0.5f - w * 0.5f;
    snapPositions.push_back(s);
    SetScale(0, focusedElementScale);
    for (int i = 1; i < n; ++i) {
        s -= w + spacing;
        snapPositions.push_back(s);
        SetScale(i, unfocusedElementsScale);
        if (shadeUnfocusedCharacters) Shade(i, shadePercentage);
    }
    KeepButtonsToTheCentred();
}

void ScrollRectSnapController::KeepButtonsToTheCentred() {
    // The neighbours peek in at the sides, select buttons and all: a press on a dimmed girl's button must
    // not pick her. Their canvas groups still let the finger through to the cells, so a drag that starts on
    // a neighbour moves the row as before.
    for (int k = 0; k < Count(); ++k) {
        GameObject* o = listOfCharacters[static_cast<size_t>(k)].get();
        if (!o) continue;
        auto* group = o->Get<CanvasGroup>();
        if (!group) group = o->Add<CanvasGroup>();
        group->interactable = k == currentCharacter;
    }
}

// Each window reaches half a pitch to both sides and one unit more below, so rounding cannot open
// a gap between neighbours. With positions 220, 0 and -220 and a half pitch of 110, q = 109.5 lies
// in the first two windows and gives 0, q = 109 gives 1, and q = 331 gives -1.
int ScrollRectSnapController::WindowOf(float q) const {
    const float t = currentCharCheckTemp;
    for (size_t i = 0; i < snapPositions.size(); ++i)
        if (snapPositions[i] - t - 1 < q && q <= snapPositions[i] + t) return static_cast<int>(i);
    return -1;
}

// Falls linearly from the focused scale at d = 0 to the unfocused one at a full pitch, and max
// holds it there further out. With scales 1 and 0.5 and a pitch of 220, d = 110 gives |0.25 - 1| =
// 0.75, and d = 330 gives 0.25, raised to 0.5.
float ScrollRectSnapController::ScaleAt(float d) const {
    const float f = focusedElementScale, u = unfocusedElementsScale;
    const float pitch = std::fabs(2 * currentCharCheckTemp);
    if (pitch <= 0) return d == 0 ? f : u;
    return std::max(u, std::fabs(d * (f - u) / pitch - f));
}

// The same line from full brightness to shadePercentage, but without a floor: with 0.6 and a pitch
// of 220, d = 220 gives 0.6 and d = 330 gives 0.4.
float ScrollRectSnapController::ShadeAt(float d) const {
    const float p = shadePercentage;
    const float pitch = std::fabs(2 * currentCharCheckTemp);
    if (pitch <= 0) return d == 0 ? 1.f : p;
    return std::fabs(d * (1 - p) / pitch - 1);
}

float ScrollRectSnapController::SnapOf(int character) const {
    return snapPositions.at(static_cast<size_t>(horizontalList ? character : Count() - 1 - character));
}

// In a column character k snaps at index n - 1 - k, whose position is -s by symmetry, hence the
// plus sign. With 220, 0 and -220, character 0 is centred at y = -220: |-220 + 220| = 0.
float ScrollRectSnapController::DistanceFromCentring(int k, Vec3 p) const {
    const float s = snapPositions.at(static_cast<size_t>(k));
    return horizontalList ? std::fabs(p.x - s) : std::fabs(p.y + s);
}

Vec3 ScrollRectSnapController::ContentPosition() const {
    return gameObject().rect().LocalPosition();
}

void ScrollRectSnapController::SetScale(int k, float v) {
    if (GameObject* o = listOfCharacters.at(static_cast<size_t>(k)).get()) o->rect().localScale = {v, v, 1};
}

// Keeps the image's own alpha and passes over a missing or empty entry, so shadeImages may be
// shorter than the list of characters.
void ScrollRectSnapController::Shade(int k, float shade) {
    if (k < 0 || k >= static_cast<int>(shadeImages.size())) return;
    if (Image* img = shadeImages[static_cast<size_t>(k)].get())
        img->color = Color{shade, shade, shade, img->color.a};
}

// Outside all windows no glide starts and currentCharacter keeps its value; the scroll view has to
// bring the content back in range first.
void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
    const int i = WindowOf(Axis(ContentPosition()));
    if (i < 0) return;
    const float s = snapPositions[static_cast<size_t>(i)];
    newLerpPosition = horizontalList ? Vec3{s, 0, 0} : Vec3{0, s, 0};
    lerping = true;
    currentCharacter = CharacterOfSnap(i);
}

void ScrollRectSnapController::SetCurrentCharacter() {
    const int i = WindowOf(Axis(ContentPosition()));
    if (i >= 0) currentCharacter = CharacterOfSnap(i);
}

void ScrollRectSnapController::OnFrame() {
    const int n = Count();
    if (n == 0) return;
    ScrollRect* view = View();

    // 1. Pointer: while it is held the row follows the finger and only the centred character is tracked.
    const Input& in = engine().input();
    // Making the present position the target also ends a glide under way: step 5 then finds no
    // distance left and clears lerping. This is skipped during the step lock, since a held pointer
    // would otherwise cancel the step just accepted.
    if ((in.PointerPressedThisFrame() || in.PointerHeld()) && !buttonPressed) {
        holdingRect = true;
        SetCurrentCharacter();
        newLerpPosition = ContentPosition();
    }
    if (in.PointerReleasedThisFrame()) holdingRect = false;

    // 2. Snap once the row has slowed down.
    const float v = horizontalList ? view->velocity.x : view->velocity.y;
    // At rest this holds on each frame, so a glide of no length starts and ends within the same
    // call. During a glide the other branch runs: after a step, currentCharacter can name the old
    // character again until the row crosses into the next window.
    if (!lerping && !holdingRect && !std::isnan(v) && std::fabs(v) < kSnapVelocity)
        SetLerpPositionToClosestSnapPoint();
    else
        SetCurrentCharacter();
    KeepButtonsToTheCentred();

    // 3, 4. Scale (and shade) the centred character and its neighbours by their distance from centring.
    const int c = currentCharacter;
    // At either end the range covers the two outermost characters. With a single character, 0..1
    // is cut back to 0..0 below.
    int lo = c - 1, hi = c + 1;
    if (c <= 0)
        lo = 0, hi = 1;
    else if (c >= n - 1)
        lo = n - 2, hi = n - 1;
    lo = std::max(lo, 0);
    hi = std::min(hi, n - 1);
    const Vec3 p = ContentPosition();
    for (int k = lo; k <= hi; ++k) {
        const float d = DistanceFromCentring(k, p);
        const float scale = ScaleAt(d);
        SetScale(k, scale);
        // When both settings are equal the scale doubles as the shade; with a focused scale of 1
        // the two formulas agree up to one pitch.
        if (shadeUnfocusedCharacters)
            Shade(k, shadePercentage != unfocusedElementsScale ? ShadeAt(d) : scale);
    }

    // 5. Glide a fixed share of the remaining way each frame.
    if (lerping) {
        const Vec3 from = ContentPosition();
        // With a share of 0.1 and 220 to go, the row moves 22, then 19.8, and so on in ever
        // smaller steps; once less than one unit is left it is put exactly on the target. The
        // clamp prevents overshoot.
        const float t = Clamp01(lerpingSpeed);
        const Vec3 to = from + (newLerpPosition - from) * t;
        gameObject().rect().SetLocalPosition(to);
        if ((to - newLerpPosition).Length() < 1) {
            gameObject().rect().SetLocalPosition(newLerpPosition);
            view->velocity = {0, 0};
            lerping = false;
            // Only the centred character and its neighbours were rescaled above, so one passed in
            // a fling may still have an in-between scale.
            for (int k = 0; k < n; ++k)
                if (k != currentCharacter) SetScale(k, unfocusedElementsScale);
        }
    }

    // 6. A step button is usable while there is a character to step to. In a column the row's order is
    // reversed, so the two tests swap buttons.
    const float q = Axis(ContentPosition());
    // Half a spacing of tolerance counts as being at the end. With positions from 220 to -220 and
    // spacing 20, towardsLast is usable above -210 and towardsFirst below 210.
    const float half = std::fabs(spacing) * 0.5f;
    const Handle<GameObject>& towardsLast = horizontalList ? forwardButton : backwardButton;
    const Handle<GameObject>& towardsFirst = horizontalList ? backwardButton : forwardButton;
    if (towardsLast.WasSet()) {
        if (q > snapPositions.back() + half)
            SetButtonActive(towardsLast);
        else
            SetButtonInactive(towardsLast);
    }
    if (towardsFirst.WasSet()) {
        if (q < snapPositions.front() - half)
            SetButtonActive(towardsFirst);
        else
            SetButtonInactive(towardsFirst);
    }
}

// Refused at the last character and during the lock, so a quick double press moves one step.
// currentCharacter changes at once, which lets OnArrowKey read the new character straight after
// the call.
void ScrollRectSnapController::ForwardButtonPressed() {
    const int c = currentCharacter;
    if (c >= Count() - 1 || buttonPressed) return;
    buttonPressed = true;
    currentCharacter = c + 1;
    const Vec3 p = ContentPosition();
    newLerpPosition = horizontalList ? Vec3{SnapOf(c + 1), p.y, 0} : Vec3{p.x, SnapOf(c + 1), 0};
    lerping = true;
    StartSequence(ButtonPressed());
}

bool ScrollRectSnapController::OnArrowKey(Key key, Handle<GameObject>& focusNext) {
    const Key back = horizontalList ? Key::Left : Key::Up, forward = horizontalList ? Key::Right : Key::Down;
    // A refused step still counts as handled, and the focus then goes to the unchanged current
    // character.
    if (key == back)
        BackwardButtonPressed();
    else if (key == forward)
        ForwardButtonPressed();
    else
        return false;
    // The focus goes with the carousel to the girl in the centre.
    const size_t c = static_cast<size_t>(currentCharacter);
    if (c < listOfCharacters.size()) focusNext = listOfCharacters[c];
    return true;
}

void ScrollRectSnapController::BackwardButtonPressed() {
    const int c = currentCharacter;
    if (c <= 0 || buttonPressed) return;
    buttonPressed = true;
    currentCharacter = c - 1;
    const Vec3 p = ContentPosition();
    newLerpPosition = horizontalList ? Vec3{SnapOf(c - 1), p.y, 0} : Vec3{p.x, SnapOf(c - 1), 0};
    lerping = true;
    StartSequence(ButtonPressed());
}

// The lock ends by time, whether or not the glide has arrived.
Sequence ScrollRectSnapController::ButtonPressed() {
    co_await WaitSeconds(kStepLockSeconds);
    buttonPressed = false;
}

namespace {
// Both parts are looked up before either is changed, so a wrongly built button throws with its
// look untouched.
void SetStepButtonLook(const Handle<GameObject>& button, bool usable) {
    GameObject& b = *button;
    Image* icon = b.child(0)->Get<Image>();
    if (!icon)
        throw std::runtime_error("the step button \"" + b.Path() + "\" needs an Image on its first child");
    Button* press = b.Get<Button>();
    if (!press) throw std::runtime_error("the step button \"" + b.Path() + "\" has no Button");
    icon->color = usable ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.3f};
    press->interactable = usable;
}
}  // namespace

void ScrollRectSnapController::SetButtonActive(Handle<GameObject> button) {
    SetStepButtonLook(button, true);
}
void ScrollRectSnapController::SetButtonInactive(Handle<GameObject> button) {
    SetStepButtonLook(button, false);
}

// The globals are written before the scene change is requested, so they have already changed if
// the missing MenuManager makes this throw.
void ScrollRectSnapController::SelectCharacter(int index) {
    // Every newly chosen girl starts in pants 0, whatever the wardrobe recorded before.
    GlobalVariables::currentPants = 0;
    if (SoundManager* sound = SoundManager::Instance(engine())) sound->Play_ButtonClick();
    engine().LogLine("UBACI OVDE ZVUK");
    GlobalVariables::selectedCharacterIndex = index;
    GameObject* canvas = engine().Find("Canvas");
    MenuManager* menus = canvas ? canvas->Get<MenuManager>() : nullptr;
    if (!menus) throw std::runtime_error("SelectCharacter: no MenuManager on \"Canvas\"");
    menus->LoadSceneForward(kDressUpScene);
}

}  // namespace velmora
