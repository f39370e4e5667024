#!/usr/bin/env python3
# Writes the art of the second and third bosses and of what they throw, under assets/art/:
#   enemies/spider/  the spider of the temple cave (body parts, eye variants, legs, fangs)
#   enemies/digger/  the digger of the mountain (body, helmet, snout, eyes, claws, mound)
#   enemies/bosses/  shared boss pieces: dizzy stars, the web shot, the falling web, the
#                    thrown stone, the spawn hole
# Every figure faces right; pieces are cut as docs/art.md section 4 describes (pivot = centre,
# hinged parts padded so the hinge is the centre). Run it from anywhere; --check compares.
import math

from generated import emit

SCRIPT = __file__
OUT = []


def svg(w, h, body, grads=""):
    defs = f"  <defs>\n{grads}  </defs>\n" if grads else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{defs}{body}</svg>\n")


def lin(gid, a, b, x1, y1, x2, y2):
    return (f'    <linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{b}"/></linearGradient>\n')


def lin3(gid, a, b, c, x1, y1, x2, y2):
    return (f'    <linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{a}"/><stop offset="0.5" stop-color="{b}"/>'
            f'<stop offset="1" stop-color="{c}"/></linearGradient>\n')


def put(path, text):
    OUT.append((f"assets/art/{path}", text))


INK = "#3A1206"


def eye_pair(w, h, pupils, extra=""):
    return svg(w, h, pupils + extra)


# ---------------------------------------------------------------- the spider (purple, orange marks)
SP_LIGHT, SP_MID, SP_DARK, SP_LINE = "#B07BE8", "#7B3FB0", "#4A1F78", "#2A0E48"
SP_MARK = ("#FFD25A", "#FF8F1F", "#A8460A")


def spider():
    put("enemies/spider/spider_abdomen.svg", svg(132, 112, (
        f'  <ellipse cx="66" cy="56" rx="60" ry="50" fill="url(#a)" stroke="{SP_LINE}" stroke-width="4"/>\n'
        f'  <path d="M 14 70 Q 40 108 104 92 Q 80 104 40 96 Z" fill="{SP_DARK}" opacity="0.45"/>\n'
        f'  <path d="M 66 22 L 82 42 L 66 56 L 50 42 Z" fill="url(#m)" stroke="{SP_MARK[2]}" stroke-width="3" stroke-linejoin="round"/>\n'
        f'  <path d="M 66 60 L 78 76 L 66 88 L 54 76 Z" fill="url(#m)" stroke="{SP_MARK[2]}" stroke-width="3" stroke-linejoin="round"/>\n'
        f'  <circle cx="32" cy="52" r="6" fill="url(#m)" stroke="{SP_MARK[2]}" stroke-width="2.5"/>\n'
        f'  <circle cx="100" cy="52" r="6" fill="url(#m)" stroke="{SP_MARK[2]}" stroke-width="2.5"/>\n'
        '  <ellipse cx="40" cy="26" rx="16" ry="8" fill="#FFFFFF" opacity="0.5" transform="rotate(-20 40 26)"/>\n'
        '  <circle cx="60" cy="16" r="3" fill="#FFFFFF" opacity="0.6"/>\n'),
        lin(  "a", SP_LIGHT, SP_DARK, 20, 8, 110, 104) + lin("m", SP_MARK[0], SP_MARK[1], 50, 20, 84, 90)))
    put("enemies/spider/spider_head.svg", svg(92, 80, (
        f'  <path d="M 8 44 Q 8 6 50 6 Q 88 8 86 44 Q 84 76 48 76 Q 10 76 8 44 Z" fill="url(#h)" stroke="{SP_LINE}" stroke-width="4" stroke-linejoin="round"/>\n'
        f'  <path d="M 14 56 Q 40 80 82 56 Q 70 74 46 74 Q 22 72 14 56 Z" fill="{SP_DARK}" opacity="0.4"/>\n'
        '  <ellipse cx="34" cy="18" rx="12" ry="6" fill="#FFFFFF" opacity="0.5" transform="rotate(-15 34 18)"/>\n'
        f'  <path d="M 30 8 Q 24 -2 16 2 M 60 8 Q 68 -2 76 2" fill="none" stroke="{SP_LINE}" stroke-width="3.5" stroke-linecap="round"/>\n'),
        lin("h", "#C79AF2", SP_MID, 14, 8, 80, 76)))
    # Eyes: two big ones and two small ones above, on a 64 x 36 piece.
    big = lambda cx, cy, px, py: (
        f'  <ellipse cx="{cx}" cy="{cy}" rx="10" ry="12" fill="#FFFFFF" stroke="{INK}" stroke-width="2.4"/>\n'
        f'  <ellipse cx="{cx + px}" cy="{cy + py}" rx="5.5" ry="7" fill="{INK}"/>\n'
        f'  <circle cx="{cx + px + 2}" cy="{cy + py - 3}" r="2" fill="#FFFFFF"/>\n')
    small = (f'  <circle cx="14" cy="6" r="4.5" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/><circle cx="15.5" cy="6.5" r="2.2" fill="{INK}"/>\n'
             f'  <circle cx="50" cy="6" r="4.5" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/><circle cx="51.5" cy="6.5" r="2.2" fill="{INK}"/>\n')
    put("enemies/spider/spider_eyes_open.svg", svg(64, 36, small + big(20, 22, 3, 1) + big(44, 22, 3, 1)))
    put("enemies/spider/spider_eyes_angry.svg", svg(64, 36, small + big(20, 23, 4, 2) + big(44, 23, 4, 2) + (
        f'  <path d="M 8 10 L 30 18 M 56 10 L 34 18" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n')))
    spiral = lambda cx, cy: (
        f'  <circle cx="{cx}" cy="{cy}" r="11" fill="#FFFFFF" stroke="{INK}" stroke-width="2.4"/>\n'
        f'  <path d="M {cx} {cy} Q {cx + 4} {cy - 1} {cx + 3} {cy + 3} Q {cx} {cy + 7} {cx - 5} {cy + 3} '
        f'Q {cx - 8} {cy - 4} {cx} {cy - 7} Q {cx + 8} {cy - 7} {cx + 8} {cy + 1}" fill="none" stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>\n')
    put("enemies/spider/spider_eyes_dizzy.svg", svg(64, 36, small + spiral(20, 22) + spiral(44, 22)))
    put("enemies/spider/spider_eyes_hurt.svg", svg(64, 36, (
        f'  <path d="M 10 16 L 28 24 L 10 30 M 54 16 L 36 24 L 54 30" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>\n'
        f'  <path d="M 10 6 L 18 8 M 54 6 L 46 8" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n')))
    put("enemies/spider/spider_eyes_closed.svg", svg(64, 36, (
        f'  <path d="M 9 24 Q 20 32 31 24 M 33 24 Q 44 32 55 24" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>\n')))
    put("enemies/spider/spider_fangs.svg", svg(36, 28, (
        '  <path d="M 6 4 Q 2 18 12 24 Q 12 14 16 6 Z" fill="url(#f)" stroke="#7A4A22" stroke-width="2.8" stroke-linejoin="round"/>\n'
        '  <path d="M 30 4 Q 34 18 24 24 Q 24 14 20 6 Z" fill="url(#f)" stroke="#7A4A22" stroke-width="2.8" stroke-linejoin="round"/>\n'
        f'  <path d="M 4 4 Q 18 10 32 4" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'),
        lin("f", "#FFF8E6", "#E8C890", 0, 0, 30, 26)))
    # A leg from its hip at the centre of a 200 x 200 piece: up and out to the knee, then down
    # to the foot 92 right of and 76 below the hip. Near legs are lighter than the far ones.
    leg = "M 100 100 Q 116 52 144 40 Q 166 34 172 56 L 192 176"
    for name, fill, line in (("spider_leg", SP_MID, SP_LINE), ("spider_leg_far", SP_DARK, "#1C0834")):
        put(f"enemies/spider/{name}.svg", svg(200, 200, (
            f'  <path d="{leg}" fill="none" stroke="{line}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  <path d="{leg}" fill="none" stroke="{fill}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  <path d="M 108 78 Q 120 52 142 44" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.35"/>\n'
            f'  <circle cx="160" cy="38" r="6" fill="{fill}" stroke="{line}" stroke-width="3"/>\n')))


# ---------------------------------------------------------------- the digger (a mole in a miner's helmet)
MO_LIGHT, MO_MID, MO_DARK, MO_LINE = "#A88A7A", "#7A5C4E", "#553C32", "#35201A"


def digger():
    put("enemies/digger/digger_body.svg", svg(196, 164, (
        f'  <path d="M 12 110 Q 6 30 92 14 Q 176 8 186 92 Q 192 150 104 156 Q 18 158 12 110 Z" fill="url(#b)" stroke="{MO_LINE}" stroke-width="4.5" stroke-linejoin="round"/>\n'
        f'  <path d="M 20 120 Q 60 162 170 128 Q 150 156 100 156 Q 34 156 20 120 Z" fill="{MO_DARK}" opacity="0.45"/>\n'
        '  <path d="M 92 150 Q 86 78 150 64 Q 184 70 182 108 Q 176 148 92 150 Z" fill="url(#e)" stroke="#8A5A3A" stroke-width="3.5" stroke-linejoin="round"/>\n'
        '  <path d="M 40 40 Q 60 26 84 24" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.4"/>\n'
        f'  <path d="M 30 80 Q 40 70 50 78 M 44 104 Q 54 94 64 102 M 60 56 Q 70 46 80 54" fill="none" stroke="{MO_DARK}" stroke-width="3" stroke-linecap="round" opacity="0.6"/>\n'),
        lin("b", MO_LIGHT, MO_DARK, 30, 14, 170, 156) + lin("e", "#F6DDBE", "#D8B08A", 100, 64, 180, 150)))
    put("enemies/digger/digger_helmet.svg", svg(124, 72, (
        '  <path d="M 10 60 Q 8 8 62 6 Q 114 8 112 60 Z" fill="url(#y)" stroke="#8A5A00" stroke-width="4" stroke-linejoin="round"/>\n'
        '  <rect x="2" y="54" width="120" height="14" rx="7" fill="#F2A81E" stroke="#8A5A00" stroke-width="4"/>\n'
        '  <path d="M 62 8 L 62 54" stroke="#C98A10" stroke-width="5" opacity="0.6"/>\n'
        '  <rect x="80" y="22" width="30" height="24" rx="8" fill="#9AA7B5" stroke="#39424E" stroke-width="3.5"/>\n'
        '  <circle cx="98" cy="34" r="8" fill="#FFF6B0" stroke="#C98A10" stroke-width="2.5"/>\n'
        '  <ellipse cx="36" cy="22" rx="12" ry="6" fill="#FFFFFF" opacity="0.55" transform="rotate(-20 36 22)"/>\n'),
        lin("y", "#FFE66A", "#F2B01E", 10, 6, 100, 60)))
    put("enemies/digger/digger_lamp_glow.svg", svg(96, 64, (
        '  <path d="M 4 32 L 92 4 L 92 60 Z" fill="#FFF6B0" opacity="0.35"/>\n'
        '  <path d="M 4 32 L 92 16 L 92 48 Z" fill="#FFFBD8" opacity="0.35"/>\n')))
    put("enemies/digger/digger_snout.svg", svg(80, 56, (
        '  <path d="M 6 30 Q 10 8 44 12 Q 70 16 72 30 Q 70 46 42 48 Q 10 50 6 30 Z" fill="url(#s)" stroke="#8A5A3A" stroke-width="3.5" stroke-linejoin="round"/>\n'
        '  <ellipse cx="68" cy="27" rx="10" ry="8" fill="url(#n)" stroke="#8A1E3A" stroke-width="3"/>\n'
        '  <ellipse cx="65" cy="23" rx="3.5" ry="2" fill="#FFFFFF" opacity="0.8"/>\n'
        f'  <path d="M 36 40 Q 44 46 54 40" fill="none" stroke="{INK}" stroke-width="2.6" stroke-linecap="round"/>\n'
        '  <rect x="40" y="41" width="8" height="7" rx="2" fill="#FFFFFF" stroke="#8A5A3A" stroke-width="2"/>\n'
        f'  <path d="M 40 30 L 14 22 M 40 34 L 12 36 M 54 32 L 78 44" stroke="{MO_LINE}" stroke-width="2" stroke-linecap="round" opacity="0.7"/>\n'),
        lin("s", "#F6DDBE", "#D8B08A", 6, 10, 70, 48) + lin("n", "#FF9FB4", "#E8466A", 60, 20, 76, 34)))
    small_eye = lambda cx, cy, px: (
        f'  <ellipse cx="{cx}" cy="{cy}" rx="8" ry="9" fill="#FFFFFF" stroke="{INK}" stroke-width="2.4"/>\n'
        f'  <circle cx="{cx + px}" cy="{cy + 1}" r="4.5" fill="{INK}"/><circle cx="{cx + px + 1.5}" cy="{cy - 1.5}" r="1.6" fill="#FFFFFF"/>\n')
    put("enemies/digger/digger_eyes_open.svg", svg(60, 30, small_eye(16, 18, 2) + small_eye(42, 18, 2)))
    put("enemies/digger/digger_eyes_angry.svg", svg(60, 30, small_eye(16, 19, 3) + small_eye(42, 19, 3) + (
        f'  <path d="M 4 6 L 26 12 M 56 6 L 34 12" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n')))
    spiral = lambda cx, cy: (
        f'  <circle cx="{cx}" cy="{cy}" r="10" fill="#FFFFFF" stroke="{INK}" stroke-width="2.4"/>\n'
        f'  <path d="M {cx} {cy} Q {cx + 4} {cy - 1} {cx + 3} {cy + 3} Q {cx} {cy + 6} {cx - 4} {cy + 3} '
        f'Q {cx - 7} {cy - 3} {cx} {cy - 6} Q {cx + 7} {cy - 6} {cx + 7} {cy + 1}" fill="none" stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>\n')
    put("enemies/digger/digger_eyes_dizzy.svg", svg(60, 30, spiral(16, 17) + spiral(42, 17)))
    put("enemies/digger/digger_eyes_closed.svg", svg(60, 30, (
        f'  <path d="M 7 18 Q 16 26 25 18 M 33 18 Q 42 26 51 18" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>\n')))
    put("enemies/digger/digger_eyes_hurt.svg", svg(60, 30, (
        f'  <path d="M 8 10 L 24 18 L 8 26 M 52 10 L 36 18 L 52 26" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>\n')))
    # A big digging paw hinged at the shoulder (the centre of a 128 x 128 piece), reaching
    # forward and down, three white claws at its tip.
    for name, fill, dark in (("digger_claw", "url(#p)", "#8A5A3A"), ("digger_claw_far", "url(#q)", "#6A4028")):
        put(f"enemies/digger/{name}.svg", svg(128, 128, (
            f'  <path d="M 56 58 Q 62 50 74 56 L 98 86 Q 104 98 92 104 L 82 108 Q 68 108 64 96 Z" fill="{fill}" stroke="{dark}" stroke-width="3.5" stroke-linejoin="round"/>\n'
            '  <path d="M 90 104 Q 104 112 110 122 M 84 108 Q 94 118 96 126 M 96 96 Q 112 100 120 110" fill="none" stroke="#5A3A2A" stroke-width="9" stroke-linecap="round"/>\n'
            '  <path d="M 90 104 Q 104 112 110 122 M 84 108 Q 94 118 96 126 M 96 96 Q 112 100 120 110" fill="none" stroke="#FFF8E6" stroke-width="4.5" stroke-linecap="round"/>\n'
            f'  <circle cx="64" cy="64" r="12" fill="{fill}" stroke="{dark}" stroke-width="3.5"/>\n'),
            lin("p", "#F6DDBE", "#C99A70", 56, 50, 104, 108) + lin("q", "#D8B08A", "#A8764E", 56, 50, 104, 108)))
    put("enemies/digger/digger_foot.svg", svg(56, 30, (
        f'  <path d="M 4 24 Q 4 6 28 6 Q 52 6 52 24 Z" fill="url(#f)" stroke="{MO_LINE}" stroke-width="3.5" stroke-linejoin="round"/>\n'
        '  <path d="M 14 24 L 14 18 M 28 24 L 28 17 M 42 24 L 42 18" stroke="#FFF8E6" stroke-width="3" stroke-linecap="round"/>\n'),
        lin("f", MO_LIGHT, MO_DARK, 4, 6, 52, 26)))
    # The mound of earth that travels over the burrowed digger.
    put("enemies/digger/digger_mound.svg", svg(232, 92, (
        '  <path d="M 6 88 Q 20 40 70 26 Q 116 4 162 26 Q 212 40 226 88 Z" fill="url(#d)" stroke="#5A2E12" stroke-width="4" stroke-linejoin="round"/>\n'
        '  <path d="M 20 86 Q 80 60 212 86 Z" fill="#93522A" opacity="0.6"/>\n'
        '  <circle cx="70" cy="52" r="7" fill="#8A4822" stroke="#5A2E12" stroke-width="2.5"/>\n'
        '  <circle cx="150" cy="44" r="9" fill="#8E99A6" stroke="#434B57" stroke-width="2.5"/>\n'
        '  <circle cx="112" cy="66" r="5" fill="#C98650" stroke="#5A2E12" stroke-width="2"/>\n'
        '  <circle cx="184" cy="66" r="6" fill="#8A4822" stroke="#5A2E12" stroke-width="2"/>\n'
        '  <path d="M 60 34 Q 96 14 132 18" fill="none" stroke="#E8A870" stroke-width="5" stroke-linecap="round" opacity="0.6"/>\n'),
        lin("d", "#C98650", "#93522A", 40, 10, 190, 90)))
    put("enemies/digger/dirt_clod.svg", svg(28, 24, (
        '  <path d="M 4 14 Q 2 4 14 3 Q 26 4 24 14 Q 22 22 12 21 Q 4 20 4 14 Z" fill="#B06A36" stroke="#5A2E12" stroke-width="3" stroke-linejoin="round"/>\n'
        '  <circle cx="10" cy="9" r="2.5" fill="#E8A870" opacity="0.7"/>\n')))


# ---------------------------------------------------------------- shared boss pieces and missiles
def shared():
    star = lambda cx, cy, r, fill: (
        '  <path d="' + " ".join(
            ("M" if i == 0 else "L") + f" {cx + (r if i % 2 == 0 else r * 0.45) * math.sin(i * math.pi / 5):.1f} "
            f"{cy - (r if i % 2 == 0 else r * 0.45) * math.cos(i * math.pi / 5):.1f}" for i in range(10)) +
        f' Z" fill="{fill}" stroke="#A85A00" stroke-width="2.5" stroke-linejoin="round"/>\n')
    put("enemies/bosses/dizzy_stars.svg", svg(120, 48, (
        '  <ellipse cx="60" cy="26" rx="52" ry="14" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.6" stroke-dasharray="8 6"/>\n'
        + star(16, 26, 11, "#FFE04A") + star(60, 36, 12, "#FFC928") + star(104, 22, 10, "#FFE04A"))))
    # The web shot, flying to the right: a sticky blob trailing strands.
    put("enemies/bosses/web_shot.svg", svg(64, 44, (
        '  <path d="M 4 22 L 30 8 M 4 22 L 28 22 M 4 22 L 30 36" stroke="#B8AED8" stroke-width="3" stroke-linecap="round" opacity="0.8"/>\n'
        '  <path d="M 26 22 Q 26 6 44 6 Q 60 8 60 22 Q 60 38 44 38 Q 26 38 26 22 Z" fill="url(#w)" stroke="#6A5A8A" stroke-width="3.5" stroke-linejoin="round"/>\n'
        '  <path d="M 34 14 Q 44 22 34 30 M 44 10 Q 52 22 44 34 M 30 22 L 58 22" fill="none" stroke="#8A7AB0" stroke-width="2" stroke-linecap="round"/>\n'
        '  <ellipse cx="40" cy="12" rx="6" ry="3" fill="#FFFFFF" opacity="0.8"/>\n'),
        lin("w", "#FFFFFF", "#D8D0F0", 26, 6, 60, 38)))
    # The falling web: a round net of threads that drops and sticks where it lands.
    rings, spokes = [], []
    for k, r in enumerate((10, 20, 30, 38)):
        pts = [(40 + r * math.cos(i * math.pi / 4), 40 + r * math.sin(i * math.pi / 4)) for i in range(8)]
        d = "M " + " Q ".join(f"{40 + r * 0.8 * math.cos((i - 0.5) * math.pi / 4):.1f} {40 + r * 0.8 * math.sin((i - 0.5) * math.pi / 4):.1f} {x:.1f} {y:.1f}"
                              if i else f"{x:.1f} {y:.1f}" for i, (x, y) in enumerate(pts + pts[:1]))
        rings.append(f'  <path d="{d}" fill="none" stroke="#F4F0FF" stroke-width="{2.5 if k < 3 else 3.5}" stroke-linejoin="round"/>\n')
    for i in range(8):
        a = i * math.pi / 4
        spokes.append(f'  <path d="M 40 40 L {40 + 39 * math.cos(a):.1f} {40 + 39 * math.sin(a):.1f}" stroke="#F4F0FF" stroke-width="3" stroke-linecap="round"/>\n')
    shadow = [s.replace('#F4F0FF', '#6A5A8A').replace('stroke-width="2.5"', 'stroke-width="5"')
              .replace('stroke-width="3.5"', 'stroke-width="6"').replace('stroke-width="3"', 'stroke-width="5.5"') for s in spokes + rings]
    put("enemies/bosses/falling_web.svg", svg(80, 80, (
        '  <circle cx="40" cy="40" r="36" fill="#E8E0FF" opacity="0.25"/>\n' + "".join(shadow) + "".join(spokes) + "".join(rings) +
        '  <circle cx="40" cy="40" r="5" fill="#FFFFFF" stroke="#6A5A8A" stroke-width="2.5"/>\n')))
    # The web warning: the warning marker's triangle in the spider's colours.
    put("enemies/bosses/web_warning.svg", svg(96, 92, (
        '  <path d="M 48 8 L 90 84 L 6 84 Z" fill="url(#g)" stroke="#2A0E48" stroke-width="5" stroke-linejoin="round"/>\n'
        '  <path d="M 48 34 L 48 72 M 34 48 L 62 66 M 62 48 L 34 66" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round"/>\n'
        '  <path d="M 38 50 Q 48 44 58 50 M 36 62 Q 48 56 60 62" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>\n'
        '  <path d="M 40 22 L 26 48" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.5"/>\n'),
        lin("g", "#D8A8FF", "#7B3FB0", 6, 8, 90, 84)))
    # The stone the digger throws: a lumpy rock with a crack and a clod of earth.
    put("enemies/bosses/thrown_stone.svg", svg(60, 56, (
        '  <path d="M 8 30 Q 4 12 22 6 Q 40 0 52 14 Q 60 30 50 44 Q 38 54 22 50 Q 8 46 8 30 Z" fill="url(#r)" stroke="#434B57" stroke-width="4" stroke-linejoin="round"/>\n'
        '  <path d="M 14 40 Q 30 54 50 42 Q 40 52 24 50 Q 14 46 14 40 Z" fill="#6F7A88" opacity="0.6"/>\n'
        '  <path d="M 30 16 L 36 26 L 30 34" fill="none" stroke="#434B57" stroke-width="2.5" stroke-linecap="round"/>\n'
        '  <path d="M 40 40 Q 48 36 50 28" fill="none" stroke="#B06A36" stroke-width="5" stroke-linecap="round"/>\n'
        '  <ellipse cx="22" cy="16" rx="7" ry="4" fill="#FFFFFF" opacity="0.55" transform="rotate(-25 22 16)"/>\n'),
        lin("r", "#C9D0D9", "#7A8594", 8, 4, 54, 52)))
    # The hole an enemy is called out of: an opening ringed with earth and stones.
    put("enemies/bosses/spawn_hole.svg", svg(120, 36, (
        '  <ellipse cx="60" cy="18" rx="56" ry="15" fill="#7A4A22" stroke="#3E220C" stroke-width="3.5"/>\n'
        '  <ellipse cx="60" cy="17" rx="42" ry="9" fill="#1E1008"/>\n'
        '  <ellipse cx="60" cy="20" rx="30" ry="4" fill="#000000" opacity="0.35"/>\n'
        '  <circle cx="14" cy="20" r="5" fill="#8E99A6" stroke="#434B57" stroke-width="2"/>\n'
        '  <circle cx="106" cy="16" r="4" fill="#8E99A6" stroke="#434B57" stroke-width="2"/>\n'
        '  <ellipse cx="30" cy="8" rx="8" ry="2.2" fill="#B07A44" opacity="0.8"/>\n')))


spider()
digger()
shared()
for path, text in OUT:
    emit(path, text, SCRIPT)
