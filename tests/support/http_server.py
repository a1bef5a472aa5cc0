#!/usr/bin/env python3
"""A small HTTP server for tests: loopback only, standard library only, ends by itself.

    http_server.py --root DIR [--log FILE] [--lifetime SECONDS]

Prints "PORT <n>" on stdout once it listens on 127.0.0.1 (a free port picked by the system).
It ends after --lifetime seconds (default 120), on SIGTERM, or when the process that started it
is gone.

Routes:
    GET  /<path>          the file DIR/<path>; 404 when missing or outside DIR
    GET  /status/<code>   that status with a short body (any method)
    GET  /status/<code>/<n>  that status with a body of n bytes (at most 1 MiB)
    GET  /truncated       200, Content-Length 1000, 10 bytes, then the connection closes
    GET  /stall           200, Content-Length 1000, 10 bytes, then nothing until the client goes
    POST anything else    200 "OK"

Every request is appended to the log file before it is answered, so a client that has its reply
finds it logged:  "<METHOD> <path> <body length>\\n<body>\\n".
"""

import argparse
import http.server
import os
import select
import signal
import sys
import threading
import urllib.parse

STALL_BYTES = b"0123456789"
CLAIMED_LENGTH = 1000


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "LocalTestServer/1"

    def log_message(self, format, *args):  # quiet: stdout carries only the port line
        pass

    def do_GET(self):
        self.handle_request(b"")

    def do_POST(self):
        try:
            length = int(self.headers.get("Content-Length") or 0)
        except ValueError:
            length = 0
        length = max(0, min(length, 64 * 1024 * 1024))
        body = self.rfile.read(length) if length else b""
        self.handle_request(body)

    def handle_request(self, body):
        path = urllib.parse.urlsplit(self.path).path
        self.server.record(self.command, path, body)
        if path.startswith("/status/"):
            parts = path[len("/status/"):].split("/")
            try:
                code = int(parts[0])
                length = int(parts[1]) if len(parts) > 1 else None
            except ValueError:
                code, length = 400, None
            if length is None or not 0 <= length <= 1024 * 1024:
                self.reply(code, b"status %d\n" % code)
            else:
                self.reply(code, (b"status %d " % code).ljust(length, b"x")[:length])
        elif path == "/truncated":
            self.send_head(CLAIMED_LENGTH)
            self.wfile.write(STALL_BYTES)
            self.wfile.flush()
            self.close_connection = True
        elif path == "/stall":
            self.send_head(CLAIMED_LENGTH)
            self.wfile.write(STALL_BYTES)
            self.wfile.flush()
            self.wait_for_client_to_go()
            self.close_connection = True
        elif self.command == "POST":
            self.reply(200, b"OK")
        else:
            self.serve_file(path)

    def send_head(self, length):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(length))
        self.end_headers()

    def reply(self, code, body):
        self.send_response(code)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def serve_file(self, path):
        root = self.server.root
        target = os.path.realpath(os.path.join(root, urllib.parse.unquote(path).lstrip("/")))
        if not target.startswith(root + os.sep) or not os.path.isfile(target):
            self.reply(404, b"not found\n")
            return
        with open(target, "rb") as f:
            data = f.read()
        self.send_head(len(data))
        self.wfile.write(data)

    def wait_for_client_to_go(self):
        while not self.server.ending.is_set():
            readable, _, _ = select.select([self.connection], [], [], 0.2)
            if readable:
                try:
                    if not self.connection.recv(4096):
                        return
                except OSError:
                    return


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, root, log_path):
        super().__init__(("127.0.0.1", 0), Handler)
        self.root = os.path.realpath(root)
        self.log_path = log_path
        self.log_lock = threading.Lock()
        self.ending = threading.Event()

    def record(self, method, path, body):
        if not self.log_path:
            return
        with self.log_lock, open(self.log_path, "ab") as log:
            log.write(b"%s %s %d\n" % (method.encode(), path.encode(), len(body)))
            log.write(body + b"\n")
            log.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", default="")
    parser.add_argument("--lifetime", type=float, default=120.0)
    args = parser.parse_args()

    server = Server(args.root, args.log)
    signal.signal(signal.SIGTERM, lambda *_: server.ending.set())
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)

    parent = os.getppid()
    waited = 0.0
    while waited < args.lifetime and not server.ending.is_set() and os.getppid() == parent:
        server.ending.wait(0.25)
        waited += 0.25
    server.ending.set()
    server.shutdown()
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
