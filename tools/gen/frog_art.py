#!/usr/bin/env python3
# Draws the frog boss of the first boss arena, cut into pieces (docs/art.md §4): legs,
# body, belly, arm, throat, eyes (open, closed, dizzy, dead), mouths, cheek, crown, tongue
# and the stars that circle a stunned frog; and the boss arena's panel art (power-up
# cards, the entrance burst, the boss health bar). Faces right, 64 units per world unit.
#   python3 tools/gen/frog_art.py [--check]
from generated import emit

FROG = "assets/art/enemies/frog/"
UI = "assets/art/ui/boss/"

GREEN_LINE = "#2A6A1A"
GOLD_LINE = "#8A5A0A"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + "</svg>\n")


def grad(gid, x1, y1, x2, y2, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'  <defs><linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" '
            f'x2="{x2}" y2="{y2}">{s}</linearGradient></defs>\n')


def shine(cx, cy, rx, ry, rot=-25):
    return (f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" transform="rotate({rot} {cx} {cy})" '
            f'fill="#FFFFFF" opacity="0.85"/>\n'
            f'  <circle cx="{cx + rx + 5}" cy="{cy + ry + 1}" r="{max(2, ry * 0.45):.1f}" fill="#FFFFFF" opacity="0.8"/>\n')


def body():
    # A big pear of a frog seen from the side, the head to the right.
    d = ("M 22 112 Q 6 80 20 50 Q 36 18 84 14 Q 132 10 156 36 Q 172 56 168 84 "
         "Q 164 118 128 128 Q 80 138 44 130 Q 28 124 22 112 Z")
    return svg(176, 140,
               grad("fb", 30, 10, 150, 130, [(0, "#9BE763"), (0.55, "#5BBE38"), (1, "#3C9228")])
               + f'  <path d="{d}" fill="url(#fb)" stroke="{GREEN_LINE}" stroke-width="4" stroke-linejoin="round"/>\n'
               + '  <path d="M 30 116 Q 80 134 128 124 Q 160 112 166 86 Q 160 126 110 132 Q 60 138 30 116 Z" '
                 'fill="#2E7A1E" opacity="0.4"/>\n'
               + "".join(f'  <ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#3E8E2A" opacity="0.55"/>\n'
                         for x, y, rx, ry in [(56, 46, 11, 8), (84, 34, 7, 5), (40, 78, 8, 6), (104, 52, 6, 4)])
               + shine(58, 28, 16, 7))


def belly():
    return svg(112, 72,
               grad("bl", 10, 6, 100, 66, [(0, "#FBF7C4"), (1, "#E0D778")])
               + '  <path d="M 8 30 Q 20 6 60 6 Q 104 8 104 36 Q 100 64 58 66 Q 14 64 8 30 Z" fill="url(#bl)" '
                 'stroke="#9A9130" stroke-width="3" stroke-linejoin="round"/>\n'
               + "".join(f'  <path d="M {x} {y} Q {x + 14} {y + 6} {x + 28} {y}" fill="none" stroke="#C2B85A" '
                         f'stroke-width="2.5" stroke-linecap="round"/>\n' for x, y in [(30, 28), (38, 42), (46, 54)]))


def leg_back():
    # The folded thigh with its long webbed foot forward.
    return svg(100, 76,
               grad("lg", 10, 4, 90, 70, [(0, "#86D955"), (1, "#3E9228")])
               + f'  <path d="M 14 40 Q 10 8 44 6 Q 78 6 80 36 Q 82 54 64 58 Q 40 62 24 56 Q 14 52 14 40 Z" '
                 f'fill="url(#lg)" stroke="{GREEN_LINE}" stroke-width="4" stroke-linejoin="round"/>\n'
               + f'  <path d="M 30 58 Q 58 56 84 60 L 96 56 L 92 64 L 97 70 L 86 70 Q 56 72 30 68 Q 24 63 30 58 Z" '
                 f'fill="#4FA832" stroke="{GREEN_LINE}" stroke-width="3.5" stroke-linejoin="round"/>\n'
               + shine(38, 18, 10, 4.5))


def arm():
    return svg(44, 62,
               f'  <path d="M 14 6 Q 30 2 30 20 L 30 44 Q 30 50 36 52 L 40 56 L 32 58 L 28 55 L 22 59 L 16 55 '
               f'L 8 58 L 8 52 Q 14 48 14 42 Z" fill="#55B335" stroke="{GREEN_LINE}" stroke-width="3.5" '
               f'stroke-linejoin="round"/>\n'
               '  <ellipse cx="20" cy="16" rx="4" ry="7" fill="#FFFFFF" opacity="0.5"/>\n')


def throat():
    return svg(64, 44,
               '  <ellipse cx="32" cy="22" rx="28" ry="18" fill="#F3ECA8" stroke="#9A9130" stroke-width="3"/>\n'
               '  <ellipse cx="24" cy="15" rx="9" ry="4" fill="#FFFFFF" opacity="0.7"/>\n')


def eye_base():
    return (grad("eb", 8, 6, 56, 58, [(0, "#9BE763"), (1, "#48A530")])
            + f'  <circle cx="32" cy="34" r="27" fill="url(#eb)" stroke="{GREEN_LINE}" stroke-width="4"/>\n'
            + '  <circle cx="33" cy="31" r="19" fill="#FFFFFF" stroke="#4A5A3A" stroke-width="2.5"/>\n')


def eye(kind):
    b = eye_base()
    if kind == "open":
        b += ('  <circle cx="38" cy="31" r="10" fill="#3A1206"/>\n'
              '  <circle cx="34" cy="27" r="3.5" fill="#FFFFFF"/>\n')
    elif kind == "angry":  # the lid comes down slanted
        b += ('  <circle cx="38" cy="33" r="10" fill="#3A1206"/>\n'
              '  <circle cx="34" cy="29" r="3" fill="#FFFFFF"/>\n'
              f'  <path d="M 12 18 Q 32 8 54 26 L 54 14 Q 32 2 12 12 Z" fill="#5BBE38" stroke="{GREEN_LINE}" '
              'stroke-width="3" stroke-linejoin="round"/>\n')
    elif kind == "closed":
        b += (f'  <path d="M 14 31 Q 33 12 52 31 Q 33 40 14 31 Z" fill="#5BBE38" stroke="{GREEN_LINE}" '
              'stroke-width="3" stroke-linejoin="round"/>\n'
              '  <path d="M 16 33 Q 33 42 50 33" fill="none" stroke="#3A1206" stroke-width="2.5" stroke-linecap="round"/>\n')
    elif kind == "dizzy":  # a spiral where the pupil was
        b += ('  <path d="M 33 31 Q 37 28 37 32 Q 36 38 30 37 Q 24 35 26 28 Q 28 21 36 22 Q 45 24 45 32 '
              'Q 44 43 32 44 Q 20 43 19 32" fill="none" stroke="#3A1206" stroke-width="2.5" stroke-linecap="round"/>\n')
    elif kind == "dead":
        b += ('  <path d="M 25 23 L 41 39 M 41 23 L 25 39" fill="none" stroke="#3A1206" stroke-width="3.5" '
              'stroke-linecap="round"/>\n')
    return svg(64, 64, b)


def mouth(kind):
    if kind == "smile":
        m = ('  <path d="M 6 12 Q 50 34 104 10" fill="none" stroke="#2A4A12" stroke-width="3.5" stroke-linecap="round"/>\n'
             '  <path d="M 98 6 Q 104 10 102 16" fill="none" stroke="#2A4A12" stroke-width="3" stroke-linecap="round"/>\n')
    elif kind == "open":
        m = ('  <path d="M 8 8 Q 56 4 104 8 Q 96 36 56 38 Q 18 36 8 8 Z" fill="#7A1E22" stroke="#2A4A12" '
             'stroke-width="3.5" stroke-linejoin="round"/>\n'
             '  <path d="M 30 30 Q 56 20 84 30 Q 60 38 30 30 Z" fill="#E86A8A"/>\n')
    else:  # "sad": a wobbly frown
        m = ('  <path d="M 8 26 Q 24 14 40 22 Q 56 30 72 20 Q 88 12 104 24" fill="none" stroke="#2A4A12" '
             'stroke-width="3.5" stroke-linecap="round"/>\n')
    return svg(112, 40, m)


def cheek():
    return svg(28, 16, '  <ellipse cx="14" cy="8" rx="12" ry="6" fill="#FF7A8A" opacity="0.6"/>\n')


def crown():
    d = "M 6 40 L 4 12 L 18 24 L 32 4 L 46 24 L 60 12 L 58 40 Z"
    return svg(64, 48,
               grad("cr", 8, 4, 56, 44, [(0, "#FFE866"), (1, "#E8A514")])
               + f'  <path d="{d}" fill="url(#cr)" stroke="{GOLD_LINE}" stroke-width="3.5" stroke-linejoin="round"/>\n'
               + f'  <rect x="6" y="34" width="52" height="8" rx="3" fill="#F2C12E" stroke="{GOLD_LINE}" stroke-width="3"/>\n'
               + '  <circle cx="32" cy="27" r="5" fill="#E8353B" stroke="#8A1E22" stroke-width="2"/>\n'
               + "".join(f'  <circle cx="{x}" cy="{y}" r="3.5" fill="#FFFFFF" stroke="{GOLD_LINE}" stroke-width="2"/>\n'
                         for x, y in [(4, 12), (32, 4), (60, 12)])
               + '  <ellipse cx="18" cy="30" rx="5" ry="2.5" fill="#FFFFFF" opacity="0.7"/>\n')


def tongue():
    return svg(192, 32,
               grad("tg", 0, 4, 0, 28, [(0, "#FF9AB8"), (1, "#E0507A")])
               + '  <path d="M 2 10 L 160 8 Q 188 6 188 16 Q 188 27 160 25 L 2 22 Z" fill="url(#tg)" '
                 'stroke="#A02450" stroke-width="3.5" stroke-linejoin="round"/>\n'
               + '  <path d="M 10 16 L 150 16" fill="none" stroke="#C23A66" stroke-width="2.5" stroke-linecap="round"/>\n'
               + '  <ellipse cx="168" cy="12" rx="9" ry="3" fill="#FFFFFF" opacity="0.7"/>\n')


def star_points(cx, cy, r1, r2):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = r1 if i % 2 == 0 else r2
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def stun_stars():
    b = '  <ellipse cx="64" cy="24" rx="56" ry="14" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.6"/>\n'
    for cx, cy, r in [(14, 26, 12), (64, 36, 14), (112, 22, 11)]:
        b += (f'  <polygon points="{star_points(cx, cy, r, r * 0.45)}" fill="#FFD93A" stroke="#B5790A" '
              'stroke-width="3" stroke-linejoin="round"/>\n')
    return svg(128, 52, b)


# ---- the arena's interface (reference canvas pixels) ----------------------------------------

def card(top, bottom, line):
    return svg(300, 360,
               grad("cd", 0, 0, 0, 360, [(0, top), (1, bottom)])
               + f'  <rect x="6" y="6" width="288" height="348" rx="34" fill="url(#cd)" stroke="{line}" stroke-width="9"/>\n'
               + '  <rect x="26" y="20" width="248" height="60" rx="24" fill="#FFFFFF" opacity="0.25"/>\n')


def heart_icon():
    d = "M 80 138 Q 14 96 14 56 Q 14 22 46 20 Q 68 20 80 42 Q 92 20 114 20 Q 146 22 146 56 Q 146 96 80 138 Z"
    return svg(160, 150,
               f'  <path d="{d}" fill="#E8353B" stroke="#8A1E22" stroke-width="5" stroke-linejoin="round"/>\n'
               '  <ellipse cx="46" cy="48" rx="16" ry="9" transform="rotate(-30 46 48)" fill="#FFFFFF" opacity="0.8"/>\n')


def sword_icon():
    return svg(160, 150,
               '  <path d="M 118 14 L 140 12 L 138 34 L 66 106 L 48 88 Z" fill="#DDE6EE" stroke="#39424E" '
               'stroke-width="5" stroke-linejoin="round"/>\n'
               '  <path d="M 34 86 L 74 126" stroke="#8A5A0A" stroke-width="14" stroke-linecap="round"/>\n'
               '  <path d="M 34 86 L 74 126" stroke="#F2C12E" stroke-width="7" stroke-linecap="round"/>\n'
               '  <path d="M 50 114 L 26 138" stroke="#5E3413" stroke-width="12" stroke-linecap="round"/>\n'
               '  <path d="M 100 40 L 60 80" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.8"/>\n')


def tick():
    return svg(84, 84,
               '  <circle cx="42" cy="42" r="36" fill="#4CC23A" stroke="#1E6A14" stroke-width="5"/>\n'
               '  <path d="M 22 44 L 37 58 L 62 28" fill="none" stroke="#FFFFFF" stroke-width="9" '
               'stroke-linecap="round" stroke-linejoin="round"/>\n')


def burst():
    # The entrance: a ring of rays and a soft glow, drawn in world units (4 units across).
    import math
    b = ('  <defs><radialGradient id="gl" gradientUnits="userSpaceOnUse" cx="128" cy="128" r="128">'
         '<stop offset="0" stop-color="#FFF6B0" stop-opacity="0.95"/><stop offset="0.6" stop-color="#FFD24A" '
         'stop-opacity="0.45"/><stop offset="1" stop-color="#FF9A2A" stop-opacity="0"/></radialGradient></defs>\n'
         '  <circle cx="128" cy="128" r="126" fill="url(#gl)"/>\n')
    for i in range(12):
        a = i * math.pi / 6
        x1, y1 = 128 + 40 * math.cos(a), 128 + 40 * math.sin(a)
        x2, y2 = 128 + 120 * math.cos(a - 0.08), 128 + 120 * math.sin(a - 0.08)
        x3, y3 = 128 + 120 * math.cos(a + 0.08), 128 + 120 * math.sin(a + 0.08)
        b += f'  <polygon points="{x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f} {x3:.1f},{y3:.1f}" fill="#FFFFFF" opacity="0.55"/>\n'
    return svg(256, 256, b)


def health_frame():
    return svg(640, 72,
               '  <rect x="5" y="5" width="630" height="62" rx="31" fill="#3A1E12" stroke="#1E0E06" stroke-width="6"/>\n'
               '  <rect x="14" y="12" width="612" height="14" rx="7" fill="#FFFFFF" opacity="0.12"/>\n')


def health_fill():
    return svg(600, 44,
               grad("hf", 0, 0, 0, 44, [(0, "#FF7A5A"), (1, "#D2262E")])
               + '  <rect x="0" y="0" width="600" height="44" rx="22" fill="url(#hf)"/>\n'
               + '  <rect x="12" y="6" width="576" height="10" rx="5" fill="#FFFFFF" opacity="0.45"/>\n')


FILES = {
    FROG + "frog_body.svg": body(),
    FROG + "frog_belly.svg": belly(),
    FROG + "frog_leg_back.svg": leg_back(),
    FROG + "frog_arm.svg": arm(),
    FROG + "frog_throat.svg": throat(),
    FROG + "frog_cheek.svg": cheek(),
    FROG + "frog_crown.svg": crown(),
    FROG + "frog_tongue.svg": tongue(),
    FROG + "frog_stars.svg": stun_stars(),
    FROG + "frog_burst.svg": burst(),
    UI + "card_health.svg": card("#FF8A8A", "#D2363E", "#7A1418"),
    UI + "card_damage.svg": card("#8AC8FF", "#2E6ED2", "#123A7A"),
    UI + "icon_heart.svg": heart_icon(),
    UI + "icon_sword.svg": sword_icon(),
    UI + "tick.svg": tick(),
    UI + "health_frame.svg": health_frame(),
    UI + "health_fill.svg": health_fill(),
}
for k in ("open", "angry", "closed", "dizzy", "dead"):
    FILES[FROG + f"frog_eye_{k}.svg"] = eye(k)
for k in ("smile", "open", "sad"):
    FILES[FROG + f"frog_mouth_{k}.svg"] = mouth(k)

if __name__ == "__main__":
    for path, text in sorted(FILES.items()):
        emit(path, text, __file__)
