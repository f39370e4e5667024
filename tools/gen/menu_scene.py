#!/usr/bin/env python3
# Writes assets/scenes/menu.json: the main menu world, its canvas and the surviving services.
# Run it from anywhere after editing; the scene file is what the game reads.
#   python3 tools/gen/menu_scene.py [--check]   (--check: fail if the committed file differs)
import json

from generated import emit, script_name
import ui_nodes
from ui_nodes import image, pressable, rt
import menu_ads
from menu_settings import settings_button, settings_screen
import menu_wheel  # the reward wheel's menu button and gift screen
import menu_entrance
import menu_shop
from menu_map import level_map, map_button

MENU = "Menu"  # the menu's manager object: buttons call it and click on its audio source


def text(s, size, color="#FFFFFF", align="MiddleCenter", outline=None, shadow=True):
    """The menu's labels: a thick outline and a drop shadow."""
    return ui_nodes.text(s, size, color, align, outline, offset=4, shadow=shadow)


def click(method, target=MENU, component=None):
    return ui_nodes.call(method, target, component)


def sound():
    return ui_nodes.click_sound(MENU)

def button(name, pos, sprite, size, calls, label=None, icon=None, scale=None, font=64, interactable=True):
    node = {"name": name, "components": [
        rt(pos, size), image(sprite, ray=True, aspect=False), pressable(calls, interactable=interactable), sound()],
        "children": []}
    if scale is not None: node["scale"] = [scale, scale, 1]
    if icon:
        node["children"].append({"name": "Icon", "components": [rt([0, -4], [size[1] * 0.62, size[1] * 0.62]), image(icon)]})
    if label:
        node["children"].append({"name": "Label", "components": [
            rt([0, -6], None, [0, 0], [1, 1]), *text(label, font, outline="#1C5A10")]})
        node["children"][-1]["components"][0]["sizeDelta"] = [-40, -20]
    return node

# ---- world --------------------------------------------------------------------------------
bg = {"name": "Background", "children": []}
for i, layer in enumerate(["sky", "clouds", "hills_far", "hills_near"]):
    bg["children"].append({"name": layer, "position": [0, 0.0 if layer != "clouds" else 1.2, 10 - i], "components": [
        {"type": "SpriteRenderer", "sprite": f"art/backgrounds/forest/{layer}.svg", "size": [21.8, 10.9],
         "sortingLayerName": "Background", "sortingOrder": i}]})
bg["children"].append({"name": "Ground", "position": [0, -4.1, 5], "components": [
    {"type": "SpriteRenderer", "sprite": "art/backgrounds/forest/menu_ground.svg", "size": [24, 3.5],
     "sortingLayerName": "Background", "sortingOrder": 10},
    {"type": "BoxCollider", "size": [24, 2.7], "offset": [0, -0.35]}]})
# Walls keep the rolling ball on screen.
for side, x in (("Left", -10.1), ("Right", 10.1)):
    bg["children"].append({"name": "Wall" + side, "position": [x, 0, 0], "components": [
        {"type": "BoxCollider", "size": [0.4, 12]}]})

ball_anchor = {"name": "MenuBall", "position": [-4.4, -0.6, 0]}

# ---- the canvas ---------------------------------------------------------------------------
ui = []
ui.append({"name": "Title", "components": [rt([0, 360], [1400, 220]), *text("ROLLIVAN", 190, "#FFD84A", outline="#A8560A")]})
ui.append({"name": "LevelRibbon", "components": [rt([0, 190], [720, 124]), image("art/ui/ribbon.svg")], "children": [
    {"name": "LevelTxt", "scale": [0, 0, 1], "components": [rt([0, 8], [600, 100]), *text("LEVEL 1", 72, "#FFFFFF", outline="#7E350A")]}]})
ui.append({"name": "StarSystem", "scale": [0, 0, 1], "components": [rt([0, 70], [620, 120])], "children": [
    {"name": "Bar", "prefab": "prefabs/ui/Slider.json",
     "components": [rt([0, 0], [560, 64]), {"type": "Slider", "interactable": False, "value": 0}],
     "override": {"Handle Area": {"active": False}}},
    {"name": "Goal", "components": [rt([310, 4], [110, 110]), image("art/ui/star_full.svg")]},
    {"name": "Caption", "components": [rt([0, -62], [620, 50]), *text("PROGRESS", 36, "#FFFFFF", outline="#1D69B0")]}]})
ui.append(button("PlayButton", [0, -250], "art/ui/button_pill_green.svg", [480, 180],
                 [click("OyunaBasla")], label="PLAY", font=96, scale=0))
ui.append(map_button())
# The label fits inside the pill's straight part, clear of its round ends.
ui.append(button("MoreGamesButton", [-230, 110], "art/ui/button_pill_orange.svg", [380, 120],
                 [click("QuellixClick")], label="MORE GAMES", font=36, scale=0))
ui[-1]["components"][0].update({"anchorMin": [1, 0], "anchorMax": [1, 0]})
ui[-1]["children"][-1]["components"][1]["color"] = "#FFFFFF"
# Corner pieces hang from their corners, so narrower windows keep them on screen.
TOP_LEFT = dict(amin=[0, 1], amax=[0, 1])
ui.append({"name": "CoinCounter", "components": [rt([190, -65], [300, 96], **TOP_LEFT), image("art/ui/hud_plate.svg", aspect=False)],
           "children": [
               {"name": "Icon", "components": [rt([-110, 0], [84, 84]), image("art/ui/coin.svg")]},
               {"name": "CoinTxt", "components": [rt([30, 0], [220, 80]), *text(" 00", 56, "#FFF07A", outline="#7E350A")]}]})
# The lives badge: a plate and, over its left end, the selected skin's face (LivesBadgeFace
# fills the pieces from the skin's template; Pellino's until then). The plate is drawn
# 1.25 times its 200 x 84 art, whose 64-unit ball sits 60 units left of and 6 above its centre.
FACE_PIECES = [("Body", "pellino_body"), ("Shine", "pellino_shine"), ("Cheeks", "pellino_cheeks"), ("Detail", None),
               ("Eyes", "pellino_eyes_open"), ("Brows", "pellino_brows_neutral"), ("Mouth", "pellino_mouth_smile")]


def lives_face(scale):
    pieces = [{"name": name, **({} if art else {"active": False}),
               "components": [rt([0, 0], [0, 0], [0, 0], [1, 1]),
                              image(f"art/balls/pellino/{art}.svg" if art else "art/balls/pellino/pellino_body.svg")]}
              for name, art in FACE_PIECES]
    return {"name": "Face", "components": [rt([-60 * scale, 6 * scale], [64 * scale, 64 * scale]), {"type": "LivesBadgeFace"}],
            "children": pieces}


ui.append({"name": "HealthCounter", "components": [rt([165, -175], [250, 105], **TOP_LEFT), image("art/ui/lives_badge_plate.svg")],
           "children": [
               lives_face(1.25),
               {"name": "HealthTxt", "components": [rt([40, 0], [150, 80]), *text("x 3", 56, "#FFFFFF", outline="#7E0F22")]}]})
ui.append(settings_button())
ui.append(menu_wheel.gift_button())

# Game-reset screen: after the last level, offers to start over. The whole screen (its
# shade and panel) is the menu's GameResetTransform: shown, it drops from above to 0.
reset = {"name": "GameReset", "active": False, "position": [0, 1400, 0], "components": [rt([0, 1400], [1920, 1080])], "children": [
    {"name": "Shade", "components": [rt([0, 0], [0, 0], [0, 0], [1, 1]), {"type": "Image", "color": [0.05, 0.1, 0.2, 0.55], "raycastTarget": True}]},
    {"name": "Panel", "components": [rt([0, 0], [900, 700]), image("art/ui/panel.svg", aspect=False)], "children": [
        {"name": "Caption", "components": [rt([0, 272], [700, 100]), *text("START OVER?", 64, "#FFFFFF", outline="#7E350A")]},
        {"name": "Body", "components": [rt([0, 40], [740, 300]),
            {"type": "Text", "text": "You have finished every level!\nPlay again from level 1?\nYour coins, lives and balls stay.",
             "fontSize": 46, "color": "#7E350A", "alignment": "MiddleCenter", "raycastTarget": False, "lineSpacing": 1.15}]},
        button("Yes", [-180, -230], "art/ui/button_pill_green.svg", [300, 115], [click("OyunuSifirla")], label="YES", font=60),
        button("No", [180, -230], "art/ui/button_pill_orange.svg", [300, 115], [click("GameResetScreenKapat")], label="NO", font=60)]}]}
ui.append(reset)

# Rating prompt.
stars = []
for i in range(5):
    stars.append({"name": f"Star_{i}", "components": [
        rt([-260 + 130 * i, 0], [120, 120]), image("art/ui/star_empty.svg", ray=True),
        {"type": "Button", "transition": "Scale", "pressedScale": 0.88,
         "onClick": [{"target": {"ref": "Canvas/RateScreen/RateUI"}, "method": "StarClicked", "mode": "Object",
                      "objectArgument": {"ref": f"Canvas/RateScreen/RateUI/Stars/Star_{i}"}}]}, sound()],
        "children": [{"name": "Filled", "components": [rt([0, 0], [120, 120]), image("art/ui/star_full.svg")]}]})
rate = {"name": "RateScreen", "active": False, "components": [rt([0, 0], [1920, 1080])], "children": [
    {"name": "Shade", "components": [rt([0, 0], [0, 0], [0, 0], [1, 1]), {"type": "Image", "color": [0.05, 0.1, 0.2, 0.55], "raycastTarget": True}]},
    {"name": "RateUI", "position": [0, 1600, 0], "components": [
        rt([0, 1600], [900, 700]), image("art/ui/panel.svg", aspect=False),
        {"type": "AudioSource", "output": "sfx"},
        {"type": "StarsPopup", "googlePlayBundleID": "com.rollivan.game",
         "starsHolder": {"ref": "Canvas/RateScreen/RateUI/Stars"}, "send": {"ref": "Canvas/RateScreen/RateUI/Send"},
         "RateUI": {"ref": "Canvas/RateScreen/RateUI"}, "mainBilgi": {"ref": "Canvas/RateScreen/RateUI/Body"},
         "FastQuickClip1": "audio/panel_in.wav", "FastQuickClip2": "audio/panel_out.wav"}], "children": [
        {"name": "Caption", "components": [rt([0, 272], [700, 100]), *text("RATE US", 64, "#FFFFFF", outline="#7E350A")]},
        {"name": "Body", "components": [rt([0, 110], [760, 200]),
            {"type": "Text", "text": "", "fontSize": 46, "color": "#7E350A", "alignment": "MiddleCenter", "raycastTarget": False},
            # The prompt's own colours are pale: a dark rim keeps them readable on the card.
            {"type": "Outline", "effectColor": "#7E350A", "effectDistance": [3, -3]}]},
        {"name": "Stars", "components": [rt([0, -50], [700, 140])], "children": stars},
        button("Send", [0, -235], "art/ui/button_pill_green.svg", [320, 115],
               [click("SendButtonClick", "Canvas/RateScreen/RateUI")], label="SEND", font=60, interactable=False),
        button("Close", [390, 290], "art/ui/button_round_red.svg", [110, 110],
               [click("RateUIKapat", "Canvas/RateScreen/RateUI")], icon="art/ui/icons/icon_close.svg")]}]}

menu_ads.add_buttons(ui, button, click)
# The rating prompt covers every menu button while it asks.
ui.append(rate)
ui.extend(menu_shop.canvas_nodes())
ui.append(menu_wheel.gift_screen())  # its shade covers every menu button
ui.append(level_map())  # the level map covers the whole menu, its buttons included
ui.append(settings_screen())  # over everything above
canvas = {"name": "Canvas", "prefab": "prefabs/ui/Canvas.json", "children": ui}

menu = {"name": "Menu", "components": [
    {"type": "AudioSource", "output": "sfx"},
    {"type": "MainMenuGui",
     "LevelTxt": {"ref": "Canvas/LevelRibbon/LevelTxt"}, "CointTxt": {"ref": "Canvas/CoinCounter/CoinTxt"},
     "HealthCTxt": {"ref": "Canvas/HealthCounter/HealthTxt"},
     "FastQuickClip1": "audio/panel_in.wav", "FastQuickClip2": "audio/panel_out.wav",
     "StarSystemSlider": {"ref": "Canvas/StarSystem/Bar"},
     "GameResetTransform": {"ref": "Canvas/GameReset"},
     "Balls": ["prefabs/balls/Pellino.json"],
     "MainMenuBallTransform": {"ref": "MenuBall"},
     "RateScreen": {"ref": "Canvas/RateScreen"}, "LevelMapTransform": {"ref": "Canvas/LevelMap"},
     "StarSystem": {"ref": "Canvas/StarSystem"},
     "SpinWheelButton": {"ref": menu_wheel.BUTTON_PATH}}]}
menu["components"][1].update(menu_shop.menu_fields())
# Which buttons pop in and which fly in; the wheel's gift button enters with the rest.
menu_entrance.wire(ui, menu["components"][1], also_pop_in=[menu_wheel.BUTTON_PATH])

# The music player every scene shares; the menu's loop is the scene's "music" property.
music = {"name": "MuzikCalar", "prefab": "prefabs/menus/MuzikCalar.json"}

scene = {"generatedBy": script_name(__file__), "properties": {"music": "audio/music_menu.wav"}, "objects": [
    {"name": "PlayerBilgiler", "components": [{"type": "PlayerBilgiler"}]},
    bg, ball_anchor, canvas, menu, music,
    {"name": "Notification", "components": [{"type": "Notification"}]},
    {"name": "LoadingScreen", "prefab": "prefabs/ui/LoadingScreen.json"},
    {"name": "WarningManager", "prefab": "prefabs/ui/WarningBanner.json"},
    {"name": "AdsManager", "prefab": "prefabs/ads/AdsManager.json"}, *menu_shop.scene_objects()]}
emit("assets/scenes/menu.json", json.dumps(scene, indent=1) + "\n", __file__)
