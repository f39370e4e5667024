#!/usr/bin/env python3
# Writes assets/levels/sandbox_objects.tmj: one of every walking enemy and level object on
# one long floor, wired up the way a designer would. Run it from anywhere.
#   python3 tools/gen/sandbox_objects.py [--check]   (--check: fail if the committed file differs)
# START_X=<column> moves the start (for screenshots of one part); OUT=<path> writes elsewhere.
import os

from tiled_map import (MapObjects, decor_row, flag, flat_ground, forest_map, ground_layer, integer, num, object_layer,
                       ref, refs, save, string, tile_layer)

W, H = 196, 16
GROUND_ROW = 12            # the grass row; its top is world y = H - GROUND_ROW = 4
TOP = H - GROUND_ROW
pits = [(39, 46), (59, 66), (72, 76)]   # [from, to) columns without ground
data = flat_ground(W, H, GROUND_ROW, pits)
decor = decor_row(W, H, GROUND_ROW - 1,
                  [(6, 24), (12, 25), (27, 29), (50, 26), (68, 28), (86, 24), (108, 25), (126, 30)])

objects = MapObjects(H)
obj = objects.add

START = float(os.environ.get("START_X", "4"))
obj("StartPosition", START, TOP + 0.6)
# Walkers.
obj("TurtleEnemy", 10, TOP + 0.56)
obj("SnailEnemy", 14, TOP + 0.5)
# A floor button that lifts a gate while a box (or the ball) rests on it.
obj("Boxes", 16.2, TOP + 0.5)
gate = obj("DoorLeaf", 22, TOP + 0.97, "Gate")
gopen = obj("Marker", 22, TOP + 3.0, "GateOpen")
gshut = obj("Marker", 22, TOP + 0.97, "GateShut")
obj("PhysicsButon", 18.5, TOP + 0.19, "Button", [ref("PhysicsDoor", gate), string("UpDownLimits", refs(gopen, gshut))])
# A lever arm that opens a door when knocked over into the door's area.
obj("KapiKol", 26, TOP + 0.1, "Lever")
door = obj("DoorLeaf", 30, TOP + 0.97, "LeverGate")
dopen = obj("Marker", 30, TOP + 3.0)
dshut = obj("Marker", 30, TOP + 0.97)
obj("DoorFrame", 30, TOP + 1.25)
obj("PhysicsDoor", 26.6, TOP + 0.85, "LeverGateArea",
    [ref("PhysicsDoors", door), string("UpDownLimits", refs(dopen, dshut))])
# A lever that runs a platform across a pit.
obj("KapiKol", 35, TOP + 0.1, "PlatformLever")
pa = obj("Marker", 39.5, TOP - 0.3)
pb = obj("Marker", 45.5, TOP - 0.3)
lift = obj("MovingPlatform", 39.5, TOP - 0.3, "Ferry",
           [flag("isButonluPlatform", True), string("points", refs(pa, pb)), num("moveSpeed", 4)])
obj("LeverPlatform", 35.6, TOP + 0.85, "FerryLeverArea", [ref("MovementPlatform", lift)])
# A free lift up to a ledge.
la = obj("Marker", 50, TOP + 0.3)
lb = obj("Marker", 50, TOP + 3.3)
obj("MovingPlatform", 50, TOP + 0.3, "Lift", [string("points", refs(la, lb)), num("moveSpeed", 3)])
obj("PlatformPos", 53.5, TOP + 3.3, "Ledge")
# Falling platforms over a pit.
for i, x in enumerate([60, 62.2, 64.4]): obj("DropSinglePlatform", x, TOP - 0.3, "Crumble%d" % i)
# The small tipping bridge.
obj("HareketliUfakKopru", 68, TOP + 0.15)
# A bridge of trap planks.
for i in range(4): obj("BridgeTrap", 72.5 + i, TOP - 0.15, "TrapPlank%d" % i)
# The mill wheel, the random kicker and the mushroom trampoline.
obj("DegirmenDondur", 81, TOP + 2.6)
obj("AddForce", 86, TOP + 0.5)
obj("MantarTrambolin", 90, TOP + 0.5)
# Rotation buttons and the planks they turn.
plank = obj("RotatingPlank", 97, TOP + 2.2)
obj("PhysicsButonRotation", 94, TOP + 0.19, "SpinButton", [ref("PhysicsWood", plank)])
w1 = obj("RotatingPlank", 102.5, TOP + 2.2)
w2 = obj("RotatingPlank", 105, TOP + 2.2)
obj("PhysicsValueRotation", 100, TOP + 0.19, "TurnButton", [string("PhysicsWoods", refs(w1, w2))])
# Stone floor, spikes and the endless mover, each in a timing variant.
obj("TasZemin", 109, TOP - 0.28, "StoneFloor", [flag("DefaultZemin", False), flag("Zemin05Sn", True)])
obj("InCikDiken", 112, TOP + 0.25, "Spikes", [flag("DefaultDiken", False), flag("KD2sn", True)])
obj("PhysicsInCik", 115, TOP + 0.3, "Elevator", [num("IlerlemeMesafesi", TOP + 2.5), num("IlerlemeHizi", 2)])
# A metal box and a door of swinging leaves opened by a third lever.
obj("MetalBox", 118, TOP + 0.5)
obj("KapiKol", 121, TOP + 0.1, "SwingLever")
l1 = obj("SwingLeaf", 124, TOP, "LeafLeft")
l2 = obj("SwingLeaf", 125.2, TOP, "LeafRight")
obj("PhysicsDoor", 121.6, TOP + 0.85, "SwingDoorArea",
    [flag("KapiHareketiDikey", False), flag("AcilSusamAcil", True), string("AcilSusamAcils", refs(l1, l2))])
# The rolling and sleeping walkers, past the doors: a hedgehog that curls and rolls at the
# ball, an extra-hard one that also jumps, and a mushroom asleep until the ball comes near.
obj("HedgehogEnemy", 133, TOP + 0.47)
obj("HedgehogEnemy", 138, TOP + 0.47, "JumpingHedgehog", [flag("xLHardEnemy", True)])
obj("MushroomEnemy", 143, TOP + 0.62)
# Hazards: a saw shuttling between two markers, a trap pounding up and down, three stones
# spinning on a handle that swings, and a warning marker that drops a stone.
s0 = obj("Marker", 149, TOP + 1.2)
s1 = obj("Marker", 154, TOP + 1.2)
obj("RotationEnemy", 149, TOP + 1.2, "Saw", [string("points", refs(s0, s1)), num("moveSpeed", 2.5)])
obj("UpAndDownFixedEnemy", 157.5, TOP + 3.4, "Crusher",
    [flag("OdunUfakAgizli", False), flag("TasDikenli_Kahverengi", True), num("IlerlemeMesafesi", -2.1)])
obj("RotationFixedEnemy", 162, TOP + 2.6, "SpinningStones", [flag("isSapliDonme", True)])
obj("AttentionStone", 166, TOP + 0.6, "Warning", [num("lifeSecond", 4)])
# Shooters: a cannon plant spitting left at the ball it sees, a hard one facing right that
# aims, and a carnivorous plant snapping at a ball within 3 units.
obj("CanonPlantEnemy", 176, TOP, "SeeingPlant", [flag("isSeePlayerFire", True)])
obj("CanonPlantEnemy", 170, TOP, "AimingPlant", [flag("sagaYatik", True), flag("HardEnemy", True)])
obj("CarnivorPlantEnemy", 181, TOP)
obj("TempleShootingEnemy", 188, TOP + 2.4, "TempleHead")
obj("Boxes", 188, TOP + 0.5)
obj("Boxes", 188, TOP + 1.5)
obj("FinishPosition", W - 4, TOP + 0.6)

m = forest_map(W, H, [ground_layer(1, W, H, data),
                     tile_layer(2, "Decor", W, H, decor, [integer("sortingOrder", 5)]),
                     object_layer(3, objects)], objects, __file__)
save("assets/levels/sandbox_objects.tmj", m, __file__)
