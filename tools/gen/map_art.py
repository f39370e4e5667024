#!/usr/bin/env python3
# Writes the level map's art under assets/art/ui/map/: the four map sections (forest,
# lake, temple caves, mountain), each with its stretch of the winding road the level
# buttons sit on, and the lock and map icons. The road's points are also what
# tools/gen/menu_map.py places the buttons on, so both come from `button_points` here.
#   python3 tools/gen/map_art.py [--check]   (--check: fail if the committed files differ)
import math
import random

from generated import emit

HEIGHT = 860       # every section is as tall as the map's scroll view
SPACING = 200      # between two level buttons along the map
# name, levels, look; each section is as wide as its buttons need.
SECTIONS = [("forest", 14), ("lake", 6), ("temple", 7), ("mountain", 13)]


def section_spans():
    """(name, first level, left x, width) of every section, left to right."""
    spans, x, first = [], 0, 1
    for name, count in SECTIONS:
        spans.append((name, first, x, count * SPACING))
        x += count * SPACING
        first += count
    return spans


def map_width():
    return sum(count for _, count in SECTIONS) * SPACING


def button_points():
    """Centre of the button of each level 1..40, in map pixels (x from the left, y down)."""
    pts = []
    for k in range(sum(count for _, count in SECTIONS)):
        x = SPACING / 2 + k * SPACING
        y = 455 + 175 * math.sin(k * 0.92 + 0.4) + 30 * math.sin(k * 2.3)
        pts.append((x, round(y, 1)))
    return pts


# ---- the road -------------------------------------------------------------------------------

def road_points():
    # The road comes in from beyond both ends of the map.
    pts = button_points()
    first, last = pts[0], pts[-1]
    return [(first[0] - SPACING, first[1] + 60)] + pts + [(last[0] + SPACING, last[1] - 60)]


def bezier_segments(pts):
    """Catmull-Rom through the points, as cubic Bezier segments (p0, c1, c2, p1)."""
    segs = []
    for i in range(len(pts) - 1):
        p0, p1 = pts[i], pts[i + 1]
        pm, p2 = pts[max(i - 1, 0)], pts[min(i + 2, len(pts) - 1)]
        c1 = (p0[0] + (p1[0] - pm[0]) / 6, p0[1] + (p1[1] - pm[1]) / 6)
        c2 = (p1[0] - (p2[0] - p0[0]) / 6, p1[1] - (p2[1] - p0[1]) / 6)
        segs.append((p0, c1, c2, p1))
    return segs


def bezier_at(seg, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = seg
    u = 1 - t
    return (u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
            u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3)


def road_path(x0, width):
    """The SVG path of the road's part that crosses [x0, x0 + width], in section coordinates."""
    segs = [s for s in bezier_segments(road_points()) if s[3][0] >= x0 - SPACING and s[0][0] <= x0 + width + SPACING]
    f = lambda p: f"{p[0] - x0:.1f} {p[1]:.1f}"
    d = f"M{f(segs[0][0])}"
    for _, c1, c2, p1 in segs:
        d += f" C{f(c1)} {f(c2)} {f(p1)}"
    return d, segs


def road_samples(segs, x0, step=0.05):
    return [(x - x0, y) for s in segs for t in [i * step for i in range(int(1 / step) + 1)] for x, y in [bezier_at(s, t)]]


def road(x0, width, edge, fill, dots, width_px=46):
    d, segs = road_path(x0, width)
    out = [f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="{width_px + 12}" stroke-linecap="round" stroke-linejoin="round"/>',
           f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{width_px}" stroke-linecap="round" stroke-linejoin="round"/>']
    # Stepping stones down the middle of the road, every half step between two buttons.
    for s in segs:
        for t in (0.25, 0.75):
            x, y = bezier_at(s, t)
            if -20 <= x - x0 <= width + 20:
                out.append(f'<ellipse cx="{x - x0:.1f}" cy="{y:.1f}" rx="9" ry="6" fill="{dots}" opacity="0.75"/>')
    return "\n  ".join(out), road_samples(segs, x0)


def clear_of(samples, x, y, r):
    return all((x - sx) ** 2 + (y - sy) ** 2 > r * r for sx, sy in samples)


def scatter(rnd, samples, width, count, ymin, ymax, gap):
    """Spots for decorations off the road, back (small y) to front."""
    spots, tries = [], 0
    while len(spots) < count and tries < count * 40:
        tries += 1
        x, y = rnd.uniform(20, width - 20), rnd.uniform(ymin, ymax)
        # Tall pieces rise above their foot: keep their tops off the road too.
        if all(clear_of(samples, x, y - up, gap) for up in (0, 45, 90)) and all((x - a) ** 2 + (y - b) ** 2 > (gap * 0.8) ** 2 for a, b in spots):
            spots.append((x, y))
    return sorted(spots, key=lambda p: p[1])


def ridge(width, base, parts, close_y):
    """A closed outline whose top is a sum of sines (periods divide the width)."""
    pts = []
    for i in range(0, width + 1, 20):
        y = base + sum(a * math.sin(2 * math.pi * n * i / width + ph) for a, n, ph in parts)
        pts.append(f"{i} {y:.1f}")
    # The closing sides lie outside the section, so their outline never shows at a seam.
    return f"M-10 {close_y} L-10 {pts[0].split()[1]} L" + " L".join(pts) + f" L{width + 10} {pts[-1].split()[1]} L{width + 10} {close_y} Z"


def svg(width, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{HEIGHT}" viewBox="0 0 {width} {HEIGHT}">\n'
            f'  <defs>\n    {defs}\n  </defs>\n  {body}\n</svg>\n')


def vgrad(gid, x, stops, y1=0, y2=HEIGHT):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="{x}" y1="{y1}" x2="{x}" y2="{y2}" gradientUnits="userSpaceOnUse">{s}</linearGradient>'


# ---- decorations (light from the upper left, outlines a darker hue of the fill) ------------

def round_tree(x, y, s=1.0):
    r = 40 * s
    return (f'<rect x="{x - 8 * s:.1f}" y="{y - 14 * s:.1f}" width="{16 * s:.1f}" height="{34 * s:.1f}" rx="5" fill="#A8642C" stroke="#5E3413" stroke-width="3.5"/>'
            f'<circle cx="{x:.1f}" cy="{y - 40 * s:.1f}" r="{r:.1f}" fill="#43A338" stroke="#1F5E1A" stroke-width="4"/>'
            f'<path d="M{x - r * 0.7:.1f} {y - 40 * s + r * 0.55:.1f} A{r:.1f} {r:.1f} 0 0 0 {x + r * 0.95:.1f} {y - 40 * s + r * 0.1:.1f} '
            f'A{r * 0.8:.1f} {r * 0.8:.1f} 0 0 1 {x - r * 0.7:.1f} {y - 40 * s + r * 0.55:.1f} Z" fill="#2E7F2A" opacity="0.45"/>'
            f'<ellipse cx="{x - r * 0.35:.1f}" cy="{y - 40 * s - r * 0.4:.1f}" rx="{r * 0.32:.1f}" ry="{r * 0.2:.1f}" fill="#7DD35E" opacity="0.9" transform="rotate(-30 {x - r * 0.35:.1f} {y - 40 * s - r * 0.4:.1f})"/>')


def pine(x, y, s=1.0, fill="#2E8F3C", edge="#1C5A22", snow=False):
    out = [f'<rect x="{x - 6 * s:.1f}" y="{y - 12 * s:.1f}" width="{12 * s:.1f}" height="{22 * s:.1f}" rx="4" fill="#A8642C" stroke="#5E3413" stroke-width="3"/>']
    for k, (w, top) in enumerate(((44, 58), (36, 86), (26, 110))):
        yb = y - 8 * s - k * 24 * s
        out.append(f'<path d="M{x - w * s:.1f} {yb:.1f} L{x:.1f} {y - top * s - 10 * s:.1f} L{x + w * s:.1f} {yb:.1f} Z" fill="{fill}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>')
        if snow:
            out.append(f'<path d="M{x - w * s * 0.45:.1f} {y - top * s + 4 * s:.1f} L{x:.1f} {y - top * s - 10 * s:.1f} L{x + w * s * 0.45:.1f} {y - top * s + 4 * s:.1f} Z" fill="#F4FAFF" stroke="#8FB3D0" stroke-width="2.5" stroke-linejoin="round"/>')
    out.append(f'<path d="M{x - 8 * s:.1f} {y - 70 * s:.1f} L{x:.1f} {y - 106 * s:.1f}" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.35"/>')
    return "".join(out)


def bush(x, y, s=1.0, fill="#4DB52A", edge="#1F5E1A"):
    return (f'<path d="M{x - 34 * s:.1f} {y:.1f} A18 18 0 0 1 {x - 14 * s:.1f} {y - 22 * s:.1f} A20 20 0 0 1 {x + 18 * s:.1f} {y - 20 * s:.1f} '
            f'A16 16 0 0 1 {x + 34 * s:.1f} {y:.1f} Z" fill="{fill}" stroke="{edge}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<ellipse cx="{x - 12 * s:.1f}" cy="{y - 16 * s:.1f}" rx="{8 * s:.1f}" ry="{4 * s:.1f}" fill="#FFFFFF" opacity="0.35"/>')


def mushroom(x, y):
    return (f'<rect x="{x - 6}" y="{y - 16}" width="12" height="16" rx="4" fill="#FFF3DA" stroke="#8A5A3A" stroke-width="3"/>'
            f'<path d="M{x - 20} {y - 14} A20 17 0 0 1 {x + 20} {y - 14} Z" fill="#F0433A" stroke="#6E1410" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<circle cx="{x - 8}" cy="{y - 22}" r="3.5" fill="#FFFFFF"/><circle cx="{x + 6}" cy="{y - 25}" r="3" fill="#FFFFFF"/>')


def flower(x, y, color):
    petals = "".join(f'<circle cx="{x + 6 * math.cos(a):.1f}" cy="{y - 6 + 6 * math.sin(a):.1f}" r="4.5" fill="{color}"/>'
                     for a in [i * math.pi * 2 / 5 for i in range(5)])
    return f'<path d="M{x} {y} L{x} {y - 6}" stroke="#2C6A18" stroke-width="3"/>{petals}<circle cx="{x}" cy="{y - 6}" r="3" fill="#FFF07A"/>'


def cloud(x, y, s):
    return (f'<path d="M{x - 70 * s:.1f} {y:.1f} A28 28 0 0 1 {x - 30 * s:.1f} {y - 30 * s:.1f} A36 36 0 0 1 {x + 30 * s:.1f} {y - 34 * s:.1f} '
            f'A26 26 0 0 1 {x + 70 * s:.1f} {y:.1f} Z" fill="#FFFFFF" stroke="#9CCCEB" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<path d="M{x - 60 * s:.1f} {y:.1f} L{x + 60 * s:.1f} {y:.1f}" stroke="#DDEFFB" stroke-width="{8 * s:.1f}" stroke-linecap="round"/>')


def rock(x, y, s=1.0, fill="#8E99A6", edge="#434B57"):
    return (f'<path d="M{x - 22 * s:.1f} {y:.1f} L{x - 16 * s:.1f} {y - 16 * s:.1f} L{x + 2 * s:.1f} {y - 22 * s:.1f} L{x + 20 * s:.1f} {y - 12 * s:.1f} L{x + 24 * s:.1f} {y:.1f} Z" '
            f'fill="{fill}" stroke="{edge}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<path d="M{x - 12 * s:.1f} {y - 14 * s:.1f} L{x + 1 * s:.1f} {y - 18 * s:.1f}" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.5"/>')


# ---- the four sections ----------------------------------------------------------------------

def forest(x0, width):
    rnd = random.Random(14)
    road_svg, samples = road(x0, width, "#A8743A", "#EDC98A", "#C99A5A")
    defs = "\n    ".join([vgrad("sky", 0, [(0, "#4FB8F2"), (0.2, "#9ADBFA"), (0.3, "#EAF9FF")]),
                          vgrad("meadow", 0, [(0, "#7DD35E"), (0.45, "#6CC64C"), (1, "#3E9A34")], 200, HEIGHT)])
    body = [f'<rect x="0" y="0" width="{width}" height="{HEIGHT}" fill="url(#sky)"/>']
    body += [cloud(x, rnd.uniform(70, 120), rnd.uniform(0.7, 1.1)) for x in range(180, width - 120, 520)]
    body.append(f'<path d="{ridge(width, 210, [(22, 3, 0.5), (12, 7, 1.3)], 320)}" fill="#B4E0C8" stroke="#94C8AC" stroke-width="4" stroke-linejoin="round"/>')
    body.append(f'<path d="{ridge(width, 236, [(16, 5, 2.0), (9, 11, 0.2)], HEIGHT + 10)}" fill="url(#meadow)" stroke="#1F5E1A" stroke-width="4" stroke-linejoin="round"/>')
    body.append(f'<path d="{ridge(width, 820, [(14, 9, 1.1)], HEIGHT + 10)}" fill="#2F8A22" opacity="0.45"/>')
    body.append(road_svg)
    for x, y in scatter(rnd, samples, width, width // 55, 270, 840, 78):
        pick = rnd.random()
        if pick < 0.32: body.append(round_tree(x, y, rnd.uniform(0.75, 1.05)))
        elif pick < 0.55: body.append(pine(x, y, rnd.uniform(0.75, 1.0)))
        elif pick < 0.75: body.append(bush(x, y, rnd.uniform(0.8, 1.2)))
        elif pick < 0.87: body.append(mushroom(x, y))
        else: body.append(flower(x, y, rnd.choice(["#FF5C6E", "#FFE04A"])))
    return svg(width, defs, "\n  ".join(body))


def lake(x0, width):
    rnd = random.Random(20)
    cx, cy, rx, ry = width / 2, 520, width * 0.44, 250
    defs = "\n    ".join([vgrad("sky", 0, [(0, "#4FB8F2"), (0.2, "#9ADBFA"), (0.3, "#EAF9FF")]),
                          vgrad("meadow", 0, [(0, "#7DD35E"), (0.45, "#6CC64C"), (1, "#3E9A34")], 200, HEIGHT),
                          vgrad("water", 0, [(0, "#8FDCF8"), (0.5, "#49B6E8"), (1, "#2E86C8")], cy - ry, cy + ry)])
    body = [f'<rect x="0" y="0" width="{width}" height="{HEIGHT}" fill="url(#sky)"/>']
    body += [cloud(x, rnd.uniform(70, 120), rnd.uniform(0.7, 1.0)) for x in range(260, width - 120, 560)]
    body.append(f'<path d="{ridge(width, 214, [(18, 2, 1.5), (10, 5, 0.7)], 320)}" fill="#B4E0C8" stroke="#94C8AC" stroke-width="4" stroke-linejoin="round"/>')
    body.append(f'<path d="{ridge(width, 236, [(12, 3, 0.9), (8, 7, 2.2)], HEIGHT + 10)}" fill="url(#meadow)" stroke="#1F5E1A" stroke-width="4" stroke-linejoin="round"/>')
    # A sandy shore round the lake, the water, its lighter shallows and ripples.
    body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + 34}" ry="{ry + 26}" fill="#F2D9A0" stroke="#B8925A" stroke-width="4"/>')
    body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#water)" stroke="#1D5E8E" stroke-width="4"/>')
    body.append(f'<ellipse cx="{cx}" cy="{cy + ry * 0.42}" rx="{rx * 0.8}" ry="{ry * 0.42}" fill="#1D69B0" opacity="0.25"/>')
    for i in range(9):
        x, y = cx + rnd.uniform(-rx * 0.75, rx * 0.75), cy + rnd.uniform(-ry * 0.7, ry * 0.7)
        body.append(f'<path d="M{x - 22:.1f} {y:.1f} Q{x:.1f} {y - 9:.1f} {x + 22:.1f} {y:.1f}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.6"/>')
    # The road crosses the water as a boardwalk of planks.
    road_svg, samples = road(x0, width, "#5E3413", "#D08A45", "#EDB06A", 44)
    body.append(road_svg)
    for x, y in scatter(rnd, samples, width, 26, 290, 840, 60):
        inside = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
        if inside < 0.8:  # lily pads on the water
            body.append(f'<path d="M{x:.1f} {y:.1f} L{x + 22:.1f} {y - 6:.1f} A24 14 0 1 1 {x + 20:.1f} {y + 6:.1f} Z" fill="#5FB83C" stroke="#2C6A18" stroke-width="3" stroke-linejoin="round"/>')
            if rnd.random() < 0.5: body.append(flower(x + 4, y + 2, "#FF9AB0"))
        elif inside > 1.25:  # reeds and bushes on the bank
            body.append(bush(x, y, 0.9) if rnd.random() < 0.5 else
                        "".join(f'<path d="M{x + d:.1f} {y:.1f} L{x + d * 1.4:.1f} {y - 46 - abs(d):.1f}" stroke="#3F9A24" stroke-width="5" stroke-linecap="round"/>'
                                f'<rect x="{x + d * 1.4 - 4:.1f}" y="{y - 62 - abs(d):.1f}" width="8" height="18" rx="4" fill="#8A4822" stroke="#5A2E12" stroke-width="2"/>' for d in (-8, 0, 8)))
    return svg(width, defs, "\n  ".join(body))


def temple(x0, width):
    rnd = random.Random(27)
    defs = "\n    ".join([vgrad("cave", 0, [(0, "#2E3146"), (0.5, "#4A4E68"), (1, "#6A6F8A")]),
                          vgrad("floor", 0, [(0, "#7A7F9A"), (1, "#5A5F7A")], 240, HEIGHT),
                          vgrad("stone", 0, [(0, "#E3D3A8"), (1, "#B39A68")], 100, 700)])
    body = [f'<rect x="0" y="0" width="{width}" height="{HEIGHT}" fill="url(#cave)"/>']
    # Temple columns in the dark behind, then the cave floor.
    for x in range(120, width, 300):
        body.append(f'<rect x="{x - 34}" y="60" width="68" height="240" fill="url(#stone)" stroke="#6E5A36" stroke-width="4" opacity="0.55"/>'
                    f'<rect x="{x - 46}" y="48" width="92" height="22" rx="4" fill="#CDB98A" stroke="#6E5A36" stroke-width="4" opacity="0.6"/>')
    body.append(f'<path d="{ridge(width, 262, [(14, 4, 0.3), (10, 9, 1.9)], HEIGHT + 10)}" fill="url(#floor)" stroke="#434B57" stroke-width="4" stroke-linejoin="round"/>')
    # Stalactites from the cave's ceiling.
    spikes = "".join(f'<path d="M{x - 26} -4 L{x} {rnd.uniform(60, 120):.0f} L{x + 26} -4 Z" fill="#3A3D52" stroke="#23253A" stroke-width="4" stroke-linejoin="round"/>'
                     for x in range(40, width + 40, 110))
    body.append(spikes)
    road_svg, samples = road(x0, width, "#434B57", "#B7C0CB", "#8E99A6")
    body.append(road_svg)
    for x, y in scatter(rnd, samples, width, 18, 300, 830, 75):
        pick = rnd.random()
        if pick < 0.4:  # a crystal cluster
            body.append("".join(f'<path d="M{x + d - 9:.1f} {y:.1f} L{x + d * 1.6:.1f} {y - h:.1f} L{x + d + 9:.1f} {y:.1f} Z" fill="#B07BFF" stroke="#5A3A9A" stroke-width="3.5" stroke-linejoin="round"/>'
                                f'<path d="M{x + d * 1.3 - 2:.1f} {y - h * 0.7:.1f} L{x + d * 1.55:.1f} {y - h * 0.92:.1f}" stroke="#F0E2FF" stroke-width="3" stroke-linecap="round"/>'
                                for d, h in ((-14, 34), (0, 56), (14, 40))))
        elif pick < 0.65:  # a torch with its glow
            body.append(f'<circle cx="{x:.1f}" cy="{y - 58:.1f}" r="34" fill="#FFB347" opacity="0.25"/>'
                        f'<rect x="{x - 5:.1f}" y="{y - 44:.1f}" width="10" height="44" rx="3" fill="#A8642C" stroke="#5E3413" stroke-width="3"/>'
                        f'<path d="M{x:.1f} {y - 78:.1f} C{x + 14:.1f} {y - 60:.1f} {x + 10:.1f} {y - 46:.1f} {x:.1f} {y - 46:.1f} C{x - 10:.1f} {y - 46:.1f} {x - 14:.1f} {y - 60:.1f} {x:.1f} {y - 78:.1f} Z" fill="#FFB347" stroke="#C25A12" stroke-width="3" stroke-linejoin="round"/>'
                        f'<ellipse cx="{x:.1f}" cy="{y - 54:.1f}" rx="4" ry="7" fill="#FFF07A"/>')
        elif pick < 0.85:
            body.append(rock(x, y, rnd.uniform(0.9, 1.3), "#6A6F8A", "#2E3146") +
                        f'<ellipse cx="{x - 4:.1f}" cy="{y - 18:.1f}" rx="14" ry="5" fill="#5EA84A" opacity="0.9"/>')
        else:  # a broken column drum
            body.append(f'<rect x="{x - 24:.1f}" y="{y - 30:.1f}" width="48" height="30" rx="5" fill="url(#stone)" stroke="#6E5A36" stroke-width="3.5"/>'
                        f'<ellipse cx="{x:.1f}" cy="{y - 30:.1f}" rx="24" ry="7" fill="#EADBB4" stroke="#6E5A36" stroke-width="3"/>')
    return svg(width, defs, "\n  ".join(body))


def mountain(x0, width):
    rnd = random.Random(40)
    defs = "\n    ".join([vgrad("sky", 0, [(0, "#9CCBEE"), (0.3, "#EAF4FF")]),
                          vgrad("peak", 0, [(0, "#B7C0CB"), (1, "#6F7A88")], 0, 330),
                          vgrad("snow", 0, [(0, "#FFFFFF"), (1, "#CFE4F5")], 240, HEIGHT)])
    body = [f'<rect x="0" y="0" width="{width}" height="{HEIGHT}" fill="url(#sky)"/>']
    body += [cloud(x, rnd.uniform(60, 110), rnd.uniform(0.6, 0.9)) for x in range(300, width - 120, 640)]
    for x in range(0, width + 300, 330):
        h, w = rnd.uniform(200, 280), rnd.uniform(190, 240)
        top = 330 - h
        body.append(f'<path d="M{x - w:.0f} 330 L{x:.0f} {top:.0f} L{x + w:.0f} 330 Z" fill="url(#peak)" stroke="#434B57" stroke-width="4" stroke-linejoin="round"/>'
                    f'<path d="M{x:.0f} {top:.0f} L{x + w:.0f} 330 L{x + w * 0.2:.0f} 330 Z" fill="#56606E" opacity="0.35"/>'
                    f'<path d="M{x - w * 0.3:.0f} {top + h * 0.3:.0f} L{x:.0f} {top:.0f} L{x + w * 0.3:.0f} {top + h * 0.3:.0f} '
                    f'L{x + w * 0.12:.0f} {top + h * 0.24:.0f} L{x:.0f} {top + h * 0.34:.0f} L{x - w * 0.14:.0f} {top + h * 0.25:.0f} Z" fill="#F4FAFF" stroke="#8FB3D0" stroke-width="3" stroke-linejoin="round"/>')
    body.append(f'<path d="{ridge(width, 262, [(16, 6, 0.8), (8, 13, 2.4)], HEIGHT + 10)}" fill="url(#snow)" stroke="#8FB3D0" stroke-width="4" stroke-linejoin="round"/>')
    road_svg, samples = road(x0, width, "#5A2E12", "#B06A36", "#93522A")
    body.append(road_svg)
    for x, y in scatter(rnd, samples, width, width // 60, 300, 840, 78):
        pick = rnd.random()
        if pick < 0.55: body.append(pine(x, y, rnd.uniform(0.75, 1.05), "#2E7F5E", "#1A4E38", snow=True))
        elif pick < 0.8: body.append(rock(x, y, rnd.uniform(0.9, 1.3)) + f'<ellipse cx="{x - 2:.1f}" cy="{y - 19:.1f}" rx="13" ry="5" fill="#F4FAFF"/>')
        else: body.append(bush(x, y, 0.8, "#CFE4F5", "#8FB3D0"))
    # The last boss waits at the road's end, behind its red flag.
    fx, fy = button_points()[-1][0] - x0 + 36, button_points()[-1][1]
    body.append(f'<path d="M{fx:.0f} {fy:.0f} L{fx:.0f} {fy - 150:.0f}" stroke="#5E3413" stroke-width="7" stroke-linecap="round"/>'
                f'<path d="M{fx:.0f} {fy - 150:.0f} L{fx + 48:.0f} {fy - 134:.0f} L{fx:.0f} {fy - 116:.0f} Z" fill="#E8343B" stroke="#641016" stroke-width="3.5" stroke-linejoin="round"/>')
    return svg(width, defs, "\n  ".join(body))


# ---- icons ------------------------------------------------------------------------------------

def icon(paths):
    shadow = paths.replace('fill="#FFFFFF"', 'fill="#000000"').replace('stroke="#FFFFFF"', 'stroke="#000000"')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            f'  <g transform="translate(0 3)" opacity="0.28">{shadow}</g>\n  {paths}\n</svg>\n')


# A folded map with a dotted trail: the menu's map button.
MAP_ICON = ('<path d="M 8 16 L 22 10 L 42 16 L 56 10 L 56 48 L 42 54 L 22 48 L 8 54 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M 22 10 L 22 48 M 42 16 L 42 54" stroke="#9BB8D8" stroke-width="3"/>'
            '<circle cx="15" cy="40" r="3" fill="#E8343B"/><circle cx="25" cy="32" r="2.5" fill="#E8343B"/>'
            '<circle cx="34" cy="34" r="2.5" fill="#E8343B"/><path d="M 44 22 L 50 28 M 50 22 L 44 28" stroke="#E8343B" stroke-width="3.5" stroke-linecap="round"/>')

# A gold padlock over a locked level's button.
LOCK = ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
        '  <path d="M 20 30 L 20 21 A 12 12 0 0 1 44 21 L 44 30" fill="none" stroke="#39424E" stroke-width="11" stroke-linecap="round"/>\n'
        '  <path d="M 20 30 L 20 21 A 12 12 0 0 1 44 21 L 44 30" fill="none" stroke="#C9D3DE" stroke-width="4.5" stroke-linecap="round"/>\n'
        '  <defs><linearGradient id="g" x1="0" y1="28" x2="0" y2="60" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#FFF07A"/><stop offset="0.5" stop-color="#FFC928"/><stop offset="1" stop-color="#F29A0C"/></linearGradient></defs>\n'
        '  <rect x="10" y="28" width="44" height="32" rx="8" fill="url(#g)" stroke="#A85A00" stroke-width="4.5"/>\n'
        '  <path d="M 12 50 L 52 50 L 52 52 A 8 8 0 0 1 44 58 L 20 58 A 8 8 0 0 1 12 52 Z" fill="#D07A08" opacity="0.4"/>\n'
        '  <circle cx="32" cy="40" r="4.5" fill="#8A4A00"/><path d="M 32 42 L 32 50" stroke="#8A4A00" stroke-width="4" stroke-linecap="round"/>\n'
        '  <rect x="15" y="32" width="14" height="4" rx="2" fill="#FFFFFF" opacity="0.7"/>\n'
        '</svg>\n')

def frame(width=1840, height=920, band=30):
    """The wooden frame round the map's scroll view; its middle is open."""
    outer = f"M0 40 A40 40 0 0 1 40 0 L{width - 40} 0 A40 40 0 0 1 {width} 40 L{width} {height - 40} A40 40 0 0 1 {width - 40} {height} L40 {height} A40 40 0 0 1 0 {height - 40} Z"
    b = band
    inner = f"M{b} {b + 14} A14 14 0 0 1 {b + 14} {b} L{width - b - 14} {b} A14 14 0 0 1 {width - b} {b + 14} L{width - b} {height - b - 14} A14 14 0 0 1 {width - b - 14} {height - b} L{b + 14} {height - b} A14 14 0 0 1 {b} {height - b - 14} Z"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
            f'  <defs>{vgrad("wood", 0, [(0, "#EDB06A"), (0.5, "#D08A45"), (1, "#A8642C")], 0, height)}</defs>\n'
            f'  <path d="{outer} {inner}" fill="url(#wood)" fill-rule="evenodd" stroke="#5E3413" stroke-width="5" stroke-linejoin="round"/>\n'
            f'  <path d="{inner}" fill="none" stroke="#5E3413" stroke-width="5" stroke-linejoin="round"/>\n'
            f'  <path d="M60 12 L{width - 60} 12" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.4"/>\n'
            '</svg>\n')


if __name__ == "__main__":
    emit("assets/art/ui/map/map_frame.svg", frame(), __file__)
    looks = {"forest": forest, "lake": lake, "temple": temple, "mountain": mountain}
    for name, _, x0, width in section_spans():
        emit(f"assets/art/ui/map/map_{name}.svg", looks[name](x0, width), __file__)
    emit("assets/art/ui/map/icon_lock.svg", LOCK, __file__)
    emit("assets/art/ui/icons/icon_map.svg", icon(MAP_ICON), __file__)
