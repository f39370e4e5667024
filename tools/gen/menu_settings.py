#!/usr/bin/env python3
# The main menu's settings: the settings button and assets/prefabs/menus/SettingsScreen.json
# (the settings card, the two layout editors, the keyboard focus frame), the press
# animation of its choice buttons and the few icons it needs.
#   python3 tools/gen/menu_settings.py [--check]   (--check: fail if the committed files differ)
# tools/gen/menu_scene.py puts settings_button() and settings_screen() on the menu's canvas.
import json

from generated import emit, script_name
from ui_nodes import call, click_sound, image, pressable, rt, text

SCREEN = "prefabs/menus/SettingsScreen.json"
PRESS_ANIM = "anims/ui_button_press.json"
ICON_SETTINGS = "art/ui/icons/icon_settings.svg"
ICON_CHECK = "art/ui/icons/icon_check.svg"
FOCUS_FRAME = "art/ui/focus_frame.svg"

BROWN = "#7E350A"
CREAM = "#FFF4D8"
FULL = dict(amin=[0, 0], amax=[1, 1])


def label(s, size, color="#FFFFFF", outline=BROWN):
    return text(s, size, color, outline=outline)


def calls(*methods, target="."):
    return [call(m, target) for m in methods]


def button(name, pos, sprite, size, on_click, text=None, font=48, icon=None, pressed=True, source="."):
    comps = [rt(pos, size), image(sprite, ray=True, aspect=False),
             pressable(on_click, "Scale" if pressed else "None"),
             click_sound(source)]
    node = {"name": name, "components": comps, "children": []}
    if icon:
        node["children"].append({"name": "Icon", "components": [rt([0, -3], [size[1] * 0.6, size[1] * 0.6]), image(icon)]})
    if text:
        node["children"].append({"name": "Label", "components": [rt([0, -4], [size[0] - 40, size[1] - 20]), *label(text, font)]})
    return node


# ---- the settings card ----------------------------------------------------------------------

def choice(name, y, text, method):
    """A control scheme to pick: a pill with a check icon and a label the screen colours."""
    node = {"name": name, "components": [
        rt([-330, y], [420, 112]), image("art/ui/button_pill_orange.svg", ray=True, aspect=False),
        {"type": "Button", "transition": "None", "onClick": calls(method)},
        {"type": "Animator", "controller": PRESS_ANIM, "unscaledTime": True},
        {"type": "ClickButton", "buttonRoot": {"ref": f"Panel/Card/{name}"}},
        click_sound(".")], "children": [
        {"name": "Check", "components": [rt([-150, 0], [72, 72]), image(ICON_CHECK)]},
        {"name": "Label", "components": [rt([40, -4], [300, 90]), *label(text, 46)]}]}
    return node


def volume_row(name, y, text, handler):
    """A volume: caption, the step buttons and the slider in decibels between them."""
    path = f"Panel/Card/{name}Slider"
    minus = button(f"{name}Down", [-50, y], "art/ui/button_round_blue.svg", [96, 96],
                   [call("Decrease", path)], text="-", font=64)
    plus = button(f"{name}Up", [580, y], "art/ui/button_round_blue.svg", [96, 96],
                  [call("Increase", path)], text="+", font=64)
    slider = {"name": f"{name}Slider", "prefab": "prefabs/ui/Slider.json",
              "components": [rt([260, y], [480, 64]),
                             {"type": "Slider", "minValue": -80, "maxValue": 0, "value": 0, "transition": "None",
                              "onValueChanged": [{"target": {"ref": "."}, "method": handler}]},
                             {"type": "SliderButtons", "step": 5}]}
    caption = {"name": f"{name}Caption", "components": [rt([-330, y], [300, 70]), *label(text, 46, BROWN, CREAM)]}
    return [caption, minus, slider, plus]


card_children = [
    {"name": "Caption", "components": [rt([0, 372], [800, 110]), *label("SETTINGS", 72)]},
    {"name": "ControlsCaption", "components": [rt([-330, 242], [420, 60]), *label("CONTROLS", 38, BROWN, CREAM)]},
    choice("ButtonsChoice", 168, "BUTTONS", "NormalButonAktifEt"),
    choice("JoystickChoice", 36, "JOYSTICK", "JoyButonAktifEt"),
    button("EditButtons", [20, 168], "art/ui/button_pill_green.svg", [220, 100], calls("ButonKontrolEkranDuzenle"),
           text="EDIT", font=42),
    button("EditJoystick", [20, 36], "art/ui/button_pill_green.svg", [220, 100], calls("JoystikKontrolEkranDuzenle"),
           text="EDIT", font=42),
    {"name": "AutoAimCaption", "components": [rt([380, 242], [360, 60]), *label("AUTO AIM", 38, BROWN, CREAM)]},
    {"name": "AutoAim", "components": [
        rt([380, 100], [150, 150]), image("art/ui/button_round_blue.svg", ray=True),
        {"type": "Toggle", "isOn": True, "graphic": {"ref": "Panel/Card/AutoAim/On"}, "transition": "Scale",
         "pressedScale": 0.92,
         "onValueChanged": [{"target": {"ref": "."}, "method": "OtoAimToggleDegerDegis", "mode": "Dynamic"}]},
        click_sound(".")], "children": [
        {"name": "On", "components": [rt([0, 0], [0, 0], [0.2, 0.2], [0.8, 0.8]), image(ICON_CHECK)]}]},
    *volume_row("Music", -130, "MUSIC", "BackgroundMusicVolume"),
    *volume_row("Effects", -260, "EFFECTS", "SoundEffectVolume"),
    button("Close", [610, 380], "art/ui/button_round_red.svg", [110, 110], calls("SettingsKapat"),
           icon="art/ui/icons/icon_close.svg"),
]

panel = {"name": "Panel", "active": False, "components": [rt([0, 0], [0, 0], **FULL)], "children": [
    {"name": "Shade", "components": [rt([0, 0], [0, 0], **FULL),
                                     {"type": "Image", "color": [0.05, 0.1, 0.2, 0.6], "raycastTarget": True}]},
    {"name": "Card", "components": [rt([0, -10], [1500, 940]), image("art/ui/panel.svg", aspect=False)],
     "children": card_children}]}

# ---- the layout editors ---------------------------------------------------------------------
# The controls stand where the level's HUD puts them (same anchors, same places), so a
# control dragged here is found at the same spot of the screen in a level.

BUTTON_SET = [  # the button scheme: left, right, jump
    ("Left", [0, 0], [150, 150], 190, "art/ui/button_round_blue.svg", "art/ui/icons/icon_arrow_left.svg"),
    ("Right", [0, 0], [370, 150], 190, "art/ui/button_round_blue.svg", "art/ui/icons/icon_arrow_right.svg"),
    ("Jump", [1, 0], [-170, 160], 210, "art/ui/button_round_green.svg", "art/ui/icons/icon_arrow_up.svg"),
]
JOYSTICK_SET = [  # the joystick scheme: the stick, jump
    ("Stick", [0, 0], [250, 240], 300, "art/ui/joystick_base.svg", "art/ui/joystick_knob.svg"),
    ("Jump", [1, 0], [-170, 160], 210, "art/ui/button_round_green.svg", "art/ui/icons/icon_arrow_up.svg"),
]


def movable(name, anchor, pos, size, sprite, icon):
    inner = 0.5 if icon.endswith("knob.svg") else 0.56
    return {"name": name, "components": [
        rt(pos, [size, size], anchor, anchor), image(sprite, ray=True),
        {"type": "DraggableControl", "transition": "Scale", "pressedScale": 1.08,
         "onMoved": calls("ButonKonumlariniKaydet")}], "children": [
        {"name": "Icon", "components": [rt([0, 0], [size * inner, size * inner]), image(icon)]}]}


def default_marker(name, anchor, pos, size, *_):
    return {"name": name, "components": [rt(pos, [size, size], anchor, anchor)]}


def editor_panel(name, holder, defaults, controls):
    return {"name": name, "active": False, "components": [rt([0, 0], [0, 0], **FULL)], "children": [
        {"name": holder, "components": [rt([0, 0], [0, 0], **FULL)],
         "children": [movable(*c) for c in controls]},
        {"name": defaults, "components": [rt([0, 0], [0, 0], **FULL)],
         "children": [default_marker(*c) for c in controls]}]}


editor = {"name": "Editor", "active": False, "components": [rt([0, 0], [0, 0], **FULL)], "children": [
    # A level's backdrop behind the controls, so the player sees them as in play.
    *[{"name": name, "components": [rt([0, 0], [0, 0], **FULL),
                                    image(f"art/backgrounds/forest/{name}.svg", ray=name == "sky", aspect=False)]}
      for name in ("sky", "hills_far", "hills_near")],
    {"name": "Tint", "components": [rt([0, 0], [0, 0], **FULL),
                                    {"type": "Image", "color": [0.04, 0.08, 0.16, 0.25], "raycastTarget": False}]},
    {"name": "Hint", "components": [rt([0, 200], [1400, 80]),
                                    *label("Drag each control to where your thumbs rest", 48, "#FFFFFF")]},
    editor_panel("ButtonLayout", "Buton2Ana", "Buton2Tut", BUTTON_SET),
    editor_panel("JoystickLayout", "Buton1Ana", "Buton1Tut", JOYSTICK_SET),
    button("Reset", [-190, 380], "art/ui/button_pill_orange.svg", [300, 112], calls("ButonKonumlariniSifirla"),
           text="RESET", font=50),
    button("Done", [190, 380], "art/ui/button_pill_green.svg", [300, 112], calls("KontrollerDuzenleEkraniKapat"),
           text="DONE", font=50)]}


def refs(panel_name, holder, controls):
    return [{"ref": f"Editor/{panel_name}/{holder}/{c[0]}"} for c in controls]


screen = {
    "generatedBy": script_name(__file__),
    "name": "Settings",
    "components": [
        rt([0, 0], [0, 0], **FULL),
        {"type": "AudioSource", "output": "sfx"},
        {"type": "GameSettings",
         "Buton1": refs("JoystickLayout", "Buton1Ana", JOYSTICK_SET),
         "Buton2": refs("ButtonLayout", "Buton2Ana", BUTTON_SET),
         "Buton1Tut": refs("JoystickLayout", "Buton1Tut", JOYSTICK_SET),
         "Buton2Tut": refs("ButtonLayout", "Buton2Tut", BUTTON_SET),
         "Buton1Ana": {"ref": "Editor/JoystickLayout/Buton1Ana"},
         "Buton2Ana": {"ref": "Editor/ButtonLayout/Buton2Ana"},
         "AudioMix": {},
         "sliderMusic": {"ref": "Panel/Card/MusicSlider"},
         "sliderSfx": {"ref": "Panel/Card/EffectsSlider"},
         "Butonjoyskontrolicon": {"ref": "Panel/Card/JoystickChoice/Check"},
         "Butonjoystext": {"ref": "Panel/Card/JoystickChoice/Label"},
         "Butonnormalkontrolicon": {"ref": "Panel/Card/ButtonsChoice/Check"},
         "Butonnormaltext": {"ref": "Panel/Card/ButtonsChoice/Label"},
         "aktifcolor": "#FFFFFF", "pasifcolor": "#D9985F",
         "OtoAimToggle": {"ref": "Panel/Card/AutoAim"},
         "KontrollerAyarEkrani": {"ref": "Editor"},
         "ButonKontrol": {"ref": "Editor/ButtonLayout"},
         "JoystikKontrol": {"ref": "Editor/JoystickLayout"}},
        {"type": "SettingsPanel", "Panel": {"ref": "Panel"}},
        {"type": "MenuFocus", "FocusMark": {"ref": "FocusMark"},
         "BackButtons": [{"ref": "Editor/Done"}, {"ref": "Panel/Card/Close"}]}],
    "children": [panel, editor,
                 {"name": "FocusMark", "active": False, "components": [
                     rt([0, 0], [200, 200]),
                     {"type": "Image", "sprite": FOCUS_FRAME, "imageType": "Sliced", "sliceBorder": 40,
                      "raycastTarget": False}]}]}


def settings_button():
    """The menu's settings button, top right; it sits with the menu's own buttons, under
    every panel that opens over the menu."""
    gear = button("SettingsButton", [-120, -110], "art/ui/button_round_blue.svg", [150, 150],
                  [call("SettingsAc", "Canvas/Settings")],
                  icon=ICON_SETTINGS, source="Menu")
    gear["components"][0].update({"anchorMin": [1, 1], "anchorMax": [1, 1]})
    return gear


def settings_screen():
    """The settings screen, last on the menu's canvas so that it covers the menu."""
    return {"name": "Settings", "prefab": SCREEN}


# ---- the press animation and the art --------------------------------------------------------

press = {
    "generatedBy": script_name(__file__),
    "clips": {"pressed": {"length": 0.24, "curves": [
        {"path": "", "property": "scale.x", "interpolation": "smooth", "keys": [[0, 1], [0.08, 0.88], [0.24, 1]]},
        {"path": "", "property": "scale.y", "interpolation": "smooth", "keys": [[0, 1], [0.08, 0.88], [0.24, 1]]}]}},
    "states": [{"name": "Idle"}, {"name": "ButtonPressed", "clip": "pressed"}],
    "defaultState": "Idle",
    "transitions": [{"from": "ButtonPressed", "to": "Idle", "exitTime": 1}]}

SHADOWED = '''<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <g transform="translate(0 3)" opacity="0.28">
  {shape}
  </g>
  {shape_white}
</svg>
'''

GEAR_TEETH = " ".join(
    f'<rect x="27" y="4" width="10" height="14" rx="2" fill="{{c}}" transform="rotate({a} 32 32)"/>' for a in range(0, 360, 45))
GEAR = (GEAR_TEETH + ' <circle cx="32" cy="32" r="17" fill="{c}"/> '
        '<circle cx="32" cy="32" r="7" fill="#2F6FB8"/>')
CHECK = ('<path d="M 14 33 L 27 46 L 51 19" fill="none" stroke="{c}" stroke-linejoin="round" '
         'stroke-linecap="round" stroke-width="10"/>')


def icon_svg(shape):
    return SHADOWED.format(shape=shape.replace("{c}", "#000000"), shape_white=shape.replace("{c}", "#FFFFFF"))


FRAME_SVG = '''<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <rect x="6" y="6" width="108" height="108" rx="30" fill="none" stroke="#FFFFFF" stroke-width="10"/>
  <rect x="16" y="16" width="88" height="88" rx="22" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="4"/>
</svg>
'''


def main():
    emit("assets/" + SCREEN, json.dumps(screen, indent=1) + "\n", __file__)
    emit("assets/" + PRESS_ANIM, json.dumps(press, indent=1) + "\n", __file__)
    emit("assets/" + ICON_SETTINGS, icon_svg(GEAR), __file__)
    emit("assets/" + ICON_CHECK, icon_svg(CHECK), __file__)
    emit("assets/" + FOCUS_FRAME, FRAME_SVG, __file__)


if __name__ == "__main__":
    main()
