import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

# The interface's own pictures: the balances, the run's counters and hearts, and the settings. Drawn larger
# than the item icons because the HUD shows them big on a phone-sized screen.
def picture(shapes, size=96):
    return {"type": "Sprite", "icon": {"size": size, "background": [0, 0, 0, 0], "round": False, "shapes": shapes}}

GOLD, GOLD_DARK, GOLD_LIGHT = [1.0, 0.8, 0.15, 1], [0.8, 0.52, 0.05, 1], [1.0, 0.93, 0.55, 1]
GEM, GEM_DARK, GEM_LIGHT = [0.85, 0.3, 0.85, 1], [0.55, 0.12, 0.6, 1], [1.0, 0.72, 1.0, 1]
HEART, HEART_LIGHT = [0.93, 0.2, 0.3, 1], [1.0, 0.65, 0.7, 1]
STEEL, STEEL_DARK = [0.95, 0.96, 0.98, 1], [0.7, 0.73, 0.8, 1]

# A cog wheel: a ring with a hole through it and square-cut teeth, each tooth a trapezoid
# (two triangles) narrowing outwards.
def gear(teeth, body, hole, tip, color, rim):
    shapes = []
    for i in range(teeth):
        a = 2 * math.pi * (i + 0.5) / teeth
        d, p = (math.cos(a), math.sin(a)), (-math.sin(a), math.cos(a))
        def at(r, w):
            return [round(0.5 + d[0] * r + p[0] * w, 3), round(0.5 + d[1] * r + p[1] * w, 3)]
        b1, b2, t1, t2 = at(body - 0.03, 0.1), at(body - 0.03, -0.1), at(tip, 0.065), at(tip, -0.065)
        shapes += [tri([b1, b2, t2], color), tri([b1, t2, t1], color)]
    return shapes + [ring([0.5, 0.5], body, hole, color), ring([0.5, 0.5], hole + 0.05, hole, rim)]

assets = {
    # A gold coin stamped with a fish bone: the soft currency.
    "CoinIcon": picture([
        circle([0.5, 0.5], 0.47, GOLD_DARK), circle([0.5, 0.5], 0.4, GOLD),
        rect([0.24, 0.47], [0.7, 0.53], GOLD_DARK),
        rect([0.33, 0.36], [0.37, 0.64], GOLD_DARK), rect([0.43, 0.34], [0.47, 0.66], GOLD_DARK),
        rect([0.53, 0.36], [0.57, 0.64], GOLD_DARK),
        circle([0.74, 0.5], 0.07, GOLD_DARK),
        tri([[0.26, 0.5], [0.16, 0.38], [0.16, 0.62]], GOLD_DARK),
        circle([0.36, 0.24], 0.05, GOLD_LIGHT)]),
    # A cut gem like the premium collectible on the track.
    "PremiumIcon": picture([
        tri([[0.08, 0.38], [0.92, 0.38], [0.5, 0.92]], GEM_DARK),
        rect([0.28, 0.14], [0.72, 0.38], GEM),
        tri([[0.28, 0.14], [0.28, 0.38], [0.08, 0.38]], GEM),
        tri([[0.72, 0.14], [0.72, 0.38], [0.92, 0.38]], GEM),
        tri([[0.3, 0.38], [0.7, 0.38], [0.5, 0.86]], GEM),
        tri([[0.34, 0.18], [0.5, 0.18], [0.38, 0.34]], GEM_LIGHT)]),
    # A life. The run tints it white (kept) or black (lost), so the picture carries the colour.
    "HeartIcon": picture([
        circle([0.3, 0.36], 0.22, HEART), circle([0.7, 0.36], 0.22, HEART),
        tri([[0.09, 0.42], [0.91, 0.42], [0.5, 0.9]], HEART),
        rect([0.3, 0.3], [0.7, 0.5], HEART),
        circle([0.27, 0.3], 0.07, HEART_LIGHT)]),
    # The settings: a light cog, its hole rimmed darker so it reads as a wheel, not a ring.
    "SettingsIcon": picture(gear(8, 0.33, 0.13, 0.47, STEEL, STEEL_DARK)),
    # A volume slider's knob: a white disc with a grey rim and a dimple, so it reads as a handle.
    "SliderKnob": picture([
        circle([0.5, 0.5], 0.48, STEEL_DARK), circle([0.5, 0.5], 0.4, STEEL),
        circle([0.5, 0.5], 0.12, STEEL_DARK)]),
}
write_package("interface", "hud", {}, assets)
