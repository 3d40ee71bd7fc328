#!/usr/bin/env python3
"""Writes the game's SVG art into assets/art/ and its skeletons into assets/skeletons/.

The SVG files are the sources the build rasterises; this script is how they were drawn. Re-run it after
changing a drawing (python3 tools/artgen/artgen.py) and commit its output with it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import ui  # noqa: E402

MODULES = [ui]
for optional in ("hero", "monsters", "backgrounds", "items", "effects", "skillfx", "appicon"):
    try:
        MODULES.append(__import__(optional))
    except ModuleNotFoundError as e:
        if e.name != optional:
            raise


def main():
    for m in MODULES:
        m.build()
    common.write_json(os.path.join(common.ART, "slices.json"), dict(sorted(ui.slices.items())))
    print(f"{len(common.written())} pictures")


if __name__ == "__main__":
    main()
