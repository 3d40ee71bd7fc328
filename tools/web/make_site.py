#!/usr/bin/env python3
"""Lays out the web build's static site: the page and its files, the program's .js/.wasm/.data (and the
threads' worker script), the icons, and the service worker with the list of files and a version taken
from their content. Usage: make_site.py PAGE_DIR BUILD_DIR SITE_DIR ICON_SVG"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

page_dir, build_dir, site_dir, icon_svg = sys.argv[1:5]
os.makedirs(site_dir, exist_ok=True)

PROGRAM = ["brannoch.js", "brannoch.wasm", "brannoch.data", "brannoch.worker.js"]
PAGE = ["index.html", "manifest.webmanifest"]
for name in PROGRAM:
    src = os.path.join(build_dir, name)
    if os.path.exists(src):
        shutil.copyfile(src, os.path.join(site_dir, name))
for name in PAGE:
    shutil.copyfile(os.path.join(page_dir, name), os.path.join(site_dir, name))
for size in (192, 512):
    out = os.path.join(site_dir, f"icon-{size}.png")
    if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(icon_svg):
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out, icon_svg], check=True)

files = sorted(n for n in os.listdir(site_dir) if n != "sw.js" and os.path.isfile(os.path.join(site_dir, n)))
digest = hashlib.sha256()
for name in files:
    with open(os.path.join(site_dir, name), "rb") as f:
        digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
with open(os.path.join(page_dir, "sw.js"), encoding="utf-8") as f:
    worker = f.read()
worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
with open(os.path.join(site_dir, "sw.js"), "w", encoding="utf-8") as f:
    f.write(worker)
