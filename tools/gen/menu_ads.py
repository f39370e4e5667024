# The main menu's three rewarded-video buttons: free coins beside the coin counter, a free
# life beside the lives counter, and skipping the current level in the lower left corner.
# menu_scene.py adds them to the menu canvas with add_buttons(ui, button, click); run on its
# own, this module writes (or with --check checks) the menu scene through menu_scene.py.
#   python3 tools/gen/menu_ads.py [--check]
import pathlib
import runpy

from generated import emit  # noqa: F401  (the menu scene is written through generated.emit)
from ui_nodes import image, rt

VIDEO_ICON = "art/ui/icons/icon_video.svg"
TOP_LEFT = {"anchorMin": [0, 1], "anchorMax": [0, 1]}
BOTTOM_LEFT = {"anchorMin": [0, 0], "anchorMax": [0, 0]}


def add_buttons(ui, button, click):
    """Appends the buttons to the canvas's children, built with the menu's own button()."""
    coins = button("FreeCoinsButton", [400, -65], "art/ui/button_round_green.svg", [100, 100],
                   [click("FreeCoinAds")], icon=VIDEO_ICON)
    coins["components"][0].update(TOP_LEFT)
    health = button("FreeHealthButton", [400, -175], "art/ui/button_round_green.svg", [100, 100],
                    [click("FreeHealthAds")], icon=VIDEO_ICON)
    health["components"][0].update(TOP_LEFT)
    skip = button("SkipLevelButton", [230, 110], "art/ui/button_pill_green.svg", [380, 120],
                  [click("SkipLevelIcinReklamGoster")], label="SKIP LEVEL", font=40)
    skip["components"][0].update(BOTTOM_LEFT)
    # The label leaves room on the left for the video sign.
    skip["children"][-1]["components"][0]["anchoredPosition"] = [30, -6]
    skip["children"].append({"name": "Icon", "components": [rt([-130, -2], [70, 70]), image(VIDEO_ICON)]})
    ui.extend([coins, health, skip])


if __name__ == "__main__":
    runpy.run_path(str(pathlib.Path(__file__).with_name("menu_scene.py")), run_name="__main__")
