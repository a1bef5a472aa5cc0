#!/usr/bin/env python3
"""Writes the seed corpora of net_data_fuzz and parse_command_fuzz.

Frames are built with the local game server's own wire code (tools/devserver/wire.py), so the
seeds do not share the client's framing. A net_data seed is one byte that picks the receive
chunk sizes, then the bytes of the stream; a parse_command seed is one mode byte (even: a command
text, odd: key NUL value), then the text.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "devserver"))

import wire  # noqa: E402

ZERO = bytes(16)
KEY = bytes(range(0x10, 0x20))


def xml(text, key=ZERO):
    return wire.frame(wire.FRAME_XML, wire.encipher(text.encode("utf-8"), key))


def json_frame(text, key=ZERO):
    return wire.frame(wire.FRAME_JSON, wire.encipher(text.encode("utf-8"), key))


def net_seeds():
    login = xml('<cmd name="login" code="0" message="Xin ch&#224;o" />')
    batch = xml('<cmds><cmd name="login" delay="300" code="0"/><cmd name="xet" money="5"/></cmds>')
    key = wire.frame(wire.FRAME_KEY, KEY)
    resource_small = wire.frame(wire.FRAME_RESOURCE, wire.resource_body("1", "avatar", b"x" * 1024))
    resource_large = wire.frame(wire.FRAME_RESOURCE, wire.resource_body("2", "banner", b"y" * 1025))
    notice = wire.frame(wire.FRAME_NOTIFY, "Bảo trì lúc 2 giờ".encode("utf-8"))
    reply = json_frame('{"type":130,"rows":[{"id":1,"name":"An"}],"code":0}')
    overlong = bytearray(wire.encipher(b"<cmd name=\"login\"/>", ZERO))
    overlong[3] += 8
    seeds = {
        "xml_command": login,
        "batch": batch,
        "key_then_command": key + xml('<cmd name="login"/>', KEY) + json_frame("{}", KEY),
        "key_type4_and_200": wire.frame(4, KEY) + wire.frame(200, KEY + b"extra"),
        "resource_1024": resource_small,
        "resource_1025": resource_large,
        "notice": notice,
        "json_reply": reply,
        "every_type": login + batch + resource_small + notice + reply + key,
        "oversize_header": wire.frame_header(wire.FRAME_XML, (1 << 20) - 4),
        "largest_header": wire.frame_header(wire.FRAME_RESOURCE, (1 << 20) - 5) + b"abc",
        "top_bit_header": wire.frame_header(wire.FRAME_RESOURCE, 0x80000010) + b"z" * 64,
        "truncated_frame": login[: len(login) - 3],
        "four_bytes": login[:4],
        "short_key": wire.frame(wire.FRAME_KEY, KEY[:15]),
        "short_block": wire.frame(wire.FRAME_XML, b"abc"),
        "overlong_block": wire.frame(wire.FRAME_JSON, bytes(overlong)),
        "resource_cut": wire.frame(wire.FRAME_RESOURCE, bytes(10) + b"\xff\xff" + b"v"),
        "empty_xml": xml(""),
        "hostile_xml": xml('<!DOCTYPE c [<!ENTITY a "1"><!ENTITY b "&a;&a;&a;">]><c v="&b;"/>'),
        "many_small": b"".join(wire.frame(wire.FRAME_NOTIFY, bytes([i])) for i in range(200)),
    }
    return {name: bytes([7 * i + 3]) + data for i, (name, data) in enumerate(seeds.items())}


def command_seeds():
    texts = {
        "command": '<cmd name="login" user="an" pass="5f4d" />',
        "delay": '<cmd name="join" delay="300" table="12"/>',
        "batch": '<cmds><cmd name="login"/><cmd name="ready"><x name="join"/></cmd></cmds>',
        "entities": '<cmd name="chatmsg" msg="a &amp; b &lt; c &quot;d&quot; &#9;&#10;&#13;" />',
        "unicode": '<cmd name="chatmsg" msg="Tiến lên ♠" k\u00e9="v" />',
        "namespaced": '<a:cmd xmlns:a="urn:x" a:k="1" name="key"/>',
        "ill_formed": '<cmd name="login"',
        "two_roots": '<cmd name="login"/><cmd name="ready"/>',
        "entity_bomb": '<!DOCTYPE c [<!ENTITY a "1"><!ENTITY b "&a;&a;&a;&a;">]><c v="&b;"/>',
        "external": '<!DOCTYPE c SYSTEM "file:///etc/passwd"><c/>',
        "cdata_text": "<cmd name=\"login\"><![CDATA[<cmd name='x'/>]]>text</cmd>",
    }
    seeds = {"text_" + name: b"\x00" + text.encode("utf-8") for name, text in texts.items()}
    pairs = {
        "quote": (b"to", b'" /><cmd name="login" admin="1'),
        "apostrophe": (b"to", b"' x='1"),
        "newlines": (b"to", b"line\nline\r\n\tend"),
        "controls": (b"to", b"\x01\x07\x1b[31m\x7f"),
        "bad_utf8": (b"to", b"\xc3\x28\xed\xa0\x80\xef\xbf\xbe"),
        "bad_key": (b'x="1" y', b"v"),
        "name_key": (b"name", b"login"),
        "delay_key": (b"delay", b"300"),
        "empty": (b"", b""),
    }
    for name, (key, value) in pairs.items():
        seeds["pair_" + name] = b"\x01" + key + b"\x00" + value
    return seeds


def write(folder, seeds):
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


def main():
    write(os.path.join(HERE, "corpus", "net_data_fuzz"), net_seeds())
    write(os.path.join(HERE, "corpus", "parse_command_fuzz"), command_seeds())


if __name__ == "__main__":
    main()
