#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 with the headers a page with threads needs.

    python3 tools/web/serve.py build/web 8080

Browsers give a page SharedArrayBuffer (WebAssembly threads) only when it is cross-origin isolated, which
the server says with Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp.

A file asked for under the build's version (NAME?v=VERSION: every file the page loads) never changes at
that address, so it is sent with a year's cache lifetime; everything else (the page, the service worker,
the manifest) is revalidated at each visit. A browser that accepts brotli or gzip gets the NAME.br or
NAME.gz copy that tools/web/finish.cjs wrote beside the file.
"""
import functools
import http.server
import os
import sys
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }
    # The copies are served for the files they stand for and never asked for by name.
    encodings = (("br", ".br"), ("gzip", ".gz"))

    def send_head(self):
        path = self.translate_path(self.path)
        query = urllib.parse.urlsplit(self.path).query
        self.versioned = "v" in urllib.parse.parse_qs(query)
        self.encoding = None
        if os.path.isfile(path) and not path.endswith((".br", ".gz")):
            accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
            for name, ext in self.encodings:
                if name in accepted and os.path.isfile(path + ext):
                    self.encoding = (name, path + ext)
                    break
        if not self.encoding:
            return super().send_head()
        name, copy = self.encoding
        f = open(copy, "rb")
        try:
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", name)
            self.send_header("Content-Length", str(size))
            self.send_header("Last-Modified", self.date_time_string(int(os.stat(path).st_mtime)))
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Vary", "Accept-Encoding")
        if getattr(self, "versioned", False):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if "-q" not in sys.argv:
            super().log_message(format, *args)


def main():
    if len(sys.argv) < 3:
        print("usage: serve.py FOLDER PORT [-q]", file=sys.stderr)
        return 2
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             functools.partial(Handler, directory=folder))
    print(f"web: serving {folder} on http://127.0.0.1:{server.server_address[1]}/", file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
