#!/usr/bin/env python3
# The main menu's reward wheel: writes its gift screen as a template,
# assets/prefabs/menus/GiftScreen.json, and gives tools/gen/menu_scene.py the two nodes it
# places on the menu's canvas (gift_button() and gift_screen()).
#   python3 tools/gen/menu_wheel.py [--check]   (--check: fail if the committed file differs)
#
# The wheel is interface art turned by its transform. Its physics is only contacts, in
# canvas units: the slices' trigger triangles and the pegs' trigger circles ride on the
# wheel's kinematic body, and the pointer's small circle, fixed above, touches them.
import json
import math

from generated import emit, script_name
from wheel_art import PEG_SIZE, RIM_INNER, RIM_OUTER, RIM_SIZE, SLICE_COLOURS, SLICE_RADIUS, SLICE_W

TEMPLATE = "prefabs/menus/GiftScreen.json"
BUTTON_PATH = "Canvas/SpinWheelButton"
SCREEN_PATH = "Canvas/GiftScreen"
HIDDEN_Y, SHOWN_Y = 1700, 32
ART = "art/ui/wheel/"

PEG_RING = (RIM_INNER + RIM_OUTER) / 2   # the pegs sit in the middle of the rim
PEG_ANGLES = (-7.5, 7.5, 22.5)          # a slice's three pegs, clockwise from its centre line
TRIGGER_REACH = PEG_RING + 40           # the slices' areas reach past the pegs to the pointer
WHEEL_LAYER = 5                          # "UI": far from the menu's ground and ball anyway


def rt(pos, size=None, amin=None, amax=None, pivot=None):
    c = {"type": "RectTransform", "anchoredPosition": pos}
    if size is not None: c["sizeDelta"] = size
    if amin: c["anchorMin"] = amin
    if amax: c["anchorMax"] = amax
    if pivot: c["pivot"] = pivot
    return c


def image(sprite, color=None, ray=False, aspect=True):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": ray, "preserveAspect": aspect}
    if color: c["color"] = color
    return c


def text(s, size, color="#FFFFFF", outline="#7E350A", width=None):
    t = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": "MiddleCenter",
         "raycastTarget": False, "horizontalOverflow": "Wrap" if width else "Overflow"}
    return [t, {"type": "Outline", "effectColor": outline, "effectDistance": [3, -3]},
            {"type": "Shadow", "effectColor": [0, 0, 0, 0.35], "effectDistance": [3, -5]}]


def click_sound():
    return {"type": "ButtonClickSound", "AudioSource": {"ref": "."}, "ClickSound": "audio/button_click.wav"}


def button(name, pos, sprite, size, target, method, label=None, font=60, ink="#1C5A10", icon=None, icon_at=None,
           active=True):
    node = {"name": name, "components": [
        rt(pos, size), image(sprite, ray=True, aspect=False),
        {"type": "Button", "transition": "Scale", "pressedScale": 0.92,
         "onClick": [{"target": {"ref": target}, "method": method}]}, click_sound()], "children": []}
    if not active: node["active"] = False
    if icon:
        s = size[1] * 0.6
        node["children"].append({"name": "Icon", "components": [rt(icon_at or [0, -4], [s, s]), image(icon)]})
    if label:
        node["children"].append({"name": "Label", "components": [rt([30 if icon else 0, -6], [size[0] - 60, size[1] - 20]),
                                                                  *text(label, font, outline=ink)]})
    return node


# ---- the wheel ---------------------------------------------------------------------------------
def polar(radius, degrees):
    """A point `degrees` clockwise from a slice's centre line, in the slice's own space."""
    a = math.radians(degrees)
    return [round(radius * math.sin(a), 2), round(radius * math.cos(a), 2)]


# A slice's pieces are placed from its apex (the wheel's centre), not from its middle.
AT_APEX = dict(amin=[0.5, 0], amax=[0.5, 0])


def peg(slice_index, k, degrees):
    return {"name": f"Peg_{k}", "layer": WHEEL_LAYER, "components": [
        rt(polar(PEG_RING, degrees), [PEG_SIZE, PEG_SIZE], **AT_APEX), image(ART + "wheel_peg.svg"),
        {"type": "CircleCollider", "radius": 13, "isTrigger": True},
        {"type": "PointCollider"}]}


def chunk(i):
    half = TRIGGER_REACH * math.tan(math.radians(22.5))
    path = f"WheelArea/Wheel/Chunks/Slice_{i}"
    return {"name": f"Slice_{i}", "layer": WHEEL_LAYER, "components": [
        # Pivot at the apex: the slice turns about the wheel's centre.
        rt([0, 0], [round(SLICE_W, 1), SLICE_RADIUS], pivot=[0.5, 0]),
        image(ART + "wheel_slice.svg", color=SLICE_COLOURS[i], aspect=False),
        {"type": "PolygonCollider", "isTrigger": True,
         "points": [[0, 0], [round(-half, 2), TRIGGER_REACH], [round(half, 2), TRIGGER_REACH]]},
        {"type": "ChunkSlice", "iconSpRend": {"ref": path + "/Icon"}, "spRend": {"ref": path},
         "valueText": {"ref": path + "/Value"},
         "pointCollider": [{"ref": f"{path}/Peg_{k}"} for k in range(len(PEG_ANGLES))]}],
        "children": [
            {"name": "Icon", "components": [rt([0, 282], [96, 96], **AT_APEX), image(ART + "prize_coins_1.svg")]},
            {"name": "Value", "components": [rt([0, 196], [200, 70], **AT_APEX), *text("", 42, outline="#4A1608")]},
            *[peg(i, k, a) for k, a in enumerate(PEG_ANGLES)]]}


def curve():
    # Fast at first, slowing to rest: never past the target and back, so the slice the
    # pointer entered last is the one it stops in.
    return {"keys": [{"time": 0, "value": 0, "outTangent": 2.5}, {"time": 1, "value": 1, "inTangent": 0}]}


wheel = {"name": "Wheel", "layer": WHEEL_LAYER, "components": [
    rt([0, 0], [2 * SLICE_RADIUS, 2 * SLICE_RADIUS]),
    {"type": "Rigidbody", "bodyType": "Kinematic"},
    {"type": "SpinWheel",
     "RewardedScreen": {"ref": "RewardScreen"}, "RewardTxt": {"ref": "RewardScreen/Panel/RewardTxt"},
     "RewardIconRenderer": {"ref": "RewardScreen/Panel/Icon"},
     "pointHitSound": "audio/wheel_tick.wav", "chunksParent": {"ref": "WheelArea/Wheel/Chunks"},
     "pointSp": [ART + "wheel_peg.svg", ART + "wheel_peg_lit.svg"],
     "chunkSp": [ART + "wheel_slice.svg", ART + "wheel_slice_lit.svg"],
     "animationCurve": curve(), "loseSound": "audio/lose.wav",
     "prizeSoundSource": {"ref": "."}, "CoinClip": "audio/cash_register.wav", "OlumluSes": "audio/win.wav"}],
    "children": [{"name": "Chunks", "components": [rt([0, 0], [0, 0])], "children": [chunk(i) for i in range(8)]}]}

# The pointer's tip touches the pegs' ring at the top; the wheel turns under it.
POINTER_Y = PEG_RING + 48
wheel_area = {"name": "WheelArea", "scale": [0.9, 0.9, 1], "components": [rt([-360, -40], [RIM_SIZE, RIM_SIZE])], "children": [
    {"name": "Rim", "components": [rt([0, 0], [RIM_SIZE, RIM_SIZE]), image(ART + "wheel_rim.svg")]},
    wheel,
    {"name": "Hub", "components": [rt([0, 0], [180, 180]), image(ART + "wheel_hub.svg")]},
    button("HubButton", [0, 0], "art/ui/button_round_red.svg", [124, 124], ".", "SpinIcinReklamGoster",
           icon=ART + "wheel_video.svg", icon_at=[0, -3]),
    {"name": "Pointer", "layer": WHEEL_LAYER, "components": [
        rt([0, POINTER_Y], [96, 132]), image(ART + "wheel_pointer.svg"),
        {"type": "CircleCollider", "radius": 8, "offset": [0, PEG_RING - POINTER_Y]}]}]}

# ---- the reward screen -------------------------------------------------------------------------
reward_screen = {"name": "RewardScreen", "components": [rt([0, HIDDEN_Y], [1920, 1080])], "children": [
    {"name": "Shade", "components": [rt([0, 0], [0, 0], [0, 0], [1, 1]),
                                     {"type": "Image", "color": [0.05, 0.1, 0.2, 0.5], "raycastTarget": True}]},
    {"name": "Panel", "components": [rt([0, 0], [900, 700]), image("art/ui/panel.svg", aspect=False)], "children": [
        {"name": "Caption", "components": [rt([0, 272], [700, 100]), *text("REWARD", 64)]},
        {"name": "Burst", "components": [rt([0, 60], [420, 420]), image("art/ui/ray_burst.svg", color=[1, 1, 1, 0.8])]},
        {"name": "Icon", "components": [rt([0, 60], [210, 210]), image(ART + "prize_coins_1.svg")]},
        {"name": "RewardTxt", "components": [
            rt([0, -125], [760, 120]),
            {"type": "Text", "text": "", "fontSize": 46, "color": "#7E350A", "alignment": "MiddleCenter",
             "raycastTarget": False}]},
        button("OK", [0, -248], "art/ui/button_pill_green.svg", [300, 115], "WheelArea/Wheel", "RewardedScreenClose",
               label="OK", font=60)]}]}

# ---- the gift screen ---------------------------------------------------------------------------
spin_x = 480
template = {
    "generatedBy": script_name(__file__),
    "name": "GiftScreen",
    "components": [
        rt([0, HIDDEN_Y], [1920, 1080]),
        {"type": "AudioSource", "output": "sfx"},
        {"type": "UIManager", "GiftScreen": {"ref": "."}, "SpinArrow": {"ref": "SpinArrow"},
         "SpinButtonUI": [{"ref": "SpinButton"}, {"ref": "WheelArea/HubButton"}, {"ref": "FreeSpinButton"}],
         "spinBtnPaid": {"ref": "SpinButton"}}],
    "children": [
        {"name": "Shade", "components": [rt([0, 0], [0, 0], [0, 0], [1, 1]),
                                         {"type": "Image", "color": [0.05, 0.1, 0.2, 0.78], "raycastTarget": True}]},
        {"name": "Caption", "components": [rt([spin_x, 390], [720, 124]), image("art/ui/ribbon.svg")], "children": [
            {"name": "Label", "components": [rt([0, 8], [640, 100]), *text("LUCKY WHEEL", 64)]}]},
        wheel_area,
        {"name": "Info", "components": [rt([spin_x, 215], [620, 200]),
                                        *text("Spin the wheel and win coins or health!", 50, width=620)]},
        {"name": "SpinArrow", "scale": [0, 0, 1], "components": [rt([spin_x, 65], [100, 114]), image(ART + "wheel_hint_arrow.svg")]},
        button("SpinButton", [spin_x, -85], "art/ui/button_pill_green.svg", [440, 160], ".", "SpinIcinReklamGoster",
               label="SPIN", font=80, icon=ART + "wheel_video.svg", icon_at=[-130, -4]),
        button("FreeSpinButton", [spin_x, -85], "art/ui/button_pill_orange.svg", [440, 160], ".", "SpinIcinReklamGoster",
               label="FREE SPIN", font=64, ink="#7E350A"),
        button("Close", [850, 452], "art/ui/button_round_red.svg", [120, 120], ".", "GiftScreenKapat",
               icon="art/ui/icons/icon_close.svg"),
        reward_screen]}


def gift_button():
    """The menu's wheel button, among the menu's own buttons."""
    return {"name": "SpinWheelButton", "scale": [0, 0, 1], "components": [
        rt([-190, 40], [256, 256], [1, 0.5], [1, 0.5]), image(ART + "wheel_button.svg", ray=True),
        {"type": "Button", "transition": "Scale", "pressedScale": 0.92,
         "onClick": [{"target": {"ref": SCREEN_PATH}, "method": "GiftScreenAc"}]},
        {"type": "ButtonClickSound", "AudioSource": {"ref": "Menu"}, "ClickSound": "audio/button_click.wav"}],
        "children": [{"name": "Label", "components": [rt([0, -150], [420, 90]), *text("LUCKY SPIN", 64)]}]}


def gift_screen():
    """The gift screen, placed after every menu button so that its shade covers them all."""
    return {"name": "GiftScreen", "prefab": TEMPLATE}


if __name__ == "__main__":
    emit("assets/" + TEMPLATE, json.dumps(template, indent=1) + "\n", __file__)
