"""What the mountain path levels share: stone warnings over a path (a marker that wakes as
the ball comes near and drops a stone that bursts on the ground). Their levels write the map
through levelkit.ground_on_layer8: the stones burst on ground on layer 8 (on layer 0 they fall
through).

A warning wakes when the ball's centre comes within `Mesafe` units of the marker (checked
every 20 frames), grows for 0.5 s, stays up 1.5 s, pulses 0.5 s and shrinks 0.3 s; the
stone then falls from a height of 12 to 14 and reaches ground at 4 about a second later:
some 4 s (up to a third of a second more) after the ball came within reach."""

MARKER_RISE = 3.0   # the marker hangs this far above the path, in sight over the ball


def stone_warning(L, x, ground, name, reach):
    """A warning over the path at x on ground of height `ground`; it wakes when the ball is
    `reach` units from the marker."""
    return L.obj("StoneWarning", x, ground + MARKER_RISE, name, Mesafe=float(reach))


