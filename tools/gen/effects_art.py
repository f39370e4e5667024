#!/usr/bin/env python3
# Writes the ambient effects' art under assets/art/effects/: the turning sun and a rain drop.
#   python3 tools/gen/effects_art.py [--check]   (--check: fail if the committed files differ)
import math

from generated import emit


def sun():
    # 320 x 320 (5 units): twelve soft rays round a glowing disc, light from the upper left.
    s, c = 320, 160
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        w = math.radians(7.5)
        r0, r1 = 70, 156 if i % 2 == 0 else 128
        pts = [(c + r0 * math.cos(a - w * 1.6), c + r0 * math.sin(a - w * 1.6)),
               (c + r1 * math.cos(a - w * 0.35), c + r1 * math.sin(a - w * 0.35)),
               (c + r1 * math.cos(a + w * 0.35), c + r1 * math.sin(a + w * 0.35)),
               (c + r0 * math.cos(a + w * 1.6), c + r0 * math.sin(a + w * 1.6))]
        rays.append("M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z")
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">
  <defs>
    <radialGradient id="glow" cx="{c}" cy="{c}" r="{c}" gradientUnits="userSpaceOnUse">
      <stop offset="0.3" stop-color="#FFF6B0" stop-opacity="0.75"/>
      <stop offset="1" stop-color="#FFF6B0" stop-opacity="0"/>
    </radialGradient>
    <linearGradient id="ray" x1="{c}" y1="0" x2="{c}" y2="{s}" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#FFE98A"/>
      <stop offset="1" stop-color="#FFC93C"/>
    </linearGradient>
    <linearGradient id="disc" x1="110" y1="100" x2="210" y2="220" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#FFF07A"/>
      <stop offset="1" stop-color="#FFB21E"/>
    </linearGradient>
  </defs>
  <circle cx="{c}" cy="{c}" r="{c}" fill="url(#glow)"/>
  <path d="{" ".join(rays)}" fill="url(#ray)" opacity="0.85" stroke="#E0900E" stroke-width="3" stroke-linejoin="round"/>
  <circle cx="{c}" cy="{c}" r="66" fill="url(#disc)" stroke="#C97408" stroke-width="4"/>
  <path d="M102 178 A66 66 0 0 0 218 178 A58 58 0 0 1 102 178 Z" fill="#E8900E" opacity="0.4"/>
  <ellipse cx="134" cy="126" rx="22" ry="13" fill="#FFFFFF" opacity="0.85" transform="rotate(-35 134 126)"/>
  <circle cx="160" cy="112" r="5" fill="#FFFFFF" opacity="0.8"/>
</svg>
'''


def rain_drop():
    # 12 x 48: a slanted streak, pale blue with a darker rim.
    return '''<svg xmlns="http://www.w3.org/2000/svg" width="12" height="48" viewBox="0 0 12 48">
  <defs>
    <linearGradient id="d" x1="6" y1="0" x2="6" y2="48" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#DDF3FF" stop-opacity="0.1"/>
      <stop offset="1" stop-color="#BFE6FF" stop-opacity="0.95"/>
    </linearGradient>
  </defs>
  <path d="M6 2 C8 18 10 34 10 40 A4 4 0 0 1 2 40 C2 34 4 18 6 2 Z" fill="url(#d)" stroke="#5A9FCC" stroke-width="1.5" stroke-opacity="0.6" stroke-linejoin="round"/>
</svg>
'''


for name, svg in (("sun.svg", sun()), ("rain_drop.svg", rain_drop())):
    emit(f"assets/art/effects/{name}", svg, __file__)
