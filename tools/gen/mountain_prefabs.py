#!/usr/bin/env python3
# Writes the mountain levels' own templates under assets/prefabs/objects/:
#   StoneWarning: a warning marker on a mountain path that wakes when the ball comes within
#   `Mesafe` units of it: it grows, stays up, pulses and shrinks, then a stone falls straight
#   down through where it stood, bursts on the ground (layer 8) and hurts the ball it meets.
#   A placed copy fires once; put several along a path for a rain of stones.
#   python3 tools/gen/mountain_prefabs.py [--check]
import json

from generated import emit

stone_warning = {
    "name": "StoneWarning",
    "components": [{"type": "ObjectOptimizasyon", "Mesafe": 16}],
    "children": [{"name": "Warning", "prefab": "prefabs/enemies/AttentionStone.json", "active": False,
                  "components": [{"type": "AttentionStone", "lifeSecond": 1.5,
                                  "Tas": "prefabs/bosses/BossFallingStone.json"}]}]}


def write(relpath, doc):
    emit(relpath, json.dumps({"generatedBy": "tools/gen/mountain_prefabs.py", **doc}, indent=1) + "\n", __file__)


write("assets/prefabs/objects/StoneWarning.json", stone_warning)
