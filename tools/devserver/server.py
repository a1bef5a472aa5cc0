"""The listening loop, one session per connection, and the log.

Everything is bounded: the whole server stops at its deadline, every read is a short timed read
that also gives up at that deadline, and a session thread never outlives the process.
"""

import base64
import json
import os
import socket
import sys
import threading
import time

import wire
import xmlcmd

LOOPBACK = "127.0.0.1"
# Keys handed out earlier stay usable for a reconnecting client's key request.
REMEMBERED_KEYS = 32
# Attributes and JSON members never written to the log in the clear; "sid" and "token" the
# session id and login token, as the client's trace masks them.
SECRET_KEYS = frozenset(
    [
        "password",
        "password2",
        "oldpass",
        "newpass",
        "data",
        "pin",
        "serial",
        "receipt",
        "signature",
        "sid",
        "token",
    ]
)


def mask(attrs):
    return {k: ("***" if k in SECRET_KEYS and v != "" else v) for k, v in attrs.items()}


def masked_command(cmd):
    """A copy of the command for the log, its secret attributes masked."""
    return xmlcmd.Command(cmd.id, mask(cmd.attrs), cmd.delay, cmd.children, cmd.name)


class Log:
    def __init__(self, path=None):
        self.lock = threading.Lock()
        self.start = time.monotonic()
        self.out = open(path, "a", encoding="utf-8") if path else sys.stderr

    def write(self, conn, text):
        line = "%8.3f #%s %s\n" % (time.monotonic() - self.start, conn, text)
        with self.lock:
            if self.out is None:
                return  # a session thread still finishing while the process exits
            self.out.write(line)
            self.out.flush()

    def close(self):
        with self.lock:
            if self.out is not None and self.out is not sys.stderr:
                self.out.close()
            self.out = None


class Request:
    """One frame from the client, deciphered and decoded where it has a body to decode."""

    def __init__(self, kind, frame_type, cmd=None, obj=None, data=b""):
        self.kind = kind  # "xml", "json", "raw", "bad" or "other"
        self.frame_type = frame_type
        self.cmd = cmd
        self.obj = obj
        self.data = data

    @property
    def command_id(self):
        return self.cmd.id if self.cmd is not None else None

    @property
    def json_type(self):
        if isinstance(self.obj, dict):
            t = self.obj.get("type")
            if isinstance(t, int) and not isinstance(t, bool):
                return t
        return None


class Session:
    def __init__(self, server, sock, conn_id):
        self.server = server
        self.sock = sock
        self.conn_id = conn_id
        self.key = wire.ZERO_KEY
        self.names = server.names
        self.closed = False
        self.inbox = bytearray()  # bytes of a frame not yet whole

    def log(self, text):
        self.server.log.write(self.conn_id, text)

    def deadline(self, timeout=None):
        end = self.server.deadline
        if timeout is not None:
            end = min(end, time.monotonic() + timeout)
        return end

    # Reading.

    def read_frame(self, timeout=None):
        """The next frame. A timeout keeps the part of a frame read so far, so that a scenario
        that reads with short timeouts (to act between requests) never loses a frame's start."""
        end = self.deadline(timeout)
        while True:
            if len(self.inbox) >= wire.HEADER_SIZE:
                length = int.from_bytes(self.inbox[1:wire.HEADER_SIZE], "big")
                if length > wire.MAX_CLIENT_BODY:
                    raise wire.FrameError("frame of type %d announces %d bytes"
                                          % (self.inbox[0], length))
            frame = wire.split_frame(self.inbox)
            if frame is not None:
                frame_type, body, used = frame
                del self.inbox[:used]
                return frame_type, body
            remaining = end - time.monotonic()
            if remaining <= 0 or self.server.stopping():
                raise wire.ReadTimeout("read timed out with %d bytes of a frame" % len(self.inbox))
            self.sock.settimeout(min(remaining, 0.25))
            try:
                chunk = self.sock.recv(65536)
            except socket.timeout:
                continue
            except OSError as e:
                raise wire.FrameError("receive failed: %s" % e)
            if not chunk:
                raise wire.FrameError("peer closed the connection")
            self.inbox += chunk

    def decode(self, frame_type, body, key=None):
        key = self.key if key is None else key
        if frame_type in (wire.FRAME_XML, wire.FRAME_KEY):
            cmd = xmlcmd.parse(wire.decipher(body, key), self.names)
            if cmd is None:
                return Request("bad", frame_type, data=body)
            return Request("xml", frame_type, cmd=cmd)
        if frame_type == wire.FRAME_JSON:
            try:
                obj = json.loads(wire.decipher(body, key).decode("utf-8"))
            except (ValueError, UnicodeDecodeError):
                return Request("bad", frame_type, data=body)
            return Request("json", frame_type, obj=obj)
        if frame_type == wire.FRAME_RESOURCE:
            return Request("raw", frame_type, data=body)
        return Request("other", frame_type, data=body)

    def read_request(self, timeout=None):
        """The next request, logged. Raises wire.ReadTimeout and wire.FrameError."""
        frame_type, body = self.read_frame(timeout)
        req = self.decode(frame_type, body)
        self.log_request(req)
        return req

    def log_request(self, req):
        if req.kind == "xml":
            c = req.cmd
            self.log(
                "IN %s %s(%d)%s %s"
                % (
                    wire.FRAME_NAMES.get(req.frame_type, req.frame_type),
                    c.name,
                    c.id,
                    "" if c.delay is None else " delay=%d" % c.delay,
                    json.dumps(mask(c.attrs), ensure_ascii=False, sort_keys=True),
                )
            )
        elif req.kind == "json":
            shown = mask(req.obj) if isinstance(req.obj, dict) else req.obj
            self.log("IN json %s" % json.dumps(shown, ensure_ascii=False, sort_keys=True))
        elif req.kind == "raw":
            self.log("IN resource %d bytes" % len(req.data))
        else:
            self.log(
                "IN %s frame type %d, %d bytes, undecodable"
                % (req.kind, req.frame_type, len(req.data))
            )

    def key_exchange(self, timeout=None):
        """Reads the key request, which must decipher under the all-zero key or a key this
        server handed out before, and answers with a fresh key. False when the request did
        not come or did not decode (the connection is then left to be closed)."""
        try:
            frame_type, body = self.read_frame(timeout)
        except (wire.ReadTimeout, wire.FrameError) as e:
            self.log("KEYREQ none: %s" % e)
            return False
        if frame_type != wire.FRAME_KEY:
            self.log("KEYREQ wrong frame type %d" % frame_type)
            return False
        for label, candidate in self.server.candidate_keys():
            req = self.decode(frame_type, body, candidate)
            if req.kind == "xml" and req.cmd.id == 0:
                self.log("KEYREQ ok under %s key: %s(%d)" % (label, req.cmd.name, req.cmd.id))
                break
        else:
            self.log("KEYREQ undecodable under every known key (%d bytes)" % len(body))
            if not self.server.options.lenient_key:
                return False
        key = os.urandom(wire.KEY_SIZE)
        self.send_key(key)
        return True

    def drain(self, timeout=None):
        """Reads and logs whatever comes until the peer closes or the time is up."""
        while True:
            try:
                self.read_request(timeout)
            except wire.ReadTimeout:
                return "timeout"
            except wire.FrameError as e:
                self.log("END %s" % e)
                return "closed"

    # Writing.

    def chunks(self, poll=0.25):
        """Each chunk the client sends, as it comes, until the client closes or resets the
        connection or the server stops; polls the stop every `poll` seconds."""
        while not self.server.stopping():
            self.sock.settimeout(poll)
            try:
                chunk = self.sock.recv(65536)
            except socket.timeout:
                continue
            except OSError:
                return
            if not chunk:
                return
            yield chunk

    def send_raw(self, data, note):
        """Sends all of data; a note of None leaves the frame out of the log."""
        try:
            self.sock.settimeout(max(0.1, min(5.0, self.server.deadline - time.monotonic())))
            self.sock.sendall(data)
        except OSError as e:
            self.log("SEND failed (%s): %s" % (note or "%d bytes" % len(data), e))
            raise wire.FrameError("send failed")
        if note is not None:
            self.log("OUT %s" % note)

    def send_key(self, key):
        # Remembered before it leaves: a client may get it, drop the connection and come back
        # under it before this thread runs again.
        self.key = bytes(key[: wire.KEY_SIZE])
        self.server.remember_key(self.key)
        self.send_raw(wire.frame(wire.FRAME_KEY, key), "key *** (%d bytes)" % len(key))

    def send_text_block(self, frame_type, text, note):
        body = wire.encipher(text.encode("utf-8"), self.key)
        self.send_raw(wire.frame(frame_type, body), note)

    def send_command(self, cmd):
        text = xmlcmd.pack(cmd, self.names)
        shown = xmlcmd.pack(masked_command(cmd), self.names)
        self.send_text_block(wire.FRAME_XML, text, "xml %s" % shown)

    def send_batch(self, cmds):
        text = xmlcmd.pack_batch(cmds, self.names)
        shown = xmlcmd.pack_batch([masked_command(c) for c in cmds], self.names)
        self.send_text_block(wire.FRAME_XML, text, "xml batch %s" % shown)

    def send_json(self, obj):
        text = json.dumps(obj, separators=(",", ":"), ensure_ascii=False)
        self.send_text_block(wire.FRAME_JSON, text, "json %s" % text)

    def send_notify(self, text):
        self.send_raw(wire.frame(wire.FRAME_NOTIFY, text.encode("utf-8")), "notify %r" % text)

    def send_resource(self, version, reskey, data):
        body = wire.resource_body(version, reskey, data)
        self.send_raw(
            wire.frame(wire.FRAME_RESOURCE, body),
            "resource key=%r version=%r %d bytes" % (reskey, version, len(data)),
        )

    def close(self):
        if not self.closed:
            self.closed = True
            try:
                self.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self.sock.close()


def b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


class Server:
    def __init__(self, scenario, names, options, log, echo=None):
        self.scenario = scenario
        self.echo = echo  # the latency probe's scenario, served on --echo-port when given
        self.names = names
        self.options = options
        self.log = log
        self.deadline = time.monotonic() + options.seconds
        self.lock = threading.Lock()
        self.keys = []  # newest first
        self.finished = 0
        self.stop_event = threading.Event()
        self.state = {}  # per-process scenario state (e.g. a drop done once)

    def stopping(self):
        return self.stop_event.is_set() or time.monotonic() >= self.deadline

    def candidate_keys(self):
        with self.lock:
            issued = list(self.keys)
        yield "zero", wire.ZERO_KEY
        for i, k in enumerate(issued):
            yield "issued#%d" % i, k

    def remember_key(self, key):
        with self.lock:
            if key in self.keys:
                self.keys.remove(key)
            self.keys.insert(0, key)
            del self.keys[REMEMBERED_KEYS:]

    def announce(self, port, echo_port=None):
        # One write: a reader that wants only the port line may close the pipe once it has it,
        # and a later write would then fail.
        lines = "PORT %d\n" % port
        if echo_port is not None:
            lines += "ECHO %d\n" % echo_port
        sys.stdout.write(lines)
        sys.stdout.flush()

    def open_echo(self):
        """The echo listener when --echo-port is given (0 picks a free port), else None."""
        if getattr(self.options, "echo_port", None) is None or self.echo is None:
            return None
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind((LOOPBACK, self.options.echo_port))
        listener.listen(8)
        self.log.write("-", "echo listening on %s:%d" % (LOOPBACK, listener.getsockname()[1]))
        return listener

    def run_echo(self, listener):
        """Accepts probe connections until the server stops; each is echoed on its own thread.
        They do not count as sessions for --connections."""
        count = 0
        try:
            while not self.stopping():
                listener.settimeout(0.1)
                try:
                    sock, peer = listener.accept()
                except socket.timeout:
                    continue
                except OSError:
                    return
                count += 1
                sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                threading.Thread(target=self.serve_echo, args=(sock, "e%d" % count, peer),
                                 daemon=True).start()
        finally:
            listener.close()

    def serve_echo(self, sock, conn_id, peer):
        session = Session(self, sock, conn_id)
        session.log("ACCEPT %s:%d" % peer)
        try:
            self.echo(session, self.options)
        except wire.FrameError as e:
            session.log("END %s" % e)
        finally:
            session.close()
            session.log("CLOSE")

    def run(self):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind((LOOPBACK, self.options.port))
        port = listener.getsockname()[1]
        echo = self.open_echo()
        echo_port = echo.getsockname()[1] if echo is not None else None
        if echo is not None:
            threading.Thread(target=self.run_echo, args=(echo,), daemon=True).start()
        if not getattr(self.scenario, "listens", True):
            listener.close()
            self.log.write("-", "scenario %s: port %d is not listening" % (self.options.scenario, port))
            self.announce(port, echo_port)
            while not self.stopping():
                time.sleep(0.1)
            return 0
        listener.listen(16)
        self.log.write("-", "scenario %s listening on %s:%d" % (self.options.scenario, LOOPBACK, port))
        self.announce(port, echo_port)
        count = 0
        try:
            while not self.stopping():
                limit = self.options.connections
                with self.lock:
                    if limit and self.finished >= limit:
                        break
                listener.settimeout(0.1)
                try:
                    sock, peer = listener.accept()
                except socket.timeout:
                    continue
                count += 1
                if limit and count > limit:
                    sock.close()
                    continue
                sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                t = threading.Thread(target=self.serve, args=(sock, count, peer), daemon=True)
                t.start()
        finally:
            listener.close()
            self.stop_event.set()
        self.log.write("-", "stopping")
        return 0

    def serve(self, sock, conn_id, peer):
        session = Session(self, sock, conn_id)
        session.log("ACCEPT %s:%d" % peer)
        try:
            self.scenario(session, self.options)
        except (wire.FrameError, wire.ReadTimeout) as e:
            session.log("END %s" % e)
        except Exception as e:  # a scenario fault must not take the server down silently
            session.log("ERROR %s: %s" % (type(e).__name__, e))
        finally:
            session.close()
            session.log("CLOSE")
            with self.lock:
                self.finished += 1
