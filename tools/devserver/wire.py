"""Frames and the block cipher of the game connection.

A frame is a type byte, a 4-byte big-endian body length and the body. Command and JSON bodies
are enciphered blocks: a 4-byte big-endian plaintext length, then the zero-padded plaintext
enciphered 8 bytes at a time (no chaining) with a TEA variant whose key words are read
little-endian and whose data words are read big-endian.
"""

import socket
import struct
import time

FRAME_XML = 0
FRAME_RESOURCE = 1
FRAME_NOTIFY = 2
FRAME_KEY = 3
FRAME_JSON_UNUSED = 4
FRAME_JSON = 5

FRAME_NAMES = {
    FRAME_XML: "xml",
    FRAME_RESOURCE: "resource",
    FRAME_NOTIFY: "notify",
    FRAME_KEY: "key",
    FRAME_JSON_UNUSED: "json4",
    FRAME_JSON: "json",
}

HEADER_SIZE = 5
KEY_SIZE = 16
# The client's receive buffer; a frame must fit in it whole, header included.
CLIENT_RECEIVE_BUFFER = 1 << 20
# Largest body this server accepts from a client (the client's own send buffer is smaller).
MAX_CLIENT_BODY = 1 << 20

_MASK = 0xFFFFFFFF
_DELTA = 0x9E3779B9
_SUM_AFTER_32 = 0xC6EF3720
ZERO_KEY = bytes(KEY_SIZE)


class FrameError(Exception):
    """The peer sent something that is not a valid frame, or closed mid-frame."""


class ReadTimeout(Exception):
    """No complete frame arrived before the deadline."""


class Tea:
    def __init__(self, key):
        if len(key) < KEY_SIZE:
            raise ValueError("a session key has 16 bytes")
        self.key = bytes(key[:KEY_SIZE])
        self.k = struct.unpack("<4I", self.key)

    def encipher_words(self, y, z):
        k0, k1, k2, k3 = self.k
        s = 0
        for _ in range(32):
            s = (s + _DELTA) & _MASK
            y = (y + ((((z >> 5) ^ s) + k1) + (((z << 4) + k0) ^ z))) & _MASK
            z = (z + ((((y >> 5) ^ s) + k3) + (((y << 4) + k2) ^ y))) & _MASK
        return y, z

    def decipher_words(self, y, z):
        k0, k1, k2, k3 = self.k
        s = _SUM_AFTER_32
        for _ in range(32):
            z = (z - ((((y >> 5) ^ s) + k3) + (((y << 4) + k2) ^ y))) & _MASK
            y = (y - ((((z >> 5) ^ s) + k1) + (((z << 4) + k0) ^ z))) & _MASK
            s = (s - _DELTA) & _MASK
        return y, z

    def encipher(self, plain):
        """Returns the block: length header, then the padded plaintext enciphered."""
        plain = bytes(plain)
        padded = plain + bytes(-len(plain) % 8)
        out = [struct.pack(">I", len(plain))]
        for i in range(0, len(padded), 8):
            y, z = struct.unpack_from(">II", padded, i)
            out.append(struct.pack(">II", *self.encipher_words(y, z)))
        return b"".join(out)

    def decipher(self, block):
        """Returns the plaintext of a block, cut to its header's length (at most what was
        deciphered). Raises FrameError for a block shorter than its header."""
        if len(block) < 4:
            raise FrameError("enciphered block shorter than its 4-byte header")
        (length,) = struct.unpack_from(">I", block, 0)
        whole = (len(block) - 4) // 8
        out = bytearray()
        for i in range(whole):
            y, z = struct.unpack_from(">II", block, 4 + 8 * i)
            out += struct.pack(">II", *self.decipher_words(y, z))
        return bytes(out[: min(length, len(out))])


def encipher(plain, key):
    return Tea(key).encipher(plain)


def decipher(block, key):
    return Tea(key).decipher(block)


def frame(frame_type, body):
    if not 0 <= frame_type <= 255:
        raise ValueError("frame type is one byte")
    return struct.pack(">BI", frame_type, len(body)) + bytes(body)


def frame_header(frame_type, length):
    """A bare header, for announcing lengths that no body follows."""
    return struct.pack(">BI", frame_type, length & _MASK)


def split_frame(data):
    """(type, body, consumed) for the frame at the start of data, or None when incomplete."""
    if len(data) < HEADER_SIZE:
        return None
    frame_type, length = struct.unpack_from(">BI", data, 0)
    if len(data) < HEADER_SIZE + length:
        return None
    return frame_type, bytes(data[HEADER_SIZE : HEADER_SIZE + length]), HEADER_SIZE + length


def resource_body(version, reskey, data):
    """A resource record: 10 bytes the client skips, the version and the key as 16-bit
    big-endian length-prefixed texts, one more skipped byte, then the data."""
    v = version.encode("utf-8")
    k = reskey.encode("utf-8")
    if len(v) > 0xFFFF or len(k) > 0xFFFF:
        raise ValueError("version or key text too long for a resource record")
    return (
        bytes(10)
        + struct.pack(">H", len(v))
        + v
        + struct.pack(">H", len(k))
        + k
        + bytes(1)
        + bytes(data)
    )


def parse_resource_body(body):
    """(version, reskey, data) of a resource record; FrameError when it is cut short."""
    if len(body) < 12:
        raise FrameError("resource record shorter than its fixed part")
    (vlen,) = struct.unpack_from(">H", body, 10)
    if len(body) < 14 + vlen:
        raise FrameError("resource record cut inside the version")
    version = body[12 : 12 + vlen]
    (klen,) = struct.unpack_from(">H", body, 12 + vlen)
    start = 15 + vlen + klen
    if len(body) < start:
        raise FrameError("resource record cut inside the key")
    reskey = body[14 + vlen : 14 + vlen + klen]
    return version.decode("utf-8", "replace"), reskey.decode("utf-8", "replace"), body[start:]


def read_exact(sock, count, deadline, should_stop=None):
    """Reads exactly count bytes before the monotonic deadline, in short timed reads.
    Raises ReadTimeout (nothing or part read by then) or FrameError (peer closed)."""
    buf = bytearray()
    while len(buf) < count:
        remaining = deadline - time.monotonic()
        if remaining <= 0 or (should_stop is not None and should_stop()):
            raise ReadTimeout("read timed out with %d of %d bytes" % (len(buf), count))
        sock.settimeout(min(remaining, 0.25))
        try:
            chunk = sock.recv(min(count - len(buf), 65536))
        except socket.timeout:
            continue
        except OSError as e:
            raise FrameError("receive failed: %s" % e)
        if not chunk:
            raise FrameError("peer closed the connection")
        buf += chunk
    return bytes(buf)


def read_frame(sock, deadline, max_body=MAX_CLIENT_BODY, should_stop=None):
    """(type, body) of the next frame. Once a header has started arriving, the rest of the
    frame must follow within the same deadline."""
    header = read_exact(sock, HEADER_SIZE, deadline, should_stop)
    frame_type, length = struct.unpack(">BI", header)
    if length > max_body:
        raise FrameError("frame of type %d announces %d bytes" % (frame_type, length))
    return frame_type, read_exact(sock, length, deadline, should_stop)
