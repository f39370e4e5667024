#!/usr/bin/env python3
# Writes assets/levels/sandbox_water.tmj: the water, the cave dwellers, the cages and the
# crusher on one floor, left to right, spaced so the ball meets them one at a time: a pool
# with floating boxes, a health kit, a piranha pool (one fish swimming, one lurking), two
# centipede holes at the foot of a cave wall, a bat cave, a snake path between two stones,
# two cages, a second kit, a crusher box on a ledge over a waiting turtle, and the exit door.
#   python3 tools/gen/sandbox_water.py [--check]   (--check: fail if the committed file differs)
# START_X=<column> moves the start (for screenshots of one part); OUT=<path> writes elsewhere.
import os

from tiled_map import MapObjects, flag, forest_map, ground_layer, object_layer, save

W, H = 112, 14
TOP = 4                    # world y of the floor's top
GRASS, DIRT, SLOPE_UP = 2, 10, 5   # forest tiles (gids); the slope rises to the right
POOLS = {"boxes": (8, 16), "piranhas": (24, 32)}   # [from, to) columns, three tiles deep
POOL_FLOOR = TOP - 3
CAVE = (48, 60)            # the bat cave: [from, to) columns under a ceiling
CAVE_CEILING = TOP + 5     # world y of the ceiling's underside
CAVE_LIP = TOP + 2         # the cave's side walls hang down to here; the ball rolls under them
STONES = [38, 66, 76]      # one-tile stones: the cave wall's foot and the snake path's ends
LEDGE = (92, 97)           # [from, to) columns of the crusher's ledge, two tiles up
STEP = 91                  # one tile up, to climb the ledge

def floor_top(c):
    if c < 2 or c >= W - 2: return H
    for a, b in POOLS.values():
        if c == b - 1: return TOP - 1   # under the way out
        if a <= c < b: return POOL_FLOOR
    if c in STONES or c == STEP: return TOP + 1
    if LEDGE[0] <= c < LEDGE[1]: return TOP + 2
    return TOP

data = [0] * (W * H)
def fill(c, y0, y1):
    """Ground in column c over world y0..y1, grass on the top tile."""
    for y in range(y0, y1):
        data[(H - 1 - y) * W + c] = GRASS if y == y1 - 1 and y1 < H else DIRT
for c in range(W):
    fill(c, 0, floor_top(c))
    # A floating ball cannot jump, so each pool's right side is a slope it rolls up.
    if any(c == b - 1 for a, b in POOLS.values()):
        data[(H - TOP) * W + c] = SLOPE_UP
        data[(H - TOP + 1) * W + c] = DIRT
    if CAVE[0] <= c < CAVE[1]:
        lip = CAVE_LIP if c in (CAVE[0], CAVE[1] - 1) else CAVE_CEILING
        for y in range(lip, H): data[(H - 1 - y) * W + c] = DIRT

objects = MapObjects(H)
obj = objects.add
def center(pool): return (POOLS[pool][0] + POOLS[pool][1]) / 2

START = float(os.environ.get("START_X", "4"))
obj("StartPosition", START, TOP + 0.6)
# A pool with two wooden boxes dropped in: they splash, then float; the ball swims across.
obj("Water", center("boxes"), TOP - 0.2, "BoxPool")
obj("Boxes", center("boxes") - 1.5, TOP + 1.5)
obj("Boxes", center("boxes") + 1.5, TOP + 2.5)
obj("CanKit", 35, TOP + 0.5, "FirstKit")
# The piranha pool: one fish swims to and fro between the pool's walls, one lurks and
# leaps at the ball when it comes near.
obj("Water", center("piranhas"), TOP - 0.2, "PiranhaPool")
obj("PiranaFishEnemy", center("piranhas") - 2, TOP - 2.2, "Swimmer", [flag("contraSwimming", True)])
obj("PiranaFishEnemy", center("piranhas") + 2, TOP - 1.2, "Lurker")
# Two centipedes in holes before the cave wall: one strikes up on its own rhythm, one
# waits for the ball and strikes at a random side.
obj("CentipedeEnemy", 42, TOP, "UpCentipede", [flag("attackDikey", True)])
obj("CentipedeEnemy", 45, TOP, "WatchingCentipede", [flag("isSeePlayerAttack", True)])
# The bat flies to and fro under the cave's ceiling, turning at its hanging walls; it flies
# above a rolling ball and goes for one that jumps into its line.
obj("BatEnemy", (CAVE[0] + CAVE[1]) / 2, TOP + 2.6, "CaveBat")
# The snake patrols between two stones.
obj("SnakeEnemy", 71, TOP + 0.5, "PathSnake")
# Two cages; the ball breaks each by landing on it.
obj("CaptiveCage", 81, TOP + 0.85, "FirstCage")
obj("CaptiveCage", 87, TOP + 0.85, "SecondCage")
obj("CanKit", 79, TOP + 0.5, "SecondKit")
# A metal box on the ledge's edge over a turtle that waits below: the ball rolling along
# the ledge pushes the box down onto the turtle.
obj("CrusherBox", LEDGE[1] - 0.6, TOP + 2.5, "Crusher")
obj("TurtleEnemy", LEDGE[1] + 1.6, TOP + 0.56, "WaitingTurtle", [flag("isWait", True)])
obj("ExitDoor", W - 5, TOP + 1.25)

m = forest_map(W, H, [ground_layer(1, W, H, data), object_layer(2, objects)], objects, __file__)
save("assets/levels/sandbox_water.tmj", m, __file__)
