#!/usr/bin/env python3
# Writes assets/levels/level24.tmj, the fourth level of the temple caves. Its idea: the
# temple's locks. Stone doors are held open by floor buttons, and a button stays down only
# while something rests on it: push the box onto it, not the ball. Worked in the right order:
# first a box rolled into a slot in front of its door (learned by doing, over solid floor);
# then a lever that starts a lift to a ledge where a captive waits, with the box and the
# button of the door below up there (ride up, free the captive, push the box into its slot,
# drop back down through the ledge's gap and pass the head in the corridor); then a low room
# whose box can only be pushed from the far side: cross over its roof, drop down at the shut
# door, roll back into the room, push the box into the slot at its back wall and come out
# again; last a lever that opens a hall's door and, with the same throw, shuts a stone visor
# over the face of the head at the hall's end, so the ball can jump the hall's centipede.
#   python3 tools/gen/level24.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change); START_X=<x> moves the start (screenshots).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.

from generated import emit
from levelkit import Level, Ref
from levelkit.temple import TORCH, VIOLET_CRYSTAL, TEAL_CRYSTAL, GLOW_MUSHROOM, MOSS, SIGN, URN, start, finish

W, H = 200, 16
L = Level(24, W, H)
start(L)
HEAD_HIGH = 2.15           # a head this far over a floor fires over a ball rolling on it
HEAD_LOW = 0.8             # a head standing on a floor: its shots meet the ball


def door(x, floor, name, wall_bottom=None):
    """A stone door in the rock hanging over column x; returns (leaf, open marker, shut marker)."""
    L.block(x, x + 1, H, wall_bottom if wall_bottom is not None else floor + 2)
    leaf = L.obj("DoorLeaf", x + 0.5, floor + 0.97, name + "Door")
    opened = L.obj("Marker", x + 0.5, floor + 3.3)
    shut = L.obj("Marker", x + 0.5, floor + 0.97)
    return leaf, opened, shut


def button_slot(x, floor, name, door_parts, far="right"):
    """A slot three wide and two deep at columns x to x+2 with a floor button against its
    far wall (the `far` side, where a knocked box flies to) that holds the door open while a
    box rests in the slot: the button's area covers the whole slot floor, so the box presses
    it wherever it lands (a box knocked into a narrower slot jams with the ball that follows
    it). The button stands against the wall so no ball can wedge between them: a ball that
    falls in rests on the floor or the button and jumps out."""
    L.flat(x, x + 3, floor - 2)
    leaf, opened, shut = door_parts
    bx = x + 3 - 0.65 if far == "right" else x + 0.65
    L.obj(slot_button(far), bx, floor - 2 + 0.19, name + "Button", PhysicsDoor=Ref(leaf),
          UpDownLimits=[opened, shut])


def slot_button(far):
    """The floor button whose area and drawn plate cover a slot's floor from its `far` wall
    (tools/gen/temple_slot_button.py): its area reaches 0.85 from it towards the slot's middle."""
    return "SlotButtonLeft" if far == "right" else "SlotButtonRight"


def intro(x):
    for c, t in [(x + 5, TORCH), (x + 9, VIOLET_CRYSTAL), (x + 13, TORCH), (x + 16, MOSS), (x + 19, SIGN)]:
        L.deco(c, t)
    L.coin_line(x + 6, x + 18, 4.6)


def first_box(x):
    """A box in front of a slot whose far side is a step up: the ball rolling right knocks the
    box in (the step stops it flying across), the slot's button lifts the door on the step,
    and the ball jumps up after it. The first star sits over the slot."""
    L.obj("Boxes", x + 4, 4.5, "FirstBox")
    L.flat(x + 11, x + 20, 5)
    button_slot(x + 8, 4, "First", door(x + 15, 5, "First"))
    L.obj("TempleTorch", x + 15.5, 10.6)
    L.coin_line(x + 1, x + 3, 4.6)
    L.coin_arc(x + 6.5, x + 12, 5.1, 2.0, 4)
    L.obj("StarPickup", x + 9.8, 6.6, "Star1")   # on the jump's path, below its apex
    L.coin_line(x + 12, x + 19, 5.6)
    L.deco(x + 6, TORCH)
    L.deco(x + 18, TEAL_CRYSTAL)


def lift_and_ledge(x):
    """A lever starts a lift in a shaft (x+4 to x+7) up to a ledge at y 9. On the ledge: a
    captive (the bounce off its cage flies over a gap, through the second star), a box and the slot of the button that
    holds the door at the end of the corridor below. Back down through the gap, under the
    head at the corridor's end (it fires over a rolling ball) and through the door."""
    L.obj("KapiKol", x, 4.1, "LiftLever")
    L.flat(x + 4, x + 7, 2)
    bottom = L.obj("Marker", x + 5.5, 3.7)
    top = L.obj("Marker", x + 5.5, 8.7)
    lift = L.obj("MovingPlatform", x + 5.5, 3.7, "Lift", isButonluPlatform=True, points=[bottom, top],
                 moveSpeed=2.5)
    L.obj("LeverPlatform", x + 0.6, 4.85, "LiftLeverArea", MovementPlatform=Ref(lift))
    L.coin_line(x - 4, x - 1, 4.6)
    L.coins([(x + 5.5, y) for y in (5.5, 6.5, 7.5, 8.5)])
    # the ledge: from the shaft to the rock at x+26, a gap at x+11 to x+13 and the slot at its end
    L.block(x + 7, x + 11, 9, 7)
    L.block(x + 14, x + 23, 9, 7)
    L.stone(x + 14, 9)                          # a kerb at the gap: the box is never pushed into it
    L.block(x + 23, x + 26, 7, 6)
    L.obj("CaptiveCage", x + 10, 9.85, "Captive1")
    L.obj("StarPickup", x + 11.3, 12.2, "Star2")     # in the arc of the bounce off the cage
    L.coins([(x + 10.2, 12.3), (x + 12.9, 11.3), (x + 14, 10.2)])
    L.obj("Boxes", x + 20, 9.5, "LedgeBox")
    rock = x + 26
    parts = door(rock, 4, "Ledge", wall_bottom=6)
    L.block(rock + 1, rock + 6, H, 6)
    leaf, opened, shut = parts
    L.obj(slot_button("right"), rock - 0.65, 7.19, "LedgeButton", PhysicsDoor=Ref(leaf), UpDownLimits=[opened, shut])
    L.obj("TempleShootingEnemy", x + 22.2, 4 + HEAD_HIGH, "CorridorHead")
    L.obj("TempleTorch", x + 11, 12.5)
    L.obj("GlowCrystal", rock + 3, 12.0)
    L.coin_line(x + 16, x + 25, 4.6, 1.5)
    L.coin_line(rock + 1, rock + 5, 4.6)
    L.deco(x - 2, TORCH)


def low_room(x):
    """A room two high under a ledge: its box can be pushed only from the right (the roof is
    too low to jump it). Up the slope onto the roof, under a bat, off its end onto the raised
    floor at the shut door; back down into the room, push the box into the slot at its back
    wall, and out again through the door. The third star crowns the jump off the roof."""
    L.slope(x, 4, 8)
    L.flat(x + 4, x + 6, 8)                     # the room's back wall
    L.block(x + 6, x + 18, 8, 6)                # its roof, the path above
    L.block(x + 8, x + 15, H, 11)               # the bat's rock over that path, ending short
    L.stone(x + 8, 10)                          # of the roof's end so the jump off it is free
    L.stone(x + 14, 10)
    L.obj("BatEnemy", x + 11.5, 9.5, "RoofBat")
    L.obj("TempleTorch", x + 11.5, 12.9)
    leaf, opened, shut = door(x + 28, 5, "Room", wall_bottom=7)
    button_slot(x + 6, 4, "Room", (leaf, opened, shut), far="left")
    L.obj("Boxes", x + 13, 4.5, "RoomBox")
    L.flat(x + 21, x + 32, 5)                   # raised floor: a box pushed right stops at its foot
    L.coin_line(x + 5, x + 17, 8.6)
    L.coin_arc(x + 17.5, x + 22, 8.6, 1.3, 3)
    L.obj("StarPickup", x + 20, 10.5, "Star3")
    L.coin_line(x + 9, x + 17, 4.6, 2)
    L.coin_line(x + 29, x + 31, 5.6)
    L.deco(x - 2, SIGN)
    L.deco(x + 23, TORCH)


def lever_hall(x):
    """A hall under a low roof, a stone head hung at its far end. The lever before it opens the
    hall's door and, in the same throw, drops a stone visor in front of the head's face (it
    stands raised in the roof until then): the door that opens lets the ball in, the one that
    shuts keeps the head's shots off the ball as it jumps the centipede in the hall. The ball
    rolls on under the visor and the head."""
    L.block(x + 2, x + 28, H, 8)
    L.stone(x + 8, 6)                           # carved stones over the hall's door
    L.stone(x + 8, 7)
    L.obj("KapiKol", x, 4.1, "HallLever")
    leaf = L.obj("DoorLeaf", x + 8.5, 4.97, "HallDoor")
    shut = L.obj("Marker", x + 8.5, 4.97)
    opened = L.obj("Marker", x + 8.5, 7.3)
    L.obj("PhysicsDoor", x + 0.6, 4.85, "HallDoorArea", PhysicsDoors=Ref(leaf), UpDownLimits=[opened, shut])
    visor = L.obj("DoorLeaf", x + 24.6, 9.0, "HeadVisor")
    lowered = L.obj("Marker", x + 24.6, 6.2)
    raised = L.obj("Marker", x + 24.6, 9.0)
    L.obj("PhysicsDoor", x + 0.6, 4.85, "HeadVisorArea", PhysicsDoors=Ref(visor), UpDownLimits=[lowered, raised],
          MovementTime=0.4)
    L.obj("TempleShootingEnemy", x + 26, 4 + HEAD_HIGH, "HallHead")
    L.obj("CentipedeEnemy", x + 17, 4, "HallCentipede", attackDikey=True, isSeePlayerAttack=True)
    L.coin_line(x + 3, x + 7, 4.6)
    L.coin_arc(x + 11, x + 20, 4.6, 2.0, 5)
    L.coin_line(x + 23, x + 27, 4.6)
    for k in (1, 2):
        L.obj("TempleTorch", x + 2 + 26 * k / 3, 9.9)
    L.deco(x - 1, TORCH)


def cage(x, name):
    """A captive: land on its cage, jumping about 6 units before it."""
    L.obj("CaptiveCage", x, 4.85, name)
    L.coin_arc(x - 6.2, x - 0.5, 4.6, 2.3, 4)
    L.deco(x + 3, GLOW_MUSHROOM)


intro(0)
first_box(22)
L.obj("CheckPoint", 46, 5.0, "CheckPoint1")
lift_and_ledge(54)
L.obj("CheckPoint", 92, 5.0, "CheckPoint2")
low_room(98)
L.obj("CheckPoint", 132, 5.0, "CheckPoint3")
cage(142, "Captive2")
lever_hall(155)
L.deco(185, URN)
L.coin_line(184, 188, 4.6, 2)
finish(L, __file__, emit)
