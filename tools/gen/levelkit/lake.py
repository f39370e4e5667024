"""What the lake level generators share: the lake's decoration tiles, pier decks (half
platforms whose tops are at a whole height), pools of water with a slope out, and cages.
A ball in the water floats but cannot jump, so a pool's last column is a slope it rolls
out by; objects pass between the deck and the water, a pier's underside being 0.7 above
the surface."""
from . import Level, Ref, SLOPE_UP, HALF_LEFT, HALF, HALF_RIGHT

# Lake decoration tiles (tools/gen/lake_tiles.py); the arrow sign keeps index 30.
REEDS, CATTAILS, IRIS, SHELL, ROCK, TUFT, RAILING = 24, 25, 26, 27, 28, 29, 31
TOP = 4              # the shore's grass top
POOL_FLOOR = 1       # a pool is three tiles deep
SURFACE = TOP - 0.2  # where a Water copy is placed: its surface line


class LakeLevel(Level):
    def __init__(self, *args, **kw):
        super().__init__(*args, **kw)
        self.piers = []   # (x0, x1, top)

    def pier(self, x0, x1, top):
        self.piers.append((x0, x1, top))

    def pool(self, x0, x1, name, drown_line=POOL_FLOOR + 0.7):
        """A pool over columns [x0, x1): floor three tiles down, the last column a slope
        out, one Water copy (8 wide) per 8 columns. The drowning line sits near the floor
        instead of the template's 0.75 under the surface, so a ball that jumps in from the
        shore (it plunges deeper than that) does not drown."""
        self.water(x0, x1, name, drown_line)
        self.obj("ReedClump", x0 - 0.6, TOP + 0.9)

    def cage(self, x, top, name):
        """A captive's cage standing on ground (or a deck) whose top is at `top`."""
        self.obj("CaptiveCage", x, top + 0.85, name)

    def tiles(self):
        data = super().tiles()
        for x0, x1, top in self.piers:
            r = self.H - top
            for c in range(x0, x1):
                data[r * self.W + c] = 1 + (HALF_LEFT if c == x0 else HALF_RIGHT if c == x1 - 1 else HALF)
        return data

    def write(self, script_file, emit):
        super().write(script_file, emit, music="audio/music_lake.wav", background="lake", tileset="lake")

    def water(self, x0, x1, name, drown_line):
        """The water of a pool or a tarn over columns [x0, x1): floor three tiles down, the
        last column a slope out, one Water copy (8 wide) per 8 columns, drowning under
        `drown_line`."""
        self.flat(x0, x1 - 1, POOL_FLOOR)
        self.heights[x1 - 1] = TOP
        self.slopes[x1 - 1] = SLOPE_UP
        line = self.obj("Marker", (x0 + x1) / 2, drown_line, name + "Line")
        for i in range((x1 - x0) // 8):
            self.obj("Water", x0 + 8 * i + 4, SURFACE, "%s%d" % (name, i), **{"Water2DEffects.WaterLevel": Ref(line)})

    def snake_path(self, x0, x1, name):
        """A snake patrolling the shore between two one-tile stones at columns x0 and x1."""
        for c in (x0, x1):
            self.heights[c] = TOP + 1
            self.stone(c, TOP)
        self.obj("SnakeEnemy", (x0 + x1) / 2 + 0.5, TOP + 0.5, name)

    def bank(self, x0, x1, h=TOP + 1):
        """Raised ground over columns [x0, x1) at height h, a slope up to it from the shore,
        a cliff at its right end (one tile high: the way onto a deck)."""
        self.slope(x0 - (h - TOP), TOP, h)
        self.flat(x0, x1, h)
