#!/usr/bin/env python3
"""Gathers what the web build's program reads into one folder, which becomes brannoch.data: the designer's
assets (without the SVG sources), the rasterised art recompressed losslessly (optipng; a picture already
done is taken from a cache by its content), and the fonts folder made beside them.
Usage: pack.py ASSETS_DIR ART_DIR PACK_DIR CACHE_DIR"""
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys

assets, art, pack, cache = sys.argv[1:5]
os.makedirs(cache, exist_ok=True)
for sub in ("assets", "art"):
    shutil.rmtree(os.path.join(pack, sub), ignore_errors=True)
shutil.copytree(assets, os.path.join(pack, "assets"), ignore=shutil.ignore_patterns("art"))


def packed_picture(src, dst):
    with open(src, "rb") as f:
        key = hashlib.sha256(f.read()).hexdigest()
    kept = os.path.join(cache, key + ".png")
    if not os.path.exists(kept):
        work = kept + f".tmp{os.getpid()}"
        shutil.copyfile(src, work)
        subprocess.run(["optipng", "-quiet", "-o2", work], check=True)
        os.replace(work, kept)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(kept, dst)
    return key


jobs = []
for dirpath, _, files in os.walk(art):
    for name in files:
        src = os.path.join(dirpath, name)
        dst = os.path.join(pack, "art", os.path.relpath(src, art))
        if name.endswith(".half.png"):
            continue  # the half-size copies serve small desktop windows; a phone's canvas draws the full ones
        if name.endswith(".png"):
            jobs.append((src, dst))
        else:
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst)
workers = int(os.environ.get("JOBS") or os.cpu_count() or 2)
with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
    used = set(pool.map(lambda job: packed_picture(*job), jobs))
for name in os.listdir(cache):  # pictures no longer drawn
    if name.endswith(".png") and name[:-4] not in used:
        os.remove(os.path.join(cache, name))
