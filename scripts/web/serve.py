#!/usr/bin/env python3
"""Serves the web build's site folder on 127.0.0.1 (this machine only):

    serve.py FOLDER [PORT]

The game runs on the page's one thread, so no cross-origin isolation headers are needed;
the wasm and module types are set, and nothing is cached, so a reload gets a new build."""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".mjs": "text/javascript", ".data": "application/octet-stream"})

    def do_GET(self):
        if self.path in ("/", "/index.html"):
            self.send_response(302)
            self.send_header("Location", "/snapjaw.html")
            self.end_headers()
            return
        super().do_GET()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py FOLDER [PORT]")
    folder = sys.argv[1]
    try:
        port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    except ValueError:
        sys.exit("serve.py: the port must be a number, not '%s'" % sys.argv[2])
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as e:
        sys.exit("serve.py: cannot listen on 127.0.0.1:%d: %s (set SJ_WEB_PORT to another port)" % (port, e))
    print("Serving the game at http://127.0.0.1:%d/snapjaw.html (Ctrl-C stops)" % server.server_address[1],
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
