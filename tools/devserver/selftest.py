#!/usr/bin/env python3
"""Self-test of the local game server: cipher, frames, XML commands, the name table, and the
scenarios run against a small client over loopback."""

import base64
import hashlib
import json
import os
import select
import socket
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
NAMES_PATH = os.path.join(ROOT, "tests", "fixtures", "names.json")
sys.path.insert(0, HERE)

import cardlist  # noqa: E402
import client  # noqa: E402
import table  # noqa: E402
import wire  # noqa: E402
import xmlcmd  # noqa: E402

DEVSERVER = os.path.join(HERE, "devserver.py")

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


class CardListTest(unittest.TestCase):
    def test_texts(self):
        self.assertEqual(cardlist.hand([11, 20]), "0__0_11_1_1_0,20_1_1_0")
        two = cardlist.card_list([
            cardlist.piece(0, [cardlist.group(0, [cardlist.token(11)]),
                               cardlist.group(1, [cardlist.token(0, face_up=False)])]),
            cardlist.piece(3, [cardlist.group(2, [cardlist.token(45, visible=False, overlay=1)])]),
        ])
        self.assertEqual(two, "0__0_11_1_1_0#1_0_1_0_0-3__2_45_0_1_1")
        self.assertEqual(cardlist.read(two), [(0, 0, 11, True, True, 0), (0, 1, 0, True, False, 0),
                                              (3, 2, 45, False, True, 1)])

    def test_edges(self):
        self.assertEqual(cardlist.read(""), [])
        self.assertEqual(cardlist.read("0__0_11_1_1_0,-"), [(0, 0, 11, True, True, 0)])
        self.assertEqual(cardlist.read("0__0__1_1_0"), [(0, 0, 0, True, True, 0)])
        self.assertEqual(len(cardlist.DECK), 52)
        with self.assertRaises(ValueError):
            cardlist.piece(12, [])


class TableRulesTest(unittest.TestCase):
    def test_plays(self):
        # Ids are rank * 10 + suit; aces (1x) and twos (2x) rank above kings.
        cases = [
            ([30], [], True), ([31, 32], [], True), ([30, 41], [], False),
            ([30, 40, 50], [], True), ([130, 10, 20], [], False),  # no straight through a two
            ([31], [30], True), ([30], [31], False), ([20], [10], True),
            ([31, 32], [30], False), ([40, 41], [30, 33], True),
            ([40, 50, 61], [30, 40, 53], True), ([40, 50, 60, 70], [30, 40, 53], False),
        ]
        for cards, trick, ok in cases:
            with self.subTest(cards=cards, trick=trick):
                self.assertEqual(table.beats(cards, trick), ok)

    def test_lowest_play_and_condition(self):
        hand = [30, 31, 42, 50, 61, 73, 10, 23]
        self.assertEqual(table.lowest_play(hand, []), [30, 31])
        self.assertEqual(table.lowest_play(hand, [33]), [42])
        self.assertEqual(table.lowest_play(hand, [32, 33]), None)
        self.assertEqual(table.lowest_play(hand, [30, 40, 52]), [42, 50, 61])
        self.assertEqual(table.lowest_play(hand, [22]), [23])
        self.assertEqual(table.condition_of([]), "")
        self.assertEqual(table.condition_of([10]), "BO2:141:159")
        self.assertEqual(table.condition_of([30, 40, 52]), "SANH2:53:149")
        self.assertEqual(table.keys_text([20, 10, 35]), "35,140,150")
        self.assertEqual([table.card_of_key(k) for k in (35, 141, 153)], [35, 11, 23])

    def test_lists(self):
        rooms = table.room_list(0)
        self.assertEqual((rooms.get("code"), len(rooms.children)), ("0", len(table.ROOM_PLAN)))
        self.assertEqual(table.room_list(11).get("code"), "1", "Ba Cay is listed under 6")
        names = xmlcmd.Names.from_file(NAMES_PATH)
        back = xmlcmd.parse(xmlcmd.pack(rooms, names), names)
        self.assertEqual([c.attrs for c in back.children], [c.attrs for c in rooms.children])
        vip = table.table_list(0, 5, 2, 1)
        self.assertEqual(vip.children[0].get("bmoney"), "5000000000")
        solo = table.table_list(0, 0, 0, 1).children[0]
        self.assertEqual((solo.get("bstyle"), solo.get("bnumplayer")), ("2", "1"))
        four = [c.get("bnumplayer") for c in table.table_list(0, 2, 0, 0).children]
        self.assertEqual(four[:3], ["3", "2", "1"])
        self.assertEqual(table.table_list(0, 99, 0, 0).children, [])
        self.assertEqual(table.seat_ids(0, 4), [0, 2, 1, 3])
        self.assertEqual(table.seat_ids(12, 9)[:5], [0, 7, 4, 6, 5])


class NameTableTest(unittest.TestCase):
    # Others depend on these: changing one is a protocol change.
    PINNED = {0: "key", 13: "join", 34: "login", 35: "logout", 37: "signup", 56: "resource",
              58: "profile", 74: "pwhelp", 86: "bye", 113: "userinfo", 146: "quickreg",
              150: "json", 151: "chip", 153: "arena",
              # Menus name these two; the client looks for them by name.
              7: "FIRECARD", 103: "CHOICE"}
    UPPER = {"FIRECARD", "CHOICE"}

    def test_table(self):
        with open(NAMES_PATH, encoding="utf-8") as f:
            names = json.load(f)
        self.assertIsInstance(names, list)
        self.assertGreaterEqual(len(names), 200)
        self.assertTrue(all(isinstance(n, str) and n and (n == n.lower() or n in self.UPPER)
                            for n in names))
        self.assertEqual(len(set(names)), len(names), "a repeated name would shadow an id")
        for i, name in self.PINNED.items():
            self.assertEqual(names[i], name)


class Served:
    """One devserver process on a free loopback port, logging to a temporary file."""

    def __init__(self, scenario, *args, connections=0, seconds=30):
        fd, self.log_path = tempfile.mkstemp(prefix="devserver-", suffix=".log")
        os.close(fd)
        cmd = [sys.executable, DEVSERVER, "--scenario", scenario, "--port", "0",
               "--seconds", str(seconds), "--log", self.log_path, "--read-timeout", "5"]
        if connections:
            cmd += ["--connections", str(connections)]
        self.proc = subprocess.Popen(cmd + list(args), stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        ready, _, _ = select.select([self.proc.stdout], [], [], 10)
        line = self.proc.stdout.readline().decode() if ready else ""
        if not line.startswith("PORT "):
            self.stop()
            raise AssertionError("no PORT line: %r %r" % (line, self.proc.stderr.read()))
        self.port = int(line.split()[1])
        self.echo_port = None
        if "--echo-port" in args:
            line = self.proc.stdout.readline().decode()
            if not line.startswith("ECHO "):
                self.stop()
                raise AssertionError("no ECHO line: %r" % line)
            self.echo_port = int(line.split()[1])
        self.names = xmlcmd.Names.from_file(NAMES_PATH)

    def client(self, **kw):
        return client.DevClient(self.port, self.names, **kw)

    def log(self):
        with open(self.log_path, encoding="utf-8") as f:
            return f.read()

    def finish(self):
        """Waits for a server limited by --connections to end; returns the rest of stdout."""
        out, _ = self.proc.communicate(timeout=10)
        return self.proc.returncode, out.decode()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        for f in (self.proc.stdout, self.proc.stderr):
            f.close()
        if os.path.exists(self.log_path):
            os.unlink(self.log_path)


def device_login(user="Alice", password="secret", logintype="0"):
    attrs = {"dtid": "d1", "subprovider": "s1", "devicename": "desk", "deviceid": "id1",
             "platform": "android", "width": "1280", "height": "768", "version": "4.0.0",
             "buildversion": "80", "language": "vi", "appid": "8", "devicetoken": "",
             "packetname": "pkg", "id": "1", "logintype": logintype}
    if logintype == "1":
        attrs["data"] = base64.b64encode(user.encode()).decode()
    else:
        attrs["username"] = user
        attrs["password"] = hashlib.md5(password.encode()).hexdigest() if logintype == "0" else password
    return xmlcmd.Command(34, attrs)


class ScenarioTest(unittest.TestCase):
    def serve(self, scenario, *args, connections=0, seconds=30):
        served = Served(scenario, *args, connections=connections, seconds=seconds)
        self.addCleanup(served.stop)
        return served

    def logged_in(self, served, login=None):
        c = served.client()
        self.addCleanup(c.close)
        c.key_exchange()
        c.send_command(login or device_login())
        reply = c.next_packet()
        self.assertEqual((reply.kind, reply.cmd.id), ("xml", 34))
        return c, reply.cmd

    def assertClosed(self, c):
        with self.assertRaises(wire.FrameError):
            c.next_packet()

    def test_basic_sends_each_kind_of_frame(self):
        served = self.serve("basic", connections=1)
        c, login = self.logged_in(served)
        self.assertEqual((login.delay, login.get("code")), (300, "0"))
        rest = [c.next_packet() for _ in range(4)]
        self.assertEqual([p.kind for p in rest], ["xml", "notify", "resource", "json"])
        self.assertEqual(rest[0].cmd.id, 113)
        self.assertIsNone(rest[0].cmd.delay)
        self.assertTrue(rest[1].text)
        self.assertGreater(len(rest[2].data), 1024)
        self.assertTrue(rest[2].reskey and rest[2].version)
        self.assertEqual(rest[3].obj["type"], 130)
        c.close()
        code, out = served.finish()
        self.assertEqual((code, out), (0, ""), "exactly one line on stdout")
        log = served.log()
        self.assertIn("KEYREQ ok under zero key", log)
        self.assertNotIn(hashlib.md5(b"secret").hexdigest(), log)
        # The session id and the session key are masked as the client's trace masks them.
        self.assertTrue(login.get("sid"))
        self.assertNotIn(login.get("sid"), log)
        self.assertIn('sid="***"', log)
        self.assertNotIn(c.key.hex(), log)
        self.assertIn("OUT key *** (16 bytes)", log)

    def test_undecodable_login_closes(self):
        served = self.serve("basic")
        c = served.client()
        self.addCleanup(c.close)
        c.key_exchange()
        c.send_command(device_login(), key=bytes(16))  # not the key just received
        self.assertClosed(c)
        self.assertIn("LOGIN undecodable", served.log())

    def test_key_requests(self):
        served = self.serve("login")
        first = served.client()
        key = first.key_exchange()
        first.close()
        # A reconnecting client enciphers its key request with the previous connection's key.
        again = served.client(key=key)
        self.addCleanup(again.close)
        self.assertNotEqual(again.key_exchange(), key)
        stranger = served.client(key=os.urandom(16))
        self.addCleanup(stranger.close)
        stranger.send_command(xmlcmd.Command(0), wire.FRAME_KEY)
        self.assertClosed(stranger)
        self.assertIn("KEYREQ undecodable", served.log())

    def test_lobby_badges_can_be_set_or_left_out(self):
        for option, expected in (("loc=4,spin=0", {"loc": 4, "spin": 0}), ("none", None)):
            served = self.serve("login", "--badge", option)
            c, _ = self.logged_in(served)
            c.send_json({"type": 130, "username": "alice"})
            lobby = c.next_packet()
            self.assertEqual(lobby.obj["data"].get("badge"), expected)
            self.assertIn("tour", lobby.obj["data"])

    def test_login_session(self):
        served = self.serve("login")
        c, reply = self.logged_in(served)
        expected = {"code": "0", "next": "0", "username": "alice", "logintype": "0",
                    "location": "VN", "money": "1500000", "reskey": "avatar-alice", "dtid": "d1"}
        self.assertEqual({k: reply.get(k, None) for k in expected}, expected)
        self.assertNotIn("newversion", reply.attrs)
        config = json.loads(base64.b64decode(reply.get("config")))
        self.assertEqual(len(config["home"]), 32)

        c.send_json({"type": 130, "username": "alice"})
        lobby = c.next_packet()
        self.assertEqual((lobby.obj["type"], lobby.obj["ec"]), (130, 0))
        self.assertIn("badge", lobby.obj["data"])

        c.send_command(xmlcmd.Command(113))
        info = c.next_packet()
        self.assertEqual((info.cmd.id, info.cmd.get("money")), (113, "1500000"))

        c.send_command(xmlcmd.Command(56, {"reskey": "avatar-alice", "version": "1", "width": "200"}))
        picture = c.next_packet()
        self.assertEqual((picture.kind, picture.reskey), ("resource", "avatar-alice"))
        self.assertGreater(len(picture.data), 1024)

        # Requests the server does not know are answered harmlessly.
        c.send_command(xmlcmd.Command(57, {"x": "1"}))
        toast = c.next_packet()
        self.assertEqual(toast.cmd.id, 151)
        c.send_json({"type": 77})
        err = c.next_packet()
        self.assertEqual(err.obj["type"], 77)
        self.assertNotEqual(err.obj["ec"], 0)

        c.send_command(xmlcmd.Command(35))
        self.assertEqual(c.next_packet().cmd.id, 35)
        c.send_command(xmlcmd.Command(86))
        self.assertClosed(c)
        self.assertNotIn("CHECK", served.log())

    def test_login_closes_on_undecodable_request(self):
        served = self.serve("login")
        c, _ = self.logged_in(served)
        c.send_command(xmlcmd.Command(113), key=os.urandom(16))
        self.assertClosed(c)
        self.assertIn("CHECK undecodable request", served.log())

    def test_drop_after_first_login(self):
        served = self.serve("login", "--drop-after", "0")
        first, _ = self.logged_in(served)
        self.assertClosed(first)
        again = served.client(key=first.key)
        self.addCleanup(again.close)
        again.key_exchange()
        again.send_command(device_login())
        self.assertEqual(again.next_packet().cmd.get("code"), "0")
        again.send_command(xmlcmd.Command(113))
        self.assertEqual(again.next_packet().cmd.id, 113, "only the first login is dropped")

    def test_notice_after_the_key_or_the_lobby_data(self):
        served = self.serve("login", "--notice", "going down", "--notice-at", "key")
        c = served.client()
        self.addCleanup(c.close)
        c.key_exchange()
        notice = c.next_packet()
        self.assertEqual((notice.kind, notice.text), ("notify", "going down"))

        served = self.serve("login", "--notice", "going down")
        c, _ = self.logged_in(served)
        c.send_json({"type": 130, "username": "player1"})
        self.assertEqual([c.next_packet().kind for _ in range(2)], ["json", "notify"])

    def test_login_variants(self):
        cases = [
            ("refused", lambda r: r.get("code") != "0" and r.get("message") != ""),
            ("restricted", lambda r: r.get("code") == "0" and r.get("location") != "VN"),
            ("newversion", lambda r: r.get("code") == "0" and r.get("newversion") != ""),
            ("next", lambda r: r.get("code") == "0" and r.get("next") not in ("", "0")),
        ]
        for variant, holds in cases:
            with self.subTest(variant=variant):
                served = self.serve("login", "--variant", variant)
                _, reply = self.logged_in(served)
                self.assertTrue(holds(reply), reply.attrs)

    def test_login_kinds_and_credentials(self):
        served = self.serve("login", "--user", "alice", "--password", "secret")
        cases = [
            (device_login("ALICE", "secret"), "0", "alice"),
            (device_login("alice", "secret", logintype="2"), "0", "alice"),
            (device_login("alice", "wrong"), "1", "alice"),
            (device_login("bob", "secret"), "1", "bob"),
            (device_login("token", logintype="1"), "1", "social_player"),
        ]
        for login, code, user in cases:
            with self.subTest(user=login.get("username"), logintype=login.get("logintype")):
                _, reply = self.logged_in(served, login)
                self.assertEqual((reply.get("code"), reply.get("username")), (code, user))

    def test_start_screen_requests(self):
        served = self.serve("login")
        for cmd, check in [
            (xmlcmd.Command(37, {"username": "newbie", "password": "pw12345"}),
             lambda r: r.id == 37 and r.get("code") == "0" and r.get("message")),
            (xmlcmd.Command(74, {"username": "newbie"}),
             lambda r: r.id == 74 and "newbie" in r.get("syntax") and r.get("port")),
        ]:
            with self.subTest(command=cmd.id):
                c = served.client()
                self.addCleanup(c.close)
                c.key_exchange()
                c.send_command(cmd)
                self.assertTrue(check(c.next_packet().cmd))

    def test_password_help_reply(self):
        for args, name, port, checks in [((), "newbie", "8079", 0),
                                         (("--sms-port", ""), "newbie", "", 0),
                                         ((), "me@mail.com", "8079", 1)]:
            with self.subTest(args=args, name=name):
                served = self.serve("login", *args, connections=1)
                c = served.client()
                self.addCleanup(c.close)
                c.key_exchange()
                c.send_command(xmlcmd.Command(74, {"username": name}))
                reply = c.next_packet().cmd
                self.assertEqual((reply.id, reply.get("syntax"), reply.get("port")),
                                 (74, "PW " + name, port))
                c.close()
                served.finish()
                self.assertEqual(served.log().count("CHECK password help"), checks, served.log())

    def test_close(self):
        for cue, gets_key in [("accept", False), ("key", True), ("login", True), ("reply", True)]:
            with self.subTest(cue=cue):
                served = self.serve("close", "--close-at", cue)
                c = served.client()
                self.addCleanup(c.close)
                if gets_key:
                    c.key_exchange()
                    if cue in ("login", "reply"):
                        c.send_command(device_login())
                    if cue == "reply":
                        reply = c.next_packet()
                        self.assertEqual((reply.cmd.id, reply.cmd.get("code")), (34, "0"))
                else:
                    c.send_command(xmlcmd.Command(0), wire.FRAME_KEY)
                self.assertClosed(c)

    def test_flood(self):
        served = self.serve("flood", "--flood-batch", "10", "--flood-count", "25", connections=1)
        c, login = self.logged_in(served)
        self.assertEqual(login.get("code"), "0")
        numbers = []
        for _ in range(25):
            packet = c.next_packet()
            self.assertEqual(packet.cmd.id, 113)
            numbers.append(packet.cmd.get_int("n", -1))
        self.assertEqual(numbers, list(range(25)))
        self.assertClosed(c)
        served.finish()
        log = served.log()
        self.assertIn("FLOOD sent 25 commands in 3 frames", log)
        self.assertNotIn("userinfo", log, "flood frames are not logged one by one")

    def test_refuse(self):
        served = self.serve("refuse")
        with self.assertRaises(ConnectionRefusedError):
            socket.create_connection(("127.0.0.1", served.port), timeout=5).close()

    def test_silent(self):
        served = self.serve("silent")
        c = served.client()
        self.addCleanup(c.close)
        c.send_command(xmlcmd.Command(0), wire.FRAME_KEY)
        with self.assertRaises(wire.ReadTimeout):
            c.read_frame(timeout=0.5)

    def test_oversize(self):
        for args, check in [([], lambda n: n > (1 << 20)), (["--top-bit"], lambda n: n & 0x80000000)]:
            with self.subTest(args=args):
                served = self.serve("oversize", *args)
                c = served.client()
                self.addCleanup(c.close)
                c.key_exchange()
                header = wire.read_exact(c.sock, 5, deadline=_soon())
                self.assertTrue(check(int.from_bytes(header[1:], "big")))
                self.assertGreater(len(c.sock.recv(65536)), 0, "body bytes follow")

    def test_echo(self):
        served = self.serve("echo", "--delay", "0,20")
        c = served.client()
        self.addCleanup(c.close)
        for probe in (b"\x01", b"\x02", b"ab"):
            c.sock.sendall(probe)
            self.assertEqual(wire.read_exact(c.sock, len(probe), deadline=_soon()), probe)

    def test_echo_port_beside_the_table_scenario(self):
        # The latency probe's far end next to the game: one byte out, the same byte back, on
        # every probe connection; probe connections are not sessions of --connections.
        served = self.serve("table", "--echo-port", "0", connections=1)
        self.assertNotEqual(served.echo_port, served.port)
        for n in range(2):
            probe = socket.create_connection(("127.0.0.1", served.echo_port), timeout=5)
            self.addCleanup(probe.close)
            for byte in (b"\x00", b"\x7f"):
                probe.sendall(byte)
                self.assertEqual(wire.read_exact(probe, 1, deadline=_soon()), byte)
        c = served.client()
        self.addCleanup(c.close)
        c.key_exchange()
        self.assertIn("echo listening", served.log())

    def test_stops_by_itself(self):
        for scenario in ("silent", "refuse", "login"):
            with self.subTest(scenario=scenario):
                served = self.serve(scenario, seconds=1)
                if scenario != "refuse":
                    c = served.client()  # a connection held open must not keep it alive
                    self.addCleanup(c.close)
                self.assertEqual(served.finish(), (0, ""))

    def test_bad_arguments_fail_without_a_port_line(self):
        for args in (["--scenario", "nope"], ["--scenario", "basic", "--port", "70000"],
                     ["--scenario", "basic", "--seconds", "0"],
                     ["--scenario", "table", "--echo-port", "-1"],
                     ["--scenario", "basic", "--names", os.path.join(HERE, "no-such-names.json")]):
            with self.subTest(args=args):
                proc = subprocess.run([sys.executable, DEVSERVER] + args, capture_output=True,
                                      timeout=10)
                self.assertNotEqual(proc.returncode, 0)
                self.assertEqual(proc.stdout, b"")


class TableScenarioTest(unittest.TestCase):
    def setUp(self):
        self.served = Served("table", "--bot-delay", "0.01")
        self.addCleanup(self.served.stop)
        self.c = self.served.client()
        self.addCleanup(self.c.close)
        self.c.key_exchange()
        self.c.send_command(device_login("Player1"))
        self.assertEqual(self.c.next_packet().cmd.get("code"), "0")

    def ask(self, cid, **attrs):
        self.c.send_command(xmlcmd.Command(cid, {k: str(v) for k, v in attrs.items()}))

    def next_cmd(self):
        return self.c.next_packet().cmd

    def join(self, gid, rid, rlevel, bid, rcolumn):
        self.ask(13, gid=gid, rid=rid, rlevel=rlevel, bid=bid, did=0, rcolumn=rcolumn)
        reply = self.next_cmd()
        self.assertEqual((reply.id, reply.get("code")), (13, "0"))
        seated = int(next(c for c in table.table_list(gid, rid, rlevel, rcolumn).children
                          if c.get_int("bid") == bid).get("bnumplayer"))
        seats = [self.next_cmd() for _ in range(seated + 1)]
        self.assertEqual({s.id for s in seats}, {14})
        return reply, seats

    def test_lists_and_joins_for_every_game(self):
        for gid in table.GAMES:
            with self.subTest(gid=gid):
                self.ask(10, gid=gid, did=0)
                rooms = self.next_cmd()
                self.assertEqual((rooms.id, rooms.get("code"), rooms.get("gid")), (10, "0", str(gid)))
                self.assertEqual(len(rooms.children), len(table.ROOM_PLAN))
                self.ask(11, gid=gid, did=0, rid=2, rlevel=0, rcolumn=0)
                boards = self.next_cmd()
                self.assertEqual((boards.id, boards.get("rid")), (11, "2"))
                self.assertEqual(len(boards.children), table.TABLES_PER_ROOM)
        # Joins of every game; Bai Cao's column-1 tables are Ba Cay's.
        for gid, rcolumn, shown in [(g, 0, g) for g in table.GAMES] + [(6, 1, 11)]:
            with self.subTest(join=gid, rcolumn=rcolumn):
                rid = 2 if rcolumn == 0 else 0
                reply, seats = self.join(gid, rid, 0, rid * 100, rcolumn)
                self.assertEqual(reply.get("gid"), str(shown))
                self.assertEqual(reply.get("bmaxplayer"), reply.get("bstyle"))
                self.assertEqual("timesend" in reply.attrs, gid == 12)
                mine = [s for s in seats if s.get("username") == "player1"]
                self.assertEqual([s.get("seat") for s in mine], ["0"])
                self.assertEqual(mine[0].get("menu"), table.MENU_READY)
                style = reply.get_int("bstyle")
                others = [s.get_int("seat") for s in seats if s is not mine[0]]
                self.assertTrue(set(others) <= set(table.seat_ids(shown, style)) - {0})
                self.assertEqual(sum(s.get("isboss") == "1" for s in seats), 1)
                self.ask(18)
                self.assertEqual(self.next_cmd().id, 18)
        self.ask(13, gid=0, rid=42, rlevel=0, bid=1, did=0, rcolumn=0)
        self.assertNotEqual(self.next_cmd().get("code"), "0")
        self.assertEqual(self.served.log().count("CHECK"), 1, self.served.log())

    def test_a_whole_tien_len_hand(self):
        reply, seats = self.join(0, 2, 0, 200, 0)  # four seats, three scripted players
        self.assertEqual(len(seats), 4)
        # Actions that do not fit are logged and change nothing.
        self.ask(7, rqid="", cards="30")
        self.ask(1)
        ready = self.next_cmd()
        self.assertEqual((ready.id, ready.get("username")), (1, "player1"))
        self.ask(1)
        counts = {}
        hand = []
        plays = 0
        checked = False
        while True:
            cmd = self.next_cmd()
            counts[cmd.id] = counts.get(cmd.id, 0) + 1
            if cmd.id == 24 and cmd.get("username") == "player1":
                hand = [c[2] for c in cardlist.read(cmd.get("cardset"))]
                self.assertEqual(len(hand), 13)
            elif cmd.id == 24:
                self.assertTrue(all(c[2] == 0 for c in cardlist.read(cmd.get("cardset"))))
            elif cmd.id == 15 and cmd.get("username") == "player1":
                self.assertEqual(cmd.get("privatetime"), "15000/15000")
                menu = cmd.get("menu")
                if not checked:
                    checked = True
                    self.ask(7, rqid="stale", cards=cmd.get("suggets"))
                    self.ask(8 if "unpick" not in menu else 7, rqid=cmd.get("rqid"), cards="999")
                suggestion = cmd.get("suggets")
                if suggestion and "FIRECARD" in menu:
                    keys = [table.strength(int(k)) for k in suggestion.split(",")]
                    self.ask(7, rqid=cmd.get("rqid"), cards=",".join(map(str, keys)))
                    plays += 1
                else:
                    self.ask(8, rqid=cmd.get("rqid"))
            elif cmd.id == 7 and cmd.get("username") == "player1":
                for c in cardlist.read(cmd.get("cardset")):
                    hand.remove(c[2])
            elif cmd.id == 21:
                self.assertEqual(cmd.get("menu"), table.MENU_READY)
                break
        self.assertEqual((counts[4], counts[24], counts[17], counts[6]), (1, 4, 4, 1))
        self.assertGreater(plays, 0)
        self.assertGreaterEqual(counts[16], 3)
        log = self.served.log()
        self.assertEqual(log.count("CHECK"), 4, log)
        for text in ("FIRECARD out of turn", "ready while ready already", "with rqid 'stale'"):
            self.assertIn(text, log)


def _soon():
    return time.monotonic() + 5


if __name__ == "__main__":
    unittest.main(verbosity=2)
