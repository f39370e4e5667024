"""What the mountain's evening levels (36-39) share: the evening look (tileset, backdrop and
the mountain's music), the mountain's decoration names, and the parts they are built of:
hedgehogs waiting on a rise, mushrooms in notches that throw the ball up onto shelves, pits
with a sign and a coin arc, rope bridges of trap planks, crushers on a beat, mountain lakes,
rock gates with their levers, captives' cages and checkpoints. Every part is laid out from its own left edge, in world units."""
from . import Level, Ref, spiked_dip, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM
from .mountain import start, warned_pit

# The mountain sheet keeps the forest's indices: the forest's names stand for these.
PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER, FROSTED, RAILING = BUSH, RED_FLOWER, YELLOW_FLOWER, MUSHROOM, ROCK, TUFT, FENCE
GROUND = 4

# A mushroom in a notch throws a rolling ball (thrown at 12 towards a marker 1.5 on and 4 up)
# to an apex 6 above the ground 6.8 units on; over flat ground it lands 13.6 units on.
THROW_APEX, THROW_RUN = 6.0, 6.8


EVENING_PROPS = ("Pine", "BridgePost", "MineCart", "Scaffold")   # placed as their ...Evening templates


class EveningLevel(Level):
    def obj(self, cls, *args, **props):
        return super().obj(cls + "Evening" if cls in EVENING_PROPS else cls, *args, **props)

    def start(self, coins_to=18):
        """The map's walls, the start and its first coins (its pine an evening one)."""
        start(self, [(5, PINE_SMALL), (9, EDELWEISS), (13, FROSTED), (20, SIGN)], coins_to)

    def finish(self, x, name="Exit"):
        """The last stretch: a checkpoint, coins, a cart and the exit door near the map's end."""
        self.obj("CheckPoint", x, GROUND + 1.0, "CheckPointLast")
        for c, t in [(x + 4, PINE_SMALL), (x + 8, ICE), (x + 14, EDELWEISS), (x + 20, BOULDER)]:
            self.deco(c, t)
        self.coin_line(x + 3, x + 24, GROUND + 0.6, 2)
        self.obj("MineCart", self.W - 14, GROUND + 0.75, "CartEnd")
        self.obj("ExitDoor", self.W - 8, GROUND + 1.25, name)

    def hedgehog(self, x, h, name):
        """A hedgehog waiting (isWalk false) on ground of height h until it sees the ball."""
        self.obj("HedgehogEnemy", x, h + 0.47, name, isWalk=False)

    def mushroom(self, x, name, h=GROUND):
        """A mushroom in a notch two deep in ground of height h (columns x-2..x+1): a ball
        rolling off the notch's edge drops onto its cap and is thrown up and on."""
        self.flat(x - 2, x + 2, h - 2)
        aim = self.obj("Marker", x + 1.5, h - 1.66 + 4.0, name + "Aim")
        self.obj("MantarTrambolin", x + 0.3, h - 1.66, name, Target=Ref(aim))
        self.coin_arc(x - 0.2, x + 2 * THROW_RUN - 2, h + 0.6, THROW_APEX - 0.4, 7)

    def warned_pit(self, x, n, star=None, h=GROUND):
        """A pit with a sign before it and a coin arc over it; a star inside the hop's arc."""
        return warned_pit(self, x, n, star, h)

    def cage(self, x, h, name):
        """A captive's cage on ground of height h: the ball comes to rest against it and hops on."""
        self.obj("CaptiveCage", x, h + 0.85, name)
        self.coins([(x, h + 2.6)])

    def planks(self, x0, x1, prefix, h=GROUND):
        """A rope bridge of trap planks over columns x0..x1 at ground height h, a post at each end."""
        for i in range(x1 - x0):
            self.obj("BridgeTrap", x0 + 0.5 + i, h - 0.15, "%s%d" % (prefix, i))
        self.obj("BridgePost", x0 - 0.5, h + 1.0, prefix + "PostA")
        self.obj("BridgePost", x1 + 0.5, h + 1.0, prefix + "PostB")

    def write_evening(self, script_file, emit):
        self.write(script_file, emit, music="audio/music_mountain.wav", background="peaks_evening",
                   tileset="mountain_evening")

    def rock_gate(self, x, name, h=GROUND):
        """A door leaf closing the gap under an overhang of rock (three columns about x, from
        the sky down to 2 above the ground); it slides up into the rock when its lever is thrown. Returns the
        leaf's object id and its open and shut markers."""
        self.block(x - 1, x + 2, self.H, h + 2)
        door = self.obj("DoorLeaf", x + 0.5, h + 0.97, name + "Door")
        shut = self.obj("Marker", x + 0.5, h + 0.97, name + "Shut")
        opened = self.obj("Marker", x + 0.5, h + 3.3, name + "Open")
        return door, opened, shut

    def lever(self, x, gate, name, h=GROUND):
        """A lever on ground of height h at x that the rolling ball knocks over: its arm comes
        to rest in the area that opens `gate` (from rock_gate)."""
        door, opened, shut = gate
        self.obj("KapiKol", x, h + 0.1, name + "Lever")
        self.obj("PhysicsDoor", x + 0.6, h + 0.85, name + "DoorArea", PhysicsDoors=Ref(door), UpDownLimits=[opened, shut])

    def lake(self, x0, x1, name):
        """A mountain lake over columns [x0, x1) (a multiple of 8 wide): its floor three below
        the ground, its last column a slope the floating ball rolls out by (it cannot jump in
        the water), one Water copy a 8 columns, the drowning line near the floor."""
        assert (x1 - x0) % 8 == 0, "a lake is made of 8-wide Water copies"
        self.flat(x0, x1 - 1, GROUND - 3)
        self.slope(x1 - 1, GROUND - 1, GROUND)
        line = self.obj("Marker", (x0 + x1) / 2, GROUND - 2.3, name + "Line")
        for i in range((x1 - x0) // 8):
            self.obj("Water", x0 + 8 * i + 4, GROUND - 0.2, "%s%d" % (name, i), **{"Water2DEffects.WaterLevel": Ref(line)})
        self.coin_line(x0 + 1, x1 - 2, GROUND + 0.1)

    def crusher(self, x, name, beat=1.2):
        """A spiked stone hung at y 8 that pounds down to the path and back, `beat` s each way,
        keeping its beat from the start of the level (at the top at 0, 2 beat, ...)."""
        self.obj("UpAndDownFixedEnemy", x, 8.0, name, OdunUfakAgizli=False, TasDikenli_Kahverengi=True,
                 IlerlemeMesafesi=-3.25, IlerlemeHizi=beat)

    def lever_on_shelf(self, x, name, hogs, chasm=False, star=None, top=GROUND + 3):
        """A mushroom at x throws the ball onto a shelf of height `top` (over a chasm if
        `chasm`); past its hedgehogs (at `hogs` along it) a lever at the shelf's far end
        opens the gate at the foot of the shelf's slope. Returns the gate's column."""
        self.deco(x - 5, SIGN)
        self.mushroom(x, name + "Mushroom")
        x0 = x + 5
        if chasm:
            self.pit(x + 3, x0)
        length = max(hogs) + 12
        self.flat(x0, x0 + length, top)
        for k, off in enumerate(hogs):
            self.hedgehog(x0 + off, top, "%sHedgehog%d" % (name, k + 1))
        if star:
            self.obj("StarPickup", x + THROW_RUN, top + 3.6, star)
        gate_x = self.slope(x0 + length, top, GROUND) + 6
        self.lever(x0 + length - 2, self.rock_gate(gate_x, name), name, h=top)
        self.coin_line(x0 + length - 5, x0 + length - 3, top + 0.6)
        self.deco(x0 + 4, EDELWEISS)
        return gate_x

    def dip_planks(self, x, n, prefix, h=GROUND):
        """Trap planks over a dip n wide whose floor (h - 2) bristles with spikes on a 2 s beat,
        up to the slope out on its far side (the far post on the ground past the slope): a ball that stops on the planks drops in, is hurt
        and climbs out. A plank that let go never comes back, so over a bottomless chasm a ball
        that fell was revived at the checkpoint before the bridge with no way left across."""
        spiked_dip(self, x, n, prefix + "Spike", h)
        for i in range(n - 2):
            self.obj("BridgeTrap", x + 0.5 + i, h - 0.15, "%s%d" % (prefix, i))
        self.obj("BridgePost", x - 0.5, h + 1.0, prefix + "PostA")
        self.obj("BridgePost", x + n + 0.5, h + 1.0, prefix + "PostB")   # on the ground past the slope
