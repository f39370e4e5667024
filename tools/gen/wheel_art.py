#!/usr/bin/env python3
# Writes the reward wheel's art under assets/art/ui/wheel/: the rim, the slice (normal and
# lit), the pegs, the pointer, the hub, the prize icons, the video badge, the hint arrow
# and the menu's wheel button. Sizes are reference-canvas pixels; light from the upper left.
#   python3 tools/gen/wheel_art.py [--check]   (--check: fail if the committed files differ)
import math

from generated import emit

# The wheel's measures, shared with tools/gen/menu_wheel.py (which places the pieces).
SLICE_RADIUS = 350          # apex (the wheel's centre) to the top of a slice's arc
RIM_SIZE = 840              # the rim's square file; its centre is the wheel's centre
RIM_INNER, RIM_OUTER = 352, 410
PEG_SIZE = 44
SLICE_W = 2 * SLICE_RADIUS * math.sin(math.radians(22.5))


def svg(w, h, body, defs=""):
    w, h = round(w, 1), round(h, 1)
    d = f"\n  <defs>\n{defs}  </defs>" if defs else ""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" viewBox="0 0 {w:g} {h:g}">{d}\n{body}</svg>\n'


def linear(name, x1, y1, x2, y2, stops):
    s = "".join(f'      <stop offset="{o}" stop-color="{c}"/>\n' for o, c in stops)
    return (f'    <linearGradient id="{name}" gradientUnits="userSpaceOnUse" x1="{x1:.1f}" y1="{y1:.1f}" '
            f'x2="{x2:.1f}" y2="{y2:.1f}">\n{s}    </linearGradient>\n')


def radial(name, cx, cy, r, stops):
    s = "".join(f'      <stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>\n' for o, c, a in stops)
    return (f'    <radialGradient id="{name}" gradientUnits="userSpaceOnUse" cx="{cx:.1f}" cy="{cy:.1f}" '
            f'r="{r:.1f}">\n{s}    </radialGradient>\n')


def arc_point(cx, cy, r, deg):
    """A point at `deg` degrees clockwise from straight up (SVG y down)."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def ring_path(cx, cy, r_out, r_in):
    """A closed ring (even-odd) as one path."""
    def circle(r):
        return (f"M {cx - r:.1f} {cy:.1f} A {r} {r} 0 1 0 {cx + r:.1f} {cy:.1f} "
                f"A {r} {r} 0 1 0 {cx - r:.1f} {cy:.1f} Z")
    return circle(r_out) + " " + circle(r_in)


# ---- the rim: a red ring with a gold edge round a dark backing disc ---------------------------
def rim():
    c = RIM_SIZE / 2
    defs = (linear("ring", c - 300, c - 300, c + 300, c + 300, [("0", "#FF7A72"), ("0.5", "#E8414B"), ("1", "#B82634")])
            + linear("back", c, c - RIM_INNER, c, c + RIM_INNER, [("0", "#7A1A28"), ("1", "#4A0E18")]))
    body = f'''  <circle cx="{c}" cy="{c}" r="{RIM_INNER + 2}" fill="url(#back)"/>
  <path d="{ring_path(c, c, RIM_OUTER, RIM_INNER)}" fill="url(#ring)" fill-rule="evenodd"/>
  <path d="M {c - RIM_OUTER + 8:.1f} {c + 40:.1f} A {RIM_OUTER - 8} {RIM_OUTER - 8} 0 0 0 {c + RIM_OUTER - 8:.1f} {c + 40:.1f}
           A {RIM_OUTER - 30} {RIM_OUTER - 30} 0 0 1 {c - RIM_OUTER + 8:.1f} {c + 40:.1f} Z" fill="#8E1A28" opacity="0.4"/>
  <circle cx="{c}" cy="{c}" r="{RIM_OUTER}" fill="none" stroke="#6A1420" stroke-width="9"/>
  <circle cx="{c}" cy="{c}" r="{RIM_INNER}" fill="none" stroke="#F2B23A" stroke-width="6"/>
  <circle cx="{c}" cy="{c}" r="{RIM_INNER - 4}" fill="none" stroke="#6A1420" stroke-width="3"/>
  <path d="M {c - 330:.1f} {c - 170:.1f} A 372 372 0 0 1 {c - 120:.1f} {c - 352:.1f}" fill="none" stroke="#FFFFFF"
        stroke-width="12" stroke-linecap="round" opacity="0.45"/>
  <circle cx="{c - 355:.1f}" cy="{c - 120:.1f}" r="6" fill="#FFFFFF" opacity="0.6"/>
'''
    return svg(RIM_SIZE, RIM_SIZE, body, defs)


# ---- one slice: a 45 degree wedge, white so that each slice's colour tints it -----------------
def slice_art(lit):
    w, h = SLICE_W, SLICE_RADIUS
    ax, ay = w / 2, h                       # the apex is the wheel's centre
    left = arc_point(ax, ay, SLICE_RADIUS - 2, -22.5)
    right = arc_point(ax, ay, SLICE_RADIUS - 2, 22.5)
    apex = (ax, ay - 3)
    wedge = (f"M {apex[0]:.1f} {apex[1]:.1f} L {left[0]:.1f} {left[1]:.1f} "
             f"A {SLICE_RADIUS - 2} {SLICE_RADIUS - 2} 0 0 1 {right[0]:.1f} {right[1]:.1f} Z")
    top, low = ("#FFFFFF", "#F2F2F2") if lit else ("#E4E4E4", "#B4B4B4")
    defs = linear("f", 0, 0, w * 0.8, h, [("0", top), ("1", low)])
    # The darker band along the rim side, and for the lit slice a bright glow there instead.
    band_l = arc_point(ax, ay, SLICE_RADIUS - 40, -21)
    band_r = arc_point(ax, ay, SLICE_RADIUS - 40, 21)
    band = (f"M {left[0]:.1f} {left[1]:.1f} A {SLICE_RADIUS - 2} {SLICE_RADIUS - 2} 0 0 1 {right[0]:.1f} {right[1]:.1f} "
            f"L {band_r[0]:.1f} {band_r[1]:.1f} A {SLICE_RADIUS - 40} {SLICE_RADIUS - 40} 0 0 0 {band_l[0]:.1f} {band_l[1]:.1f} Z")
    if lit:
        defs += radial("glow", ax, 30, SLICE_RADIUS * 0.9, [("0", "#FFFFFF", "0.9"), ("1", "#FFFFFF", "0")])
        shade = f'  <path d="{wedge}" fill="url(#glow)"/>\n'
    else:
        shade = f'  <path d="{band}" fill="#7A7A7A" opacity="0.25"/>\n'
    body = (f'  <path d="{wedge}" fill="url(#f)"/>\n{shade}'
            f'  <path d="{wedge}" fill="none" stroke="#6E6E6E" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <ellipse cx="{w * 0.33:.1f}" cy="{h * 0.22:.1f}" rx="18" ry="9" transform="rotate(-25 {w * 0.33:.1f} {h * 0.22:.1f})" '
            f'fill="#FFFFFF" opacity="{0.9 if lit else 0.7}"/>\n')
    return svg(w, h, body, defs)


# ---- a peg on the rim: a gold bulb, unlit or lit ----------------------------------------------
def peg(lit):
    s = PEG_SIZE
    c = s / 2
    if lit:
        defs = (radial("halo", c, c, c, [("0.45", "#FFF6A0", "0.9"), ("1", "#FFF6A0", "0")])
                + linear("b", c - 13, c - 13, c + 13, c + 13, [("0", "#FFFFF0"), ("0.5", "#FFF07A"), ("1", "#FFC928")]))
        body = (f'  <circle cx="{c}" cy="{c}" r="{c}" fill="url(#halo)"/>\n'
                f'  <circle cx="{c}" cy="{c}" r="14" fill="url(#b)" stroke="#C98A0A" stroke-width="3"/>\n')
    else:
        defs = linear("b", c - 13, c - 13, c + 13, c + 13, [("0", "#F6DA8A"), ("0.5", "#D9A83A"), ("1", "#A8741C")])
        body = (f'  <circle cx="{c}" cy="{c}" r="14" fill="url(#b)" stroke="#6E4410" stroke-width="3"/>\n'
                f'  <path d="M {c - 12} {c + 5} A 13 13 0 0 0 {c + 12} {c + 5} A 11 11 0 0 1 {c - 12} {c + 5} Z" fill="#7A4A12" opacity="0.4"/>\n')
    body += f'  <ellipse cx="{c - 5}" cy="{c - 6}" rx="5" ry="3.2" transform="rotate(-35 {c - 5} {c - 6})" fill="#FFFFFF" opacity="0.85"/>\n'
    return svg(s, s, body, defs)


# ---- the pointer: a red pin with a gold cap, its tip down -------------------------------------
def pointer():
    w, h = 96, 132
    defs = (linear("p", 10, 10, 86, 120, [("0", "#FF8A7A"), ("0.55", "#E8343B"), ("1", "#A51E28")])
            + linear("g", 34, 26, 62, 58, [("0", "#FFF07A"), ("0.5", "#FFC928"), ("1", "#F29A0C")]))
    shape = "M 48 126 C 40 104 8 72 8 46 A 40 40 0 0 1 88 46 C 88 72 56 104 48 126 Z"
    body = f'''  <path d="{shape}" fill="url(#p)"/>
  <path d="M 48 126 C 44 112 24 92 14 70 C 30 88 40 92 48 92 C 56 92 66 88 82 70 C 72 92 52 112 48 126 Z" fill="#7A1018" opacity="0.4"/>
  <path d="{shape}" fill="none" stroke="#641016" stroke-width="4.5" stroke-linejoin="round"/>
  <circle cx="48" cy="44" r="16" fill="url(#g)" stroke="#A8560A" stroke-width="3.5"/>
  <ellipse cx="28" cy="26" rx="10" ry="6" transform="rotate(-35 28 26)" fill="#FFFFFF" opacity="0.85"/>
  <circle cx="43" cy="38" r="4" fill="#FFFFFF" opacity="0.85"/>
'''
    return svg(w, h, body, defs)


# ---- the hub cap: a gold boss with a star -----------------------------------------------------
def star_path(cx, cy, r_out, r_in, points=5, turn=0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        pts.append(arc_point(cx, cy, r, turn + i * 180 / points))
    return "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"


def hub():
    s = 180
    c = s / 2
    defs = linear("g", 20, 20, 160, 160, [("0", "#FFF07A"), ("0.5", "#FFC928"), ("1", "#F29A0C")])
    body = f'''  <circle cx="{c}" cy="{c + 5}" r="82" fill="#6A1420" opacity="0.45"/>
  <circle cx="{c}" cy="{c}" r="80" fill="url(#g)"/>
  <path d="M 18 104 A 74 74 0 0 0 162 104 A 70 70 0 0 1 18 104 Z" fill="#C97408" opacity="0.4"/>
  <circle cx="{c}" cy="{c}" r="80" fill="none" stroke="#A8560A" stroke-width="5"/>
  <circle cx="{c}" cy="{c}" r="58" fill="none" stroke="#D08000" stroke-width="3"/>
  <path d="{star_path(c, c + 2, 44, 19)}" fill="#FFF4A8" stroke="#D08000" stroke-width="3" stroke-linejoin="round"/>
  <ellipse cx="50" cy="44" rx="16" ry="9" transform="rotate(-38 50 44)" fill="#FFFFFF" opacity="0.85"/>
  <circle cx="36" cy="66" r="4.5" fill="#FFFFFF" opacity="0.8"/>
'''
    return svg(s, s, body, defs)


# ---- prize icons (128 x 128) --------------------------------------------------------------------
def coin(cx, cy, r, uid):
    return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#cg{uid})"/>\n'
            f'  <circle cx="{cx}" cy="{cy}" r="{r * 0.66:.1f}" fill="url(#ci{uid})" stroke="#D08000" stroke-width="2.4"/>\n'
            f'  <path d="{star_path(cx, cy + 1, r * 0.4, r * 0.17)}" fill="#FFF4A8" stroke="#D08000" stroke-width="1.8" stroke-linejoin="round"/>\n'
            f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#A85A00" stroke-width="4"/>\n'
            f'  <ellipse cx="{cx - r * 0.45:.1f}" cy="{cy - r * 0.5:.1f}" rx="{r * 0.22:.1f}" ry="{r * 0.12:.1f}" '
            f'transform="rotate(-40 {cx - r * 0.45:.1f} {cy - r * 0.5:.1f})" fill="#FFFFFF" opacity="0.9"/>\n')


def coin_defs(cx, cy, r, uid):
    return (linear(f"cg{uid}", cx - r, cy - r, cx + r, cy + r, [("0", "#FFF07A"), ("0.5", "#FFC928"), ("1", "#F29A0C")])
            + linear(f"ci{uid}", cx, cy - r, cx, cy + r, [("0", "#F0A416"), ("1", "#FFD84A")]))


def coins_prize(layout):
    defs, body = "", ""
    for i, (x, y, r) in enumerate(layout):
        defs += coin_defs(x, y, r, i)
        body += coin(x, y, r, i)
    return svg(128, 128, body, defs)


HEART = ("M 40 66 C 40 66 6 46 6 24 C 6 12 15 5 24.5 5 C 31 5 36.5 8.5 40 14 "
         "C 43.5 8.5 49 5 55.5 5 C 65 5 74 12 74 24 C 74 46 40 66 40 66 Z")


def heart(x, y, k, uid):
    t = f'transform="translate({x} {y}) scale({k})"'
    return (f'  <g {t}>\n'
            f'    <path d="{HEART}" fill="url(#h{uid})"/>\n'
            f'    <path d="M 40 66 C 40 66 14 50 9 32 C 20 46 34 50 40 50 C 46 50 60 46 71 32 C 66 50 40 66 40 66 Z" fill="#B3122E" opacity="0.35"/>\n'
            f'    <path d="{HEART}" fill="none" stroke="#7E0F22" stroke-width="{4 / k:.2f}" stroke-linejoin="round"/>\n'
            f'    <ellipse cx="22" cy="19" rx="8" ry="5" transform="rotate(-30 22 19)" fill="#FFFFFF" opacity="0.85"/>\n'
            f'    <circle cx="13.5" cy="29" r="2.6" fill="#FFFFFF" opacity="0.8"/>\n'
            f'  </g>\n')


def hearts_prize(layout):
    defs, body = "", ""
    for i, (x, y, k) in enumerate(layout):
        # The gradient is in the heart's own units: the group's transform carries it.
        defs += linear(f"h{i}", 0, 5, 0, 66, [("0", "#FF7A8A"), ("0.5", "#FF3D5A"), ("1", "#D81E3C")])
        body += heart(x, y, k, i)
    return svg(128, 128, body, defs)


def fail_prize():
    # A cracked grey ball with a sad face: nothing won.
    defs = linear("f", 20, 14, 108, 114, [("0", "#C9D3DE"), ("0.5", "#9AA7B5"), ("1", "#6E7B8A")])
    body = '''  <circle cx="64" cy="64" r="52" fill="url(#f)"/>
  <path d="M 18 80 A 50 50 0 0 0 110 80 A 46 46 0 0 1 18 80 Z" fill="#4E5966" opacity="0.4"/>
  <path d="M 64 12 L 58 34 L 70 46 L 60 62" fill="none" stroke="#39424E" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"/>
  <circle cx="64" cy="64" r="52" fill="none" stroke="#39424E" stroke-width="4.5"/>
  <path d="M 38 56 L 50 64 M 50 56 L 38 64 M 78 56 L 90 64 M 90 56 L 78 64" stroke="#2A3038" stroke-width="4.5" stroke-linecap="round"/>
  <path d="M 46 92 C 54 82 74 82 82 92" fill="none" stroke="#2A3038" stroke-width="4.5" stroke-linecap="round"/>
  <ellipse cx="40" cy="32" rx="12" ry="7" transform="rotate(-38 40 32)" fill="#FFFFFF" opacity="0.85"/>
  <circle cx="28" cy="48" r="3.5" fill="#FFFFFF" opacity="0.8"/>
'''
    return svg(128, 128, body, defs)


# ---- the video badge (an icon: white glyph with a soft shadow) ----------------------------------
def video_icon():
    glyph = ('<rect x="6" y="16" width="36" height="32" rx="7" fill="{c}"/>'
             '<path d="M 44 28 L 58 19 L 58 45 L 44 36 Z" fill="{c}" stroke="{c}" stroke-width="4" stroke-linejoin="round"/>')
    body = (f'  <g transform="translate(0 3)" opacity="0.28">{glyph.format(c="#000000")}</g>\n'
            f'  {glyph.format(c="#FFFFFF")}\n'
            '  <path d="M 19 24 L 31 32 L 19 40 Z" fill="#E8343B" stroke="#E8343B" stroke-width="3" stroke-linejoin="round"/>\n')
    return svg(64, 64, body)


# ---- the hint arrow: a fat orange arrow pointing down -------------------------------------------
def hint_arrow():
    shape = "M 34 6 L 66 6 L 66 56 L 90 56 L 50 108 L 10 56 L 34 56 Z"
    defs = linear("a", 10, 6, 90, 108, [("0", "#FFD25A"), ("1", "#FF8F1F")])
    body = (f'  <path d="{shape}" fill="url(#a)"/>\n'
            '  <path d="M 50 108 L 22 72 L 50 96 L 78 72 Z" fill="#CC5E12" opacity="0.45"/>\n'
            f'  <path d="{shape}" fill="none" stroke="#7E350A" stroke-width="5" stroke-linejoin="round"/>\n'
            '  <rect x="40" y="12" width="9" height="36" rx="4.5" fill="#FFFFFF" opacity="0.55"/>\n')
    return svg(100, 114, body, defs)


# ---- the menu's wheel button: a small wheel of the same colours ---------------------------------
SLICE_COLOURS = ["#FF5C5C", "#FFA53A", "#FFE04A", "#7ED957", "#3CC8C8", "#4DA6FF", "#A07BFF", "#FF6FB5"]


def wheel_button():
    s = 256
    c = 132
    r = 96
    wedges = ""
    for i, col in enumerate(SLICE_COLOURS):
        a0, a1 = i * 45 - 22.5, i * 45 + 22.5
        p0, p1 = arc_point(c, c, r, a0), arc_point(c, c, r, a1)
        wedges += (f'  <path d="M {c} {c} L {p0[0]:.1f} {p0[1]:.1f} A {r} {r} 0 0 1 {p1[0]:.1f} {p1[1]:.1f} Z" '
                   f'fill="{col}" stroke="#6A1420" stroke-width="3" stroke-linejoin="round"/>\n')
    pegs = "".join(f'  <circle cx="{arc_point(c, c, 110, i * 45)[0]:.1f}" cy="{arc_point(c, c, 110, i * 45)[1]:.1f}" r="5" '
                   f'fill="#FFE04A" stroke="#A8560A" stroke-width="2"/>\n' for i in range(8))
    defs = linear("ring", 20, 20, 236, 236, [("0", "#FF7A72"), ("0.5", "#E8414B"), ("1", "#B82634")])
    body = (f'  <circle cx="{c}" cy="{c + 6}" r="122" fill="#3A1206" opacity="0.3"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="120" fill="url(#ring)" stroke="#6A1420" stroke-width="6"/>\n'
            f'{wedges}'
            f'  <path d="M 44 160 A 92 92 0 0 0 220 160 A 88 88 0 0 1 44 160 Z" fill="#3A1206" opacity="0.25"/>\n'
            f'{pegs}'
            f'  <circle cx="{c}" cy="{c}" r="22" fill="#FFC928" stroke="#A8560A" stroke-width="4"/>\n'
            '  <path d="M 132 58 C 126 44 110 34 110 22 A 22 22 0 0 1 154 22 C 154 34 138 44 132 58 Z" '
            'fill="#E8343B" stroke="#641016" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <circle cx="132" cy="22" r="8" fill="#FFC928" stroke="#A8560A" stroke-width="2.5"/>\n'
            '  <path d="M 40 88 A 100 100 0 0 1 96 36" fill="none" stroke="#FFFFFF" stroke-width="9" '
            'stroke-linecap="round" opacity="0.5"/>\n')
    return svg(s, s, body, defs)


FILES = {
    "wheel_rim.svg": rim(),
    "wheel_slice.svg": slice_art(False),
    "wheel_slice_lit.svg": slice_art(True),
    "wheel_peg.svg": peg(False),
    "wheel_peg_lit.svg": peg(True),
    "wheel_pointer.svg": pointer(),
    "wheel_hub.svg": hub(),
    "wheel_video.svg": video_icon(),
    "wheel_hint_arrow.svg": hint_arrow(),
    "wheel_button.svg": wheel_button(),
    "prize_coins_1.svg": coins_prize([(64, 64, 50)]),
    "prize_coins_2.svg": coins_prize([(42, 74, 34), (86, 74, 34), (64, 44, 34)]),
    "prize_coins_3.svg": coins_prize([(30, 88, 28), (64, 92, 28), (98, 88, 28), (46, 56, 28), (82, 56, 28), (64, 28, 26)]),
    "prize_health_2.svg": hearts_prize([(14, 26, 1.25)]),
    "prize_health_5.svg": hearts_prize([(2, 40, 0.95), (50, 40, 0.95), (26, 6, 0.95)]),
    "prize_health_10.svg": hearts_prize([(0, 80, 0.62), (39, 82, 0.62), (78, 80, 0.62), (19, 48, 0.62), (58, 48, 0.62), (39, 14, 0.62)]),
    "prize_fail.svg": fail_prize(),
}

if __name__ == "__main__":
    for name, text in FILES.items():
        emit(f"assets/art/ui/wheel/{name}", text, __file__)
