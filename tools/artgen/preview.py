#!/usr/bin/env python3
"""Renders a skeleton's animations as a strip of frames (for looking at the art, not used by the game).

    python3 tools/artgen/preview.py <build>/art hero out.png [frames-per-animation] [--equip sword shield]
"""
import base64
import json
import math
import os
import subprocess
import sys

from common import SKELETONS


def mat_mul(a, b):
    return [a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]]


def local(x, y, rot, sx, sy):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return [c * sx, s * sx, -s * sy, c * sy, x, y]


def sample(keys, t, fields):
    if not keys:
        return None
    if t <= keys[0]["time"]:
        return [keys[0][f] for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t <= b["time"]:
            if a.get("curve") == "stepped":
                return [a[f] for f in fields]
            u = (t - a["time"]) / max(1e-6, b["time"] - a["time"])
            if a.get("curve") == "smooth":
                u = u * u * (3 - 2 * u)
            return [a[f] + (b[f] - a[f]) * u for f in fields]
    return [keys[-1][f] for f in fields]


def step_value(keys, t, field):
    v = None
    for k in keys:
        if k["time"] <= t + 1e-6:
            v = k[field]
    return v


def duration(anim):
    d = 0
    for tl in anim.get("bones", {}).values():
        for keys in tl.values():
            d = max(d, keys[-1]["time"])
    for tl in anim.get("slots", {}).values():
        for keys in tl.values():
            d = max(d, keys[-1]["time"])
    return d


def pose_svg(sk, art_dir, anim, t, keep, W, H, ox, oy, cache):
    world = {}
    out = []
    for b in sk["bones"]:
        x, y, r = b.get("x", 0), b.get("y", 0), b.get("rotation", 0)
        sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
        tl = (anim or {}).get("bones", {}).get(b["name"], {})
        v = sample(tl.get("rotate"), t, ["angle"])
        if v:
            r += v[0]
        v = sample(tl.get("translate"), t, ["x", "y"])
        if v:
            x, y = x + v[0], y + v[1]
        v = sample(tl.get("scale"), t, ["x", "y"])
        if v:
            sx, sy = sx * v[0], sy * v[1]
        m = local(x, y, r, sx, sy)
        world[b["name"]] = mat_mul(world[b["parent"]], m) if "parent" in b else m
    skin = sk["skins"]["default"]
    for sl in sk["slots"]:
        name = sl.get("attachment")
        tl = (anim or {}).get("slots", {}).get(sl["name"], {})
        if tl.get("attachment"):
            v = step_value(tl["attachment"], t, "name")
            if v is not None or any(k["time"] <= t for k in tl["attachment"]):
                name = v
        if keep is not None and sl["name"] in keep[0] and sl["name"] != keep[1] and sl["name"] not in keep[2]:
            name = None
        if not name:
            continue
        att = skin[sl["name"]][name]
        colour = sl.get("color", "FFFFFFFF")
        if tl.get("color"):
            colour = step_value(tl["color"], t, "color") or colour
        alpha = int(colour[6:8], 16) / 255
        m = mat_mul(world[sl["bone"]], local(att.get("x", 0), att.get("y", 0), att.get("rotation", 0),
                                             att.get("scaleX", 1), att.get("scaleY", 1)))
        m = mat_mul([100, 0, 0, -100, ox, oy], m)
        w, h = att["width"], att["height"]
        img = att["image"]
        if img not in cache:
            with open(os.path.join(art_dir, img + ".png"), "rb") as f:
                cache[img] = base64.b64encode(f.read()).decode()
        out.append(f'<g transform="matrix({",".join(f"{v:.4f}" for v in m)})" opacity="{alpha:.2f}">'
                   f'<image x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" transform="scale(1,-1)" '
                   f'preserveAspectRatio="none" href="data:image/png;base64,{cache[img]}"/></g>')
    return "".join(out)


def main():
    art_dir, name, out = sys.argv[1], sys.argv[2], sys.argv[3]
    n = int(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[4].isdigit() else 6
    keep = None
    if "--equip" in sys.argv:
        i = sys.argv.index("--equip")
        sword, shield = sys.argv[i + 1], sys.argv[i + 2]
        import gear
        tier = sword[25 - 5]
        keep_slots = set(gear.SWORD_SLOTS) | set(gear.SHIELD_SLOTS) | set(gear.EF_SLOTS)
        keep = (keep_slots, None, {sword, shield, "ef00" + tier, "ef00" + tier + "_B"})
    with open(os.path.join(SKELETONS, name + ".json")) as f:
        sk = json.load(f)
    W = int(sys.argv[sys.argv.index("--w") + 1]) if "--w" in sys.argv else 300
    H = int(sys.argv[sys.argv.index("--h") + 1]) if "--h" in sys.argv else 300
    anims = list(sk["animations"].items())
    cache = {}
    body = ""
    for row, (an, a) in enumerate(anims):
        d = duration(a)
        body += f'<text x="4" y="{row * H + 16}" font-size="14" fill="white" font-family="sans-serif">{an} {d:.2f}s</text>'
        for i in range(n):
            t = d * i / max(1, n - 1)
            ox, oy = i * W + W * float(os.environ.get("OX", "0.5")), row * H + H * 0.85
            body += f'<line x1="{i * W}" y1="{oy}" x2="{(i + 1) * W}" y2="{oy}" stroke="#555" />'
            body += pose_svg(sk, art_dir, a, t, keep, W, H, ox, oy, cache)
    total_w, total_h = n * W, len(anims) * H
    svgtxt = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{total_w}" height="{total_h}">'
              f'<rect width="100%" height="100%" fill="#6d8a5a"/>{body}</svg>')
    tmp = out + ".svg"
    with open(tmp, "w") as f:
        f.write(svgtxt)
    subprocess.run(["rsvg-convert", tmp, "-o", out], check=True)
    os.remove(tmp)


if __name__ == "__main__":
    main()
