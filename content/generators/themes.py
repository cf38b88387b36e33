import math, os, random, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

class Frame:
    def __init__(self, length, angle_deg=0.0):
        self.L = length
        self.A = math.radians(angle_deg)
        self.sigma = 1 if angle_deg >= 0 else -1
        self.R = length / abs(self.A) if angle_deg != 0 else None

    def at(self, s, d):
        if self.R is None:
            return d, s, 0.0
        a = s / self.R
        if self.sigma > 0:
            x = self.R - (self.R - d) * math.cos(a)
            z = (self.R - d) * math.sin(a)
        else:
            x = -(self.R - (self.R + d) * math.cos(a))
            z = (self.R + d) * math.sin(a)
        return x, z, math.degrees(a) * self.sigma

    def scale(self, d):
        return 1.0 if self.R is None else (self.R - self.sigma * d) / self.R

    def strip(self, d, w, h, y, color, s0=0.0, s1=None):
        """A strip of road, kerb or verge at lateral offset d, swept along the segment.

        Its centre line has a point every five units or so, so the world's bend has vertices to
        bend all along it; it reaches a little past both ends of the segment, so that rounded
        joints never open a crack between neighbouring segments."""
        s1 = self.L if s1 is None else s1
        s0, s1 = s0 - 0.03, s1 + 0.03
        sections = max(1, int(math.ceil((s1 - s0) / 5.0)))
        path = []
        for i in range(sections + 1):
            x, z, yaw = self.at(s0 + (s1 - s0) * i / sections, d)
            path.append([round(x, 3), round(z, 3), round(yaw, 3)])
        return [{"primitive": "strip", "width": round(w, 3), "height": round(h, 3), "center": [0, round(y, 3), 0],
                 "color": col(color), "path": path}]

    def place(self, s, d, y=0.0):
        x, z, yaw = self.at(s, d)
        return [x, y, z], yaw

    def path(self, n):
        pts = []
        for i in range(n):
            x, z, yaw = self.at(self.L * i / (n - 1), 0.0)
            pts.append({"name": "P%d" % i, "position": r3([x, 0, z]), "rotation": r3([0, yaw, 0])})
        return pts


def moved(part, offset, yaw):
    """A part placed at offset with the frame's yaw (parts are made around their own origin)."""
    c = part["center"]
    a = math.radians(yaw)
    x = c[0] * math.cos(a) + c[2] * math.sin(a)
    z = -c[0] * math.sin(a) + c[2] * math.cos(a)
    part = dict(part)
    part["center"] = r3([offset[0] + x, offset[1] + c[1], offset[2] + z])
    rot = part.get("rotation", [0, 0, 0])
    if yaw or any(rot):
        part["rotation"] = r3([rot[0], rot[1] + yaw, rot[2]])
    return part


# The road's bed reaches under the kerbs and the pavements' inner edges, and each pavement
# reaches over its verge's inner edge: no gap between them lets the sky through.
def road(f, st):
    parts = []
    parts += f.strip(0, 4.0, 0.2, -0.1, st["base"])
    for lane in (-1, 0, 1):
        parts += f.strip(lane, 0.9, 0.04, 0.02, st["lane"])
    for side in (-1, 1):
        parts += f.strip(side * 1.7, 0.2, 0.3, 0.15, st["railTop"])
    return parts


def day_props(f, rng):
    parts = []
    for side in (-1, 1):
        parts += f.strip(side * 2.6, 1.6, 0.15, 0.075, [0.82, 0.8, 0.76, 1])
        parts += f.strip(side * 6.4, 6.2, 0.05, -0.03, [0.45, 0.72, 0.34, 1])
        s = rng.uniform(1, 4)
        while s < f.L - 2:
            kind = rng.random()
            if kind < 0.45:
                w, h, dpt = rng.uniform(2.5, 3.5), rng.uniform(3, 6), rng.uniform(3.5, 5)
                colr = rng.choice([[0.96, 0.78, 0.62, 1], [0.72, 0.85, 0.93, 1], [0.98, 0.9, 0.6, 1], [0.85, 0.7, 0.85, 1]])
                off, yaw = f.place(s + dpt / 2, side * (4.4 + w / 2))
                parts.append(moved(box([w, h, dpt], [0, h / 2, 0], colr), off, yaw))
                parts.append(moved(box([w + 0.3, 0.25, dpt + 0.3], [0, h + 0.12, 0], [0.55, 0.35, 0.3, 1]), off, yaw))
                parts.append(moved(box([0.05, 1.1, 0.8], [-side * w / 2, 0.55, 0], [0.45, 0.3, 0.2, 1]), off, yaw))
                s += dpt + rng.uniform(1, 2.5)
            else:
                off, yaw = f.place(s, side * rng.uniform(3.7, 4.1))
                parts.append(moved(cyl(0.12, 0.9, [0, 0.45, 0], [0.5, 0.33, 0.2, 1], segments=6), off, yaw))
                parts.append(moved(sph(rng.uniform(0.5, 0.7), [0, 1.3, 0], [0.3, 0.62, 0.25, 1], 7, 4), off, yaw))
                s += rng.uniform(2.5, 4)
    return parts


def night_props(f, rng):
    parts = []
    for side in (-1, 1):
        parts += f.strip(side * 2.6, 1.6, 0.15, 0.075, [0.28, 0.27, 0.33, 1])
        parts += f.strip(side * 6.4, 6.2, 0.05, -0.03, [0.12, 0.12, 0.16, 1])
        s = rng.uniform(0.5, 2)
        lamp = 0
        while s < f.L - 2:
            w, h, dpt = rng.uniform(2.5, 3.5), rng.uniform(5, 10), rng.uniform(3.5, 5)
            colr = rng.choice([[0.16, 0.16, 0.3, 1], [0.22, 0.14, 0.3, 1], [0.12, 0.2, 0.28, 1]])
            off, yaw = f.place(s + dpt / 2, side * (4.4 + w / 2))
            parts.append(moved(box([w, h, dpt], [0, h / 2, 0], colr), off, yaw))
            face = -side * (w / 2 + 0.02)
            for row in range(int((h - 1) / 1.3)):
                for c in (-1, 1):
                    if rng.random() < 0.4:
                        lit = rng.choice([[1.0, 0.86, 0.45, 1], [1.0, 0.95, 0.7, 1], [0.6, 0.85, 1.0, 1]])
                        parts.append(moved(box([0.05, 0.5, 0.55], [face, 1.2 + row * 1.3, c * dpt / 4], lit), off, yaw))
            if rng.random() < 0.35:
                neon = rng.choice([[1.0, 0.25, 0.7, 1], [0.2, 0.95, 0.95, 1]])
                parts.append(moved(box([0.08, 0.35, dpt * 0.7], [face * 1.02, 0.7, 0], neon), off, yaw))
            if lamp % 2 == 0:
                loff, lyaw = f.place(s, side * 2.2)
                parts.append(moved(cyl(0.06, 2.3, [0, 1.15, 0], [0.3, 0.3, 0.35, 1], segments=6), loff, lyaw))
                parts.append(moved(sph(0.2, [0, 2.4, 0], [1.0, 0.9, 0.55, 1], 6, 4), loff, lyaw))
            lamp += 1
            s += dpt + rng.uniform(0.5, 1.5)
    return parts


def segment(name, f, points, obstacles, positions, material="World"):
    return {
        "name": name,
        "components": [{"type": "TrackSegment", "fields": {
            "pathParent": "./Path",
            "possibleObstacles": obstacles,
            "obstaclePositions": positions}}],
        "children": [
            {"name": "Path", "children": f.path(points)},
            {"name": "Scenery", "components": visual(name + "Mesh", material)},
        ],
    }


def obstacle(name, kind, fields, size, center, mesh_name, anim=None, with_audio=True):
    comps = [{"type": "BoxCollider", "fields": {"size": r3(size), "center": r3(center), "isTrigger": True}},
             {"type": kind, "fields": fields}]
    comps += visual(mesh_name, "World")
    if with_audio:
        comps.append({"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}})
    if anim:
        comps.append({"type": "Animation", "fields": {"clip": anim, "playAutomatically": False}})
    return {"name": name, "layer": 9, "components": comps}


def collectible(name, premium, mesh_name, material="World"):
    return {"name": name, "layer": 8, "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.3, "center": [0, 0.5, 0], "isTrigger": True}},
        {"type": "Coin", "fields": {"isPremium": premium}}] + visual(mesh_name, material)}


GOLD, GOLD_DARK, GOLD_LIGHT = [1.0, 0.8, 0.15, 1], [0.8, 0.52, 0.05, 1], [1.0, 0.93, 0.55, 1]


def coin(radius=0.3, y=0.5):
    """The interface's coin in the round: a dark gold rim round a gold face, on each side a fish
    bone stamped in dark gold (spine, three ribs, head and tail) and a glint, laid out as the
    interface's coin picture is (its units, 0..1 with y down, times k). A run shows dozens of
    coins at once, so the face and its marks are flat one-sided polygons (about 140 triangles a
    coin, a third of what thin solids cost) a hair proud of the rim."""
    k = radius / 0.47
    at = lambda u, v: [(u - 0.5) * k, y + (0.5 - v) * k]
    rect = lambda w, h, c, z, rot: disc(math.sqrt(0.5), [c[0], c[1], z], GOLD_DARK, rot, 4, 45, [w, 1, h])
    parts = [cyl(radius, 0.08, [0, y, 0], GOLD_DARK, [90, 0, 0], 16)]
    for side in (-1, 1):
        rot = [90 * side, 0, 0]
        parts.append(disc(0.4 * k, [0, y, side * 0.05], GOLD, rot, 16))
        z = side * 0.055
        parts.append(rect(0.46 * k, 0.06 * k, at(0.47, 0.5), z, rot))
        for u, v0, v1 in ((0.35, 0.36, 0.64), (0.45, 0.34, 0.66), (0.55, 0.36, 0.64)):
            parts.append(rect(0.04 * k, (v1 - v0) * k, at(u, (v0 + v1) / 2), z, rot))
        head = at(0.74, 0.5)
        parts.append(disc(0.07 * k, [head[0], head[1], z], GOLD_DARK, rot, 10))
        # The tail: a triangle pointing at the spine, stretched to the picture's height.
        tail = at(0.205, 0.5)
        parts.append(disc(0.045 * k, [tail[0], tail[1], z], GOLD_DARK, rot, 3, scale=[1, 1, 2.6]))
        glint = at(0.36, 0.24)
        parts.append(disc(0.05 * k, [glint[0], glint[1], side * 0.058], GOLD_LIGHT, rot, 8))
    return parts


def cloud(name, mesh_name, material):
    return {"name": name, "components": visual(mesh_name, material)}


def positions(length):
    # About one obstacle every 12 to 15 units: a run at full speed meets one a second or more apart.
    return {20: [0.6], 25: [0.35, 0.8], 30: [0.3, 0.75], 35: [0.25, 0.55, 0.85], 40: [0.25, 0.55, 0.85]}[length]


def build_theme(st):
    rng = random.Random(st["seed"])
    objects, assets = {}, {}
    B, H, L, P, M = "@Barricade:SimpleBarricade", "@HighBar:AllLaneObstacle", "@LowWall:AllLaneObstacle", \
        "@Patroller:PatrollingObstacle", "@Missile:Missile"
    segs = []
    for (suffix, length, angle, kinds) in st["segments"]:
        name = st["prefix"] + suffix
        f = Frame(length, angle)
        parts = road(f, st) + st["props"](f, rng)
        assets[name + "Mesh"] = mesh(parts)
        obs = [{"B": B, "H": H, "L": L, "P": P, "M": M}[k] for k in kinds]
        objects[name] = segment(name, f, 3 if angle == 0 else 7, obs, positions(length))
        segs.append(name)
    sound = {"impactedSound": "ImpactSound"}
    c = st["obst"]
    # Low enough to jump over at the start of a run; the runner's body stands 1.4 tall.
    objects["Barricade"] = obstacle("Barricade", "SimpleBarricade", sound, [0.85, 0.7, 0.3], [0, 0.35, 0],
                                    "BarricadeMesh", anim="Knock")
    assets["BarricadeMesh"] = mesh([box([0.85, 0.2, 0.12], [0, 0.56, 0], c["stripeA"]),
                                    box([0.85, 0.2, 0.12], [0, 0.3, 0], c["stripeB"]),
                                    box([0.08, 0.7, 0.2], [-0.36, 0.35, 0], c["post"]),
                                    box([0.08, 0.7, 0.2], [0.36, 0.35, 0], c["post"]),
                                    box([0.3, 0.06, 0.4], [-0.36, 0.03, 0], c["post"]),
                                    box([0.3, 0.06, 0.4], [0.36, 0.03, 0], c["post"])])
    assets["Knock"] = {"type": "AnimationClip", "fields": {"length": 0.35, "loop": False, "keys": [
        {"time": 0, "eulerAngles": [0, 0, 0]}, {"time": 0.35, "position": [0, 0, 0.3], "eulerAngles": [80, 0, 0]}]}}
    # A sliding body is half as tall (0.7): the bar starts above it and stops a standing one.
    objects["HighBar"] = obstacle("HighBar", "AllLaneObstacle", sound, [3.2, 0.4, 0.3], [0, 1.0, 0], "HighBarMesh")
    assets["HighBarMesh"] = mesh([box([3.3, 0.4, 0.18], [0, 1.0, 0], c["bar"]),
                                  box([3.3, 0.1, 0.2], [0, 1.0, 0], c["stripeB"]),
                                  box([0.15, 1.5, 0.15], [-1.65, 0.75, 0], c["post"]),
                                  box([0.15, 1.5, 0.15], [1.65, 0.75, 0], c["post"]),
                                  sph(0.1, [-1.65, 1.55, 0], c["light"], 6, 4), sph(0.1, [1.65, 1.55, 0], c["light"], 6, 4)])
    objects["LowWall"] = obstacle("LowWall", "AllLaneObstacle", sound, [3.2, 0.5, 0.4], [0, 0.25, 0], "LowWallMesh")
    assets["LowWallMesh"] = mesh([box([3.3, 0.5, 0.4], [0, 0.25, 0], c["wall"]),
                                  box([3.4, 0.08, 0.5], [0, 0.54, 0], c["wallTop"])] +
                                 [box([0.5, 0.2, 0.02], [x, 0.25, -0.21], c["stripeA"]) for x in (-1.1, 0, 1.1)])
    objects["Patroller"] = obstacle("Patroller", "PatrollingObstacle", dict(sound, minTime=2.0, maxTime=5.0),
                                    [0.8, 0.9, 0.7], [0, 0.45, 0], "PatrollerMesh")
    assets["PatrollerMesh"] = mesh(c["patroller"])
    objects["Missile"] = obstacle("Missile", "Missile", dict(sound, movingSound=["MissileSound"]),
                                  [0.8, 0.9, 1.6], [0, 0.45, 0], "MissileMesh")
    assets["MissileMesh"] = mesh(c["missile"])
    # Unlit, so coins shine gold whichever way they face the light.
    objects["Coin"] = collectible("Coin", False, "CoinMesh", "CoinShine")
    assets["CoinMesh"] = mesh(coin())
    objects["Premium"] = collectible("Premium", True, "PremiumMesh")
    assets["PremiumMesh"] = mesh([sph(0.32, [0, 0.5, 0], st["gem"], 5, 2), sph(0.16, [0, 0.5, 0.2], [1, 1, 1, 1], 4, 2)])
    for i, parts in enumerate(st["clouds"]):
        objects["Cloud%d" % (i + 1)] = cloud("Cloud%d" % (i + 1), "Cloud%dMesh" % (i + 1), "Cloud")
        assets["Cloud%dMesh" % (i + 1)] = mesh(parts)
    assets["SkyMesh"] = st["sky"]
    assets["GroundMesh"] = mesh(st["ground"])
    assets["World"] = material("Lit")
    assets["Sky"] = material("Sky")
    assets["Cloud"] = material("Unlit")
    assets["CoinShine"] = material("Unlit")
    assets["ImpactSound"] = clip([tone("noise", 200, 200, 0.12, 0.5), tone("square", 180, 90, 0.12, 0.35)])
    # A missile's hum loops for as long as it flies, often with another beside it: it stays under
    # the music's bass rather than droning over it.
    assets["MissileSound"] = clip([tone("triangle", 140, 160, 0.5, 0.12)])
    assets[st["iconName"]] = icon(st["icon"])
    zones = []
    for length, names in st["zones"]:
        zones.append({"length": length, "prefabList": ["@" + st["prefix"] + n for n in names]})
    assets["themeData"] = {"type": "ThemeData", "fields": {
        "themeName": st["themeName"], "cost": st["cost"], "premiumCost": st["premiumCost"],
        "themeIcon": st["iconName"], "zones": zones, "collectiblePrefab": "@Coin", "premiumCollectible": "@Premium",
        "cloudPrefabs": ["@Cloud%d" % (i + 1) for i in range(len(st["clouds"]))],
        "cloudMinimumDistance": [0, 20, 15], "cloudSpread": [5, 2, 4], "cloudNumber": 10,
        "skyMesh": "SkyMesh", "UIGroundMesh": "GroundMesh", "fogColor": col(st["fog"])}}
    write_package("themes", st["package"], objects, assets)


def sky_dome(radius, bands, lights=()):
    """An inward-facing dome, coloured by height: bands are (elevation degrees, colour) from the
    lowest up; lights are (azimuth, elevation, size, colour) discs (sun, moon, stars) just inside
    it. The camera sits inside, so every face looks towards the centre."""
    seg = 24
    pos, nrm, cols, idx = [], [], [], []
    for ring, (elev, color) in enumerate(bands):
        e = math.radians(elev)
        for k in range(seg + 1):
            a = 2 * math.pi * k / seg
            p = [radius * math.cos(e) * math.sin(a), radius * math.sin(e), radius * math.cos(e) * math.cos(a)]
            pos.append(r3(p))
            nrm.append(r3([-x / radius for x in p]))
            cols.append(col(color))
    for ring in range(len(bands) - 1):
        for k in range(seg):
            a, b = ring * (seg + 1) + k, ring * (seg + 1) + k + 1
            c, d = a + seg + 1, b + seg + 1
            idx += [a, c, b, b, c, d]
    for (az, el, size, color) in lights:
        a, e = math.radians(az), math.radians(el)
        d = [math.cos(e) * math.sin(a), math.sin(e), math.cos(e) * math.cos(a)]
        right = [math.cos(a), 0, -math.sin(a)]
        up = [d[1] * right[2] - d[2] * right[1], d[2] * right[0] - d[0] * right[2], d[0] * right[1] - d[1] * right[0]]
        centre = [x * radius * 0.97 for x in d]
        first = len(pos)
        pos.append(r3(centre))
        nrm.append(r3([-x for x in d]))
        cols.append(col(color))
        sides = 8 if size > 5 else 4
        for k in range(sides):
            t = 2 * math.pi * k / sides
            pos.append(r3([centre[i] + size * (math.cos(t) * right[i] + math.sin(t) * up[i]) for i in range(3)]))
            nrm.append(r3([-x for x in d]))
            cols.append(col(color))
        for k in range(sides):
            idx += [first, first + 1 + k, first + 1 + (k + 1) % sides]
    # Wind every triangle to face the centre.
    for t in range(0, len(idx), 3):
        pa, pb, pc = (pos[idx[t]], pos[idx[t + 1]], pos[idx[t + 2]])
        u = [pb[i] - pa[i] for i in range(3)]
        v = [pc[i] - pa[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        if sum(n[i] * (pa[i] + pb[i] + pc[i]) for i in range(3)) > 0:
            idx[t + 1], idx[t + 2] = idx[t + 2], idx[t + 1]
    return {"type": "Mesh", "positions": pos, "normals": nrm, "colors": cols, "indices": idx}


def puff(centers, color):
    return [sph(r, c, color, 7, 4) for (c, r) in centers]


SEGMENTS = [
    ("Straight30", 30, 0, "BHP"),
    ("Crossing30", 30, 0, "BHL"),
    ("CurveRight30", 30, 30, "BL"),
    ("Short20", 20, 0, "MB"),
    ("CurveLeft35", 35, -25, "BP"),
    ("Avenue40", 40, 0, "MBHL"),
    ("Bend25", 25, 20, "BPM"),
]

DAY = {
    "package": "day", "themeName": "Day", "prefix": "Day", "seed": 7, "cost": 0, "premiumCost": 0,
    "base": [0.36, 0.36, 0.4, 1], "lane": [0.55, 0.55, 0.6, 1], "rail": [0.9, 0.9, 0.92, 1],
    "railTop": [0.95, 0.45, 0.2, 1], "props": day_props, "segments": SEGMENTS,
    "zones": [(300, ["Straight30", "Crossing30", "CurveRight30", "Short20"]),
              (400, ["CurveLeft35", "Avenue40", "Bend25", "Straight30"])],
    "obst": {"stripeA": [0.95, 0.3, 0.2, 1], "stripeB": [1, 1, 1, 1], "post": [0.35, 0.35, 0.4, 1],
             "bar": [1.0, 0.8, 0.15, 1], "light": [1, 0.3, 0.2, 1], "wall": [0.75, 0.5, 0.35, 1],
             "wallTop": [0.6, 0.6, 0.62, 1],
             "patroller": [box([0.7, 0.5, 0.6], [0, 0.45, 0], [0.25, 0.55, 0.9, 1]),
                           box([0.5, 0.25, 0.4], [0, 0.82, 0], [0.9, 0.9, 0.95, 1]),
                           sph(0.07, [-0.12, 0.85, 0.21], [0.1, 0.1, 0.1, 1], 6, 4),
                           sph(0.07, [0.12, 0.85, 0.21], [0.1, 0.1, 0.1, 1], 6, 4)] +
                          [cyl(0.13, 0.1, [x, 0.13, z], [0.15, 0.15, 0.15, 1], [0, 0, 90], 8)
                           for x in (-0.38, 0.38) for z in (-0.2, 0.2)],
             "missile": [box([0.8, 0.45, 1.5], [0, 0.4, 0], [0.9, 0.2, 0.2, 1]),
                         box([0.7, 0.35, 0.8], [0, 0.8, -0.1], [0.95, 0.95, 1.0, 1]),
                         box([0.2, 0.12, 0.04], [-0.25, 0.45, 0.76], [1, 1, 0.6, 1]),
                         box([0.2, 0.12, 0.04], [0.25, 0.45, 0.76], [1, 1, 0.6, 1])] +
                        [cyl(0.16, 0.12, [x, 0.16, z], [0.1, 0.1, 0.1, 1], [0, 0, 90], 8)
                         for x in (-0.4, 0.4) for z in (-0.5, 0.5)]},
    "gem": [0.6, 0.3, 0.95, 1],
    "clouds": [puff([([0, 0, 0], 1.6), ([1.5, -0.3, 0], 1.2), ([-1.4, -0.4, 0.3], 1.1)], [1, 1, 1, 1]),
               puff([([0, 0, 0], 1.3), ([1.2, 0.2, -0.3], 1.0), ([-1.0, -0.2, 0], 0.9), ([2.1, -0.4, 0], 0.7)],
                    [0.97, 0.98, 1, 1])],
    "sky": sky_dome(400, [(-10, [0.8, 0.9, 0.98, 1]), (0, [0.78, 0.89, 0.98, 1]), (8, [0.66, 0.82, 0.97, 1]),
                          (25, [0.5, 0.72, 0.96, 1]), (55, [0.36, 0.6, 0.93, 1]), (90, [0.28, 0.5, 0.9, 1])],
                    [(25, 30, 22, [1.0, 0.95, 0.7, 1])]),
    "ground": [box([8, 0.1, 8], [0, -0.05, 0], [0.45, 0.72, 0.34, 1]),
               box([3.6, 0.12, 8], [0, -0.03, 0], [0.55, 0.55, 0.6, 1])],
    "fog": [0.73, 0.86, 0.97, 1],
    "iconName": "DayIcon",
    "icon": [circle([0.5, 0.5], 0.48, [0.45, 0.7, 0.97, 1]), rect([0.02, 0.68], [0.98, 0.98], [0.45, 0.72, 0.34, 1]),
             circle([0.5, 0.42], 0.2, [1.0, 0.85, 0.25, 1]),
             tri([[0.38, 0.98], [0.62, 0.98], [0.5, 0.7]], [0.55, 0.55, 0.6, 1]),
             ring([0.5, 0.5], 0.5, 0.45, [1, 1, 1, 1])],
}

NIGHT = {
    "package": "night", "themeName": "Night", "prefix": "Night", "seed": 11, "cost": 3000, "premiumCost": 3,
    "base": [0.1, 0.1, 0.14, 1], "lane": [0.2, 0.2, 0.26, 1], "rail": [0.25, 0.25, 0.3, 1],
    "railTop": [0.2, 0.95, 0.95, 1], "props": night_props, "segments": SEGMENTS,
    "zones": [(350, ["Straight30", "CurveRight30", "Short20", "Crossing30"]),
              (350, ["Avenue40", "CurveLeft35", "Bend25", "Short20"])],
    "obst": {"stripeA": [1.0, 0.25, 0.7, 1], "stripeB": [0.15, 0.15, 0.2, 1], "post": [0.3, 0.3, 0.36, 1],
             "bar": [0.2, 0.95, 0.95, 1], "light": [1.0, 0.3, 0.8, 1], "wall": [0.3, 0.28, 0.4, 1],
             "wallTop": [1.0, 0.85, 0.3, 1],
             "patroller": [cyl(0.35, 0.7, [0, 0.45, 0], [0.85, 0.85, 0.9, 1], segments=10),
                           sph(0.3, [0, 0.85, 0], [0.3, 0.3, 0.4, 1], 8, 4),
                           box([0.4, 0.08, 0.05], [0, 0.9, 0.28], [1.0, 0.2, 0.3, 1]),
                           cyl(0.03, 0.3, [0, 1.2, 0], [0.5, 0.5, 0.5, 1], segments=5),
                           sph(0.06, [0, 1.37, 0], [1.0, 0.2, 0.3, 1], 5, 3)],
             "missile": [box([0.8, 0.55, 1.5], [0, 0.45, 0], [0.95, 0.75, 0.1, 1]),
                         box([0.7, 0.3, 0.7], [0, 0.85, -0.15], [0.15, 0.15, 0.2, 1]),
                         box([0.3, 0.1, 0.2], [0, 1.05, -0.15], [1, 1, 1, 1]),
                         box([0.2, 0.12, 0.04], [-0.25, 0.5, 0.76], [1, 1, 0.8, 1]),
                         box([0.2, 0.12, 0.04], [0.25, 0.5, 0.76], [1, 1, 0.8, 1])] +
                        [cyl(0.16, 0.12, [x, 0.16, z], [0.05, 0.05, 0.05, 1], [0, 0, 90], 8)
                         for x in (-0.4, 0.4) for z in (-0.5, 0.5)]},
    "gem": [0.2, 0.95, 0.6, 1],
    "clouds": [puff([([0, 0, 0], 1.7), ([1.6, -0.3, 0], 1.2), ([-1.5, -0.4, 0.3], 1.1)], [0.3, 0.26, 0.45, 1]),
               puff([([0, 0, 0], 1.2), ([1.3, 0.1, -0.2], 1.0), ([-1.1, -0.2, 0], 0.9)], [0.24, 0.22, 0.38, 1])],
    "sky": sky_dome(400, [(-10, [0.3, 0.15, 0.35, 1]), (0, [0.32, 0.16, 0.36, 1]), (8, [0.22, 0.12, 0.32, 1]),
                          (25, [0.1, 0.07, 0.24, 1]), (55, [0.05, 0.04, 0.15, 1]), (90, [0.03, 0.03, 0.1, 1])],
                    [(-20, 28, 16, [0.95, 0.95, 0.85, 1])] +
                    [((x * 47) % 360, 12 + (x * 29) % 70, 2.6, [1, 1, 0.9, 1]) for x in range(60)]),
    "ground": [box([8, 0.1, 8], [0, -0.05, 0], [0.12, 0.12, 0.16, 1]),
               box([3.6, 0.12, 8], [0, -0.03, 0], [0.2, 0.2, 0.26, 1])],
    "fog": [0.1, 0.08, 0.22, 1],
    "iconName": "NightIcon",
    "icon": [circle([0.5, 0.5], 0.48, [0.08, 0.08, 0.22, 1]),
             rect([0.12, 0.45], [0.3, 0.95], [0.2, 0.18, 0.35, 1]), rect([0.34, 0.3], [0.56, 0.95], [0.25, 0.2, 0.4, 1]),
             rect([0.6, 0.5], [0.85, 0.95], [0.2, 0.18, 0.35, 1]),
             rect([0.38, 0.38], [0.44, 0.44], [1, 0.86, 0.45, 1]), rect([0.46, 0.5], [0.52, 0.56], [1, 0.86, 0.45, 1]),
             rect([0.16, 0.55], [0.22, 0.61], [1, 0.86, 0.45, 1]), rect([0.66, 0.6], [0.72, 0.66], [0.6, 0.85, 1, 1]),
             circle([0.72, 0.24], 0.1, [0.95, 0.95, 0.85, 1]),
             ring([0.5, 0.5], 0.5, 0.45, [0.2, 0.95, 0.95, 1])],
}

build_theme(DAY)
build_theme(NIGHT)
