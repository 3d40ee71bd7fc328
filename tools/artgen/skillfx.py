"""The twelve skill effects and their twelve cast effects.

Each skill effect is one picture that reads alone as what the skill's name says; the effect template plays it
(with a flash and sparks) where the skill lands. All face right, as the hero does; the game mirrors them.
Sizes are world size (100 px a unit). Each cast effect is a rune circle on the ground under the hero with the
skill's sigil, drawn as if seen at an angle, in the skill's colours.
"""
import math

import os

from common import GOLD, INK, ROOT, circle, ellipse, g, linear, path, poly, radial, rect, star_points, svg, write, write_json

# Skill colours: (main, light, dark), matched to the icons.
COLOURS = {
    "cutting_soul": ("#B972FF", "#F2E3FF", "#3A2A66"),
    "soul_blade": ("#5EC8FF", "#E4F7FF", "#1B2A6B"),
    "shadow_blade": ("#7A4FC8", "#D9C2FF", "#1E1433"),
    "frenzy_destroyer": ("#FF6A00", "#FFE27A", "#7A1A0A"),
    "predator_hunt": ("#7BD14A", "#EEFBD8", "#1F3A12"),
    "bloody_hunt": ("#E8243C", "#FFB3BD", "#4A0E14"),
    "mortal_sword": ("#C9D1E0", "#FFFFFF", "#6B0F1E"),
    "dark_attack": ("#8A3CFF", "#D7B8FF", "#120A22"),
    "cutting_shadow": ("#6E6890", "#C9C2F0", "#17132A"),
    "judgement_spear": ("#FFC200", "#FFF3C4", "#7A5A08"),
    "lucent_blow": ("#8FD8FF", "#FFFFFF", "#1E4A6A"),
    "divine_charge": ("#FFD23F", "#FFF8DC", "#8A6410"),
}


def glow(gid, col, inner=0.9):
    return radial(gid, [(0, col, inner), (0.5, col, 0.45 * inner), (1, col, 0)])


def arc_pts(cx, cy, rx, ry, a0, a1, n=24):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def crescent(cx, cy, r_out, r_in, a0, a1, squash=1.0, shift=0.0):
    """A slash crescent: the outer arc, then the inner arc back, tapering to points at both ends."""
    outer = arc_pts(cx, cy, r_out, r_out * squash, a0, a1)
    inner = arc_pts(cx + shift, cy, r_in, r_in * squash, a1, a0)
    # Taper: the inner arc's ends meet the outer arc's ends.
    inner[0], inner[-1] = outer[-1], outer[0]
    return outer + inner


def blade(x1, y1, x2, y2, w, fill, sw=3):
    """A straight blade from the hilt (x1, y1) to the tip (x2, y2), width w at the hilt."""
    ang = math.atan2(y2 - y1, x2 - x1)
    nx, ny = -math.sin(ang) * w / 2, math.cos(ang) * w / 2
    bx, by = x1 + (x2 - x1) * 0.82, y1 + (y2 - y1) * 0.82
    return poly([(x1 + nx, y1 + ny), (bx + nx, by + ny), (x2, y2), (bx - nx, by - ny), (x1 - nx, y1 - ny)], fill, sw=sw)


def wisp(x, y, s, col, light, rot=0):
    """A soul: a small ghost flame with two eyes, trailing to the left."""
    body = path(f"M{x + 14 * s} {y} C{x + 14 * s} {y - 12 * s} {x + 2 * s} {y - 16 * s} {x - 6 * s} {y - 10 * s} "
                f"C{x - 18 * s} {y - 6 * s} {x - 26 * s} {y - 14 * s} {x - 40 * s} {y - 4 * s} "
                f"C{x - 26 * s} {y - 2 * s} {x - 22 * s} {y + 8 * s} {x - 10 * s} {y + 12 * s} "
                f"C{x + 2 * s} {y + 16 * s} {x + 14 * s} {y + 10 * s} {x + 14 * s} {y} Z", light, sw=2.5)
    body += ellipse(x + 2 * s, y - 2 * s, 3 * s, 4 * s, INK, sw=0) + ellipse(x + 9 * s, y - 2 * s, 2.5 * s, 3.5 * s, INK, sw=0)
    return g(body, f"rotate({rot} {x} {y})")


def sparks(cx, cy, n, r0, r1, col, w=5, seed=0):
    out = ""
    for i in range(n):
        a = math.radians(seed + i * 360 / n + (i % 3) * 9)
        ra, rb = r0 + (i % 2) * 8, r1 - (i % 3) * 10
        out += path(f"M{cx + ra * math.cos(a):.1f} {cy + ra * math.sin(a):.1f} L{cx + rb * math.cos(a):.1f} {cy + rb * math.sin(a):.1f}",
                    "none", stroke=col, sw=w)
    return out


def cutting_soul():
    main, light, dark = COLOURS["cutting_soul"]
    body = ellipse(170, 160, 160, 140, "url(#gl)", sw=0)
    body += poly(crescent(110, 160, 200, 160, -62, 62, 0.78, -18), dark, sw=0, extra='opacity="0.55"')
    body += poly(crescent(100, 160, 190, 150, -58, 58, 0.78, -22), main, sw=3)
    body += poly(crescent(100, 160, 176, 156, -50, 50, 0.78, -8), light, sw=0)
    for x, y, s, r in ((252, 92, 1.3, 20), (292, 168, 1.5, 0), (250, 236, 1.2, -22), (196, 56, 0.9, 34)):
        body += wisp(x, y, s, main, light, r)
    body += sparks(296, 160, 7, 20, 46, light, 4, 10)
    write("fx/skills/cutting_soul", svg(360, 320, body, glow("gl", main, 0.55)))


def soul_blade():
    main, light, dark = COLOURS["soul_blade"]
    # A spectral sword of light plunging tip first into the ground.
    body = ellipse(90, 400, 84, 26, "url(#sp)", sw=0)
    body += ellipse(90, 200, 60, 200, "url(#gl)", sw=0)
    body += blade(90, 92, 90, 404, 46, main, 3)
    body += blade(90, 98, 90, 388, 20, light, 0)
    body += path("M90 104 V380", "none", stroke="#FFFFFF", sw=4)
    body += rect(34, 78, 112, 18, 8, GOLD, sw=3) + rect(80, 28, 20, 56, 8, dark, sw=3)
    body += circle(90, 24, 14, main, sw=3) + circle(90, 24, 6, light, sw=0)
    body += poly(star_points(90, 87, 16, 5, 4), "#FFFFFF", sw=0)
    body += ellipse(90, 404, 76, 20, "none", stroke=light, sw=5, extra='opacity="0.9"')
    body += sparks(90, 404, 8, 30, 70, light, 4, -90)
    write("fx/skills/soul_blade", svg(180, 440, body, glow("gl", main, 0.6) + glow("sp", light, 0.9)))


def shadow_blade():
    main, light, dark = COLOURS["shadow_blade"]
    # Six shadow blades whirling round the hero, on a ring seen at an angle.
    cx, cy, rx, ry = 260, 160, 196, 84
    body = ellipse(cx, cy, rx + 20, ry + 30, "url(#gl)", sw=0)
    body += ellipse(cx, cy, rx, ry, "none", stroke=dark, sw=16, extra='opacity="0.7"')
    body += ellipse(cx, cy, rx, ry, "none", stroke=main, sw=5, extra='opacity="0.9"')
    blades = []
    for i in range(5):
        a = i * 72 + 20
        # A dark sword flying along the ring, point first, with a shadow trail behind it.
        trail = [(cx + (rx + 2 * k) * math.cos(math.radians(a - 3 * k)), cy + (ry + k) * math.sin(math.radians(a - 3 * k)))
                 for k in range(13)]
        back = [(cx + (rx - 1.4 * k) * math.cos(math.radians(a - 3 * k)), cy + (ry - 0.7 * k) * math.sin(math.radians(a - 3 * k)))
                for k in range(12, -1, -1)]
        shape = poly(trail + back, dark, sw=0, extra='opacity="0.75"')
        ra, rb = math.radians(a - 10), math.radians(a + 30)
        hx, hy = cx + rx * math.cos(ra), cy + ry * math.sin(ra)
        tx, ty = cx + rx * math.cos(rb), cy + ry * math.sin(rb)
        shape += blade(hx, hy, tx, ty, 24, main, 3) + path(f"M{hx:.1f} {hy:.1f} L{tx:.1f} {ty:.1f}", "none", stroke=light, sw=3)
        ang = math.atan2(ty - hy, tx - hx)
        nx, ny = -math.sin(ang) * 20, math.cos(ang) * 20
        shape += path(f"M{hx + nx:.1f} {hy + ny:.1f} L{hx - nx:.1f} {hy - ny:.1f}", "none", stroke=INK, sw=9)
        shape += path(f"M{hx + nx:.1f} {hy + ny:.1f} L{hx - nx:.1f} {hy - ny:.1f}", "none", stroke="#C9A0FF", sw=4)
        blades.append((math.sin(math.radians(a)), shape))
    # Far blades first, so the near ones pass in front.
    for _, b in sorted(blades, key=lambda b: b[0]):
        body += b
    body += ellipse(cx, cy, 70, 30, dark, sw=0, extra='opacity="0.5"')
    write("fx/skills/shadow_blade", svg(520, 300, body, glow("gl", main, 0.5)))


def frenzy_destroyer():
    main, light, dark = COLOURS["frenzy_destroyer"]
    cx, cy = 300, 250
    body = ellipse(cx, cy - 40, 290, 200, "url(#gl)", sw=0)
    # Ground cracks radiating from the impact, flattened.
    for i in range(10):
        a = math.radians(i * 36 + 12)
        x1, y1 = cx + 60 * math.cos(a), cy + 24 * math.sin(a)
        x2, y2 = cx + 250 * math.cos(a), cy + 92 * math.sin(a)
        mx, my = (x1 + x2) / 2 + 14 * math.sin(a), (y1 + y2) / 2 + 8
        body += path(f"M{x1:.1f} {y1:.1f} L{mx:.1f} {my:.1f} L{x2:.1f} {y2:.1f}", "none", stroke=INK, sw=9)
        body += path(f"M{x1:.1f} {y1:.1f} L{mx:.1f} {my:.1f} L{x2:.1f} {y2:.1f}", "none", stroke=main, sw=4)
    body += ellipse(cx, cy, 120, 44, dark, sw=3)
    # The blast: a jagged star stretched upwards.
    body += g(poly(star_points(0, 0, 150, 62, 9, rot=-90), main, sw=4) + poly(star_points(0, 0, 88, 38, 9, rot=-70), light, sw=3)
              + circle(0, 0, 30, "#FFFFFF", sw=0), f"translate({cx} {cy - 110}) scale(1.25 1)")
    # Flying rock shards.
    for x, y, r in ((120, 110, 20), (490, 96, -30), (86, 220, 50), (520, 226, 10), (210, 40, -10), (402, 34, 40)):
        body += g(poly([(-14, -8), (6, -14), (16, 2), (2, 14), (-12, 8)], "#6B4A3A", sw=3), f"translate({x} {y}) rotate({r})")
    write("fx/skills/frenzy_destroyer", svg(600, 360, body, glow("gl", main, 0.6)))


def claw_marks(x0, y0, n, gap, length, col, light, tilt=26):
    out = ""
    for i in range(n):
        x = x0 + i * gap
        d = (f"M{x} {y0} C{x + 44} {y0 + length * 0.3} {x + 52} {y0 + length * 0.7} {x + tilt} {y0 + length} "
             f"C{x + 30} {y0 + length * 0.66} {x + 18} {y0 + length * 0.3} {x} {y0} Z")
        out += path(d, col, sw=3) + path(f"M{x + 8} {y0 + 20} C{x + 36} {y0 + length * 0.36} {x + 38} {y0 + length * 0.64} "
                                         f"{x + tilt + 4} {y0 + length - 20}", "none", stroke=light, sw=4)
    return out


def predator_hunt():
    main, light, dark = COLOURS["predator_hunt"]
    body = ellipse(150, 160, 146, 150, "url(#gl)", sw=0)
    body += g(claw_marks(40, 20, 3, 62, 280, main, light), "rotate(-18 150 160)")
    # A predator's eye glinting above the marks.
    body += path("M200 46 Q234 24 268 46 Q234 66 200 46 Z", "#FFE27A", sw=3) + ellipse(234, 46, 5, 14, INK, sw=0)
    body += sparks(150, 170, 9, 110, 140, light, 4, 5)
    write("fx/skills/predator_hunt", svg(300, 320, body, glow("gl", main, 0.5)))


def bloody_hunt():
    main, light, dark = COLOURS["bloody_hunt"]
    body = ellipse(330, 110, 320, 90, "url(#gl)", sw=0)
    # Two long parallel rends across the field, thin at both ends.
    for dy, w in ((-36, 130), (36, 110)):
        y = 110 + dy
        body += path(f"M6 {y + 14} Q330 {y - w} 654 {y - 10} Q330 {y + w * 0.25} 6 {y + 14} Z", dark, sw=0, extra='opacity="0.7"')
        body += path(f"M20 {y + 10} Q330 {y - w * 0.85} 640 {y - 12} Q330 {y + w * 0.05} 20 {y + 10} Z", main, sw=3)
        body += path(f"M70 {y + 2} Q330 {y - w * 0.5} 596 {y - 12}", "none", stroke=light, sw=5)
    # Blood drops flung from the cut.
    for x, y, s in ((150, 160, 1.0), (260, 176, 1.3), (380, 168, 0.9), (470, 186, 1.2), (560, 160, 0.8), (220, 40, 0.8), (430, 30, 1.0)):
        body += path(f"M{x} {y - 14 * s} C{x + 10 * s} {y} {x + 9 * s} {y + 10 * s} {x} {y + 10 * s} "
                     f"C{x - 9 * s} {y + 10 * s} {x - 10 * s} {y} {x} {y - 14 * s} Z", main, sw=2.5)
    write("fx/skills/bloody_hunt", svg(660, 220, body, glow("gl", main, 0.45)))


def mortal_sword():
    main, light, dark = COLOURS["mortal_sword"]
    body = ellipse(300, 100, 280, 90, "url(#gl)", sw=0)
    # A giant sword thrust forward, a crimson death mark flaring at its point.
    body += path("M40 100 L150 60 L150 140 Z", "url(#tr)", sw=0)
    body += blade(150, 100, 540, 100, 66, main, 3)
    body += blade(160, 100, 520, 100, 22, light, 0)
    body += path("M190 100 H470", "none", stroke="#B03040", sw=3, extra='stroke-dasharray="18 14"')
    body += rect(136, 44, 22, 112, 8, GOLD, sw=3) + rect(70, 88, 70, 24, 10, "#5A3A2A", sw=3)
    body += circle(62, 100, 16, GOLD, sw=3) + circle(62, 100, 6, dark, sw=0)
    body += g(poly(star_points(0, 0, 60, 14, 4, rot=-45), "#FF3B3B", sw=3) + poly(star_points(0, 0, 26, 8, 4), "#FFFFFF", sw=0),
              "translate(536 100)")
    write("fx/skills/mortal_sword", svg(600, 200, body, glow("gl", "#FF3B3B", 0.4)
                                        + linear("tr", [(0, light, 0), (1, light, 0.8)], 0, 0, 1, 0)))


def dark_attack():
    main, light, dark = COLOURS["dark_attack"]
    # Darkness erupting under one enemy: a black pool, a column of tendrils, an orb of night on top.
    body = ellipse(130, 300, 120, 34, dark, sw=3) + ellipse(130, 300, 92, 24, "#2A1650", sw=0)
    body += ellipse(130, 170, 110, 170, "url(#gl)", sw=0)
    for i, (x, h, bend) in enumerate(((70, 190, -30), (100, 250, 24), (130, 290, -12), (160, 240, 30), (190, 180, -26))):
        top = 300 - h
        d = (f"M{x - 12} 300 C{x - 14 + bend} {300 - h * 0.4} {x + bend} {top + h * 0.3} {x + bend * 0.4} {top} "
             f"C{x + 8 + bend} {top + h * 0.3} {x + 14 + bend} {300 - h * 0.4} {x + 12} 300 Z")
        body += path(d, main if i % 2 else "#5A22B0", sw=3)
    body += circle(130, 70, 40, dark, sw=3) + circle(130, 70, 26, main, sw=0) + circle(130, 70, 12, "#FFFFFF", sw=0)
    body += sparks(130, 70, 8, 46, 66, light, 4, 20)
    write("fx/skills/dark_attack", svg(260, 340, body, glow("gl", main, 0.55)))


def cutting_shadow():
    main, light, dark = COLOURS["cutting_shadow"]
    body = ellipse(190, 160, 180, 150, "url(#gl)", sw=0)
    # Shadow smoke behind two cuts crossing in an X.
    for x, y, r in ((110, 100, 56), (266, 214, 62), (190, 160, 84), (276, 92, 48), (104, 226, 46)):
        body += circle(x, y, r, dark, sw=0, extra='opacity="0.5"')
    for rot in (-34, 34):
        body += g(path("M-180 0 Q0 -46 180 0 Q0 16 -180 0 Z", "#2E2950", sw=3)
                  + path("M-164 -2 Q0 -36 164 -2 Q0 6 -164 -2 Z", main, sw=0)
                  + path("M-130 -6 Q0 -26 130 -6", "none", stroke=light, sw=4),
                  f"translate(190 160) rotate({rot})")
    body += poly(star_points(190, 152, 40, 9, 4, rot=-45), "#A24DFF", sw=2.5) + circle(190, 152, 10, "#FFFFFF", sw=0)
    write("fx/skills/cutting_shadow", svg(380, 320, body, glow("gl", "#A24DFF", 0.4)))


def judgement_spear():
    main, light, dark = COLOURS["judgement_spear"]
    # A spear of light falling from the sky, point first, a halo at its butt and rays where it lands.
    body = ellipse(110, 520, 100, 28, "url(#sp)", sw=0)
    body += rect(60, 0, 100, 520, 50, "url(#col)", sw=0)
    body += rect(98, 120, 24, 330, 8, "#C9A227", sw=3)
    body += path("M110 124 V446", "none", stroke=light, sw=4)
    body += poly([(110, 548), (70, 440), (92, 428), (110, 444), (128, 428), (150, 440)], light, sw=3)
    body += poly([(110, 524), (96, 452), (110, 460), (124, 452)], "#FFFFFF", sw=0)
    body += path("M80 432 Q110 418 140 432", "none", stroke=GOLD, sw=8) + path("M80 432 Q110 418 140 432", "none", stroke=INK, sw=2.5)
    body += ellipse(110, 96, 52, 16, "none", stroke=GOLD, sw=8) + ellipse(110, 96, 52, 16, "none", stroke="#FFFFFF", sw=3)
    # Wings on the haft.
    for sx in (1, -1):
        body += path(f"M{110 + 10 * sx} 150 C{110 + 40 * sx} 140 {110 + 84 * sx} 110 {110 + 100 * sx} 60 "
                     f"C{110 + 96 * sx} 100 {110 + 80 * sx} 130 {110 + 60 * sx} 150 "
                     f"C{110 + 70 * sx} 160 {110 + 50 * sx} 190 {110 + 10 * sx} 200 Z", "#FFF8DC", sw=3)
    body += sparks(110, 520, 10, 24, 86, light, 5, -90)
    write("fx/skills/judgement_spear", svg(220, 560, body, glow("sp", light, 1.0)
                                           + linear("col", [(0, main, 0), (0.5, light, 0.35), (1, main, 0)], 0, 0, 1, 0)))


def lucent_blow():
    main, light, dark = COLOURS["lucent_blow"]
    c = 190
    body = circle(c, c, 186, "url(#gl)", sw=0)
    body += circle(c, c, 120, "none", stroke=main, sw=10, extra='opacity="0.8"')
    body += circle(c, c, 120, "none", stroke="#FFFFFF", sw=3)
    body += poly(star_points(c, c, 180, 26, 4, rot=-90), main, sw=3)
    body += poly(star_points(c, c, 110, 20, 4, rot=-45), light, sw=3)
    body += poly(star_points(c, c, 160, 18, 4, rot=-90), "#FFFFFF", sw=0)
    body += circle(c, c, 40, "#FFFFFF", sw=0)
    # Shards of light thrown forward.
    for i, a in enumerate((-40, -15, 12, 38)):
        r = math.radians(a)
        x, y = c + 140 * math.cos(r), c + 140 * math.sin(r)
        body += g(poly([(-18, 0), (0, -6), (26, 0), (0, 6)], light, sw=2.5), f"translate({x:.1f} {y:.1f}) rotate({a})")
    write("fx/skills/lucent_blow", svg(380, 380, body, glow("gl", main, 0.7)))


def divine_charge():
    main, light, dark = COLOURS["divine_charge"]
    # A pillar of holy light on the hero, a dome of light round him and a cross blazing above.
    body = rect(150, 0, 180, 560, 90, "url(#col)", sw=0)
    body += ellipse(240, 470, 230, 150, "url(#gl)", sw=0)
    body += path("M20 540 C20 360 460 360 460 540", "none", stroke=main, sw=10, extra='opacity="0.8"')
    body += path("M20 540 C20 360 460 360 460 540", "none", stroke="#FFFFFF", sw=3)
    body += ellipse(240, 540, 220, 54, "none", stroke=main, sw=12)
    body += ellipse(240, 540, 220, 54, "none", stroke="#FFFFFF", sw=4)
    body += ellipse(240, 540, 150, 34, "none", stroke=light, sw=4, extra='stroke-dasharray="22 12"')
    body += rect(222, 40, 36, 150, 10, light, sw=3) + rect(184, 80, 112, 34, 10, light, sw=3)
    body += rect(232, 50, 16, 130, 6, "#FFFFFF", sw=0) + rect(194, 90, 92, 14, 6, "#FFFFFF", sw=0)
    body += circle(240, 97, 22, main, sw=3) + poly(star_points(240, 97, 14, 5, 4), "#FFFFFF", sw=0)
    body += sparks(240, 97, 12, 60, 100, light, 5, 0)
    for x, y in ((80, 430), (400, 420), (130, 340), (350, 330)):
        body += poly(star_points(x, y, 16, 4, 4), "#FFFFFF", sw=0)
    write("fx/skills/divine_charge", svg(480, 600, body, glow("gl", main, 0.6)
                                         + linear("col", [(0, main, 0), (0.5, light, 0.7), (1, main, 0)], 0, 0, 1, 0)))


# Sigils for the cast circles: drawn in a 100 x 100 box centred on (50, 50).
def sigil(name, main, light):
    if name == "cutting_soul":
        return poly(crescent(40, 50, 44, 32, -62, 62, 1.0, -10), light, sw=2.5) + wisp(70, 50, 0.8, main, light)
    if name == "soul_blade":
        return blade(50, 84, 50, 8, 20, light, 2.5) + rect(30, 70, 40, 9, 3, GOLD, sw=2) + circle(50, 90, 6, main, sw=2)
    if name == "mortal_sword":
        return (path("M16 16 L84 84 M84 16 L16 84", "none", stroke="#FF3B3B", sw=8)
                + blade(50, 88, 50, 8, 20, light, 2.5) + rect(30, 72, 40, 9, 3, GOLD, sw=2))
    if name == "shadow_blade":
        return "".join(g(poly(crescent(50, 50, 44, 30, -80, -20, 1.0, 6), light, sw=2), f"rotate({a} 50 50)") for a in (0, 120, 240))
    if name == "frenzy_destroyer":
        return poly(star_points(50, 50, 46, 18, 8), light, sw=2.5) + circle(50, 50, 12, main, sw=0)
    if name == "predator_hunt":
        return "".join(path(f"M{x} 10 C{x + 16} 32 {x + 16} 62 {x + 4} 90", "none", stroke=light, sw=9) for x in (20, 42, 64))
    if name == "bloody_hunt":
        return (path("M10 40 Q50 24 90 40 M10 64 Q50 48 90 64", "none", stroke=light, sw=9)
                + path("M50 70 C58 82 58 92 50 92 C42 92 42 82 50 70 Z", main, sw=2))
    if name == "dark_attack":
        return circle(50, 50, 34, light, sw=2.5) + circle(50, 50, 18, INK, sw=0) + circle(50, 50, 6, main, sw=0)
    if name == "cutting_shadow":
        return path("M14 14 L86 86 M86 14 L14 86", "none", stroke=light, sw=12)
    if name == "judgement_spear":
        return poly([(50, 2), (66, 32), (55, 30), (55, 98), (45, 98), (45, 30), (34, 32)], light, sw=2.5)
    if name == "lucent_blow":
        return poly(star_points(50, 50, 48, 10, 4), light, sw=2.5) + poly(star_points(50, 50, 30, 6, 4, rot=-45), "#FFFFFF", sw=0)
    if name == "divine_charge":
        return rect(41, 4, 18, 92, 4, light, sw=2.5) + rect(16, 28, 68, 18, 4, light, sw=2.5)
    raise KeyError(name)


def cast(name):
    main, light, dark = COLOURS[name]
    w, h = 300, 130
    cx, cy, rx, ry = 150, 65, 140, 54
    body = ellipse(cx, cy, rx, ry, "url(#gl)", sw=0)
    body += ellipse(cx, cy, rx - 6, ry - 4, "none", stroke=dark, sw=10, extra='opacity="0.8"')
    body += ellipse(cx, cy, rx - 6, ry - 4, "none", stroke=main, sw=5)
    body += ellipse(cx, cy, rx - 30, ry - 14, "none", stroke=light, sw=3, extra='stroke-dasharray="16 10"')
    # Runes round the ring.
    for i in range(12):
        a = math.radians(i * 30)
        x, y = cx + (rx - 18) * math.cos(a), cy + (ry - 9) * math.sin(a)
        body += rect(x - 5, y - 2.5, 10, 5, 2, light, sw=1.5)
    # The sigil lies on the ground, squashed to the ring's angle.
    sx, sy = 1.5, 0.6
    body += g(sigil(name, main, light), f"translate({cx - 50 * sx} {cy - 50 * sy}) scale({sx} {sy})")
    write(f"fx/casts/{name}", svg(w, h, body, glow("gl", main, 0.55)))


def cast_rise():
    """Light rising from a cast circle: white streaks the template tints with the skill's colour."""
    body = rect(20, 0, 120, 300, 60, "url(#col)", sw=0)
    for x, top, w in ((40, 60, 6), (64, 20, 8), (88, 0, 10), (112, 40, 7), (128, 100, 5)):
        body += rect(x - w / 2, top, w, 290 - top, w / 2, "url(#st)", sw=0)
    write("fx/casts/rise", svg(160, 300, body, linear("col", [(0, "#FFFFFF", 0), (0.5, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)], 0, 0, 1, 0)
                               + linear("st", [(0, "#FFFFFF", 0), (1, "#FFFFFF", 0.95)], 0, 0, 0, 1)))


def build():
    for f in (cutting_soul, soul_blade, shadow_blade, frenzy_destroyer, predator_hunt, bloody_hunt, mortal_sword, dark_attack,
              cutting_shadow, judgement_spear, lucent_blow, divine_charge):
        f()
    for name in COLOURS:
        cast(name)
    cast_rise()
    skill_effects()
    cast_effects()


# ---- effect definitions (assets/fx/): each skill effect and cast effect as a particle effect ----
# The picture of the skill is one particle that pops in and fades; flashes, rings and sparks around it are child
# systems. Everything simulates in the effect's own space, so an effect mirrored to face left mirrors whole.
# Sizes are picture heights in world units; times in seconds.

def write_fx(effect_id, obj):
    write_json(os.path.join(ROOT, "assets", "fx", effect_id + ".json"), obj)


def _hex(col, alpha=255):
    return col.lstrip("#").upper() + "%02X" % alpha


def _fade(hold=0.6):
    return [{"time": 0, "color": "FFFFFFFF"}, {"time": hold, "color": "FFFFFFF0"}, {"time": 1, "color": "FFFFFF00"}]


def _system(name, image, lifetime, size, x=0.0, y=0.0, at=0.0, count=1, order=0, **more):
    s = {"name": name, "placement": {"x": x, "y": y}, "duration": max(0.05, at + 0.01), "simulationSpace": "local",
         "maxParticles": count if isinstance(count, int) else count[1], "image": image, "order": order,
         "emission": {"bursts": [{"time": at, "count": count}]}, "lifetime": lifetime, "speed": 0, "size": size}
    s.update(more)
    return s


def _picture(art, height, x, y, life=0.6, pop=1.12, at=0.0, **more):
    """The skill's own picture: pops from small to a little over its size, settles, then fades."""
    return _system("picture", art, life, height, x, y, at, order=10,
                   sizeOverLife=[{"time": 0, "value": 0.55}, {"time": 0.18, "value": pop}, {"time": 0.35, "value": 1.0},
                                 {"time": 1, "value": 1.04}],
                   colorOverLife=_fade(0.55), **more)


def _flash(col, size, x, y, at=0.0, life=0.3):
    return _system("flash", "fx/glow_soft", life, size, x, y, at, order=5, color=_hex(col),
                   sizeOverLife=[{"time": 0, "value": 0.4}, {"time": 0.3, "value": 1.0}, {"time": 1, "value": 1.2}],
                   colorOverLife=[{"time": 0, "color": "FFFFFFFF"}, {"time": 1, "color": "FFFFFF00"}])


def _ring(col, size, x, y, at=0.0, life=0.4):
    return _system("ring", "fx/ring", life, size, x, y, at, order=6, color=_hex(col),
                   sizeOverLife=[{"time": 0, "value": 0.2}, {"time": 1, "value": 1.0}],
                   colorOverLife=[{"time": 0, "color": "FFFFFFFF"}, {"time": 1, "color": "FFFFFF00"}])


def _sparks(cols, x, y, count=(10, 14), speed=(3.0, 6.0), size=(0.08, 0.16), at=0.0, image="fx/particle_dot", direction=90,
            angle=180, gravity=4.0, life=(0.25, 0.5), radius=0.0, **more):
    return _system("sparks", image, list(life), list(size), x, y, at, count=list(count), order=12,
                   speed=list(speed), color=[_hex(cols[0]), _hex(cols[1])], gravity=gravity, drag=2.5,
                   sizeOverLife=[{"time": 0, "value": 1}, {"time": 1, "value": 0.3}],
                   colorOverLife=[{"time": 0, "color": "FFFFFFFF"}, {"time": 0.7, "color": "FFFFFFFF"}, {"time": 1, "color": "FFFFFF00"}],
                   shape={"type": "circle" if radius else "point", "radius": radius, "angle": angle, "direction": direction},
                   **more)


def _effect(name, duration, children):
    """The root holds the effect's life: it keeps one invisible-at-the-end glow until the last child is done,
    then destroys the effect."""
    return {"name": name, "duration": duration, "stopAction": "destroy", "simulationSpace": "local", "maxParticles": 1,
            "image": "fx/particle_dot", "emission": {"bursts": [{"time": 0, "count": 1}]}, "lifetime": duration,
            "speed": 0, "size": 0.01, "colorOverLife": [{"time": 0, "color": "FFFFFF00"}, {"time": 1, "color": "FFFFFF00"}],
            "children": children}


def skill_effects():
    c = COLOURS
    fx = {}
    m, l, d = c["cutting_soul"]
    fx["cutting_soul"] = [_flash(m, 3.0, 0.2, 1.0), _picture("fx/skills/cutting_soul", 3.2, 0.0, 1.0, speed=1.6,
                                                             shape={"type": "point", "angle": 0, "direction": 0}, drag=3),
                          _sparks((l, m), 1.2, 1.0, direction=0, angle=50, speed=(4, 8))]
    m, l, d = c["soul_blade"]
    fx["soul_blade"] = [_picture("fx/skills/soul_blade", 4.4, 0.0, 2.24, life=0.65, speed=2.0, drag=6,
                                 shape={"type": "point", "angle": 0, "direction": -90}),
                        _flash(l, 2.0, 0.0, 0.2, at=0.06), _ring(m, 2.4, 0.0, 0.15, at=0.06),
                        _sparks((l, m), 0.0, 0.2, at=0.06, angle=70, speed=(3, 7))]
    m, l, d = c["shadow_blade"]
    fx["shadow_blade"] = [_flash(m, 3.6, 0.0, 0.9, life=0.5),
                          _picture("fx/skills/shadow_blade", 3.0, 0.0, 0.8, life=0.45, pop=1.2),
                          dict(_picture("fx/skills/shadow_blade", 3.0, 0.0, 0.8, life=0.45, pop=1.25, at=0.2), name="picture2"),
                          _sparks((d, m), 0.0, 0.8, count=(8, 10), image="fx/smoke_puff", size=(0.5, 0.9), speed=(0.5, 1.5),
                                  gravity=-1.0, radius=1.6, life=(0.4, 0.7))]
    m, l, d = c["frenzy_destroyer"]
    fx["frenzy_destroyer"] = [_flash(m, 5.0, 0.0, 1.0, life=0.4), _picture("fx/skills/frenzy_destroyer", 3.6, 0.0, 0.7, life=0.7, pop=1.2),
                              _ring(l, 5.0, 0.0, 0.1, life=0.45),
                              _sparks(("#6B4A3A", "#8A6A50"), 0.0, 0.2, count=(14, 18), image="fx/particle_square", size=(0.1, 0.22),
                                      speed=(5, 9), angle=55, gravity=16, life=(0.5, 0.8), spin=[-360, 360]),
                              dict(_sparks((l, m), 0.0, 0.8, count=(12, 16), speed=(4, 8)), name="embers")]
    m, l, d = c["predator_hunt"]
    fx["predator_hunt"] = [_flash(m, 2.4, 0.0, 0.9), _picture("fx/skills/predator_hunt", 3.2, 0.0, 1.0, life=0.5, speed=1.2, drag=4,
                                                              shape={"type": "point", "angle": 0, "direction": -70}),
                           _sparks((l, m), 0.0, 0.9, count=(8, 12))]
    m, l, d = c["bloody_hunt"]
    fx["bloody_hunt"] = [_flash(m, 2.6, 0.0, 0.9), _picture("fx/skills/bloody_hunt", 2.2, 0.0, 0.9, life=0.55, speed=2.5, drag=4,
                                                            shape={"type": "point", "angle": 0, "direction": 0}),
                         _sparks((m, d), 0.0, 0.9, count=(14, 18), size=(0.08, 0.14), gravity=9, radius=1.6, speed=(1.5, 4),
                                 life=(0.4, 0.7))]
    m, l, d = c["mortal_sword"]
    fx["mortal_sword"] = [_picture("fx/skills/mortal_sword", 2.0, -3.4, 0.9, life=0.6, speed=12, drag=9,
                                   shape={"type": "point", "angle": 0, "direction": 0}),
                          _flash("#FF3B3B", 2.2, 0.2, 0.9, at=0.08), _ring("#FF3B3B", 2.0, 0.2, 0.9, at=0.08),
                          _sparks((l, "#FF3B3B"), 0.2, 0.9, at=0.08, direction=0, angle=70, speed=(4, 8))]
    m, l, d = c["dark_attack"]
    fx["dark_attack"] = [_flash(m, 2.4, 0.0, 1.2, life=0.5), _picture("fx/skills/dark_attack", 3.4, 0.0, 1.3, life=0.75),
                         _sparks((m, l), 0.0, 0.2, count=(10, 14), speed=(1.5, 3.5), angle=25, gravity=-2, radius=0.8,
                                 life=(0.5, 0.8))]
    m, l, d = c["cutting_shadow"]
    fx["cutting_shadow"] = [_flash("#A24DFF", 3.0, 0.0, 1.0), _picture("fx/skills/cutting_shadow", 3.2, 0.0, 1.0, life=0.55, pop=1.18),
                            _sparks((l, "#A24DFF"), 0.0, 1.0, count=(10, 14), speed=(3, 7))]
    m, l, d = c["judgement_spear"]
    fx["judgement_spear"] = [_picture("fx/skills/judgement_spear", 5.6, 0.0, 4.2, life=0.7, speed=16, drag=11,
                                      shape={"type": "point", "angle": 0, "direction": -90}),
                             _flash(l, 3.0, 0.0, 0.3, at=0.12, life=0.4), _ring(m, 3.0, 0.0, 0.15, at=0.12),
                             _sparks((l, m), 0.0, 0.2, at=0.12, count=(14, 18), angle=60, speed=(4, 9), image="fx/star4",
                                     size=(0.14, 0.26), spin=[-240, 240])]
    m, l, d = c["lucent_blow"]
    fx["lucent_blow"] = [_flash(l, 4.0, 0.0, 0.0, life=0.4), _picture("fx/skills/lucent_blow", 3.8, 0.0, 0.0, life=0.55, pop=1.2,
                                                                      spin=[60, 60]),
                         _ring(m, 4.2, 0.0, 0.0), _sparks((l, m), 0.0, 0.0, count=(12, 16), image="fx/star4", size=(0.14, 0.24),
                                                          speed=(4, 8), gravity=0)]
    m, l, d = c["divine_charge"]
    fx["divine_charge"] = [_flash(m, 5.0, 0.0, 1.2, life=0.5), _picture("fx/skills/divine_charge", 6.0, 0.0, 2.4, life=0.8, pop=1.08),
                           _ring(l, 5.0, 0.0, 0.1, life=0.5),
                           _sparks((l, m), 0.0, 0.3, count=(16, 22), image="fx/star4", size=(0.12, 0.22), speed=(2, 5), angle=30,
                                   gravity=-2, radius=1.8, life=(0.5, 0.9))]
    for name, children in fx.items():
        write_fx(f"skill_{name}", _effect(f"skill_{name}", 1.2, children))


def cast_effects():
    for name, (m, l, d) in COLOURS.items():
        children = [
            _system("circle", f"fx/casts/{name}", 0.8, 1.3, 0.0, 0.05, order=-5,
                    sizeOverLife=[{"time": 0, "value": 0.2}, {"time": 0.25, "value": 1.05}, {"time": 0.4, "value": 1.0},
                                  {"time": 1, "value": 1.0}],
                    colorOverLife=_fade(0.6)),
            _system("rise", "fx/casts/rise", 0.6, 2.6, 0.0, 1.3, order=8, color=_hex(m, 200),
                    sizeOverLife=[{"time": 0, "value": 0.3}, {"time": 0.3, "value": 1.0}, {"time": 1, "value": 1.1}],
                    colorOverLife=[{"time": 0, "color": "FFFFFF00"}, {"time": 0.25, "color": "FFFFFFFF"}, {"time": 1, "color": "FFFFFF00"}]),
            dict(_sparks((l, m), 0.0, 0.1, count=(10, 14), speed=(1.5, 3.5), angle=15, gravity=-1, radius=0.7, life=(0.4, 0.7),
                         size=(0.06, 0.12)), name="motes"),
        ]
        write_fx(f"skill_cast_{name}", _effect(f"skill_cast_{name}", 0.85, children))
