#!/usr/bin/env python3
"""Serves the web build's site on this machine with the headers its threads need (cross-origin isolation:
COOP same-origin, COEP require-corp). Usage: serve.py SITE_DIR [PORT] [HOST]"""
import functools
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # The service worker decides what is kept; the browser's own cache must not hold an old build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("BRANNOCH_SERVE_LOG"):
            super().log_message(fmt, *args)


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    if not os.path.exists(os.path.join(site, "index.html")):
        sys.exit(f"{site} has no site yet: run `make web` first")
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    shown = "<this machine's address>" if host in ("0.0.0.0", "::") else host
    print(f"Brannoch is served at http://{shown}:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
