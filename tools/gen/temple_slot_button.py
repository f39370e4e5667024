#!/usr/bin/env python3
# Writes the temple's slot buttons, floor buttons whose area covers a whole slot three wide
# (level 24 holds its doors with boxes knocked into such slots):
#   art/props/temple/slot_button_plate.svg: a red plate as wide as the button's area;
#   prefabs/objects/SlotButtonLeft.json, SlotButtonRight.json: the floor button
#   (PhysicsButon) with that area, 2.9 wide, reaching left or right of the button that stands
#   against the slot's far wall, and the plate drawn under the whole area. The plate hangs
#   from the button's cap, so it sinks with it: a box anywhere in the slot is seen to press
#   it down, flush with the floor. The solid base stays the button's own, so a plate
#   drawn wider plays exactly as the button whose area was stretched by map properties did.
#   python3 tools/gen/temple_slot_button.py [--check]   (--check: fail if the files differ)
import copy
import json

from generated import REPO, emit

PPU = 64                       # art pixels a world unit
AREA = (2.9, 0.45)             # the button's area: a slot's floor
REACH = 0.85                   # the area's centre from the button standing against a wall
CAP_DOWN = 0.0938              # the cap's height over the button's centre while pressed
BUTTON_OVER_FLOOR = 0.19       # a button stands this far over the floor it lies on
PLATE_H = 0.125                # the plate's thickness
# Pressed, the plate's top lies on the floor: its centre this far under the cap.
PLATE_DROP = CAP_DOWN + BUTTON_OVER_FLOOR + PLATE_H / 2 - 0.01
PLATE = "art/props/temple/slot_button_plate.svg"


def plate_svg():
    w, h = round(AREA[0] * PPU), round(PLATE_H * PPU)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <rect x="1.5" y="1" width="%d" height="%d" rx="3" fill="#E8343B" stroke="#6E1218" stroke-width="2.5"/>\n'
            '  <rect x="6" y="2.5" width="%d" height="1.5" rx="0.75" fill="#FFFFFF" opacity="0.45"/>\n'
            '</svg>\n' % (w, h, w, h, w - 3, h - 2, w // 2))


def slot_button(name, side):
    """The floor button with its area over the slot on `side` (-1 left, 1 right) of it."""
    doc = json.loads((REPO / "assets/prefabs/objects/PhysicsButon.json").read_text(encoding="utf-8"))
    doc = copy.deepcopy(doc)
    doc["name"] = name
    area = next(c for c in doc["components"] if c["type"] == "BoxCollider")
    area["size"] = list(AREA)
    area["offset"] = [side * REACH, area["offset"][1]]
    cap = next(c for c in doc["children"] if c["name"] == "Cap")
    cap["children"] = [{"name": "Plate", "position": [side * REACH, -PLATE_DROP, 0.01],
                        "components": [{"type": "SpriteRenderer", "sprite": PLATE, "sortingOrder": 8}]}]
    return {"generatedBy": "tools/gen/temple_slot_button.py", **doc}


if __name__ == "__main__":
    emit("assets/" + PLATE, plate_svg(), __file__)
    for name, side in (("SlotButtonLeft", -1), ("SlotButtonRight", 1)):
        emit("assets/prefabs/objects/%s.json" % name, json.dumps(slot_button(name, side), indent=1) + "\n", __file__)
