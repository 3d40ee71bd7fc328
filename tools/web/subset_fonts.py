#!/usr/bin/env python3
"""Cuts the game's two Nanum faces down to the letters it can show, for the web build: all of Latin (Basic,
Latin-1, Extended-A and B), punctuation and the common symbols, the Hangul letters, the 2,350 everyday Hangul
syllables (those of KS X 1001), and every other letter any text or table of the game's files holds.

Usage: subset_fonts.py OUT_DIR SOURCE_ROOT"""
import os
import sys

import logging

from fontTools import subset
from fontTools.ttLib import TTFont

FACES = {"NanumGothic.ttf": "NanumGothic.ttf", "NanumGothicBold.ttf": "NanumGothicBold.ttf"}
FONT_DIRS = ["/usr/share/fonts/truetype/nanum"]  # Debian's fonts-nanum
RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x2000, 0x206F), (0x20A0, 0x20BF), (0x2100, 0x21FF), (0x2200, 0x22FF),
          (0x2460, 0x24FF), (0x2500, 0x25FF), (0x2600, 0x26FF), (0x3000, 0x303F), (0x3131, 0x318E),
          (0xFF01, 0xFF5E)]
SCANNED = ("assets", "game", "engine")


def everyday_hangul():
    out = set()
    for lead in range(0xB0, 0xC9):
        for trail in range(0xA1, 0xFF):
            try:
                out.add(bytes([lead, trail]).decode("euc_kr"))
            except UnicodeDecodeError:
                pass
    return {ord(c) for c in out if "\uac00" <= c <= "\ud7a3"}


def letters_in_files(root):
    found = set()
    for top in SCANNED:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".json", ".cpp", ".h", ".txt")):
                    continue
                try:
                    with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                        found.update(ord(c) for c in f.read() if ord(c) > 0x7E)
                except (UnicodeDecodeError, OSError):
                    pass
    return found


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # it lists every table it drops
    out_dir, root = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    wanted = set()
    for lo, hi in RANGES:
        wanted.update(range(lo, hi + 1))
    wanted |= everyday_hangul() | letters_in_files(root)
    for source_name, out_name in FACES.items():
        source = next((os.path.join(d, source_name) for d in FONT_DIRS if os.path.exists(os.path.join(d, source_name))), None)
        if source is None:
            sys.exit(f"{source_name} not found: install fonts-nanum (make deps)")
        font = TTFont(source)
        options = subset.Options()
        options.hinting = False  # the glyphs are drawn large on a phone's screen: hints only cost bytes
        options.name_IDs = ["*"]
        options.notdef_outline = True
        sub = subset.Subsetter(options)
        sub.populate(unicodes=sorted(wanted & set(font.getBestCmap().keys())))
        sub.subset(font)
        font.save(os.path.join(out_dir, out_name))


if __name__ == "__main__":
    main()
