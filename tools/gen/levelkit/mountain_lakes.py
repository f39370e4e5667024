"""What the mountain's lake levels share: cold tarns among the rocks (pools of water with a
slope out, as on the lake), pier decks over them, cages, hedgehogs waiting on the shores,
written with the mountain's tiles, peaks and music. A ball in the water floats but cannot
jump, so a tarn's last column is a slope it rolls out by."""
from . import Level, BUSH, RED_FLOWER, YELLOW_FLOWER, MUSHROOM, ROCK, TUFT, FENCE
from .lake import LakeLevel, TOP, POOL_FLOOR, SURFACE

# The mountain sheet keeps the forest's indices: the forest's names stand for these.
PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER, FROSTED, RAILING = BUSH, RED_FLOWER, YELLOW_FLOWER, MUSHROOM, ROCK, TUFT, FENCE
FISH_Y = SURFACE - 0.55   # a piranha just under the surface, where it meets a floating ball


class TarnLevel(LakeLevel):
    def tarn(self, x0, x1, name, drown_line=POOL_FLOOR + 0.7):
        """A tarn over columns [x0, x1): floor three tiles down, the last column a slope out,
        one Water copy (8 wide) per 8 columns; the drowning line near the floor, so a ball
        that plunges in from a jump does not drown. A boulder marks the near shore."""
        self.water(x0, x1, name, drown_line)

    def fish(self, x, name, right=False):
        """A piranha swimming to and fro under the surface, turning at the tarn's walls."""
        self.obj("PiranaFishEnemy", x, FISH_Y, name, contraSwimming=True, flipX=right)

    def hedgehog(self, x, h, name):
        """A hedgehog waiting on ground of height h until it sees the ball, then rolling at it."""
        self.obj("HedgehogEnemy", x, h + 0.47, name, isWalk=False)

    def hill(self, x, rise, top):
        """Ground rising `rise` at 45 degrees from column x, flat for `top` columns, falling
        back. Returns the columns where the top starts and ends."""
        t0 = self.slope(x, TOP, TOP + rise)
        self.flat(t0, t0 + top, TOP + rise)
        self.slope(t0 + top, TOP + rise, TOP)
        return t0, t0 + top

    def write(self, script_file, emit):
        Level.write(self, script_file, emit, music="audio/music_mountain.wav", background="peaks", tileset="mountain")


def mountain_water_look(L, evening=False):
    """Turns every Water copy of the level into a mountain tarn's water (MountainWater, or
    MountainWaterEvening in the dusk of levels 36-39: tools/gen/mountain_water.py), the lake's
    template with colder, icier art; it floats, splashes and drowns as the lake's does."""
    for o in L.objects:
        if o["type"] == "Water":
            o["type"] = "MountainWaterEvening" if evening else "MountainWater"
