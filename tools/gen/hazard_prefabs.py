#!/usr/bin/env python3
# Writes the hazard templates under assets/prefabs/enemies/: the shuttling saw
# (RotationEnemy), the up-and-down trap, the swinging/spinning trap, the warning marker
# and its falling stone. Run it from anywhere (--check: fail if a committed file differs).
import json
import math
import os

from generated import emit

ART = "art/enemies/hazards/"


def sprite(art, order=8):
    return {"type": "SpriteRenderer", "sprite": ART + art, "sortingOrder": order}


def kinematic():
    return {"type": "Rigidbody", "bodyType": "Kinematic"}


def hurts():
    return {"type": "SabitDusmanManager"}


saw = {"name": "RotationEnemy", "components": [
    kinematic(), {"type": "CircleCollider", "radius": 0.66}, sprite("saw.svg"), hurts(),
    {"type": "RotationEnemy", "Aci": 240, "moveSpeed": 3, "ease": "InOutSine"}]}

UP_DOWN = [("OdunUfakAgizli", "log_small_mouth.svg", [1.3, 1.3], [0, 0]),
           ("OdunGenisAgizli", "log_wide_mouth.svg", [1.3, 1.3], [0, 0]),
           ("TasSivriOdun_Kahverengi", "stone_pointed_log_brown.svg", [1.3, 1.4], [0, -0.05]),
           ("TasSivriOdun_Cool", "stone_pointed_log_cool.svg", [1.3, 1.4], [0, -0.05]),
           ("TasDikenli_Kahverengi", "spiked_stone_brown.svg", [1.36, 1.4], [0, -0.05]),
           ("TasDikenli_Cool", "spiked_stone_cool.svg", [1.36, 1.4], [0, -0.05])]
up_down = {"name": "UpAndDownFixedEnemy", "components": [
    {"type": "UpAndDownFixedEnemy", "OdunUfakAgizli": True, "IlerlemeHizi": 1.2, "IlerlemeMesafesi": 2,
     "HareketModu": "InOutSine", "Tuzaklar": [{"ref": n} for n, *_ in UP_DOWN]}],
    "children": [{"name": n, "active": False, "components": [
        kinematic(), {"type": "BoxCollider", "size": size, "offset": off}, sprite(art), hurts()]}
        for n, art, size, off in UP_DOWN]}


def stones(n, r=0.8125, radius=0.4):
    return [{"name": "Stone%d" % i, "position": [round(r * math.cos(i / n * 2 * math.pi + math.pi / 2), 4),
                                                round(r * math.sin(i / n * 2 * math.pi + math.pi / 2), 4)],
             "components": [{"type": "CircleCollider", "radius": radius}]} for i in range(n)]


ROT = [("UcluKahverengiTas", "three_brown_stones.svg", None, stones(3)),
       ("GriSilindir", "grey_cylinder.svg", {"type": "BoxCollider", "size": [2.75, 0.62]}, []),
       ("KahverengiSilindir", "brown_cylinder.svg", {"type": "BoxCollider", "size": [2.75, 0.62]}, []),
       ("DortluKahverengiTas", "four_brown_stones.svg", None, stones(4)),
       ("DortluGriTas", "four_grey_stones.svg", None, stones(4)),
       ("KahverenegiYarimSilindir", "brown_half_cylinder.svg",
        {"type": "BoxCollider", "size": [2.75, 0.34], "offset": [0, 0.17]}, [])]


def trap_body(name, art, collider, children):
    comps = [kinematic()] + ([collider] if collider else []) + [sprite(art), hurts()]
    o = {"name": name, "active": False, "components": comps}
    if children: o["children"] = children
    return o


rot_fixed = {"name": "RotationFixedEnemy", "components": [
    {"type": "RotationFixedEnemy", "UcluKahverengiTas": True, "Tuzaklar": [{"ref": n} for n, *_ in ROT],
     "Sap": {"ref": "Sap"}, "SurekliDonsun": True, "Aci": 360, "DonmeHizi": 4, "DonmeModu": "Linear",
     "SapDonmeModu": "InOutSine", "SapDonmeHizi": 2, "SapAci": 60}],
    "children": [{"name": "Sap", "active": False, "components": [
        kinematic(), {"type": "BoxCollider", "size": [0.25, 1.45], "offset": [0, 0.72]},
        sprite("trap_handle.svg", 7), hurts()]}] + [trap_body(*r) for r in ROT]}

marker = {"name": "AttentionStone", "scale": [0, 0, 1], "components": [
    sprite("warning_marker.svg", 20),
    {"type": "AttentionStone", "lifeSecond": 1.5, "Tas": "prefabs/enemies/FallingStone.json"}]}

stone = {"name": "FallingStone", "components": [
    {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 3, "gravityScale": 1.5},
    {"type": "CircleCollider", "radius": 0.56}, sprite("falling_stone.svg", 9), hurts(),
    {"type": "DestroyAfterSeconds", "lifetime": 6}]}

if __name__ == "__main__":
    for t in (saw, up_down, rot_fixed, marker, stone):
        emit("assets/prefabs/enemies/" + t["name"] + ".json", json.dumps(t, indent=1) + "\n", __file__)
