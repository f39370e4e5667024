#!/usr/bin/env python3
# Writes the templates and animator data of the second and third bosses and of their missiles:
#   prefabs/enemies/SpiderBoss.json, anims/spider.json    the spider (LevelBoss2)
#   prefabs/enemies/DiggerBoss.json, anims/digger.json    the digger (LevelBoss3)
#   prefabs/enemies/WebAmmo.json        the web the spider shoots straight ahead
#   prefabs/enemies/FallingWeb.json     a web of the web rain, dropped by a WebWarning
#   prefabs/enemies/WebWarning.json     the warning marker of the web rain
#   prefabs/enemies/StoneAmmo.json      the spinning stone the digger throws
#   prefabs/enemies/SpawnHole.json      a hole an enemy is called out of (a spawn marker)
#   prefabs/enemies/BossMushroom.json   the mushroom the digger calls out (awake from the start)
#   prefabs/bosses/SpiderLevelManager.json, DiggerLevelManager.json  level 14's boss level
#                                       manager with this boss's name on its panel and bar
# The figures are cut as docs/art.md describes; positions are world units at scale 1, z
# orders the pieces (greater is further back). Art by tools/gen/boss_art.py.
# With --preview DIR it also writes DIR/<figure>.svg, each figure assembled at rest.
import json
import sys

from generated import emit

SCRIPT = __file__
SP = "art/enemies/spider/"
DG = "art/enemies/digger/"
SH = "art/enemies/bosses/"
ORDER = 12  # every piece of a boss draws at this order (behind the ball, 25, and the enemies it calls, 18 and up); z sorts them
# The bosses' own physics layer: it never touches the enemies' layer (11), so the hedgehogs,
# mushrooms and centipedes they call pass under and through them (the digger walks
# burrowed past its centipedes' holes).
BOSS_LAYER = 16


def piece(name, art, pos, z, rot=0, scale=None, active=True, children=None, pivot=None):
    o = {"name": name, "position": [pos[0], pos[1], z]}
    if rot: o["rotation"] = rot
    if scale: o["scale"] = scale
    if not active: o["active"] = False
    if art:
        sr = {"type": "SpriteRenderer", "sprite": art, "sortingOrder": ORDER}
        if pivot: sr["pivot"] = pivot
        o["components"] = [sr]
    if children: o["children"] = children
    return o


def curve(path, prop, keys, step=False, smooth=False):
    c = {"path": path, "property": prop, "keys": keys}
    if step: c["interpolation"] = "step"
    elif smooth: c["interpolation"] = "smooth"
    return c


def sprite_key(path, art):
    return curve(path, "sprite", [[0, art]], step=True)


def dumps(o):
    return json.dumps(o, indent=1) + "\n"


# ------------------------------------------------------------------ the spider
# Legs: hips under the body; a leg piece is 3.1 units square with the hip at its centre and
# the foot 1.44 right of and 1.19 below it, so with the hips 0.04 above the root the feet stand
# on y = -1.15 (the collider's bottom). Back legs are mirrored; x scale sets the reach.
SPIDER_GROUND = -1.15
SPIDER_LEGS = [  # name, hip x, x scale, far side
    ("LegFarFront", 0.45, 1.0, True), ("LegFarMid", 0.3, 0.6, True),
    ("LegFarBack", 0.1, -0.65, True), ("LegFarRear", -0.1, -1.1, True),
    ("LegFront", 0.35, 1.1, False), ("LegMid", 0.2, 0.7, False),
    ("LegBack", 0.0, -0.75, False), ("LegRear", -0.2, -1.25, False),
]


def spider_pieces():
    legs_far = [piece(n, SP + "spider_leg_far.svg", [x, 0.1], 0.08 - i * 0.002, scale=[s, 1, 1])
                for i, (n, x, s, far) in enumerate(SPIDER_LEGS) if far]
    legs_near = [piece(n, SP + "spider_leg.svg", [x, 0.04], 0.065 - i * 0.002, scale=[s, 1, 1])
                 for i, (n, x, s, far) in enumerate(SPIDER_LEGS) if not far]
    body = [
        piece("Abdomen", SP + "spider_abdomen.svg", [-0.9, 0.42], 0.05),
        piece("Head", SP + "spider_head.svg", [0.62, 0.16], 0.04, children=[
            piece("Eyes", SP + "spider_eyes_open.svg", [0.14, 0.08], -0.005),
            piece("Fangs", SP + "spider_fangs.svg", [0.38, -0.5], 0.005),
        ]),
    ]
    return [{"name": "Figure", "children": legs_far + body + legs_near + [
        piece("Stars", SH + "dizzy_stars.svg", [0.55, 0.95], -0.01, active=False)]}]


def spider_prefab():
    return {
        "name": "SpiderBoss", "layer": BOSS_LAYER, "scale": [0, 0, 1],
        "components": [
            {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 60, "freezeRotation": True, "simulated": False},
            {"type": "BoxCollider", "size": [3.1, 2.05], "offset": [-0.25, -0.1], "edgeRadius": 0.02},
            {"type": "Animator", "controller": "anims/spider.json"},
            {"type": "AudioSource", "output": "sfx"},
            {"type": "EntityRenderer"},
            {"type": "LevelBoss2", "WalkSpeed": 2.2, "BossHealth": 9,
             "AttentionObject": "prefabs/enemies/WebWarning.json",
             "Enemys": ["prefabs/enemies/HedgehogEnemy.json"],
             "webAmmo": "prefabs/enemies/WebAmmo.json",
             "coll": {"ref": "."}, "webFirePosition": {"ref": "WebFire"}, "BossBel": {"ref": "BossBel"},
             "ZeminLayer": 257, "PlayerLayer": 1024,
             "DeathClip": "audio/boss_death.wav", "DamageClip": "audio/boss_hit.wav",
             "FireClip": "audio/web_shot.wav", "WalkClip": "audio/footstep_heavy.wav",
             "SpiderAttackClip": "audio/spider_bite.wav", "TakeDamageClip": "audio/boss_stunned.wav",
             "TasDusmeClip": "audio/web_fall.wav", "PopClip": "audio/pop.wav"},
        ],
        "children": spider_pieces() + [
            {"name": "WebFire", "position": [1.55, -0.45, 0]},
            {"name": "BossBel", "position": [0, 0, 0]},
            # The fangs' reach: a trigger the bite clip switches on, so the bite hurts only as it lands.
            {"name": "Bite", "layer": BOSS_LAYER, "position": [1.55, -0.55, 0], "components": [
                {"type": "BoxCollider", "size": [1.1, 0.9], "isTrigger": True, "enabled": False}]},
        ],
    }


def spider_legs_walk(period):
    out = []
    for i, (n, x, s, far) in enumerate(SPIDER_LEGS):
        phase = 0 if (i % 2 == 0) != far else 0.5
        a = 9 if s > 0 else -9
        k = [[0, 0], [period * 0.25, a], [period * 0.75, -a], [period, 0]]
        if phase:
            k = [[0, 0], [period * 0.25, -a], [period * 0.75, a], [period, 0]]
        out.append(curve("Figure/" + n, "rotation", k, smooth=True))
    return out


def spider_anims():
    E = "Figure/Head/Eyes"
    eyes = lambda v: sprite_key(E, SP + f"spider_eyes_{v}.svg")
    stars_off = curve("Figure/Stars", "active", [[0, 0]], step=True)
    clips = {
        "idle": {"loop": True, "length": 1.6, "curves": [
            eyes("open"), stars_off,
            curve("Figure/Abdomen", "position.y", [[0, 0.42], [0.8, 0.46], [1.6, 0.42]], smooth=True),
            curve("Figure/Head", "rotation", [[0, 0], [0.8, 2], [1.6, 0]], smooth=True)]},
        "walk": {"loop": True, "length": 0.6, "curves": [
            eyes("open"), stars_off,
            curve("Figure/Abdomen", "position.y", [[0, 0.42], [0.15, 0.48], [0.3, 0.42], [0.45, 0.48], [0.6, 0.42]]),
            curve("Figure/Head", "position.y", [[0, 0.16], [0.15, 0.2], [0.3, 0.16], [0.45, 0.2], [0.6, 0.16]]),
            curve("Figure/Abdomen", "rotation", [[0, -2], [0.3, 2], [0.6, -2]], smooth=True)] + spider_legs_walk(0.6)},
        # One squirt: the abdomen swings under, the head rears, the web leaves at 0.3 s.
        "squirt": {"loop": False, "length": 0.7, "curves": [
            eyes("angry"), stars_off,
            curve("Figure/Head", "rotation", [[0, 0], [0.2, 10], [0.32, -6], [0.7, 0]], smooth=True),
            curve("Figure/Abdomen", "rotation", [[0, 0], [0.2, -14], [0.32, 8], [0.7, 0]], smooth=True),
            curve("Figure/Abdomen", "scale.x", [[0, 1], [0.2, 0.92], [0.32, 1.08], [0.7, 1]]),
            curve("Figure/Head/Fangs", "scale.y", [[0, 1], [0.28, 1.3], [0.4, 1]])],
            "events": [{"time": 0.3, "function": "SpiderWebFire"}]},
        # Stunned: sagging, swaying, dizzy eyes and stars; the cry as it starts.
        "confused": {"loop": True, "length": 1.2, "curves": [
            eyes("dizzy"), curve("Figure/Stars", "active", [[0, 1]], step=True),
            curve("Figure/Stars", "rotation", [[0, -8], [0.6, 8], [1.2, -8]], smooth=True),
            curve("Figure/Stars", "scale.x", [[0, 1], [0.3, -1], [0.6, 1], [0.9, -1], [1.2, 1]]),
            curve("Figure", "rotation", [[0, -4], [0.6, 4], [1.2, -4]], smooth=True),
            curve("Figure/Abdomen", "position.y", [[0, 0.3], [0.6, 0.34], [1.2, 0.3]], smooth=True),
            curve("Figure/Head", "position.y", [[0, 0.02], [0.6, 0.06], [1.2, 0.02]], smooth=True)],
            "events": [{"time": 0, "function": "SpiderTakeDamageCal"}]},
        # The pause after a hit: squeezed, eyes shut tight.
        "hurt": {"loop": False, "length": 0.5, "curves": [
            eyes("hurt"), stars_off,
            curve("Figure", "scale.y", [[0, 0.82], [0.2, 1.08], [0.5, 1]]),
            curve("Figure", "scale.x", [[0, 1.12], [0.2, 0.95], [0.5, 1]])]},
        # The bite: a lunge with the fangs open; the fangs' trigger is live for the strike.
        "bite": {"loop": False, "length": 1.1, "curves": [
            eyes("angry"), stars_off,
            curve("Figure", "position.x", [[0, 0], [0.35, -0.25], [0.5, 0.55], [0.8, 0.55], [1.1, 0]], smooth=True),
            curve("Figure/Head", "rotation", [[0, 0], [0.35, 12], [0.5, -10], [1.1, 0]], smooth=True),
            curve("Figure/Head/Fangs", "scale.y", [[0, 1], [0.35, 1.5], [0.55, 1.5], [0.7, 1]]),
            curve("Bite", "collider", [[0, 0], [0.45, 1], [0.8, 0]], step=True)],
            "events": [{"time": 0.45, "function": "SpiderAttackClipCal"}, {"time": 1.1, "function": "biteAttackBitir"}]},
        "die": {"loop": False, "length": 0.8, "curves": [
            eyes("closed"), stars_off,
            curve("Figure/Abdomen", "position.y", [[0, 0.42], [0.8, 0.1]]),
            curve("Figure/Head", "position.y", [[0, 0.16], [0.8, -0.2]])] +
            [curve("Figure/" + n, "rotation", [[0, 0], [0.8, 35 if s > 0 else -35]]) for n, x, s, far in SPIDER_LEGS]},
    }
    return {
        "parameters": {"isWalk": "bool", "isConfused": "bool", "isAttack": "bool", "isSquirtWeb": "trigger"},
        "clips": clips,
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}, {"name": "Squirt", "clip": "squirt"},
                   {"name": "Confused", "clip": "confused"}, {"name": "Hurt", "clip": "hurt"},
                   {"name": "Bite", "clip": "bite"}, {"name": "die", "clip": "die"}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Any", "to": "Squirt", "conditions": [{"param": "isSquirtWeb"}], "canTransitionToSelf": True},
            {"from": "Idle", "to": "Walk", "conditions": [{"param": "isWalk"}], "duration": 0.1},
            {"from": "Idle", "to": "Confused", "conditions": [{"param": "isConfused"}], "duration": 0.1},
            {"from": "Idle", "to": "Bite", "conditions": [{"param": "isAttack"}]},
            {"from": "Walk", "to": "Idle", "conditions": [{"param": "isWalk", "equals": False}], "duration": 0.1},
            {"from": "Walk", "to": "Bite", "conditions": [{"param": "isAttack"}]},
            # A hit during a stun drops every flag: the spider flinches, then sways again.
            {"from": "Confused", "to": "Hurt", "conditions": [{"param": "isConfused", "equals": False},
                                                             {"param": "isWalk", "equals": False}]},
            {"from": "Confused", "to": "Walk", "conditions": [{"param": "isWalk"}], "duration": 0.1},
            {"from": "Hurt", "to": "Confused", "conditions": [{"param": "isConfused"}], "duration": 0.1},
            {"from": "Hurt", "to": "Walk", "conditions": [{"param": "isWalk"}], "duration": 0.1},
            {"from": "Hurt", "to": "Idle", "exitTime": 1},
            {"from": "Squirt", "to": "Confused", "conditions": [{"param": "isConfused"}], "exitTime": 1},
            {"from": "Squirt", "to": "Walk", "conditions": [{"param": "isWalk"}], "exitTime": 1},
            {"from": "Squirt", "to": "Idle", "exitTime": 1},
            {"from": "Bite", "to": "Idle", "conditions": [{"param": "isAttack", "equals": False}], "exitTime": 1},
            {"from": "Bite", "to": "Walk", "conditions": [{"param": "isWalk"}], "exitTime": 1},
        ],
    }


# ------------------------------------------------------------------ the digger
# At scale 1 the digger stands on y = -1.25; its Body group holds everything that burrows.
def digger_pieces():
    body = [
        piece("ClawFar", DG + "digger_claw_far.svg", [0.42, -0.28], 0.09, rot=8),
        piece("FootBack", DG + "digger_foot.svg", [-0.75, -1.02], 0.07),
        piece("FootFront", DG + "digger_foot.svg", [0.3, -1.02], 0.065),
        piece("Torso", DG + "digger_body.svg", [0, 0.05], 0.06),
        piece("Snout", DG + "digger_snout.svg", [1.45, 0.1], 0.05),
        piece("Eyes", DG + "digger_eyes_open.svg", [0.95, 0.55], 0.045),
        piece("Helmet", DG + "digger_helmet.svg", [0.45, 1.2], 0.04, children=[
            piece("Glow", DG + "digger_lamp_glow.svg", [1.25, -0.08], 0.01)]),
        piece("Claw", DG + "digger_claw.svg", [0.75, -0.32], 0.03),
    ]
    return [
        {"name": "Body", "children": body},
        piece("Mound", DG + "digger_mound.svg", [0, -0.55], 0.02, active=False),
        piece("Clod1", DG + "dirt_clod.svg", [-0.6, -0.9], 0.01, active=False),
        piece("Clod2", DG + "dirt_clod.svg", [0.7, -0.9], 0.01, active=False),
        piece("Stars", SH + "dizzy_stars.svg", [0.6, 2.0], 0.0, active=False),
    ]


def digger_prefab():
    return {
        "name": "DiggerBoss", "layer": BOSS_LAYER, "scale": [0, 0, 1], "active": False,
        "components": [
            {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 60, "freezeRotation": True, "simulated": False},
            {"type": "BoxCollider", "size": [3.0, 2.45], "offset": [0.1, -0.02], "edgeRadius": 0.02},
            {"type": "Animator", "controller": "anims/digger.json"},
            {"type": "AudioSource", "output": "sfx"},
            {"type": "EntityRenderer"},
            {"type": "LevelBoss3", "WalkSpeed": 2.0, "BossHealth": 12,
             "AttentionObject": "prefabs/bosses/BossAttentionStone.json",
             "StoneAmmo": "prefabs/enemies/StoneAmmo.json",
             "Enemys": ["prefabs/enemies/BossMushroom.json"],
             "StoneFirePosition": {"ref": "StoneFire"}, "BossBel": {"ref": "BossBel"},
             "ZeminLayer": 257, "PlayerLayer": 1024,
             "DeathClip": "audio/boss_death.wav", "DamageClip": "audio/boss_hit.wav",
             "WalkClip": "audio/footstep_heavy.wav", "FireClip": "audio/boss_throw.wav",
             "TasDusmeClip": "audio/stones_fall.wav", "ToprakCikClip": "audio/dig_out.wav",
             "ToprakGirClip": "audio/dig_in.wav", "ConfusedClip": "audio/boss_stunned.wav",
             "PopClip": "audio/pop.wav"},
        ],
        "children": digger_pieces() + [
            {"name": "StoneFire", "position": [2.3, 0.2, 0]},
            # Near the snout: the wall ray is only a unit long.
            {"name": "BossBel", "position": [1.0, 0, 0]},
        ],
    }


def digger_anims():
    eyes = lambda v: sprite_key("Body/Eyes", DG + f"digger_eyes_{v}.svg")
    up = [curve("Body", "active", [[0, 1]], step=True), curve("Mound", "active", [[0, 0]], step=True),
          curve("Stars", "active", [[0, 0]], step=True)]
    clods = lambda on: [curve("Clod1", "active", [[0, on]], step=True), curve("Clod2", "active", [[0, on]], step=True)]
    walk_legs = lambda p: [
        curve("Body/FootBack", "position.x", [[0, -0.75], [p / 2, -0.55], [p, -0.75]], smooth=True),
        curve("Body/FootFront", "position.x", [[0, 0.3], [p / 2, 0.5], [p, 0.3]], smooth=True),
        curve("Body/Claw", "rotation", [[0, 0], [p / 2, 14], [p, 0]], smooth=True),
        curve("Body/ClawFar", "rotation", [[0, 14], [p / 2, 0], [p, 14]], smooth=True),
        curve("Body", "position.y", [[0, 0], [p / 4, 0.06], [p / 2, 0], [3 * p / 4, 0.06], [p, 0]])]
    clips = {
        "idle": {"loop": True, "length": 1.6, "curves": up + clods(0) + [eyes("open"),
                 curve("Body/Torso", "scale.y", [[0, 1], [0.8, 1.03], [1.6, 1]], smooth=True)]},
        "walk": {"loop": True, "length": 0.8, "curves": up + clods(0) + [eyes("angry")] + walk_legs(0.8)},
        # Going in: the body sinks as the mound rises, earth flying; then only the mound shows.
        "goIn": {"loop": False, "length": 0.7, "curves": [
            curve("Body", "active", [[0, 1], [0.6, 0]], step=True), curve("Mound", "active", [[0, 1]], step=True),
            curve("Stars", "active", [[0, 0]], step=True),
            curve("Body", "position.y", [[0, 0], [0.6, -2.2]]),
            curve("Mound", "scale.y", [[0, 0.2], [0.5, 1.1], [0.7, 1]]),
            curve("Clod1", "active", [[0, 1], [0.7, 0]], step=True), curve("Clod2", "active", [[0, 1], [0.7, 0]], step=True),
            curve("Clod1", "position.y", [[0, -0.9], [0.35, 0.4], [0.7, -0.9]]),
            curve("Clod2", "position.y", [[0, -0.9], [0.35, 0.6], [0.7, -0.9]]),
            curve("Clod1", "position.x", [[0, -0.6], [0.7, -1.6]]), curve("Clod2", "position.x", [[0, 0.7], [0.7, 1.8]])],
            "events": [{"time": 0, "function": "ToprakGirSesCal"}]},
        "burrowed": {"loop": True, "length": 0.5, "curves": [
            curve("Body", "active", [[0, 0]], step=True), curve("Mound", "active", [[0, 1]], step=True),
            curve("Stars", "active", [[0, 0]], step=True), curve("Body", "position.y", [[0, -2.2]])] + clods(0) + [
            curve("Mound", "scale.x", [[0, 1], [0.25, 1.05], [0.5, 1]]),
            curve("Mound", "position.y", [[0, -0.55], [0.125, -0.5], [0.25, -0.55], [0.375, -0.5], [0.5, -0.55]])]},
        "comeOut": {"loop": False, "length": 0.7, "curves": [
            curve("Body", "active", [[0, 1]], step=True), curve("Mound", "active", [[0, 1], [0.6, 0]], step=True),
            curve("Stars", "active", [[0, 0]], step=True),
            curve("Body", "position.y", [[0, -2.2], [0.45, 0.25], [0.7, 0]]),
            curve("Mound", "scale.y", [[0, 1], [0.6, 0.2]]),
            curve("Clod1", "active", [[0, 1], [0.7, 0]], step=True), curve("Clod2", "active", [[0, 1], [0.7, 0]], step=True),
            curve("Clod1", "position.y", [[0, -0.9], [0.35, 0.8], [0.7, -0.9]]),
            curve("Clod2", "position.y", [[0, -0.9], [0.35, 0.5], [0.7, -0.9]]),
            curve("Clod1", "position.x", [[0, -0.6], [0.7, -1.8]]), curve("Clod2", "position.x", [[0, 0.7], [0.7, 1.6]])],
            "events": [{"time": 0, "function": "TopraktanCikmaSesCal"}]},
        # Two throws: each wind-up ends with the claw flinging a stone (ThrowStoneFire).
        "throw": {"loop": False, "length": 2.4, "curves": up + clods(0) + [eyes("angry"),
            curve("Body/Claw", "rotation", [[0, 0], [0.5, 120], [0.7, -40], [1.0, 0], [1.5, 120], [1.7, -40], [2.1, 0]], smooth=True),
            curve("Body", "rotation", [[0, 0], [0.5, 8], [0.7, -6], [1.0, 0], [1.5, 8], [1.7, -6], [2.1, 0]], smooth=True)],
            "events": [{"time": 0.7, "function": "ThrowStoneFire"}, {"time": 1.7, "function": "ThrowStoneFire"}]},
        "confused": {"loop": True, "length": 1.2, "curves": up + clods(0) + [eyes("dizzy"),
            curve("Stars", "active", [[0, 1]], step=True),
            curve("Stars", "scale.x", [[0, 1], [0.3, -1], [0.6, 1], [0.9, -1], [1.2, 1]]),
            curve("Body", "rotation", [[0, -5], [0.6, 5], [1.2, -5]], smooth=True),
            curve("Body/Helmet", "rotation", [[0, 6], [0.6, -6], [1.2, 6]], smooth=True)]},
        # Waiting: crouched and watchful (spawning, stone rain), or wincing after a hit.
        "wait": {"loop": True, "length": 1.0, "curves": up + clods(0) + [eyes("hurt"),
            curve("Body", "scale.y", [[0, 0.9], [0.5, 0.94], [1.0, 0.9]], smooth=True)]},
        "die": {"loop": False, "length": 0.6, "curves": up + clods(0) + [eyes("closed"),
            curve("Body/Helmet", "rotation", [[0, 0], [0.6, 25]]),
            curve("Body/Helmet", "position.y", [[0, 1.2], [0.6, 1.0]])]},
    }
    T = lambda f, t, conds, **kw: dict({"from": f, "to": t, "conditions": conds}, **kw)
    c = lambda p, v=True: {"param": p, "equals": v}
    return {
        "parameters": {"isWalk": "bool", "isTopraktaWalk": "bool", "isConfused": "bool", "isWait": "bool", "isThrow": "trigger"},
        "clips": clips,
        "states": [{"name": n, "clip": k} for n, k in (
            ("Idle", "idle"), ("Walk", "walk"), ("GoIn", "goIn"), ("Burrowed", "burrowed"), ("ComeOut", "comeOut"),
            ("Throw", "throw"), ("Confused", "confused"), ("Wait", "wait"), ("die", "die"))],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Any", "to": "Throw", "conditions": [{"param": "isThrow"}]},
            T("Idle", "GoIn", [c("isTopraktaWalk")]), T("Walk", "GoIn", [c("isTopraktaWalk")]),
            {"from": "GoIn", "to": "Burrowed", "exitTime": 1},
            T("Burrowed", "ComeOut", [c("isTopraktaWalk", False)]),
            {"from": "ComeOut", "to": "Idle", "exitTime": 1},
            T("Idle", "Walk", [c("isWalk")], duration=0.1), T("Walk", "Idle", [c("isWalk", False)], duration=0.1),
            T("Idle", "Confused", [c("isConfused")], duration=0.1), T("Confused", "Idle", [c("isConfused", False)], duration=0.1),
            T("Idle", "Wait", [c("isWait")], duration=0.1), T("Wait", "Idle", [c("isWait", False)], duration=0.1),
            {"from": "Throw", "to": "Idle", "exitTime": 1},
        ],
    }


# ------------------------------------------------------------------ missiles and holes
def web_ammo():
    return {"name": "WebAmmo", "layer": 12, "scale": [0, 0, 1], "components": [
        {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 1, "gravityScale": 0, "freezeRotation": True},
        {"type": "CircleCollider", "radius": 0.3, "offset": [0.2, 0], "isTrigger": True},
        {"type": "SpriteRenderer", "sprite": SH + "web_shot.svg", "sortingOrder": 31},
        {"type": "SeedAmmo", "DestroyTime": 4, "ImpactObject1": "prefabs/enemies/SeedImpactDust.json",
         "ImpactObject2": "prefabs/enemies/SeedImpactDust.json"}]}


def falling_web():
    # A seed of the web rain: it drifts down slowly, bursts on the ground or the ball.
    return {"name": "FallingWeb", "layer": 12, "components": [
        {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 1, "gravityScale": 0.55, "freezeRotation": True},
        {"type": "CircleCollider", "radius": 0.5, "isTrigger": True},
        {"type": "SpriteRenderer", "sprite": SH + "falling_web.svg", "sortingOrder": 31},
        {"type": "SeedAmmo", "DestroyTime": 6, "ImpactObject1": "prefabs/enemies/SeedImpactDust.json",
         "ImpactObject2": "prefabs/enemies/SeedImpactDust.json"}]}


def web_warning():
    return {"name": "WebWarning", "scale": [0, 0, 1], "components": [
        {"type": "SpriteRenderer", "sprite": SH + "web_warning.svg", "sortingOrder": 20},
        {"type": "AttentionStone", "lifeSecond": 1.5, "Tas": "prefabs/enemies/FallingWeb.json"}]}


def stone_ammo():
    # Rolls along the floor, spinning (the boss turns it), and hurts the ball it meets.
    return {"name": "StoneAmmo", "layer": 13, "scale": [0, 0, 1], "components": [
        {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 1, "gravityScale": 1, "freezeRotation": True},
        {"type": "CircleCollider", "radius": 0.42, "sharedMaterial": "data/materials/ground.json"},
        {"type": "SpriteRenderer", "sprite": SH + "thrown_stone.svg", "sortingOrder": 31},
        {"type": "SabitDusmanManager"},
        {"type": "DestroyAfterSeconds", "lifetime": 4.5}]}


def boss_mushroom():
    # The mushroom the digger calls out: the shipped one, awake from the start (a sleeper
    # would stay shrunk to nothing until the ball came near).
    import pathlib
    src = pathlib.Path(__file__).resolve().parents[2] / "assets/prefabs/enemies/MushroomEnemy.json"
    m = json.loads(src.read_text())
    m["name"] = "BossMushroom"
    for comp in m["components"]:
        if comp["type"] == "MushroomEnemy":
            comp["distanceAttack"] = False
    return m


def level_manager(name, boss_name, boss_word):
    """The boss level manager of level 14's template with this boss's name on its panel and
    health bar."""
    import pathlib
    src = pathlib.Path(__file__).resolve().parents[2] / "assets/prefabs/bosses/BossLevelManager.json"
    m = json.loads(src.read_text())
    m.pop("generatedBy", None)
    m["name"] = name
    texts = {"KING FROG": boss_name, "Power up before the frog comes!": f"Power up before the {boss_word} comes!"}

    def walk(o):
        for c in o.get("components", []):
            if c.get("type") == "Text" and c.get("text") in texts:
                c["text"] = texts[c["text"]]
        for ch in o.get("children", []):
            walk(ch)
    walk(m)
    return m


def spawn_hole():
    return {"name": "SpawnHole", "components": [
        {"type": "SpriteRenderer", "sprite": SH + "spawn_hole.svg", "sortingOrder": 8}]}


FILES = {
    "assets/prefabs/enemies/SpiderBoss.json": spider_prefab(),
    "assets/anims/spider.json": spider_anims(),
    "assets/prefabs/enemies/DiggerBoss.json": digger_prefab(),
    "assets/anims/digger.json": digger_anims(),
    "assets/prefabs/enemies/WebAmmo.json": web_ammo(),
    "assets/prefabs/enemies/FallingWeb.json": falling_web(),
    "assets/prefabs/enemies/WebWarning.json": web_warning(),
    "assets/prefabs/enemies/StoneAmmo.json": stone_ammo(),
    "assets/prefabs/enemies/SpawnHole.json": spawn_hole(),
    "assets/prefabs/enemies/BossMushroom.json": boss_mushroom(),
    "assets/prefabs/bosses/SpiderLevelManager.json": level_manager("SpiderLevelManager", "GIANT SPIDER", "spider"),
    "assets/prefabs/bosses/DiggerLevelManager.json": level_manager("DiggerLevelManager", "GREAT DIGGER", "digger"),
}


# ------------------------------------------------------------------ preview
def preview(obj, out):
    """Assembles a figure's pieces at rest into one SVG (ids renamed per piece)."""
    import math
    import pathlib
    import re
    root = pathlib.Path(__file__).resolve().parents[2] / "assets"
    parts = []

    def walk(o, m):
        p = o.get("position", [0, 0, 0])
        s = o.get("scale", [1, 1, 1])
        r = math.radians(o.get("rotation", 0))
        a, b, c, d, e, f = m
        # world: child = parent * T(p) * R(r) * S(s)
        ca, sa = math.cos(r), math.sin(r)
        m2 = (a * ca * s[0] + c * sa * s[0], b * ca * s[0] + d * sa * s[0],
              -a * sa * s[1] + c * ca * s[1], -b * sa * s[1] + d * ca * s[1],
              a * p[0] + c * p[1] + e, b * p[0] + d * p[1] + f)
        if o.get("active", True) is False:
            return
        for comp in o.get("components", []):
            if comp["type"] == "SpriteRenderer":
                text = (root / comp["sprite"]).read_text()
                w, h = map(float, re.search(r'width="([\d.]+)" height="([\d.]+)"', text).groups())
                inner = re.sub(r"^<svg[^>]*>\n?", "", text).replace("</svg>", "")
                tag = f"p{len(parts)}"
                inner = re.sub(r'id="(\w+)"', lambda g: f'id="{tag}{g.group(1)}"', inner)
                inner = re.sub(r'url\(#(\w+)\)', lambda g: f'url(#{tag}{g.group(1)})', inner)
                z = o.get("position", [0, 0, 0])[2] if len(o.get("position", [])) > 2 else 0
                # world units -> pixels (64/unit), y up -> y down, pivot at the centre
                A, B, C, D, E, F = m2
                parts.append((-z, len(parts), f'<g transform="matrix({A:.4f} {-B:.4f} {-C:.4f} {D:.4f} {E * 64 + 300:.2f} {-F * 64 + 250:.2f}) '
                                              f'translate({-w / 2} {-h / 2})">{inner}</g>'))
        for ch in o.get("children", []):
            walk(ch, m2)

    walk({"children": obj["children"]}, (1, 0, 0, 1, 0, 0))
    parts.sort(key=lambda t: (t[0], t[1]))
    body = "\n".join(t[2] for t in parts)
    pathlib.Path(out).write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="600" height="400" viewBox="0 0 600 400">\n'
                                 f'<rect x="0" y="{250 + 64 * 1.2:.0f}" width="600" height="4" fill="#2C6A18"/>\n{body}\n</svg>\n')


if "--preview" in sys.argv:
    d = sys.argv[sys.argv.index("--preview") + 1]
    preview(spider_prefab(), f"{d}/spider.svg")
    preview(digger_prefab(), f"{d}/digger.svg")
else:
    for path, obj in FILES.items():
        emit(path, dumps(obj), SCRIPT)
