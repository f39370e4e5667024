#!/usr/bin/env python3
# Writes art/props/temple/crumbling_stone.svg: the temple's cracked floor stone, the look of a
# falling platform (DropSinglePlatform) in the caves. It has the forest plank's size (128 x 40
# px, 2 x 0.625 units), so the platform's collider fits it; a map gives it to a platform with
# the property `sprite` = "art/props/temple/crumbling_stone.svg".
#   python3 tools/gen/temple_crumbling_stone.py [--check]   (--check: fail if the file differs)
from generated import emit
from temple_art import CARVE_LIGHT, MOSS, MOSS_DARK, ROCK, ROCK_DARK, ROCK_INK, ROCK_LIGHT, line, poly, rounded, svg

W, H = 128, 40


def crumbling_stone():
    parts = [poly(rounded(2, 2, W - 2, H - 2, 7, 7, 7, 7), ROCK, ROCK_INK, 4)]
    parts.append(poly([(6, 6), (W - 6, 6), (W - 6, 14), (6, 14)], ROCK_LIGHT, opacity=0.9))     # the lit top
    parts.append(poly([(6, H - 12), (W - 6, H - 12), (W - 6, H - 6), (6, H - 6)], ROCK_DARK, opacity=0.7))
    parts.append(line(10, 8, W - 26, 8, CARVE_LIGHT, 2.5, 0.8))
    # the cracks it will break along, and chips already gone from its edges
    parts.append('<path d="M 44 3 L 50 14 L 44 22 L 52 37 M 88 3 L 84 12 L 92 21 L 88 28" fill="none" '
                 'stroke="%s" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>' % ROCK_INK)
    parts.append(line(50, 14, 60, 17, ROCK_INK, 2))
    parts.append(poly([(W - 22, 2), (W - 10, 2), (W - 14, 9)], ROCK_INK))
    parts.append(poly([(14, H - 2), (26, H - 2), (20, H - 8)], ROCK_INK))
    # a little moss on its top
    parts.append(poly([(60, 4), (78, 4), (76, 9), (70, 7), (64, 10)], MOSS, MOSS_DARK, 2))
    return svg(W, H, parts)


if __name__ == "__main__":
    emit("assets/art/props/temple/crumbling_stone.svg", crumbling_stone(), __file__)
