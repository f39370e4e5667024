#!/usr/bin/env python3
# Writes the ball skins the shop sells: each skin's art under assets/art/balls/<skin>/
# (body with its pattern, shine, cheeks and an optional face detail, all 64 x 64 units
# cut like Pellino's) and its template assets/prefabs/balls/<Skin>.json, which is
# Pellino's template with the skin's own pieces and id. Pellino's own art is hand-drawn;
# its template is read from the repository and left as it is.
#   python3 tools/gen/ball_skins.py [--check]   (--check: fail if the committed files differ)
import copy
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from generated import REPO, emit  # noqa: E402

C, R = 32.0, 30.0  # the ball's centre and the radius of its outline's middle (64-unit art)

# The catalogue in shop order; the id is the position. Prices and level locks follow
# the coins that levels pay (see docs/shop.md).
#   (store name, art folder, price, unlock level or 0)
CATALOGUE = [
    ("Pellino", "pellino", 0, 0),
    ("Tennis", "tennis", 2000, 0),
    ("Watermelon", "watermelon", 2500, 0),
    ("Ladybug", "ladybug", 3000, 0),
    ("BeachBall", "beachball", 4000, 0),
    ("Donut", "donut", 5000, 3),
    ("Soccer", "soccer", 6000, 0),
    ("Basketball", "basketball", 7500, 5),
    ("Snowy", "snowy", 9000, 0),
    ("Planet", "planet", 10000, 10),
    ("Lava", "lava", 12500, 14),
    ("Golden", "golden", 15000, 20),
]


def template_path(name):
    return f"prefabs/balls/{name}.json"


def body_path(folder):
    return f"art/balls/{folder}/{folder}_body.svg"


# ---- geometry --------------------------------------------------------------------------------

def circle_poly(r=R, n=96, cx=C, cy=C):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


CLIP = circle_poly(R - 0.5)


def clip(poly, region=CLIP):
    """The part of `poly` inside the convex `region` (Sutherland-Hodgman): patterns stay on the ball."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = list(poly)
    for i in range(len(region)):
        a, b = region[i], region[(i + 1) % len(region)]
        src, out = out, []
        for j in range(len(src)):
            p, q = src[j], src[(j + 1) % len(src)]
            if inside(q, a, b):
                if not inside(p, a, b):
                    out.append(cross(p, q, a, b))
                out.append(q)
            elif inside(p, a, b):
                out.append(cross(p, q, a, b))
        if not out:
            return []
    return out


def path(poly):
    return "M " + " L ".join(f"{x:.2f} {y:.2f}" for x, y in poly) + " Z" if poly else ""


def shape(poly, fill, extra=""):
    poly = clip(poly)
    return f'  <path d="{path(poly)}" fill="{fill}"{extra}/>\n' if poly else ""


def disc(cx, cy, r, n=28):
    return circle_poly(r, n, cx, cy)


def rotate(poly, deg, cx=C, cy=C):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in poly]


def meridian_band(a, b, n=40):
    """The band between two meridians of the ball (ellipses through both poles, x radii a < b)."""
    left = [(C + a * math.sin(math.pi * i / n), C - R * math.cos(math.pi * i / n)) for i in range(n + 1)]
    right = [(C + b * math.sin(math.pi * i / n), C - R * math.cos(math.pi * i / n)) for i in range(n + 1)]
    return left + right[::-1]


def curve_band(p0, ctrl, p1, width, n=30):
    """A stroke of `width` along a quadratic curve, as a polygon (so it can be clipped)."""
    pts = []
    for i in range(n + 1):
        t = i / n
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * ctrl[0] + t * t * p1[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * ctrl[1] + t * t * p1[1]
        pts.append((x, y))
    side_a, side_b = [], []
    for i, (x, y) in enumerate(pts):
        q = pts[min(i + 1, n)] if i < n else pts[i]
        p = pts[i - 1] if i == n else (x, y)
        dx, dy = q[0] - p[0], q[1] - p[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln * width / 2, dx / ln * width / 2
        side_a.append((x + nx, y + ny))
        side_b.append((x - nx, y - ny))
    return side_a + side_b[::-1]


def star(cx, cy, r1, r2, points=4, turn=0):
    out = []
    for i in range(points * 2):
        a = math.radians(turn) + math.pi * i / points - math.pi / 2
        r = r1 if i % 2 == 0 else r2
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# ---- the pieces ------------------------------------------------------------------------------

def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n'


def body_svg(light, mid, deep, outline, crescent, pattern):
    # Two-tone shading as the house style has it: a gradient lit from the upper left, the
    # pattern, then a darker lower crescent over both and the outline on top.
    return svg(64, 64, f'''  <defs>
    <radialGradient id="fill" gradientUnits="userSpaceOnUse" cx="22" cy="18" r="46">
      <stop offset="0" stop-color="{light}"/>
      <stop offset="0.45" stop-color="{mid}"/>
      <stop offset="1" stop-color="{deep}"/>
    </radialGradient>
  </defs>
  <circle cx="32" cy="32" r="30" fill="url(#fill)"/>
{pattern}  <path d="M 8.45 47.15 A 28 28 0 1 0 49.53 10.16 A 28 28 0 0 1 8.45 47.15 Z" fill="{crescent}" opacity="0.4"/>
  <circle cx="32" cy="32" r="30" fill="none" stroke="{outline}" stroke-width="4"/>
''')


def shine_svg(tint="#FFFFFF", opacity=0.9):
    return svg(20, 16, f'''  <ellipse cx="11" cy="8" rx="7.5" ry="3.8" transform="rotate(-38 11 8)" fill="{tint}" opacity="{opacity}"/>
  <circle cx="3.4" cy="13" r="2" fill="{tint}" opacity="{opacity - 0.05:.2f}"/>
''')


def cheeks_svg(color, opacity=0.45):
    return svg(48, 10, f'''  <ellipse cx="6" cy="5" rx="5" ry="3" fill="{color}" opacity="{opacity}"/>
  <ellipse cx="42" cy="5" rx="5" ry="3" fill="{color}" opacity="{opacity}"/>
''')


# ---- the skins' patterns ---------------------------------------------------------------------

def tennis():
    felt = ""
    for p0, ctrl, p1 in (((6, 18), (24, 32), (8, 48)), ((58, 16), (40, 32), (56, 48))):
        felt += shape(curve_band(p0, ctrl, p1, 4.2), "#FFFFFF", ' opacity="0.95"')
    body = body_svg("#F4FF8A", "#D4EC2E", "#9DBE12", "#4F6A0A", "#7E9A0C", felt)
    band = shape([(0, 7.5), (64, 7.5), (64, 13), (0, 13)], "#E8353B")
    band += shape([(0, 9.4), (64, 9.4), (64, 10.8), (0, 10.8)], "#FFFFFF", ' opacity="0.85"')
    band_outline = f'  <path d="M 13 7.5 L 51 7.5 M 11 13 L 53 13" stroke="#8E1A1E" stroke-width="1.6" stroke-linecap="round" fill="none"/>\n'
    return body, cheeks_svg("#FF6B4D"), svg(64, 64, band + band_outline)


def watermelon():
    stripes = ""
    for a, b in ((-27, -20), (-13, -6), (1, 8), (15, 22)):
        wave = [(x + 1.6 * math.sin(y / 3.1), y) for x, y in meridian_band(a, b)]
        stripes += shape(wave, "#1F6A22", ' opacity="0.85"')
    body = body_svg("#A8F07A", "#5CC43C", "#2E8A26", "#1C4F12", "#1E6A18", stripes)
    seeds = ""
    for x, y, turn in ((12, 30, -20), (52, 30, 20), (20, 50, -10), (44, 50, 10)):
        seed = rotate([(x, y - 2.4), (x + 1.6, y), (x, y + 2.4), (x - 1.6, y)], turn, x, y)
        seeds += shape(seed, "#FFF4C4", ' opacity="0.75"')
    return body, cheeks_svg("#FF5A7A", 0.55), svg(64, 64, seeds)


def ladybug():
    spots = ""
    for x, y, r in ((10, 20, 5), (54, 20, 5), (8, 40, 4.5), (56, 40, 4.5), (20, 56, 5), (44, 56, 5), (32, 4, 5)):
        spots += shape(disc(x, y, r), "#3A1206")
    body = body_svg("#FF8A7A", "#F0302A", "#B81414", "#6E0E0E", "#8E0A0A", spots)
    return body, cheeks_svg("#FFC2C2", 0.6), None


def beachball():
    parts = ""
    colours = ["#FFFFFF", "#2F8FE8", "#FFFFFF", "#FFD230", "#FFFFFF", "#E8353B"]
    edges = [-30, -22, -12, 0, 12, 22, 30]
    for i, col in enumerate(colours):
        parts += shape(rotate(meridian_band(edges[i], edges[i + 1]), -25), col)
    parts += shape(rotate(disc(C, C - 27, 5), -25), "#FFFFFF")
    body = body_svg("#FFFFFF", "#F2F2F2", "#C9D4E6", "#1F4E8A", "#3A5A8A", parts)
    return body, cheeks_svg("#FF4D6D"), None


def donut():
    icing = [(x, 34 + 3.2 * math.sin(x / 3.2) + (2.5 if int(x) % 12 < 5 else 0)) for x in range(0, 65, 2)]
    icing = [(64, 0), (0, 0)] + icing
    top = shape(icing, "#FF8FC7")
    top += shape([(x, y - 3) for x, y in icing[2:]] + [(64, 10), (0, 10)], "#FFB3D9", ' opacity="0.6"')
    sprinkles = ""
    cols = ["#FFE14D", "#4DD2FF", "#FFFFFF", "#7CE36A", "#B58CFF"]
    for i, (x, y, t) in enumerate(((14, 12, 30), (24, 6, -40), (40, 7, 60), (50, 14, -20), (8, 24, 80),
                                   (56, 25, 10), (34, 14, 0), (20, 22, -70), (46, 22, 45))):
        sprinkles += shape(rotate([(x - 2.6, y - 0.9), (x + 2.6, y - 0.9), (x + 2.6, y + 0.9), (x - 2.6, y + 0.9)], t, x, y),
                           cols[i % len(cols)])
    body = body_svg("#FFE2A8", "#F0B060", "#C97A30", "#6E3A12", "#9A5420", top + sprinkles)
    return body, cheeks_svg("#E8506A", 0.5), None


def soccer():
    patches = ""
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        cx, cy = C + 27 * math.cos(a), C + 27 * math.sin(a)
        pentagon = [(cx + 9 * math.cos(a + math.pi + 2 * math.pi * k / 5), cy + 9 * math.sin(a + math.pi + 2 * math.pi * k / 5))
                    for k in range(5)]
        patches += shape(pentagon, "#2A3550")
    seams = ""
    for i in range(5):
        a = math.radians(-90 + 72 * i + 36)
        seams += shape(curve_band((C + 10 * math.cos(a), C + 10 * math.sin(a)), (C + 20 * math.cos(a), C + 20 * math.sin(a)),
                                  (C + 31 * math.cos(a), C + 31 * math.sin(a)), 1.4), "#8A94AA")
    body = body_svg("#FFFFFF", "#F4F6FA", "#C6CEDD", "#2A3550", "#5A6A8A", seams + patches)
    return body, cheeks_svg("#FF6B8A"), None


def basketball():
    lines = shape(curve_band((32, 0), (32, 32), (32, 64), 2.2), "#5A1E06")
    lines += shape(curve_band((0, 32), (32, 32), (64, 32), 2.2), "#5A1E06")
    lines += shape(curve_band((10, 6), (26, 32), (10, 58), 2.2), "#5A1E06")
    lines += shape(curve_band((54, 6), (38, 32), (54, 58), 2.2), "#5A1E06")
    body = body_svg("#FFB36B", "#F07A22", "#C2520E", "#6E2A08", "#A03C0A", lines)
    return body, cheeks_svg("#FF4D4D", 0.4), None


def snowy():
    flakes = ""
    for x, y, r in ((10, 18, 3.6), (55, 14, 3), (8, 44, 3), (56, 46, 3.6), (32, 58, 3)):
        flakes += shape(star(x, y, r, r * 0.35, 6), "#FFFFFF", ' opacity="0.9"')
    body = body_svg("#FFFFFF", "#D8F0FF", "#8CC8F0", "#2A6A9A", "#4A8ABA", flakes)
    muffs = ""
    for x in (1.5, 62.5):
        muffs += shape(disc(x, 30, 7.5), "#FF7AA8")
        muffs += shape(disc(x + (2 if x < 32 else -2), 27.5, 3), "#FFB8D2", ' opacity="0.8"')
    band = f'  <path d="M 4 27 Q 32 -3 60 27" fill="none" stroke="#FF7AA8" stroke-width="2.4" stroke-linecap="round" opacity="0.9"/>\n'
    return body, cheeks_svg("#FF7AA8", 0.6), svg(64, 64, band + muffs)


def planet():
    bands = ""
    for y0, y1, col in ((6, 12, "#C58CFF"), (18, 22, "#8A5AE0"), (44, 49, "#8A5AE0"), (54, 60, "#C58CFF")):
        bands += shape([(0, y0), (64, y0 - 2), (64, y1 - 2), (0, y1)], col, ' opacity="0.7"')
    ring = rotate([(C + 36 * math.cos(t * math.pi / 30), C + 19 + 7 * math.sin(t * math.pi / 30)) for t in range(60)], -10)
    inner = rotate([(C + 30 * math.cos(t * math.pi / 30), C + 19 + 2.5 * math.sin(t * math.pi / 30)) for t in range(60)], -10)
    ring_band = shape(ring[30:] + inner[30:][::-1], "#FFD98A", ' opacity="0.95"')
    spot = shape(disc(46, 40, 4), "#E07A5A", ' opacity="0.8"')
    body = body_svg("#9AD0FF", "#5A7AF0", "#3A3AB0", "#241A6A", "#2A1A7A", bands + spot + ring_band)
    sparkles = ""
    for x, y, r in ((12, 14, 3), (52, 10, 2.4), (54, 24, 1.8)):
        sparkles += shape(star(x, y, r, r * 0.3), "#FFFFFF", ' opacity="0.9"')
    return body, cheeks_svg("#FF8AD8", 0.55), svg(64, 64, sparkles)


def polyline_band(points, width):
    """A stroke of `width` along a broken line, as a polygon (mitred at each corner)."""
    side_a, side_b = [], []
    for i, (x, y) in enumerate(points):
        p, q = points[max(i - 1, 0)], points[min(i + 1, len(points) - 1)]
        dx, dy = q[0] - p[0], q[1] - p[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln * width / 2, dx / ln * width / 2
        side_a.append((x + nx, y + ny))
        side_b.append((x - nx, y - ny))
    return side_a + side_b[::-1]


def lava():
    cracks = ""
    for line in (((0, 22), (7, 25), (10, 31), (8, 38)), ((64, 16), (56, 21), (53, 28), (57, 35)),
                 ((14, 64), (19, 55), (26, 53), (31, 57), (38, 54), (44, 58), (48, 64)),
                 ((20, 0), (25, 5), (31, 4), (36, 7)), ((0, 46), (6, 47), (10, 52)), ((64, 44), (58, 46), (55, 51))):
        cracks += shape(polyline_band(line, 3.6), "#FF8A1A")
        cracks += shape(polyline_band(line, 1.5), "#FFF1A0")
    for x, y, r in ((48, 8, 2.4), (12, 12, 1.8), (52, 56, 2)):
        cracks += shape(disc(x, y, r, 14), "#FFB020", ' opacity="0.8"')
    body = body_svg("#E0502A", "#A01E12", "#5A0E0A", "#3A0806", "#2A0404", cracks)
    return body, cheeks_svg("#FFB020", 0.55), None


def golden():
    bevel = f'  <circle cx="32" cy="32" r="24.5" fill="none" stroke="#FFF2B0" stroke-width="1.8" opacity="0.7"/>\n'
    bevel += f'  <circle cx="32" cy="32" r="22.8" fill="none" stroke="#B07A0A" stroke-width="1.2" opacity="0.5"/>\n'
    body = body_svg("#FFF6B0", "#FFCC2E", "#D08A0A", "#7A4A06", "#A0620A", bevel)
    crown = [(22, 9), (24, 2.5), (28, 6.5), (32, 1.5), (36, 6.5), (40, 2.5), (42, 9)]
    detail = shape(crown, "#FFE14D", ' stroke="#7A4A06" stroke-width="1.4" stroke-linejoin="round"')
    detail += shape(disc(32, 6, 1.4, 12), "#E8353B")
    for x, y, r in ((9, 22, 3.2), (56, 30, 2.6), (50, 52, 3), (12, 48, 2.2)):
        detail += shape(star(x, y, r, r * 0.3), "#FFFFFF", ' opacity="0.95"')
    return body, cheeks_svg("#FF8A4D", 0.5), svg(64, 64, detail)


ART = {"tennis": tennis, "watermelon": watermelon, "ladybug": ladybug, "beachball": beachball, "donut": donut,
       "soccer": soccer, "basketball": basketball, "snowy": snowy, "planet": planet, "lava": lava, "golden": golden}


# ---- the templates ---------------------------------------------------------------------------

def pellino_template():
    return json.loads((REPO / "assets" / template_path("Pellino")).read_text(encoding="utf-8"))


def skin_template(base, ball_id, name, folder, has_detail):
    t = copy.deepcopy(base)
    t["name"] = name
    for comp in t["components"]:
        if comp["type"] == "PlayerAnimatorManager":
            comp["ballID"] = ball_id
    figure = next(c for c in t["children"] if c["name"] == "Figure")
    own = {"Body": "body", "Shine": "shine", "Cheeks": "cheeks"}
    for piece in figure["children"]:
        if piece["name"] in own:
            piece["components"][0]["sprite"] = f"art/balls/{folder}/{folder}_{own[piece['name']]}.svg"
    if has_detail:
        # The face detail sits over the cheeks and under the eyes, turning with the face.
        at = next(i for i, p in enumerate(figure["children"]) if p["name"] == "Eyes")
        figure["children"].insert(at, {"name": "Detail", "position": [0.0, 0.0, 0.035], "components": [
            {"type": "SpriteRenderer", "sprite": f"art/balls/{folder}/{folder}_detail.svg", "sortingOrder": 25}]})
    return t


def main():
    base = pellino_template()
    deaths = next(c for c in base["components"] if c["type"] == "PlayerHealth")["DeathMaterialSprite"]
    expected = [body_path(folder) for _, folder, _, _ in CATALOGUE]
    if deaths != expected:
        sys.exit(f"assets/{template_path('Pellino')}: PlayerHealth.DeathMaterialSprite must list every skin's body "
                 f"in id order: {expected}")
    for ball_id, (name, folder, _, _) in enumerate(CATALOGUE):
        if ball_id == 0:
            continue  # Pellino: hand-drawn
        body, cheeks, detail = ART[folder]()
        d = f"assets/art/balls/{folder}/{folder}"
        emit(f"{d}_body.svg", body, __file__)
        emit(f"{d}_shine.svg", shine_svg(), __file__)
        emit(f"{d}_cheeks.svg", cheeks, __file__)
        if detail:
            emit(f"{d}_detail.svg", detail, __file__)
        t = skin_template(base, ball_id, name, folder, detail is not None)
        emit(f"assets/{template_path(name)}", json.dumps(t, indent=2) + "\n", __file__)


if __name__ == "__main__":
    main()
