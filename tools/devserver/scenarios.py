"""Scripted scenarios: one function per scenario, called once per accepted connection with the
session and the command-line options."""

import base64
import hashlib
import json
import os
import random
import re
import socket
import struct
import time
import zlib

import table
import wire
import xmlcmd
from server import b64

# Command ids (the index of each name in the command-name table).
KEY = 0
LOGIN = 34
LOGOUT = 35
SIGNUP = 37
RESOURCE = 56
PROFILE = 58
PASSWORD_HELP = 74
LOGOUT_DONE = 86
USER_INFO = 113
QUICK_REGISTRATION = 146
TOAST = 151
JSON = 150

JSON_LOBBY = 130

# Account figures of the login reply. The text does not fix any of them.
DEFAULT_USER = "player1"  # when the login names no user
TOKEN_USER = "social_player"  # the account behind a token (social) login
FULL_NAME = "Local Player"
MONEY = 1500000
LEVEL = 5
VIP_TYPE = 1
PERCENT = 40
HOTLINE = "0123456789"
AVATAR_VERSION = "1"
ALERTS, MAILS, FRIEND_REQUESTS = 1, 2, 0

# The reply's "location": "VN" clears the restricted mode, anything else sets it.
LOCATION_HOME = "VN"
LOCATION_RESTRICTED = "US"
REFUSED_CODE = 1
REFUSED_MESSAGE = "Wrong user name or password"
NEXT_STAY = 1  # any "next" other than 0 keeps the current screen
UPDATE_MESSAGE = "A new version of the game is ready"
# The login reply's "newversion" is where the update prompt leads.
UPDATE_LINK = "http://127.0.0.1/update"

# The server configuration (sent Base64-coded as the reply's "config").
HOME_GAMES = [7, 8, 2, 3, 11, 4, 1, 0, 12, 9, 5, 13, 92, 90, 15, 14]
# Banner pictures whose keys do not begin with "http" are asked from this server (command 56).
BANNER_KEYS = ["banner-1"]

# The lobby data of JSON 130.
BADGES = {"alert": ALERTS, "mail": MAILS, "friend": FRIEND_REQUESTS, "loc": 1, "spin": 3}

SIGNUP_MESSAGE = "Your account is ready"
# The password-help reply (command 74): the SMS text the phone sends, with the user name, and
# the short number it goes to. Neither form is fixed by the client's side; both are guesses.
SMS_SYNTAX = "PW %s"
SMS_PORT = "8079"
# What the client may ask the help for: an account name (no mail address).
ACCOUNT_NAME = re.compile(r"[A-Za-z0-9_]{5,32}")

# Unknown JSON requests get an error reply: the client then only hides its waiting layer and
# shows the message, and never opens a screen from it.
UNKNOWN_JSON_EC = 1
UNKNOWN_MESSAGE = "Not available on the local server"
# Commands that need no answer.
QUIET_COMMANDS = frozenset([LOGOUT_DONE, 148, 149, 144, 145])

LOGOUT_GRACE = 2.0  # seconds to wait for the client's 86 after answering a logout
BASIC_NOTICE = "Welcome to the local game server"
BATCH_DELAY_MS = 300
# An announced length that can never fit the client's receive buffer with its header.
OVERSIZE_LENGTH = wire.CLIENT_RECEIVE_BUFFER + 1
OVERSIZE_TOP_BIT_LENGTH = 0x80000010
OVERSIZE_FILL = wire.CLIENT_RECEIVE_BUFFER + 65536
# What a flood is made of: account data (113) numbered in "n", harmless to any screen.
FLOOD_COMMAND = USER_INFO

DEVICE_BLOCK = ["dtid", "subprovider", "devicename", "deviceid", "platform", "width", "height",
                "version", "buildversion", "language", "appid", "devicetoken", "packetname", "id"]


def picture(seed, size=40):
    """A PNG of noise: always over 1,024 bytes, so the client keeps it in its cache store."""
    rng = random.Random(seed)
    rows = b"".join(b"\0" + bytes(rng.getrandbits(8) for _ in range(size * 3)) for _ in range(size))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def server_config(opts):
    home = opts.home if opts.home is not None else [g for gid in HOME_GAMES for g in (gid, 0)]
    return {
        "home": home,
        "ads": [{"url": k, "action": -1} for k in BANNER_KEYS],
        "forum": "http://127.0.0.1/forum",
        "event": "http://127.0.0.1/event",
        "help": "http://127.0.0.1/help",
    }


def account_name(cmd):
    """The account a login names: the user name in lower case (the client compares it with
    the lower-cased name it typed), or the fixed token account."""
    if cmd.get("logintype") == "1":
        return TOKEN_USER
    return cmd.get("username").lower() or DEFAULT_USER


def account_attrs(user):
    return {
        "username": user,
        "fullname": b64(FULL_NAME),
        "money": str(MONEY),
        "level": str(LEVEL),
        "viptype": str(VIP_TYPE),
        "percent": str(PERCENT),
        "reskey": "avatar-" + user,
        "version": AVATAR_VERSION,
        "hotline": HOTLINE,
    }


def check_login(session, cmd, opts):
    """Logs what does not look like the client's login; returns the refusal message when the
    credentials do not match --user/--password, else None."""
    missing = [k for k in DEVICE_BLOCK if k not in cmd.attrs]
    if missing:
        session.log("CHECK login lacks %s" % ",".join(missing))
    logintype = cmd.get("logintype")
    password = cmd.get("password")
    if logintype == "0" and not re.fullmatch(r"[0-9a-f]{32}", password):
        session.log("CHECK login type 0 password is not a lower-case MD5 hex digest")
    if logintype == "1":
        if "username" in cmd.attrs or "password" in cmd.attrs:
            session.log("CHECK token login carries a user name or password")
        try:
            base64.b64decode(cmd.get("data"), validate=True)
        except ValueError:
            session.log("CHECK token login data is not Base64")
    if logintype not in ("0", "1", "2"):
        session.log("CHECK unknown logintype %r" % logintype)
    if opts.user is not None and cmd.get("username").lower() != opts.user.lower():
        return REFUSED_MESSAGE
    if opts.password is not None:
        want = hashlib.md5(opts.password.encode("utf-8")).hexdigest() if logintype == "0" else opts.password
        if logintype == "1" or password != want:
            return REFUSED_MESSAGE
    return None


def login_reply(cmd, opts, refusal=None):
    user = account_name(cmd)
    variant = "refused" if refusal else opts.variant
    if variant == "refused":
        message = opts.message or REFUSED_MESSAGE
    elif variant == "newversion":
        message = opts.message or UPDATE_MESSAGE  # the update prompt's text
    else:
        message = opts.message or ""
    attrs = {
        "code": str(REFUSED_CODE if variant == "refused" else 0),
        "message": message,
        "logintype": cmd.get("logintype", "0"),
        "next": str(NEXT_STAY if variant == "next" else 0),
        "sid": os.urandom(8).hex(),
        "location": LOCATION_RESTRICTED if variant == "restricted" else LOCATION_HOME,
        "special": "0",
        "reggift": "0",
        "requirephone": "0",
        "dtid": cmd.get("dtid"),
        "phone": "",
        "alert": str(ALERTS),
        "mail": str(MAILS),
        "friend": str(FRIEND_REQUESTS),
        "force": "1" if opts.force else "0",
        "config": b64(json.dumps(server_config(opts), separators=(",", ":"))),
    }
    attrs.update(account_attrs(user))
    if variant == "newversion":
        attrs["newversion"] = UPDATE_LINK
    return xmlcmd.Command(LOGIN, attrs)


def lobby_reply(opts=None):
    badges = getattr(opts, "badge", None)
    reply = {
        "type": JSON_LOBBY,
        "ec": 0,
        "msg": "",
        "data": {
            "tour": {"title": "Arena cup", "predominate": "Top prize 1,000,000", "status": 1,
                     "remain": 3725},
            "event": {"title": "Weekly event", "predominate": "Play 10 hands", "status": 1},
            "badge": BADGES,
            "miniEvent": [
                {"type": 2, "status": 1, "text": "", "id": 1, "contentType": 2},
                {"type": 1, "status": 1, "text": "VIP", "id": 2, "contentType": 2},
            ],
        },
    }
    if badges is not None:
        if badges:
            reply["data"]["badge"] = badges
        else:
            del reply["data"]["badge"]
    return reply


def read_login(session, opts):
    """The first request after the key, which must be a login (command 34)."""
    try:
        req = session.read_request(opts.read_timeout)
    except wire.ReadTimeout:
        session.log("LOGIN none arrived")
        return None
    if req.kind != "xml" or req.command_id != LOGIN:
        session.log("LOGIN undecodable or not a login; closing")
        return None
    return req.cmd


# Scenarios.

def basic(session, opts):
    """Key exchange, a login, then one frame of each kind the client receives."""
    if not session.key_exchange(opts.read_timeout):
        return
    cmd = read_login(session, opts)
    if cmd is None:
        return
    user = account_name(cmd)
    reply = login_reply(cmd, opts)
    reply.delay = BATCH_DELAY_MS
    session.send_batch([reply, xmlcmd.Command(USER_INFO, account_attrs(user))])
    session.send_notify(BASIC_NOTICE)
    session.send_resource("1", "basic-resource", picture("basic"))
    session.send_json(lobby_reply(opts))
    session.drain()


def close(session, opts):
    """Closes the connection at a chosen point: on accept, after the key frame, after the login
    has been read, or right after the login reply (the login options decide the reply); the
    same for every connection."""
    if opts.close_at == "accept":
        return
    if not session.key_exchange(opts.read_timeout):
        return
    if opts.close_at in ("login", "reply"):
        cmd = read_login(session, opts)
        if opts.close_at == "reply" and cmd is not None:
            session.send_command(login_reply(cmd, opts, check_login(session, cmd, opts)))
    session.log("CUE closing after %s" % opts.close_at)


def flood(session, opts):
    """Key exchange and the login reply, then batches of --flood-batch commands numbered from 0
    in their "n", as fast as the client takes them: until the client stops reading or, with
    --flood-count, until that many have gone, when the connection closes. The frames are not
    logged one by one; one FLOOD line says how many went."""
    if not session.key_exchange(opts.read_timeout):
        return
    cmd = read_login(session, opts)
    if cmd is None:
        return
    session.send_command(login_reply(cmd, opts, check_login(session, cmd, opts)))
    sent = frames = 0
    limit = opts.flood_count
    try:
        while not session.server.stopping() and (not limit or sent < limit):
            count = opts.flood_batch if not limit else min(opts.flood_batch, limit - sent)
            batch = [xmlcmd.Command(FLOOD_COMMAND, {"n": str(sent + i)}) for i in range(count)]
            text = xmlcmd.pack_batch(batch, session.names)
            session.send_text_block(wire.FRAME_XML, text, None)
            sent += count
            frames += 1
    finally:
        session.log("FLOOD sent %d commands in %d frames" % (sent, frames))


def refuse(session, opts):
    """Never called: the server reports a port on which nothing listens."""


refuse.listens = False


def silent(session, opts):
    """Accepts and never answers; reads (and logs) until the client gives up."""
    total = 0
    for chunk in session.chunks():
        total += len(chunk)
        session.log("IN %d bytes (silent, %d in all)" % (len(chunk), total))


def oversize(session, opts):
    """After the key, a frame header whose length can never fit the client's buffer, then as
    much body as the client will take; the connection stays open."""
    if not session.key_exchange(opts.read_timeout):
        return
    length = OVERSIZE_TOP_BIT_LENGTH if opts.top_bit else OVERSIZE_LENGTH
    session.send_raw(wire.frame_header(wire.FRAME_XML, length), "header announcing %d bytes" % length)
    if opts.fill:
        sent = 0
        goal = min(length, OVERSIZE_FILL)
        block = bytes(65536)
        session.sock.settimeout(1.0)
        try:
            while sent < goal and not session.server.stopping():
                sent += session.sock.send(block[: goal - sent])
        except (socket.timeout, OSError) as e:
            session.log("FILL stopped: %s" % e)
        session.log("FILL sent %d body bytes" % sent)
    session.drain()


def echo(session, opts):
    """The latency probe's far end: every chunk comes back as it is, after the next delay of
    the --delay list (milliseconds, used in turn)."""
    delays = opts.delay or [0]
    n = 0
    for chunk in session.chunks():
        wait = delays[n % len(delays)] / 1000.0
        n += 1
        end = min(time.monotonic() + wait, session.server.deadline)
        while time.monotonic() < end:
            time.sleep(min(0.05, max(0.0, end - time.monotonic())))
        if session.server.stopping():
            break
        session.send_raw(chunk, "echo %d bytes after %d ms" % (len(chunk), wait * 1000))


def login(session, opts, with_tables=False):
    """The main job: key exchange, the login reply, the home screen's data, logout, and a
    harmless answer to everything else. With tables, the room and table lists, joining and the
    tables' hands too (table.py)."""
    if not session.key_exchange(opts.read_timeout):
        return
    if opts.notice and opts.notice_at == "key":
        session.send_notify(opts.notice)  # before the login reply: the client's start screen
    user = None
    drop_at = None
    logout_at = None
    tables = None
    while True:
        if tables is not None and tables.due() is not None and time.monotonic() >= tables.due():
            tables.tick()
            continue
        now = time.monotonic()
        timeout = None
        for end in (drop_at, logout_at, tables.due() if tables is not None else None):
            if end is not None:
                timeout = max(0.0, end - now) if timeout is None else min(timeout, max(0.0, end - now))
        try:
            req = session.read_request(timeout)
        except wire.ReadTimeout:
            if session.server.stopping():
                return
            if tables is not None and tables.due() is not None and time.monotonic() >= tables.due():
                continue
            if logout_at is not None and time.monotonic() >= logout_at:
                session.log("CUE logout: no 86 came, closing")
            else:
                session.log("CUE dropping the connection")
            return
        if req.kind == "json":
            answer_json(session, req, opts)
            if req.json_type == JSON_LOBBY and opts.notice and opts.notice_at == "lobby":
                session.send_notify(opts.notice)  # the client stands on its home screen
            continue
        if req.kind == "bad":
            session.log("CHECK undecodable request; closing")
            return
        if req.kind != "xml":
            if req.kind == "other":
                session.log("CHECK unexpected frame type %d; ignored" % req.frame_type)
            continue
        cmd = req.cmd
        cid = cmd.id
        if cid == LOGIN:
            refusal = check_login(session, cmd, opts)
            reply = login_reply(cmd, opts, refusal)
            session.send_command(reply)
            if reply.get("code") == "0":
                user = account_name(cmd)
                if with_tables:
                    tables = table.Table(session, opts, user)
                state = session.server.state
                if opts.drop_after is not None and not state.get("dropped"):
                    state["dropped"] = True
                    drop_at = time.monotonic() + opts.drop_after
        elif tables is not None and tables.handle(cmd):
            pass
        elif cid == SIGNUP:
            code = opts.signup_code
            session.send_command(xmlcmd.Command(SIGNUP, {
                "code": str(code),
                "message": SIGNUP_MESSAGE if code == 0 else (opts.message or "Name taken"),
                "mailsupport": "", "messagegt": ""}))
        elif cid == PASSWORD_HELP:
            session.send_command(password_help_reply(session, cmd, opts))
        elif cid == USER_INFO:
            session.send_command(xmlcmd.Command(USER_INFO, account_attrs(user or DEFAULT_USER)))
        elif cid == PROFILE:
            name = cmd.get("username") or user or DEFAULT_USER
            attrs = {"code": "0"}
            attrs.update(account_attrs(name))
            session.send_command(xmlcmd.Command(PROFILE, attrs))
        elif cid == RESOURCE:
            key = cmd.get("reskey")
            session.send_resource(cmd.get("version") or AVATAR_VERSION, key, picture(key))
        elif cid == LOGOUT:
            session.send_command(xmlcmd.Command(LOGOUT))
            logout_at = time.monotonic() + LOGOUT_GRACE
        elif cid == LOGOUT_DONE:
            if logout_at is not None:
                session.log("CUE logout done, closing")
                return
        elif cid == KEY and cmd.name == session.names.name_of(KEY):
            session.log("CHECK a second key request on one connection; ignored")
        elif cid not in QUIET_COMMANDS:
            session.send_command(xmlcmd.Command(TOAST, {
                "message": "%s: %s" % (cmd.name or cid, UNKNOWN_MESSAGE)}))


def tables(session, opts):
    """The login scenario with tables: room lists, joining, seats and Tien Len hands."""
    login(session, opts, with_tables=True)


def password_help_reply(session, cmd, opts):
    """The SMS instruction for the account the help names; the client sends the SMS, hides its
    waiting layer and closes the connection."""
    name = cmd.get("username") or ""
    if not ACCOUNT_NAME.fullmatch(name):
        session.log("CHECK password help for %r, which is no account name" % name)
    port = SMS_PORT if opts.sms_port is None else opts.sms_port
    return xmlcmd.Command(PASSWORD_HELP, {"syntax": SMS_SYNTAX % name, "port": port})


def answer_json(session, req, opts=None):
    t = req.json_type
    if t == JSON_LOBBY:
        session.send_json(lobby_reply(opts))
    else:
        session.send_json({"type": t if t is not None else -1, "ec": UNKNOWN_JSON_EC,
                           "msg": UNKNOWN_MESSAGE})


SCENARIOS = {
    "basic": basic,
    "close": close,
    "refuse": refuse,
    "silent": silent,
    "oversize": oversize,
    "flood": flood,
    "login": login,
    "table": tables,
    "echo": echo,
}
