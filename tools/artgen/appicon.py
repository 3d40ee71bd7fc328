"""The app's icon (home screen, browser tab): the paladin's shield and sword on the house panel colour.
Square and full-bleed, with the picture inside the middle 80 %, so a phone may cut it to any shape."""
import common as c

SIZE = 512


def icon():
    defs = (c.radial("glow", [(0, "#3A4A7A", 1), (0.7, c.PANEL, 1), (1, "#0E1220", 1)])
            + c.linear("steel", [(0, "#F4F7FF", 1), (0.5, "#B9C3D9", 1), (1, "#7D889F", 1)], 0, 0, 1, 0)
            + c.linear("gold", [(0, "#FFE27A", 1), (1, "#E09A00", 1)])
            + c.linear("shield", [(0, "#3D8BFF", 1), (1, "#1E4FB0", 1)]))
    body = c.rect(0, 0, SIZE, SIZE, 0, "url(#glow)", stroke="none", sw=0)
    # The sword behind the shield, tilted.
    sword = (c.poly([(246, 70), (266, 70), (270, 330), (242, 330)], "url(#steel)", sw=8)
             + c.path("M256 58 L270 78 L242 78 Z", "url(#steel)", sw=6)
             + c.rect(196, 318, 120, 24, 10, "url(#gold)", sw=8)
             + c.rect(244, 340, 24, 70, 8, "#6B4226", sw=8)
             + c.circle(256, 420, 16, "url(#gold)", sw=8))
    body += c.g(sword, "rotate(-35 256 256)")
    shield = ("M256 132 C300 150 346 156 380 154 C382 270 344 352 256 398 "
              "C168 352 130 270 132 154 C166 156 212 150 256 132 Z")
    body += c.path(shield, "url(#shield)", sw=12)
    body += c.path("M256 168 C286 180 318 186 344 186 C342 270 312 330 256 362 "
                   "C200 330 170 270 168 186 C194 186 226 180 256 168 Z", "none", stroke=c.GOLD, sw=8)
    body += c.poly(c.star_points(256, 262, 58, 24, 5), "url(#gold)", sw=8)
    return c.svg(SIZE, SIZE, body, defs)


def build():
    c.write("icons/app_icon", icon())
