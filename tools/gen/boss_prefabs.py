#!/usr/bin/env python3
# Writes the first boss arena's templates under assets/prefabs/bosses/ and the frog's
# animator controller: the frog (LevelBoss) cut into the pieces of tools/gen/frog_art.py,
# the boss level manager with its power-up panel and the boss's health bar, the entrance
# burst, the exit door that waits for the manager, the coin reward, and the warned stone
# that bursts on the arena floor.
#   python3 tools/gen/boss_prefabs.py [--check]
import json

from ball_skins import CATALOGUE, template_path
from generated import emit, script_name

ART = "art/enemies/frog/"
UI = "art/ui/boss/"
U = 64.0  # art units per world unit


def dump(obj):
    obj = dict(generatedBy=script_name(__file__), **obj)
    return json.dumps(obj, indent=1) + "\n"


def w(x, y):
    """Art offset (y down, units) to a world position (y up)."""
    return [round(x / U, 4), round(-y / U, 4)]


def piece(name, art, at, z, order, extra=None, active=True):
    o = {"name": name, "position": w(*at) + [z],
         "components": [{"type": "SpriteRenderer", "sprite": ART + art, "sortingOrder": order}]}
    if not active:
        o["active"] = False
    if extra:
        for k, v in extra.items():
            if k == "components":
                o["components"] += v
            else:
                o[k] = v
    return o


# ---- the frog ---------------------------------------------------------------------------------

MOUTH_END = 84  # art x inside the mouth's corner, where the tongue leaves
TONGUE_HALF = 96 / U
BODY_ORDER = 40

frog_pieces = [
    piece("EyeBack", "frog_eye_open.svg", (12, -60), 0.06, BODY_ORDER, {"scale": [0.85, 0.85, 1]}),
    piece("LegBack", "frog_leg_back.svg", (-46, 38), 0.055, BODY_ORDER + 1),
    piece("BodyMain", "frog_body.svg", (0, 0), 0.05, BODY_ORDER + 2),
    piece("Throat", "frog_throat.svg", (52, 34), 0.045, BODY_ORDER + 3),
    piece("Belly", "frog_belly.svg", (8, 36), 0.04, BODY_ORDER + 4),
    piece("Arm", "frog_arm.svg", (42, 50), 0.03, BODY_ORDER + 5),
    piece("Tongue", "frog_tongue.svg", (MOUTH_END + 96, 8), 0.025, BODY_ORDER + 6, {
        "scale": [0.05, 1, 1],
        "components": [{"type": "BoxCollider", "size": [2.8, 0.45], "isTrigger": True, "enabled": False}]},
        active=False),
    piece("Mouth", "frog_mouth_smile.svg", (40, 6), 0.02, BODY_ORDER + 7),
    piece("Cheek", "frog_cheek.svg", (72, 16), 0.015, BODY_ORDER + 8),
    piece("Crown", "frog_crown.svg", (-24, -60), 0.012, BODY_ORDER + 9, {"rotation": 12}),
    piece("EyeFront", "frog_eye_open.svg", (56, -54), 0.01, BODY_ORDER + 10),
    piece("Stars", "frog_stars.svg", (16, -112), 0.0, BODY_ORDER + 11, active=False),
]

frog = {
    "name": "LevelBoss",
    "layer": 11,
    "components": [
        {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 40, "freezeRotation": True, "simulated": False},
        {"type": "BoxCollider", "size": [2.3, 2.2], "offset": [0, -0.1], "edgeRadius": 0.02},
        {"type": "Animator", "controller": "anims/frog_boss.json"},
        {"type": "AudioSource", "output": "sfx"},
        {"type": "EntityRenderer"},
        {"type": "LevelBoss", "BossHealth": 5, "WalkSpeed": 2.2,
         "ZeminLayer": 256, "PlayerLayer": 1024,
         "AttentionObject": "prefabs/bosses/BossAttentionStone.json",
         "BossBel": {"ref": "Bel"},
         "DeathClip": "audio/frog_death.wav", "DamageClip": "audio/frog_hit.wav",
         "FrogJumpClip": "audio/frog_jump.wav", "TakeDamageClip": "audio/boss_stunned.wav",
         "TasDusmeClip": "audio/stones_fall.wav"},
    ],
    "children": [{"name": "Body", "scale": [-1, 1, 1], "children": frog_pieces},
                 {"name": "Bel", "position": [0, 0.3, 0]}],
}


def curve(path, prop, keys, interp=None):
    c = {"path": "Body/" + path if path else "Body", "property": prop, "keys": keys}
    if interp:
        c["interpolation"] = interp
    return c


def eyes(keys):
    return [curve("EyeFront", "sprite", [[t, ART + f"frog_eye_{k}.svg"] for t, k in keys]),
            curve("EyeBack", "sprite", [[t, ART + f"frog_eye_{k}.svg"] for t, k in keys])]


def mouth(keys):
    return [curve("Mouth", "sprite", [[t, ART + f"frog_mouth_{k}.svg"] for t, k in keys])]


def tongue_reach(t, s):
    """Keys that stretch the tongue to `s` of its length out of the mouth corner."""
    return [t, round(MOUTH_END / U + TONGUE_HALF * s, 4)]


HOP = 0.56
clips = {
    # Breathing, a throat that swells, and a blink.
    "idle": {"loop": True, "length": 1.6, "curves": [
        curve("BodyMain", "scale.y", [[0, 1], [0.8, 1.035], [1.6, 1]], "smooth"),
        curve("Throat", "scale.x", [[0, 1], [0.8, 1.18], [1.6, 1]], "smooth"),
        curve("Throat", "scale.y", [[0, 1], [0.8, 1.22], [1.6, 1]], "smooth"),
    ] + eyes([(0, "open"), (1.25, "closed"), (1.35, "open")])},
    # Hops along: the body lifts, the back leg kicks, the arm reaches; a croak at take-off.
    "walk": {"loop": True, "length": HOP, "curves": [
        curve("", "position.y", [[0, 0], [HOP * 0.45, 0.28], [HOP * 0.85, 0], [HOP, 0]], "smooth"),
        curve("LegBack", "rotation", [[0, 0], [HOP * 0.2, -28], [HOP * 0.6, -8], [HOP, 0]], "smooth"),
        curve("LegBack", "position.x", [[0, -0.72], [HOP * 0.2, -0.86], [HOP * 0.6, -0.74], [HOP, -0.72]], "smooth"),
        curve("Arm", "rotation", [[0, 0], [HOP * 0.3, 24], [HOP * 0.75, -6], [HOP, 0]], "smooth"),
        curve("BodyMain", "scale.y", [[0, 0.95], [HOP * 0.3, 1.04], [HOP * 0.85, 0.93], [HOP, 0.95]], "smooth"),
    ] + eyes([(0, "angry")]), "events": [{"time": 0.02, "function": "FrogSesCal"}]},
    # Dizzy: spiral eyes, stars circling (a flat turn of the ring), a woozy sway.
    "stunned": {"loop": True, "length": 1.0, "curves": [
        curve("Stars", "active", [[0, True]]),
        curve("Stars", "scale.x", [[0, 1], [0.25, 0.2], [0.5, -1], [0.75, 0.2], [1.0, 1]], "smooth"),
        curve("Stars", "position.y", [[0, 1.75], [0.5, 1.85], [1.0, 1.75]], "smooth"),
        curve("", "rotation", [[0, -5], [0.5, 5], [1.0, -5]], "smooth"),
        curve("Crown", "rotation", [[0, 12], [0.5, 28], [1.0, 12]], "smooth"),
        curve("BodyMain", "scale.y", [[0, 0.96], [0.5, 0.99], [1.0, 0.96]], "smooth"),
    ] + eyes([(0, "dizzy")]) + mouth([(0, "sad")])},
    # The tongue lashes out a body's length and back; its end calls tongAttackBitir.
    "tongue": {"loop": False, "length": 1.5, "curves": [
        curve("", "rotation", [[0, 0], [0.3, 6], [0.45, -8], [1.0, -8], [1.3, 0]], "smooth"),
        curve("Tongue", "active", [[0, False], [0.38, True], [1.12, False]]),
        curve("Tongue", "collider", [[0, False], [0.42, True], [1.05, False]]),
        curve("Tongue", "scale.x", [[0, 0.05], [0.38, 0.05], [0.55, 1], [0.9, 1], [1.12, 0.05]]),
        curve("Tongue", "position.x", [tongue_reach(0, 0.05), tongue_reach(0.38, 0.05), tongue_reach(0.55, 1),
                                       tongue_reach(0.9, 1), tongue_reach(1.12, 0.05)]),
        curve("Throat", "scale.y", [[0, 1], [0.3, 1.3], [0.5, 0.9], [1.2, 1]], "smooth"),
    ] + eyes([(0, "angry")]) + mouth([(0, "smile"), (0.3, "open"), (1.15, "smile")]),
        "events": [{"time": 1.5, "function": "tongAttackBitir"}]},
    # A hit: squeezed eyes, a red flash and a squash.
    "hit": {"loop": False, "length": 0.45, "curves": [
        curve("BodyMain", "color", [[0, "#FFC4B8"], [0.3, "#FFFFFF"]]),
        curve("BodyMain", "scale.y", [[0, 0.82], [0.15, 1.06], [0.45, 1]], "smooth"),
        curve("BodyMain", "scale.x", [[0, 1.12], [0.15, 0.96], [0.45, 1]], "smooth"),
    ] + eyes([(0, "closed")]) + mouth([(0, "sad")])},
    # Dead: crossed eyes, a flattened body, the tongue hanging out.
    "die": {"loop": False, "length": 0.5, "curves": [
        curve("BodyMain", "scale.y", [[0, 1], [0.5, 0.86]], "smooth"),
        curve("", "position.y", [[0, 0], [0.5, -0.12]], "smooth"),
        curve("Crown", "rotation", [[0, 12], [0.5, 40]], "smooth"),
        curve("Crown", "position.y", [[0, 0.94], [0.5, 0.7]], "smooth"),
        curve("Tongue", "active", [[0, True]]),
        curve("Tongue", "scale.x", [[0, 0.3]]),
        curve("Tongue", "rotation", [[0, -35]]),
        curve("Tongue", "position.x", [tongue_reach(0, 0.3)]),
        curve("Tongue", "position.y", [[0, -0.4]]),
    ] + eyes([(0, "dead")]) + mouth([(0, "open")])},
}

MOVES = ["Idle", "Walk", "Stunned", "Tongue"]
GOES = {
    "Walk": [{"param": "isWalk"}],
    "Tongue": [{"param": "isAttack"}, {"param": "isWalk", "equals": False}],
    "Stunned": [{"param": "isConfused"}, {"param": "isWalk", "equals": False}],
    "Idle": [{"param": "isWalk", "equals": False}, {"param": "isConfused", "equals": False},
             {"param": "isAttack", "equals": False}],
}
transitions = []
for src in MOVES + ["Hit"]:
    if src != "Hit":
        transitions.append({"from": src, "to": "Hit", "conditions": [{"param": "isHit"}]})
    for dst in MOVES:
        if dst == src:
            continue
        t = {"from": src, "to": dst, "conditions": GOES[dst], "duration": 0.08}
        if src == "Hit":
            t["exitTime"] = 1
        transitions.append(t)
    if src == "Hit":
        transitions.append({"from": "Hit", "to": "Idle", "exitTime": 1, "duration": 0.1})

controller = {
    "parameters": {"isWalk": "bool", "isConfused": "bool", "isAttack": "bool", "isHit": "trigger"},
    "clips": clips,
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"},
               {"name": "Stunned", "clip": "stunned"}, {"name": "Tongue", "clip": "tongue"},
               {"name": "Hit", "clip": "hit"}, {"name": "die", "clip": "die"}],
    "defaultState": "Idle",
    "transitions": transitions,
}

# ---- the warned stone ----------------------------------------------------------------------------

stone = {
    "name": "BossFallingStone", "layer": 12,
    "components": [
        {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 3, "gravityScale": 1.5},
        {"type": "CircleCollider", "radius": 0.5, "isTrigger": True},
        {"type": "SpriteRenderer", "sprite": "art/enemies/hazards/falling_stone.svg", "sortingOrder": 60},
        {"type": "SeedAmmo", "DestroyTime": 4,
         "ImpactObject1": "prefabs/enemies/SeedImpactDust.json",
         "ImpactObject2": "prefabs/enemies/SeedImpactShards.json"},
    ],
}
warning = {"name": "BossAttentionStone", "prefab": "prefabs/enemies/AttentionStone.json",
           "components": [{"type": "AttentionStone", "Tas": "prefabs/bosses/BossFallingStone.json"}]}

# ---- the entrance, the exit and the coins --------------------------------------------------------

start_effect = {"name": "BossStartEffect", "scale": [0, 0, 1], "components": [
    {"type": "SpriteRenderer", "sprite": ART + "frog_burst.svg", "sortingOrder": 35},
    {"type": "AutoRotate", "speed": 40}]}

exit_door = {"name": "BossExitDoor", "prefab": "prefabs/flow/ExitDoor.json",
             "components": [{"type": "BoxCollider", "enabled": False}],
             "children": [{"name": "LevelFinishParticle", "active": False, "position": [0, 0.4, -0.1], "components": [
                 {"type": "SpriteRenderer", "sprite": ART + "frog_burst.svg", "sortingOrder": 3,
                  "color": [1, 1, 1, 0.8]},
                 {"type": "AutoRotate", "speed": 30}]}]}


def coin_reward():
    kids = []
    n = 14
    for i in range(n):
        x = -3.9 + i * 0.6
        y = 0.9 + 0.7 * (1 - ((i - (n - 1) / 2) / ((n - 1) / 2)) ** 2)
        kids.append({"name": f"Coin{i + 1}", "prefab": "prefabs/flow/Coin.json", "position": [round(x, 3), round(y, 3), 0]})
    return {"name": "BossCoins", "children": kids}


# ---- the manager, its power-up panel and the boss's health bar -----------------------------------

def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite=None, color=None, raycast=False, enabled=True):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        c["preserveAspect"] = True
    if color:
        c["color"] = color
    if not enabled:
        c["enabled"] = False
    return c


def text(s, size, color="#FFFFFF"):
    return [{"type": "Text", "text": s, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False,
             "color": color, "bestFit": True, "resizeTextMinSize": 18, "resizeTextMaxSize": size},
            {"type": "Outline", "effectColor": [0.2, 0.06, 0.02, 0.9], "effectDistance": [3, -3]}]


def button(name, pos, size, sprite, label, method, icon=None):
    # With an icon, the label keeps to the right of it.
    kids = [{"name": "Label", "components": [rect((28 if icon else 0, 4), (size[0] - (96 if icon else 80), size[1] - 24))]
             + text(label, 40)}]
    if icon:
        kids.insert(0, {"name": "Icon", "components": [rect((-size[0] / 2 + 40, 0), (48, 48)), image(icon)]})
    return {"name": name, "components": [
        rect(pos, size), {"type": "Image", "raycastTarget": True, "sprite": sprite},
        {"type": "Button", "transition": "Scale", "pressedScale": 0.92,
         "onClick": [{"target": {"ref": ""}, "method": method}]},
        {"type": "ButtonClickSound"}], "children": kids}


def power_card(name, x, card, icon, title, method, tick):
    return {"name": name, "components": [rect((x, -22), (300, 360)), image(UI + card)], "children": [
        {"name": "Icon", "components": [rect((0, 70), (150, 140)), image(UI + icon)]},
        {"name": "Title", "components": [rect((0, -30), (260, 70))] + text(title, 38)},
        button("Watch", (0, -120), (240, 86), "art/ui/button_pill_orange.svg", "WATCH", method, "art/ui/icons/icon_play.svg"),
        {"name": tick, "components": [rect((120, 150), (84, 84)), image(UI + "tick.svg", enabled=False)]},
    ]}


boosters_canvas = {"name": "BoostersCanvas", "active": False, "components": [
    {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 40},
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0]},
    {"type": "Image", "raycastTarget": True, "color": [0.05, 0.02, 0.08, 0.55]}], "children": [
    {"name": "BoostersScreen", "components": [rect((0, 1800), (900, 760)), image("art/ui/panel.svg", raycast=True)],
     "children": [
         {"name": "Title", "components": [rect((0, 300), (700, 100))] + text("BOSS FIGHT", 72, "#FFE866")},
         {"name": "Subtitle", "components": [rect((0, 190), (760, 40))] + text("Power up before the frog comes!", 34)},
         power_card("HealthCard", -190, "card_health.svg", "icon_heart.svg", "DOUBLE HEALTH",
                    "DoubleHealthIcinReklamGoster", "SelectIconHealth"),
         power_card("DamageCard", 190, "card_damage.svg", "icon_sword.svg", "DOUBLE DAMAGE",
                    "DoubleDamageIcinReklamGoster", "SelectIconDamage"),
         button("Start", (0, -292), (360, 110), "art/ui/button_pill_green.svg", "START", "BoostersScreenKapat"),
     ]}]}

health_canvas = {"name": "BossHealthCanvas", "components": [
    {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 12}], "children": [
    {"name": "Stats", "components": [rect((0, -190), (660, 120), (0.5, 1))], "children": [
        {"name": "Name", "components": [rect((0, 34), (400, 50))] + text("KING FROG", 40, "#FFE866")},
        {"name": "Bar", "components": [rect((0, -18), (640, 72)), image(UI + "health_frame.svg"),
                                       {"type": "Slider", "value": 1, "fillRect": {"ref": "BossHealthCanvas/Stats/Bar/FillArea/Fill"}}],
         "children": [{"name": "FillArea", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
              "sizeDelta": [-40, -28]}], "children": [
             {"name": "Fill", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                  "sizeDelta": [0, 0]},
                 {"type": "Image", "raycastTarget": False, "sprite": UI + "health_fill.svg", "imageType": "Sliced",
                  "sliceBorder": 20}]}]}]},
    ]},
    {"name": "Away", "components": [rect((0, 400), (10, 10), (0.5, 1))]}]}

manager = {
    "name": "BossLevelManager",
    "components": [
        {"type": "AudioSource", "output": "sfx"},
        {"type": "BossLevelManager",
         "BoostersScreen": {"ref": "BoostersCanvas/BoostersScreen"},
         "BoostersCanvas": {"ref": "BoostersCanvas"},
         "SelectIconHealth": {"ref": "BoostersCanvas/BoostersScreen/HealthCard/SelectIconHealth"},
         "SelectIconDamage": {"ref": "BoostersCanvas/BoostersScreen/DamageCard/SelectIconDamage"},
         "FastClip1": "audio/panel_in.wav", "FastClip2": "audio/panel_out.wav",
         "PositiveClip": "audio/power_up.wav",
         "FastTransation1": "audio/panel_in.wav", "FastTransation2": "audio/panel_out.wav",
         # Every skin in shop order: the completion panel shows the selected one from here.
         "Balls": [template_path(name) for name, _, _, _ in CATALOGUE]},
    ],
    "children": [boosters_canvas, health_canvas],
}

FILES = {
    "assets/prefabs/bosses/LevelBoss.json": dump(frog),
    "assets/anims/frog_boss.json": dump(controller),
    "assets/prefabs/bosses/BossFallingStone.json": dump(stone),
    "assets/prefabs/bosses/BossAttentionStone.json": dump(warning),
    "assets/prefabs/bosses/BossStartEffect.json": dump(start_effect),
    "assets/prefabs/bosses/BossExitDoor.json": dump(exit_door),
    "assets/prefabs/bosses/BossCoins.json": dump(coin_reward()),
    "assets/prefabs/bosses/BossLevelManager.json": dump(manager),
}

if __name__ == "__main__":
    for path, body in FILES.items():
        emit(path, body, __file__)
