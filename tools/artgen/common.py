"""Shared helpers for the art generator: SVG wrapping, colours, and writing into assets/."""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "assets", "art")
SKELETONS = os.path.join(ROOT, "assets", "skeletons")

# House palette.
INK = "#1A1626"          # the bold dark outline of every picture
PANEL = "#151A2B"
FRAME = "#232B45"
GOLD = "#FFC200"
WHITE = "#FFFFFF"
ALERT = "#FF4D4D"
GAIN = "#4AF31B"

GRADES = [  # (enum name, colour, letter)
    ("Common", "#A0A4AD", "C"),
    ("Rare", "#3D8BFF", "R"),
    ("Unique", "#A24DFF", "U"),
    ("Legend", "#FFB300", "L"),
    ("Epic", "#FF3B3B", "E"),
]

FONT = "NanumSquareRound"

_written = []


def hex_to_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def shade(h, f):
    """f < 0 darkens towards black, f > 0 lightens towards white."""
    r, g, b = hex_to_rgb(h)
    if f < 0:
        return rgb_to_hex((r * (1 + f), g * (1 + f), b * (1 + f)))
    return rgb_to_hex((r + (255 - r) * f, g + (255 - g) * f, b + (255 - b) * f))


def mix(a, b, t):
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def write(art_id, content):
    path = os.path.join(ART, art_id + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)
    _written.append(art_id)


def written():
    return list(_written)


def write_json(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def text(x, y, s, size, fill=WHITE, stroke=INK, sw=0, anchor="middle", weight="bold", family=FONT):
    st = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" paint-order="stroke"'
          if sw else "")
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-weight="{weight}" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{fill}"{st}>{s}</text>')


def path(d, fill, stroke=INK, sw=3, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if sw else ""
    return f'<path d="{d}" fill="{fill}"{st} {extra}/>'


def circle(cx, cy, r, fill, stroke=INK, sw=3, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ""
    return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="{fill}"{st} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=3, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ""
    return f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" fill="{fill}"{st} {extra}/>'


def rect(x, y, w, h, rx, fill, stroke=INK, sw=3, extra=""):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ""
    return (f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" rx="{rx:.2f}" '
            f'fill="{fill}"{st} {extra}/>')


def poly(points, fill, stroke=INK, sw=3, extra=""):
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if sw else ""
    return f'<polygon points="{pts}" fill="{fill}"{st} {extra}/>'


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def radial(gid, stops):
    """stops: [(offset 0..1, colour, opacity)]"""
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">{s}</radialGradient>'


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def g(body, transform=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}>{body}</g>"
