# The main menu's entrance, as MainMenuGui plays it from its `Buttons` list: every entry
# but the last two pops in (scale 0 to its resting size), one a frame, in list order; then entries 3 and 4
# fly to the two `AdsButtonPosition` markers. Here those are the two video buttons beside
# the counters, coming in from off the left edge; the last two entries, the counters, are
# on screen from the first frame. menu_scene.py calls wire() once the canvas is complete;
# run on its own, this module writes (or with --check checks) the menu scene.
#   python3 tools/gen/menu_entrance.py [--check]
import pathlib
import runpy

from generated import emit  # noqa: F401  (the menu scene is written through generated.emit)

POP_IN = ["PlayButton", "StarSystem", "MapButton"]                 # entries 0..2
FLY_IN = [("FreeCoinsButton", "CoinVideoSpot"), ("FreeHealthButton", "HealthVideoSpot")]  # 3 and 4
POP_IN_AFTER = ["ShopButton", "MoreGamesButton", "SkipLevelButton", "SettingsButton"]
STAY = ["CoinCounter", "HealthCounter"]                            # the last two: not animated
OFF_LEFT_X = -140                                                  # where the flying buttons wait


def _rect(node):
    return next(c for c in node["components"] if c["type"] == "RectTransform")


def wire(ui, menu_fields, also_pop_in=()):
    """Sets the canvas nodes' starting poses and MainMenuGui's Buttons / AdsButtonPosition.
    `also_pop_in`: canvas paths of buttons other modules own that pop in after the rest."""
    nodes = {n["name"]: n for n in ui}
    pop_in_after = POP_IN_AFTER + [path.removeprefix("Canvas/") for path in also_pop_in]
    for name in POP_IN + [b for b, _ in FLY_IN] + pop_in_after:
        nodes[name]["scale"] = [0, 0, 1]
    for name, spot in FLY_IN:
        rect = _rect(nodes[name])
        marker = {k: v for k, v in rect.items() if k in ("type", "anchorMin", "anchorMax")}
        marker.update({"anchoredPosition": list(rect["anchoredPosition"]), "sizeDelta": [10, 10]})
        ui.append({"name": spot, "components": [marker]})
        rect["anchoredPosition"] = [OFF_LEFT_X, rect["anchoredPosition"][1]]
    order = POP_IN + [b for b, _ in FLY_IN] + pop_in_after + STAY
    menu_fields["Buttons"] = [{"ref": "Canvas/" + n} for n in order]
    menu_fields["AdsButtonPosition"] = [{"ref": "Canvas/" + spot} for _, spot in FLY_IN]


if __name__ == "__main__":
    runpy.run_path(str(pathlib.Path(__file__).with_name("menu_scene.py")), run_name="__main__")
