#!/usr/bin/env python3
# Writes the mountain's tiles: assets/art/tiles/mountain/mountain_tiles.svg and its tileset
# assets/levels/tilesets/mountain.tsj, on the forest's 32 indices (docs/art.md, forest tiles)
# so a map switches biome by switching the tileset.
#   python3 tools/gen/mountain_tiles.py [--check]   (--check: fail if the committed files differ)
# The ground pieces keep the forest's shapes, which already join one another, in the
# mountain's colours: a snow cap with a blue-grey rim over slate-violet rock, granite blocks,
# a snow-capped block and dark rock for back walls. Row 2's half platforms are snowy rock
# ledges and the plank a scaffold board; row 3 the mountain's decorations: a young pine,
# edelweiss, a blue gentian, an ice crystal, a boulder, frosted grass, the arrow sign and a
# rope railing for the ends of rope bridges.
import math
import re

from biome_tiles import forest_tiles, recolour, sheet_svg, tileset_json
from generated import emit


# Forest colour -> mountain colour, by family.
SNOW = {"#2C6A18": "#5E86A8", "#3F9A24": "#BCD8EE", "#66C436": "#F4FAFF", "#9BE35A": "#FFFFFF"}
ROCK = {"#5A2E12": "#3E3A52", "#8A4822": "#625E78", "#93522A": "#736F88", "#B06A36": "#8E8AA2",
        "#C98650": "#B0ACC2"}
DARK_ROCK = {"#5A2E12": "#2E2B3E", "#62361C": "#3A364C", "#7E4A28": "#4C4862", "#94603A": "#625E78"}
GRANITE = {"#434B57": "#3F3B52", "#5E6876": "#5A5670", "#6F7A88": "#6A6680", "#717C8A": "#6E6A84",
           "#7F8A98": "#7A7690", "#8E99A6": "#8E8AA2", "#98A2AE": "#9894AC", "#9AA5B2": "#9A96AE",
           "#B7C0CB": "#BEBAD0", "#D2D9E0": "#DCD8EA"}
SCAFFOLD = {"#5E3413": "#4A2E1C", "#7A4A22": "#62402A", "#9A5A24": "#7E4C2A", "#A8642C": "#8E5A34",
            "#B8773A": "#A06A40", "#D89450": "#B77A48", "#F2BE7A": "#D9A570", "#6E6E80": "#5A5670"}
FROST = {"#2C6A18": "#3E6A6A", "#3F9A24": "#6FA6A0", "#66C436": "#A6D4CC", "#9BE35A": "#E4F6F4"}

PINE, PINE_LIGHT, PINE_DARK, PINE_LINE = "#2E7F5E", "#4FA57A", "#1F6248", "#123E2E"
ROPE, ROPE_LINE = "#E0C48A", "#7A5A2A"
WOOD, WOOD_LIGHT, WOOD_LINE = "#A06A40", "#D9A570", "#4A2E1C"




def young_pine():
    """A small pine with snow on its tiers, standing on the cell's bottom edge."""
    s = [f'<rect x="28" y="50" width="8" height="13" rx="2" fill="#8A5A34" stroke="#4A2E1C" stroke-width="3"/>']
    for top, half, base in ((4, 12, 24), (14, 18, 38), (26, 24, 54)):
        s.append(f'<path d="M 32 {top} L {32 + half} {base} Q 32 {base + 5} {32 - half} {base} Z" fill="{PINE}" '
                 f'stroke="{PINE_LINE}" stroke-width="3.5" stroke-linejoin="round"/>')
        s.append(f'<path d="M 32 {top + 4} L {32 - half + 6} {base - 3} L {32 - half / 3:.1f} {base - 4} Z" '
                 f'fill="{PINE_LIGHT}" opacity="0.8"/>')
        s.append(f'<path d="M {32 - half / 2:.1f} {(top + base) / 2:.1f} Q 32 {(top + base) / 2 - 4:.1f} '
                 f'{32 + half / 2:.1f} {(top + base) / 2 + 1:.1f}" fill="none" stroke="#FFFFFF" stroke-width="3.5" '
                 f'stroke-linecap="round"/>')
    return "\n".join(s)


def edelweiss():
    s = ['<path d="M 32 63 Q 31 50 32 40" fill="none" stroke="#3E6A4A" stroke-width="5" stroke-linecap="round"/>',
         '<path d="M 32 63 Q 31 50 32 40" fill="none" stroke="#8EC08A" stroke-width="2" stroke-linecap="round"/>',
         '<path d="M 22 63 Q 22 54 16 50 Q 28 52 30 63 Z" fill="#8EC08A" stroke="#3E6A4A" stroke-width="3" stroke-linejoin="round"/>']
    for k in range(7):   # woolly white star petals
        a = 2 * math.pi * k / 7 - math.pi / 2
        x, y = 32 + 14 * math.cos(a), 30 + 14 * math.sin(a)
        s.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="6" ry="4" transform="rotate({math.degrees(a):.1f} {x:.1f} {y:.1f})" '
                 f'fill="#F6FAF2" stroke="#7E9A86" stroke-width="2.5"/>')
    s.append('<circle cx="32" cy="30" r="6" fill="#F2E27A" stroke="#A88A1A" stroke-width="2.5"/>')
    s.append('<circle cx="30" cy="28" r="1.8" fill="#FFFFFF" opacity="0.9"/>')
    return "\n".join(s)


def gentian():
    return "\n".join([
        '<path d="M 22 63 Q 24 52 18 44 Q 30 48 30 63 Z" fill="#5DA860" stroke="#24582A" stroke-width="3" stroke-linejoin="round"/>',
        '<path d="M 42 63 Q 40 52 48 46 Q 34 48 34 63 Z" fill="#5DA860" stroke="#24582A" stroke-width="3" stroke-linejoin="round"/>',
        '<path d="M 32 63 L 32 44" stroke="#24582A" stroke-width="4" stroke-linecap="round"/>',
        '<path d="M 20 16 L 26 20 L 30 12 L 34 20 L 40 14 L 42 22 Q 44 38 32 46 Q 20 38 20 16 Z" fill="#3E6CF0" '
        'stroke="#1A2E8A" stroke-width="3.5" stroke-linejoin="round"/>',
        '<path d="M 26 24 Q 27 36 32 42" fill="none" stroke="#7FA2FF" stroke-width="3" stroke-linecap="round"/>',
        '<ellipse cx="26" cy="22" rx="2.4" ry="3.4" fill="#FFFFFF" opacity="0.85"/>',
    ])


def ice_crystal():
    return "\n".join([
        '<path d="M 14 63 L 10 40 L 20 30 L 26 63 Z" fill="#8ED8F8" stroke="#2E7AA8" stroke-width="3" stroke-linejoin="round"/>',
        '<path d="M 24 63 L 26 20 L 34 8 L 42 22 L 40 63 Z" fill="#B4E8FC" stroke="#2E7AA8" stroke-width="3.5" stroke-linejoin="round"/>',
        '<path d="M 40 63 L 46 36 L 54 44 L 52 63 Z" fill="#8ED8F8" stroke="#2E7AA8" stroke-width="3" stroke-linejoin="round"/>',
        '<path d="M 30 20 L 29 52" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.9"/>',
        '<path d="M 36 18 L 40 30" stroke="#5AB4E0" stroke-width="2" stroke-linecap="round"/>',
        '<circle cx="46" cy="18" r="2" fill="#FFFFFF"/>',
    ])


def rope_railing():
    """Rope railing: a post in the middle, two ropes sagging to the cell's edges at the same
    heights so railings join side by side."""
    s = []
    for y in (20, 40):
        s.append(f'<path d="M 0 {y} Q 16 {y + 10} 32 {y} Q 48 {y + 10} 64 {y}" fill="none" stroke="{ROPE_LINE}" '
                 f'stroke-width="6" stroke-linecap="butt"/>')
        s.append(f'<path d="M 0 {y} Q 16 {y + 10} 32 {y} Q 48 {y + 10} 64 {y}" fill="none" stroke="{ROPE}" '
                 f'stroke-width="2.5" stroke-linecap="butt"/>')
    s.append(f'<rect x="26" y="10" width="12" height="52" rx="3" fill="{WOOD}" stroke="{WOOD_LINE}" stroke-width="3"/>')
    s.append(f'<rect x="29" y="14" width="3" height="42" rx="1.5" fill="{WOOD_LIGHT}"/>')
    s.append('<path d="M 25 12 Q 32 4 39 12 Z" fill="#F4FAFF" stroke="#5E86A8" stroke-width="2.5" stroke-linejoin="round"/>')
    return "\n".join(s)


NAMES = {16: "rock ledge left", 17: "rock ledge", 18: "rock ledge right", 19: "rock ledge single",
         20: "scaffold board", 21: "granite block", 22: "snowy granite block", 23: "dark rock",
         24: "young pine", 25: "edelweiss", 26: "gentian", 27: "ice crystal", 28: "boulder",
         29: "frosted grass", 30: "arrow sign", 31: "rope railing"}


def sheet():
    forest = forest_tiles()
    bodies = {i: recolour(forest[i], SNOW, ROCK) for i in range(20)}
    bodies[20] = recolour(forest[20], SCAFFOLD)
    bodies[21] = recolour(forest[21], GRANITE)
    bodies[22] = recolour(forest[22], SNOW, GRANITE)
    bodies[23] = recolour(forest[23], DARK_ROCK)
    bodies[24], bodies[25], bodies[26], bodies[27] = young_pine(), edelweiss(), gentian(), ice_crystal()
    bodies[28] = recolour(forest[28], GRANITE)
    bodies[29] = recolour(forest[29], FROST)
    bodies[30] = recolour(forest[30], SCAFFOLD)
    bodies[31] = rope_railing()
    return sheet_svg(bodies, NAMES, "snowy rock", __file__)


def tileset():
    return tileset_json("mountain", NAMES)


# ---- the evening look (levels 36-39) ------------------------------------------------------
# The same sheet at dusk: every colour lit by a low warm sun, so snow glows peach, while its
# shadows sink towards violet; dark colours take more of the violet, light ones more of the
# warm light, so the drawings keep their shading and outlines.
DUSK_SHADE = (0.70, 0.56, 0.84)   # what the darkest colours are multiplied by
DUSK_LIGHT = (1.00, 0.83, 0.71)   # what the lightest are multiplied by


def dusk(colour, shade=DUSK_SHADE, light=DUSK_LIGHT):
    """`colour` (#rrggbb) as the evening light shows it."""
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    lum = 0.3 * r + 0.59 * g + 0.11 * b
    out = [c * (s + (l - s) * lum) for c, s, l in zip((r, g, b), shade, light)]
    return "#%02X%02X%02X" % tuple(round(min(1.0, max(0.0, c)) * 255) for c in out)


def dusk_map(text, **kw):
    """Every colour of `text` to its evening colour, for biome_tiles.recolour."""
    return {c.upper(): dusk(c.upper(), **kw) for c in set(re.findall(r"#[0-9A-Fa-f]{6}", text))}


def evening_sheet():
    day = sheet()
    return recolour(day, dusk_map(day))


def evening_tileset():
    return tileset_json("mountain_evening", NAMES)


if __name__ == "__main__":
    emit("assets/art/tiles/mountain/mountain_tiles.svg", sheet(), __file__)
    emit("assets/levels/tilesets/mountain.tsj", tileset(), __file__)
    emit("assets/art/tiles/mountain_evening/mountain_evening_tiles.svg", evening_sheet(), __file__)
    emit("assets/levels/tilesets/mountain_evening.tsj", evening_tileset(), __file__)
