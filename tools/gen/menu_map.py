#!/usr/bin/env python3
# The main menu's level map: its button on the menu and its panel, a horizontally
# scrolling map of four sections with one button per level on the road through them.
# tools/gen/menu_scene.py puts both into assets/scenes/menu.json; running this script
# regenerates (or with --check, checks) that scene. The map's art and the road's points
# come from tools/gen/map_art.py.
#   python3 tools/gen/menu_map.py [--check]
import pathlib
import runpy

from generated import emit  # noqa: F401  (the scene is written by menu_scene.py's emit)
from map_art import HEIGHT, button_points, map_width, section_spans
from ui_nodes import call, click_sound, image, pressable, rt, text

PANEL = "Canvas/LevelMap"
CONTENT = PANEL + "/ScrollView/Viewport/MapContent"
VIEW_SIZE = [1780, HEIGHT]
MENU = "Menu"  # the menu's manager: the buttons call it and click on its audio source
BONUS_LEVELS, BOSS_LEVELS = (10, 20, 30), (14, 27, 40)


def label(s, size, ink):
    return text(s, size, outline=ink)


def on_click(method):
    return pressable([call(method, MENU)])


def map_button():
    """The menu's round map button, beside PLAY."""
    return {"name": "MapButton", "components": [
        rt([390, -250], [170, 170]), image("art/ui/button_round_blue.svg", ray=True, aspect=False),
        on_click("LevelMapActive"), click_sound(MENU)], "children": [
        {"name": "Icon", "components": [rt([0, -4], [104, 104]), image("art/ui/icons/icon_map.svg")]}]}


def level_button(level, x, y):
    """Level `level`'s button at (x, y) of its section (pixels from the top left)."""
    look = "orange" if level in BONUS_LEVELS else "red" if level in BOSS_LEVELS else "green"
    ink = {"orange": "#7E350A", "red": "#641016", "green": "#1C5A10"}[look]
    star = lambda name, pos, size, turn: {"name": name, "active": False, "rotation": turn, "components": [
        rt(pos, [size, size]), image("art/ui/star_full.svg")]}
    return {"name": f"Level{level:02d}", "components": [
        rt([x, -y], [132, 132], [0, 1], [0, 1]), image(f"art/ui/button_round_{look}.svg", ray=True, aspect=False),
        # A locked button is greyed: the lock sits on a dull stone, not on a bright button.
        {"type": "Button", "transition": "ColorTint", "pressedColor": [0.82, 0.82, 0.82, 1],
         "disabledColor": [0.5, 0.52, 0.58, 1]},
        click_sound(MENU)], "children": [
        {"name": "Number", "components": [rt([0, -2], [120, 100]), *label(str(level), 58, ink)]},
        {"name": "Lock", "active": False, "components": [rt([0, -4], [76, 76]), image("art/ui/map/icon_lock.svg")]},
        star("LeftStar", [-50, 62], 50, 18), star("MiddleStar", [0, 80], 58, 0), star("RightStar", [50, 62], 50, -18)]}


def wire_level_button(node, section_path):
    p = f"{section_path}/{node['name']}"
    node["components"].append({"type": "LevelButton",
                               "LeftStar": {"ref": p + "/LeftStar"}, "MiddleStar": {"ref": p + "/MiddleStar"},
                               "RightStar": {"ref": p + "/RightStar"}, "Lock": {"ref": p + "/Lock"},
                               "button": {"ref": p}, "numberText": {"ref": p + "/Number"}})
    return node


def sections():
    points = button_points()
    out = []
    for name, first, x0, width in section_spans():
        title = name.capitalize()
        count = sum(1 for x, _ in points if x0 <= x < x0 + width)
        buttons = [wire_level_button(level_button(first + i, points[first + i - 1][0] - x0, points[first + i - 1][1]),
                                     f"{CONTENT}/{title}") for i in range(count)]
        # Each section reaches 2 px under the next one, so no seam shows between them.
        out.append({"name": title, "components": [
            rt([x0, 0], [width + 2, HEIGHT], [0, 0.5], [0, 0.5], [0, 0.5]),
            # The section art catches presses so that a drag anywhere scrolls the map.
            image(f"art/ui/map/map_{name}.svg", ray=True, aspect=False)], "children": buttons})
    return out


def level_map():
    """The map panel (the menu's LevelMapTransform): shown and grown by LevelMapActive."""
    titles = [s["name"] for s in sections()]
    content = {"name": "MapContent", "components": [
        rt([0, 0], [map_width(), HEIGHT], [0, 0.5], [0, 0.5], [0, 0.5]),
        {"type": "MapMaker", "biomes": [{"ref": f"{CONTENT}/{t}"} for t in titles]},
        {"type": "MapController", "scrollToActiveButton": True}], "children": sections()}
    scroll = {"name": "ScrollView", "components": [
        rt([0, -40], VIEW_SIZE), {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": True},
        {"type": "ScrollRect", "content": {"ref": CONTENT}, "viewport": {"ref": PANEL + "/ScrollView/Viewport"},
         "horizontal": True, "vertical": False, "movementType": "Elastic", "inertia": True}], "children": [
        {"name": "Viewport", "components": [rt([0, 0], [0, 0], [0, 0], [1, 1]), {"type": "RectMask2D"}],
         "children": [content]}]}
    return {"name": "LevelMap", "active": False, "scale": [0, 0, 1], "components": [rt([0, 0], [1920, 1080])], "children": [
        {"name": "Shade", "components": [rt([0, 0], [0, 0], [0, 0], [1, 1]),
                                         {"type": "Image", "color": [0.05, 0.1, 0.2, 0.6], "raycastTarget": True}]},
        scroll,
        {"name": "Frame", "components": [rt([0, -40], [1840, 920]), image("art/ui/map/map_frame.svg", aspect=False)]},
        {"name": "Ribbon", "components": [rt([0, 440], [720, 124]), image("art/ui/ribbon.svg")], "children": [
            {"name": "Caption", "components": [rt([0, 8], [600, 100]), *label("LEVEL MAP", 64, "#7E350A")]}]},
        {"name": "Close", "components": [rt([860, 430], [120, 120]), image("art/ui/button_round_red.svg", ray=True, aspect=False),
                                         on_click("LevelMapKapat"), click_sound(MENU)], "children": [
            {"name": "Icon", "components": [rt([0, -4], [74, 74]), image("art/ui/icons/icon_close.svg")]}]}]}


if __name__ == "__main__":
    runpy.run_path(str(pathlib.Path(__file__).with_name("menu_scene.py")), run_name="__main__")
