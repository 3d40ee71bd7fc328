"""Battlefield backgrounds: 24.1 units (2410 px) wide so copies laid side by side tile without a seam.

Each kind has three layers (far, mid, ground) and a composite of the three ("backgrounds/stage_grassland"). The ground line, where
characters stand at y = 0, is GROUND_Y px from the top of the picture; below it lies the walkable ground.
"""
import math
import random

from common import GOLD, INK, circle, ellipse, path, poly, rect, shade, star_points, svg, write

W, H = 2410, 1280
GROUND_Y = 800


def ridge(base, waves, fill, stroke=INK, sw=3, bottom=H, step=10):
    """A silhouette whose top is a sum of sines with whole periods across the width (so it tiles)."""
    pts = []
    for x in range(-3 * step, W + 4 * step, step):
        y = base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for a, k, ph in waves)
        pts.append((x, y))
    d = f"M{pts[0][0]} {bottom + 10} L{pts[0][0]} {pts[0][1]:.1f} " + " ".join(f"L{x:.0f} {y:.1f}" for x, y in pts) + \
        f" L{pts[-1][0]} {bottom + 10} Z"
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if sw else ""
    return f'<path d="{d}" fill="{fill}"{st}/>'


def wrap(x, width, draw):
    """Draws an element and its copy across the seam when it overlaps an edge."""
    one = draw(x)
    out = one
    if x - width < 0:
        out += f'<g transform="translate({W} 0)">{one}</g>'
    if x + width > W:
        out += f'<g transform="translate({-W} 0)">{one}</g>'
    return out


def scatter(rng, n, margin=0):
    xs = sorted(rng.uniform(0, W) for _ in range(n))
    return xs


# ------------------------------------------------------------------ elements
def cloud(x, y, s, col="#FFFFFF"):
    return (ellipse(x, y, 70 * s, 28 * s, col, sw=0) + ellipse(x - 40 * s, y + 6 * s, 44 * s, 22 * s, col, sw=0)
            + ellipse(x + 44 * s, y + 8 * s, 40 * s, 20 * s, col, sw=0) + ellipse(x + 6 * s, y - 18 * s, 40 * s, 26 * s, col, sw=0))


def tree(x, y, s, leaf, trunk="#7A4A2A"):
    out = rect(x - 10 * s, y - 90 * s, 20 * s, 92 * s, 6 * s, trunk, sw=3)
    out += circle(x, y - 130 * s, 62 * s, leaf, sw=3) + circle(x - 46 * s, y - 100 * s, 42 * s, leaf, sw=3)
    out += circle(x + 46 * s, y - 104 * s, 44 * s, leaf, sw=3)
    out += circle(x - 20 * s, y - 150 * s, 30 * s, shade(leaf, 0.22), sw=0)
    out += circle(x + 30 * s, y - 90 * s, 30 * s, shade(leaf, -0.18), sw=0)
    return out


def pine(x, y, s, leaf, snow=False):
    out = rect(x - 8 * s, y - 30 * s, 16 * s, 32 * s, 4, "#5A3A22", sw=3)
    for i, (w, top) in enumerate([(70, 40), (56, 90), (40, 136)]):
        pts = [(x - w * s, y - (top - 10) * s), (x, y - (top + 70) * s), (x + w * s, y - (top - 10) * s)]
        out += poly(pts, leaf, sw=3)
        out += poly([(x, y - (top + 70) * s), (x + w * s, y - (top - 10) * s), (x, y - (top - 6) * s)], shade(leaf, -0.2), sw=0)
        if snow:
            out += poly([(x - w * 0.45 * s, y - (top + 30) * s), (x, y - (top + 70) * s), (x + w * 0.45 * s, y - (top + 30) * s)],
                        "#F4FAFF", sw=0)
    return out


def bush(x, y, s, col):
    return (circle(x - 26 * s, y - 14 * s, 26 * s, col, sw=3) + circle(x + 22 * s, y - 16 * s, 28 * s, col, sw=3)
            + circle(x, y - 30 * s, 30 * s, col, sw=3) + rect(x - 50 * s, y - 12 * s, 100 * s, 14 * s, 0, col, sw=0)
            + circle(x - 6 * s, y - 38 * s, 12 * s, shade(col, 0.25), sw=0))


def rock(x, y, s, col):
    out = poly([(x - 50 * s, y), (x - 38 * s, y - 40 * s), (x - 4 * s, y - 58 * s), (x + 36 * s, y - 44 * s), (x + 54 * s, y)], col, sw=3)
    out += poly([(x - 4 * s, y - 58 * s), (x + 36 * s, y - 44 * s), (x + 54 * s, y), (x + 10 * s, y)], shade(col, -0.2), sw=0)
    return out


def crystal(x, y, s, col):
    out = ""
    for dx, h, a in ((-22, 70, -14), (0, 110, 0), (24, 80, 16)):
        cx = x + dx * s
        pts = [(cx - 12 * s, y), (cx - 12 * s, y - h * s * 0.75), (cx, y - h * s), (cx + 12 * s, y - h * s * 0.75), (cx + 12 * s, y)]
        body = poly(pts, col, sw=3) + poly([(cx - 12 * s, y), (cx - 12 * s, y - h * s * 0.75), (cx, y - h * s), (cx, y)], shade(col, 0.35), sw=0)
        out += f'<g transform="rotate({a} {cx:.1f} {y:.1f})">{body}</g>'
    return ellipse(x, y - 40 * s, 70 * s, 60 * s, col, sw=0, extra='opacity="0.18"') + out


def mountain(x, y, s, col, snowcap):
    pts = [(x - 260 * s, y), (x - 40 * s, y - 300 * s), (x + 20 * s, y - 270 * s), (x + 280 * s, y)]
    out = poly(pts, col, sw=3) + poly([(x - 40 * s, y - 300 * s), (x + 20 * s, y - 270 * s), (x + 280 * s, y), (x + 40 * s, y)],
                                     shade(col, -0.15), sw=0)
    if snowcap:
        out += poly([(x - 110 * s, y - 205 * s), (x - 40 * s, y - 300 * s), (x + 20 * s, y - 270 * s), (x + 90 * s, y - 200 * s),
                     (x + 30 * s, y - 215 * s), (x - 20 * s, y - 190 * s), (x - 60 * s, y - 215 * s)], "#F4FAFF", sw=2)
    return out


def pillar(x, y, s, col, broken=False):
    h = 330 * s if not broken else 200 * s
    out = rect(x - 34 * s, y - h, 68 * s, h, 4, col, sw=3) + rect(x - 46 * s, y - 24 * s, 92 * s, 24 * s, 4, shade(col, -0.15), sw=3)
    for dx in (-16, 0, 16):
        out += path(f"M{x + dx * s:.1f} {y - h + 20:.1f} V{y - 30 * s:.1f}", "none", stroke=shade(col, -0.2), sw=3)
    if broken:
        out += poly([(x - 34 * s, y - h), (x - 10 * s, y - h - 24 * s), (x + 8 * s, y - h - 6 * s), (x + 34 * s, y - h - 30 * s),
                     (x + 34 * s, y - h)], col, sw=3)
    else:
        out += rect(x - 48 * s, y - h - 26 * s, 96 * s, 28 * s, 4, shade(col, -0.15), sw=3)
    return out


def torch(x, y, s):
    out = circle(x, y - 60 * s, 60 * s, "#FFB300", sw=0, extra='opacity="0.16"')
    out += rect(x - 5 * s, y - 50 * s, 10 * s, 50 * s, 3, "#5A3A22", sw=2.5)
    out += path(f"M{x} {y - 96 * s} C{x - 18 * s} {y - 70 * s} {x - 10 * s} {y - 52 * s} {x} {y - 50 * s} "
                f"C{x + 10 * s} {y - 52 * s} {x + 18 * s} {y - 70 * s} {x} {y - 96 * s} Z", "#FF8A1F", sw=2.5)
    out += ellipse(x, y - 62 * s, 5 * s, 9 * s, "#FFF3A0", sw=0)
    return out


def stalactite(x, y, s, col):
    return poly([(x - 30 * s, y), (x, y + 120 * s), (x + 30 * s, y)], col, sw=3) + poly(
        [(x, y + 120 * s), (x + 30 * s, y), (x + 6 * s, y)], shade(col, -0.2), sw=0)


def coin_pile(x, y, s):
    out = ellipse(x, y - 10 * s, 110 * s, 40 * s, "#D98A00", sw=3) + ellipse(x, y - 30 * s, 80 * s, 40 * s, GOLD, sw=3)
    out += ellipse(x, y - 50 * s, 40 * s, 26 * s, "#FFD84A", sw=3)
    for dx, dy in ((-50, -24), (30, -40), (60, -16), (-10, -62)):
        out += ellipse(x + dx * s, y + dy * s, 12 * s, 7 * s, "#FFF3A0", sw=2)
    return out


def chest(x, y, s):
    return (rect(x - 50 * s, y - 60 * s, 100 * s, 60 * s, 6, "#9C5A2A", sw=3) + rect(x - 50 * s, y - 80 * s, 100 * s, 26 * s, 10, "#B36A32", sw=3)
            + rect(x - 50 * s, y - 58 * s, 100 * s, 8 * s, 0, "#C9A227", sw=2) + rect(x - 10 * s, y - 62 * s, 20 * s, 22 * s, 3, GOLD, sw=2.5))


def rune_stone(x, y, s, col, glow):
    out = path(f"M{x - 40 * s} {y} L{x - 34 * s} {y - 190 * s} Q{x} {y - 220 * s} {x + 34 * s} {y - 190 * s} L{x + 40 * s} {y} Z", col, sw=3)
    out += path(f"M{x} {y - 170 * s} V{y - 60 * s} M{x - 16 * s} {y - 140 * s} L{x + 16 * s} {y - 110 * s} "
                f"M{x + 16 * s} {y - 140 * s} L{x - 16 * s} {y - 110 * s}", "none", stroke=glow, sw=5)
    out += circle(x, y - 110 * s, 50 * s, glow, sw=0, extra='opacity="0.12"')
    return out


def bookshelf(x, y, s):
    out = rect(x - 70 * s, y - 260 * s, 140 * s, 260 * s, 4, "#4A2C1A", sw=3)
    cols = ["#A24DFF", "#3D8BFF", "#FF3B3B", "#FFB300", "#4AF31B", "#2ED3F0"]
    for row in range(4):
        yy = y - 250 * s + row * 62 * s
        xx = x - 62 * s
        i = row
        while xx < x + 56 * s:
            w = (14 + (i * 7) % 10) * s
            out += rect(xx, yy + 6 * s, w, 50 * s, 2, cols[i % len(cols)], sw=2)
            xx += w + 2 * s
            i += 1
        out += rect(x - 70 * s, yy + 56 * s, 140 * s, 6 * s, 0, "#2A1A10", sw=0)
    return out


def lava_pool(x, y, s):
    return (ellipse(x, y, 160 * s, 30 * s, "#FF6A00", sw=3) + ellipse(x - 20 * s, y - 4 * s, 100 * s, 16 * s, "#FFB300", sw=0)
            + ellipse(x + 40 * s, y - 6 * s, 30 * s, 6 * s, "#FFF3A0", sw=0))


def flower(x, y, s, col):
    return (path(f"M{x} {y} V{y - 22 * s}", "none", stroke="#2E7D2E", sw=3)
            + poly(star_points(x, y - 26 * s, 9 * s, 5 * s, 5), col, sw=2) + circle(x, y - 26 * s, 3 * s, "#FFE27A", sw=0))


# ------------------------------------------------------------------ scenes
def ground_band(top_col, body_col, rng, stripe_col=None, waves=None):
    waves = waves or [(6, 7, 0.3), (4, 13, 1.1)]
    out = ridge(GROUND_Y - 40, waves, body_col)
    out += ridge(GROUND_Y - 40, waves, top_col, sw=0, bottom=GROUND_Y + 10)
    out += ridge(GROUND_Y + 10, [(3, 9, 0.5)], body_col, sw=0, bottom=H)
    if stripe_col:
        for i in range(5):
            y = GROUND_Y + 60 + i * 90
            out += ridge(y, [(10, 3 + i, i * 0.7), (6, 11, i)], stripe_col, sw=0, bottom=y + 24 + i * 6)
    return out


def pebbles(rng, n, col, y0=GROUND_Y + 30, y1=H - 40):
    out = ""
    for _ in range(n):
        x, y, r = rng.uniform(0, W), rng.uniform(y0, y1), rng.uniform(6, 16)
        out += wrap(x, r, lambda xx: ellipse(xx, y, r * 1.6, r, col, sw=2))
    return out


def scene(kind):
    rng = random.Random(kind)
    far = mid = gnd = ""
    if kind == "A":   # grassland
        far = rect(0, 0, W, H, 0, "#8FD3FF", sw=0) + rect(0, 0, W, 260, 0, "#7CC6FA", sw=0)
        for x in scatter(rng, 7):
            y, s = rng.uniform(90, 300), rng.uniform(0.8, 1.5)
            far += wrap(x, 140 * s, lambda xx: cloud(xx, y, s))
        far += ridge(560, [(40, 2, 0.4), (24, 5, 1.3)], "#9ED38A", sw=3)
        far += ridge(640, [(30, 3, 2.1), (18, 7, 0.2)], "#7CC46A", sw=3)
        for x in scatter(rng, 9):
            s = rng.uniform(0.7, 1.1)
            mid += wrap(x, 110 * s, lambda xx: tree(xx, 770, s, rng.choice(["#4CAF50", "#5CBF4A", "#3E9E48"])))
        for x in scatter(rng, 12):
            s = rng.uniform(0.6, 1.0)
            mid += wrap(x, 60 * s, lambda xx: bush(xx, 780, s, "#4FB34A"))
        gnd = ground_band("#74C95A", "#C8965A", rng, "#B7844C")
        for _ in range(40):
            x, y = rng.uniform(0, W), rng.uniform(GROUND_Y - 20, GROUND_Y + 8)
            gnd += wrap(x, 12, lambda xx: flower(xx, y, 1.0, rng.choice(["#FF6B8A", "#FFFFFF", "#FFD84A", "#A24DFF"])))
        gnd += pebbles(rng, 30, "#A7774A")
    elif kind == "B":   # forest
        far = rect(0, 0, W, H, 0, "#CFE8A8", sw=0) + rect(0, 0, W, 300, 0, "#B8DC8E", sw=0)
        for x in scatter(rng, 16):
            s = rng.uniform(1.2, 1.7)
            far += wrap(x, 130 * s, lambda xx: tree(xx, 640, s, "#6FAF6A", "#5E7A4A"))
        far += ridge(640, [(20, 4, 0.2), (10, 9, 1.4)], "#5C9A50", sw=3)
        for x in scatter(rng, 11):
            s = rng.uniform(1.0, 1.4)
            mid += wrap(x, 120 * s, lambda xx: tree(xx, 790, s, rng.choice(["#2E8B3E", "#3A9B46", "#27783A"]), "#6B4226"))
        for x in scatter(rng, 14):
            s = rng.uniform(0.5, 0.9)
            mid += wrap(x, 60 * s, lambda xx: bush(xx, 790, s, "#2F7D3A"))
        gnd = ground_band("#4E9A3E", "#7A5A3A", rng, "#6B4E32")
        for _ in range(18):
            x, y = rng.uniform(0, W), rng.uniform(GROUND_Y + 20, H - 60)
            gnd += wrap(x, 30, lambda xx: ellipse(xx, y, 26, 8, "#5E4430", sw=2) + path(
                f"M{xx - 14} {y - 2} C{xx - 14} {y - 24} {xx + 14} {y - 24} {xx + 14} {y - 2} Z", "#D8333F", sw=2))
        gnd += pebbles(rng, 20, "#6B4E32")
    elif kind == "C":   # cave, warm torchlight
        far = rect(0, 0, W, H, 0, "#3A2A3E", sw=0)
        far += ridge(200, [(40, 3, 0.3), (20, 8, 1.0)], "#2A1E2E", sw=3, bottom=-10)
        far += ridge(520, [(60, 2, 1.2), (30, 6, 0.4)], "#4E3A4E", sw=3)
        for x in scatter(rng, 22):
            s = rng.uniform(0.6, 1.4)
            far += wrap(x, 40 * s, lambda xx: stalactite(xx, 0, s, "#2A1E2E"))
        for x in scatter(rng, 7):
            s = rng.uniform(0.8, 1.2)
            mid += wrap(x, 80 * s, lambda xx: crystal(xx, 790, s, rng.choice(["#A24DFF", "#2ED3F0", "#FF6BD0"])))
        for x in scatter(rng, 6):
            mid += wrap(x, 60, lambda xx: torch(xx, 640, 1.2))
        for x in scatter(rng, 8):
            s = rng.uniform(0.8, 1.3)
            mid += wrap(x, 60 * s, lambda xx: rock(xx, 792, s, "#5E4A5A"))
        gnd = ground_band("#7A5E62", "#5A4448", rng, "#4E3A3E")
        gnd += pebbles(rng, 30, "#6B5458")
    elif kind == "D":   # snowfield
        far = rect(0, 0, W, H, 0, "#CFE6FF", sw=0) + rect(0, 0, W, 240, 0, "#B8DAFF", sw=0)
        for x in scatter(rng, 6):
            s = rng.uniform(0.9, 1.4)
            far += wrap(x, 280 * s, lambda xx: mountain(xx, 640, s, "#8FA8C8", True))
        far += ridge(650, [(26, 3, 0.6), (14, 8, 0.1)], "#E8F2FF", sw=3)
        for x in scatter(rng, 14):
            s = rng.uniform(0.8, 1.3)
            mid += wrap(x, 80 * s, lambda xx: pine(xx, 790, s, "#2E6E5A", True))
        gnd = ground_band("#F4FAFF", "#D6E6F6", rng, "#C4D8EE")
        for _ in range(40):
            x, y = rng.uniform(0, W), rng.uniform(40, 700)
            far += wrap(x, 8, lambda xx: circle(xx, y, rng.uniform(3, 7), "#FFFFFF", sw=0, extra='opacity="0.8"'))
        gnd += pebbles(rng, 16, "#B8CCE4")
    elif kind == "CRAFT_ALL":   # crystal mine
        far = rect(0, 0, W, H, 0, "#4A3428", sw=0)
        far += ridge(180, [(30, 3, 0.2), (16, 9, 1.1)], "#33241C", sw=3, bottom=-10)
        for i in range(0, W, 482):
            far += rect(i + 60, 260, 34, 560, 3, "#7A5230", sw=3) + rect(i + 388, 260, 34, 560, 3, "#7A5230", sw=3)
            far += rect(i + 40, 240, 400, 36, 4, "#8A5A2B", sw=3)
            far += wrap(i + 240, 60, lambda xx: torch(xx, 520, 1.4))
        for x in scatter(rng, 10):
            s = rng.uniform(0.8, 1.4)
            mid += wrap(x, 90 * s, lambda xx: crystal(xx, 795, s, rng.choice(["#2ED3F0", "#A24DFF", "#4AF31B", "#FF3B3B"])))
        gnd = ground_band("#8A6A4A", "#6B4E36", rng, "#5A4030")
        gnd += path(f"M0 {GROUND_Y + 110} H{W}", "none", stroke="#5A5A6A", sw=8) + path(f"M0 {GROUND_Y + 150} H{W}", "none",
                                                                                          stroke="#5A5A6A", sw=8)
        for x in range(0, W, 60):
            gnd += rect(x, GROUND_Y + 100, 24, 64, 2, "#6B4226", sw=2)
        gnd += path(f"M0 {GROUND_Y + 110} H{W} M0 {GROUND_Y + 150} H{W}", "none", stroke="#8C8CA0", sw=5)
    elif kind == "CRAFT_ABC":   # sunlit ruins
        far = rect(0, 0, W, H, 0, "#FFD9A0", sw=0) + rect(0, 0, W, 260, 0, "#FFC98A", sw=0)
        far += circle(1700, 220, 110, "#FFF3C4", sw=0) + circle(1700 - W, 220, 110, "#FFF3C4", sw=0)
        far += ridge(600, [(50, 2, 0.9), (20, 6, 0.3)], "#E8B070", sw=3)
        for x in scatter(rng, 8):
            s = rng.uniform(0.9, 1.2)
            mid += wrap(x, 60 * s, lambda xx: pillar(xx, 795, s, "#E6C99A", rng.random() < 0.4))
        for x in scatter(rng, 8):
            s = rng.uniform(0.5, 0.8)
            mid += wrap(x, 60 * s, lambda xx: bush(xx, 795, s, "#7AA84A"))
        gnd = ground_band("#E8C48A", "#D4A86A", rng, "#C49658")
        for x in range(0, W, 241):
            gnd += rect(x + 10, GROUND_Y + 60, 220, 50, 6, "#C9A070", sw=3)
        gnd += pebbles(rng, 20, "#B88C5A")
    elif kind == "CRAFT_DEF":   # lava cavern
        far = rect(0, 0, W, H, 0, "#3A1A14", sw=0)
        far += ridge(220, [(40, 3, 0.7), (20, 7, 1.9)], "#26100C", sw=3, bottom=-10)
        far += ridge(560, [(70, 2, 0.2), (30, 5, 1.6)], "#5A241A", sw=3)
        for x in scatter(rng, 18):
            s = rng.uniform(0.6, 1.3)
            far += wrap(x, 40 * s, lambda xx: stalactite(xx, 0, s, "#26100C"))
        for x in scatter(rng, 5):
            s = rng.uniform(0.8, 1.3)
            mid += wrap(x, 170 * s, lambda xx: lava_pool(xx, 760, s))
        for x in scatter(rng, 9):
            s = rng.uniform(0.8, 1.4)
            mid += wrap(x, 60 * s, lambda xx: rock(xx, 795, s, "#4A2A22"))
        gnd = ground_band("#6A3A2A", "#4A2A20", rng, "#3A2018")
        for _ in range(30):
            x, y = rng.uniform(0, W), rng.uniform(GROUND_Y + 40, H - 40)
            gnd += wrap(x, 30, lambda xx: path(f"M{xx - 30} {y} L{xx - 8} {y + 6} L{xx + 10} {y - 4} L{xx + 30} {y + 2}", "none",
                                               stroke="#FF6A00", sw=4))
    elif kind == "SKILL":   # arcane library temple
        far = rect(0, 0, W, H, 0, "#2A1E4A", sw=0)
        for i in range(0, W, 241):
            far += rect(i + 20, 120, 200, 560, 90, "#3A2A66", sw=3) + rect(i + 40, 140, 160, 520, 80, "#4A3A80", sw=0)
            far += circle(i + 120, 300, 40, "#A24DFF", sw=0, extra='opacity="0.35"')
        for x in scatter(rng, 6):
            mid += wrap(x, 80, lambda xx: bookshelf(xx, 795, 1.0))
        for _ in range(30):
            x, y = rng.uniform(0, W), rng.uniform(80, 680)
            far += wrap(x, 10, lambda xx: poly(star_points(xx, y, 8, 3, 4), "#E3C8FF", sw=0, extra='opacity="0.8"'))
        gnd = ground_band("#5A4A8A", "#3A2E60", rng, "#4A3C78")
        for x in range(0, W, 241):
            gnd += circle(x + 120, GROUND_Y + 200, 70, "none", stroke="#A24DFF", sw=4, extra='opacity="0.6"')
    elif kind == "RUNE":   # rune stone circle at dusk
        far = rect(0, 0, W, H, 0, "#1E3A4A", sw=0) + rect(0, 0, W, 300, 0, "#16303E", sw=0)
        for _ in range(50):
            x, y = rng.uniform(0, W), rng.uniform(20, 500)
            far += wrap(x, 6, lambda xx: circle(xx, y, rng.uniform(2, 4), "#FFFFFF", sw=0, extra='opacity="0.8"'))
        far += ridge(600, [(40, 3, 0.5), (20, 7, 2.0)], "#2A4A5A", sw=3)
        for x in scatter(rng, 9):
            s = rng.uniform(0.8, 1.2)
            mid += wrap(x, 50 * s, lambda xx: rune_stone(xx, 795, s, "#5E7480", "#2ED3F0"))
        gnd = ground_band("#3E6A5A", "#2E4A44", rng, "#284038")
        gnd += pebbles(rng, 20, "#3E5A54")
    elif kind == "COIN":   # treasure vault
        far = rect(0, 0, W, H, 0, "#4A2E1A", sw=0)
        for i in range(0, W, 241):
            far += rect(i, 0, 241, 700, 0, "none", stroke="#3A2212", sw=4)
            far += path(f"M{i + 20} 700 V260 Q{i + 120} 140 {i + 220} 260 V700", "#5A3A22", sw=3)
            far += circle(i + 120, 300, 26, GOLD, sw=3)
        for x in scatter(rng, 8):
            s = rng.uniform(0.9, 1.5)
            mid += wrap(x, 120 * s, lambda xx: coin_pile(xx, 795, s))
        for x in scatter(rng, 5):
            mid += wrap(x, 60, lambda xx: chest(xx, 795, 1.0))
        gnd = ground_band("#C9A227", "#8A6A2A", rng, "#7A5A22")
        gnd += pebbles(rng, 40, "#FFD84A", GROUND_Y + 10, H - 20)
    return far, mid, gnd


KINDS = ["A", "B", "C", "D", "CRAFT_ALL", "CRAFT_ABC", "CRAFT_DEF", "SKILL", "RUNE", "COIN"]


NAMES = {"A": "stage_grassland", "B": "stage_forest", "C": "stage_cave", "D": "stage_snowfield",
         "CRAFT_ALL": "dungeon_craft_all", "CRAFT_ABC": "dungeon_craft_abc", "CRAFT_DEF": "dungeon_craft_def",
         "SKILL": "dungeon_skill", "RUNE": "dungeon_rune", "COIN": "dungeon_coin"}


def build():
    for k in KINDS:
        far, mid, gnd = scene(k)
        n = NAMES[k]
        write(f"backgrounds/{n}_far", svg(W, H, far))
        write(f"backgrounds/{n}_mid", svg(W, H, mid))
        write(f"backgrounds/{n}_ground", svg(W, H, gnd))
        write(f"backgrounds/{n}", svg(W, H, far + mid + gnd))
