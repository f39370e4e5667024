#!/usr/bin/env python3
# Writes the templates a boss arena places beside its boss (under assets/prefabs/bosses/):
#   BossLevel.json      the boss level manager with its power-up panel (double health and
#                       double damage for a video each, then START) and the entrance effect;
#                       place it where the boss stands: the effect grows there
#   BossHealthBar.json  the boss's health bar at the top of the screen, and the point above
#                       the screen it leaves for once the boss is dead
#   BossCoins.json      the coin reward, hidden until the boss dies (the manager pulls it in)
#   BossExitDoor.json   the exit door (prefabs/flow/ExitDoor.json) shut until the manager
#                       opens it, with the glow it shows at the door then
# A map links them with object properties: the boss's HealthSlider, BossHealthStats and
# tempKonum point into the health bar ("#id/Stats/Slider"), the manager's LevelFinishParticle
# at the door's glow ("#id/FinishGlow").
#   python3 tools/gen/boss_level_prefabs.py [--check]
import json
import math
import pathlib

from generated import emit, script_name

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
PANEL_SHOWN_Y, PANEL_GONE_Y = -187, 1800  # the manager's tween targets, canvas units
START_BUTTON = (0, -170)  # on the panel; the panel's centre is PANEL_SHOWN_Y below the screen's


def rt(pos, size=None, amin=None, amax=None, pivot=None):
    c = {"type": "RectTransform", "anchoredPosition": pos}
    if size is not None: c["sizeDelta"] = size
    if amin: c["anchorMin"] = amin
    if amax: c["anchorMax"] = amax
    if pivot: c["pivot"] = pivot
    return c


def label(s, size, color="#FFFFFF", outline="#7E350A"):
    return [{"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": "MiddleCenter",
             "raycastTarget": False, "horizontalOverflow": "Overflow"},
            {"type": "Outline", "effectColor": outline, "effectDistance": [4, -4]}]


def image(sprite, raycast=False, **extra):
    return dict({"type": "Image", "sprite": sprite, "raycastTarget": raycast, "preserveAspect": True}, **extra)


def click(method):
    return [{"type": "Button", "transition": "Scale", "pressedScale": 0.9, "onClick": [{"target": {"ref": "."}, "method": method}]},
            {"type": "ButtonClickSound", "AudioSource": {"ref": "."}, "ClickSound": "audio/button_click.wav"}]


def power_up(name, x, icon, caption, method):
    """A card: the power-up's icon and caption, a video button, and the tick shown once granted."""
    return {"name": name, "components": [rt([x, 10], [240, 250])], "children": [
        {"name": "Icon", "components": [rt([0, 60], [120, 120]), image(icon)]},
        {"name": "Caption", "components": [rt([0, -20], [240, 50]), *label(caption, 40, "#7E350A", "#FFF4D8")]},
        {"name": "Video", "components": [rt([0, -90], [200, 84]),
                                         image("art/ui/button_pill_orange.svg", True, imageType="Sliced", sliceBorder=60,
                                               preserveAspect=False), *click(method)],
         "children": [{"name": "Play", "components": [rt([0, -3], [54, 54]), image("art/ui/icons/icon_play.svg")]}]},
        {"name": "Selected", "components": [rt([80, 110], [80, 80]), image("art/ui/icons/icon_check.svg", enabled=False)]},
    ]}


def boss_level():
    sx, sy = START_BUTTON
    panel = {"name": "Panel", "components": [
        rt([0, PANEL_GONE_Y], [760, 600]), image("art/ui/panel.svg", preserveAspect=False)],
        "children": [
            {"name": "Title", "components": [rt([0, 232], [600, 90]), *label("BOSS FIGHT", 56)]},
            power_up("DoubleHealth", -150, "art/ui/heart_full.svg", "x2 HEALTH", "DoubleHealthIcinReklamGoster"),
            power_up("DoubleDamage", 150, "art/ui/icons/icon_double_damage.svg", "x2 DAMAGE", "DoubleDamageIcinReklamGoster"),
            {"name": "Start", "components": [rt([sx, sy], [320, 110]),
                                             image("art/ui/button_pill_green.svg", True, imageType="Sliced", sliceBorder=60,
                                                   preserveAspect=False), *click("BoostersScreenKapat")],
             "children": [{"name": "Label", "components": [rt([0, 4], [300, 90]), *label("START", 52, outline="#1C5A10")]}]},
        ]}
    # The damage icon is white: it sits on a red round button face.
    dmg_icon = panel["children"][2]["children"][0]
    dmg_icon["children"] = [{"name": "Glyph", "components": [rt([0, -4], [70, 70]), image("art/ui/icons/icon_double_damage.svg")]}]
    dmg_icon["components"][1]["sprite"] = "art/ui/button_round_red.svg"
    # Buttons call the manager on the template's root.
    manager = {"type": "BossLevelManager",
               "BoostersScreen": {"ref": "BoostersCanvas/Panel"}, "BoostersCanvas": {"ref": "BoostersCanvas"},
               "StartEffect": {"ref": "StartEffect"},
               "SelectIconHealth": {"ref": "BoostersCanvas/Panel/DoubleHealth/Selected"},
               "SelectIconDamage": {"ref": "BoostersCanvas/Panel/DoubleDamage/Selected"},
               "SesCal": {"ref": "."},
               "FastClip1": "audio/fast_transition1.wav", "FastClip2": "audio/fast_transition2.wav",
               "PositiveClip": "audio/power_up.wav",
               "FastTransation1": "audio/panel_in.wav", "FastTransation2": "audio/panel_out.wav",
               "Balls": level_manager_balls()}
    return {"generatedBy": script_name(__file__), "name": "BossLevel",
            "components": [{"type": "AudioSource", "output": "sfx"}, manager],
            "children": [
                {"name": "BoostersCanvas", "active": False, "components": [
                    {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 20},
                    {"type": "Image", "color": [0.1, 0.05, 0.15, 0.45], "raycastTarget": True}],
                 "children": [panel]},
                # The entrance: a burst of light that grows behind the boss as it appears.
                {"name": "StartEffect", "active": False, "scale": [0, 0, 1], "components": [
                    {"type": "SpriteRenderer", "sprite": "art/ui/ray_burst.svg", "size": [6, 6], "sortingOrder": 28,
                     "color": "#FFF0B0C0"},
                    {"type": "AutoRotate", "speed": 40}]},
            ]}


def level_manager_balls():
    lm = json.loads((ASSETS / "prefabs/flow/LevelManager.json").read_text())
    for c in lm["components"]:
        if c["type"] == "LevelManager":
            return c["Balls"]
    return []


def health_bar():
    return {"generatedBy": script_name(__file__), "name": "BossHealthBar", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 4}],
        "children": [
            {"name": "Stats", "components": [rt([0, -215], [700, 96], [0.5, 1], [0.5, 1])], "children": [
                {"name": "Plate", "components": [rt([0, 0], [700, 96]), image("art/ui/hud_plate.svg", preserveAspect=False)]},
                {"name": "Skull", "components": [rt([-300, 0], [84, 84]), image("art/ui/button_round_red.svg")],
                 "children": [{"name": "Glyph", "components": [rt([0, -3], [50, 50]), image("art/ui/icons/icon_double_damage.svg")]}]},
                {"name": "Slider", "components": [
                    rt([40, 0], [540, 60]), image("art/ui/progress_frame.svg", imageType="Sliced", sliceBorder=30, preserveAspect=False),
                    {"type": "Slider", "fillRect": {"ref": "Stats/Slider/Fill Area/Fill"}, "minValue": 0, "maxValue": 1, "value": 1,
                     "transition": "None"}],
                 "children": [{"name": "Fill Area", "components": [rt([0, 0], [-16, -16], [0, 0], [1, 1])], "children": [
                     {"name": "Fill", "components": [rt([0, 0], [0, 0], [0, 0], [1, 1]),
                                                     image("art/ui/progress_fill.svg", imageType="Sliced", sliceBorder=17,
                                                           preserveAspect=False)]}]}]},
            ]},
            # Where the bar goes once the boss is dead: above the top edge.
            {"name": "Gone", "components": [rt([0, 200], [10, 10], [0.5, 1], [0.5, 1])]},
        ]}


def boss_coins():
    # Fourteen coins in two arcs over the boss's place; the manager's magnet pulls them in.
    coins = []
    for row, (n, r, y0) in enumerate(((8, 3.2, 0.4), (6, 2.2, 1.0))):
        for i in range(n):
            a = math.pi * (i + 0.5) / n
            coins.append({"name": f"Coin{row}{i}", "prefab": "prefabs/flow/Coin.json",
                          "position": [round(-r * math.cos(a), 3), round(y0 + r * 0.5 * math.sin(a), 3)]})
    return {"generatedBy": script_name(__file__), "name": "BossCoins", "active": False, "children": coins}


def exit_door():
    door = json.loads((ASSETS / "prefabs/flow/ExitDoor.json").read_text())
    door.pop("generatedBy", None)
    door["name"] = "BossExitDoor"
    for c in door["components"]:
        if c["type"].endswith("Collider"):
            c["enabled"] = False  # the manager opens the way in once the boss is gone
    door["children"].append({"name": "FinishGlow", "active": False, "position": [0, 0.2, 0.1], "components": [
        {"type": "SpriteRenderer", "sprite": "art/ui/ray_burst.svg", "size": [3.4, 3.4], "sortingOrder": -1, "color": "#FFF6B0A0"},
        {"type": "AutoRotate", "speed": 30}]})
    return dict({"generatedBy": script_name(__file__)}, **door)


def dumps(o):
    return json.dumps(o, indent=1) + "\n"


emit("assets/prefabs/bosses/BossLevel.json", dumps(boss_level()), __file__)
emit("assets/prefabs/bosses/BossHealthBar.json", dumps(health_bar()), __file__)
emit("assets/prefabs/bosses/BossCoins.json", dumps(boss_coins()), __file__)
emit("assets/prefabs/bosses/BossExitDoor.json", dumps(exit_door()), __file__)
