"""Effect sprites for the particle systems: sparks, flames, bursts, glows, rings and skill strokes.

Most are drawn white or pale so a particle's colour-over-life can tint them; a few keep their own colours.
"""
import math

from common import GOLD, circle, ellipse, path, poly, radial, rect, star_points, svg, write


def soft(gid, col, inner=1.0):
    return radial(gid, [(0, col, inner), (0.45, col, 0.55 * inner), (1, col, 0)])


def build():
    write("fx/glow_soft", svg(128, 128, circle(64, 64, 64, "url(#g)", sw=0), soft("g", "#FFFFFF")))
    write("fx/particle_dot", svg(32, 32, circle(16, 16, 16, "url(#g)", sw=0), soft("g", "#FFFFFF")))
    write("fx/particle_square", svg(16, 16, rect(0, 0, 16, 16, 3, "#FFFFFF", sw=0)))
    write("fx/star4", svg(64, 64, poly(star_points(32, 32, 30, 7, 4), "#FFFFFF", sw=0)
                         + circle(32, 32, 10, "url(#g)", sw=0), soft("g", "#FFFFFF")))
    write("fx/star5", svg(64, 64, poly(star_points(32, 34, 28, 12, 5), "#FFFFFF", sw=0)))
    # Hit spark: a white-gold starburst with streaks.
    body = circle(64, 64, 60, "url(#g)", sw=0)
    for i in range(8):
        a = math.radians(i * 45 + 10)
        r = 60 if i % 2 == 0 else 40
        body += poly([(64 + 6 * math.cos(a + 1.57), 64 + 6 * math.sin(a + 1.57)), (64 + r * math.cos(a), 64 + r * math.sin(a)),
                      (64 + 6 * math.cos(a - 1.57), 64 + 6 * math.sin(a - 1.57))], "#FFF3C4", sw=0)
    body += poly(star_points(64, 64, 30, 10, 4, rot=-45), "#FFFFFF", sw=0)
    write("fx/hit_spark", svg(128, 128, body, soft("g", GOLD, 0.8)))
    # Slash arc for swings and blade skills (white; tint per skill).
    body = path("M10 100 C40 30 110 10 150 40 C110 30 60 50 26 104 Z", "#FFFFFF", sw=0, extra='opacity="0.95"')
    body += path("M20 100 C48 46 100 26 136 40", "none", stroke="#FFFFFF", sw=3, extra='opacity="0.6"')
    write("fx/slash_arc", svg(160, 112, body))
    # Fire: one flame puff (for particles) and a breath cone.
    flame = ("M40 96 C14 92 6 64 20 44 C24 58 32 60 34 52 C30 34 40 16 56 6 C52 24 62 34 68 40 C74 46 76 30 72 22 "
             "C88 40 88 76 68 92 C60 98 48 98 40 96 Z")
    body = path(flame, "#FF6A00", sw=0) + path("M44 90 C30 86 26 70 34 58 C38 66 44 66 46 60 C44 48 50 38 58 32 C58 46 64 52 66 58 "
                                               "C70 70 64 86 54 90 Z", "#FFB300", sw=0)
    body += ellipse(52, 76, 8, 12, "#FFF3A0", sw=0)
    write("fx/flame", svg(96, 100, body))
    body = path("M0 60 C80 40 200 0 300 10 C320 40 320 80 300 110 C200 120 80 80 0 60 Z", "url(#fb)", sw=0)
    body += path("M0 60 C80 48 180 30 280 34 C290 56 290 70 280 86 C180 92 80 72 0 60 Z", "#FFB300", sw=0, extra='opacity="0.85"')
    body += path("M0 60 C70 54 150 48 230 52 C236 58 236 64 230 70 C150 72 70 66 0 60 Z", "#FFF3A0", sw=0)
    from common import linear
    write("fx/fire_breath", svg(320, 120, body, linear("fb", [(0, "#FF3B00", 0.6), (1, "#FF6A00", 1)], 0, 0, 1, 0)))
    write("fx/smoke_puff", svg(96, 96, circle(48, 48, 46, "url(#g)", sw=0), soft("g", "#9A9EAE", 0.8)))
    # Rings: aura ring (seen at an angle), shock ring and flash ring.
    write("fx/aura_ring", svg(256, 96, ellipse(128, 48, 120, 38, "none", stroke="url(#ar)", sw=10)
                              + ellipse(128, 48, 120, 38, "none", stroke="#FFFFFF", sw=3, extra='opacity="0.9"'),
                              soft("ar", "#FFFFFF")))
    write("fx/ring", svg(128, 128, circle(64, 64, 58, "none", stroke="#FFFFFF", sw=8)))
    write("fx/flash_ring", svg(192, 192, circle(96, 96, 92, "url(#g)", sw=0) + circle(96, 96, 70, "none", stroke="#FFFFFF", sw=10,
                                                                                     extra='opacity="0.9"'), soft("g", "#FFFFFF", 0.7)))
    # Level-up: golden burst with rays and an up arrow; rebirth: phoenix-orange burst.
    for name, col, core in (("levelup_burst", GOLD, "#FFF3A0"), ("rebirth_burst", "#FF8A1F", "#FFE27A")):
        body = circle(128, 128, 124, "url(#g)", sw=0)
        for i in range(16):
            a = math.radians(i * 22.5)
            r = 120 if i % 2 == 0 else 84
            body += poly([(128 + 8 * math.cos(a + 1.57), 128 + 8 * math.sin(a + 1.57)), (128 + r * math.cos(a), 128 + r * math.sin(a)),
                          (128 + 8 * math.cos(a - 1.57), 128 + 8 * math.sin(a - 1.57))], core, sw=0, extra='opacity="0.85"')
        body += circle(128, 128, 40, core, sw=0)
        write(f"fx/{name}", svg(256, 256, body, soft("g", col, 0.9)))
    # Coin sparkle: a four-point star with a gold halo.
    write("fx/coin_sparkle", svg(64, 64, circle(32, 32, 30, "url(#g)", sw=0) + poly(star_points(32, 32, 28, 5, 4), "#FFFFFF", sw=0),
                                 soft("g", GOLD, 0.9)))
    # Skill strokes: a spear of light, a sword wave, a shadow claw, a divine pillar, a dark orb.
    write("fx/skill_spear", svg(256, 64, poly([(0, 28), (200, 22), (256, 32), (200, 42), (0, 36)], "#FFF3C4", sw=0)
                                + poly([(20, 31), (210, 28), (240, 32), (210, 36), (20, 33)], "#FFFFFF", sw=0)))
    write("fx/skill_wave", svg(128, 192, path("M20 10 C90 40 110 150 20 182 C60 140 60 50 20 10 Z", "#FFFFFF", sw=0)))
    write("fx/skill_claw", svg(160, 160, "".join(path(f"M{x} 10 C{x + 40} 50 {x + 40} 110 {x + 8} 150 C{x + 26} 110 {x + 24} 60 {x} 10 Z",
                                                      "#FFFFFF", sw=0) for x in (20, 60, 100))))
    write("fx/skill_pillar", svg(128, 512, rect(24, 0, 80, 512, 40, "url(#pl)", sw=0) + rect(52, 0, 24, 512, 12, "#FFFFFF", sw=0),
                                 linear("pl", [(0, "#FFFFFF", 0.2), (0.5, "#FFFFFF", 0.9), (1, "#FFFFFF", 0.2)], 0, 0, 1, 0)))
    write("fx/skill_orb", svg(128, 128, circle(64, 64, 62, "url(#g)", sw=0) + circle(64, 64, 24, "#FFFFFF", sw=0),
                              soft("g", "#FFFFFF", 0.9)))
