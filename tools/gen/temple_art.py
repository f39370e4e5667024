#!/usr/bin/env python3
# Writes the temple caves' look: the tile sheet (art/tiles/temple/temple_tiles.svg, the
# forest's 32 indices drawn in carved stone), its tileset (levels/tilesets/temple.tsj, the
# forest's collision shapes under the temple's image and names), the four background layers
# (art/backgrounds/temple/: cave dark, hanging rock, far temple ruins, near rocks with
# crystals) and the torch and crystal props (art/props/temple/) with their templates
# (prefabs/props/TempleTorch.json, GlowCrystal.json: sprites only, nothing to collide with).
#   python3 tools/gen/temple_art.py [--check]   (--check: fail if a committed file differs)
import json
import math

from generated import emit, REPO

# The caves' palette: cool violet-grey rock, moss, violet crystals, warm torch light.
ROCK, ROCK_LIGHT, ROCK_DARK, ROCK_INK = "#6A6F8A", "#8D93AF", "#4F5370", "#2C2E44"
CARVE, CARVE_LIGHT = "#9EA4C2", "#C3C8E0"
MOSS, MOSS_DARK, MOSS_LIGHT = "#5EA84A", "#3C7A30", "#8ED06A"
BACK_ROCK = "#3B3A56"
CRYSTAL, CRYSTAL_LIGHT, CRYSTAL_DARK, CRYSTAL_INK = "#B07BFF", "#E2CCFF", "#7D48D8", "#45207E"
TEAL, TEAL_LIGHT, TEAL_INK = "#4FD8D0", "#C6FFF8", "#16625E"
TORCH, TORCH_LIGHT, TORCH_RED = "#FFB347", "#FFF0A0", "#F0602A"
WOOD, WOOD_LIGHT, WOOD_INK = "#8A5A34", "#B47E4E", "#4A2A14"
BAND = 14          # the carved ledge's thickness on top of ground
S = 'stroke-linejoin="round" stroke-linecap="round"'


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def poly(points, fill, stroke=None, width=4, opacity=None):
    d = "M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in points) + " Z"
    extra = ' stroke="%s" stroke-width="%s" %s' % (stroke, width, S) if stroke else ""
    op = ' opacity="%s"' % opacity if opacity is not None else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, extra, op)


def line(x0, y0, x1, y1, colour, width=2.5, opacity=None):
    op = ' opacity="%s"' % opacity if opacity is not None else ""
    return '<path d="M %s %s L %s %s" fill="none" stroke="%s" stroke-width="%s" %s%s/>' % (
        fmt(x0), fmt(y0), fmt(x1), fmt(y1), colour, width, S, op)


def ellipse(cx, cy, rx, ry, fill, opacity=None):
    op = ' opacity="%s"' % opacity if opacity is not None else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, op)


def rounded(x0, y0, x1, y1, r_tl=0, r_tr=0, r_br=0, r_bl=0):
    """A rectangle's outline with the given corner radii, as points."""
    pts = []

    def arc(cx, cy, r, a0, a1):
        for i in range(7):
            a = math.radians(a0 + (a1 - a0) * i / 6)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    arc(x0 + r_tl, y0 + r_tl, r_tl, 180, 270) if r_tl else pts.append((x0, y0))
    arc(x1 - r_tr, y0 + r_tr, r_tr, 270, 360) if r_tr else pts.append((x1, y0))
    arc(x1 - r_br, y1 - r_br, r_br, 0, 90) if r_br else pts.append((x1, y1))
    arc(x0 + r_bl, y1 - r_bl, r_bl, 90, 180) if r_bl else pts.append((x0, y1))
    return pts


# ---- stone body ------------------------------------------------------------------------------
def masonry(top=0):
    """Block seams that repeat every tile: a course every 32 units, joints staggered."""
    out = [line(0, 32, 64, 32, ROCK_DARK, 2.5)]
    if top < 30:
        out.append(line(40, max(top, 0) + 1, 40, 31, ROCK_DARK, 2.5))
    out.append(line(14, 33, 14, 63, ROCK_DARK, 2.5))
    # a lighter lip on the upper edge of each block, from the upper left light
    if top < 30:
        out.append(line(2, max(top, 0) + 3, 36, max(top, 0) + 3, ROCK_LIGHT, 2, 0.6))
    out.append(line(18, 36, 62, 36, ROCK_LIGHT, 2, 0.6))
    out.append(ellipse(26, 50, 3, 2, ROCK_DARK, 0.7))
    out.append(ellipse(52, 18 if top < 12 else 50, 2.4, 1.6, ROCK_DARK, 0.7))
    return out


def body(shape, top=0):
    """Stone filling `shape` (points), with seams and the shading crescent."""
    out = [poly(shape, ROCK)]
    out += masonry(top)
    return out


def ledge_band(points_top, points_bottom):
    """The carved ledge along a top edge: light stone, a groove and moss drips."""
    shape = points_top + list(reversed(points_bottom))
    out = [poly(shape, CARVE)]
    # the groove a third of the way down the band, and a highlight line on top
    mid = [(x, y0 + (y1 - y0) * 0.62) for (x, y0), (_, y1) in zip(points_top, points_bottom)]
    for (xa, ya), (xb, yb) in zip(mid, mid[1:]):
        out.append(line(xa, ya, xb, yb, ROCK_LIGHT, 2.5))
    for (xa, ya), (xb, yb) in zip(points_top, points_top[1:]):
        out.append(line(xa, ya + 3, xb, yb + 3, CARVE_LIGHT, 2.5, 0.9))
    return out


def moss_drips(points_bottom, xs):
    """Moss hanging from the ledge at the given x positions (period-32 so tiles join)."""
    out = []
    for x in xs:
        y = interp(points_bottom, x)
        out.append(poly([(x - 7, y - 2), (x + 7, y - 2), (x + 4, y + 3), (x, y + 7), (x - 4, y + 3)],
                        MOSS, MOSS_DARK, 2.5))
        out.append(ellipse(x - 2, y + 0.5, 2.2, 1.2, MOSS_LIGHT, 0.8))
    return out


def interp(points, x):
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        if xa <= x <= xb:
            return ya + (yb - ya) * (x - xa) / (xb - xa) if xb != xa else ya
    return points[-1][1]


def top_tile(left, right):
    """Ground with a carved ledge on top; rounded outer corners at open ends."""
    r = 12
    outline = rounded(0, 0, 64, 64, r if left else 0, r if right else 0, 0, 0)
    out = [poly(outline, ROCK_INK)]
    inner = rounded(4 if left else 0, 4, 60 if right else 64, 64, 8 if left else 0, 8 if right else 0, 0, 0)
    out += body(inner, BAND)
    x0, x1 = (4 if left else 0), (60 if right else 64)
    top = [(x0, 4), (x1, 4)]
    bottom = [(x0, BAND + 4), (x1, BAND + 4)]
    out += ledge_band(top, bottom)
    # re-draw the rounded corners of the outline over the band's square ends
    if left:
        out.append(poly([(0, 0), (12, 0), (6, 1.6), (1.6, 6), (0, 12)], ROCK_INK))
    if right:
        out.append(poly([(64, 0), (52, 0), (58, 1.6), (62.4, 6), (64, 12)], ROCK_INK))
    out += moss_drips(bottom, [16, 48])
    return out


def wall_tile(left, right, bottom_edge):
    """Stone under the ledge: outlined sides where the column stands alone, a rounded
    underside for floating ground."""
    r = 12 if bottom_edge else 0
    out = [poly(rounded(0, 0, 64, 64, 0, 0, r if right else 0, r if left else 0), ROCK_INK)]
    inner = rounded(4 if left else 0, 0, 60 if right else 64, 60 if bottom_edge else 64,
                    0, 0, 8 if right and bottom_edge else 0, 8 if left and bottom_edge else 0)
    out += body(inner)
    # the darker lower crescent of the shading
    if bottom_edge:
        out.append(poly([(4 if left else 0, 48), (60 if right else 64, 48), (60 if right else 64, 56),
                         (4 if left else 0, 56)], ROCK_DARK, opacity=0.4))
    return out


def slope_tile(rising):
    """The ledge running along the diagonal, stone below it."""
    if rising:
        shape, top = [(0, 64), (64, 0), (64, 64)], [(0, 64), (64, 0)]
    else:
        shape, top = [(0, 0), (64, 64), (0, 64)], [(0, 0), (64, 64)]
    out = [poly(shape, ROCK_INK)]
    inner = [(6, 64), (64, 6), (64, 64)] if rising else [(0, 6), (58, 64), (0, 64)]
    out += [poly(inner, ROCK), line(30, 64, 64, 30, ROCK_DARK, 2.5) if rising else line(0, 30, 34, 64, ROCK_DARK, 2.5)]
    t = [(x, y + 4) for x, y in top]
    b = [(x, y + 4 + BAND) for x, y in top]
    band = t + list(reversed(b))
    out.append(poly(band, CARVE))
    out.append(line(t[0][0], t[0][1] + 3, t[1][0], t[1][1] + 3, CARVE_LIGHT, 2.5, 0.9))
    out.append(line(t[0][0], t[0][1] + 9, t[1][0], t[1][1] + 9, ROCK_LIGHT, 2.5))
    return out


def slope_foot(rising):
    """Full stone under a slope's foot, carrying the end of the slope's ledge."""
    out = [poly([(0, 0), (64, 0), (64, 64), (0, 64)], ROCK_INK)]
    out += body([(0, 0), (64, 0), (64, 64), (0, 64)])
    if rising:   # the band that spills below the slope tile at its left edge
        out.append(poly([(0, 4), (4, 4), (0, 8)], ROCK_INK))
        out.append(poly([(0, 4), (BAND + 4, 0), (BAND + 4, 0), (0, BAND + 4)], CARVE))
    else:
        out.append(poly([(64, 4), (64 - BAND - 4, 0), (64, BAND + 4)], CARVE))
    return out


def half_platform(left, right, plank=False):
    """A carved slab filling the top half of the cell (the plank: a wooden beam, top 24)."""
    h = 24 if plank else 32
    fill, light, ink = (WOOD, WOOD_LIGHT, WOOD_INK) if plank else (CARVE, CARVE_LIGHT, ROCK_INK)
    r = 10
    out = [poly(rounded(0, 0, 64, h, r if left else 0, r if right else 0, r if right else 0, r if left else 0), ink)]
    out.append(poly(rounded(4 if left else 0, 4, 60 if right else 64, h - 4, 6 if left else 0, 6 if right else 0,
                            6 if right else 0, 6 if left else 0), fill))
    out.append(line(8 if left else 0, 8, 56 if right else 64, 8, light, 2.5, 0.9))
    if plank:
        out += [ellipse(12, h / 2 + 1, 2.5, 2.5, WOOD_INK), ellipse(52, h / 2 + 1, 2.5, 2.5, WOOD_INK)]
    else:
        out.append(poly([(4 if left else 0, h - 11), (60 if right else 64, h - 11), (60 if right else 64, h - 5),
                         (4 if left else 0, h - 5)], ROCK, opacity=0.5))
        out.append(line(32, 6, 32, h - 6, ROCK_DARK, 2) if not (left or right) else "")
    return out


def carved_block(mossy=False):
    out = [poly(rounded(0, 0, 64, 64, 6, 6, 6, 6), ROCK_INK)]
    out.append(poly(rounded(4, 4, 60, 60, 4, 4, 4, 4), ROCK_LIGHT))
    out.append(poly([(14, 14), (50, 14), (50, 50), (14, 50)], ROCK, ROCK_DARK, 3))
    # a carved spiral glyph
    pts = []
    for i in range(40):
        a = i * 0.42
        rr = 2 + i * 0.33
        pts.append((32 + rr * math.cos(a), 32 + rr * math.sin(a)))
    d = "M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="3" %s/>' % (d, ROCK_INK, S))
    out.append(line(8, 8, 40, 8, CARVE_LIGHT, 2.5, 0.8))
    out.append(poly([(4, 50), (60, 50), (60, 60), (4, 60)], ROCK_DARK, opacity=0.4))
    if mossy:
        out.append(poly([(4, 4), (60, 4), (60, 12), (50, 18), (40, 12), (30, 20), (20, 12), (10, 17), (4, 12)],
                        MOSS, MOSS_DARK, 3))
        out.append(ellipse(16, 8, 4, 1.6, MOSS_LIGHT, 0.8))
    return out


def back_rock():
    out = [poly([(0, 0), (64, 0), (64, 64), (0, 64)], BACK_ROCK)]
    out += [line(0, 32, 64, 32, "#2E2D46", 2.5), line(40, 1, 40, 31, "#2E2D46", 2.5), line(14, 33, 14, 63, "#2E2D46", 2.5)]
    out.append(ellipse(26, 50, 3, 2, "#2E2D46", 0.8))
    return out


# ---- decorations (they stand on the ledge: their base at the cell's bottom) -------------------
def glow(cx, cy, r, colour, peak=0.45, gid="g"):
    """A soft round glow: a radial gradient to transparent."""
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s" stop-opacity="%s"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
            '</radialGradient><circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (
                gid, fmt(cx), fmt(cy), fmt(r), colour, peak, colour, fmt(cx), fmt(cy), fmt(r), gid))


def flame(cx, base, h, w):
    out = [poly([(cx - w, base), (cx - w * 0.9, base - h * 0.45), (cx - w * 0.2, base - h * 0.7), (cx, base - h),
                 (cx + w * 0.4, base - h * 0.62), (cx + w, base - h * 0.4), (cx + w * 0.9, base)], TORCH_RED,
                "#A8320C", 3)]
    out.append(poly([(cx - w * 0.6, base), (cx - w * 0.5, base - h * 0.4), (cx, base - h * 0.72),
                     (cx + w * 0.55, base - h * 0.38), (cx + w * 0.5, base)], TORCH))
    out.append(ellipse(cx, base - h * 0.2, w * 0.32, h * 0.2, TORCH_LIGHT))
    return out


def torch_tile(pid):
    out = [glow(32, 18, 30, TORCH, 0.5, pid + "glow")]
    out.append(poly([(28, 64), (36, 64), (38, 30), (26, 30)], WOOD, WOOD_INK, 3))
    out.append(poly([(22, 30), (42, 30), (40, 22), (24, 22)], ROCK_LIGHT, ROCK_INK, 3))
    out += flame(32, 23, 20, 9)
    return out


def crystal_cluster(pid, colour, light, dark, ink, cx=32):
    out = [glow(cx, 38, 30, colour, 0.45, pid + "glow")]
    for x, h, w, lean in [(cx - 13, 24, 7, -6), (cx + 12, 28, 7, 6), (cx, 44, 9, 0)]:
        tip = (x + lean, 64 - h)
        out.append(poly([(x - w, 64), (x - w, 64 - h * 0.55), tip, (x + w, 64 - h * 0.55), (x + w, 64)], colour, ink, 3))
        out.append(poly([(x - w + 3, 62), (x - w + 3, 64 - h * 0.5), (tip[0], tip[1] + 6), (x, 64 - h * 0.5), (x, 62)],
                        light, opacity=0.75))
        out.append(poly([(x + 1, 62), (x + 1, 64 - h * 0.45), (x + w - 2, 64 - h * 0.5), (x + w - 2, 62)], dark, opacity=0.5))
    out.append(ellipse(cx - 3, 30, 2.5, 4, "#FFFFFF", 0.85))
    return out


def glow_mushroom(pid):
    out = [glow(32, 44, 24, TEAL, 0.4, pid + "glow")]
    for x, h, r in [(24, 16, 11), (42, 11, 8)]:
        out.append(poly([(x - 3, 64), (x - 2, 64 - h), (x + 2, 64 - h), (x + 3, 64)], "#E6F4F0", TEAL_INK, 3))
        cap = [(x - r + r * 2 * i / 12, 64 - h - math.sin(math.pi * i / 12) * r * 0.8) for i in range(13)]
        out.append(poly(cap, TEAL, TEAL_INK, 3))
        out.append(ellipse(x - r * 0.35, 64 - h - r * 0.45, r * 0.3, r * 0.16, TEAL_LIGHT, 0.9))
    return out


def rubble():
    out = [poly([(10, 64), (14, 50), (26, 44), (38, 48), (42, 64)], ROCK, ROCK_INK, 3.5)]
    out.append(poly([(36, 64), (42, 54), (52, 52), (58, 58), (58, 64)], ROCK_DARK, ROCK_INK, 3.5))
    out.append(ellipse(22, 51, 5, 2.4, ROCK_LIGHT, 0.8))
    return out


def moss_tuft():
    out = []
    for x, h in [(20, 14), (28, 20), (36, 16), (44, 11)]:
        out.append(poly([(x - 5, 64), (x - 1, 64 - h), (x + 1, 64 - h), (x + 5, 64)], MOSS, MOSS_DARK, 3))
    out.append(ellipse(27, 56, 2, 4, MOSS_LIGHT, 0.8))
    return out


def stone_sign():
    out = [poly([(29, 64), (35, 64), (35, 40), (29, 40)], ROCK_DARK, ROCK_INK, 3)]
    out.append(poly(rounded(8, 14, 56, 44, 5, 5, 5, 5), ROCK_LIGHT, ROCK_INK, 4))
    out.append(poly([(16, 25), (36, 25), (36, 19), (48, 29), (36, 39), (36, 33), (16, 33)], TORCH, "#9A5A10", 3))
    return out


def urn():
    out = [poly([(20, 64), (44, 64), (46, 58), (50, 44), (44, 34), (42, 28), (22, 28), (20, 34), (14, 44), (18, 58)],
                "#B8804A", "#5E3413", 4)]
    out.append(poly([(16, 44), (48, 44), (46, 50), (18, 50)], "#8A5428", opacity=0.8))
    out.append(poly([(20, 28), (44, 28), (44, 24), (20, 24)], "#D9A064", "#5E3413", 3))
    out.append(ellipse(24, 38, 3, 5, "#FFFFFF", 0.5))
    return out


def tiles():
    t = {}
    t[0], t[1], t[2], t[3] = top_tile(True, False), top_tile(False, False), top_tile(False, True), top_tile(True, True)
    t[4], t[5] = slope_tile(True), slope_tile(False)
    t[6], t[7] = slope_foot(True), slope_foot(False)
    t[8], t[9], t[10], t[11] = (wall_tile(True, False, False), wall_tile(False, False, False),
                                wall_tile(False, True, False), wall_tile(True, True, False))
    t[12], t[13], t[14], t[15] = (wall_tile(True, False, True), wall_tile(False, False, True),
                                  wall_tile(False, True, True), wall_tile(True, True, True))
    t[16], t[17], t[18], t[19] = (half_platform(True, False), half_platform(False, False),
                                  half_platform(False, True), half_platform(True, True))
    t[20] = half_platform(True, True, plank=True)
    t[21], t[22], t[23] = carved_block(), carved_block(True), back_rock()
    t[24] = torch_tile("t24")
    t[25] = crystal_cluster("t25", CRYSTAL, CRYSTAL_LIGHT, CRYSTAL_DARK, CRYSTAL_INK)
    t[26] = crystal_cluster("t26", TEAL, TEAL_LIGHT, "#2A9A94", TEAL_INK)
    t[27], t[28], t[29], t[30], t[31] = glow_mushroom("t27"), rubble(), moss_tuft(), stone_sign(), urn()
    return t


NAMES = ["ledge left", "ledge", "ledge right", "ledge single", "slope up", "slope down", "under slope up",
         "under slope down", "stone left wall", "stone", "stone right wall", "stone single", "stone bottom left",
         "stone bottom", "stone bottom right", "stone bottom single", "slab left", "slab", "slab right",
         "slab single", "beam", "carved block", "mossy carved block", "back rock", "torch", "violet crystals",
         "teal crystals", "glowing mushrooms", "rubble", "moss tuft", "stone arrow sign", "urn"]


def sheet():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="512" height="256" viewBox="0 0 512 256">']
    for i, shapes in sorted(tiles().items()):
        # each tile's own gradient ids sit in its cell; gradients are in user space, so shift them too
        x, y = (i % 8) * 64, (i // 8) * 64
        parts.append('  <!-- %d: %s -->' % (i, NAMES[i]))
        parts.append('  <g transform="translate(%d %d)">' % (x, y))
        for s in shapes:
            if s:
                parts.append("  " + s)
        parts.append("  </g>")
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def tileset():
    forest = json.loads((REPO / "assets/levels/tilesets/forest.tsj").read_text())
    forest["image"] = "../../art/tiles/temple/temple_tiles.svg"
    forest["name"] = "temple"
    for tile in forest.get("tiles", []):
        for p in tile.get("properties", []):
            if p["name"] == "name":
                p["value"] = NAMES[tile["id"]]
    return json.dumps(forest, indent=1) + "\n"


# ---- backgrounds (1024 x 512, tileable: periods divide 1024) ------------------------------------
def ridge(base, waves, step=16):
    return [(x, base + sum(a * math.sin(2 * math.pi * k * x / 1024 + ph) for a, k, ph in waves))
            for x in range(0, 1025, step)]


def svg(w, h, body_parts):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h)
            + "\n".join("  " + p for p in body_parts) + "\n</svg>\n")


def bg_sky():
    parts = ['<linearGradient id="cave" x1="0" y1="0" x2="0" y2="512" gradientUnits="userSpaceOnUse">'
             '<stop offset="0" stop-color="#15132A"/><stop offset="0.55" stop-color="#2A2648"/>'
             '<stop offset="1" stop-color="#3F3862"/></linearGradient>',
             '<rect x="0" y="0" width="1024" height="512" fill="url(#cave)"/>']
    # faint glows of crystals deep in the cave (kept clear of the edges so the layer tiles)
    for i, (x, y, r, c) in enumerate([(180, 330, 150, CRYSTAL), (560, 250, 120, TEAL), (860, 360, 140, CRYSTAL)]):
        parts.append(glow(x, y, r, c, 0.18, "sky%d" % i))
    return svg(1024, 512, parts)


def bg_hanging():
    """Stalactites hanging from the cave's roof, transparent below (the 'clouds' layer)."""
    roof = ridge(40, [(14, 3, 0.4), (8, 7, 1.3), (5, 13, 2.1)])
    shape = [(0, 0)] + roof + [(1024, 0)]
    parts = [poly(shape, "#24223A", "#1A1830", 4)]
    for x, length, w in [(60, 120, 22), (150, 70, 14), (250, 160, 26), (370, 90, 16), (470, 130, 20),
                         (590, 60, 12), (690, 150, 24), (800, 95, 18), (900, 135, 22), (980, 60, 12)]:
        y0 = interp(roof, x) - 6
        parts.append(poly([(x - w, y0), (x - w * 0.35, y0 + length * 0.6), (x, y0 + length),
                           (x + w * 0.3, y0 + length * 0.55), (x + w, y0)], "#2C2A44", "#1A1830", 4))
        parts.append(poly([(x - w * 0.6, y0), (x - w * 0.2, y0 + length * 0.5), (x - w * 0.05, y0)], "#3A3858",
                          opacity=0.8))
    return svg(1024, 512, parts)


def bg_ruins():
    """Far temple ruins: pillars, an arch and stepped walls over a rocky floor, opaque below."""
    parts = []
    far, ink = "#3A3A5E", "#2C2C4A"
    for x, top, w in [(90, 180, 40), (330, 140, 44), (560, 200, 36), (800, 160, 42)]:
        parts.append(poly([(x - w, 512), (x - w, top + 20), (x - w - 8, top + 20), (x - w - 8, top),
                           (x + w + 8, top), (x + w + 8, top + 20), (x + w, top + 20), (x + w, 512)], far, ink, 4))
        for k in range(3):
            parts.append(line(x - w + 14 + k * (w - 7), top + 34, x - w + 14 + k * (w - 7), 500, ink, 3, 0.7))
    # a broken arch between two pillars
    arch = [(380, 512), (380, 250)] + [(470 + 90 * math.cos(math.pi * (1 - i / 16)), 250 - 70 * math.sin(math.pi * i / 16))
                                        for i in range(17)] + [(560, 250), (560, 512), (520, 512), (520, 270)]
    arch += [(470 + 50 * math.cos(math.pi * (i / 16)), 270 - 40 * math.sin(math.pi * i / 16)) for i in range(17)]
    arch += [(420, 512)]
    parts.append(poly(arch, far, ink, 4))
    floor = ridge(420, [(16, 2, 0.7), (9, 5, 2.0), (4, 11, 0.3)])
    parts.append(poly([(0, 512)] + floor + [(1024, 512)], "#34345A", ink, 4))
    for i, (x, y) in enumerate([(240, 400), (700, 410)]):
        parts.append(glow(x, y, 60, CRYSTAL, 0.3, "ruin%d" % i))
    return svg(1024, 512, parts)


def bg_near():
    """Near rock ridge with crystal clusters, transparent above."""
    near = ridge(380, [(30, 2, 1.1), (18, 5, 0.2), (8, 12, 2.5)])
    parts = [poly([(0, 512)] + near + [(1024, 512)], "#4A4C6C", "#2C2E44", 4)]
    shade = [(x, y + 40) for x, y in near]
    parts.append(poly([(0, 512)] + shade + [(1024, 512)], "#3E4060", opacity=0.8))
    for i, (x, s, c, li, ink) in enumerate([(130, 1.0, CRYSTAL, CRYSTAL_LIGHT, CRYSTAL_INK),
                                            (420, 0.8, TEAL, TEAL_LIGHT, TEAL_INK),
                                            (650, 1.2, CRYSTAL, CRYSTAL_LIGHT, CRYSTAL_INK),
                                            (900, 0.9, TEAL, TEAL_LIGHT, TEAL_INK)]):
        y = interp(near, x) + 10
        parts.append(glow(x, y - 30 * s, 80 * s, c, 0.35, "near%d" % i))
        for dx, h, w, lean in [(-18, 40, 10, -10), (16, 46, 10, 10), (0, 70, 13, 0)]:
            bx, hh, ww = x + dx * s, h * s, w * s
            tip = (bx + lean * s, y - hh)
            parts.append(poly([(bx - ww, y), (bx - ww, y - hh * 0.55), tip, (bx + ww, y - hh * 0.55), (bx + ww, y)],
                              c, ink, 3.5))
            parts.append(poly([(bx - ww + 3, y - 2), (bx - ww + 3, y - hh * 0.5), (tip[0], tip[1] + 8), (bx, y - hh * 0.5),
                               (bx, y - 2)], li, opacity=0.7))
    return svg(1024, 512, parts)


# ---- props -------------------------------------------------------------------------------------
def prop_torch():
    parts = [glow(64, 60, 62, TORCH, 0.55, "torchglow")]
    parts.append(poly([(56, 188), (72, 188), (76, 100), (52, 100)], WOOD, WOOD_INK, 4))
    parts.append(line(60, 110, 60, 180, WOOD_LIGHT, 3, 0.8))
    parts.append(poly([(42, 100), (86, 100), (82, 84), (46, 84)], ROCK_LIGHT, ROCK_INK, 4))
    parts.append(poly([(46, 96), (82, 96), (82, 100), (46, 100)], ROCK_DARK, opacity=0.6))
    parts += flame(64, 86, 52, 20)
    return svg(128, 192, parts)


def prop_crystal():
    parts = crystal_cluster("crystal", CRYSTAL, CRYSTAL_LIGHT, CRYSTAL_DARK, CRYSTAL_INK)
    return svg(64, 64, parts)


def prop_template(name, sprite, size, order):
    t = {"name": name, "components": [{"type": "SpriteRenderer", "sprite": sprite, "size": size,
                                        "sortingLayerName": "Default", "sortingOrder": order}]}
    return json.dumps(t, indent=1) + "\n"


if __name__ == "__main__":
    script = __file__
    emit("assets/art/tiles/temple/temple_tiles.svg", sheet(), script)
    emit("assets/levels/tilesets/temple.tsj", tileset(), script)
    emit("assets/art/backgrounds/temple/sky.svg", bg_sky(), script)
    emit("assets/art/backgrounds/temple/clouds.svg", bg_hanging(), script)
    emit("assets/art/backgrounds/temple/hills_far.svg", bg_ruins(), script)
    emit("assets/art/backgrounds/temple/hills_near.svg", bg_near(), script)
    emit("assets/art/props/temple/torch.svg", prop_torch(), script)
    emit("assets/art/props/temple/crystal.svg", prop_crystal(), script)
    # in front of the rock they hang on (ground draws at order 0), behind the ball and enemies
    emit("assets/prefabs/props/TempleTorch.json", prop_template("TempleTorch", "art/props/temple/torch.svg", [2.0, 3.0], 4), script)
    emit("assets/prefabs/props/GlowCrystal.json", prop_template("GlowCrystal", "art/props/temple/crystal.svg", [1.5, 1.5], 4), script)
