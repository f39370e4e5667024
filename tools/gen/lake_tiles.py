#!/usr/bin/env python3
# Writes the lake's tiles: assets/art/tiles/lake/lake_tiles.svg and its tileset
# assets/levels/tilesets/lake.tsj, on the forest's 32 indices (docs/art.md, forest tiles) so a
# map switches biome by switching the tileset.
#   python3 tools/gen/lake_tiles.py [--check]   (--check: fail if the committed files differ)
# The shore's ground pieces (0-15, 21-23) keep the forest's shapes, which already join one
# another, in the lake's own colours: teal sedge over pale wet sand, blue-grey river stone,
# dark mud. Row 2's half platforms become a wooden pier deck on posts, the plank a lashed
# pier board, and row 3 the lake's decorations: reeds, cattails, an iris, a shell, a rock,
# a sedge tuft, the arrow sign and a rope railing.

from biome_tiles import forest_tiles, recolour, sheet_svg, tileset_json
from generated import emit


# Forest colour -> lake colour, by family.
SEDGE = {"#2C6A18": "#1D5C4C", "#3F9A24": "#2F8F6A", "#66C436": "#58C08C", "#9BE35A": "#A6EBB4"}
SAND = {"#5A2E12": "#6A4C26", "#8A4822": "#A4834F", "#93522A": "#B8945E", "#B06A36": "#D8B77E",
        "#C98650": "#EFD9A8"}
STONE = {"#434B57": "#2F4456", "#5E6876": "#4F6A80", "#6F7A88": "#5E7C92", "#717C8A": "#60809A",
         "#7F8A98": "#6F8EA4", "#8E99A6": "#81A0B4", "#98A2AE": "#8DAEC2", "#9AA5B2": "#92B0C2",
         "#B7C0CB": "#B4CEDC", "#D2D9E0": "#D8EAF2"}
MUD = {"#5A2E12": "#2E3A30", "#62361C": "#36433A", "#7E4A28": "#45564A", "#94603A": "#56685A"}
PIER_WOOD = {"#5E3413": "#4E3A28", "#7A4A22": "#6A5038", "#9A5A24": "#8E6A48", "#A8642C": "#9C7652",
             "#B8773A": "#A9845C", "#D89450": "#C49A6E", "#F2BE7A": "#E2C49A"}
ALGAE = {"#2C6A18": "#1D5C4C", "#66C436": "#6FCB9A", "#9BE35A": "#B2F0C0"}

# Lake wood (piers, posts, railing): weathered grey-brown.
WOOD, WOOD_LIGHT, WOOD_DARK, WOOD_LINE = "#C49A6E", "#E2C49A", "#9C7652", "#4E3A28"
ROPE, ROPE_LINE = "#E8D29A", "#7A6232"




def deck(left_end, right_end):
    """Pier deck in the top 32 units: boards across, a beam below, posts at the open ends."""
    x0, x1 = (4 if left_end else 0), (60 if right_end else 64)
    s = []
    for px, open_end in ((14, left_end), (50, right_end)):
        if open_end:   # a post under the deck's end, down into the water
            s.append(f'<rect x="{px - 6}" y="26" width="12" height="38" rx="2" fill="{WOOD_DARK}" '
                     f'stroke="{WOOD_LINE}" stroke-width="3.5"/>')
            s.append(f'<rect x="{px - 3}" y="30" width="3" height="30" rx="1.5" fill="{WOOD}"/>')
    # the beam under the boards (edge to edge where the deck goes on)
    s.append(f'<rect x="{x0 + (4 if left_end else 0)}" y="22" width="{x1 - x0 - (4 if left_end else 0) - (4 if right_end else 0)}" '
             f'height="8" fill="{WOOD_DARK}"/>')
    s.append(f'<path d="M {x0 + (4 if left_end else 0)} 30 L {x1 - (4 if right_end else 0)} 30" '
             f'stroke="{WOOD_LINE}" stroke-width="3" stroke-linecap="butt"/>')
    # the boards: a slab with rounded open ends; the outline only along the top and bottom
    # where the deck joins its neighbour, so no seam shows between cells
    r = 6
    path = (f"M {x0 + (r if left_end else 0)} 2 L {x1 - (r if right_end else 0)} 2 "
            + (f"Q {x1} 2 {x1} {2 + r} L {x1} {22 - r} Q {x1} 22 {x1 - r} 22 " if right_end else f"L {x1} 2 L {x1} 22 ")
            + f"L {x0 + (r if left_end else 0)} 22 "
            + (f"Q {x0} 22 {x0} {22 - r} L {x0} {2 + r} Q {x0} 2 {x0 + r} 2 Z" if left_end else f"L {x0} 22 L {x0} 2 Z"))
    s.append(f'<path d="{path}" fill="{WOOD}"/>')
    s.append(f'<rect x="{x0 + 4}" y="5" width="{x1 - x0 - 8}" height="4" rx="2" fill="{WOOD_LIGHT}"/>')
    s.append(f'<path d="M {x0} 17 L {x1} 17" stroke="{WOOD_DARK}" stroke-width="2.5" opacity="0.6"/>')
    for bx in (16, 32, 48):   # board seams
        if x0 + 2 < bx < x1 - 2:
            s.append(f'<path d="M {bx} 4 L {bx} 20" stroke="{WOOD_LINE}" stroke-width="2" stroke-linecap="round" opacity="0.7"/>')
    for nx in (8, 24, 40, 56):
        if x0 + 3 < nx < x1 - 3:
            s.append(f'<circle cx="{nx}" cy="12" r="1.8" fill="#5E6A78"/>')
    edge = f'M {x0 + (r if left_end else 0)} 2 L {x1 - (r if right_end else 0)} 2'
    if right_end:
        edge += f' Q {x1} 2 {x1} {2 + r} L {x1} {22 - r} Q {x1} 22 {x1 - r} 22'
    else:
        edge += f' M {x1} 22'
    edge += f' L {x0 + (r if left_end else 0)} 22'
    if left_end:
        edge += f' Q {x0} 22 {x0} {22 - r} L {x0} {2 + r} Q {x0} 2 {x0 + r} 2'
    s.append(f'<path d="{edge}" fill="none" stroke="{WOOD_LINE}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"/>')
    return "\n".join(s)


def pier_board():
    """A single pier board lashed with rope at both ends (top 24 units)."""
    return "\n".join([
        f'<rect x="2" y="2" width="60" height="22" rx="6" fill="{WOOD}" stroke="{WOOD_LINE}" stroke-width="4"/>',
        f'<rect x="6" y="5" width="52" height="4" rx="2" fill="{WOOD_LIGHT}"/>',
        f'<path d="M 18 15 Q 30 12 40 16 T 50 14" fill="none" stroke="{WOOD_DARK}" stroke-width="2" stroke-linecap="round"/>',
        f'<path d="M 4 20 L 60 20" stroke="{WOOD_DARK}" stroke-width="3" opacity="0.6"/>',
    ] + [f'<rect x="{x}" y="1" width="6" height="24" rx="2" fill="{ROPE}" stroke="{ROPE_LINE}" stroke-width="2"/>'
         for x in (8, 50)])


def reeds():
    s = []
    blades = [(10, 62, 4, 14, -6), (20, 62, 14, 2, -2), (30, 62, 28, 6, 3), (40, 62, 46, 10, 5), (52, 62, 58, 20, 6)]
    for bx, by, tx, ty, lean in blades:
        s.append(f'<path d="M {bx - 3} {by} Q {bx + lean - 2} {(by + ty) / 2} {tx} {ty} '
                 f'Q {bx + lean + 3} {(by + ty) / 2} {bx + 3} {by} Z" fill="#5DB04E" stroke="#24582A" '
                 f'stroke-width="3" stroke-linejoin="round"/>')
    s.append('<path d="M 29 56 Q 30 34 28 14" fill="none" stroke="#9EE07A" stroke-width="2" stroke-linecap="round"/>')
    return "\n".join(s)


def cattails():
    s = []
    for x, top, lean in ((18, 10, -4), (34, 4, 1), (48, 14, 5)):
        s.append(f'<path d="M {x} 62 Q {x + lean / 2} 40 {x + lean} {top + 14}" fill="none" stroke="#24582A" '
                 f'stroke-width="5" stroke-linecap="round"/>')
        s.append(f'<path d="M {x} 62 Q {x + lean / 2} 40 {x + lean} {top + 14}" fill="none" stroke="#5DB04E" '
                 f'stroke-width="2" stroke-linecap="round"/>')
        s.append(f'<rect x="{x + lean - 5}" y="{top + 4}" width="10" height="20" rx="5" fill="#9A5A30" '
                 f'stroke="#4A2A14" stroke-width="3"/>')
        s.append(f'<rect x="{x + lean - 2.5}" y="{top + 7}" width="3" height="10" rx="1.5" fill="#C98A56"/>')
        s.append(f'<path d="M {x + lean} {top + 4} L {x + lean} {top - 2}" stroke="#4A2A14" stroke-width="2.5" stroke-linecap="round"/>')
    s.append('<path d="M 6 62 Q 10 50 4 42 Q 16 48 16 62 Z" fill="#5DB04E" stroke="#24582A" stroke-width="3" stroke-linejoin="round"/>')
    s.append('<path d="M 58 62 Q 54 50 60 44 Q 48 50 50 62 Z" fill="#5DB04E" stroke="#24582A" stroke-width="3" stroke-linejoin="round"/>')
    return "\n".join(s)


def iris():
    return "\n".join([
        '<path d="M 32 62 Q 30 48 32 34" fill="none" stroke="#24582A" stroke-width="5" stroke-linecap="round"/>',
        '<path d="M 32 62 Q 30 48 32 34" fill="none" stroke="#5DB04E" stroke-width="2" stroke-linecap="round"/>',
        '<path d="M 20 62 Q 22 48 14 38 Q 28 44 30 62 Z" fill="#5DB04E" stroke="#24582A" stroke-width="3" stroke-linejoin="round"/>',
        '<path d="M 44 62 Q 42 50 50 40 Q 36 46 34 62 Z" fill="#5DB04E" stroke="#24582A" stroke-width="3" stroke-linejoin="round"/>',
        '<path d="M 32 32 Q 18 30 16 18 Q 28 16 32 28 Q 36 16 48 18 Q 46 30 32 32 Z" fill="#8C7CFF" stroke="#3A2E8A" stroke-width="3" stroke-linejoin="round"/>',
        '<path d="M 32 30 Q 26 16 32 6 Q 38 16 32 30 Z" fill="#A89CFF" stroke="#3A2E8A" stroke-width="3" stroke-linejoin="round"/>',
        '<ellipse cx="32" cy="26" rx="3.5" ry="3" fill="#FFE04A" stroke="#A8560A" stroke-width="2"/>',
        '<ellipse cx="29" cy="14" rx="2" ry="3.2" fill="#FFFFFF" opacity="0.85"/>',
    ])


def shell():
    return "\n".join([
        '<path d="M 12 62 Q 8 44 22 36 Q 36 28 48 38 Q 58 48 52 62 Z" fill="#FFB8A2" stroke="#8A3E30" stroke-width="3.5" stroke-linejoin="round"/>',
        '<path d="M 16 58 Q 30 52 50 58 L 50 60.5 L 14 60.5 Z" fill="#E8857A" opacity="0.6"/>',
        '<path d="M 32 60 Q 30 48 24 40 M 32 60 Q 34 46 40 36 M 32 60 Q 40 52 50 46 M 32 60 Q 22 54 14 50" '
        'fill="none" stroke="#B8584A" stroke-width="2.2" stroke-linecap="round"/>',
        '<ellipse cx="24" cy="42" rx="4" ry="2.4" fill="#FFFFFF" opacity="0.85"/>',
        '<circle cx="48" cy="60" r="3.5" fill="#8DAEC2" stroke="#2F4456" stroke-width="2"/>',
        '<circle cx="8" cy="60" r="2.5" fill="#D8EAF2" stroke="#2F4456" stroke-width="2"/>',
    ])


def railing():
    """Rope railing: a post in the middle, the rope sagging to the cell's edges at one height
    so railings join side by side; no outline across the rope's ends."""
    return "\n".join([
        f'<path d="M 0 24 Q 16 36 32 24 Q 48 36 64 24" fill="none" stroke="{ROPE_LINE}" stroke-width="6" stroke-linecap="butt"/>',
        f'<path d="M 0 24 Q 16 36 32 24 Q 48 36 64 24" fill="none" stroke="{ROPE}" stroke-width="2.5" stroke-linecap="butt"/>',
        f'<rect x="26" y="16" width="12" height="46" rx="3" fill="{WOOD}" stroke="{WOOD_LINE}" stroke-width="3"/>',
        f'<rect x="29" y="20" width="3" height="36" rx="1.5" fill="{WOOD_LIGHT}"/>',
        f'<ellipse cx="32" cy="17" rx="7" ry="3" fill="{WOOD_DARK}" stroke="{WOOD_LINE}" stroke-width="2.5"/>',
    ])


NAMES = {16: "pier deck left", 17: "pier deck", 18: "pier deck right", 19: "pier deck single",
         20: "pier board", 23: "dark mud", 24: "reeds", 25: "cattails", 26: "iris", 27: "shell",
         28: "rock", 29: "sedge tuft", 30: "arrow sign", 31: "rope railing"}


def sheet():
    forest = forest_tiles()
    bodies = {}
    for i in range(16):
        bodies[i] = recolour(forest[i], SEDGE, SAND)
    bodies[16], bodies[17], bodies[18], bodies[19] = deck(True, False), deck(False, False), deck(False, True), deck(True, True)
    bodies[20] = pier_board()
    bodies[21] = recolour(forest[21], STONE)
    bodies[22] = recolour(forest[22], ALGAE, STONE)
    bodies[23] = recolour(forest[23], MUD)
    bodies[24], bodies[25], bodies[26], bodies[27] = reeds(), cattails(), iris(), shell()
    bodies[28] = recolour(forest[28], STONE)
    bodies[29] = recolour(forest[29], SEDGE)
    bodies[30] = recolour(forest[30], PIER_WOOD)
    bodies[31] = railing()
    return sheet_svg(bodies, NAMES, "shore", __file__)


def tileset():
    return tileset_json("lake", NAMES)


if __name__ == "__main__":
    emit("assets/art/tiles/lake/lake_tiles.svg", sheet(), __file__)
    emit("assets/levels/tilesets/lake.tsj", tileset(), __file__)
