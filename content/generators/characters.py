import math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

FLOAT, INT, BOOL, TRIGGER = 1, 3, 4, 9
IF, IFNOT, GREATER, LESS, EQUALS = 1, 2, 3, 4, 6

def param(name, kind, **kw):
    p = {"name": name, "type": kind}
    p.update(kw)
    return p

def state(name, length, loop, pose, speedParameter=None, speed=1.0):
    s = {"name": name, "clip": name, "length": length, "loop": loop, "pose": pose}
    if speedParameter: s["speedParameter"] = speedParameter
    if speed != 1.0: s["speed"] = speed
    return s

def trans(frm, to, conds=(), exitTime=None, duration=0.1, toSelf=False):
    t = {"from": frm, "to": to, "duration": duration,
         "conditions": [{"mode": m, "parameter": p, "threshold": th} for (m, p, th) in conds]}
    if toSelf:
        t["canTransitionToSelf"] = True
    if exitTime is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exitTime
    return t

def controller(style):
    return {"type": "AnimatorController", "fields": {
        "parameters": [param("Dead", BOOL), param("Moving", BOOL), param("Jumping", BOOL),
                       param("JumpSpeed", FLOAT, defaultFloat=1.0), param("Sliding", BOOL), param("Hit", TRIGGER),
                       param("RandomIdle", INT)],
        "defaultState": "Start",
        "states": [
            state("Start", 1.6, True, {"bob": 0.02, "swing": 4, "cycles": 1}),
            state("IdleLook", 1.2, False, {"swing": style["look"], "cycles": 1, "lean": -4}),
            state("IdleStretch", 1.4, False, {"squash": 0.25, "lean": 10, "arc": 0.05}),
            state("runStart", 0.3, False, {"lean": 12, "squash": 0.1}),
            # A gallop: body pitched into the run, legs reaching far in diagonal pairs.
            state("Running", 0.45, True, {"bob": style["bob"], "lean": 10, "swing": 38, "cycles": 1}),
            # A leap: nose up, the legs stretched fore and aft at the top of the arc and gathered
            # again for the landing.
            state("Jump", 1.0, False, {"lean": -12, "swing": 48, "cycles": 0.5}, speedParameter="JumpSpeed"),
            # Belly to the ground, head down, legs splayed out front and back.
            state("Slide", 1.0, False, {"offsetY": -0.04, "lean": 8, "squash": 0.48, "swing": 62, "cycles": 0.3},
                  speedParameter="JumpSpeed"),
            state("Hit", 0.6, False, {"lean": -20, "swing": 15, "cycles": 2}),
            state("Death", 1.0, False, {"lean": -85, "offsetY": -0.1, "squash": 0.2}),
        ],
        "transitions": [
            trans("", "Death", [(IF, "Dead", 0)], duration=0.15),
            trans("", "Hit", [(IF, "Hit", 0), (IFNOT, "Dead", 0)], duration=0.05),
            # Near the end of each idle loop: the variant RandomAnimation drew on entry, or the plain
            # idle again (re-entered, so that the next loop draws anew).
            trans("Start", "IdleLook", [(EQUALS, "RandomIdle", 1)], exitTime=0.95, duration=0.2),
            trans("Start", "IdleStretch", [(EQUALS, "RandomIdle", 2)], exitTime=0.95, duration=0.2),
            trans("Start", "Start", [(EQUALS, "RandomIdle", 0)], exitTime=0.95, duration=0.1, toSelf=True),
            trans("IdleLook", "Start", exitTime=1.0, duration=0.2),
            trans("IdleStretch", "Start", exitTime=1.0, duration=0.2),
            trans("runStart", "Running", exitTime=1.0),
            trans("Running", "Jump", [(IF, "Jumping", 0)], duration=0.05),
            trans("Running", "Slide", [(IF, "Sliding", 0)], duration=0.05),
            trans("Jump", "Slide", [(IF, "Sliding", 0)], duration=0.05),
            trans("Jump", "Running", [(IFNOT, "Jumping", 0)]),
            trans("Slide", "Jump", [(IF, "Jumping", 0)], duration=0.05),
            trans("Slide", "Running", [(IFNOT, "Sliding", 0)]),
            trans("Hit", "Running", [(IFNOT, "Dead", 0)], exitTime=1.0),
        ]},
        "behaviours": [
            {"state": "Start", "type": "RandomAnimation", "fields": {"parameter": "RandomIdle", "count": 3}},
            {"state": "Hit", "type": "RestartRunning"},
        ]}

def accessory(name, display, cost, premium, mesh_name, icon_name):
    return {"name": name, "active": False, "components": [
        {"type": "CharacterAccessories", "fields": {"accessoryName": display, "cost": cost, "premiumCost": premium,
                                                     "accessoryIcon": icon_name}}] + visual(mesh_name, "Body")}

def character(c):
    objects, assets = {}, {}
    accs = []
    children = [{"name": "Model", "components": visual("BodyMesh", "Body")}]
    for a in c["accessories"]:
        key = a["key"]
        children.append(accessory(key, a["name"], a["cost"], a["premium"], key + "Mesh", key + "Icon"))
        assets[key + "Mesh"] = mesh(a["mesh"])
        assets[key + "Icon"] = icon(a["icon"])
        accs.append("./" + key)
    objects["character"] = {"name": c["object"], "components": [
        {"type": "Character", "fields": {
            "characterName": c["name"], "cost": c["cost"], "premiumCost": c["premium"], "accessories": accs,
            "animator": ".", "icon": "CharacterIcon", "jumpSound": "JumpSound", "hitSound": "HitSound",
            "deathSound": "DeathSound"}},
        {"type": "Animator", "fields": {"controller": "Animator"}},
        {"type": "CharacterPose", "fields": {"limbTop": LIMB_TOP}}], "children": children}
    assets["BodyMesh"] = mesh(c["body"])
    assets["Animator"] = controller(c["style"])
    assets["Body"] = material("Character")
    assets["CharacterIcon"] = icon(c["icon"])
    assets["JumpSound"] = clip([tone("square", c["voice"], c["voice"] * 2, 0.14, 0.35)])
    assets["HitSound"] = clip([tone("noise", 100, 100, 0.08, 0.5), tone("square", c["voice"] * 1.5, c["voice"] * 0.6, 0.2, 0.4)])
    assets["DeathSound"] = clip([tone("triangle", c["voice"] * 2, c["voice"] * 0.5, 0.5, 0.5),
                                 tone("triangle", c["voice"] * 0.5, c["voice"] * 0.3, 0.3, 0.4)])
    write_package("characters", c["package"], objects, assets)

BLACK = [0.08, 0.08, 0.1, 1]
PINK = [0.98, 0.6, 0.7, 1]
# Model height below which a vertex belongs to a leg (the "Character" shader swings those): every
# body part stays above it, every leg reaches a little past it into the body.
LIMB_TOP = 0.3


def legs(color, paw, x=0.12, zs=(0.19, -0.19), r=0.07):
    """Four legs, thicker at the hip, each on a rounded paw a little ahead of it."""
    parts = []
    for sx in (-1, 1):
        for z in zs:
            parts.append(cyl(r * 0.9, 0.38, [sx * x, 0.19, z], color, segments=8, top=r * 1.1))
            parts.append(ell([r * 1.1, r * 0.7, r * 1.35], [sx * x, 0.045, z + 0.03], paw, 8, 5))
    return parts


def eyes(y, z, spread=0.09, r=0.042):
    return [sph(r, [sx * spread, y, z], BLACK, 8, 5, scale=[1, 1.25, 0.6]) for sx in (-1, 1)]


def ears(x, y, z, radius, height, tilt, outer, inner=None, tip=None):
    """Pointed ears leaning out from the head: a cone each, with its inner face and its tip in
    their own colours (the tip a smaller cone at the top of the same axis)."""
    parts = []
    for sx in (-1, 1):
        rot = [0, 0, sx * -tilt]
        parts.append(cone(radius, height, [sx * x, y, z], outer, rot))
        a = math.radians(sx * -tilt)
        along = lambda d: [sx * x - math.sin(a) * d, y + math.cos(a) * d]
        if inner:
            px, py = along(-0.01)
            parts.append(cone(radius * 0.6, height * 0.7, [px, py, z + radius * 0.45], inner, rot))
        if tip:
            px, py = along(height * 0.3)
            parts.append(cone(radius * 0.52, height * 0.4, [px, py, z], tip, rot))
    return parts


def tail(points, radii, color, tip_color=None, tip=1, segments=8):
    """A tail as one smooth tube through points, tapering by radii: a frustum along each stretch
    and a ball at each joint; the last `tip` stretches in tip_color."""
    parts = []
    for i, (c, r) in enumerate(zip(points, radii)):
        shade = tip_color if tip_color and i > len(points) - 1 - tip else color
        parts.append(sph(r, c, shade, segments, 6))
        if i + 1 == len(points):
            break
        n = points[i + 1]
        d = [n[k] - c[k] for k in range(3)]
        length = math.sqrt(sum(x * x for x in d))
        # The cylinder stands along +y: tipped about x towards +z, then turned about y.
        pitch = math.degrees(math.acos(max(-1.0, min(1.0, d[1] / length))))
        yaw = math.degrees(math.atan2(d[0], d[2]))
        mid = [(c[k] + n[k]) / 2 for k in range(3)]
        parts.append(cyl(r, length, mid, shade, [pitch, yaw, 0], segments, top=radii[i + 1]))
    return parts


def curve(pieces, count):
    """count points spread evenly along a chain of cubic Bezier pieces (each four control points,
    the next starting where the last ends), so that a tube through them bends smoothly."""
    def at(piece, t):
        a, b, c, d = piece
        u = 1 - t
        return [u * u * u * a[k] + 3 * u * u * t * b[k] + 3 * u * t * t * c[k] + t * t * t * d[k] for k in range(3)]
    dense = [at(piece, i / 64) for piece in pieces for i in range(64)] + [list(pieces[-1][3])]
    run = [0.0]
    for p, q in zip(dense, dense[1:]):
        run.append(run[-1] + math.dist(p, q))
    points, j = [], 0
    for i in range(count):
        want = run[-1] * i / (count - 1)
        while j < len(run) - 2 and run[j + 1] < want:
            j += 1
        f = (want - run[j]) / (run[j + 1] - run[j])
        points.append([dense[j][k] + (dense[j + 1][k] - dense[j][k]) * f for k in range(3)])
    return points


def face_icon(bg, head, ear, inner, extra=()):
    return [circle([0.5, 0.5], 0.48, bg),
            tri([[0.2, 0.42], [0.3, 0.1], [0.45, 0.32]], ear), tri([[0.8, 0.42], [0.7, 0.1], [0.55, 0.32]], ear),
            tri([[0.26, 0.36], [0.31, 0.18], [0.4, 0.32]], inner), tri([[0.74, 0.36], [0.69, 0.18], [0.6, 0.32]], inner),
            circle([0.5, 0.56], 0.3, head), circle([0.4, 0.52], 0.045, BLACK), circle([0.6, 0.52], 0.045, BLACK),
            circle([0.5, 0.62], 0.035, PINK)] + list(extra)

WHITE = [0.96, 0.96, 0.97, 1]
GREY = [0.62, 0.62, 0.68, 1]
TAIL_TIP = [0.45, 0.45, 0.52, 1]  # dark enough to read against the white body and a grey road
LIGHT_GREY = [0.8, 0.8, 0.84, 1]  # the icon's ears: a face seen small needs less contrast
# Out of the rump, back and a little down, round to the right and up, the tip curling in over the
# back: one smooth arc, so that no joint reads as an elbow from any side.
CAT_TAIL = curve([[[0, 0.68, -0.32], [0.02, 0.63, -0.5], [0.15, 0.64, -0.64], [0.23, 0.8, -0.65]],
                  [[0.23, 0.8, -0.65], [0.29, 0.92, -0.66], [0.31, 1.07, -0.6], [0.23, 1.12, -0.5]]], 16)
cat = {
    "package": "whitecat", "object": "WhiteCat", "name": "White Cat", "cost": 0, "premium": 0, "voice": 520,
    "style": {"look": 25, "bob": 0.06},
    # From behind: a rounded back, haunches, a round head with pointed ears,
    # and a tail sweeping out to the right and curling up, grey at the tip (straight up it would
    # cross the head as seen from the camera, above and behind).
    "body": [ell([0.21, 0.19, 0.34], [0, 0.54, -0.02], WHITE), ell([0.17, 0.18, 0.16], [0, 0.6, 0.2], WHITE),
             ell([0.1, 0.14, 0.15], [-0.11, 0.5, -0.2], WHITE), ell([0.1, 0.14, 0.15], [0.11, 0.5, -0.2], WHITE),
             ell([0.24, 0.21, 0.23], [0, 0.9, 0.33], WHITE), ell([0.09, 0.07, 0.07], [-0.09, 0.83, 0.48], WHITE),
             ell([0.09, 0.07, 0.07], [0.09, 0.83, 0.48], WHITE), ell([0.08, 0.05, 0.05], [0, 0.83, 0.54], WHITE),
             sph(0.03, [0, 0.865, 0.585], PINK, 6, 4)] +
            ears(0.13, 1.1, 0.3, 0.085, 0.19, 18, WHITE, PINK, GREY) + eyes(0.94, 0.53) +
            tail(CAT_TAIL, [0.08 - 0.046 * (i / (len(CAT_TAIL) - 1)) ** 1.3 for i in range(len(CAT_TAIL))],
                 WHITE, TAIL_TIP, 3, segments=10) + legs(WHITE, GREY),
    "icon": face_icon([0.55, 0.75, 0.95, 1], WHITE, LIGHT_GREY, PINK),
    "accessories": [
        {"key": "TopHat", "name": "Top Hat", "cost": 400, "premium": 0,
         "mesh": [cyl(0.22, 0.03, [0, 1.1, 0.3], BLACK, segments=12), cyl(0.14, 0.24, [0, 1.23, 0.3], BLACK, segments=12),
                  cyl(0.145, 0.05, [0, 1.14, 0.3], [0.85, 0.15, 0.2, 1], segments=12)],
         "icon": [circle([0.5, 0.5], 0.48, [0.9, 0.85, 0.7, 1]), rect([0.2, 0.68], [0.8, 0.76], BLACK),
                  rect([0.32, 0.24], [0.68, 0.7], BLACK), rect([0.32, 0.58], [0.68, 0.66], [0.85, 0.15, 0.2, 1])]},
        {"key": "RedScarf", "name": "Red Scarf", "cost": 300, "premium": 0,
         "mesh": [cyl(0.24, 0.1, [0, 0.72, 0.26], [0.9, 0.15, 0.15, 1], [20, 0, 0], 10),
                  box([0.1, 0.3, 0.04], [0.12, 0.55, 0.45], [0.9, 0.15, 0.15, 1], [10, 0, -10])],
         "icon": [circle([0.5, 0.5], 0.48, [0.95, 0.9, 0.8, 1]), rect([0.18, 0.38], [0.82, 0.52], [0.9, 0.15, 0.15, 1]),
                  rect([0.55, 0.5], [0.68, 0.85], [0.9, 0.15, 0.15, 1])]},
        {"key": "Sunglasses", "name": "Sunglasses", "cost": 600, "premium": 2,
         "mesh": [box([0.13, 0.08, 0.03], [-0.1, 0.93, 0.58], BLACK), box([0.13, 0.08, 0.03], [0.1, 0.93, 0.58], BLACK),
                  box([0.08, 0.02, 0.02], [0, 0.95, 0.58], BLACK)],
         "icon": [circle([0.5, 0.5], 0.48, [0.6, 0.85, 0.95, 1]), rect([0.16, 0.42], [0.45, 0.6], BLACK),
                  rect([0.55, 0.42], [0.84, 0.6], BLACK), rect([0.45, 0.45], [0.55, 0.49], BLACK)]},
    ],
}

ORANGE = [0.95, 0.5, 0.15, 1]
CREAM = [1.0, 0.93, 0.82, 1]
fox = {
    "package": "gingerfox", "object": "GingerFox", "name": "Ginger Fox", "cost": 2400, "premium": 0, "voice": 440,
    "style": {"look": 35, "bob": 0.05},
    # From behind: a slim orange back, tall black-tipped ears and a big bushy tail with a cream tip.
    "body": [ell([0.19, 0.18, 0.36], [0, 0.54, -0.02], ORANGE), ell([0.15, 0.16, 0.14], [0, 0.6, 0.22], CREAM),
             ell([0.09, 0.13, 0.15], [-0.1, 0.5, -0.2], ORANGE), ell([0.09, 0.13, 0.15], [0.1, 0.5, -0.2], ORANGE),
             ell([0.21, 0.19, 0.2], [0, 0.88, 0.3], ORANGE), ell([0.13, 0.07, 0.1], [0, 0.8, 0.4], CREAM),
             cone(0.1, 0.24, [0, 0.84, 0.56], ORANGE, [90, 0, 0], 10), sph(0.04, [0, 0.84, 0.67], BLACK, 6, 4)] +
            ears(0.12, 1.14, 0.28, 0.1, 0.27, 14, ORANGE, CREAM, BLACK) + eyes(0.93, 0.48, 0.095, 0.04) +
            tail([[0, 0.6, -0.36], [0.05, 0.66, -0.52], [0.12, 0.76, -0.64], [0.19, 0.88, -0.69], [0.23, 0.99, -0.69]],
                 [0.08, 0.11, 0.125, 0.115, 0.08], ORANGE, CREAM, 1) + legs(BLACK, BLACK, r=0.065),
    "icon": face_icon([0.35, 0.65, 0.4, 1], ORANGE, ORANGE, BLACK, [circle([0.5, 0.68], 0.12, CREAM), circle([0.5, 0.64], 0.035, BLACK)]),
    "accessories": [
        {"key": "ExplorerHat", "name": "Explorer Hat", "cost": 500, "premium": 1,
         "mesh": [cyl(0.26, 0.03, [0, 1.08, 0.3], [0.8, 0.7, 0.45, 1], segments=12),
                  sph(0.17, [0, 1.12, 0.3], [0.8, 0.7, 0.45, 1], 10, 5), cyl(0.175, 0.04, [0, 1.12, 0.3], [0.45, 0.3, 0.15, 1], segments=12)],
         "icon": [circle([0.5, 0.5], 0.48, [0.55, 0.8, 0.55, 1]), rect([0.14, 0.6], [0.86, 0.68], [0.8, 0.7, 0.45, 1]),
                  circle([0.5, 0.6], 0.22, [0.8, 0.7, 0.45, 1]), rect([0.28, 0.52], [0.72, 0.6], [0.45, 0.3, 0.15, 1])]},
        {"key": "GreenBandana", "name": "Green Bandana", "cost": 350, "premium": 0,
         "mesh": [cyl(0.23, 0.08, [0, 0.7, 0.28], [0.2, 0.7, 0.3, 1], [15, 0, 0], 10),
                  wedge([0.22, 0.04, 0.18], [0, 0.62, 0.48], [0.2, 0.7, 0.3, 1], [0, 180, 0])],
         "icon": [circle([0.5, 0.5], 0.48, [0.95, 0.85, 0.7, 1]), rect([0.18, 0.35], [0.82, 0.48], [0.2, 0.7, 0.3, 1]),
                  tri([[0.3, 0.48], [0.7, 0.48], [0.5, 0.78]], [0.2, 0.7, 0.3, 1])]},
    ],
}

PANDA_W = [0.97, 0.97, 0.95, 1]
panda = {
    "package": "pandapip", "object": "PandaPip", "name": "Panda Pip", "cost": 4500, "premium": 5, "voice": 330,
    "style": {"look": 18, "bob": 0.08},
    # From behind: a round white body under a black shoulder band, round black ears on a big round
    # head, a stubby white tail and sturdy black legs.
    "body": [ell([0.26, 0.25, 0.33], [0, 0.58, 0], PANDA_W), ell([0.27, 0.16, 0.15], [0, 0.68, 0.12], BLACK),
             ell([0.2, 0.2, 0.16], [0, 0.68, 0.22], PANDA_W),
             ell([0.27, 0.24, 0.24], [0, 0.98, 0.28], PANDA_W),
             sph(0.1, [-0.19, 1.19, 0.25], BLACK, 8, 6, scale=[1, 1, 0.6]),
             sph(0.1, [0.19, 1.19, 0.25], BLACK, 8, 6, scale=[1, 1, 0.6]),
             ell([0.075, 0.09, 0.04], [-0.1, 1.0, 0.49], BLACK, 8, 5, [0, 0, -25]),
             ell([0.075, 0.09, 0.04], [0.1, 1.0, 0.49], BLACK, 8, 5, [0, 0, 25]),
             sph(0.025, [-0.1, 1.01, 0.525], WHITE, 5, 3), sph(0.025, [0.1, 1.01, 0.525], WHITE, 5, 3),
             ell([0.1, 0.07, 0.06], [0, 0.9, 0.47], PANDA_W), sph(0.045, [0, 0.92, 0.53], BLACK, 6, 4),
             sph(0.08, [0, 0.62, -0.34], PANDA_W, 8, 5)] +
            legs(BLACK, BLACK, x=0.15, zs=(0.18, -0.18), r=0.09),
    "icon": [circle([0.5, 0.5], 0.48, [0.95, 0.75, 0.8, 1]), circle([0.27, 0.28], 0.12, BLACK), circle([0.73, 0.28], 0.12, BLACK),
             circle([0.5, 0.56], 0.32, PANDA_W), circle([0.38, 0.52], 0.08, BLACK), circle([0.62, 0.52], 0.08, BLACK),
             circle([0.38, 0.51], 0.025, WHITE), circle([0.62, 0.51], 0.025, WHITE), circle([0.5, 0.67], 0.05, BLACK)],
    "accessories": [
        {"key": "BowTie", "name": "Bow Tie", "cost": 450, "premium": 0,
         "mesh": [wedge([0.14, 0.14, 0.05], [-0.08, 0.75, 0.36], [0.2, 0.4, 0.95, 1], [0, 0, 90]),
                  wedge([0.14, 0.14, 0.05], [0.08, 0.75, 0.36], [0.2, 0.4, 0.95, 1], [0, 0, -90]),
                  sph(0.04, [0, 0.75, 0.37], [0.15, 0.3, 0.8, 1], 6, 3)],
         "icon": [circle([0.5, 0.5], 0.48, [0.95, 0.95, 0.85, 1]),
                  tri([[0.15, 0.3], [0.15, 0.7], [0.5, 0.5]], [0.2, 0.4, 0.95, 1]),
                  tri([[0.85, 0.3], [0.85, 0.7], [0.5, 0.5]], [0.2, 0.4, 0.95, 1]), circle([0.5, 0.5], 0.08, [0.15, 0.3, 0.8, 1])]},
        {"key": "Beanie", "name": "Beanie", "cost": 700, "premium": 2,
         "mesh": [sph(0.27, [0, 1.08, 0.28], [0.95, 0.75, 0.1, 1], 10, 5), cyl(0.28, 0.08, [0, 1.04, 0.28], [0.9, 0.3, 0.2, 1], segments=12),
                  sph(0.08, [0, 1.36, 0.28], [0.9, 0.3, 0.2, 1], 6, 4)],
         "icon": [circle([0.5, 0.5], 0.48, [0.6, 0.8, 0.95, 1]), circle([0.5, 0.62], 0.3, [0.95, 0.75, 0.1, 1]),
                  rect([0.18, 0.62], [0.82, 0.74], [0.9, 0.3, 0.2, 1]), circle([0.5, 0.28], 0.08, [0.9, 0.3, 0.2, 1])]},
        {"key": "Headphones", "name": "Headphones", "cost": 900, "premium": 3,
         "mesh": [cyl(0.09, 0.08, [-0.3, 0.94, 0.28], [0.2, 0.2, 0.25, 1], [0, 0, 90], 10),
                  cyl(0.09, 0.08, [0.3, 0.94, 0.28], [0.2, 0.2, 0.25, 1], [0, 0, 90], 10),
                  box([0.62, 0.05, 0.06], [0, 1.24, 0.28], [0.95, 0.3, 0.5, 1]),
                  box([0.05, 0.3, 0.06], [-0.3, 1.09, 0.28], [0.95, 0.3, 0.5, 1]),
                  box([0.05, 0.3, 0.06], [0.3, 1.09, 0.28], [0.95, 0.3, 0.5, 1])],
         "icon": [circle([0.5, 0.5], 0.48, [0.85, 0.95, 0.85, 1]), ring([0.5, 0.55], 0.32, 0.25, [0.95, 0.3, 0.5, 1]),
                  rect([0.12, 0.5], [0.26, 0.78], [0.2, 0.2, 0.25, 1]),
                  rect([0.74, 0.5], [0.88, 0.78], [0.2, 0.2, 0.25, 1])]},
    ],
}

for c in (cat, fox, panda):
    character(c)
