#!/usr/bin/env python3
"""Serves the game's web page from one folder, for this machine or a tablet on
the same network:

    hosts/web/serve.py --root build/web/page [--host 127.0.0.1] [--port 8080] [--verbose]

Every answer is sent with the type a browser needs to run it (WebAssembly is
only compiled as it streams in when it comes as application/wasm), with
cross-origin isolation (the page may use shared memory and precise timers),
and with `Cache-Control: no-cache`, so that the service worker sees a new
build at once instead of a stale copy. Nothing outside the root is served,
not through `..`, not through a link that leads out.
"""

import argparse
import functools
import http.server
import os
import signal
import socket
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".ttf": "font/ttf",
    ".otf": "font/otf",
    ".woff2": "font/woff2",
    ".mp3": "audio/mpeg",
    ".ogg": "audio/ogg",
    ".wav": "audio/wav",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}

ISOLATION = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
    "Cache-Control": "no-cache",
}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {"": "application/octet-stream", **TYPES}
    verbose = False

    def end_headers(self):
        for name, value in ISOLATION.items():
            self.send_header(name, value)
        super().end_headers()

    def send_head(self):
        # The standard handler already drops `..` from the path it maps; this also
        # refuses what it leaves that still resolves outside the root (a link out).
        path = self.translate_path(self.path)
        root = os.path.realpath(self.directory)
        real = os.path.realpath(path)
        if os.path.commonpath([root, real]) != root or self._climbs(self.path):
            self.send_error(403, "outside the page's folder")
            return None
        return super().send_head()

    @staticmethod
    def _climbs(raw):
        # A request that names a parent folder is refused outright instead of being
        # quietly mapped onto something inside the root.
        path = urllib.parse.unquote(urllib.parse.urlsplit(raw).path).replace("\\", "/")
        return any(part == ".." for part in path.split("/"))

    def list_directory(self, path):
        self.send_error(404, "no listing")
        return None

    def log_message(self, format, *args):
        if self.verbose:
            super().log_message(format, *args)


class PageServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def make_server(root, host="127.0.0.1", port=8080, verbose=False):
    """A server for `root` bound to host:port (port 0: any free port); call
    serve_forever() on it. Raises OSError when the address is taken."""
    handler = type("Handler", (PageHandler,), {"verbose": verbose})
    server = PageServer((host, port), functools.partial(handler, directory=os.path.abspath(root)))
    return server


def lan_address():
    """This machine's address on its network (None when it has none). A UDP
    socket's connect sends nothing; it only picks the outgoing interface."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("10.255.255.255", 1))
        address = probe.getsockname()[0]
        return None if address.startswith("127.") or address == "0.0.0.0" else address
    except OSError:
        return None
    finally:
        probe.close()


def main(argv=None):
    parser = argparse.ArgumentParser(description="Serve the game's web page.")
    parser.add_argument("--root", required=True, help="the page's folder (build/web/page)")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on; 0.0.0.0 for the whole network")
    parser.add_argument("--port", type=int, default=8080, help="port (0: any free one)")
    parser.add_argument("--verbose", action="store_true", help="print every request")
    args = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        print(f"serve: no index.html in {args.root}: build the page first (scripts/web --build-only)", file=sys.stderr)
        return 1
    try:
        server = make_server(args.root, args.host, args.port, args.verbose)
    except OSError as error:
        print(f"serve: cannot listen on {args.host}:{args.port}: {error.strerror or error}", file=sys.stderr)
        return 1
    host, port = server.server_address[:2]
    shown = "127.0.0.1" if host == "0.0.0.0" else host
    print(f"Serving {args.root} at http://{shown}:{port}/", flush=True)
    if host == "0.0.0.0":
        lan = lan_address()
        if lan:
            print(f"On a tablet on the same network, open http://{lan}:{port}/", flush=True)
        else:
            print("No network address found for a tablet; only this machine can open the page.", flush=True)
    print("Press Ctrl+C to stop.", flush=True)
    # A stop from outside (a script's kill, a closed terminal) ends it as Ctrl+C does.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(0))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        print("\nStopped.", flush=True)
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
