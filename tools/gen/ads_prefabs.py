#!/usr/bin/env python3
# Writes the rewarded-video templates: assets/prefabs/ads/AdsManager.json (the service every
# first scene holds), assets/prefabs/ads/SponsorScreen.json (the desktop's video: a trailer
# card for the game, a countdown, a progress bar and a close button) and
# assets/prefabs/objects/AdsRewardItem.json (the in-level pickup that offers a video).
#   python3 tools/gen/ads_prefabs.py [--check]   (--check: fail if the committed files differ)
import json

from ball_skins import CATALOGUE, template_path
from generated import emit, script_name


def rt(pos, size, amin=None, amax=None):
    c = {"type": "RectTransform", "anchoredPosition": pos, "sizeDelta": size}
    if amin: c["anchorMin"] = amin
    if amax: c["anchorMax"] = amax
    return c


def image(sprite=None, color=None, ray=False, aspect=True, **extra):
    c = {"type": "Image", "raycastTarget": ray, "preserveAspect": aspect}
    if sprite: c["sprite"] = sprite
    if color: c["color"] = color
    c.update(extra)
    return c


def text(s, size, color, outline=None):
    comps = [{"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": "MiddleCenter",
              "raycastTarget": False, "horizontalOverflow": "Overflow"}]
    if outline: comps.append({"type": "Outline", "effectColor": outline, "effectDistance": [4, -4]})
    comps.append({"type": "Shadow", "effectColor": [0, 0, 0, 0.35], "effectDistance": [3, -5]})
    return comps


def node(name, comps, children=None, **extra):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    n.update(extra)
    return n


# ---- the service --------------------------------------------------------------------------
# The game's players include children: ask the network for child-directed treatment.
ads_manager = {"generatedBy": script_name(__file__), "name": "AdsManager",
               "components": [{"type": "AdsManager", "cocuklaraYonelikReklamGoster": True}]}

# ---- the sponsor screen -------------------------------------------------------------------
# The trailer ball is Pellino's cut (docs/art.md 4.1) at 140 canvas units across. The screen
# dresses it in the selected skin when it opens (its body, cheeks, shine and detail, the
# face is every skin's); a skin without a detail leaves the Detail piece hidden.
BALL = 140 / 64
def piece(name, file, size, offset, **extra):
    w, h = size
    x, y = offset
    return node(name, [rt([x * BALL, -y * BALL], [w * BALL, h * BALL]), image(f"art/balls/pellino/{file}", aspect=False)],
                **extra)

ball = node("TrailerBall", [rt([0, -150], [140, 140])], [
    piece("Body", "pellino_body.svg", (64, 64), (0, 0)),
    piece("Cheeks", "pellino_cheeks.svg", (48, 10), (0, 7)),
    piece("Detail", "pellino_body.svg", (64, 64), (0, 0), active=False),
    piece("Eyes", "pellino_eyes_happy.svg", (40, 26), (0, -3)),
    piece("Brows", "pellino_brows_raised.svg", (40, 14), (0, -16)),
    piece("Mouth", "pellino_mouth_okey.svg", (32, 22), (0, 12)),
    piece("Shine", "pellino_shine.svg", (20, 16), (-16, -19)),
])

CARD_W, CARD_H = 1240, 620
scenery = [node(layer, [rt([0, 0], [0, 0], [0, 0], [1, 1]), image(f"art/backgrounds/forest/{layer}.svg", aspect=False)])
           for layer in ("sky", "clouds", "hills_far", "hills_near")]
card = node("Card", [rt([0, 20], [CARD_W + 40, CARD_H + 40]), image("art/ui/panel.svg", aspect=False)], [
    node("Trailer", [rt([0, 0], [CARD_W, CARD_H])], scenery + [
        node("Title", [rt([0, 215], [1000, 160]), *text("ROLLIVAN", 150, "#FFD84A", outline="#A8560A")]),
        node("Caption", [rt([0, 95], [1100, 90]), *text("ROLL, JUMP AND STOMP!", 64, "#FFFFFF", outline="#1D69B0")]),
        node("Star", [rt([-330, 0], [96, 96]), image("art/ui/star_full.svg")]),
        node("Coin", [rt([330, 0], [84, 84]), image("art/ui/coin.svg")]),
        ball,
    ]),
])

countdown = node("Countdown", [rt([0, 470], [800, 90]), *text("Reward in 8", 60, "#FFFFFF", outline="#7E350A")])
bar = node("Progress", [rt([0, -395], [780, 96]), image("art/ui/progress_frame.svg", aspect=False)], [
    node("Fill", [rt([0, 2], [741, 54]),
                  image("art/ui/progress_fill.svg", aspect=False, imageType="Filled", fillMethod="Horizontal", fillAmount=0)])])
sponsored = node("Sponsored", [rt([-760, 470], [340, 70]), *text("SPONSORED", 40, "#FFE9A8")])
close = node("CloseButton", [rt([850, 450], [110, 110]), image("art/ui/button_round_red.svg", ray=True, aspect=False),
                             {"type": "Button", "transition": "Scale", "pressedScale": 0.92,
                              "onClick": [{"target": {"ref": ""}, "method": "Close"}]}],
             [node("Icon", [rt([0, -4], [68, 68]), image("art/ui/icons/icon_close.svg")])])

# Above every canvas and the panels' display balls (sorting orders up to 305 on "UI").
sponsor_screen = {"generatedBy": script_name(__file__), "name": "SponsorScreen", "components": [
    {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 500},
    {"type": "SponsorScreen",
     "CountdownTxt": {"ref": "Countdown"}, "CountdownBar": {"ref": "Progress/Fill"},
     "TrailerBall": {"ref": "Card/Trailer/TrailerBall"}, "TrailerCaption": {"ref": "Card/Trailer/Caption"},
     "TrailerCoin": {"ref": "Card/Trailer/Coin"},
     "Balls": [template_path(name) for name, _, _, _ in CATALOGUE]}],
    "children": [
        # The shade takes every press, so nothing behind the screen can be used.
        node("Shade", [rt([0, 0], [0, 0], [0, 0], [1, 1]), {"type": "Image", "color": [0.04, 0.07, 0.16, 0.94], "raycastTarget": True}]),
        sponsored, countdown, card, bar, close]}

# ---- the in-level pickups ---------------------------------------------------------------
# Two templates of the one pickup: AdsRewardItem pays health, AdsRewardCoin coins. The
# picture is a child, so its throb leaves the trigger's size alone.
def reward_item(name, health, sprite):
    return {"generatedBy": script_name(__file__), "name": name, "components": [
        {"type": "CircleCollider", "radius": 0.55, "isTrigger": True},
        {"type": "AudioSource", "output": "sfx"},
        {"type": "AdsRewardItem", "isRewardHealth": health, "isRewardCoin": not health, "Art": {"ref": "Art"},
         "HealthClip": "audio/heart_gained.wav", "CoinClip": "audio/coin_credit.wav"}],
        "children": [{"name": "Art", "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 15}]}]}

emit("assets/prefabs/objects/AdsRewardItem.json",
     json.dumps(reward_item("AdsRewardItem", True, "art/objects/ads_reward_health.svg"), indent=1) + "\n", __file__)
emit("assets/prefabs/objects/AdsRewardCoin.json",
     json.dumps(reward_item("AdsRewardCoin", False, "art/objects/ads_reward_coin.svg"), indent=1) + "\n", __file__)
emit("assets/prefabs/ads/AdsManager.json", json.dumps(ads_manager, indent=1) + "\n", __file__)
emit("assets/prefabs/ads/SponsorScreen.json", json.dumps(sponsor_screen, indent=1) + "\n", __file__)
