"""UI art: panels, buttons, bars, HUD icons, grade frames, damage digits, tab icons."""
import math

from common import (ALERT, FRAME, GAIN, GOLD, GRADES, INK, PANEL, WHITE, circle, ellipse, g, mix, path,
                    poly, rect, shade, star_points, svg, text, write)

slices = {}


def sliced(art_id, content, l, t, r, b):
    write(art_id, content)
    slices[art_id] = {"left": l, "top": t, "right": r, "bottom": b}


def panels():
    w = h = 120
    # Main tab panel: ink edge, frame rim, navy body with a faint top light.
    body = (rect(0, 0, w, h, 30, INK, sw=0) + rect(3, 3, w - 6, h - 6, 27, FRAME, sw=0)
            + rect(11, 11, w - 22, h - 22, 20, PANEL, sw=0)
            + rect(14, 13, w - 28, 6, 3, "#1E2540", sw=0))
    sliced("ui/panel", svg(w, h, body), 40, 40, 40, 40)
    # Popup panel: the same with a gold trim inside the rim.
    body = (rect(0, 0, w, h, 30, INK, sw=0) + rect(3, 3, w - 6, h - 6, 27, FRAME, sw=0)
            + rect(9, 9, w - 18, h - 18, 22, GOLD, sw=0) + rect(12, 12, w - 24, h - 24, 19, PANEL, sw=0)
            + rect(15, 14, w - 30, 6, 3, "#1E2540", sw=0))
    sliced("ui/panel_gold", svg(w, h, body), 40, 40, 40, 40)
    # Cell / row frame used inside panels.
    w = h = 80
    body = (rect(0, 0, w, h, 18, INK, sw=0) + rect(3, 3, w - 6, h - 6, 15, "#34406A", sw=0)
            + rect(6, 6, w - 12, h - 12, 12, FRAME, sw=0) + rect(8, 7, w - 16, 4, 2, "#2C365A", sw=0))
    sliced("ui/frame", svg(w, h, body), 24, 24, 24, 24)
    # Inset well (slots, text fields).
    body = (rect(0, 0, w, h, 16, "#34406A", sw=0) + rect(3, 3, w - 6, h - 6, 13, "#0C1020", sw=0)
            + rect(6, h - 12, w - 12, 4, 2, "#161C33", sw=0))
    sliced("ui/well", svg(w, h, body), 24, 24, 24, 24)
    # Title ribbon for panel headers.
    w, h = 240, 88
    body = (poly([(0, 14), (30, 14), (30, 4), (w - 30, 4), (w - 30, 14), (w, 14), (w - 18, 44), (w, 74),
                  (w - 30, 74), (w - 30, 84), (30, 84), (30, 74), (0, 74), (18, 44)], shade(GOLD, -0.35),
                 sw=3)
            + rect(30, 4, w - 60, 80, 6, GOLD, sw=3) + rect(36, 10, w - 72, 26, 4, shade(GOLD, 0.35), sw=0))
    sliced("ui/ribbon", svg(w, h, body), 60, 20, 60, 20)
    # Full-screen dimmer and plain white (for fades and tinted fills).
    write("ui/white", svg(8, 8, rect(0, 0, 8, 8, 0, WHITE, sw=0)))
    slices["ui/white"] = {"left": 2, "top": 2, "right": 2, "bottom": 2}
    write("ui/dim", svg(8, 8, rect(0, 0, 8, 8, 0, "#05070D", sw=0, extra='fill-opacity="0.72"')))
    slices["ui/dim"] = {"left": 2, "top": 2, "right": 2, "bottom": 2}
    # Soft vertical gradient behind the skill deck.
    from common import linear
    write("ui/gradient_bottom", svg(16, 256, rect(0, 0, 16, 256, 0, "url(#gb)", sw=0),
                                    linear("gb", [(0, PANEL, 0), (0.6, PANEL, 0.85), (1, PANEL, 1)])))


BUTTON_COLOURS = {
    "gold": GOLD,
    "blue": "#3D7BFF",
    "green": "#43C41A",
    "red": ALERT,
    "gray": "#5A6178",
    "navy": "#2B3558",
    "purple": "#8E44F0",
}


def button(colour, pressed):
    w, h = 120, 128
    lip = 10
    top = lip if pressed else 0
    dark = shade(colour, -0.38)
    body = ""
    if not pressed:
        body += rect(1.5, 8, w - 3, h - 9.5, 28, dark, sw=3)
    body += rect(1.5, 1.5 + top, w - 3, h - 3 - lip, 28, colour if not pressed else shade(colour, -0.12), sw=3)
    # Two-tone: lighter upper half, highlight streak.
    hi = shade(colour, 0.22 if not pressed else 0.1)
    body += rect(9, 8 + top, w - 18, (h - lip) * 0.42, 20, hi, sw=0)
    body += rect(18, 12 + top, 26, 9, 4.5, shade(colour, 0.6), sw=0, extra='opacity="0.9"')
    return svg(w, h, body)


def buttons():
    for name, colour in BUTTON_COLOURS.items():
        sliced(f"ui/button_{name}", button(colour, False), 40, 40, 40, 48)
        sliced(f"ui/button_{name}_pressed", button(colour, True), 40, 40, 40, 48)
    # Round buttons for the battlefield (auto-skill, coin bonus, settings).
    for pressed in (False, True):
        s = 144
        off = 6 if pressed else 0
        body = ""
        if not pressed:
            body += circle(72, 78, 64, shade("#2B3558", -0.4), sw=3)
        body += circle(72, 72 + off, 64, "#2B3558" if not pressed else "#252E4D", sw=3)
        body += circle(72, 72 + off, 56, FRAME, stroke="#3E4A78", sw=4)
        body += ellipse(72, 44 + off, 36, 14, "#3A4670", sw=0, extra='opacity="0.8"')
        write("ui/button_round" + ("_pressed" if pressed else ""), svg(s, s, body))
    # Bottom-menu tab button (pairs with the tab icons): a tall navy plate.
    for pressed in (False, True):
        w, h = 200, 200
        c = "#28314F" if not pressed else "#1D2440"
        body = rect(2, 2, w - 4, h - 4, 26, c, sw=3)
        body += rect(10, 10, w - 20, 60, 18, shade(c, 0.08), sw=0)
        if pressed:
            body += rect(8, 8, w - 16, h - 16, 20, "none", stroke=GOLD, sw=4)
        sliced("ui/tab_button" + ("_pressed" if pressed else ""), svg(w, h, body), 40, 40, 40, 40)


FILLS = {
    "white": "#E8EAF2",
    "xp": "#4AF31B",
    "hp": "#FF4D4D",
    "mana": "#3D8BFF",
    "gold": GOLD,
    "boss": "#D81E3C",
    "purple": "#A24DFF",
    "cyan": "#2ED3F0",
}


def bars():
    w, h = 96, 44
    body = (rect(0, 0, w, h, 22, INK, sw=0) + rect(3, 3, w - 6, h - 6, 19, "#3A4570", sw=0)
            + rect(7, 7, w - 14, h - 14, 15, "#0A0D18", sw=0) + rect(10, h - 14, w - 20, 4, 2, "#151A2E", sw=0))
    sliced("ui/bar_frame", svg(w, h, body), 24, 20, 24, 20)
    # Fills: a flat band whose light upper half and darker lower edge survive horizontal stretching.
    for name, c in FILLS.items():
        fw, fh = 128, 30
        body = (rect(0, 0, fw, fh, 12, shade(c, -0.28), sw=0) + rect(0, 0, fw, fh - 6, 12, c, sw=0)
                + rect(4, 4, fw - 8, 8, 4, shade(c, 0.45), sw=0))
        sliced(f"ui/bar_fill_{name}", svg(fw, fh, body), 14, 8, 14, 8)
    # Small gauge above monsters' heads.
    w, h = 64, 18
    body = rect(1, 1, w - 2, h - 2, 8, "#0A0D18", stroke=INK, sw=2.5)
    sliced("ui/gauge_frame", svg(w, h, body), 10, 6, 10, 6)
    for name in ("hp", "xp", "mana"):
        c = FILLS[name]
        body = rect(0, 0, 48, 12, 5, c, sw=0) + rect(2, 2, 44, 3, 1.5, shade(c, 0.5), sw=0)
        sliced(f"ui/gauge_fill_{name}", svg(48, 12, body), 6, 4, 6, 4)


# ---------------------------------------------------------------- icons
def coin_body(cx, cy, r, sw=3):
    body = circle(cx, cy, r, "#D98A00", sw=sw)
    body += circle(cx - r * 0.06, cy - r * 0.06, r * 0.86, GOLD, sw=0)
    body += circle(cx, cy, r * 0.6, "none", stroke="#D98A00", sw=max(2, r * 0.1))
    # Embossed crown-ish star.
    body += poly(star_points(cx, cy, r * 0.38, r * 0.17, 4, rot=-90), "#FFE27A", stroke="#C07800",
                 sw=max(1.5, r * 0.05))
    body += ellipse(cx - r * 0.38, cy - r * 0.46, r * 0.22, r * 0.12, "#FFF3C4", sw=0,
                    extra=f'transform="rotate(-35 {cx - r * 0.38:.1f} {cy - r * 0.46:.1f})"')
    return body


def icons():
    write("icons/coin", svg(72, 72, coin_body(36, 36, 32)))
    # A stack of coins for rewards.
    body = ""
    for i, (x, y) in enumerate([(38, 82), (60, 74), (34, 60), (58, 50), (44, 34)]):
        body += coin_body(x, y, 24)
    write("icons/coin_pile", svg(96, 112, body))
    # Padlock.
    body = path("M22 38 V26 a14 14 0 0 1 28 0 V38", "none", sw=10)
    body += path("M22 38 V26 a14 14 0 0 1 28 0 V38", "none", stroke="#B8C0D0", sw=5)
    body += rect(12, 34, 48, 34, 8, "#E3B341", sw=3) + rect(16, 38, 40, 12, 5, "#F6D77A", sw=0)
    body += circle(36, 51, 5, INK, sw=0) + rect(33.5, 52, 5, 10, 2, INK, sw=0)
    write("icons/lock", svg(72, 72, body))
    # Alert dot: red badge with a white exclamation mark.
    body = circle(22, 22, 19, ALERT, sw=3) + ellipse(17, 14, 7, 4, "#FF9A9A", sw=0)
    body += rect(19, 9, 6, 16, 3, WHITE, sw=0) + circle(22, 31, 3.4, WHITE, sw=0)
    write("icons/alert_dot", svg(44, 44, body))
    # Settings gear.
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = 40 if (i % 4) in (0, 1) else 30
        pts.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    body = poly(pts, "#C9CFDD", sw=3.5) + circle(48, 48, 26, "#A7AEC0", sw=0)
    body += path("M26 40 A24 24 0 0 1 62 26", "none", stroke="#EEF1F7", sw=5)
    body += circle(48, 48, 12, FRAME, sw=3.5)
    write("icons/settings", svg(96, 96, body))
    # Timer (stopwatch).
    body = rect(27, 4, 18, 9, 3, "#C9CFDD", sw=3) + rect(52, 14, 10, 8, 2, "#C9CFDD", sw=3,
                                                           extra='transform="rotate(40 57 18)"')
    body += circle(36, 40, 26, "#E9ECF4", sw=3.5) + circle(36, 40, 20, WHITE, sw=0)
    body += path("M36 40 L36 24", "none", stroke=ALERT, sw=4) + path("M36 40 L47 46", "none", stroke=INK,
                                                                       sw=4)
    body += circle(36, 40, 3.5, INK, sw=0)
    write("icons/timer", svg(72, 72, body))
    # Advert: a video screen with a play mark.
    body = rect(6, 14, 84, 60, 10, "#3D8BFF", sw=3.5) + rect(12, 20, 72, 14, 6, "#6FA8FF", sw=0)
    body += poly([(38, 30), (38, 60), (62, 45)], WHITE, sw=3)
    body += rect(30, 78, 36, 8, 4, "#C9CFDD", sw=3)
    write("icons/advert", svg(96, 96, body))
    # Rebirth: golden phoenix-feather ring arrows.
    body = path("M48 14 A34 34 0 1 1 17 34", "none", stroke=INK, sw=14)
    body += path("M48 14 A34 34 0 1 1 17 34", "none", stroke="#FF8A1F", sw=8)
    body += poly([(4, 30), (22, 20), (28, 42)], "#FF8A1F", sw=3)
    body += poly(star_points(48, 50, 18, 8, 5), GOLD, sw=3)
    write("icons/rebirth", svg(96, 96, body))
    # Battle pass: banner with a star.
    body = path("M22 8 H74 V80 L48 66 L22 80 Z", "#A24DFF", sw=3.5)
    body += path("M28 8 H48 V68 L28 78 Z", "#B972FF", sw=0)
    body += poly(star_points(48, 36, 17, 7.5, 5), GOLD, sw=3)
    body += rect(14, 4, 68, 10, 4, GOLD, sw=3)
    write("icons/battlepass", svg(96, 96, body))
    # Auto-skill: circular arrows around a lightning bolt.
    body = path("M20 48 A28 28 0 0 1 68 28", "none", stroke=INK, sw=11) + path(
        "M20 48 A28 28 0 0 1 68 28", "none", stroke="#2ED3F0", sw=6)
    body += path("M76 48 A28 28 0 0 1 28 68", "none", stroke=INK, sw=11) + path(
        "M76 48 A28 28 0 0 1 28 68", "none", stroke="#2ED3F0", sw=6)
    body += poly([(62, 14), (78, 30), (60, 34)], "#2ED3F0", sw=3) + poly([(34, 82), (18, 66), (36, 62)],
                                                                         "#2ED3F0", sw=3)
    body += poly([(52, 18), (34, 52), (47, 52), (42, 78), (62, 42), (49, 42)], GOLD, sw=3)
    write("icons/auto_skill", svg(96, 96, body))
    # Coin bonus: open chest of coins.
    body = rect(14, 46, 68, 38, 6, "#9C5A2A", sw=3.5) + rect(14, 46, 68, 10, 3, "#C07A3A", sw=0)
    body += coin_body(34, 40, 13, 2.5) + coin_body(56, 36, 13, 2.5) + coin_body(46, 26, 12, 2.5)
    body += path("M12 46 Q48 28 84 46", "none", stroke=INK, sw=3)
    body += rect(40, 54, 16, 16, 3, GOLD, sw=3) + rect(14, 60, 68, 6, 0, "#7A4420", sw=0)
    write("icons/coin_bonus", svg(96, 96, body))
    # Mana crystal, skill point book, experience star.
    body = poly([(32, 4), (56, 28), (32, 68), (8, 28)], "#3D8BFF", sw=3.5)
    body += poly([(32, 4), (32, 68), (8, 28)], "#6FAAFF", sw=0) + poly([(20, 24), (32, 10), (30, 30)],
                                                                       "#CFE2FF", sw=0)
    write("icons/mana", svg(64, 72, body))
    body = rect(10, 10, 52, 60, 6, "#A24DFF", sw=3.5) + rect(10, 10, 12, 60, 4, "#7B2FD0", sw=0)
    body += rect(26, 18, 30, 10, 3, "#E3C8FF", sw=0) + poly(star_points(40, 48, 12, 5, 5), GOLD, sw=2.5)
    write("icons/skill_point", svg(72, 80, body))
    body = poly(star_points(36, 38, 32, 14, 5), GOLD, sw=3.5) + poly(star_points(33, 34, 14, 6, 5), "#FFE27A",
                                                                     sw=0)
    write("icons/star", svg(72, 72, body))
    body = poly(star_points(36, 38, 32, 14, 5), "#3A4570", sw=3.5)
    write("icons/star_empty", svg(72, 72, body))
    # Navigation: arrows, close, check, plus, page dots.
    body = poly([(44, 8), (16, 36), (44, 64), (52, 56), (32, 36), (52, 16)], WHITE, sw=3)
    write("icons/arrow_left", svg(64, 72, body))
    body = poly([(20, 8), (48, 36), (20, 64), (12, 56), (32, 36), (12, 16)], WHITE, sw=3)
    write("icons/arrow_right", svg(64, 72, body))
    body = path("M16 16 L48 48 M48 16 L16 48", "none", stroke=INK, sw=14) + path(
        "M16 16 L48 48 M48 16 L16 48", "none", stroke=WHITE, sw=8)
    write("icons/close", svg(64, 64, body))
    body = path("M12 34 L26 48 L52 18", "none", stroke=INK, sw=15) + path("M12 34 L26 48 L52 18", "none",
                                                                          stroke=GAIN, sw=8)
    write("icons/check", svg(64, 64, body))
    body = path("M32 10 V54 M10 32 H54", "none", stroke=INK, sw=15) + path("M32 10 V54 M10 32 H54", "none",
                                                                           stroke=GAIN, sw=8)
    write("icons/plus", svg(64, 64, body))
    write("icons/page_dot_on", svg(32, 32, circle(16, 16, 12, GOLD, sw=3)))
    write("icons/page_dot_off", svg(32, 32, circle(16, 16, 10, "#3A4570", sw=3)))
    # Up arrow for gains / upgrade affordances.
    body = poly([(32, 6), (58, 34), (42, 34), (42, 58), (22, 58), (22, 34), (6, 34)], GAIN, sw=3.5)
    body += poly([(32, 12), (48, 30), (32, 30)], "#B4FF94", sw=0)
    write("icons/arrow_up", svg(64, 64, body))
    # Stat icons for the upgrade menu: attack, HP, recovery.
    body = path("M14 58 L50 22", "none", stroke=INK, sw=14) + path("M14 58 L50 22", "none", stroke="#DDE3EE",
                                                                   sw=8)
    body += poly([(46, 14), (62, 10), (58, 26)], "#DDE3EE", sw=3) + path("M10 44 L28 62", "none", stroke=INK,
                                                                         sw=12)
    body += path("M10 44 L28 62", "none", stroke=GOLD, sw=6) + circle(12, 62, 5, GOLD, sw=3)
    write("icons/stat_attack", svg(72, 72, body))
    heart = "M36 64 C12 46 6 34 6 24 C6 14 14 8 22 8 C29 8 33 12 36 17 C39 12 43 8 50 8 C58 8 66 14 66 24 C66 34 60 46 36 64 Z"
    body = path(heart, ALERT, sw=3.5) + ellipse(22, 22, 8, 5, "#FFA3A3", sw=0,
                                               extra='transform="rotate(-30 22 22)"')
    write("icons/stat_hp", svg(72, 72, body))
    body = path(heart, "#43C41A", sw=3.5) + path("M36 24 V48 M24 36 H48", "none", stroke=WHITE, sw=7)
    write("icons/stat_recovery", svg(72, 72, body))


def tab_icons():
    s = 128
    # Upgrade: a fist-sized gold arrow over a blade.
    body = path("M30 104 L84 50", "none", stroke=INK, sw=18) + path("M30 104 L84 50", "none", stroke="#C9D1E0",
                                                                   sw=11)
    body += poly([(80, 40), (100, 30), (92, 54)], "#C9D1E0", sw=3.5)
    body += path("M20 88 L46 114", "none", stroke=INK, sw=14) + path("M20 88 L46 114", "none", stroke="#8A5A2B",
                                                                     sw=8)
    body += poly([(88, 70), (116, 98), (100, 98), (100, 120), (76, 120), (76, 98), (60, 98)], GAIN, sw=3.5)
    body += poly([(88, 78), (104, 94), (88, 94)], "#B4FF94", sw=0)
    write("icons/tab_upgrade", svg(s, s, body))
    # Equipment: a knight's helmet.
    body = path("M24 70 C24 34 44 16 64 16 C84 16 104 34 104 70 L104 100 C90 110 38 110 24 100 Z", "#C9D1E0",
                sw=4)
    body += path("M28 68 C28 38 44 22 62 20 C50 34 46 52 46 100 C38 100 30 98 28 96 Z", "#E8EDF5", sw=0)
    body += rect(34, 58, 60, 12, 5, INK, sw=0) + path("M64 70 V102", "none", stroke=INK, sw=4)
    body += path("M64 16 C62 6 72 2 80 4", "none", stroke="#D81E3C", sw=9) + rect(56, 12, 16, 10, 3, GOLD,
                                                                                   sw=3)
    write("icons/tab_equipment", svg(s, s, body))
    # Craft: anvil and hammer.
    body = path("M18 62 H100 C100 72 90 78 80 78 L74 78 L74 92 L92 108 L36 108 L54 92 L54 78 L40 78 C28 78 18 70 18 62 Z",
                "#7C869C", sw=4)
    body += rect(24, 62, 74, 6, 2, "#A7B0C4", sw=0)
    body += path("M62 50 L104 14", "none", stroke=INK, sw=13) + path("M62 50 L104 14", "none", stroke="#9C5A2A",
                                                                     sw=7)
    body += rect(42, 26, 40, 22, 5, "#C9D1E0", sw=4, extra='transform="rotate(-40 62 37)"')
    body += poly(star_points(30, 40, 12, 4, 4), GOLD, sw=2.5)
    write("icons/tab_craft", svg(s, s, body))
    # Skill: spell book with a bolt.
    body = path("M16 30 Q40 20 64 30 Q88 20 112 30 V104 Q88 94 64 104 Q40 94 16 104 Z", "#3D7BFF", sw=4)
    body += path("M22 34 Q42 26 60 34 V96 Q42 88 22 96 Z", "#E8EDF5", sw=2.5) + path(
        "M68 34 Q86 26 106 34 V96 Q86 88 68 96 Z", "#E8EDF5", sw=2.5)
    body += poly([(74, 14), (52, 58), (66, 58), (56, 96), (86, 48), (70, 48), (82, 14)], GOLD, sw=3.5)
    write("icons/tab_skill", svg(s, s, body))
    # Dungeon: stone gate with a glowing portal.
    body = path("M16 114 V54 C16 26 38 10 64 10 C90 10 112 26 112 54 V114 Z", "#6B7186", sw=4)
    body += path("M34 114 V62 C34 42 48 30 64 30 C80 30 94 42 94 62 V114 Z", "#231A3A", sw=4)
    body += path("M42 114 V66 C42 50 52 40 64 40 C76 40 86 50 86 66 V114 Z", "#A24DFF", sw=0,
                 extra='opacity="0.75"')
    body += ellipse(64, 80, 12, 22, "#E3C8FF", sw=0, extra='opacity="0.7"')
    for x, y in [(22, 70), (22, 94), (100, 70), (100, 94), (40, 22), (84, 22)]:
        body += rect(x - 7, y - 5, 14, 10, 3, "#868CA2", sw=2)
    write("icons/tab_dungeon", svg(s, s, body))
    # Inventory bag (opened from equipment).
    body = path("M30 44 H98 L108 114 H20 Z", "#9C5A2A", sw=4) + path("M30 44 H98 L100 60 H28 Z", "#C07A3A",
                                                                    sw=0)
    body += path("M46 44 C46 18 82 18 82 44", "none", stroke=INK, sw=10) + path(
        "M46 44 C46 18 82 18 82 44", "none", stroke="#C07A3A", sw=5)
    body += rect(52, 64, 24, 18, 4, GOLD, sw=3)
    write("icons/tab_inventory", svg(s, s, body))


def grade_frames():
    s = 180
    for name, colour, letter in GRADES:
        low = name.lower()
        inner = mix(PANEL, colour, 0.28)
        body = rect(1.5, 1.5, s - 3, s - 3, 26, INK, sw=0)
        body += rect(4, 4, s - 8, s - 8, 23, colour, sw=0)
        body += rect(12, 12, s - 24, s - 24, 16, inner, sw=0)
        body += rect(12, 12, s - 24, (s - 24) * 0.45, 16, mix(PANEL, colour, 0.4), sw=0)
        body += rect(12, 12, s - 24, s - 24, 16, "none", stroke=shade(colour, -0.45), sw=2)
        body += rect(16, 8, 40, 6, 3, shade(colour, 0.5), sw=0)
        # Letter badge, top-left, so the grade never rests on colour alone.
        body += circle(34, 34, 23, colour, sw=3) + circle(34, 34, 17, shade(colour, -0.3), sw=0)
        body += text(34, 44, letter, 28, WHITE, INK, 5)
        write(f"ui/grade_{low}", svg(s, s, body))
        # The same plate without badge as a row background.
        body = rect(1.5, 1.5, s - 3, s - 3, 26, INK, sw=0) + rect(4, 4, s - 8, s - 8, 23, shade(colour, -0.2),
                                                                 sw=0)
        body += rect(10, 10, s - 20, s - 20, 18, inner, sw=0)
        sliced(f"ui/grade_bg_{low}", svg(s, s, body), 40, 40, 40, 40)
        # Name tag.
        w, h = 220, 60
        body = rect(2, 2, w - 4, h - 4, 28, colour, sw=3) + rect(10, 7, w - 20, 16, 8, shade(colour, 0.35), sw=0)
        body += text(w / 2, 42, name, 32, WHITE, INK, 6)
        write(f"ui/grade_label_{low}", svg(w, h, body))


def digits():
    # Fixed-width cells so a number's images can sit at a constant pitch.
    for d in list(range(10)) + ["comma"]:
        ch = "," if d == "comma" else str(d)
        w = 26 if d == "comma" else 48
        body = text(w / 2, 54, ch, 60, WHITE, INK, 9)
        write(f"digits/normal_{d}", svg(w, 64, body))
        w = 36 if d == "comma" else 68
        from common import linear
        grad = linear("cg", [(0, "#FFF3A0", 1), (0.45, "#FFD23A", 1), (1, "#FF9A00", 1)])
        body = text(w / 2, 76, ch, 86, "url(#cg)", "#5A1A00", 12)
        write(f"digits/crit_{d}", svg(w, 90, body, grad))


def build():
    panels()
    buttons()
    bars()
    icons()
    tab_icons()
    grade_frames()
    digits()
