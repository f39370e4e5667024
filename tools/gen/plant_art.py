#!/usr/bin/env python3
# Writes the plant art under assets/art/enemies/plants/: the cannon plant (stem, head with
# its muzzle facing right), its seed, the carnivorous plant (stem and the two jaws), and the
# temple head with its glowing eyes and mouth and its wooden stakes (one drawn each way).
# Run it from anywhere (--check: fail if a committed file differs).
import os

from generated import emit

GREEN = ("#8EDB4A", "#3F9A22", "#1C5A10")


def svg(w, h, body, grads):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <defs>\n{grads}  </defs>\n{body}</svg>\n')


def grad(gid, a, b, x1, y1, x2, y2):
    return (f'    <linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{a}"/><stop offset="1" stop-color="{b}"/></linearGradient>\n')


def eye(cx, cy, r=6):
    return (f'  <ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 1.2:.1f}" fill="#FFFFFF" stroke="#3A1206" stroke-width="2.2"/>\n'
            f'  <circle cx="{cx + r * 0.3:.1f}" cy="{cy + 1}" r="{r * 0.5:.1f}" fill="#3A1206"/>\n'
            f'  <circle cx="{cx + r * 0.45:.1f}" cy="{cy - 1}" r="{r * 0.18:.1f}" fill="#FFFFFF"/>\n')


def stem(w, h):
    o = GREEN[2]
    c = w / 2
    return svg(w, h, (
        f'  <path d="M {c - 5} 2 Q {c - 8} {h / 2} {c - 6} {h - 10} L {c + 6} {h - 10} Q {c + 8} {h / 2} {c + 5} 2 Z" fill="url(#s)" stroke="{o}" stroke-width="3.5" stroke-linejoin="round"/>\n'
        f'  <path d="M {c} {h - 14} Q {c - 26} {h - 34} {c - 28} {h - 8} Q {c - 14} {h - 4} {c} {h - 14} Z" fill="url(#l)" stroke="{o}" stroke-width="3.5" stroke-linejoin="round"/>\n'
        f'  <path d="M {c} {h - 14} Q {c + 26} {h - 34} {c + 28} {h - 8} Q {c + 14} {h - 4} {c} {h - 14} Z" fill="url(#l)" stroke="{o}" stroke-width="3.5" stroke-linejoin="round"/>\n'
        f'  <ellipse cx="{c}" cy="{h - 6}" rx="{w / 2 - 6}" ry="4" fill="#5E3413" opacity="0.5"/>\n'),
        grad("s", "#7CCB3C", "#3F8A22", 0, 0, w, h) + grad("l", GREEN[0], GREEN[1], 0, h - 34, w, h))


def canon_head():
    o = GREEN[2]
    return svg(88, 64, (
        '  <rect x="52" y="20" width="30" height="24" rx="6" fill="url(#m)" stroke="#1C5A10" stroke-width="4"/>\n'
        '  <ellipse cx="80" cy="32" rx="6" ry="11" fill="#2A1A08" stroke="#1C5A10" stroke-width="3"/>\n'
        f'  <ellipse cx="34" cy="32" rx="28" ry="26" fill="url(#h)" stroke="{o}" stroke-width="4"/>\n'
        '  <path d="M 14 44 Q 30 58 52 46" fill="none" stroke="#2F7A16" stroke-width="5" stroke-linecap="round" opacity="0.4"/>\n'
        '  <ellipse cx="22" cy="16" rx="9" ry="5" fill="#FFFFFF" opacity="0.55"/>\n'
        + eye(30, 28) + eye(46, 28) +
        '  <path d="M 22 18 L 34 22 M 54 18 L 42 22" stroke="#3A1206" stroke-width="3" stroke-linecap="round"/>\n'
        '  <ellipse cx="24" cy="42" rx="4" ry="2.5" fill="#F08A7A" opacity="0.7"/>\n'),
        grad("h", GREEN[0], GREEN[1], 8, 6, 60, 58) + grad("m", "#B8E86A", "#4FA02A", 52, 20, 82, 44))


def seed():
    return svg(28, 20, (
        '  <path d="M 3 10 Q 8 2 18 3 Q 26 5 25 10 Q 26 15 18 17 Q 8 18 3 10 Z" fill="url(#g)" stroke="#5E3413" stroke-width="3" stroke-linejoin="round"/>\n'
        '  <ellipse cx="12" cy="7" rx="4" ry="1.8" fill="#FFFFFF" opacity="0.6"/>\n'),
        grad("g", "#E0A866", "#8A5424", 3, 3, 25, 17))


def jaw(top):
    # Drawn facing right, hinged at the left; the top jaw's teeth point down, the bottom's up.
    if top:
        body = ('  <path d="M 6 36 Q 10 4 48 4 Q 82 6 84 36 Z" fill="url(#j)" stroke="#7A1A12" stroke-width="4" stroke-linejoin="round"/>\n'
                + "".join(f'  <path d="M {x} 36 L {x + 4} 45 L {x + 8} 36 Z" fill="#FFFFFF" stroke="#7A1A12" stroke-width="2" stroke-linejoin="round"/>\n'
                          for x in range(16, 80, 10)) +
                '  <ellipse cx="30" cy="18" rx="5" ry="4" fill="#FFF0F0" opacity="0.8"/><ellipse cx="58" cy="14" rx="4" ry="3" fill="#FFF0F0" opacity="0.8"/>\n'
                '  <ellipse cx="24" cy="12" rx="9" ry="4" fill="#FFFFFF" opacity="0.5"/>\n'
                + eye(50, 24, 5))
        return svg(90, 48, body, grad("j", "#FF6A8A", "#C22A4A", 6, 4, 84, 36))
    body = ('  <path d="M 6 12 Q 10 40 48 40 Q 82 38 84 12 Z" fill="url(#j)" stroke="#7A1A12" stroke-width="4" stroke-linejoin="round"/>\n'
            '  <path d="M 12 14 Q 48 30 80 14" fill="#7A1A2A" opacity="0.6"/>\n'
            + "".join(f'  <path d="M {x} 12 L {x + 4} 3 L {x + 8} 12 Z" fill="#FFFFFF" stroke="#7A1A12" stroke-width="2" stroke-linejoin="round"/>\n'
                      for x in range(16, 80, 10)))
    return svg(90, 44, body, grad("j", "#FF6A8A", "#A81E3E", 6, 12, 84, 40))


def temple_head():
    o = "#39424E"
    return svg(104, 104, (
        f'  <rect x="6" y="6" width="92" height="92" rx="12" fill="url(#t)" stroke="{o}" stroke-width="4"/>\n'
        f'  <path d="M 6 30 L 98 30 M 6 78 L 98 78" stroke="{o}" stroke-width="3" opacity="0.45"/>\n'
        f'  <path d="M 18 34 L 44 40 M 86 34 L 60 40" stroke="{o}" stroke-width="5" stroke-linecap="round"/>\n'
        f'  <ellipse cx="32" cy="50" rx="11" ry="8" fill="#2A2E36" stroke="{o}" stroke-width="3"/>\n'
        f'  <ellipse cx="72" cy="50" rx="11" ry="8" fill="#2A2E36" stroke="{o}" stroke-width="3"/>\n'
        f'  <rect x="34" y="66" width="36" height="20" rx="6" fill="#2A2E36" stroke="{o}" stroke-width="3"/>\n'
        f'  <path d="M 40 66 L 40 72 M 52 66 L 52 72 M 64 66 L 64 72" stroke="#B6BEC8" stroke-width="3" stroke-linecap="round"/>\n'
        '  <path d="M 14 16 Q 30 10 52 12" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.5"/>\n'
        '  <path d="M 80 90 L 92 80 M 12 60 L 20 66" stroke="#5E6A78" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>\n'
        '  <path d="M 4 8 Q 20 2 30 10 Q 22 14 10 20 Z" fill="#5CC23C" stroke="#1C5A10" stroke-width="2.5" stroke-linejoin="round"/>\n'),
        grad("t", "#C8BFA8", "#7E7460", 6, 6, 98, 98))


def temple_glow(eyes):
    if eyes:
        body = "".join(f'  <ellipse cx="{x}" cy="12" rx="9" ry="6.5" fill="url(#g)" stroke="#B86A0A" stroke-width="2"/>\n'
                       f'  <circle cx="{x - 3}" cy="10" r="2" fill="#FFFFFF"/>\n' for x in (12, 52))
        return svg(64, 24, body, grad("g", "#FFF3A0", "#FF9A1A", 0, 6, 0, 18))
    return svg(40, 24, '  <rect x="4" y="4" width="32" height="16" rx="5" fill="url(#g)" stroke="#B86A0A" stroke-width="2"/>\n',
               grad("g", "#FFF3A0", "#FF9A1A", 0, 4, 0, 20))


def stake(point_left):
    d = ("M 4 8 L 14 2 L 40 3 Q 44 8 40 13 L 14 14 Z" if point_left else "M 44 8 L 34 2 L 8 3 Q 4 8 8 13 L 34 14 Z")
    return svg(48, 16, f'  <path d="{d}" fill="url(#w)" stroke="#5E3413" stroke-width="3" stroke-linejoin="round"/>\n'
                       '  <path d="M 16 6 L 34 6" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" opacity="0.5"/>\n',
               grad("w", "#E0A866", "#8A5424", 0, 2, 0, 14))


FILES = {
    "temple_head.svg": temple_head(),
    "temple_eyes_glow.svg": temple_glow(True),
    "temple_mouth_glow.svg": temple_glow(False),
    "wood_ammo_left.svg": stake(True),
    "wood_ammo_right.svg": stake(False),
    "canon_plant_stem.svg": stem(64, 64),
    "canon_plant_head.svg": canon_head(),
    "seed.svg": seed(),
    "carnivor_stem.svg": stem(64, 80),
    "carnivor_jaw_top.svg": jaw(True),
    "carnivor_jaw_bottom.svg": jaw(False),
}

if __name__ == "__main__":
    for name, text in FILES.items():
        emit("assets/art/enemies/plants/" + name, text, __file__)
