#!/usr/bin/env python3
# Writes assets/prefabs/ui/PauseMenu.json: the in-level pause button and pause panel.
#   python3 tools/gen/pause_menu.py [--check]   (--check: fail if the committed file differs)
import json

from generated import emit, script_name
from ui_nodes import call, click_sound, image, pressable, rt, text

def label(s, size, color="#FFFFFF", outline="#7E350A"):
    return text(s, size, color, outline=outline, offset=4, shadow=True)

def round_button(name, pos, color, icon, method, size=150, icon_name="Icon"):
    return {"name": name, "components": [
        rt(pos, [size, size]),
        image(f"art/ui/button_round_{color}.svg", ray=True), pressable([call(method)], pressed_scale=0.9), click_sound(".")],
        "children": [{"name": icon_name, "components": [
            rt([0, -5], [size * 0.6, size * 0.6]),
            image(icon)]}]}

panel_children = [
    {"name": "Caption", "components": [rt([0, 272], [700, 100]), *label("PAUSED", 68)]},
    {"name": "SoundCaption", "components": [rt([-230, 150], [220, 50]), *label("SOUND", 34, "#7E350A", "#FFF4D8")]},
    {"name": "VibrationCaption", "components": [rt([0, 150], [220, 50]), *label("VIBRATION", 34, "#7E350A", "#FFF4D8")]},
    {"name": "MusicCaption", "components": [rt([230, 150], [220, 50]), *label("MUSIC", 34, "#7E350A", "#FFF4D8")]},
    round_button("Sound", [-230, 40], "blue", "art/ui/icons/icon_sound_on.svg", "SoundOpenClose"),
    round_button("Vibration", [0, 40], "blue", "art/ui/icons/icon_vibration_on.svg", "VibrateOpenClose"),
    round_button("Music", [230, 40], "blue", "art/ui/icons/icon_music_on.svg", "MusicOpenClose"),
    round_button("Home", [-230, -190], "red", "art/ui/icons/icon_home.svg", "GoToHome"),
    round_button("Resume", [0, -190], "green", "art/ui/icons/icon_play.svg", "PauseMenuKapat", size=180),
    round_button("Restart", [230, -190], "orange", "art/ui/icons/icon_restart.svg", "RestartLevel"),
]
# Buttons call the pause menu on the template's root.
for c in panel_children:
    for comp in c.get("components", []):
        if comp["type"] == "Button":
            comp["onClick"][0]["target"] = {"ref": "."}
        if comp["type"] == "ButtonClickSound":
            comp["AudioSource"] = {"ref": "."}

template = {
    "generatedBy": script_name(__file__),
    "name": "PauseMenu",
    "components": [
        {"type": "AudioSource", "output": "sfx"},
        {"type": "PauseMenu",
         "pauseMenuCanvas": {"ref": "PauseCanvas"},
         "PauseMenuTransform": {"ref": "PauseCanvas/Panel"},
         "SettingsImage": [{"ref": "PauseCanvas/Panel/Sound/Icon"}, {"ref": "PauseCanvas/Panel/Vibration/Icon"},
                           {"ref": "PauseCanvas/Panel/Music/Icon"}],
         "SettingsAIcon": ["art/ui/icons/icon_sound_on.svg", "art/ui/icons/icon_vibration_on.svg",
                           "art/ui/icons/icon_music_on.svg"],
         "SettingsPIcon": ["art/ui/icons/icon_sound_off.svg", "art/ui/icons/icon_vibration_off.svg",
                           "art/ui/icons/icon_music_off.svg"],
         "FastTransation1": "audio/panel_in.wav", "FastTransation2": "audio/panel_out.wav"}],
    "children": [
        {"name": "PauseButtonCanvas", "components": [
            {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 6}],
         "children": [
            {"name": "PauseButton", "components": [
                rt([-95, -265], [120, 120], [1, 1], [1, 1]),
                {"type": "Image", "sprite": "art/ui/button_round_orange.svg", "raycastTarget": True, "preserveAspect": True},
                {"type": "OnScreenButton", "buttonName": "Cancel"}],
             "children": [{"name": "Icon", "components": [
                rt([0, -4], [78, 78]),
                {"type": "Image", "sprite": "art/ui/icons/icon_pause.svg", "raycastTarget": False, "preserveAspect": True}]}]}]},
        {"name": "PauseCanvas", "active": False, "components": [
            {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 40}],
         "children": [
            {"name": "Shade", "components": [
                rt([0, 0], [0, 0], [0, 0], [1, 1]),
                {"type": "Image", "color": [0.05, 0.1, 0.2, 0.55], "raycastTarget": True}]},
            # The panel comes to rest at local y -198.5; its pivot sits low in the card
            # (0.245 of its height) so that it rests in the middle of the screen, not
            # against the bottom edge.
            {"name": "Panel", "components": [
                rt([0, 1200], [900, 700], pivot=[0.5, 0.245]),
                {"type": "Image", "sprite": "art/ui/panel.svg", "raycastTarget": True, "preserveAspect": False}],
             "children": panel_children}]}]}
emit("assets/prefabs/ui/PauseMenu.json", json.dumps(template, indent=1) + "\n", __file__)
