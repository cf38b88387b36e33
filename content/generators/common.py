import json, math, os, random

# Where the packages go: the shipped ones, or a scratch folder when the build checks them.
ROOT = os.environ.get('TRILANE_CONTENT_OUT') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'packages')

def r3(v):
    return [round(float(x), 3) for x in v]

def col(c):
    return [round(float(x), 3) for x in c]

def box(size, center, color, rot=None):
    p = {"primitive": "box", "size": r3(size), "center": r3(center), "color": col(color)}
    if rot: p["rotation"] = r3(rot)
    return p

def cyl(radius, height, center, color, rot=None, segments=10, top=None, scale=None):
    p = {"primitive": "cylinder", "radius": round(radius, 3), "height": round(height, 3), "segments": segments,
         "center": r3(center), "color": col(color)}
    if top is not None: p["radiusTop"] = round(top, 3)
    if rot: p["rotation"] = r3(rot)
    if scale: p["scale"] = r3(scale)
    return p

def cone(radius, height, center, color, rot=None, segments=8):
    return cyl(radius, height, center, color, rot, segments, top=0)

def sph(radius, center, color, segments=10, rings=6, rot=None, scale=None):
    p = {"primitive": "sphere", "radius": round(radius, 3), "segments": segments, "rings": rings,
         "center": r3(center), "color": col(color)}
    if rot: p["rotation"] = r3(rot)
    if scale: p["scale"] = r3(scale)
    return p

def ell(semi, center, color, segments=12, rings=8, rot=None):
    """An ellipsoid with these semi-axes: rounded bodies and heads read better than boxes."""
    return sph(1.0, center, color, segments, rings, rot, scale=semi)

def wedge(size, center, color, rot=None):
    p = {"primitive": "wedge", "size": r3(size), "center": r3(center), "color": col(color)}
    if rot: p["rotation"] = r3(rot)
    return p

def disc(radius, center, color, rot=None, segments=16, start=0, scale=None):
    """A flat one-sided polygon facing +y before rot: a mark stamped on a face for n - 2 triangles."""
    p = {"primitive": "disc", "radius": round(radius, 3), "segments": segments, "center": r3(center),
         "color": col(color)}
    if start: p["startAngle"] = round(start, 3)
    if rot: p["rotation"] = r3(rot)
    if scale: p["scale"] = r3(scale)
    return p

def mesh(parts):
    return {"type": "Mesh", "generate": parts}

def icon(shapes, background=(0, 0, 0, 0), size=64):
    return {"type": "Sprite", "icon": {"size": size, "background": col(background), "round": True, "shapes": shapes}}

def circle(c, r, color): return {"shape": "circle", "center": list(c), "radius": r, "color": col(color)}
def ring(c, r, inner, color): return {"shape": "ring", "center": list(c), "radius": r, "inner": inner, "color": col(color)}
def rect(a, b, color): return {"shape": "rect", "min": list(a), "max": list(b), "color": col(color)}
def tri(p, color): return {"shape": "triangle", "points": [list(x) for x in p], "color": col(color)}
def text(t, c, h, color): return {"shape": "text", "text": t, "center": list(c), "height": h, "color": col(color)}

def clip(tones, frequency=22050):
    return {"type": "AudioClip", "generate": {"frequency": frequency, "tones": tones}}

def tone(wave, a, b, d, v=0.5, decay=None):
    t = {"wave": wave, "from": a, "to": b, "duration": d, "volume": v}
    if decay:
        t["decay"] = decay
    return t

def visual(mesh_name, material):
    return [{"type": "MeshFilter", "fields": {"sharedMesh": mesh_name}},
            {"type": "MeshRenderer", "fields": {"sharedMaterials": [material]}}]

def material(shader, color=(1, 1, 1, 1)):
    return {"type": "Material", "fields": {"shader": shader, "color": col(color)}}

def write_package(group, name, objects, assets):
    folder = os.path.join(ROOT, group, name)
    os.makedirs(os.path.join(folder, 'objects'), exist_ok=True)
    os.makedirs(os.path.join(folder, 'assets'), exist_ok=True)
    for sub in ('objects', 'assets'):
        for f in os.listdir(os.path.join(folder, sub)):
            os.remove(os.path.join(folder, sub, f))
    with open(os.path.join(folder, 'package.json'), 'w') as f:
        f.write('{}\n')
    for k, v in objects.items():
        with open(os.path.join(folder, 'objects', k + '.json'), 'w') as f:
            json.dump(v, f, indent=1)
            f.write('\n')
    for k, v in assets.items():
        with open(os.path.join(folder, 'assets', k + '.json'), 'w') as f:
            json.dump(v, f, indent=1)
            f.write('\n')
