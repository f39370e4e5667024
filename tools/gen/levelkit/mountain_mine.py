"""What the mountain's mine levels share: levers that open doors or run lifts, floor buttons
held down by a box, lifts up a cliff, and rock hanging over a door so that the ball cannot
jump over it. Every helper takes the Level it builds on and places objects in world units;
`top` is the height of the ground the piece stands on.

A lever is knocked over by a ball rolling right into it and stays thrown (its arm latches);
a door or lift works while the arm rests in its area, which lies where the thrown arm ends."""
from . import Ref, prop

DOOR_HALF = 0.97     # a door leaf's half height: it stands on the ground with its centre this high
DOOR_LIFT = 2.33     # how far an opened door rises
PLATFORM_SKIN = 0.3  # a platform's deck lies this far above its centre


def hanging_rock(L, x, bottom, rock_top=None, width=1):
    """Rock hanging down to `bottom` over columns [x, x + width), from the top of the map or
    from `rock_top` (the underside of a shelf)."""
    L.block(x, x + width, rock_top or L.H, bottom)


def door(L, x, top, name, rock_top=None, rock_width=3):
    """A door leaf standing on the ground in column x under hanging rock (the rock reaching on
    past the door, a mine's mouth); returns the leaf and its open and shut markers."""
    cx = x + 0.5
    leaf = L.obj("DoorLeaf", cx, top + DOOR_HALF, name)
    opened = L.obj("Marker", cx, top + DOOR_HALF + DOOR_LIFT, name + "Open")
    shut = L.obj("Marker", cx, top + DOOR_HALF, name + "Shut")
    hanging_rock(L, x, int(top + 2), rock_top, rock_width)
    L.obj("DoorFrame", cx, top + 1.25)
    return leaf, opened, shut


def lever(L, x, top, name):
    L.obj("KapiKol", x, top + 0.1, name)


def lever_door(L, lever_x, lever_top, door_x, door_top, name, rock_top=None, rock_width=3):
    """A lever that opens a door (anywhere: ahead, or behind the ball for a way back)."""
    leaf, opened, shut = door(L, door_x, door_top, name + "Door", rock_top, rock_width)
    lever(L, lever_x, lever_top, name + "Lever")
    L.obj("PhysicsDoor", lever_x + 0.6, lever_top + 0.85, name + "DoorArea", PhysicsDoors=Ref(leaf),
          UpDownLimits=[opened, shut])


def button_gate(L, button_x, gate_x, top, name, gate_top=None):
    """A floor button that holds a gate open while the ball or a box rests on it."""
    leaf, opened, shut = door(L, gate_x, top if gate_top is None else gate_top, name + "Gate")
    L.obj("PhysicsButon", button_x, top + 0.19, name + "Button", PhysicsDoor=Ref(leaf), UpDownLimits=[opened, shut])


def box(L, x, top, name):
    L.obj("Boxes", x, top + 0.49, name)


def box_pocket(L, x, top, gate_x, name):
    """A pocket three wide and one deep at columns x..x + 2 with a floor button in it, the
    ground beyond it one step higher: a box the rolling ball pushes along the floor flies
    over the pocket into the step's face and drops in onto the button, which it holds down
    for good; the ball hops from the box onto the step and rolls on to the gate. Returns
    the column where the step starts."""
    L.flat(x, x + 3, top - 1)
    button_gate(L, x + 2.1, gate_x, top - 1, name, gate_top=top + 1)
    return x + 3


def lever_lift(L, x, top, rise, name, move=2.5):
    """A lever at column x starts a lift in the three-wide shaft just after it, up the face of
    a cliff `rise` high: the ball knocks the lever, rolls onto the lift, rests against the
    cliff while it rises and rolls off at the top. The shaft is two deep, so a ball that
    drops in while the lift is up stands clear under it and jumps back out. Returns the
    column where the cliff starts."""
    lever(L, x, top, name + "Lever")
    L.flat(x + 2, x + 5, top - 2)
    low = L.obj("Marker", x + 3.5, top - PLATFORM_SKIN, name + "Low")
    high = L.obj("Marker", x + 3.5, top + rise - PLATFORM_SKIN, name + "High")
    lift = L.obj("MovingPlatform", x + 3.5, top - PLATFORM_SKIN, name, isButonluPlatform=True, points=[low, high],
                 moveSpeed=move)
    L.obj("LeverPlatform", x + 0.6, top + 0.85, name + "LeverArea", MovementPlatform=Ref(lift))
    return x + 5


def crusher(L, x, ground, name, beat=1.2, hang=4.0):
    """A spiked stone hung `hang` above ground of height `ground` that pounds down onto it and
    back every 2 * beat seconds; its beat runs from the start of the level (at the top at 0,
    2 * beat, ...)."""
    L.obj("UpAndDownFixedEnemy", x, ground + hang, name, OdunUfakAgizli=False, TasDikenli_Kahverengi=True,
          IlerlemeMesafesi=-(hang - 0.75), IlerlemeHizi=beat)


def beat_for(t_pass, near=1.2):
    """The beat (seconds one way) nearest `near` that has the stone at the top of its stroke
    at `t_pass`, the time the ball passes under it."""
    k = max(1, round(t_pass / (2 * near)))
    return round(t_pass / (2 * k), 4)


def pen(L, x0, x1, ground, cls, name):
    """A walker pacing between two one-tile stones at columns x0 and x1 on ground of height
    `ground`: hop the pen (or drop in and stomp it)."""
    for c in (x0, x1):
        L.heights[c] = ground + 1
        L.stone(c, ground)
    L.obj(cls, (x0 + x1) / 2 + 0.5, ground + 0.5, name)


LIFT_SPRITE = "art/props/mountain/lift.svg"   # a mine lift's floor (tools/gen/mountain_lift.py)


def mountain_lift_look(L, name):
    """Gives the lift (a MovingPlatform) called `name` the mountain's lift floor in place of
    the forest's grassy platform; only its look changes."""
    lifts = [o for o in L.objects if o["type"] == "MovingPlatform" and o["name"] == name]
    assert len(lifts) == 1, "no single lift called %s" % name
    lifts[0].setdefault("properties", []).append(prop("sprite", LIFT_SPRITE))


def mine_start(L, x, top, decorations):
    """The start of a mine level on ground `top`: the ball's start, `decorations`
    [(columns after x, tile)], a line of coins and a mine cart at the pit head."""
    L.obj("StartPosition", x + 3, top + 0.65)
    for c, t in decorations:
        L.deco(x + c, t)
    L.coin_line(x + 6, x + 17, top + 0.6)
    L.obj("MineCart", x + 11, top + 0.75, "CartStart")
