"""The camera and the save-picture dialog of "BoySelection" (used by dressup_scenes.py).

The shooting menu is the scene's round and forward buttons, each with a CanvasGroup: a shot makes them
transparent while the frame is read, so the picture shows the girl and not the controls. The camera
button takes the shot (TakeScreenShotAndSave.TakeShot on "Canvas/Camera"); a good shot opens the
save-picture dialog "Canvas/PopUps/PopUpDialogSavePicture" with the picture as its preview, which is
also the camera's pop-up. The dialog saves the picture into the player's album and shares it.

    camera = add_camera(children)              # children: the scene's own children under "Canvas"
    menu_canvas("BoySelection", children, **camera)

The dialog is on when the scene loads, so that its manager finds it by path (a lookup from the root
sees active objects only); the MenuManager switches it off on its first frame, before anything is drawn.
"""

from scenelib import (DIM, HEADER_SIZE, WHITE, button_obj, call, click_sound, close_button, comp, header_ribbon, image,
                      image_obj, menu_call, obj, popup, rect, STRETCH, text)

DIALOG = "Canvas/PopUps/PopUpDialogSavePicture"
CAMERA = "Canvas/Camera"
# The dialog's manager renames its object "DialogSavePictureManager" at set-up; the content names it so
# the camera and the buttons find it.
DIALOG_MANAGER = "Canvas/SavePictureDialog"
# Where the camera keeps every shot (app folder and album), and the album a picture is saved into.
CAMERA_FOLDER = "Velmora Camera"
ALBUM = "Velmora"
# The buttons that a shot hides, by name under "Canvas".
SHOOTING_MENU = ("HomeButton", "BackButton", "NextButton", "PrinceMenu", "ShopButton", "CameraButton")
# What else a shot hides, where the scene has it: the frame-rate label (shown with --show-fps) and the
# wardrobe's tools (the heart hanger that saves the look to the closet).
NEVER_IN_A_PICTURE = ("FpsLabel", "LookTools")

# The picture card: the tall frame of the girls' carousel at its own size (drawn one to one, the cheapest
# way), holding the preview at half the canvas's size on a white mat with a lilac edge.
CARD = (700, 1300)
MAT_EDGE = [0.78, 0.69, 0.95, 1]
PREVIEW = (540, 960)
BACKDROP = [round(c * t, 4) for c, t in zip((31 / 255, 14 / 255, 44 / 255, 0.6), DIM)]


def camera_button():
    """The round camera button in the top-right corner, across from the home button."""
    return button_obj("CameraButton", rect("top-right", pos=(-110, -110), size=(160, 160)), "ui/button_round",
                      [click_sound(), call(CAMERA, "TakeScreenShotAndSave", "TakeShot")], icon="ui/icon_camera",
                      extra_components=[comp("CanvasGroup")])


def _wide_button(name, x, caption, icon, calls):
    return button_obj(name, rect("bottom", pos=(x, 80), size=(300, 100)), "ui/button_wide", calls,
                      children=[image_obj("Icon", icon, rect("left", pos=(56, 2), size=(68, 68))),
                                obj("Caption", rect=rect("stretch", pos=(34, 4), size=(-80, 0)),
                                    # Shrinks where a language's word is longer than the button.
                                    components=[dict(text(caption, 46, WHITE, bold=True), bestFit=True)])])


def save_picture_dialog():
    """The dialog: its title on the header ribbon, the preview on a white mat, save and share below, the X
    at the card's edge. The names on the way to the title and the preview are the ones its manager looks
    up. Plain fills are colour-only images: a fill costs the software renderer far less than a stretched
    picture."""
    save = [click_sound(), call(CAMERA, "TakeScreenShotAndSave", "SaveScreenShot"),
            call(DIALOG_MANAGER, "DialogSavePictureManager", "SaveShownPicture", ALBUM),
            call(DIALOG_MANAGER, "DialogSavePictureManager", "SetDialogResult", True)]
    share = [click_sound(), call(DIALOG_MANAGER, "DialogSavePictureManager", "ShareShownPicture", ALBUM)]
    # The X closes the dialog; the relay on it notes that the dialog is no longer up.
    close = close_button(DIALOG, [menu_call("ChangePopUpType", 1), call("", "DialogBackPressResult", "SetState", False)],
                         pos=(40, -100))
    close["components"].append(comp("DialogBackPressResult"))
    body = [
        header_ribbon("HeaderHolder", "Your picture", rect("top", pos=(0, 40), size=HEADER_SIZE), text_name="TextHeader"),
        obj("ContentHolder", rect=rect("center", pos=(0, 50), size=(PREVIEW[0] + 28, PREVIEW[1] + 28)), children=[
            obj("TextBG", rect=STRETCH, components=[image(color=MAT_EDGE, raycast=False)], children=[
                obj("Mat", rect=rect("stretch", size=(-8, -8)), components=[image(color=WHITE, raycast=False)]),
                obj("RawImage", rect=rect("center", size=PREVIEW),
                    components=[comp("RawImage", color=[1, 1, 1, 1], raycastTarget=False)])])]),
        _wide_button("ButtonSave", -160, "Save", "ui/icon_save", save),
        _wide_button("ButtonShare", 160, "Share", "ui/icon_share", share),
        close,
    ]
    # Its ribbon lies over the scene's own title, so that one title shows.
    dialog = popup("PopUpDialogSavePicture", body, size=CARD, frame="ui/select_frame", active=True, holder_pos=(0, 80))
    # The backdrop as the other pop-ups' (their dim picture under their tint), as a plain fill.
    dialog["children"][0]["components"] = [image(color=BACKDROP, raycast=True)]
    # The card is glass: two more layers of it underneath keep the scene behind from showing through (at
    # the card's own size each is a plain copy).
    holder = dialog["children"][-1]
    holder["children"][:0] = [image_obj("Backing", "ui/select_frame", STRETCH,
                                        children=[image_obj("Backing2", "ui/select_frame", STRETCH)])]
    return dialog


def add_camera(children):
    """Adds the camera to a scene's children under "Canvas": a CanvasGroup on each button of the shooting
    menu, the camera button, the camera and the dialog's manager. Returns the menu_canvas() arguments that
    put the dialog among the pop-ups (switched off on the first frame)."""
    by_name = {c["name"]: c for c in children}
    hidden = list(SHOOTING_MENU) + [name for name in NEVER_IN_A_PICTURE if name in by_name]
    for name in hidden:
        components = by_name[name].setdefault("components", []) if name in by_name else None
        # The camera button brings its own; the tools have one already, for the closet's picture.
        if components is not None and not any(c.get("class") == "CanvasGroup" for c in components):
            components.append(comp("CanvasGroup"))
    # Drawn with the other buttons, below whatever the scene puts over them (its back pop-up).
    children.insert(children.index(by_name["NextButton"]) + 1, camera_button())
    children.append(obj("Camera", components=[comp(
        "TakeScreenShotAndSave", directoryName=CAMERA_FOLDER, CameraScreenshotPopUp=DIALOG, menuManager="Canvas",
        buttons=["Canvas/" + name for name in hidden], pictureDialog=DIALOG_MANAGER)]))
    children.append(obj(DIALOG_MANAGER.split("/")[-1], components=[comp("DialogSavePictureManager")]))
    return {"popups": [save_picture_dialog()], "disabled": [DIALOG]}
