"""Swords and shields: one drawing each, used both on the hero's skeleton and as the item icon.

An item's picture is "item/" + the hero's slot name ("item/Hero_Paladin_Sword_03_02"): the game drops the
first five characters to find the slot to keep, and the character at index 25 (the look's tier) names the
sword-glow slots "ef00<tier>" and "ef00<tier>_B".
"""
import math

from common import GOLD, INK, circle, ellipse, g, path, poly, rect, shade, star_points, svg

SWORD_SLOTS = ["Hero_Paladin_Sword_01_01", "Hero_Paladin_Sword_02_01", "Hero_Paladin_Sword_02_02",
               "Hero_Paladin_Sword_03_01", "Hero_Paladin_Sword_03_02", "Hero_Paladin_Sword_03_03",
               "Hero_Paladin_Sword_04_01", "Hero_Paladin_Sword_04_02", "Hero_Paladin_Sword_04_03",
               "Hero_Paladin_Sword_05_01", "Hero_Paladin_Sword_05_02", "Hero_Paladin_Sword_05_03"]
SHIELD_SLOTS = ["Hero_Paladin_Shield_01_01", "Hero_Paladin_Shield_01_02", "Hero_Paladin_Shield_02_01",
                "Hero_Paladin_Shield_02_02", "Hero_Paladin_Shield_03_01", "Hero_Paladin_Shield_03_02",
                "Hero_Paladin_Shield_04_01", "Hero_Paladin_Shield_04_02", "Hero_Paladin_Shield_04_03",
                "Hero_Paladin_Shield_05_01", "Hero_Paladin_Shield_05_02", "Hero_Paladin_Shield_05_03"]
EF_SLOTS = ["ef001", "ef002", "ef003", "ef004", "ef005", "ef001_B", "ef002_B", "ef003_B", "ef004_B", "ef005_B"]

# Glow colour of each sword tier (index 1..5).
TIER_GLOW = {1: "#DDE8FF", 2: "#4FC3FF", 3: "#5CFF8A", 4: "#B266FF", 5: "#FFB300"}

SW, SH = 44, 136          # sword picture, px; the grip's centre is 20 px above the bottom
GRIP_FROM_BOTTOM = 20
C = SW / 2

# Sword looks: blade shape, blade colour, guard colour, grip colour, gem colour (or None).
SWORDS = {
    "Hero_Paladin_Sword_01_01": ("short", "#B9C2D0", "#7A6A58", "#6B4226", None),
    "Hero_Paladin_Sword_02_01": ("long", "#CAD4E4", "#8C97AD", "#2F5BD8", None),
    "Hero_Paladin_Sword_02_02": ("broad", "#C2CCDA", "#8C97AD", "#2E7D4F", "#4AF31B"),
    "Hero_Paladin_Sword_03_01": ("long", "#DCE4F2", GOLD, "#8A1F2B", "#FF3B3B"),
    "Hero_Paladin_Sword_03_02": ("curved", "#D4DCEA", "#C9A227", "#3A2A5A", "#3D8BFF"),
    "Hero_Paladin_Sword_03_03": ("serrated", "#B8C4D4", "#5E6880", "#1E1E2A", "#FF8A1F"),
    "Hero_Paladin_Sword_04_01": ("rune", "#9B6BFF", "#3A2A5A", "#241A3A", "#E3C8FF"),
    "Hero_Paladin_Sword_04_02": ("crystal", "#9FE6FF", "#CFEFFF", "#2D5C8A", "#FFFFFF"),
    "Hero_Paladin_Sword_04_03": ("wavy", "#FF7A3D", "#5A1A00", "#2A1208", "#FFD84A"),
    "Hero_Paladin_Sword_05_01": ("holy", "#FFF3C4", GOLD, "#FFFFFF", "#3D8BFF"),
    "Hero_Paladin_Sword_05_02": ("bone", "#EEE3C8", "#8A1F2B", "#3A1A14", "#FF3B3B"),
    "Hero_Paladin_Sword_05_03": ("celestial", "#E8F1FF", "#A24DFF", "#1B2A6B", "#FFE27A"),
}


def blade(shape, col):
    y0 = SH - 38          # blade base, just above the guard
    lite, dark = shade(col, 0.45), shade(col, -0.3)
    out = ""
    if shape in ("short", "long", "rune", "holy"):
        hw = {"short": 6.5, "long": 7, "rune": 8, "holy": 9}[shape]
        top = {"short": 34, "long": 6, "rune": 8, "holy": 4}[shape]
        out += poly([(C - hw, y0), (C - hw, top + 16), (C, top), (C + hw, top + 16), (C + hw, y0)], col, sw=3)
        out += poly([(C - hw + 2, y0 - 2), (C - hw + 2, top + 17), (C, top + 4), (C, y0 - 2)], lite, sw=0)
        out += path(f"M{C} {y0 - 6} V{top + 22}", "none", stroke=dark, sw=2)
        if shape == "rune":
            for i, y in enumerate(range(int(top) + 26, int(y0) - 6, 14)):
                out += path(f"M{C - 3} {y} L{C + 3} {y + 5} M{C + 3} {y} L{C - 3} {y + 6}", "none",
                            stroke="#F2E3FF", sw=2)
        if shape == "holy":
            out += poly(star_points(C, top + 30, 6, 2.5, 4), "#FFFFFF", sw=0)
    elif shape == "broad":
        out += poly([(C - 11, y0), (C - 12, 30), (C, 8), (C + 12, 30), (C + 11, y0)], col, sw=3)
        out += poly([(C - 9, y0 - 2), (C - 10, 31), (C, 12), (C, y0 - 2)], lite, sw=0)
        out += rect(C - 2, 34, 4, y0 - 42, 2, dark, sw=0)
    elif shape == "curved":
        d = f"M{C - 7} {y0} C{C - 9} 70 {C - 4} 30 {C + 12} 6 C{C + 10} 40 {C + 10} 70 {C + 7} {y0} Z"
        out += path(d, col, sw=3)
        out += path(f"M{C - 5} {y0 - 2} C{C - 6} 70 {C - 2} 34 {C + 10} 12 C{C + 2} 40 {C} 70 {C} {y0 - 2} Z",
                    lite, sw=0)
    elif shape == "serrated":
        pts = [(C - 8, y0)]
        y = y0
        while y > 26:
            pts += [(C - 8, y - 4), (C - 12, y - 8)]
            y -= 10
        pts += [(C - 8, 24), (C, 6), (C + 8, 24), (C + 8, y0)]
        out += poly(pts, col, sw=3)
        out += poly([(C - 6, y0 - 2), (C - 6, 26), (C, 12), (C, y0 - 2)], lite, sw=0)
    elif shape == "wavy":
        left = " ".join(f"L{C - 8 + 3 * math.sin(i * 0.9):.1f} {y0 - i * 7:.1f}" for i in range(14))
        right = " ".join(f"L{C + 8 + 3 * math.sin(i * 0.9 + 1.2):.1f} {y0 - i * 7:.1f}" for i in reversed(range(14)))
        out += path(f"M{C - 8} {y0} {left} L{C} 4 {right} Z", col, sw=3)
        out += path(f"M{C - 5} {y0 - 4} L{C - 5} 20 L{C} 10 L{C} {y0 - 4} Z", "#FFD84A", sw=0,
                    extra='opacity="0.85"')
    elif shape == "crystal":
        pts = [(C - 8, y0), (C - 11, 70), (C - 6, 52), (C - 10, 30), (C, 4), (C + 10, 28), (C + 6, 50),
               (C + 11, 72), (C + 8, y0)]
        out += poly(pts, col, sw=3)
        out += poly([(C - 6, y0 - 2), (C - 9, 70), (C - 4, 52), (C - 8, 31), (C, 10), (C, y0 - 2)], lite, sw=0)
        out += path(f"M{C} 10 L{C + 4} 50 L{C} 80 L{C + 3} {y0 - 4}", "none", stroke="#FFFFFF", sw=1.5)
    elif shape == "bone":
        out += path(f"M{C - 8} {y0} C{C - 12} 70 {C - 12} 40 {C - 2} 6 C{C + 6} 30 {C + 12} 60 {C + 9} {y0} Z",
                    col, sw=3)
        for y in range(30, int(y0) - 8, 16):
            out += path(f"M{C + 9} {y + 6} L{C + 3} {y + 10} L{C + 9} {y + 14}", "none", stroke=INK, sw=2)
        out += path(f"M{C - 6} {y0 - 2} C{C - 9} 70 {C - 8} 40 {C - 2} 14 L{C} {y0 - 2} Z", lite, sw=0)
    elif shape == "celestial":
        out += poly([(C - 10, y0), (C - 9, 28), (C, 2), (C + 9, 28), (C + 10, y0)], col, sw=3)
        out += poly([(C - 7, y0 - 3), (C - 6, 30), (C, 10), (C + 6, 30), (C + 7, y0 - 3)], "#C8B6FF", sw=0)
        out += path(f"M{C} {y0 - 6} V16", "none", stroke="#FFFFFF", sw=3)
        for y in (36, 62, 86):
            out += poly(star_points(C, y, 5.5, 2, 4), "#FFE27A", sw=0)
    return out


def hilt(shape, guard, grip, gem):
    y0 = SH - 38
    out = rect(C - 4, y0 + 6, 8, 24, 3, grip, sw=3)                  # grip
    out += path(f"M{C - 4} {y0 + 13} H{C + 4} M{C - 4} {y0 + 20} H{C + 4}", "none", stroke=shade(grip, -0.4), sw=2)
    out += circle(C, SH - 6, 5, guard, sw=3)                           # pommel
    if shape == "holy":   # winged guard
        out += path(f"M{C} {y0 + 6} C{C - 10} {y0 - 2} {C - 20} {y0 - 14} {C - 21} {y0 - 20} "
                    f"C{C - 14} {y0 - 10} {C - 8} {y0 - 6} {C} {y0 - 2} C{C + 8} {y0 - 6} {C + 14} {y0 - 10} "
                    f"{C + 21} {y0 - 20} C{C + 20} {y0 - 14} {C + 10} {y0 - 2} {C} {y0 + 6} Z", guard, sw=3)
    elif shape == "bone":
        out += path(f"M{C - 18} {y0 - 6} Q{C} {y0 + 10} {C + 18} {y0 - 6} L{C + 14} {y0 + 6} Q{C} {y0 + 12} "
                    f"{C - 14} {y0 + 6} Z", guard, sw=3)
    elif shape == "celestial":
        out += path(f"M{C - 19} {y0 - 8} L{C - 6} {y0 + 2} L{C} {y0 - 4} L{C + 6} {y0 + 2} L{C + 19} {y0 - 8} "
                    f"L{C + 12} {y0 + 7} H{C - 12} Z", guard, sw=3)
    elif shape == "short":
        out += rect(C - 12, y0, 24, 7, 3, guard, sw=3)
    else:
        out += rect(C - 17, y0, 34, 8, 4, guard, sw=3)
        out += rect(C - 15, y0 + 1.5, 30, 2.5, 1.2, shade(guard, 0.45), sw=0)
    if gem:
        out += circle(C, y0 + 4, 4, gem, sw=2)
    return out


def sword_body(slot):
    shape, col, guard, grip, gem = SWORDS[slot]
    return blade(shape, col) + hilt(shape, guard, grip, gem)


def sword_glow(tier, front):
    """The tier's glow: a soft aura behind the blade, or bright sparkles in front of it (`_B`)."""
    w, h = 84, 168
    col = TIER_GLOW[tier]
    cx = w / 2
    if not front:
        strength = 0.35 + 0.13 * tier
        defs = (f'<filter id="b" x="-50%" y="-50%" width="200%" height="200%">'
                f'<feGaussianBlur stdDeviation="{6 + tier}"/></filter>')
        body = rect(cx - 14 - tier, 18 - tier, 28 + 2 * tier, 110 + tier, 14, col, sw=0,
                    extra=f'filter="url(#b)" opacity="{strength:.2f}"')
        body += rect(cx - 5, 20, 10, 100, 5, shade(col, 0.6), sw=0, extra=f'filter="url(#b)" opacity="{strength:.2f}"')
        return svg(w, h, body, defs)
    body = ""
    n = 1 + tier
    for i in range(n):
        y = 22 + i * (96 / max(1, n - 1)) if n > 1 else 60
        x = cx + (9 if i % 2 else -9) * (1 + 0.2 * tier)
        r = 4 + tier * 0.9 + (i % 3)
        body += poly(star_points(x, y, r, r * 0.35, 4), "#FFFFFF", sw=0, extra='opacity="0.95"')
        body += circle(x, y, r * 0.55, col, sw=0, extra='opacity="0.8"')
    if tier == 5:   # licks of flame along the edge
        for i in range(4):
            y = 30 + i * 24
            body += path(f"M{cx + 8} {y + 14} Q{cx + 22} {y + 6} {cx + 14} {y - 8} Q{cx + 18} {y + 4} {cx + 8} {y + 6} Z",
                         "#FF8A1F", sw=0, extra='opacity="0.85"')
    return svg(w, h, body)


SHW, SHH = 66, 80

# Shield looks: outline shape, face colour, rim colour, emblem, emblem colour.
SHIELDS = {
    "Hero_Paladin_Shield_01_01": ("round", "#9C5A2A", "#6B4226", "planks", "#7A4420"),
    "Hero_Paladin_Shield_01_02": ("round", "#A8693A", "#8C97AD", "boss", "#C9D1E0"),
    "Hero_Paladin_Shield_02_01": ("heater", "#8C97AD", "#5E6880", "band", "#C9D1E0"),
    "Hero_Paladin_Shield_02_02": ("kite", "#2F5BD8", "#C9D1E0", "band", "#FFFFFF"),
    "Hero_Paladin_Shield_03_01": ("heater", "#E8EDF5", GOLD, "cross", "#D81E3C"),
    "Hero_Paladin_Shield_03_02": ("tower", "#2E7D4F", "#C9A227", "diamond", "#FFE27A"),
    "Hero_Paladin_Shield_04_01": ("heater", "#4A2C7A", "#B266FF", "rune", "#E3C8FF"),
    "Hero_Paladin_Shield_04_02": ("kite", "#8FD8FF", "#E8F7FF", "snow", "#FFFFFF"),
    "Hero_Paladin_Shield_04_03": ("tower", "#B3261E", "#2A1208", "flame", "#FFB300"),
    "Hero_Paladin_Shield_05_01": ("heater", "#FFF3C4", GOLD, "sun", GOLD),
    "Hero_Paladin_Shield_05_02": ("kite", "#5A1A1A", "#EEE3C8", "eye", "#FF3B3B"),
    "Hero_Paladin_Shield_05_03": ("heater", "#1B2A6B", "#A24DFF", "star", "#FFE27A"),
}


def shield_outline(shape):
    w, h = SHW, SHH
    if shape == "round":
        return f"M{w / 2} 6 A{w / 2 - 5} {w / 2 - 5} 0 1 1 {w / 2 - 0.1} 6 Z", (w / 2, h / 2 - 2)
    if shape == "heater":
        return (f"M6 10 Q{w / 2} 2 {w - 6} 10 L{w - 6} 38 C{w - 8} 58 {w / 2 + 10} 70 {w / 2} 76 "
                f"C{w / 2 - 10} 70 8 58 6 38 Z"), (w / 2, 34)
    if shape == "kite":
        return (f"M8 12 Q{w / 2} 0 {w - 8} 12 C{w - 4} 34 {w / 2 + 12} 60 {w / 2} 78 C{w / 2 - 12} 60 4 34 8 12 Z",
                (w / 2, 28))
    return f"M6 6 H{w - 6} V66 Q{w / 2} 80 6 66 Z", (w / 2, 36)   # tower


def emblem(kind, col, cx, cy):
    if kind == "planks":
        return path(f"M{cx - 14} 12 V66 M{cx} 6 V74 M{cx + 14} 12 V66", "none", stroke=col, sw=3)
    if kind == "boss":
        return circle(cx, cy, 10, col, sw=3) + circle(cx - 3, cy - 3, 3.5, "#FFFFFF", sw=0)
    if kind == "band":
        return rect(cx - 6, 8, 12, 60, 3, col, sw=2.5) + rect(10, cy - 5, SHW - 20, 10, 3, col, sw=2.5)
    if kind == "cross":
        return path(f"M{cx - 6} {cy - 20} H{cx + 6} V{cy - 6} H{cx + 18} V{cy + 6} H{cx + 6} V{cy + 26} "
                    f"H{cx - 6} V{cy + 6} H{cx - 18} V{cy - 6} H{cx - 6} Z", col, sw=2.5)
    if kind == "diamond":
        return poly([(cx, cy - 18), (cx + 12, cy), (cx, cy + 18), (cx - 12, cy)], col, sw=2.5)
    if kind == "rune":
        return (circle(cx, cy, 16, "none", stroke=col, sw=3)
                + path(f"M{cx} {cy - 12} V{cy + 12} M{cx - 9} {cy - 6} L{cx + 9} {cy + 6} M{cx + 9} {cy - 6} L{cx - 9} {cy + 6}",
                       "none", stroke=col, sw=2.5))
    if kind == "snow":
        out = ""
        for a in range(0, 180, 60):
            r = math.radians(a)
            out += path(f"M{cx - 16 * math.cos(r):.1f} {cy - 16 * math.sin(r):.1f} L{cx + 16 * math.cos(r):.1f} "
                        f"{cy + 16 * math.sin(r):.1f}", "none", stroke=col, sw=3.5)
        return out + circle(cx, cy, 4, col, sw=0)
    if kind == "flame":
        return path(f"M{cx} {cy + 22} C{cx - 18} {cy + 18} {cx - 14} {cy - 2} {cx - 4} {cy - 22} "
                    f"C{cx - 2} {cy - 8} {cx + 6} {cy - 10} {cx + 4} {cy - 18} C{cx + 18} {cy - 2} {cx + 16} {cy + 18} "
                    f"{cx} {cy + 22} Z", col, sw=2.5) + path(
            f"M{cx} {cy + 18} C{cx - 8} {cy + 14} {cx - 6} {cy + 4} {cx} {cy - 4} C{cx + 6} {cy + 6} {cx + 8} {cy + 14} {cx} {cy + 18} Z",
            "#FFF3A0", sw=0)
    if kind == "sun":
        return poly(star_points(cx, cy, 22, 11, 12), col, sw=2.5) + circle(cx, cy, 9, "#FFFFFF", sw=2.5)
    if kind == "eye":
        return (path(f"M{cx - 18} {cy} Q{cx} {cy - 16} {cx + 18} {cy} Q{cx} {cy + 16} {cx - 18} {cy} Z", GOLD, sw=2.5)
                + ellipse(cx, cy, 4, 9, col, sw=2))
    if kind == "star":
        return poly(star_points(cx, cy, 20, 8, 5), col, sw=2.5) + circle(cx - 14, cy + 22, 2.5, "#FFFFFF", sw=0) + \
            circle(cx + 15, cy - 14, 2, "#FFFFFF", sw=0)
    return ""


def shield_body(slot):
    shape, face, rim, kind, ecol = SHIELDS[slot]
    outline, (cx, cy) = shield_outline(shape)
    body = path(outline, rim, sw=3.5)
    inner = f'<g transform="translate({cx} {cy}) scale(0.84) translate({-cx} {-cy})">'
    body += inner + path(outline, face, sw=2) + "</g>"
    # Two-tone: darker right half.
    body += f'<clipPath id="cl"><path d="{outline}"/></clipPath>'
    body += rect(cx, 0, SHW, SHH, 0, shade(face, -0.25), sw=0,
                 extra='clip-path="url(#cl)" opacity="0.45"')
    body += f'<g clip-path="url(#cl)">{emblem(kind, ecol, cx, cy)}</g>'
    body += ellipse(cx - 14, 18, 9, 4, "#FFFFFF", sw=0, extra='opacity="0.45" transform="rotate(-25 %s 18)"' % (cx - 14))
    return body


def icon_frame(body, w, h, angle, scale=1.0, size=160):
    return svg(size, size, g(body, f"translate({size / 2} {size / 2}) rotate({angle}) scale({scale}) "
                                   f"translate({-w / 2} {-h / 2})"))
