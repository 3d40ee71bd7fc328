#!/usr/bin/env python3
"""Prints what the site costs to transfer: each file's size and gzip size, and the totals."""
import gzip
import os
import sys

site = sys.argv[1]
rows = []
for dirpath, _, files in os.walk(site):
    for name in files:
        path = os.path.join(dirpath, name)
        with open(path, "rb") as f:
            data = f.read()
        rows.append((os.path.relpath(path, site), len(data), len(gzip.compress(data, 9))))
rows.sort(key=lambda r: -r[2])
for name, raw, packed in rows:
    print(f"  {name:32} {raw / 1e6:7.2f} MB  gzip {packed / 1e6:6.2f} MB")
total_raw = sum(r[1] for r in rows)
total_gz = sum(r[2] for r in rows)
print(f"web site: {total_raw / 1e6:.2f} MB, {total_gz / 1e6:.2f} MB gzip-transferred")
