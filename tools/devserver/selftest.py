#!/usr/bin/env python3
"""Self-test of the local game server: cipher, frames, XML commands, the name table, and the
scenarios run against a small client over loopback."""

import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
NAMES_PATH = os.path.join(ROOT, "tests", "fixtures", "names.json")
sys.path.insert(0, HERE)

import wire  # noqa: E402
import xmlcmd  # noqa: E402

KEY_0_15 = bytes(range(16))


class CipherTest(unittest.TestCase):
    KNOWN = [
        (bytes(16), bytes(8), "00000008" "2d45b2e9f76c1d06"),
        (KEY_0_15, b"ABCDEFGH", "00000008" "435a45fa466535fb"),
        (KEY_0_15, b'{"type":130}', "0000000c" "c310a450ce137169" "157044c49a7cc2ad"),
    ]

    def test_known_answers(self):
        for key, plain, block in self.KNOWN:
            with self.subTest(plain=plain):
                self.assertEqual(wire.encipher(plain, key).hex(), block)
                self.assertEqual(wire.decipher(bytes.fromhex(block), key), plain)

    def test_block_sizes_and_round_trips(self):
        key = os.urandom(16)
        for length, size in [(0, 4), (1, 12), (7, 12), (8, 12), (9, 20), (16, 20), (1001, 1012)]:
            with self.subTest(length=length):
                plain = os.urandom(length)
                block = wire.encipher(plain, key)
                self.assertEqual(len(block), size)
                self.assertEqual(int.from_bytes(block[:4], "big"), length)
                self.assertEqual(wire.decipher(block, key), plain)

    def test_blocks_are_independent_and_key_matters(self):
        block = wire.encipher(b"ABCDEFGH" * 2, KEY_0_15)
        self.assertEqual(block[4:12], block[12:20])
        self.assertNotEqual(wire.decipher(block, bytes(16)), b"ABCDEFGH" * 2)

    def test_damaged_blocks(self):
        block = wire.encipher(b"ABCDEFGHIJ", KEY_0_15)
        # A header promising more than was sent gives only what could be deciphered.
        self.assertEqual(wire.decipher(block[:12], KEY_0_15), b"ABCDEFGH")
        # Trailing bytes that do not make a whole block are not deciphered.
        self.assertEqual(wire.decipher(block + b"xyz", KEY_0_15), b"ABCDEFGHIJ")
        with self.assertRaises(wire.FrameError):
            wire.decipher(b"\0\0\0", KEY_0_15)


class FrameTest(unittest.TestCase):
    def test_split(self):
        one = wire.frame(wire.FRAME_NOTIFY, b"hello")
        two = wire.frame(wire.FRAME_KEY, bytes(16))
        self.assertEqual(one[:5], b"\x02\x00\x00\x00\x05")
        self.assertIsNone(wire.split_frame(one[:4]))
        self.assertIsNone(wire.split_frame(one[:-1]))
        t, body, used = wire.split_frame(one + two)
        self.assertEqual((t, body, used), (2, b"hello", len(one)))
        t, body, used = wire.split_frame((one + two)[used:])
        self.assertEqual((t, body, used), (3, bytes(16), len(two)))

    def test_header_keeps_large_lengths(self):
        self.assertEqual(wire.frame_header(0, 0x80000010), b"\x00\x80\x00\x00\x10")

    def test_resource_record(self):
        data = bytes(range(256)) * 5
        body = wire.resource_body("7", "avatar-bob", data)
        self.assertEqual(body[:10], bytes(10))
        self.assertEqual(body[10:13], b"\x00\x01" b"7")
        self.assertEqual(len(body), 15 + 1 + len("avatar-bob") + len(data))
        self.assertEqual(wire.parse_resource_body(body), ("7", "avatar-bob", data))
        for cut in (5, 12, 20):
            with self.subTest(cut=cut), self.assertRaises(wire.FrameError):
                wire.parse_resource_body(body[:cut])


class XmlTest(unittest.TestCase):
    def setUp(self):
        self.names = xmlcmd.Names.from_file(NAMES_PATH)

    def test_command_line_form(self):
        self.assertEqual(xmlcmd.pack(xmlcmd.Command(34), self.names), '<cmd name="login" />')
        cmd = xmlcmd.Command(113, {"a": "1", "b": "x y"}, delay=300)
        self.assertEqual(
            xmlcmd.pack(cmd, self.names), '<cmd name="userinfo" delay="300" a="1" b="x y" />'
        )

    def test_escaping_round_trips(self):
        values = ['say "hi"', "a<b>c", "fish & chips", "&amp; stays", "two\nlines\tand\r", "vi\u1ec7t", ""]
        for value in values:
            with self.subTest(value=value):
                text = xmlcmd.pack(xmlcmd.Command(149, {"msg": value}), self.names)
                back = xmlcmd.parse(text, self.names)
                self.assertEqual(back.id, 149)
                self.assertEqual(back.attrs, {"msg": value})
                self.assertEqual(back.children, [])

    def test_read_named_delayed_command(self):
        cmd = xmlcmd.parse('<cmd name="login" delay="300" code="0" />', self.names)
        self.assertEqual((cmd.id, cmd.delay, cmd.attrs), (34, 300, {"code": "0"}))

    def test_batches_flatten_in_document_order(self):
        batch = xmlcmd.pack_batch(
            [xmlcmd.Command(34, {"code": "0"}, delay=300), xmlcmd.Command(151, {"message": "m"})],
            self.names,
        )
        root = xmlcmd.parse(batch, self.names)
        self.assertEqual(root.id, -1)
        self.assertEqual([(c.id, c.delay, c.attrs) for c in root.children],
                         [(34, 300, {"code": "0"}), (151, None, {"message": "m"})])
        nested = xmlcmd.parse("<r><a name='join'><b name='turn'/></a><c/></r>", self.names)
        self.assertEqual([c.id for c in nested.children], [13, 15, -1])

    def test_unreadable_texts(self):
        for text in ["", "just text", "<cmd name='login'", "<a><b></a>", "\x00\x01garbage",
                     '<!DOCTYPE d [<!ENTITY e "x">]><cmd name="&e;" />']:
            with self.subTest(text=text):
                self.assertIsNone(xmlcmd.parse(text, self.names))

    def test_unknown_names_and_ids(self):
        self.assertEqual(xmlcmd.parse('<cmd name="no-such-command" />', self.names).id, 0)
        self.assertEqual(self.names.name_of(100000), self.names.name_of(0))
        self.assertEqual(self.names.name_of(-3), self.names.name_of(0))
        empty = xmlcmd.Names([])
        self.assertEqual((empty.name_of(34), empty.id_of("login")), ("", 0))
        self.assertEqual(xmlcmd.Names(["a", "b", "a"]).id_of("a"), 2)


class NameTableTest(unittest.TestCase):
    # Others depend on these: changing one is a protocol change.
    PINNED = {0: "key", 13: "join", 34: "login", 35: "logout", 37: "signup", 56: "resource",
              58: "profile", 74: "pwhelp", 86: "bye", 113: "userinfo", 146: "quickreg",
              150: "json", 151: "chip", 153: "arena"}

    def test_table(self):
        with open(NAMES_PATH, encoding="utf-8") as f:
            names = json.load(f)
        self.assertIsInstance(names, list)
        self.assertGreaterEqual(len(names), 200)
        self.assertTrue(all(isinstance(n, str) and n and n == n.lower() for n in names))
        self.assertEqual(len(set(names)), len(names), "a repeated name would shadow an id")
        for i, name in self.PINNED.items():
            self.assertEqual(names[i], name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
