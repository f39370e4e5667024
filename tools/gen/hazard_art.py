#!/usr/bin/env python3
# Writes the hazard art under assets/art/enemies/hazards/: the spinning saw, the six
# up-and-down trap bodies, the six swinging/spinning trap bodies and their handle, the
# warning marker and the falling stone. Run it from anywhere (--check: fail if a committed file differs).
import math
import os

from generated import emit

PAL = {  # fill light, fill dark, outline
    "brown": ("#B58A66", "#7A5236", "#4E2E18"),
    "grey": ("#B6BEC8", "#7C8794", "#39424E"),
    "cool": ("#8FC0DE", "#4F7FA6", "#243E5C"),
    "log": ("#D39A5A", "#9A6130", "#5E3413"),
    "metal": ("#D8DEE6", "#8D98A6", "#39424E"),
}


def svg(w, h, body, grads=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <defs>\n{grads}  </defs>\n{body}</svg>\n')


def grad(gid, pal, x1, y1, x2, y2):
    a, b, _ = PAL[pal]
    return (f'    <linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{b}"/></linearGradient>\n')


def shine(x, y, rx, ry):
    return f'  <ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#FFFFFF" opacity="0.55"/>\n'


def stone(cx, cy, r, pal, gid):
    o = PAL[pal][2]
    pts = []
    for i in range(9):
        a = i / 9 * 2 * math.pi
        rr = r * (0.9 + 0.1 * math.cos(3 * a + 1))
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return (f'  <polygon points="{" ".join(pts)}" fill="url(#{gid})" stroke="{o}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M {cx - r * 0.5:.1f} {cy + r * 0.45:.1f} Q {cx:.1f} {cy + r * 0.8:.1f} {cx + r * 0.55:.1f} {cy + r * 0.35:.1f}" '
            f'fill="none" stroke="{o}" stroke-width="3" stroke-linecap="round" opacity="0.4"/>\n'
            + shine(cx - r * 0.35, cy - r * 0.4, r * 0.22, r * 0.13))


def angry_face(cx, cy, s, mouth):
    eyes = "".join(
        f'  <ellipse cx="{cx + dx * s:.1f}" cy="{cy:.1f}" rx="{5 * s:.1f}" ry="{6 * s:.1f}" fill="#FFFFFF" stroke="#3A1206" stroke-width="2.2"/>\n'
        f'  <circle cx="{cx + dx * s * 0.9:.1f}" cy="{cy + 1.5 * s:.1f}" r="{2.6 * s:.1f}" fill="#3A1206"/>\n'
        f'  <path d="M {cx + dx * s * 1.8:.1f} {cy - 8 * s:.1f} L {cx + dx * s * 0.3:.1f} {cy - 5 * s:.1f}" stroke="#3A1206" stroke-width="3" stroke-linecap="round"/>\n'
        for dx in (-9, 9))
    w = 8 if mouth == "small" else 16
    my = cy + 14 * s
    teeth = "".join(f'<path d="M {cx + x:.1f} {my - 4 * s:.1f} l {3 * s:.1f} {5 * s:.1f} l {3 * s:.1f} {-5 * s:.1f}" fill="#FFFFFF" stroke="#3A1206" stroke-width="1.5" stroke-linejoin="round"/>'
                    for x in [i * 6 * s - w * s for i in range(int(2 * w / 6))])
    return eyes + (f'  <rect x="{cx - w * s:.1f}" y="{my - 5 * s:.1f}" width="{2 * w * s:.1f}" height="{10 * s:.1f}" rx="{5 * s:.1f}" '
                   f'fill="#5A1A0E" stroke="#3A1206" stroke-width="2.2"/>\n  {teeth}\n')


def saw():
    teeth = []
    for i in range(24):
        a = i / 24 * 2 * math.pi
        r = 46 if i % 2 == 0 else 36
        teeth.append(f"{48 + r * math.cos(a):.1f},{48 + r * math.sin(a):.1f}")
    body = (f'  <polygon points="{" ".join(teeth)}" fill="url(#m)" stroke="#39424E" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <circle cx="48" cy="48" r="24" fill="none" stroke="#39424E" stroke-width="3" opacity="0.5"/>\n'
            '  <circle cx="48" cy="48" r="10" fill="#E8353B" stroke="#7A1A12" stroke-width="3.5"/>\n'
            '  <circle cx="45" cy="45" r="3" fill="#FFFFFF" opacity="0.8"/>\n'
            '  <path d="M 26 30 Q 34 20 48 18" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round" opacity="0.7"/>\n')
    return svg(96, 96, body, grad("m", "metal", 10, 10, 86, 86))


def log_face(mouth):
    o = PAL["log"][2]
    body = (f'  <rect x="6" y="6" width="84" height="84" rx="16" fill="url(#g)" stroke="{o}" stroke-width="4"/>\n'
            f'  <path d="M 20 18 L 20 78 M 76 18 L 76 78" stroke="{o}" stroke-width="3" stroke-linecap="round" opacity="0.35"/>\n'
            + shine(24, 16, 12, 5) + angry_face(48, 40, 1.4, mouth))
    return svg(96, 96, body, grad("g", "log", 6, 6, 90, 90))


def stone_pointed_log(pal):
    o, lo = PAL[pal][2], PAL["log"][2]
    body = (f'  <path d="M 36 60 L 60 60 L 48 94 Z" fill="url(#l)" stroke="{lo}" stroke-width="3.5" stroke-linejoin="round"/>\n'
            f'  <rect x="6" y="4" width="84" height="60" rx="14" fill="url(#g)" stroke="{o}" stroke-width="4"/>\n'
            f'  <path d="M 14 52 Q 48 62 82 52" fill="none" stroke="{o}" stroke-width="4" stroke-linecap="round" opacity="0.35"/>\n'
            + shine(24, 14, 12, 5) + angry_face(48, 28, 1.1, "small"))
    return svg(96, 96, body, grad("g", pal, 6, 4, 90, 64) + grad("l", "log", 36, 60, 60, 94))


def spiked_stone(pal):
    o = PAL[pal][2]
    spikes = "".join(f'  <path d="M {x} 70 L {x + 7} 92 L {x + 14} 70 Z" fill="#E8ECF0" stroke="#39424E" stroke-width="3" stroke-linejoin="round"/>\n'
                     for x in range(10, 80, 15))
    body = (spikes + f'  <rect x="4" y="4" width="88" height="70" rx="16" fill="url(#g)" stroke="{o}" stroke-width="4"/>\n'
            + shine(22, 14, 12, 5) + angry_face(48, 32, 1.2, "wide"))
    return svg(96, 96, body, grad("g", pal, 4, 4, 92, 74))


def stones_around(n, pal, size=160):
    c = size / 2
    arm = "".join(f'  <path d="M {c} {c} L {c + 52 * math.cos(i / n * 2 * math.pi - math.pi / 2):.1f} {c + 52 * math.sin(i / n * 2 * math.pi - math.pi / 2):.1f}" '
                  f'stroke="#5E3413" stroke-width="9" stroke-linecap="round"/>\n' for i in range(n))
    st = "".join(stone(c + 52 * math.cos(i / n * 2 * math.pi - math.pi / 2), c + 52 * math.sin(i / n * 2 * math.pi - math.pi / 2), 24, pal, "g")
                 for i in range(n))
    hub = f'  <circle cx="{c}" cy="{c}" r="10" fill="#8D98A6" stroke="#39424E" stroke-width="3.5"/>\n'
    return svg(size, size, arm + st + hub, grad("g", pal, 0, 0, size, size))


def cylinder(pal, half=False):
    o = PAL[pal][2]
    h = 22 if half else 40
    y = 64 - h / 2 if not half else 64 - h
    body = (f'  <rect x="8" y="{y}" width="176" height="{h}" rx="{h / 2 if not half else 8}" fill="url(#g)" stroke="{o}" stroke-width="4"/>\n'
            f'  <ellipse cx="172" cy="{y + h / 2}" rx="8" ry="{h / 2 - 4}" fill="none" stroke="{o}" stroke-width="3" opacity="0.5"/>\n'
            + shine(40, y + 8, 20, 4)
            + '  <circle cx="96" cy="64" r="8" fill="#8D98A6" stroke="#39424E" stroke-width="3"/>\n')
    return svg(192, 128, body, grad("g", pal, 8, y, 184, y + h))


def handle():
    body = ('  <rect x="88" y="4" width="16" height="92" rx="8" fill="url(#g)" stroke="#5E3413" stroke-width="4"/>\n'
            '  <circle cx="96" cy="96" r="12" fill="#8D98A6" stroke="#39424E" stroke-width="4"/>\n'
            '  <circle cx="93" cy="93" r="3" fill="#FFFFFF" opacity="0.8"/>\n')
    return svg(192, 192, body, grad("g", "log", 88, 4, 104, 96))


def warning():
    body = ('  <path d="M 48 8 L 90 84 L 6 84 Z" fill="url(#g)" stroke="#8A2B12" stroke-width="5" stroke-linejoin="round"/>\n'
            '  <rect x="43" y="30" width="10" height="32" rx="5" fill="#4A1608"/>\n'
            '  <circle cx="48" cy="73" r="6" fill="#4A1608"/>\n'
            '  <path d="M 40 22 L 26 48" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.6"/>\n')
    return svg(96, 92, body, '    <linearGradient id="g" gradientUnits="userSpaceOnUse" x1="6" y1="8" x2="90" y2="84">'
                             '<stop offset="0" stop-color="#FFE066"/><stop offset="1" stop-color="#F08A1A"/></linearGradient>\n')


def falling_stone():
    return svg(80, 80, stone(40, 40, 34, "grey", "g"), grad("g", "grey", 6, 6, 74, 74))


FILES = {
    "saw.svg": saw(),
    "log_small_mouth.svg": log_face("small"),
    "log_wide_mouth.svg": log_face("wide"),
    "stone_pointed_log_brown.svg": stone_pointed_log("brown"),
    "stone_pointed_log_cool.svg": stone_pointed_log("cool"),
    "spiked_stone_brown.svg": spiked_stone("brown"),
    "spiked_stone_cool.svg": spiked_stone("cool"),
    "three_brown_stones.svg": stones_around(3, "brown"),
    "grey_cylinder.svg": cylinder("grey"),
    "brown_cylinder.svg": cylinder("log"),
    "four_brown_stones.svg": stones_around(4, "brown"),
    "four_grey_stones.svg": stones_around(4, "grey"),
    "brown_half_cylinder.svg": cylinder("log", half=True),
    "trap_handle.svg": handle(),
    "warning_marker.svg": warning(),
    "falling_stone.svg": falling_stone(),
}

if __name__ == "__main__":
    for name, text in FILES.items():
        emit("assets/art/enemies/hazards/" + name, text, __file__)
