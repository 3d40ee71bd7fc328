"""Monsters and bosses: parts and skeletons.

Normal monsters face left (the hero comes from the left) with their origin at their feet, centred.
Bosses face left too but stand with their origin at their front foot and their body to the right of it: the
boss walks until it is within 0.8 of the hero, so its mouth or weapon reaches over him.
"""
import math

from common import GOLD, INK, circle, ellipse, path, poly, rect, shade, star_points, svg, write
from skel import Skeleton, loop

STARS_W, STARS_H = 90, 40

# Skeleton names are the monster templates the designer data names (MonsterInfo.template).
TEMPLATES = {
    "slime": "Monster_A_Slime", "boar": "Monster_A_Boar", "goblin": "Monster_A_Goblin",
    "wolf": "Monster_B_Wolf", "beetle": "Monster_B_Beetle", "snake": "Monster_B_Snake",
    "bat": "Monster_C_Bat", "golem": "Monster_C_Golem", "skeleton": "Monster_C_Skeleton",
    "yeti": "Monster_D_Yeti", "icelizard": "Monster_D_IceLizard", "harpy": "Monster_D_Harpy",
    "imp": "Monster_Dungeon_Imp", "ghoul": "Monster_Dungeon_Ghoul", "wisp": "Monster_Dungeon_Wisp",
    "boss_dragon": "Monster_Boss_Dragon", "boss_lich": "Monster_Boss_Lich", "boss_runegolem": "Monster_Boss_Golem",
    "boss_mimic": "Monster_Boss_Mimic",
}


def Sk(name):
    return Skeleton(TEMPLATES[name])


def shared():
    # Stun stars circling above a head.
    body = ellipse(45, 22, 38, 12, "none", stroke="#FFE27A", sw=2, extra='opacity="0.6"')
    for x, y in [(12, 22), (45, 32), (78, 22), (45, 11)]:
        body += poly(star_points(x, y, 9, 4, 5), GOLD, sw=2)
    write("monster/stun_stars", svg(STARS_W, STARS_H, body))
    write("monster/shadow", svg(120, 30, ellipse(60, 15, 58, 13, "#000000", sw=0, extra='opacity="0.28"')))


def eye(cx, cy, r, angry=True, col="#FFFFFF", pupil=INK):
    out = ellipse(cx, cy, r, r * 1.1, col, sw=2.5) + circle(cx - r * 0.3, cy + r * 0.1, r * 0.5, pupil, sw=0)
    out += circle(cx - r * 0.45, cy - r * 0.2, r * 0.18, "#FFFFFF", sw=0)
    if angry:
        out += path(f"M{cx - r * 1.3} {cy - r * 1.5} L{cx + r * 1.2} {cy - r * 0.8}", "none", sw=3.5)
    return out


# ------------------------------------------------------------------ part drawings
def slime_parts(name, col, leaf):
    if name == "snake":
        return snake_parts(name, col)
    if name == "wisp":
        return wisp_parts(name, col)
    d = shade(col, -0.3)
    body = path("M10 96 C2 96 2 70 14 52 C26 30 44 12 60 12 C78 12 96 30 106 52 C118 72 116 96 106 96 Z", col, sw=3.5)
    body += path("M60 12 C78 12 96 30 106 52 C118 72 116 96 106 96 H70 C86 80 90 50 60 12 Z", d, sw=0,
                 extra='opacity="0.5"')
    body += ellipse(38, 36, 12, 7, shade(col, 0.6), sw=0, extra='transform="rotate(-35 38 36)"')
    body += eye(40, 60, 9) + eye(68, 60, 9)
    body += path("M44 80 Q54 74 64 80", "none", sw=3.5)
    write(f"monster/{name}/body", svg(120, 100, body))
    if leaf:
        top = path("M24 40 C10 30 8 14 20 4 C34 12 34 28 24 40 Z", leaf, sw=3) + path("M24 40 Q30 30 40 26", "none",
                                                                                    stroke=INK, sw=3)
        top += path("M38 28 C48 18 60 20 62 30 C52 36 44 34 38 28 Z", shade(leaf, 0.2), sw=3)
    else:
        top = poly(star_points(32, 22, 18, 8, 5), "#FFE27A", sw=3)
    write(f"monster/{name}/top", svg(66, 44, top))


def snake_parts(name, col):
    d = shade(col, -0.3)
    body = ellipse(60, 80, 54, 18, col, sw=3.5) + ellipse(60, 62, 42, 16, col, sw=3.5) + ellipse(64, 46, 28, 13, col, sw=3.5)
    for x, y in ((30, 80), (60, 84), (90, 80), (44, 62), (76, 62), (62, 46)):
        body += ellipse(x, y, 8, 4, d, sw=0)
    body += path("M100 78 C116 70 118 56 110 50", "none", stroke=INK, sw=9) + path("M100 78 C116 70 118 56 110 50", "none",
                                                                                  stroke=col, sw=5)
    write(f"monster/{name}/body", svg(120, 100, body))
    head = path("M6 26 C6 12 20 4 36 6 C52 8 62 18 60 30 C58 40 46 44 30 42 C18 42 6 38 6 26 Z", col, sw=3.5)
    head += rect(44, 30, 14, 30, 6, col, sw=3.5) + eye(24, 20, 6, col="#FFE27A")
    head += path("M6 30 L-0 34 M6 30 L0 28", "none", stroke="#D8333F", sw=3) + path("M10 34 Q24 38 38 34", "none", sw=2.5)
    head += ellipse(44, 14, 10, 4, shade(col, 0.4), sw=0)
    write(f"monster/{name}/top", svg(66, 60, head))


def wisp_parts(name, col):
    body = path("M20 90 C6 70 10 40 30 24 C40 34 46 30 50 12 C60 26 70 24 76 14 C96 32 108 60 96 86 C86 98 40 104 20 90 Z",
                col, sw=3.5, extra='opacity="0.92"')
    body += path("M34 86 C24 70 26 50 38 40 C46 48 52 46 56 34 C64 44 72 42 78 36 C90 50 94 70 86 84 C76 92 48 96 34 86 Z",
                 shade(col, 0.5), sw=0)
    body += eye(44, 62, 8, angry=False, col="#FFFFFF", pupil="#1A4A7A") + eye(70, 62, 8, angry=False, col="#FFFFFF", pupil="#1A4A7A")
    write(f"monster/{name}/body", svg(120, 100, body))
    top = path("M30 40 C14 36 12 20 24 10 C26 18 30 20 32 16 C32 8 38 2 44 0 C44 10 50 16 52 24 C54 34 44 42 30 40 Z",
               "#FFFFFF", sw=2.5, extra='opacity="0.9"')
    write(f"monster/{name}/top", svg(66, 44, top))


def quad_parts(name, fur, belly, extra=None):
    d = shade(fur, -0.3)
    # Body (140 x 84), facing left.
    body = path("M12 44 C12 18 40 8 74 10 C108 12 132 22 132 46 C132 68 110 78 74 78 C40 78 12 70 12 44 Z", fur, sw=3.5)
    body += path("M30 62 C50 76 100 76 120 60 C110 76 40 80 30 62 Z", belly, sw=0)
    body += path("M74 10 C108 12 132 22 132 46 C132 68 110 78 90 78 C112 60 112 30 74 10 Z", d, sw=0,
                 extra='opacity="0.45"')
    if extra == "boar":
        body += path("M40 14 L46 2 L52 14 L60 4 L64 14 L72 4 L76 14", "none", stroke=shade(fur, -0.5), sw=4)
    if extra == "beetle":
        body = path("M14 60 C14 20 44 4 76 4 C108 4 134 24 134 60 C134 72 122 78 74 78 C30 78 14 72 14 60 Z", fur, sw=3.5)
        body += path("M74 4 V76", "none", stroke=shade(fur, -0.45), sw=3)
        body += path("M30 40 C36 22 52 14 66 12 C56 22 50 34 48 48 Z", shade(fur, 0.45), sw=0)
        body += path("M74 4 C108 4 134 24 134 60 C134 70 126 76 100 78 C116 60 110 24 74 4 Z", shade(fur, -0.25), sw=0,
                     extra='opacity="0.6"')
    if extra in ("ice", "lizard"):
        for x in (50, 70, 90, 108):
            body += poly([(x - 7, 16), (x, -0 + 2), (x + 7, 16)], "#DFF6FF", sw=2.5)
    write(f"monster/{name}/body", svg(140, 84, body))
    # Head (90 x 76): snout to the left.
    if extra == "beetle":
        head = path("M30 40 C30 26 44 18 58 20 C74 22 82 34 80 48 C78 60 66 64 52 62 C40 60 30 54 30 40 Z", belly, sw=3.5)
        head += path("M34 36 C22 30 10 14 12 2 C22 10 30 20 42 28 Z", belly, sw=3.5)
        head += path("M36 56 L24 66 M44 60 L38 72", "none", sw=4) + eye(50, 38, 6, col="#FF4D4D")
    elif extra == "lizard":
        head = path("M4 50 C4 40 20 34 40 32 C56 24 74 24 84 36 C90 50 80 64 62 66 L12 62 C6 60 4 56 4 50 Z", fur, sw=3.5)
        head += path("M6 56 L40 58", "none", sw=2.5) + path("M4 54 L-0 58 M4 54 L-0 50", "none", stroke="#D8333F", sw=3)
        head += eye(52, 40, 7, col="#FFE27A") + poly([(64, 28), (74, 10), (80, 30)], "#DFF6FF", sw=2.5)
        head += poly([(76, 32), (90, 20), (86, 40)], "#DFF6FF", sw=2.5)
    elif extra == "boar":
        head = path("M14 38 C14 20 34 8 56 10 C76 12 86 28 84 46 C82 64 66 72 48 70 L20 60 C8 58 6 46 14 38 Z", fur, sw=3.5)
        head += ellipse(16, 50, 12, 10, "#E8A0A0", sw=3) + circle(12, 48, 2.5, INK, sw=0) + circle(19, 52, 2.5, INK, sw=0)
        head += path("M26 60 C18 58 12 48 18 40", "none", stroke="#FFFFF0", sw=0)
        head += path("M28 58 Q16 56 14 42 Q24 50 32 52 Z", "#FFF6DA", sw=2.5)
        head += path("M58 10 L66 0 L72 14 Z", d, sw=3) + eye(44, 30, 6)
    else:
        head = path("M6 46 L30 34 C34 16 52 8 66 12 C82 16 88 34 84 50 C80 64 64 70 48 66 L10 58 Z", fur, sw=3.5)
        head += path("M6 46 L10 58 L44 64 L40 54 Z", belly, sw=2.5) + circle(8, 47, 4.5, INK, sw=0)
        head += poly([(54, 16), (58, -0 + 1), (70, 14)], d, sw=3) + poly([(66, 18), (76, 4), (80, 22)], fur, sw=3)
        head += eye(46, 32, 6, col="#FFE27A" if extra != "ice" else "#9FE6FF")
        head += path("M16 58 L20 64 L24 58 L28 64 L32 58", "none", stroke="#FFFFFF", sw=2.5)
    write(f"monster/{name}/head", svg(90, 76, head))
    # Leg (26 x 50), tail (60 x 40).
    if extra == "beetle":
        leg = path("M13 2 L8 26 L16 48", "none", sw=8) + path("M13 2 L8 26 L16 48", "none", stroke=belly, sw=4)
    else:
        leg = rect(5, 2, 16, 42, 7, fur, sw=3) + rect(3, 38, 20, 10, 4, shade(fur, -0.45), sw=3)
    write(f"monster/{name}/leg", svg(26, 50, leg))
    if extra == "beetle":
        tail = ellipse(10, 20, 8, 6, belly, sw=2.5)
    elif extra == "lizard":
        tail = path("M2 14 C30 10 50 20 58 36 C44 30 24 30 2 30 Z", fur, sw=3)
    elif extra == "boar":
        tail = path("M4 20 C14 8 24 30 34 14 C38 10 42 14 40 18", "none", stroke=INK, sw=6) + path(
            "M4 20 C14 8 24 30 34 14", "none", stroke=fur, sw=3)
    else:
        tail = path("M2 24 C20 10 40 4 58 8 C50 20 30 34 2 30 Z", fur, sw=3) + path("M40 8 C50 6 56 6 58 8 C54 14 50 18 44 20 Z",
                                                                                      belly, sw=0)
    write(f"monster/{name}/tail", svg(60, 40, tail))


def biped_parts(name, skin, dark, kind):
    """kind: golem, yeti, goblin, skeleton, lich, runegolem."""
    big = kind in ("golem", "yeti", "runegolem")
    bw, bh = (120, 110) if big else (76, 80)
    if kind in ("golem", "runegolem"):
        body = path(f"M14 20 L40 6 H84 L108 22 L112 80 L90 104 H32 L8 80 Z", skin, sw=4)
        body += path("M60 6 H84 L108 22 L112 80 L90 104 H60 Z", dark, sw=0, extra='opacity="0.45"')
        body += path("M30 40 L50 50 L40 70 M80 30 L90 56 L76 80", "none", stroke=shade(skin, -0.45), sw=3)
        if kind == "runegolem":
            body += circle(58, 52, 16, "none", stroke="#2ED3F0", sw=4) + path(
                "M58 40 V64 M48 46 L68 58 M68 46 L48 58", "none", stroke="#9FF6FF", sw=3)
        else:
            body += ellipse(40, 24, 14, 6, shade(skin, 0.4), sw=0) + path("M20 60 Q30 58 34 66", "none", stroke="#6FBF3A",
                                                                        sw=5)
    elif kind == "yeti":
        body = path("M10 40 C10 12 30 4 60 4 C90 4 110 12 110 40 L112 90 C96 108 24 108 8 90 Z", skin, sw=4)
        body += path("M34 40 C34 30 86 30 86 40 L86 84 C70 94 50 94 34 84 Z", "#BFD6F0", sw=0)
        body += path("M60 4 C90 4 110 12 110 40 L112 90 C100 102 80 106 70 106 C96 80 96 30 60 4 Z", dark, sw=0,
                     extra='opacity="0.35"')
        for x in (20, 40, 80, 100):
            body += path(f"M{x} 100 L{x + 6} 108 L{x + 12} 100", "none", sw=3)
    elif kind in ("imp", "ghoul"):
        cloth = "#2A1A2E" if kind == "imp" else "#5A6B5A"
        body = path("M12 14 Q38 4 64 14 L68 64 Q38 74 8 64 Z", skin, sw=3.5)
        body += path("M38 10 Q52 8 64 14 L68 64 Q56 70 44 70 C52 50 50 26 38 10 Z", dark, sw=0, extra='opacity="0.45"')
        body += path("M8 48 H68 L66 70 L56 62 L46 74 L36 62 L26 74 L16 62 L8 70 Z", cloth, sw=3)
        if kind == "ghoul":
            body += path("M24 24 Q30 30 26 38 M48 22 Q42 30 48 36", "none", stroke=dark, sw=3)
    elif kind == "goblin":
        body = path("M12 14 Q38 4 64 14 L68 64 Q38 74 8 64 Z", "#7A5230", sw=3.5)
        body += path("M12 14 Q38 4 64 14 L62 30 Q38 22 14 30 Z", "#A0703F", sw=0) + rect(8, 50, 60, 10, 3, "#4A2E18", sw=3)
        body += rect(32, 49, 12, 12, 2, "#B8C0D0", sw=2)
    elif kind == "skeleton":
        body = rect(32, 4, 12, 66, 5, skin, sw=3)
        for y in (14, 28, 42):
            body += path(f"M14 {y} Q38 {y - 8} 62 {y}", "none", stroke=INK, sw=8) + path(
                f"M14 {y} Q38 {y - 8} 62 {y}", "none", stroke=skin, sw=4)
        body += path("M18 62 Q38 52 58 62 L56 74 H20 Z", skin, sw=3)
    else:  # lich robe
        bw, bh = 110, 150
        body = path("M30 8 Q55 0 80 8 L104 140 Q55 152 6 140 Z", "#4A2C7A", sw=4)
        body += path("M55 4 Q68 2 80 8 L104 140 Q80 148 60 148 C80 100 70 40 55 4 Z", "#2F1A52", sw=0)
        body += path("M40 20 L55 60 L70 20", "none", stroke=GOLD, sw=4) + rect(22, 70, 66, 10, 4, GOLD, sw=3)
        body += circle(55, 75, 7, "#2ED3F0", sw=2.5)
    write(f"monster/{name}/body", svg(bw, bh, body))
    # Head.
    if kind in ("golem", "runegolem"):
        hw, hh = 60, 50
        head = path("M8 12 L22 4 H46 L54 14 L52 42 H8 Z", skin, sw=3.5) + path("M34 4 H46 L54 14 L52 42 H34 Z", dark, sw=0,
                                                                                extra='opacity="0.45"')
        glow = "#2ED3F0" if kind == "runegolem" else "#FFB300"
        head += rect(12, 20, 12, 6, 2, glow, sw=2) + rect(30, 20, 10, 6, 2, glow, sw=2)
    elif kind == "yeti":
        hw, hh = 80, 70
        head = path("M8 40 C4 16 22 4 42 4 C62 4 78 16 74 40 C72 60 58 68 40 68 C22 68 10 60 8 40 Z", skin, sw=3.5)
        head += path("M14 34 C14 22 30 18 40 22 C50 18 66 22 64 36 C64 54 52 60 40 60 C26 60 14 52 14 34 Z", "#7FA8D8", sw=2.5)
        head += eye(28, 36, 6, col="#FFFFFF") + eye(50, 36, 6, col="#FFFFFF")
        head += path("M26 50 Q40 44 54 50 L50 56 L46 52 L40 57 L34 52 L30 56 Z", "#FFFFFF", sw=2.5)
        head += poly([(12, 16), (4, 0), (22, 8)], "#E8EDF5", sw=3) + poly([(60, 8), (78, 0), (70, 16)], "#E8EDF5", sw=3)
    elif kind in ("imp", "ghoul"):
        hw, hh = 80, 64
        head = path("M2 22 L22 28 C24 12 36 6 48 8 C62 10 70 22 68 38 C66 54 54 60 40 58 C26 56 18 48 18 42 L4 34 Z", skin, sw=3.5)
        if kind == "imp":
            head += path("M40 8 C36 -0 40 -0 34 -0 C44 -0 48 4 48 10 Z", "#2A1A2E", sw=2.5)
            head += poly([(34, 10), (30, -0 + 1), (44, 8)], "#2A1A2E", sw=2.5) + poly([(56, 12), (66, 0), (64, 18)], "#2A1A2E", sw=2.5)
            head += eye(34, 30, 6, col="#FFE27A") + eye(52, 30, 5, col="#FFE27A")
            head += path("M26 46 Q38 54 50 46", "none", sw=3) + poly([(32, 48), (35, 54), (38, 49)], "#FFFFFF", sw=1.5)
        else:
            head += path("M30 10 C40 2 58 6 64 16", "none", stroke="#3A4A3A", sw=6)
            head += ellipse(34, 30, 7, 6, "#1A1626", sw=0) + ellipse(52, 30, 6, 5, "#1A1626", sw=0)
            head += circle(34, 30, 2.5, "#B4FF94", sw=0) + circle(52, 30, 2.2, "#B4FF94", sw=0)
            head += path("M24 46 L28 52 L32 46 L36 52 L40 46 L44 52 L48 46", "none", sw=2.5)
    elif kind == "goblin":
        hw, hh = 80, 64
        head = path("M2 22 L22 28 C24 12 36 6 48 8 C62 10 70 22 68 38 C66 54 54 60 40 58 C26 56 18 48 18 42 L4 34 Z", skin, sw=3.5)
        head += path("M62 14 L80 4 L70 28 Z", skin, sw=3) + eye(34, 30, 6, col="#FFE27A") + eye(52, 30, 5, col="#FFE27A")
        head += path("M28 46 L32 52 L36 46 L40 52 L44 46", "none", sw=2.5) + ellipse(22, 36, 6, 5, shade(skin, -0.2), sw=2)
    elif kind == "skeleton":
        hw, hh = 60, 60
        head = path("M8 28 C8 10 20 2 32 2 C46 2 56 12 54 30 C52 40 46 42 46 50 H18 C18 42 8 40 8 28 Z", skin, sw=3.5)
        head += ellipse(22, 28, 7, 8, INK, sw=0) + ellipse(40, 28, 7, 8, INK, sw=0) + circle(22, 29, 2.5, "#FF4D4D", sw=0)
        head += circle(40, 29, 2.5, "#FF4D4D", sw=0) + path("M22 50 V56 M30 50 V56 M38 50 V56", "none", sw=2.5)
        head += poly([(30, 34), (26, 42), (34, 42)], INK, sw=0)
    else:  # lich: skull in a hood with a crown
        hw, hh = 80, 84
        head = path("M8 60 C4 26 22 6 42 6 C62 6 78 26 74 60 L62 80 H20 Z", "#3A2060", sw=3.5)
        head += path("M20 50 C20 32 30 24 41 24 C54 24 62 34 60 52 C58 62 52 66 41 66 C30 66 20 62 20 50 Z", "#EEE3C8", sw=3)
        head += ellipse(32, 46, 6, 7, INK, sw=0) + ellipse(50, 46, 6, 7, INK, sw=0)
        head += circle(32, 47, 3, "#2ED3F0", sw=0) + circle(50, 47, 3, "#2ED3F0", sw=0)
        head += path("M28 8 L30 -0 L36 6 L42 -0 L48 6 L54 -0 L56 8 Z", GOLD, sw=2.5)
    write(f"monster/{name}/head", svg(hw, hh, head))
    # Arm and leg.
    if kind in ("golem", "runegolem"):
        arm = path("M8 4 H36 L40 60 L44 84 H4 L8 60 Z", skin, sw=3.5) + path("M22 4 H36 L40 60 L44 84 H24 Z", dark, sw=0,
                                                                             extra='opacity="0.45"')
        aw, ah = 48, 88
        leg = rect(4, 2, 34, 44, 6, dark, sw=3.5)
        lw, lh = 42, 50
    elif kind == "yeti":
        arm = path("M10 4 C26 0 34 10 34 20 L38 70 C38 82 8 84 6 70 Z", skin, sw=3.5) + path(
            "M10 74 L14 84 M20 76 L22 86 M30 74 L30 84", "none", sw=3)
        aw, ah = 44, 90
        leg = path("M6 2 H34 L38 44 H2 Z", skin, sw=3.5) + rect(0, 38, 40, 8, 4, "#BFD6F0", sw=3)
        lw, lh = 40, 48
    elif kind == "lich":
        arm = path("M8 4 C20 0 28 6 28 14 L24 56 H6 Z", "#4A2C7A", sw=3) + circle(15, 58, 7, "#EEE3C8", sw=2.5)
        aw, ah = 32, 68
        leg = rect(4, 2, 16, 20, 6, "#2F1A52", sw=2.5)
        lw, lh = 24, 24
    else:
        col = skin
        arm = rect(6, 2, 14, 40, 6, col, sw=3) + circle(13, 42, 8, col, sw=3)
        aw, ah = 26, 52
        leg = rect(6, 2, 16, 34, 6, "#4A2E18" if kind == "goblin" else col, sw=3) + rect(
            2, 32, 24, 10, 4, shade(col, -0.4), sw=3)
        lw, lh = 28, 44
    write(f"monster/{name}/arm", svg(aw, ah, arm))
    write(f"monster/{name}/leg", svg(lw, lh, leg))
    # Weapons.
    if kind == "imp":
        w = rect(14, 20, 6, 76, 2, "#5A3A22", sw=2.5) + path("M4 26 V6 L10 14 L17 0 L24 14 L30 6 V26 Q17 34 4 26 Z", "#B8C0D0", sw=3)
        write(f"monster/{name}/weapon", svg(34, 98, w))
    if kind == "ghoul":
        pass
    if kind == "goblin":
        w = path("M14 84 L10 30 C8 12 14 4 22 4 C32 4 36 14 32 30 L20 84 Z", "#8A5A2B", sw=3.5) + circle(24, 16, 3, INK, sw=0)
        write(f"monster/{name}/weapon", svg(40, 90, w))
    elif kind == "skeleton":
        w = rect(10, 4, 12, 70, 2, "#9A8F7A", sw=3) + rect(2, 72, 28, 7, 3, "#5E4A30", sw=3) + rect(12, 78, 8, 16, 3, "#3A2A1A", sw=3)
        w += path("M12 20 L16 26 L12 34", "none", stroke="#6B5E48", sw=2)
        write(f"monster/{name}/weapon", svg(32, 98, w))
    elif kind == "lich":
        w = rect(10, 20, 8, 130, 3, "#5A3A20", sw=3) + circle(14, 16, 13, "#A24DFF", sw=3) + circle(10, 12, 4, "#E3C8FF", sw=0)
        w += path("M2 30 Q14 20 26 30", "none", stroke=GOLD, sw=4)
        write(f"monster/{name}/weapon", svg(30, 154, w))


def harpy_parts(name, col):
    d = shade(col, -0.3)
    body = path("M24 40 C22 20 36 8 50 10 C64 12 72 26 70 42 C68 60 58 74 44 74 C30 72 26 58 24 40 Z", col, sw=3.5)
    body += path("M30 30 C30 14 46 4 60 10 C66 14 68 20 66 28 C54 22 42 24 30 30 Z", "#5A2A6A", sw=3)
    body += ellipse(40, 34, 12, 11, "#F6D2B0", sw=3) + eye(36, 33, 4.5, col="#FFFFFF")
    body += path("M30 66 L24 76 M38 70 L36 78 M50 70 L52 78", "none", stroke="#FFB300", sw=4)
    body += path("M50 10 C64 12 72 26 70 42 C68 60 58 74 50 74 C62 56 62 28 50 10 Z", d, sw=0, extra='opacity="0.5"')
    write(f"monster/{name}/body", svg(84, 80, body))
    wing = path("M6 40 C20 10 54 2 82 10 C74 16 78 22 80 28 C70 26 72 34 74 40 C62 36 62 44 62 50 C46 42 24 44 6 40 Z", col, sw=3)
    wing += path("M12 38 C30 22 56 14 76 14", "none", stroke=shade(col, 0.4), sw=3)
    write(f"monster/{name}/wing", svg(84, 50, wing))


def bat_parts(name, col):
    if name == "harpy":
        return harpy_parts(name, col)
    d = shade(col, -0.35)
    body = path("M14 40 C14 18 30 8 46 10 C62 12 72 26 70 44 C68 62 54 72 40 70 C24 68 14 58 14 40 Z", col, sw=3.5)
    body += poly([(24, 18), (22, -0 + 2), (36, 12)], col, sw=3) + poly([(50, 12), (60, 0), (62, 18)], col, sw=3)
    body += eye(30, 36, 7, col="#FFE27A") + eye(50, 36, 6, col="#FFE27A")
    body += path("M28 52 L32 60 L36 52 Z M42 52 L46 60 L50 52 Z", "#FFFFFF", sw=2)
    body += path("M46 10 C62 12 72 26 70 44 C68 62 54 72 44 70 C60 54 60 26 46 10 Z", d, sw=0, extra='opacity="0.5"')
    write(f"monster/{name}/body", svg(84, 76, body))
    wing = path("M6 10 C30 0 60 4 80 14 C72 22 72 30 76 40 C66 34 56 36 50 46 C44 36 34 34 26 40 C26 28 18 16 6 10 Z", d, sw=3)
    wing += path("M10 12 L26 38 M10 12 L50 44 M10 12 L76 38", "none", stroke=shade(col, 0.2), sw=2)
    write(f"monster/{name}/wing", svg(84, 50, wing))


def mimic_parts(name):
    base = rect(6, 4, 128, 70, 8, "#9C5A2A", sw=4) + rect(6, 4, 128, 14, 4, "#7A4420", sw=0)
    base += rect(6, 28, 128, 10, 0, "#C9A227", sw=3) + rect(60, 20, 20, 26, 4, GOLD, sw=3) + circle(70, 32, 4, INK, sw=0)
    base += path("M14 4 L22 16 L30 4 L38 16 L46 4 L54 16 L62 4 L70 16 L78 4 L86 16 L94 4 L102 16 L110 4 L118 16 L126 4", "none",
                 stroke="#FFFFFF", sw=0)
    for x in range(14, 128, 16):
        base += poly([(x, 4), (x + 8, 16), (x + 16, 4)], "#FFFFFF", sw=2)
    write(f"monster/{name}/body", svg(140, 78, base))
    lid = path("M6 60 C6 20 30 6 70 6 C110 6 134 20 134 60 Z", "#B36A32", sw=4) + rect(6, 50, 128, 12, 3, "#C9A227", sw=3)
    lid += path("M66 6 V50 M74 6 V50", "none", stroke="#C9A227", sw=4)
    for x in range(14, 128, 16):
        lid += poly([(x, 62), (x + 8, 50), (x + 16, 62)], "#FFFFFF", sw=2)
    lid += eye(44, 34, 9, col="#FFE27A") + eye(96, 34, 9, col="#FFE27A")
    write(f"monster/{name}/top", svg(140, 66, lid))
    tongue = path("M4 10 C20 0 50 4 60 14 C50 24 24 22 10 30 C4 26 2 16 4 10 Z", "#FF6B8A", sw=3)
    write(f"monster/{name}/tongue", svg(64, 34, tongue))
    coins = ""
    for x, y in [(20, 30), (44, 24), (68, 30), (32, 14), (56, 12)]:
        coins += circle(x, y, 11, GOLD, sw=2.5) + circle(x - 2, y - 2, 5, "#FFE27A", sw=0)
    write(f"monster/{name}/coins", svg(90, 44, coins))


def dragon_parts():
    R, RD, BELLY, MEM, HORN = "#D8333F", "#9E1F2C", "#FFC48A", "#8A1626", "#FFF3D6"
    body = path("M20 110 C10 60 60 20 140 20 C220 20 262 60 256 110 C250 150 200 168 140 168 C70 168 26 150 20 110 Z", R, sw=5)
    body += path("M40 120 C60 150 200 160 236 120 C222 156 70 164 40 120 Z", BELLY, sw=0)
    body += path("M140 20 C220 20 262 60 256 110 C250 150 200 168 170 168 C230 120 220 50 140 20 Z", RD, sw=0, extra='opacity="0.55"')
    for x in range(70, 230, 28):
        body += poly([(x, 28), (x + 12, 4), (x + 24, 26)], HORN, sw=3)
    write("boss/dragon/body", svg(270, 176, body))
    neck = path("M30 150 C10 110 14 50 40 10 L84 22 C64 60 64 110 86 146 Z", R, sw=5)
    neck += path("M52 148 C38 110 40 60 58 20 L84 22 C64 60 64 110 86 146 Z", BELLY, sw=0, extra='opacity="0.9"')
    for y in (40, 70, 100, 130):
        neck += path(f"M{56 + (150 - y) * 0.05:.1f} {y} h26", "none", stroke="#E89A5A", sw=3)
    write("boss/dragon/neck", svg(96, 160, neck))
    head = path("M6 44 C10 30 30 22 60 22 L88 10 C110 4 130 18 130 40 C130 60 114 72 90 72 L30 66 C14 64 4 56 6 44 Z", R, sw=5)
    head += path("M84 10 L116 -0 L104 20 Z", HORN, sw=3) + path("M100 18 L136 10 L116 32 Z", HORN, sw=3)
    head += circle(16, 42, 4, INK, sw=0)
    head += path("M50 34 L78 28 L74 42 Z", "#FFE27A", sw=3) + circle(68, 36, 3.5, INK, sw=0)
    head += path("M48 30 L82 20", "none", sw=4)
    head += path("M10 60 L16 68 L22 62 L28 70 L34 64", "none", stroke="#FFFFFF", sw=0)
    for x in (14, 26, 38):
        head += poly([(x, 64), (x + 5, 74), (x + 10, 64)], "#FFFFFF", sw=2)
    write("boss/dragon/head", svg(140, 80, head))
    jaw = path("M8 10 C30 6 70 8 96 14 C100 26 86 36 60 36 C34 36 14 28 8 10 Z", RD, sw=4)
    jaw += path("M14 14 C40 12 70 14 90 18 C80 26 50 28 20 22 Z", "#FF8A8A", sw=0)
    for x in (18, 32, 46):
        jaw += poly([(x, 12), (x + 5, 2), (x + 10, 12)], "#FFFFFF", sw=2)
    write("boss/dragon/jaw", svg(104, 40, jaw))
    wing = path("M20 230 C30 150 80 50 190 10 C180 60 200 90 230 110 C190 120 180 150 190 180 C150 160 120 180 110 210 "
                "C90 190 60 200 50 230 Z", MEM, sw=5)
    wing += path("M20 230 C30 150 80 50 190 10", "none", stroke=R, sw=12) + path("M20 230 C30 150 80 50 190 10", "none", sw=3)
    wing += path("M120 60 L230 110 M100 100 L190 180 M70 150 L110 210", "none", stroke=R, sw=6)
    write("boss/dragon/wing", svg(240, 240, wing))
    tail = path("M6 40 C60 20 120 40 170 80 L150 96 C110 70 60 64 10 80 Z", R, sw=5)
    tail += path("M150 96 L170 80 L200 92 L186 60 L170 80", HORN, sw=3)
    tail += path("M10 80 C60 64 110 70 150 96 L146 90 C100 66 60 60 12 70 Z", BELLY, sw=0)
    write("boss/dragon/tail", svg(206, 104, tail))
    leg = path("M14 6 C40 0 60 10 58 30 L54 80 L66 96 H6 L14 80 Z", R, sw=4) + path("M38 6 C50 8 60 16 58 30 L54 80 L66 96 H40 Z",
                                                                                  RD, sw=0, extra='opacity="0.5"')
    leg += path("M8 96 L4 104 M24 96 L22 106 M42 96 L42 106 M60 96 L64 104", "none", stroke=HORN, sw=5)
    write("boss/dragon/leg", svg(72, 108, leg))


# ------------------------------------------------------------------ skeletons
NO_STARS = {"stun_stars": {"attachment": [{"time": 0, "name": None}]}}


def common_anims(s, body_bone, head_bone, limbs, hover=False, attack_lean=16, size=1.0, boss=False,
                 death_rot=-80, death_y=-0.3, death_squash=False):
    """idle, move/walk, attack, stun and death for a monster whose limbs swing in pairs."""
    stars = {} if boss else NO_STARS
    a, b = (limbs + [None, None])[:2] if limbs else (None, None)
    bob = 0.04 * size
    # idle
    poses = {head_bone: loop((0, 0), (0.8, -4), period=1.6)} if head_bone else {}
    s.anim("idle", 1.6, poses, translate={body_bone: loop((0, 0, 0), (0.8, 0, -bob if not hover else bob * 3), period=1.6)},
           slots=stars)
    # move: paired limbs swing against each other.
    poses = {}
    for i, group in enumerate(limbs or []):
        sign = 1 if i % 2 == 0 else -1
        for bone in group:
            poses[bone] = loop((0, 25 * sign), (0.4, -25 * sign), period=0.8)
    if head_bone:
        poses[head_bone] = loop((0, 3), (0.2, -2), (0.4, 3), (0.6, -2), period=0.8)
    for name in ("move", "walk"):
        s.anim(name, 0.8, poses, translate={body_bone: loop((0, 0, 0), (0.2, 0, bob * 2), (0.4, 0, 0), (0.6, 0, bob * 2),
                                                           period=0.8)}, slots=stars)
    # attack: lean back, lunge left, recover. One hit a loop.
    poses = {body_bone: [(0, 0), (0.4, -attack_lean * 0.6), (0.55, attack_lean), (0.8, attack_lean * 0.5), (1.2, 0)]}
    if head_bone:
        poses[head_bone] = [(0, 0), (0.4, -8), (0.55, 12), (1.2, 0)]
    for group in limbs or []:
        for bone in group[:1]:
            poses[bone] = [(0, 0), (0.4, -30), (0.55, 45), (0.8, 20), (1.2, 0)]
    s.anim("attack", 1.2, poses, events=[(0.55, "hit")],
           translate={body_bone: [(0, 0, 0), (0.4, 0.1 * size, 0), (0.55, -0.25 * size, 0.02), (0.8, -0.15 * size, 0),
                                  (1.2, 0, 0)]}, slots=stars)
    if not boss:
        poses = {body_bone: loop((0, -6), (0.4, 6), period=0.8)}
        if head_bone:
            poses[head_bone] = loop((0, 8), (0.4, -8), period=0.8)
        s.anim("stun", 0.8, poses, slots={"stun_stars": {"attachment": [{"time": 0, "name": "stun_stars"}]}},
               scale={"stun_stars": loop((0, 1, 1), (0.4, -1, 1), period=0.8)})
    # death: knocked back, topples, fades.
    fade = [{"time": 0, "color": "FFFFFFFF"}, {"time": 0.6, "color": "FFFFFFFF"}, {"time": 1.2, "color": "FFFFFF00"}]
    slot_fx = {sl["name"]: {"color": fade} for sl in s.slots if sl["name"] != "stun_stars"}
    slot_fx.update(stars)
    s.anim("death", 1.2, {body_bone: [(0, 0), (0.15, -10), (0.6, death_rot), (1.2, death_rot * 1.05)]},
           translate={body_bone: [(0, 0, 0), (0.15, 0.2 * size, 0.15), (0.6, 0.5 * size, death_y), (1.2, 0.55 * size, death_y)]},
           scale={body_bone: [(0, 1, 1), (0.15, 1.1, 0.9), (0.6, 1.3, 0.35), (1.2, 1.35, 0.3)]} if death_squash else None,
           slots=slot_fx)


def add_stars(s, head_bone, y):
    s.bone("stun_stars", head_bone, 0, y)
    s.slot("stun_stars", "stun_stars", "monster/stun_stars", STARS_W, STARS_H, visible=False)


def shadow(s, w, x=0.0):
    s.slot("shadow", "root", "monster/shadow", 120 * w, 30 * w, x, 0)


def slime(name, col, leaf, hover=0.0):
    slime_parts(name, col, leaf)
    s = Sk(name)
    s.bone("body", "root", 0, hover)
    if name == "snake":   # the head rears on its neck above the coils
        s.bone("top", "body", -0.3, 0.62)
    else:
        s.bone("top", "body", 0.05, 0.9)
    shadow(s, 1.0)
    s.slot("body", "body", f"monster/{name}/body", 120, 100, 0, 0.5)
    if name == "snake":
        s.slot("top", "top", f"monster/{name}/top", 66, 60, -0.05, 0.2)
    else:
        s.slot("top", "top", f"monster/{name}/top", 66, 44, 0.05, 0.14)
    add_stars(s, "body", 1.25)
    common_anims(s, "body", "top", [], attack_lean=10, death_rot=0, death_y=0, death_squash=True)
    # Slimes squash instead of bobbing.
    for an, d in (("idle", 1.6), ("move", 0.8), ("walk", 0.8)):
        s.animations[an]["bones"]["body"]["scale"] = [
            {"time": 0, "x": 1, "y": 1, "curve": "smooth"}, {"time": d / 2, "x": 1.1, "y": 0.88, "curve": "smooth"},
            {"time": d, "x": 1, "y": 1, "curve": "smooth"}]
    s.animations["attack"]["bones"]["body"]["scale"] = [
        {"time": 0, "x": 1, "y": 1, "curve": "smooth"}, {"time": 0.4, "x": 1.2, "y": 0.75, "curve": "smooth"},
        {"time": 0.55, "x": 0.85, "y": 1.2, "curve": "smooth"}, {"time": 1.2, "x": 1, "y": 1, "curve": "smooth"}]
    s.save()


def quadruped(name, fur, belly, extra, size=1.0):
    quad_parts(name, fur, belly, extra)
    s = Sk(name)
    h = 0.72 * size
    s.bone("body", "root", 0.05, h)
    s.bone("head", "body", -0.55, 0.2)
    s.bone("tail", "body", 0.62, 0.12)
    for n, x in (("leg_front_far", -0.38), ("leg_back_far", 0.36), ("leg_front", -0.3), ("leg_back", 0.44)):
        s.bone(n, "body", x, -0.12)
    shadow(s, 1.4)
    s.slot("tail", "tail", f"monster/{name}/tail", 60, 40, 0.26, 0.02)
    s.slot("leg_front_far", "leg_front_far", f"monster/{name}/leg", 26, 50, 0, -0.22, color="B4B4C8FF")
    s.slot("leg_back_far", "leg_back_far", f"monster/{name}/leg", 26, 50, 0, -0.22, color="B4B4C8FF")
    s.slot("body", "body", f"monster/{name}/body", 140, 84, 0, 0)
    s.slot("leg_front", "leg_front", f"monster/{name}/leg", 26, 50, 0, -0.22)
    s.slot("leg_back", "leg_back", f"monster/{name}/leg", 26, 50, 0, -0.22)
    s.slot("head", "head", f"monster/{name}/head", 90, 76, -0.2, 0.1)
    add_stars(s, "head", 0.6)
    common_anims(s, "body", "head", [["leg_front", "leg_back_far"], ["leg_back", "leg_front_far"]], size=size,
                 death_rot=-18, death_y=-0.12)
    s.animations["idle"]["bones"]["tail"] = {"rotate": [
        {"time": t, "angle": a, "curve": "smooth"} for t, a in loop((0, 0), (0.8, 14), period=1.6)]}
    s.save()


BIPED_GEOMETRY = {
    # body picture, head picture, arm picture, leg picture (px), hip height, shoulder, neck (units)
    "golem": ((120, 110), (60, 50), (48, 88), (42, 50), 0.45, 0.9, 1.05),
    "runegolem": ((120, 110), (60, 50), (48, 88), (42, 50), 0.45, 0.9, 1.05),
    "yeti": ((120, 110), (80, 70), (44, 90), (40, 48), 0.42, 0.9, 1.0),
    "goblin": ((76, 80), (80, 64), (26, 52), (28, 44), 0.38, 0.62, 0.72),
    "skeleton": ((76, 80), (60, 60), (26, 52), (28, 44), 0.5, 0.72, 0.78),
    "lich": ((110, 150), (80, 84), (32, 68), (24, 24), 0.3, 1.3, 1.45),
    "imp": ((76, 80), (80, 64), (26, 52), (28, 44), 0.38, 0.62, 0.72),
    "ghoul": ((76, 80), (80, 64), (26, 52), (28, 44), 0.42, 0.66, 0.74),
}


def biped(name, kind, skin, dark, scale=1.0, boss=False, offset=0.0):
    biped_parts(name, skin, dark, kind)
    (bw, bh), (hw, hh), (aw, ah), (lw, lh), hip, shoulder, neck = BIPED_GEOMETRY[kind]
    s = Sk(name)
    s.bone("hip", "root", offset, hip * scale)
    s.bone("body", "hip", 0, 0)
    s.bone("head", "body", -0.05 * scale, neck * scale)
    reach = max(0.2, bw / 200 - 0.12)
    s.bone("arm_back", "body", reach * scale, shoulder * scale, 12)
    s.bone("arm_front", "body", -reach * scale, shoulder * scale, -22)
    s.bone("leg_back", "hip", 0.14 * scale, 0)
    s.bone("leg_front", "hip", -0.14 * scale, 0)
    if boss:
        s.bone("FX_Bone", "arm_front", 0, -ah * scale / 100)
    k = scale
    W = lambda v: v * k  # noqa: E731
    shadow(s, 1.2 * scale if boss else 1.1, offset)
    s.slot("arm_back", "arm_back", f"monster/{name}/arm", W(aw), W(ah), 0, -W(ah) / 200 + 0.04 * k, color="B4B4C8FF")
    s.slot("leg_back", "leg_back", f"monster/{name}/leg", W(lw), W(lh), 0, -W(lh) / 200, color="B4B4C8FF")
    s.slot("leg_front", "leg_front", f"monster/{name}/leg", W(lw), W(lh), 0, -W(lh) / 200)
    body_y = (bh / 200) * k - (0.2 if kind == "lich" else 0.05) * k
    s.slot("body", "body", f"monster/{name}/body", W(bw), W(bh), 0, body_y)
    s.slot("head", "head", f"monster/{name}/head", W(hw), W(hh), 0, W(hh) / 200 - 0.06 * k)
    ww, wh = {"goblin": (40, 90), "skeleton": (32, 98), "lich": (30, 154), "imp": (34, 98)}.get(kind, (0, 0))
    s.slot("arm_front", "arm_front", f"monster/{name}/arm", W(aw), W(ah), 0, -W(ah) / 200 + 0.04 * k)
    if kind in ("goblin", "skeleton", "lich", "imp"):
        s.bone("weapon", "arm_front", 0, -W(ah) / 100 + 0.1 * k, 60 if kind != "lich" else 22)
        s.slot("weapon", "weapon", f"monster/{name}/weapon", W(ww), W(wh), 0, W(wh) / 200 - 0.22 * k)
    if not boss:
        add_stars(s, "head", W(hh) / 100 + 0.1)
    common_anims(s, "hip", "head", [["arm_front", "leg_back"], ["arm_back", "leg_front"]], hover=(kind == "lich"),
                 size=scale, boss=boss, death_rot=-80, death_y=(bw / 200 - 0.1) * scale - hip * scale)
    if kind == "lich":   # floats: no stepping, a slow hover
        for an in ("move", "walk"):
            s.animations[an]["bones"].pop("leg_front", None)
            s.animations[an]["bones"].pop("leg_back", None)
    if boss:
        boss_attack(s, "hip", "arm_front", "head", scale)
        s.anim("stun", 0.8, {}, slots=None)
    s.save()


def boss_attack(s, body, arm, head, scale):
    """The boss cycle's attack: wind up, strike at 1.3 s (effect at 0.8 s), hold, settle by 3 s. Not looped."""
    s.anim("attack", 3.0, {
        body: [(0, 0), (0.7, -10), (0.8, 6), (1.3, 12), (2.2, 8), (3.0, 0)],
        arm: [(0, 0), (0.7, 150), (0.8, 160), (1.3, 60), (2.2, 50), (3.0, 0)],
        head: [(0, 0), (0.7, -10), (1.3, 10), (3.0, 0)],
    }, events=[(0.8, "fx"), (1.3, "hit")],
        translate={body: [(0, 0, 0), (0.7, 0.15 * scale, 0), (1.3, -0.3 * scale, 0), (2.2, -0.2 * scale, 0), (3.0, 0, 0)]})


def bat(name, col):
    bat_parts(name, col)
    s = Sk(name)
    s.bone("body", "root", 0, 1.0)
    s.bone("wing_back", "body", 0.12, 0.2)
    s.bone("wing_front", "body", -0.05, 0.12)
    shadow(s, 0.8)
    s.slot("wing_back", "wing_back", f"monster/{name}/wing", 84, 50, -0.3, 0.12, color="B4B4C8FF")
    s.skin["wing_back"]["wing_back"]["scaleX"] = -1
    s.slot("body", "body", f"monster/{name}/body", 84, 76 if name != "harpy" else 80, 0, 0.0)
    s.slot("wing_front", "wing_front", f"monster/{name}/wing", 84, 50, 0.38, 0.02, rotation=10)
    add_stars(s, "body", 0.55)
    common_anims(s, "body", None, [], hover=True, attack_lean=20, death_rot=-120, death_y=-0.72)
    flap = lambda p: loop((0, 30), (p / 2, -35), period=p)  # noqa: E731
    for an, p in (("idle", 0.4), ("move", 0.3), ("walk", 0.3), ("attack", 0.3), ("stun", 0.8)):
        d = {"idle": 1.6, "move": 0.8, "walk": 0.8, "attack": 1.2, "stun": 0.8}[an]
        keys = []
        t = 0.0
        while t < d - 1e-6:
            keys += [(t, 30), (t + p / 2, -35)]
            t += p
        keys.append((d, 30))
        s.animations[an]["bones"]["wing_front"] = {"rotate": [{"time": round(a, 3), "angle": b, "curve": "smooth"} for a, b in keys]}
        s.animations[an]["bones"]["wing_back"] = {"rotate": [{"time": round(a, 3), "angle": -b * 0.8, "curve": "smooth"} for a, b in keys]}
    s.save()


def mimic():
    name = "boss_mimic"
    mimic_parts(name)
    s = Sk(name)
    s.bone("body", "root", 1.2, 0.0)
    s.bone("lid", "body", 0.64, 0.74)
    s.bone("tongue", "body", -0.5, 0.6)
    s.bone("FX_Bone", "body", -0.7, 0.8)
    s.bone("coins", "body", 0, 0.74)
    shadow(s, 1.5, 1.2)
    s.slot("coins", "coins", f"monster/{name}/coins", 90, 44, 0.05, 0.12)
    s.slot("tongue", "tongue", f"monster/{name}/tongue", 64, 34, -0.2, 0)
    s.slot("body", "body", f"monster/{name}/body", 140, 78, 0, 0.39)
    s.slot("lid", "lid", f"monster/{name}/top", 140, 66, -0.64, 0.3)
    lid_open = loop((0, 0), (0.4, -22), period=1.2)
    s.anim("idle", 1.2, {"lid": lid_open}, translate={"coins": loop((0, 0, 0), (0.4, 0, 0.12), period=1.2)})
    hop = loop((0, 0, 0), (0.2, 0, 0.25), period=0.6)
    for an in ("walk", "move"):
        s.anim(an, 0.6, {"lid": loop((0, 0), (0.2, -30), period=0.6), "body": loop((0, 0), (0.2, 6), period=0.6)},
               translate={"body": hop})
    s.anim("attack", 3.0, {"lid": [(0, 0), (0.7, -50), (0.8, -55), (1.3, -5), (2.2, -30), (3.0, 0)],
                           "tongue": [(0, 0), (0.8, 20), (1.3, -10), (3.0, 0)]},
           translate={"tongue": [(0, 0, 0), (0.8, -0.1, 0.1), (1.3, -0.6, -0.2), (2.2, -0.2, 0), (3.0, 0, 0)],
                      "coins": [(0, 0, 0), (0.8, 0, 0.4), (1.3, 0, 0.1), (3.0, 0, 0)]},
           events=[(0.8, "fx"), (1.3, "hit")])
    s.anim("stun", 0.8, {"body": loop((0, -5), (0.4, 5), period=0.8)})
    fade = [{"time": 0, "color": "FFFFFFFF"}, {"time": 0.6, "color": "FFFFFFFF"}, {"time": 1.2, "color": "FFFFFF00"}]
    s.anim("death", 1.2, {"lid": [(0, 0), (0.3, -80), (1.2, -80)], "body": [(0, 0), (0.3, -8), (1.2, -8)]},
           translate={"coins": [(0, 0, 0), (0.3, 0, 0.8), (1.2, 0, 1.2)]},
           slots={sl["name"]: {"color": fade} for sl in s.slots})
    s.save()


def dragon():
    dragon_parts()
    s = Sk("boss_dragon")
    s.bone("body", "root", 2.9, 1.72)
    s.bone("wing_back", "body", 0.2, 0.7)
    s.bone("tail", "body", 1.1, -0.1)
    s.bone("leg_front_far", "body", -0.8, -0.55)
    s.bone("leg_back_far", "body", 0.9, -0.55)
    s.bone("neck", "body", -0.95, 0.25)
    s.bone("head", "neck", -0.1, 1.25)
    s.bone("jaw", "head", -0.1, -0.18)
    s.bone("FX_Bone", "head", -0.62, -0.12)
    s.bone("leg_front", "body", -0.65, -0.6)
    s.bone("leg_back", "body", 1.05, -0.6)
    s.bone("wing_front", "body", -0.1, 0.6)
    shadow(s, 4.2, 2.9)
    s.slot("wing_back", "wing_back", "boss/dragon/wing", 240, 240, 0.55, 0.9, rotation=-8, color="A08C96FF")
    s.slot("tail", "tail", "boss/dragon/tail", 206, 104, 0.95, -0.3)
    s.slot("leg_front_far", "leg_front_far", "boss/dragon/leg", 72, 108, 0, -0.42, color="B4A0A8FF")
    s.slot("leg_back_far", "leg_back_far", "boss/dragon/leg", 72, 108, 0, -0.42, color="B4A0A8FF")
    s.slot("neck", "neck", "boss/dragon/neck", 96, 160, -0.05, 0.62)
    s.slot("body", "body", "boss/dragon/body", 270, 176, 0, 0)
    s.slot("leg_front", "leg_front", "boss/dragon/leg", 72, 108, 0, -0.42)
    s.slot("leg_back", "leg_back", "boss/dragon/leg", 72, 108, 0, -0.42)
    s.slot("jaw", "jaw", "boss/dragon/jaw", 104, 40, -0.02, -0.02)
    s.slot("head", "head", "boss/dragon/head", 140, 80, -0.05, 0.14)
    s.slot("wing_front", "wing_front", "boss/dragon/wing", 240, 240, 0.45, 0.95)
    wing = lambda p: loop((0, 0), (p / 2, 14), period=p)  # noqa: E731
    s.anim("idle", 2.0, {"wing_front": wing(2.0), "wing_back": wing(2.0), "neck": loop((0, 0), (1.0, -4), period=2.0),
                         "head": loop((0, 0), (1.0, 5), period=2.0), "tail": loop((0, 0), (1.0, 6), period=2.0),
                         "jaw": loop((0, 0), (1.0, -6), period=2.0)},
           translate={"body": loop((0, 0, 0), (1.0, 0, -0.06), period=2.0)})
    step = {"leg_front": loop((0, 18), (0.6, -18), period=1.2), "leg_back_far": loop((0, 18), (0.6, -18), period=1.2),
            "leg_back": loop((0, -18), (0.6, 18), period=1.2), "leg_front_far": loop((0, -18), (0.6, 18), period=1.2),
            "wing_front": wing(1.2), "wing_back": wing(1.2), "tail": loop((0, -6), (0.6, 6), period=1.2),
            "neck": loop((0, 3), (0.3, -3), (0.6, 3), (0.9, -3), period=1.2)}
    for an in ("walk", "move"):
        s.anim(an, 1.2, step, translate={"body": loop((0, 0, 0), (0.3, 0, 0.08), (0.6, 0, 0), (0.9, 0, 0.08), period=1.2)})
    # Fire breath: rears back, then the head drives down at the hero with the jaw wide: fire at 0.8, hit at 1.3.
    s.anim("attack", 3.0, {
        "neck": [(0, 0), (0.7, -22), (0.8, 14), (1.3, 18), (2.4, 16), (3.0, 0)],
        "head": [(0, 0), (0.7, -14), (0.8, 16), (1.3, 18), (2.4, 16), (3.0, 0)],
        "jaw": [(0, 0), (0.7, -10), (0.8, -34), (2.4, -34), (2.7, 0), (3.0, 0)],
        "wing_front": [(0, 0), (0.7, 24), (0.8, -6), (3.0, 0)], "wing_back": [(0, 0), (0.7, 24), (0.8, -6), (3.0, 0)],
        "body": [(0, 0), (0.7, -4), (0.8, 3), (2.4, 3), (3.0, 0)],
    }, events=[(0.8, "fire"), (1.3, "hit")],
        translate={"body": [(0, 0, 0), (0.7, 0.2, 0.05), (0.8, -0.12, -0.05), (2.4, -0.1, -0.05), (3.0, 0, 0)]})
    s.anim("stun", 0.8, {"head": loop((0, 6), (0.4, -6), period=0.8)})
    fade = [{"time": 0, "color": "FFFFFFFF"}, {"time": 0.8, "color": "FFFFFFFF"}, {"time": 1.4, "color": "FFFFFF00"}]
    s.anim("death", 1.4, {"neck": [(0, 0), (0.3, -30), (0.9, 40), (1.4, 45)], "head": [(0, 0), (0.3, -20), (0.9, 30), (1.4, 30)],
                          "jaw": [(0, 0), (0.3, -30), (1.4, -20)], "wing_front": [(0, 0), (0.9, -50), (1.4, -55)],
                          "wing_back": [(0, 0), (0.9, -40), (1.4, -45)], "body": [(0, 0), (0.9, 6), (1.4, 6)]},
           translate={"body": [(0, 0, 0), (0.3, 0.1, 0.1), (0.9, 0, -0.55), (1.4, 0, -0.6)]},
           slots={sl["name"]: {"color": fade} for sl in s.slots})
    s.save()


def build():
    shared()
    slime("slime", "#5ED14A", "#2E9E3A")              # A grassland
    quadruped("boar", "#9C6A3A", "#E8C9A0", "boar")    # A grassland
    biped("goblin", "goblin", "#6FBF3A", "#3E7A20")    # A grassland
    quadruped("wolf", "#7C7F96", "#D6D8E4", None)      # B forest
    quadruped("beetle", "#2E9E7A", "#2A2A3A", "beetle", size=0.8)  # B forest
    slime("snake", "#7AB83A", None)                    # B forest
    bat("bat", "#7A4FB8")                              # C cave
    biped("golem", "golem", "#9A8F84", "#5E554C")      # C cave
    biped("skeleton", "skeleton", "#EEE3C8", "#B8AC8E")  # C cave
    biped("yeti", "yeti", "#F2F6FF", "#A9BCD8")        # D snowfield
    quadruped("icelizard", "#8FD0EE", "#E8F8FF", "lizard", size=0.75)  # D snowfield
    bat("harpy", "#3FA7A0")                            # D snowfield
    biped("imp", "imp", "#E0483A", "#9E2A20")          # material dungeons
    biped("ghoul", "ghoul", "#9FB59A", "#5E7A5A")      # material dungeons
    slime("wisp", "#5ED8FF", None, hover=0.35)         # material dungeons
    dragon()                                       # boss stages
    biped("boss_lich", "lich", "#4A2C7A", "#2F1A52", scale=1.4, boss=True, offset=1.1)           # skill dungeon
    biped("boss_runegolem", "runegolem", "#5E6478", "#3A3F50", scale=1.45, boss=True, offset=1.2)  # rune dungeon
    mimic()                                        # coin dungeon
