#!/usr/bin/env python3
# The ball shop of the main menu: its button and its panel on a canvas of its own (both
# placed by menu_scene.py), the row template assets/prefabs/menus/ShopRow.json and the
# shop's own button and icon art.
#   python3 tools/gen/menu_shop.py [--check]   (writes or checks the row template and the art;
#   menu_scene.py writes the panel into the menu scene)
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from generated import emit  # noqa: E402
from ball_skins import CATALOGUE, template_path  # noqa: E402
from ui_nodes import call, click_sound, image, node, pressable, rt, text  # noqa: E402

ROW_TEMPLATE = "prefabs/menus/ShopRow.json"
# The shop has a canvas of its own, drawn over the menu's whatever the menu's canvas holds,
# under the banner, the loading screen and the video screen.
SHOP_CANVAS_ORDER = 5
PANEL = "ShopCanvas/ShopPanel"
VIEW = f"{PANEL}/Panel/ListFrame/BallsView"
HIDDEN_Y = 1500  # the panel rests above the screen until the shop button drops it in
CARD = [272, 362]  # six to a row, two rows on screen


def button(name, pos, size, sprite, calls, children):
    # The row's buttons play their own clips on the shop's source: no click sound of their own.
    # A tint, not a squeeze, so a skin the balance cannot pay for greys out.
    return node(name, [rt(pos, size), image(sprite, ray=True, aspect=False),
                       {"type": "Button", "transition": "ColorTint", "onClick": calls,
                        "disabledColor": [0.5, 0.5, 0.5, 1]}],
                children)


# ---- art ------------------------------------------------------------------------------------

def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n'


def glyph(shape_markup):
    """A white icon glyph over its own soft shadow, as the other icons are drawn."""
    shadow = shape_markup.replace("#FFFFFF", "#000000")
    return svg(64, 64, f'  <g transform="translate(0 3)" opacity="0.28">\n{shadow}  </g>\n{shape_markup}')


ICON_VIDEO = glyph('''  <rect x="6" y="16" width="36" height="32" rx="7" fill="#FFFFFF"/>
  <path d="M 44 26 L 58 18 L 58 46 L 44 38 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>
  <path d="M 19 24 L 31 32 L 19 40 Z" fill="#2F7FD0" stroke="#2F7FD0" stroke-width="3" stroke-linejoin="round"/>
''')
ICON_LOCK = glyph('''  <path d="M 20 28 L 20 20 A 12 12 0 0 1 44 20 L 44 28" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>
  <rect x="12" y="27" width="40" height="30" rx="7" fill="#FFFFFF"/>
  <circle cx="32" cy="40" r="4.5" fill="#C9701A"/>
  <rect x="30" y="41" width="4" height="9" rx="2" fill="#C9701A"/>
''')
CHECK_BADGE = svg(72, 72, '''  <circle cx="36" cy="38" r="32" fill="#1C5A10"/>
  <circle cx="36" cy="34" r="32" fill="#5BC236" stroke="#1C5A10" stroke-width="4"/>
  <ellipse cx="26" cy="20" rx="12" ry="6" fill="#FFFFFF" opacity="0.4" transform="rotate(-30 26 20)"/>
  <path d="M 21 35 L 32 46 L 52 24" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>
''')


def pill(top, bottom, rim, base):
    """A pill button in the colours given, cut like the green one."""
    return svg(320, 120, f'''  <defs>
    <linearGradient id="f" gradientUnits="userSpaceOnUse" x1="0" y1="8" x2="0" y2="106">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{bottom}"/>
    </linearGradient>
  </defs>
  <rect x="2" y="8" width="316" height="110" rx="56" fill="{rim}"/>
  <rect x="6" y="12" width="308" height="102" rx="52" fill="{base}"/>
  <rect x="6" y="4" width="308" height="100" rx="50" fill="url(#f)"/>
  <rect x="26" y="12" width="268" height="36" rx="18" fill="#FFFFFF" opacity="0.32"/>
  <ellipse cx="24" cy="54" rx="5" ry="10" fill="#FFFFFF" opacity="0.4"/>
''')


# A card: a cream plate with a thick warm outline and a soft sky window for the ball.
CARD_ART = svg(272, 362, '''  <defs>
    <linearGradient id="c" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="362">
      <stop offset="0" stop-color="#FFF8E6"/>
      <stop offset="1" stop-color="#FCE3B0"/>
    </linearGradient>
    <linearGradient id="w" gradientUnits="userSpaceOnUse" x1="0" y1="44" x2="0" y2="198">
      <stop offset="0" stop-color="#BDE8FF"/>
      <stop offset="1" stop-color="#7CC6F2"/>
    </linearGradient>
  </defs>
  <rect x="5" y="9" width="262" height="350" rx="28" fill="#A8560A" opacity="0.45"/>
  <rect x="5" y="4" width="262" height="348" rx="28" fill="url(#c)" stroke="#A8560A" stroke-width="6"/>
  <rect x="18" y="44" width="236" height="152" rx="20" fill="url(#w)" stroke="#3F8CC4" stroke-width="4"/>
  <ellipse cx="136" cy="180" rx="62" ry="9" fill="#2F6A9A" opacity="0.25"/>
''')

# The shop's coin plate is opaque: it sits on the title ribbon's tail, which must not show through.
COIN_PLATE = svg(220, 72, '''  <rect x="2" y="5" width="216" height="65" rx="32" fill="#7E350A" opacity="0.45"/>
  <rect x="2" y="2" width="216" height="64" rx="32" fill="#5A3418" stroke="#A8560A" stroke-width="4"/>
  <rect x="8" y="8" width="204" height="52" rx="26" fill="none" stroke="#FFFFFF" stroke-opacity="0.2" stroke-width="3"/>
''')

ART = {
    "art/ui/shop_coin_plate.svg": COIN_PLATE,
    "art/ui/icons/icon_video.svg": ICON_VIDEO,
    "art/ui/icons/icon_lock.svg": ICON_LOCK,
    "art/ui/check_badge.svg": CHECK_BADGE,
    "art/ui/button_pill_blue.svg": pill("#7CCBFF", "#2F86E0", "#123F7A", "#1F5FAE"),
    "art/ui/shop_card.svg": CARD_ART,
}


# ---- the row template -----------------------------------------------------------------------

def row_template():
    buy = button("Buy", [0, -70], [236, 78], "art/ui/button_pill_green.svg",
                 [call("BallBuy", "Buy", "BuyButtonBall")], [
                     node("CoinIcon", [rt([-78, 2], [48, 48]), image("art/ui/coin.svg")]),
                     node("PriceText", [rt([20, 0], [160, 64]), *text("00", 36, "#FFFFFF", outline="#1C5A10")]),
                     node("SelectText", [rt([0, 0], [220, 64]), *text("SELECT", 36, "#FFFFFF", outline="#1C5A10")], active=False),
                     node("SelectIcon", [rt([108, 30], [58, 58]), image("art/ui/check_badge.svg")], active=False)])
    buy["components"].append({"type": "BuyButtonBall",
                               "coinicon": {"ref": "Buy/CoinIcon"}, "selecticon": {"ref": "Buy/SelectIcon"},
                               "priceText": {"ref": "Buy/PriceText"}, "selectText": {"ref": "Buy/SelectText"},
                               "positiveclip": "audio/cash_register.wav", "negativeclip": "audio/negative.wav",
                               "selectclip": "audio/select.wav"})
    # The lock sits over the buy button while the skin waits for its level; it does nothing.
    unlock = node("Unlock", [rt([0, -70], [250, 78]), image("art/ui/button_pill_orange.svg", aspect=False)], [
        node("LockIcon", [rt([-92, 2], [44, 44]), image("art/ui/icons/icon_lock.svg")]),
        node("UnlockText", [rt([20, 0], [176, 66]), *text("Unlock at level 0", 26, "#FFFFFF", outline="#7E350A", best=(16, 26))])],
        active=False)
    ads = button("Ads", [0, -144], [236, 66], "art/ui/button_pill_blue.svg",
                 [call("GetFreeTryAndGetCoin", "Ads", "GetAdsButton")], [
                     node("VideoIcon", [rt([-82, 2], [46, 46]), image("art/ui/icons/icon_video.svg")]),
                     node("VideoIconSmall", [rt([-88, 2], [38, 38]), image("art/ui/icons/icon_video.svg")], active=False),
                     node("CoinIcon", [rt([-52, 2], [36, 36]), image("art/ui/coin.svg")], active=False),
                     node("ButtonText", [rt([22, 0], [160, 56]), *text("FREE TRY", 30, "#FFFFFF", outline="#123F7A")]),
                     node("CoinTextSpot", [rt([32, 0], [10, 10])])])
    ads["components"].append({"type": "GetAdsButton",
                               "adsImage": {"ref": "Ads/VideoIcon"}, "adsImage2": {"ref": "Ads/VideoIconSmall"},
                               "coinImage": {"ref": "Ads/CoinIcon"}, "buttonText": {"ref": "Ads/ButtonText"},
                               "buttontxtposition": {"ref": "Ads/CoinTextSpot"},
                               "positiveclip": "audio/power_up.wav", "selectclip": "audio/select.wav"})
    row = node("ShopRow", [
        rt([0, 0], CARD), image("art/ui/shop_card.svg", aspect=False),
        {"type": "ballOgeTutucu", "ogeismi": {"ref": "Name"}, "ogeprice": {"ref": "Buy/PriceText"}, "unlocklvltxt": {"ref": "Unlock/UnlockText"},
         "ballTransformPosition": {"ref": "Preview/Spot"}, "ballTransformParent": {"ref": "Preview"},
         "selectBallIcon": {"ref": "Buy/SelectIcon"}, "buybuton": {"ref": "Buy"}, "adsgetbutton": {"ref": "Ads"},
         "unlocklevelbutton": {"ref": "Unlock"}}], [
        node("Name", [rt([0, 153], [250, 44]), *text("", 30, "#7E350A")]),
        # The preview stands at the shop's preview scale; its window here is smaller.
        {**node("Preview", [rt([0, 61], [236, 152])], [node("Spot", [rt([0, -4], [10, 10])])]), "scale": [0.6, 0.6, 1]},
        buy, unlock, ads])
    return row


# ---- the panel in the menu scene ------------------------------------------------------------

def ball_list():
    return [{"ballismi": name, "ballid": i, "objectBall": template_path(name), "isLevelRequired": level > 0,
             "ballprice": price, "requiredLevel": level} for i, (name, _, price, level) in enumerate(CATALOGUE)]


def skin_templates():
    """Every skin's template in id order: the menu's and the levels' ball lists."""
    return [template_path(name) for name, _, _, _ in CATALOGUE]


def shop_panel():
    # The ball tab puts the view back at its rest, (0, 0) in its frame.
    view = node("BallsView", [
        rt([0, 0], [1740, 760]), {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
        {"type": "ScrollRect", "content": {"ref": f"{VIEW}/Viewport/Content"},
         "viewport": {"ref": f"{VIEW}/Viewport"}, "horizontal": False, "vertical": True,
         "movementType": "Elastic"}], [
        node("Viewport", [rt([0, 0], [0, 0], [0, 0], [1, 1]), {"type": "RectMask2D"}], [
            node("Content", [rt([0, 0], [0, 0], [0, 1], [1, 1], [0.5, 1]),
                             {"type": "GridLayoutGroup", "cellSize": CARD, "spacing": [14, 14], "columns": 6,
                              "paddingTop": 10, "paddingBottom": 10, "childAlignment": "UpperCenter", "fitContent": True}])])])
    tab = node("BallsTab", [rt([-640, 330], [300, 96]), image("art/ui/button_pill_orange.svg", [1, 1, 1, 0.75], ray=True, aspect=False),
                            pressable([call("BallsScreenAc", PANEL, "ShopMenu")], pressed_scale=0.94)],
               [node("Label", [rt([0, 2], [260, 80]), *text("BALLS", 46, "#FFFFFF", outline="#7E350A")])])
    tab["components"][1]["color"] = [1, 1, 1, 0.75]
    tab["children"][0]["components"][1]["color"] = "#FFE9C2"
    coins = node("Coins", [rt([640, 330], [300, 96]), image("art/ui/shop_coin_plate.svg", aspect=False)], [
        node("Icon", [rt([-110, 0], [84, 84]), image("art/ui/coin.svg")]),
        node("ShopCoinTxt", [rt([30, 0], [220, 80]), *text(" 00", 52, "#FFF07A", outline="#7E350A")])])
    close = node("Close", [rt([830, 410], [120, 120]), image("art/ui/button_round_red.svg", ray=True),
                           pressable([call("ShopKapat", "Menu")], pressed_scale=0.9), click_sound("Menu")],
                 [node("Icon", [rt([0, 2], [70, 70]), image("art/ui/icons/icon_close.svg")])])
    panel = node("Panel", [rt([0, -20], [1840, 980]), image("art/ui/panel.svg", ray=True, aspect=False)], [
        node("Title", [rt([0, 410], [900, 120]), *text("BALL SHOP", 84, "#FFD84A", outline="#A8560A")]),
        tab, coins, node("ListFrame", [rt([0, -62], [1740, 760])], [view]), close])
    return node("ShopPanel", [
        rt([0, HIDDEN_Y], [1920, 1080]),
        {"type": "AudioSource", "output": "sfx"},
        {"type": "ShopMenu", "CoinClip": "audio/coin_credit.wav", "OlumluSes": "audio/heart_gained.wav",
         "BallsButton": {"ref": f"{PANEL}/Panel/BallsTab"}, "balltxt": {"ref": f"{PANEL}/Panel/BallsTab/Label"},
         "BallsView": {"ref": f"{VIEW}"}, "ballContent": {"ref": f"{VIEW}/Viewport/Content"}},
        {"type": "BallsShop", "ballList": ball_list(), "ballOgeTutucuPrefab": ROW_TEMPLATE,
         "ballpanel": {"ref": f"{VIEW}/Viewport/Content"}, "MainMenuBallPosition": {"ref": "MenuBall"},
         "sescal": {"ref": PANEL}}], [
        node("Shade", [rt([0, 0], [0, 0], [0, 0], [1, 1]), {"type": "Image", "color": [0.05, 0.1, 0.2, 0.55], "raycastTarget": True}]),
        panel])


def shop_button():
    """The menu's button that drops the shop in."""
    return node("ShopButton", [
        rt([-230, 250], [330, 120], [1, 0], [1, 0]), image("art/ui/button_pill_blue.svg", ray=True, aspect=False),
        pressable([call("ShopMenuAc", "Menu")]), click_sound("Menu")], [
        node("Label", [rt([0, -4], [290, 90]), *text("SHOP", 52, "#FFFFFF", outline="#123F7A")])])


def canvas_nodes():
    """What the shop adds to the menu's canvas: its button."""
    return [shop_button()]


def menu_fields():
    """The main menu's fields that reach the shop."""
    return {"ShopMenuTransform": {"ref": PANEL}, "ShopCoinTxt": {"ref": f"{PANEL}/Panel/Coins/ShopCoinTxt"},
            "Balls": skin_templates()}


def scene_objects():
    """The shop's canvas with its panel, and the store-button switch (the menu's only store
    button is the sibling game's)."""
    canvas = {"name": "ShopCanvas", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": SHOP_CANVAS_ORDER}],
        "children": [shop_panel()]}
    return [canvas, {"name": "ButtonUpdate", "components": [
        {"type": "ButtonUpdate", "PLAYButton": {"ref": "Canvas/MoreGamesButton"}}]}]


def main():
    for path, body in ART.items():
        emit(f"assets/{path}", body, __file__)
    emit(f"assets/{ROW_TEMPLATE}", json.dumps(row_template(), indent=1) + "\n", __file__)


if __name__ == "__main__":
    main()
