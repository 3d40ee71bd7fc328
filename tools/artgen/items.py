"""Icons: helmets, armours, rings, materials, skills, auras and dungeon cards (ids as the designer data names)."""
import math

from common import ALERT, GOLD, INK, circle, ellipse, g, linear, path, poly, rect, shade, star_points, svg, write

S = 160  # item icon size

# Tier palettes shared by helmets and armours (index 1..8).
TIERS = {
    1: ("#A0703F", "#7A5230", None),          # leather
    2: ("#9AA3B5", "#6B7386", None),          # iron
    3: ("#C9D1E0", "#8C97AD", None),          # steel
    4: ("#DCE4F2", "#8C97AD", GOLD),          # visored / breastplate
    5: ("#EEF2F8", "#A7B0C4", GOLD),          # winged / knight
    6: ("#7A5AC8", "#4A2C7A", "#E3C8FF"),     # runed
    7: ("#FFD84A", "#C99400", "#FFFFFF"),     # sunsteel
    8: ("#F4F1FF", "#B8A8F0", "#FFE27A"),     # seraph
}


def helmet(tier):
    c, d, trim = TIERS[tier]
    if tier == 1:
        body = path("M28 96 C28 50 52 30 80 30 C108 30 132 50 132 96 Q80 112 28 96 Z", c, sw=4)
        body += path("M36 90 C36 56 56 38 78 36 C62 50 56 70 58 100 Z", shade(c, 0.25), sw=0)
        body += path("M28 96 Q80 112 132 96", "none", stroke=d, sw=8) + path("M80 30 V104", "none", stroke=d, sw=4)
        return body
    body = path("M26 88 C26 44 50 22 80 22 C110 22 134 44 134 88 L134 124 C112 138 48 138 26 124 Z", c, sw=4)
    body += path("M34 90 C34 52 52 32 76 28 C60 44 54 70 56 130 C46 128 38 126 34 122 Z", shade(c, 0.3), sw=0)
    body += path("M110 34 C124 46 134 64 134 88 L134 124 C126 128 118 130 110 132 Z", d, sw=0, extra='opacity="0.5"')
    if tier >= 3:
        body += rect(42, 76, 76, 14, 6, INK, sw=0) + rect(76, 90, 8, 30, 3, INK, sw=0)
    else:
        body += rect(72, 70, 16, 56, 5, d, sw=3)   # nasal guard
    if trim:
        body += path("M80 22 V124", "none", stroke=trim, sw=6) + path("M26 88 H134", "none", stroke=trim, sw=4)
    if tier in (5, 8):   # wings
        for side in (-1, 1):
            x = 80 + side * 56
            body += path(f"M{x} 80 C{x + side * 30} 60 {x + side * 34} 30 {x + side * 20} 14 C{x + side * 14} 40 {x + side * 6} 50 {x} 56 Z",
                         "#FFFFFF" if tier == 8 else shade(c, 0.4), sw=3.5)
    if tier == 8:   # halo and a jewelled brow, so the seraph crown never reads as the winged helm
        body = ellipse(80, 14, 40, 10, "none", stroke=INK, sw=10) + ellipse(80, 14, 40, 10, "none", stroke="#FFE27A", sw=5) + body
        body += path("M34 98 Q80 84 126 98", "none", stroke="#FFE27A", sw=8)
        body += poly([(80, 60), (92, 76), (80, 92), (68, 76)], "#3DD6FF", sw=3)
    if tier == 7:   # crown points
        for x in (50, 80, 110):
            body += poly([(x - 10, 30), (x, 6), (x + 10, 30)], GOLD, sw=3)
    if tier == 6:
        body += circle(80, 52, 10, "#E3C8FF", sw=3)
    if tier == 4:
        body += path("M80 22 C70 10 82 2 96 6", "none", stroke="#D81E3C", sw=10)
    return body


def armor(tier):
    c, d, trim = TIERS[tier]
    body = path("M40 30 L62 22 Q80 34 98 22 L120 30 L140 56 L124 70 L118 60 L118 136 Q80 148 42 136 L42 60 L36 70 L20 56 Z", c, sw=4)
    body += path("M44 62 L44 134 Q60 140 76 142 L76 30 Q70 28 62 22 L42 30 Z", shade(c, 0.25), sw=0)
    body += path("M98 22 L120 30 L140 56 L124 70 L118 60 L118 136 Q108 140 98 142 Z", d, sw=0, extra='opacity="0.45"')
    if tier == 2:   # chain
        for y in range(50, 136, 12):
            for x in range(52, 112, 12):
                body += circle(x + (6 if (y // 12) % 2 else 0), y, 4, "none", stroke=d, sw=2)
    if tier == 3:   # scales
        for y in range(54, 134, 14):
            for x in range(50, 116, 16):
                body += path(f"M{x} {y} Q{x + 8} {y + 14} {x + 16} {y}", "none", stroke=d, sw=2.5)
    if tier >= 4:
        body += path("M60 44 Q80 58 100 44 L104 100 Q80 112 56 100 Z", shade(c, 0.15), sw=3)
    if trim:
        body += path("M62 22 Q80 34 98 22", "none", stroke=trim, sw=6) + rect(44, 110, 72, 12, 4, trim, sw=3)
    if tier in (5, 7):
        body += path("M80 56 V98 M66 72 H94", "none", stroke="#D81E3C" if tier == 5 else "#FFFFFF", sw=8)
    if tier == 6:
        body += circle(80, 78, 14, "none", stroke="#E3C8FF", sw=4) + path("M80 66 V90 M70 72 L90 84 M90 72 L70 84", "none",
                                                                           stroke="#E3C8FF", sw=3)
    if tier == 8:
        body += poly(star_points(80, 78, 18, 8, 5), "#FFE27A", sw=3)
        for side in (-1, 1):
            body += path(f"M{80 + side * 40} 40 C{80 + side * 70} 30 {80 + side * 76} 70 {80 + side * 62} 96 C{80 + side * 58} 70 "
                         f"{80 + side * 50} 56 {80 + side * 40} 54 Z", "#FFFFFF", sw=3)
    if tier == 1:
        body += path("M80 30 V140", "none", stroke=d, sw=3) + path("M56 60 H104 M56 84 H104 M56 108 H104", "none", stroke=d, sw=2.5)
    return body


GEMS = {"ruby": "#FF3B3B", "jade": "#3FCB6A", "topaz": "#FFB300", "onyx": "#3A3550"}
BANDS = {1: "#B8C0D0", 2: "#D0D6E2", 3: "#E3B341", 4: GOLD, 5: "#FFE27A"}


def ring(gem, level):
    band, gc = BANDS[level], GEMS[gem]
    body = ellipse(80, 100, 46, 40, "none", stroke=INK, sw=22) + ellipse(80, 100, 46, 40, "none", stroke=band, sw=14)
    body += path("M44 84 A46 40 0 0 1 80 60", "none", stroke=shade(band, 0.5), sw=5)
    if level == 2:   # a second, thinner band: the band reads apart from the plain level-1 ring
        body += ellipse(80, 100, 36, 30, "none", stroke=INK, sw=7) + ellipse(80, 100, 36, 30, "none", stroke=shade(band, -0.25), sw=3)
    w = 20 + level * 4
    if level >= 3:   # setting prongs
        body += poly([(80 - w - 6, 66), (80, 50), (80 + w + 6, 66), (80, 80)], band, sw=3.5)
    body += poly([(80 - w, 58), (80 - w * 0.5, 40), (80 + w * 0.5, 40), (80 + w, 58), (80, 82)], gc, sw=3.5)
    body += poly([(80 - w, 58), (80 - w * 0.5, 40), (80, 40), (80, 82)], shade(gc, 0.35), sw=0)
    body += poly([(80 - w * 0.5, 44), (80 - w * 0.2, 44), (80 - w * 0.6, 56)], "#FFFFFF", sw=0, extra='opacity="0.8"')
    if level == 5:
        for x, y in ((36, 58), (124, 58), (80, 26)):
            body += poly(star_points(x, y, 10, 4, 4), "#FFFFFF", sw=0)
    return body


def materials():
    b = 128
    icons = {
        "tooth": path("M40 26 C60 18 90 18 98 30 C106 44 92 58 86 74 C82 90 78 106 70 108 C62 108 60 92 56 78 "
                      "C50 60 24 40 40 26 Z", "#FFF6E0", sw=4)
                 + path("M46 32 C58 26 70 26 76 30 C64 40 60 56 60 76 C54 60 40 44 46 32 Z", "#FFFFFF", sw=0),
        "claw": path("M30 100 C40 60 60 30 100 18 C86 40 80 60 82 90 C70 80 56 84 50 100 Z", "#3A3550", sw=4)
                + path("M36 94 C46 62 62 40 90 26 C74 46 68 66 70 82 Z", "#6E6890", sw=0)
                + ellipse(46, 104, 22, 10, "#9C5A2A", sw=3.5),
        "stone": poly([(20, 86), (30, 46), (60, 26), (96, 34), (110, 70), (92, 104), (44, 108)], "#9A9EAE", sw=4)
                 + poly([(30, 46), (60, 26), (70, 56), (40, 70)], "#C4C8D6", sw=0)
                 + path("M70 56 L92 104 M70 56 L110 70", "none", stroke="#6B7080", sw=3),
        "scales": "".join(path(f"M{x} {y} C{x} {y - 30} {x + 40} {y - 30} {x + 40} {y} C{x + 40} {y + 18} {x + 20} {y + 30} "
                               f"{x + 20} {y + 30} C{x + 20} {y + 30} {x} {y + 18} {x} {y} Z", c, sw=3.5)
                          for x, y, c in ((24, 50, "#2E9E7A"), (64, 50, "#3FCB9A"), (44, 80, "#34B888"))),
        "horns": path("M20 106 C22 70 40 40 70 24 C60 50 58 74 64 100 Z", "#E8D8B0", sw=4)
                 + path("M108 106 C106 70 88 40 58 24 C68 50 70 74 64 100 Z", "#D4C090", sw=4)
                 + path("M28 96 L54 90 M32 78 L58 74 M40 60 L62 56", "none", stroke="#A08A5A", sw=3),
        "bones": path("M30 98 L98 30", "none", stroke=INK, sw=26) + path("M30 98 L98 30", "none", stroke="#F2EAD8", sw=18)
                 + "".join(circle(x, y, 13, "#F2EAD8", sw=4) for x, y in ((20, 96), (32, 110), (96, 18), (110, 32)))
                 + path("M30 98 L98 30", "none", stroke="#F2EAD8", sw=16),
        "wing": path("M20 100 C30 50 70 20 112 16 C104 40 106 56 112 70 C92 68 80 80 80 96 C64 86 46 92 40 108 Z", "#7A4FB8", sw=4)
                + path("M28 96 C40 60 70 34 100 26", "none", stroke="#B08AE8", sw=4),
        "crystal": poly([(64, 10), (98, 46), (84, 112), (44, 112), (30, 46)], "#2ED3F0", sw=4)
                   + poly([(64, 10), (64, 112), (44, 112), (30, 46)], "#8FF0FF", sw=0)
                   + path("M30 46 H98 M64 10 L52 46 L64 112 L76 46 Z", "none", stroke="#1A8FB0", sw=2.5),
    }
    for name, body in icons.items():
        write(f"icons/material_{name}", svg(b, b, body))


def skill_icon(name, bg, body):
    frame = rect(4, 4, 152, 152, 30, bg, sw=4) + rect(12, 12, 136, 60, 24, shade(bg, 0.18), sw=0)
    write(f"skills/{name}", svg(S, S, frame + body))


def blade_shape(x1, y1, x2, y2, w, col):
    ang = math.atan2(y2 - y1, x2 - x1)
    nx, ny = -math.sin(ang) * w, math.cos(ang) * w
    return poly([(x1 + nx, y1 + ny), (x2, y2), (x1 - nx, y1 - ny)], col, sw=3.5)


def skills():
    skill_icon("cutting_soul", "#3A2A66", path("M30 120 C60 50 100 30 132 28 C110 50 90 90 84 132 C70 110 50 110 30 120 Z",
                                                "#B972FF", sw=4) + path("M44 112 C68 66 96 46 122 38", "none", stroke="#F2E3FF", sw=5))
    skill_icon("soul_blade", "#1B2A6B", blade_shape(40, 124, 124, 36, 12, "#8FD8FF") + path("M36 128 L58 106", "none",
                                                                                            stroke=GOLD, sw=10)
               + circle(110, 50, 22, "#8FD8FF", sw=0, extra='opacity="0.35"'))
    skill_icon("shadow_blade", "#231A3A", blade_shape(44, 120, 120, 40, 12, "#5A3A8A") + blade_shape(60, 132, 132, 56, 8, "#3A2460")
               + path("M36 124 L56 104", "none", stroke="#A24DFF", sw=10))
    skill_icon("frenzy_destroyer", "#6B1A1A", poly(star_points(80, 82, 56, 22, 8), "#FF6A00", sw=4)
               + poly(star_points(80, 82, 30, 12, 8), "#FFE27A", sw=3))
    skill_icon("predator_hunt", "#2A4A1A", "".join(path(f"M{x} 30 C{x + 30} 60 {x + 30} 100 {x + 6} 132", "none", stroke=INK, sw=14)
                                                   + path(f"M{x} 30 C{x + 30} 60 {x + 30} 100 {x + 6} 132", "none", stroke="#E8F5D0", sw=7)
                                                   for x in (36, 66, 96)))
    skill_icon("bloody_hunt", "#4A0E14", "".join(path(f"M{x} 30 C{x + 30} 60 {x + 30} 100 {x + 6} 132", "none", stroke=INK, sw=14)
                                                 + path(f"M{x} 30 C{x + 30} 60 {x + 30} 100 {x + 6} 132", "none", stroke=ALERT, sw=7)
                                                 for x in (40, 76)) + path("M110 100 C100 120 130 130 120 100 L115 86 Z", "#D81E3C", sw=3))
    skill_icon("mortal_sword", "#3A3550", blade_shape(80, 138, 80, 20, 16, "#DDE3EE") + rect(50, 112, 60, 12, 5, GOLD, sw=3.5)
               + poly(star_points(80, 60, 20, 6, 4), "#FFFFFF", sw=0))
    skill_icon("dark_attack", "#14101E", circle(80, 80, 44, "#3A2460", sw=4) + circle(80, 80, 26, "#A24DFF", sw=3)
               + circle(80, 80, 10, "#14101E", sw=0) + path("M20 40 L60 70 M140 40 L100 70 M80 140 V112", "none", stroke="#A24DFF", sw=6))
    skill_icon("cutting_shadow", "#1E1A2E", path("M20 100 Q80 20 140 60", "none", stroke=INK, sw=20)
               + path("M20 100 Q80 20 140 60", "none", stroke="#6E6890", sw=12) + path("M30 126 Q90 56 144 96", "none", stroke="#A24DFF", sw=8))
    skill_icon("judgement_spear", "#2A3A7A", path("M32 128 L112 48", "none", stroke=INK, sw=14) + path("M32 128 L112 48", "none",
                                                                                                       stroke="#C9A227", sw=7)
               + poly([(100, 44), (136, 24), (116, 60)], "#FFF3C4", sw=4) + poly(star_points(118, 42, 34, 6, 4), "#FFE27A", sw=0,
                                                                                extra='opacity="0.6"'))
    skill_icon("lucent_blow", "#1E4A6A", circle(80, 80, 46, "#8FD8FF", sw=4, extra='opacity="0.9"') + poly(star_points(80, 80, 40, 10, 4),
                                                                                                         "#FFFFFF", sw=3))
    skill_icon("divine_charge", "#6A4A10", poly([(80, 18), (104, 70), (140, 76), (100, 96), (112, 142), (80, 114), (48, 142), (60, 96),
                                                 (20, 76), (56, 70)], GOLD, sw=4) + path("M80 40 V120 M52 80 H108", "none", stroke="#FFFFFF",
                                                                                          sw=8))


AURAS = {
    "holy_halo": ("#FFE27A", "#FFB300"),
    "ember_ring": ("#FF8A1F", "#D8333F"),
    "frost_veil": ("#BFEFFF", "#3D8BFF"),
    "verdant_wind": ("#9BFF6A", "#2E9E3A"),
    "storm_crown": ("#E3F0FF", "#7A5AFF"),
    "abyssal_flame": ("#B972FF", "#3A1A66"),
}


def auras():
    for name, (lite, deep) in AURAS.items():
        body = circle(80, 80, 72, shade(deep, -0.5), sw=4)
        body += ellipse(80, 96, 56, 20, "none", stroke=deep, sw=12) + ellipse(80, 96, 56, 20, "none", stroke=lite, sw=5)
        body += poly(star_points(80, 64, 26, 10, 5 if name != "storm_crown" else 6), lite, sw=3.5)
        for i in range(6):
            a = math.radians(i * 60 + 15)
            body += circle(80 + 54 * math.cos(a), 80 + 40 * math.sin(a), 5, lite, sw=0)
        write(f"auras/{name}", svg(S, S, body))


def dungeons():
    cards = {
        "craft_all": ("#4A3428", lambda: "".join(poly([(x - 14, 120), (x, 70 - h), (x + 14, 120)], c, sw=3.5)
                                                 for x, h, c in ((60, 10, "#2ED3F0"), (90, 30, "#A24DFF"), (120, 0, "#4AF31B")))),
        "craft_abc": ("#C49658", lambda: "".join(rect(x, 50, 26, 76, 3, "#E6C99A", sw=3.5) + rect(x - 6, 40, 38, 14, 3, "#D4B07A", sw=3)
                                                 for x in (46, 106))),
        "craft_def": ("#3A1A14", lambda: ellipse(90, 116, 60, 14, "#FF6A00", sw=3.5) + path("M60 110 C60 60 90 40 90 20 C110 50 130 70 120 110 Z",
                                                                                           "#FFB300", sw=3.5)),
        "skill": ("#2A1E4A", lambda: path("M40 60 Q90 44 140 60 V126 Q90 110 40 126 Z", "#3D7BFF", sw=3.5)
                  + poly(star_points(90, 88, 24, 10, 5), GOLD, sw=3)),
        "rune": ("#1E3A4A", lambda: path("M62 130 L66 40 Q90 26 114 40 L118 130 Z", "#5E7480", sw=3.5)
                 + path("M90 52 V112 M76 66 L104 96 M104 66 L76 96", "none", stroke="#2ED3F0", sw=6)),
        "coin": ("#4A2E1A", lambda: ellipse(90, 118, 56, 16, "#D98A00", sw=3.5) + ellipse(90, 104, 40, 18, GOLD, sw=3.5)
                 + circle(72, 70, 18, GOLD, sw=3.5) + circle(108, 62, 18, GOLD, sw=3.5)),
    }
    for name, (bg, draw) in cards.items():
        body = rect(4, 4, 172, 152, 24, bg, sw=4) + rect(12, 12, 156, 50, 18, shade(bg, 0.15), sw=0) + draw()
        write(f"dungeons/{name}", svg(180, 160, body))


def build():
    for t in range(1, 9):
        write(f"item/helmet_{t:02d}", svg(S, S, helmet(t)))
        write(f"item/armor_{t:02d}", svg(S, S, armor(t)))
    for gem in ("ruby", "jade", "topaz", "onyx"):
        for level in range(1 if gem != "onyx" else 2, 6):
            write(f"item/ring_{gem}_{level}", svg(S, S, ring(gem, level)))
    materials()
    skills()
    auras()
    dungeons()
