import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

def powerup(name, kind, duration, icon_name, mesh_name):
    return {"name": name, "layer": 10, "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.45, "center": [0, 0.6, 0], "isTrigger": True}},
        {"type": kind, "fields": {"duration": duration, "icon": icon_name, "canBeSpawned": True,
                                  "activatedSound": name + "Sound"}}] + visual(mesh_name, "Pickup")}

RED, GREY, GOLD, BLUE, WHITE = [0.9, 0.15, 0.15, 1], [0.8, 0.8, 0.85, 1], [1.0, 0.8, 0.15, 1], [0.25, 0.55, 1.0, 1], [1, 1, 1, 1]
objects, assets = {}, {}
items = [
    ("Magnet", "CoinMagnet", 15.0,
     [box([0.14, 0.45, 0.14], [-0.2, 0.7, 0], RED), box([0.14, 0.45, 0.14], [0.2, 0.7, 0], RED),
      box([0.54, 0.14, 0.14], [0, 0.42, 0], RED), box([0.14, 0.12, 0.15], [-0.2, 0.98, 0], GREY),
      box([0.14, 0.12, 0.15], [0.2, 0.98, 0], GREY)],
     [circle([0.5, 0.5], 0.48, [0.2, 0.2, 0.3, 1]), rect([0.25, 0.3], [0.38, 0.7], RED), rect([0.62, 0.3], [0.75, 0.7], RED),
      rect([0.25, 0.62], [0.75, 0.75], RED), rect([0.25, 0.2], [0.38, 0.3], GREY), rect([0.62, 0.2], [0.75, 0.3], GREY)],
     [tone("sine", 300, 900, 0.25, 0.4)]),
    ("Multiplier", "Score2Multiplier", 15.0,
     [cyl(0.35, 0.1, [0, 0.6, 0], GOLD, [90, 0, 0], 12), box([0.3, 0.08, 0.12], [0, 0.6, 0.04], WHITE, [0, 0, 45]),
      box([0.3, 0.08, 0.12], [0, 0.6, 0.04], WHITE, [0, 0, -45])],
     [circle([0.5, 0.5], 0.48, GOLD), ring([0.5, 0.5], 0.48, 0.42, [0.85, 0.6, 0.1, 1]),
      text("X2", [0.5, 0.5], 0.42, [0.4, 0.25, 0.05, 1])],
     [tone("square", 600, 600, 0.08, 0.3), tone("square", 900, 900, 0.12, 0.3)]),
    ("Invincible", "Invincibility", 10.0,
     [sph(0.38, [0, 0.65, 0], BLUE, 10, 6), sph(0.2, [0, 0.65, 0.24], [0.7, 0.85, 1, 1], 8, 4)],
     [circle([0.5, 0.5], 0.48, [0.15, 0.25, 0.5, 1]), tri([[0.22, 0.22], [0.78, 0.22], [0.5, 0.85]], BLUE),
      rect([0.22, 0.18], [0.78, 0.4], BLUE), text("!", [0.5, 0.45], 0.3, WHITE)],
     [tone("triangle", 400, 800, 0.3, 0.4), tone("triangle", 800, 800, 0.2, 0.3)]),
    ("ExtraLife", "ExtraLife", 1.0,
     [sph(0.2, [-0.14, 0.74, 0], RED, 8, 5), sph(0.2, [0.14, 0.74, 0], RED, 8, 5),
      box([0.34, 0.34, 0.3], [0, 0.55, 0], RED, [0, 0, 45])],
     [circle([0.5, 0.5], 0.48, [0.98, 0.85, 0.88, 1]), circle([0.36, 0.42], 0.16, RED), circle([0.64, 0.42], 0.16, RED),
      tri([[0.21, 0.48], [0.79, 0.48], [0.5, 0.82]], RED), text("+", [0.5, 0.5], 0.24, WHITE)],
     [tone("sine", 500, 500, 0.1, 0.4), tone("sine", 750, 750, 0.1, 0.4), tone("sine", 1000, 1000, 0.15, 0.4)]),
]
refs = []
for name, kind, duration, parts, pic, sound in items:
    objects[name] = powerup(name, kind, duration, name + "Icon", name + "Mesh")
    assets[name + "Mesh"] = mesh(parts)
    assets[name + "Icon"] = icon(pic)
    assets[name + "Sound"] = clip(sound)
    refs.append("@%s:%s" % (name, kind))
assets["Pickup"] = material("Lit")
assets["consumables"] = {"type": "ConsumableDatabase", "fields": {"consumbales": refs}}
write_package("powerups", "consumables", objects, assets)
