"""The paladin: body parts, sword and shield looks, sword glows, and his skeleton with animations.

He faces right. Animations are timed for a reference attack speed (`_defaultAttackSpeed`) of 1.0: each
attack lasts 1 s ("attack2" 1.1 s) and reaches its hit pose when the attack routine strikes.
"""
import gear
from common import GOLD, INK, circle, ellipse, path, poly, rect, shade, svg, write
from skel import Skeleton, loop

STEEL, STEEL_D, STEEL_L = "#C9D1E0", "#8C97AD", "#EEF2F8"
CAPE, CAPE_D = "#C8283A", "#8A1626"
TABARD = "#F4F1E8"
LEATHER = "#6B4226"


def parts():
    # Helmet (64 x 66): great helm facing right with a plume.
    body = path("M6 40 C6 14 22 4 36 4 C50 4 60 14 60 34 L60 56 C52 62 18 62 8 56 Z", STEEL, sw=3)
    body += path("M10 40 C10 18 22 8 32 8 C26 18 24 34 26 58 C18 58 12 56 10 54 Z", STEEL_L, sw=0)
    body += path("M46 8 C56 14 60 24 60 34 L60 56 C56 58 52 60 48 60 Z", STEEL_D, sw=0, extra='opacity="0.6"')
    body += rect(30, 30, 32, 7, 3, INK, sw=0)                 # visor slit
    body += rect(44, 37, 5, 16, 2, INK, sw=0)
    body += path("M34 6 V58", "none", stroke=GOLD, sw=4)      # gold crest
    body += path("M6 40 C6 14 22 4 36 4 C50 4 60 14 60 34 L60 56 C52 62 18 62 8 56 Z", "none", sw=3)
    write("hero/head", svg(66, 66, body))
    body = path("M4 40 C2 22 14 6 34 4 C24 12 22 22 26 30 C18 28 10 32 4 40 Z", "#2F5BD8", sw=3)
    body += path("M8 34 C8 22 16 12 28 8 C22 16 20 22 22 28 C16 27 12 30 8 34 Z", "#5C86FF", sw=0)
    write("hero/plume", svg(38, 44, body))
    # Torso (66 x 74): breastplate, tabard with a gold cross, belt.
    body = path("M10 8 Q33 0 58 8 L62 46 Q34 56 6 46 Z", STEEL, sw=3)
    body += path("M12 10 Q24 5 32 5 L30 50 Q18 50 8 46 Z", STEEL_L, sw=0)
    body += path("M22 26 H50 L54 70 Q36 76 18 70 Z", TABARD, sw=3)
    body += path("M38 30 V64 M30 40 H46", "none", stroke=GOLD, sw=5)
    body += rect(8, 44, 54, 10, 4, LEATHER, sw=3) + rect(30, 43, 12, 12, 3, GOLD, sw=2.5)
    body += path("M10 8 Q33 0 58 8", "none", stroke=GOLD, sw=3)
    write("hero/torso", svg(68, 78, body))
    # Cape (64 x 112).
    body = path("M14 4 H50 C56 40 62 76 60 106 L48 100 L38 108 L26 100 L14 108 L4 102 C4 70 8 36 14 4 Z", CAPE, sw=3)
    body += path("M34 6 H50 C56 40 62 76 60 106 L48 100 L38 108 L34 104 Z", CAPE_D, sw=0)
    body += rect(12, 2, 40, 10, 4, GOLD, sw=3)
    write("hero/cape", svg(64, 112, body))
    # Upper arm with pauldron (36 x 46), forearm (26 x 40), fist (24 x 24).
    body = rect(10, 14, 16, 30, 7, STEEL_D, sw=3)
    body += path("M2 22 C0 8 10 2 18 2 C28 2 36 8 34 22 Q18 28 2 22 Z", STEEL, sw=3)
    body += path("M6 18 C6 10 12 6 18 6 C14 10 12 14 12 22 Z", STEEL_L, sw=0) + path("M3 20 Q18 26 33 20", "none",
                                                                                   stroke=GOLD, sw=3)
    write("hero/arm_upper", svg(36, 46, body))
    body = path("M5 4 H21 L23 30 Q13 38 3 30 Z", STEEL, sw=3) + path("M7 6 H13 L12 32 Q6 32 5 28 Z", STEEL_L, sw=0)
    body += rect(3, 24, 20, 8, 3, GOLD, sw=2.5)
    write("hero/arm_lower", svg(26, 40, body))
    body = rect(3, 3, 18, 18, 7, STEEL_D, sw=3) + rect(6, 5, 8, 6, 3, STEEL, sw=0)
    write("hero/hand", svg(24, 24, body))
    # Thigh (30 x 46), shin with boot pointing right (44 x 54).
    body = path("M4 4 H26 L24 42 Q15 46 6 42 Z", STEEL_D, sw=3) + path("M6 6 H14 L13 42 Q8 42 6 40 Z", STEEL, sw=0)
    body += rect(2, 2, 26, 12, 4, TABARD, sw=3)
    write("hero/leg_upper", svg(30, 46, body))
    body = path("M8 2 H24 L24 34 H36 Q44 36 42 48 L40 52 H6 Z", STEEL, sw=3)
    body += path("M10 4 H16 V50 H8 Z", STEEL_L, sw=0) + circle(16, 8, 7, STEEL_D, sw=2.5)
    body += rect(5, 46, 38, 6, 2, "#5E6880", sw=2.5)
    write("hero/leg_lower", svg(46, 56, body))
    # Gear on the skeleton and as item icons.
    for slot in gear.SWORD_SLOTS:
        b = gear.sword_body(slot)
        write(f"hero/{slot}", svg(gear.SW, gear.SH, b))
        write(f"item/{slot}", gear.icon_frame(b, gear.SW, gear.SH, 45, 1.22))
    for slot in gear.SHIELD_SLOTS:
        b = gear.shield_body(slot)
        write(f"hero/{slot}", svg(gear.SHW, gear.SHH, b))
        write(f"item/{slot}", gear.icon_frame(b, gear.SHW, gear.SHH, 0, 1.7))
    for tier in range(1, 6):
        write(f"hero/ef00{tier}", gear.sword_glow(tier, False))
        write(f"hero/ef00{tier}_B", gear.sword_glow(tier, True))


# Setup pose (degrees, counter-clockwise; limbs hang along -y from their joint).
SETUP = {
    "arm_upper_front": 18, "arm_lower_front": 52, "weapon": -105,
    "arm_upper_back": 30, "arm_lower_back": 58,
    "leg_upper_front": 10, "leg_lower_front": -8,
    "leg_upper_back": -12, "leg_lower_back": 6,
}


def rel(target):
    """Absolute limb angles of a pose -> angles added to the setup pose."""
    return {b: a - SETUP.get(b, 0) for b, a in target.items()}


def keyed(times_and_poses):
    """[(t, {bone: absolute angle})] -> {bone: [(t, delta)]}; bones missing from a pose hold setup."""
    bones = set()
    for _, p in times_and_poses:
        bones |= set(p)
    out = {}
    for b in sorted(bones):
        out[b] = [(t, p.get(b, SETUP.get(b, 0)) - SETUP.get(b, 0)) for t, p in times_and_poses]
    return out


def skeleton():
    s = Skeleton("hero")
    s.bone("hip", "root", 0, 0.95)
    s.bone("torso", "hip", 0, 0.02)
    s.bone("head", "torso", 0.04, 0.66)
    s.bone("cape", "torso", -0.12, 0.62)
    s.bone("arm_upper_back", "torso", 0.02, 0.56, SETUP["arm_upper_back"])
    s.bone("arm_lower_back", "arm_upper_back", 0, -0.34, SETUP["arm_lower_back"])
    s.bone("hand_back", "arm_lower_back", 0, -0.32)
    s.bone("leg_upper_back", "hip", -0.1, -0.02, SETUP["leg_upper_back"])
    s.bone("leg_lower_back", "leg_upper_back", 0, -0.4, SETUP["leg_lower_back"])
    s.bone("leg_upper_front", "hip", 0.08, -0.02, SETUP["leg_upper_front"])
    s.bone("leg_lower_front", "leg_upper_front", 0, -0.4, SETUP["leg_lower_front"])
    s.bone("arm_upper_front", "torso", 0.08, 0.54, SETUP["arm_upper_front"])
    s.bone("arm_lower_front", "arm_upper_front", 0, -0.34, SETUP["arm_lower_front"])
    s.bone("hand_front", "arm_lower_front", 0, -0.32)
    s.bone("weapon", "hand_front", 0, 0, SETUP["weapon"])

    grip_y = gear.SH / 200 - gear.GRIP_FROM_BOTTOM / 100
    s.slot("shadow", "root", "monster/shadow", 100, 26, 0.05, 0)
    s.slot("cape", "cape", "hero/cape", 64, 112, 0.0, -0.46)
    s.slot("leg_upper_back", "leg_upper_back", "hero/leg_upper", 30, 46, 0, -0.19, color="C8CCD8FF")
    s.slot("leg_lower_back", "leg_lower_back", "hero/leg_lower", 46, 56, 0.07, -0.22, color="C8CCD8FF")
    s.slot("arm_upper_back", "arm_upper_back", "hero/arm_upper", 36, 46, 0, -0.14, color="C8CCD8FF")
    s.slot("arm_lower_back", "arm_lower_back", "hero/arm_lower", 26, 40, 0, -0.16, color="C8CCD8FF")
    s.slot("hand_back", "hand_back", "hero/hand", 24, 24, 0, -0.04, color="C8CCD8FF")
    for slot in gear.SHIELD_SLOTS:
        # The shield stays upright whatever the forearm does in the setup pose.
        s.slot(slot, "hand_back", f"hero/{slot}", gear.SHW, gear.SHH, 0.0, -0.06,
               rotation=-(SETUP["arm_upper_back"] + SETUP["arm_lower_back"]))
    s.slot("torso", "torso", "hero/torso", 68, 78, 0.02, 0.36)
    s.slot("leg_upper_front", "leg_upper_front", "hero/leg_upper", 30, 46, 0, -0.19)
    s.slot("leg_lower_front", "leg_lower_front", "hero/leg_lower", 46, 56, 0.07, -0.22)
    s.slot("plume", "head", "hero/plume", 38, 44, -0.22, 0.5)
    s.slot("head", "head", "hero/head", 66, 66, 0.02, 0.27)
    for ef in gear.EF_SLOTS[:5]:
        s.slot(ef, "weapon", f"hero/{ef}", 84, 168, 0, grip_y + 0.12)
    for slot in gear.SWORD_SLOTS:
        s.slot(slot, "weapon", f"hero/{slot}", gear.SW, gear.SH, 0, grip_y)
    for ef in gear.EF_SLOTS[5:]:
        s.slot(ef, "weapon", f"hero/{ef}", 84, 168, 0, grip_y + 0.12)
    s.slot("arm_upper_front", "arm_upper_front", "hero/arm_upper", 36, 46, 0, -0.14)
    s.slot("arm_lower_front", "arm_lower_front", "hero/arm_lower", 26, 40, 0, -0.16)
    s.slot("hand_front", "hand_front", "hero/hand", 24, 24, 0, -0.02)

    # idle: breathing (plays at time scale 2).
    s.anim("idle", 2.4, {
        "torso": loop((0, 0), (1.2, 2.5), period=2.4),
        "head": loop((0, 0), (1.2, -3), period=2.4),
        "cape": loop((0, 0), (1.2, 5), period=2.4),
        "arm_upper_front": loop((0, 0), (1.2, 4), period=2.4),
        "arm_upper_back": loop((0, 0), (1.2, -3), period=2.4),
        "weapon": loop((0, 0), (1.2, 3), period=2.4),
    }, translate={"hip": loop((0, 0, 0), (1.2, 0, -0.035), period=2.4)})

    # move: a brisk run (plays at time scale 2).
    T = 1.2
    q = T / 4
    run = [
        (0, {"leg_upper_front": 38, "leg_lower_front": -10, "leg_upper_back": -34, "leg_lower_back": 40,
             "arm_upper_front": 0, "arm_upper_back": 48}),
        (q, {"leg_upper_front": 5, "leg_lower_front": 30, "leg_upper_back": -2, "leg_lower_back": 10,
             "arm_upper_front": 18, "arm_upper_back": 30}),
        (2 * q, {"leg_upper_front": -34, "leg_lower_front": 40, "leg_upper_back": 38, "leg_lower_back": -10,
                 "arm_upper_front": 40, "arm_upper_back": 8}),
        (3 * q, {"leg_upper_front": -2, "leg_lower_front": 10, "leg_upper_back": 5, "leg_lower_back": 30,
                 "arm_upper_front": 18, "arm_upper_back": 30}),
    ]
    run.append((T, run[0][1]))
    poses = keyed(run)
    poses["torso"] = [(0, -8), (T, -8)]
    poses["cape"] = loop((0, 12), (q, 18), (2 * q, 12), (3 * q, 18), period=T)
    poses["head"] = [(0, 4), (T, 4)]
    s.anim("move", T, poses, translate={"hip": loop((0, 0, -0.02), (q, 0, 0.05), (2 * q, 0, -0.02), (3 * q, 0, 0.05), period=T)})

    # Attacks: each lasts the reference swing and strikes at the hero's hit time.
    def attack(name, duration, hit, frames, hip=None, extra=None):
        poses = keyed(frames)
        if extra:
            poses.update(extra)
        s.anim(name, duration, poses, events=[(hit, "hit")], translate={"hip": hip} if hip else None)

    ready = {}
    # attack: overhead chop, hit at 0.7.
    attack("attack", 1.0, 0.7, [
        (0, ready),
        (0.45, {"arm_upper_front": 165, "arm_lower_front": 25, "weapon": -95, "torso": 6,
                "arm_upper_back": 50, "leg_upper_front": 20}),
        (0.58, {"arm_upper_front": 170, "arm_lower_front": 30, "weapon": -95, "torso": 8,
                "arm_upper_back": 50, "leg_upper_front": 20}),
        (0.7, {"arm_upper_front": 55, "arm_lower_front": 10, "weapon": -140, "torso": -14,
               "arm_upper_back": 20, "leg_upper_front": 30, "leg_upper_back": -26}),
        (0.85, {"arm_upper_front": 40, "arm_lower_front": 20, "weapon": -140, "torso": -10,
                "leg_upper_front": 28, "leg_upper_back": -24}),
        (1.0, ready),
    ], hip=[(0, 0, 0), (0.45, -0.03, 0.02), (0.7, 0.12, -0.06), (1.0, 0, 0)])
    # attack2: thrust, hit at 0.6, lasts 1.1.
    attack("attack2", 1.1, 0.6, [
        (0, ready),
        (0.4, {"arm_upper_front": -20, "arm_lower_front": 110, "weapon": -180, "torso": 8,
               "arm_upper_back": 70, "leg_upper_back": -20}),
        (0.6, {"arm_upper_front": 85, "arm_lower_front": 5, "weapon": -180, "torso": -12,
               "arm_upper_back": 10, "leg_upper_front": 34, "leg_upper_back": -30, "leg_lower_back": 20}),
        (0.8, {"arm_upper_front": 80, "arm_lower_front": 10, "weapon": -180, "torso": -10,
               "leg_upper_front": 30, "leg_upper_back": -28}),
        (1.1, ready),
    ], hip=[(0, 0, 0), (0.4, -0.08, 0), (0.6, 0.22, -0.04), (0.8, 0.2, -0.04), (1.1, 0, 0)])
    # attack3: rising slash, hit at 0.8.
    attack("attack3", 1.0, 0.8, [
        (0, ready),
        (0.55, {"arm_upper_front": -10, "arm_lower_front": 20, "weapon": -200, "torso": -16,
                "leg_upper_front": 30, "leg_lower_front": -30}),
        (0.68, {"arm_upper_front": -14, "arm_lower_front": 20, "weapon": -205, "torso": -18,
                "leg_upper_front": 30, "leg_lower_front": -30}),
        (0.8, {"arm_upper_front": 150, "arm_lower_front": -10, "weapon": -70, "torso": 10,
               "arm_upper_back": 60}),
        (0.9, {"arm_upper_front": 140, "arm_lower_front": 0, "weapon": -80, "torso": 8}),
        (1.0, ready),
    ], hip=[(0, 0, 0), (0.55, 0, -0.1), (0.8, 0.08, 0.1), (1.0, 0, 0)])
    # attack4: leaping smash, hit at 0.8.
    attack("attack4", 1.0, 0.8, [
        (0, ready),
        (0.3, {"arm_upper_front": 120, "arm_lower_front": 40, "weapon": -110, "leg_upper_front": 40,
               "leg_lower_front": -50, "leg_upper_back": 10, "leg_lower_back": 40}),
        (0.6, {"arm_upper_front": 178, "arm_lower_front": 20, "weapon": -95, "torso": 10, "leg_upper_front": 50,
               "leg_lower_front": -60, "leg_upper_back": 20, "leg_lower_back": 50}),
        (0.8, {"arm_upper_front": 40, "arm_lower_front": 0, "weapon": -125, "torso": -18, "leg_upper_front": 40,
               "leg_lower_front": -50, "leg_upper_back": -30, "leg_lower_back": 20}),
        (0.9, {"arm_upper_front": 35, "arm_lower_front": 5, "weapon": -125, "torso": -14, "leg_upper_front": 30,
               "leg_lower_front": -30, "leg_upper_back": -24}),
        (1.0, ready),
    ], hip=[(0, 0, 0), (0.3, 0.05, -0.08), (0.6, 0.25, 0.5), (0.8, 0.4, -0.12), (0.9, 0.38, -0.06), (1.0, 0, 0)])
    # skill: sword raised to the sky, then a great cut (plays at time scale 2 for 0.8 s).
    poses = keyed([
        (0, ready),
        (0.5, {"arm_upper_front": 175, "arm_lower_front": 0, "weapon": -175, "arm_upper_back": 150,
               "arm_lower_back": 10, "torso": 6}),
        (0.9, {"arm_upper_front": 178, "arm_lower_front": 0, "weapon": -178, "arm_upper_back": 155,
               "arm_lower_back": 10, "torso": 8}),
        (1.15, {"arm_upper_front": 45, "arm_lower_front": 10, "weapon": -115, "torso": -16, "leg_upper_front": 30,
                "leg_upper_back": -26}),
        (1.6, ready),
    ])
    s.anim("skill", 1.6, poses, events=[(1.15, "hit")],
           translate={"hip": [(0, 0, 0), (0.5, 0, 0.08), (0.9, 0, 0.1), (1.15, 0.1, -0.08), (1.6, 0, 0)]})
    # death: knees give, falls backwards and lies still (not looped).
    poses = keyed([
        (0, ready),
        (0.3, {"leg_upper_front": 40, "leg_lower_front": -70, "leg_upper_back": 30, "leg_lower_back": -60,
               "torso": 15, "head": 20, "arm_upper_front": 60}),
        (0.8, {"leg_upper_front": 10, "leg_lower_front": -10, "leg_upper_back": 0, "leg_lower_back": 0,
               "torso": 8, "head": -10, "arm_upper_front": 150, "arm_upper_back": 140}),
        (1.2, {"leg_upper_front": 10, "leg_lower_front": -10, "leg_upper_back": 0, "leg_lower_back": 0,
               "torso": 8, "head": -10, "arm_upper_front": 150, "arm_upper_back": 140}),
    ])
    poses["hip"] = [(0, 0), (0.3, 10), (0.8, 82), (1.2, 82)]
    s.anim("death", 1.2, poses, translate={"hip": [(0, 0, 0), (0.3, -0.05, -0.3), (0.8, -0.5, -0.6), (1.2, -0.5, -0.6)]})
    s.save()


def build():
    parts()
    skeleton()
