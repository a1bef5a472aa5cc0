"""A small client of the game connection, for testing the server (and for trying a scenario by
hand). It queues what it receives the way the client does: a batch arrives as its commands."""

import json
import socket
import time

import wire
import xmlcmd
from server import LOOPBACK


class Packet:
    def __init__(self, kind, cmd=None, obj=None, text="", version="", reskey="", data=b""):
        self.kind = kind  # "xml", "json", "notify", "resource", "key" or "other"
        self.cmd = cmd
        self.obj = obj
        self.text = text
        self.version = version
        self.reskey = reskey
        self.data = data

    def __repr__(self):
        return "Packet(%s, %r)" % (self.kind, self.cmd or self.obj or self.text or self.data[:16])


class DevClient:
    def __init__(self, port, names, key=wire.ZERO_KEY, timeout=5.0):
        self.names = names
        self.key = key
        self.timeout = timeout
        self.sock = socket.create_connection((LOOPBACK, port), timeout=timeout)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.pending = []

    def close(self):
        self.sock.close()

    def send_frame(self, frame_type, body):
        self.sock.sendall(wire.frame(frame_type, body))

    def send_command(self, cmd, frame_type=wire.FRAME_XML, key=None):
        text = xmlcmd.pack(cmd, self.names).encode("utf-8")
        self.send_frame(frame_type, wire.encipher(text, self.key if key is None else key))

    def send_json(self, obj):
        text = json.dumps(obj, separators=(",", ":")).encode("utf-8")
        self.send_frame(wire.FRAME_JSON, wire.encipher(text, self.key))

    def key_exchange(self):
        """Sends the key request under the key held now and takes the key that comes back."""
        self.send_command(xmlcmd.Command(0), wire.FRAME_KEY)
        packet = self.next_packet()
        if packet.kind != "key":
            raise AssertionError("expected a key frame, got %r" % packet)
        return self.key

    def read_frame(self, timeout=None):
        end = time.monotonic() + (self.timeout if timeout is None else timeout)
        header = wire.read_exact(self.sock, wire.HEADER_SIZE, end)
        frame_type = header[0]
        length = int.from_bytes(header[1:], "big")
        if length > wire.CLIENT_RECEIVE_BUFFER - wire.HEADER_SIZE:
            raise wire.FrameError("frame announces %d bytes" % length)
        return frame_type, wire.read_exact(self.sock, length, end)

    def next_packet(self, timeout=None):
        """The next queued packet; raises wire.ReadTimeout or wire.FrameError."""
        while not self.pending:
            frame_type, body = self.read_frame(timeout)
            self.pending.extend(self.decode(frame_type, body))
        return self.pending.pop(0)

    def decode(self, frame_type, body):
        if frame_type == wire.FRAME_XML:
            root = xmlcmd.parse(wire.decipher(body, self.key), self.names)
            if root is None:
                return []
            if root.id == -1:
                return [Packet("xml", cmd=c) for c in root.children]
            return [Packet("xml", cmd=root)]
        if frame_type == wire.FRAME_JSON:
            return [Packet("json", obj=json.loads(wire.decipher(body, self.key).decode("utf-8")))]
        if frame_type == wire.FRAME_RESOURCE:
            version, reskey, data = wire.parse_resource_body(body)
            return [Packet("resource", version=version, reskey=reskey, data=data)]
        if frame_type == wire.FRAME_NOTIFY:
            return [Packet("notify", text=body.decode("utf-8", "replace"))]
        if len(body) >= wire.KEY_SIZE:
            self.key = body[: wire.KEY_SIZE]
            return [Packet("key", data=self.key)]
        return [Packet("other", data=body)]
