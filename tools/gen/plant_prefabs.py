#!/usr/bin/env python3
# Writes the plants' templates under assets/prefabs/enemies/ (the cannon plant, its seed and
# the seed's two impact effects, the carnivorous plant, the temple head and its wooden
# stakes) and their animator controllers under assets/anims/. Run it from anywhere (--check: fail if a committed file differs).
import copy
import json
import os

from generated import emit

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
ART = "art/enemies/plants/"


def sprite(name, art, pos, order=0, extra=None):
    o = {"name": name, "position": pos, "components": [{"type": "SpriteRenderer", "sprite": ART + art, "sortingOrder": order}]}
    if extra: o.update(extra)
    return o


def curve(path, prop, keys, step=False):
    c = {"path": path, "property": prop, "keys": keys}
    if step: c["interpolation"] = "step"
    return c


def plant_base(name, cls, size, extra_children, controller):
    return {"name": name, "tag": "PlantEnemy", "layer": 11, "components": [
        {"type": "BoxCollider", "size": size, "offset": [0, size[1] / 2]},
        {"type": "Animator", "controller": controller},
        {"type": "AudioSource", "output": "sfx"},
        {"type": "EntityRenderer"}, cls], "children": extra_children}


# --- the cannon plant: poses left, right and up; the fire clips call FirePlant as the head recoils.
MUZZLE_SIDE, MUZZLE_UP = [0.85, 1.22], [0.12, 1.92]
canon = plant_base("CanonPlantEnemy", {
    "type": "CanonPlantEnemy", "fireRate": 2, "fireSpeed": 6, "PlayerSeeRange": 9, "isLoopFire": True,
    "DeathEffect": "prefabs/enemies/EnemyDeathEffect.json", "DeathClip": "audio/enemy_death.wav",
    "OdulText": "prefabs/enemies/OdulText.json", "FireClip": "audio/enemy_fire.wav",
    "firePosition": {"ref": "Body/Muzzle"}, "ZeminPlayerLayer": 1281, "seedAmmo": "prefabs/enemies/SeedAmmo.json"},
    [1.0, 1.75],
    [{"name": "Body", "children": [
        sprite("Stem", "canon_plant_stem.svg", [0, 0.5, 0.02]),
        sprite("Head", "canon_plant_head.svg", [0.12, 1.22, 0.01]),
        {"name": "Muzzle", "position": MUZZLE_SIDE + [0]}]}],
    "anims/canon_plant.json")


def canon_pose(flip, up, fire):
    keys_head_sx = [[0, 1], [0.1, 0.8], [0.25, 1.15], [0.45, 1]] if fire else [[0, 1], [0.6, 1.04], [1.2, 1]]
    m = MUZZLE_UP if up else MUZZLE_SIDE
    return {"loop": not fire, "length": 0.45 if fire else 1.2, "curves": [
        curve("Body", "scale.x", [[0, -1 if flip else 1]], True),
        curve("Body/Head", "rotation", [[0, 90 if up else 0]], True),
        curve("Body/Head", "scale.x", keys_head_sx),
        curve("Body/Muzzle", "position.x", [[0, m[0]]], True),
        curve("Body/Muzzle", "position.y", [[0, m[1]]], True)],
        **({"events": [{"time": 0.25, "function": "FirePlant"}]} if fire else {})}


canon_anim = {"parameters": {"dikeyPoz": "bool", "sagPoz": "bool", "solPoz": "bool",
                             "isFireDikey": "trigger", "isFireSag": "trigger", "isFireSol": "trigger"},
              "clips": {}, "states": [], "defaultState": "Sol", "transitions": []}
for pose, flip, up in (("Sol", True, False), ("Sag", False, False), ("Dikey", False, True)):
    canon_anim["clips"][pose.lower()] = canon_pose(flip, up, False)
    canon_anim["clips"]["fire" + pose] = canon_pose(flip, up, True)
    canon_anim["states"] += [{"name": pose, "clip": pose.lower()}, {"name": "Fire" + pose, "clip": "fire" + pose}]
    canon_anim["transitions"] += [
        {"from": pose, "to": "Fire" + pose, "conditions": [{"param": "isFire" + pose}]},
        {"from": "Fire" + pose, "to": pose, "conditions": [], "hasExitTime": True, "exitTime": 1}]
for pose in ("Sag", "Dikey"):
    canon_anim["transitions"].append({"from": "Sol", "to": pose, "conditions": [{"param": pose.lower() + "Poz", "equals": True}]})

seed = {"name": "SeedAmmo", "layer": 12, "components": [
    {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 1, "gravityScale": 0},
    {"type": "CircleCollider", "radius": 0.15, "isTrigger": True},
    {"type": "SpriteRenderer", "sprite": ART + "seed.svg", "sortingOrder": 30},
    {"type": "SeedAmmo", "DestroyTime": 3, "ImpactObject1": "prefabs/enemies/SeedImpactDust.json",
     "ImpactObject2": "prefabs/enemies/SeedImpactShards.json"}]}

# --- the seed's two bursts: a puff of dust and a spray of husk shards.
with open(os.path.join(ASSETS, "prefabs", "enemies", "EnemyDeathEffect.json")) as f:
    death = json.load(f)
dust, shards = copy.deepcopy(death), copy.deepcopy(death)
dust["name"] = "SeedImpactDust"
dust["components"][0].update({"bursts": [{"time": 0, "count": 10}], "startSpeed": [0.6, 1.6], "startSize": [0.1, 0.22],
                              "shapeRadius": 0.08, "startColor": "#E8D3A8FF",
                              "colorOverLifetime": ["#F4E6C4FF", "#C8A878AA", "#A0805800"], "sortingOrder": 31})
shards["name"] = "SeedImpactShards"
shards["components"][0].update({"bursts": [{"time": 0, "count": 8}], "startSpeed": [2.0, 3.5], "startSize": [0.06, 0.12],
                                "shapeRadius": 0.05, "gravityModifier": 1.0, "startColor": "#B07A3AFF",
                                "colorOverLifetime": ["#D39A5AFF", "#9A6130FF", "#5E341300"], "sortingOrder": 31})
for o in (dust, shards):
    o["components"][1]["lifetime"] = 0.9

# --- the carnivorous plant: a head of two jaws on a stem; the bite clips snap the jaws and
# switch on the hit area in front of them.
carnivor = plant_base("CarnivorPlantEnemy", {
    "type": "CarnivorPlantEnemy", "distanceAttackMeter": 3,
    "DeathEffect": "prefabs/enemies/EnemyDeathEffect.json", "DeathClip": "audio/enemy_death.wav",
    "OdulText": "prefabs/enemies/OdulText.json"},
    [0.9, 1.5],
    [{"name": "Body", "children": [
        sprite("Stem", "carnivor_stem.svg", [0, 0.625, 0.03]),
        {"name": "Head", "position": [0.1, 1.45, 0], "children": [
            sprite("JawBottom", "carnivor_jaw_bottom.svg", [0.25, -0.2, 0.02]),
            sprite("JawTop", "carnivor_jaw_top.svg", [0.25, 0.2, 0.01])]},
        {"name": "Bite", "active": False, "position": [0.85, 1.45, 0], "components": [
            {"type": "BoxCollider", "size": [0.9, 0.8], "isTrigger": True}, {"type": "SabitDusmanManager"}]}]}],
    "anims/carnivor_plant.json")


def carnivor_clip(up, bite):
    top = [[0, 0], [0.15, 28], [0.3, -4], [0.5, 0]] if bite else [[0, 0], [0.8, 6], [1.6, 0]]
    bottom = [[0, 0], [0.15, -18], [0.3, 3], [0.5, 0]] if bite else [[0, 0], [0.8, -4], [1.6, 0]]
    return {"loop": True, "length": 0.5 if bite else 1.6, "curves": [
        curve("Body", "scale.x", [[0, 1 if up else -1]], True),
        curve("Body/Head", "rotation", [[0, 90 if up else 0]], True),
        curve("Body/Head/JawTop", "rotation", top),
        curve("Body/Head/JawBottom", "rotation", bottom),
        curve("Body/Bite", "active", [[0, 1 if bite else 0]], True),
        curve("Body/Bite", "position.x", [[0, 0.1 if up else 0.85]], True),
        curve("Body/Bite", "position.y", [[0, 2.2 if up else 1.45]], True)]}


carnivor_anim = {"parameters": {"dikeyPoz": "bool", "solPoz": "bool", "dikeyAttack": "bool", "solAttack": "bool"},
                 "clips": {"sol": carnivor_clip(False, False), "solBite": carnivor_clip(False, True),
                           "dikey": carnivor_clip(True, False), "dikeyBite": carnivor_clip(True, True)},
                 "states": [{"name": "Sol", "clip": "sol"}, {"name": "SolBite", "clip": "solBite"},
                            {"name": "Dikey", "clip": "dikey"}, {"name": "DikeyBite", "clip": "dikeyBite"}],
                 "defaultState": "Sol",
                 "transitions": [
                     {"from": "Sol", "to": "Dikey", "conditions": [{"param": "dikeyPoz", "equals": True}]},
                     {"from": "Sol", "to": "SolBite", "conditions": [{"param": "solAttack", "equals": True}]},
                     {"from": "SolBite", "to": "Sol", "conditions": [{"param": "solAttack", "equals": False}]},
                     {"from": "Dikey", "to": "DikeyBite", "conditions": [{"param": "dikeyAttack", "equals": True}]},
                     {"from": "DikeyBite", "to": "Dikey", "conditions": [{"param": "dikeyAttack", "equals": False}]}]}

# --- the temple head: a stone face in the wall; its eyes or mouth glow as it fires.
temple = {"name": "TempleShootingEnemy", "layer": 11, "components": [
    {"type": "BoxCollider", "size": [1.5, 1.5]},
    {"type": "Animator", "controller": "anims/temple_head.json"},
    {"type": "AudioSource", "output": "sfx"},
    {"type": "EntityRenderer"},
    {"type": "TempleShootingEnemy", "fireRate": 2.5, "fireSpeed": 5, "PlayerSeeRange": 10, "isLoopFire": True,
     "RandomFire": True, "DeathEffect": "prefabs/enemies/EnemyDeathEffect.json", "DeathClip": "audio/enemy_death.wav",
     "FireClip": "audio/enemy_fire.wav", "OdulText": "prefabs/enemies/OdulText.json", "ZeminPlayerLayer": 1281,
     "firePositionTransform": [{"ref": "Body/Mouth"}, {"ref": "Body/Eye1"}, {"ref": "Body/Eye2"}],
     "seedAmmo": "prefabs/enemies/SeedAmmo.json", "woodAmmoSol": "prefabs/enemies/WoodAmmoSol.json",
     "woodAmmoSag": "prefabs/enemies/WoodAmmoSag.json"}],
    "children": [{"name": "Body", "scale": [-1, 1, 1], "children": [
        sprite("Head", "temple_head.svg", [0, 0, 0.02]),
        sprite("EyesGlow", "temple_eyes_glow.svg", [0, 0.03, 0.01], 1, {"active": False}),
        sprite("MouthGlow", "temple_mouth_glow.svg", [0, -0.375, 0.01], 1, {"active": False}),
        {"name": "Mouth", "position": [0, -0.375, 0]},
        {"name": "Eye1", "position": [-0.31, 0.03, 0]},
        {"name": "Eye2", "position": [0.31, 0.03, 0]}]}]}


def temple_clip(glow):
    if glow is None:
        return {"loop": True, "length": 2, "curves": [
            curve("Body/EyesGlow", "active", [[0, 0]], True), curve("Body/MouthGlow", "active", [[0, 0]], True),
            curve("Body/Head", "scale.y", [[0, 1]], True)]}
    other = "MouthGlow" if glow == "EyesGlow" else "EyesGlow"
    return {"loop": False, "length": 0.5, "curves": [
        curve("Body/" + glow, "active", [[0, 1], [0.45, 0]], True), curve("Body/" + other, "active", [[0, 0]], True),
        curve("Body/" + glow, "scale.x", [[0, 0.6], [0.3, 1.25], [0.45, 1]]),
        curve("Body/Head", "scale.y", [[0, 1], [0.25, 0.94], [0.32, 1.05], [0.5, 1]])],
        "events": [{"time": 0.3, "function": "FireEyes" if glow == "EyesGlow" else "FireMouth"}]}


temple_anim = {"parameters": {"isFireEyes": "trigger", "isFireMouth": "trigger"},
               "clips": {"idle": temple_clip(None), "fireEyes": temple_clip("EyesGlow"), "fireMouth": temple_clip("MouthGlow")},
               "states": [{"name": "Idle", "clip": "idle"}, {"name": "FireEyes", "clip": "fireEyes"},
                          {"name": "FireMouth", "clip": "fireMouth"}],
               "defaultState": "Idle",
               "transitions": [
                   {"from": "Idle", "to": "FireEyes", "conditions": [{"param": "isFireEyes"}]},
                   {"from": "Idle", "to": "FireMouth", "conditions": [{"param": "isFireMouth"}]},
                   {"from": "FireEyes", "to": "Idle", "conditions": [], "hasExitTime": True, "exitTime": 1},
                   {"from": "FireMouth", "to": "Idle", "conditions": [], "hasExitTime": True, "exitTime": 1}]}


def stake(name, art):
    o = copy.deepcopy(seed)
    o["name"] = name
    o["components"][1] = {"type": "BoxCollider", "size": [0.66, 0.2], "isTrigger": True}
    o["components"][2]["sprite"] = ART + art
    o["components"][3]["ImpactObject1"] = o["components"][3]["ImpactObject2"] = "prefabs/enemies/SeedImpactShards.json"
    return o


if __name__ == "__main__":
    out = {"prefabs/enemies/CanonPlantEnemy.json": canon, "prefabs/enemies/SeedAmmo.json": seed,
           "prefabs/enemies/SeedImpactDust.json": dust, "prefabs/enemies/SeedImpactShards.json": shards,
           "prefabs/enemies/CarnivorPlantEnemy.json": carnivor,
           "anims/canon_plant.json": canon_anim, "anims/carnivor_plant.json": carnivor_anim,
           "prefabs/enemies/TempleShootingEnemy.json": temple, "anims/temple_head.json": temple_anim,
           "prefabs/enemies/WoodAmmoSol.json": stake("WoodAmmoSol", "wood_ammo_left.svg"),
           "prefabs/enemies/WoodAmmoSag.json": stake("WoodAmmoSag", "wood_ammo_right.svg")}
    for rel, data in out.items():
        emit("assets/" + rel, json.dumps(data, indent=1) + "\n", __file__)
