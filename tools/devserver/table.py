"""The table side of the local game server: room lists (10), table lists (11), joining (13 and
112), seats (14) and, for the Tien Len games, whole hands against scripted players.

A `Table` belongs to one connection. The login scenario hands it every XML command first
(`handle`) and calls `tick` whenever the time it asked for (`due`) has come, so scripted players
act between the client's requests without a thread of their own.

Checks: every table action of the client is compared with what the server offered it (the
turn's request id, the actions of the menu, the cards it holds, whether the play beats the
trick); a mismatch is logged as a CHECK line and changes nothing on the table.
"""

import random
import time

import cardlist
import xmlcmd
from server import b64

# Command ids (index in the command-name table).
READY = 1
START = 4
END_HAND = 6
FIRE = 7
PASS = 8
ROOMS = 10
BOARDS = 11
JOIN = 13
SEAT = 14
TURN = 15
MONEY = 16
RESULT = 17
LEAVE = 18
IDLE = 21
DEAL = 24
STAND_UP = 91
PLAY_NOW = 112

# Game ids with a room list; Ba Cay (11) has its rooms under Bai Cao (6), column 1.
GAMES = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12]
BA_CAY, BAI_CAO, XOC_DIA = 11, 6, 12
TIEN_LEN_GAMES = (0, 7)

# Rooms of every game: (rid, name, level, column, base stake). Level 0 rooms sit in the column
# they name; a level-3 room of column 1 is a free room, a level-2 one a VIP room.
ROOM_PLAN = [
    (0, 1, 0, 1, 1000),
    (1, 2, 0, 1, 5000),
    (2, 3, 0, 0, 1000),
    (3, 4, 0, 0, 10000),
    (4, 5, 3, 1, 100),
    (5, 6, 2, 1, 5000000000),  # a stake past 32 bits
]
TABLES_PER_ROOM = 6

# Seats per table by game and room column (free and VIP rooms seat as column 0).
STYLE_COLUMN_0 = {4: 5, 8: 5, 9: 5, 12: 5}
STYLE_COLUMN_1 = {4: 2, 6: 4, 8: 9, 9: 9, 12: 9}
DEFAULT_STYLE = {0: 4, 1: 2}

# The client's seat ids in turn order (counter-clockwise from its own seat, 0) by seat count.
SEAT_ORDER = {2: [0, 1], 4: [0, 2, 1, 3], 5: [0, 7, 4, 6, 5], 9: [0, 11, 7, 4, 9, 8, 6, 5, 10]}
XOC_DIA_ORDER = {9: [0, 7, 4, 6, 5, 9, 8, 11, 10]}
MAX_PLAYERS_DEALT = 4

BOT_NAMES = ["bot_an", "bot_binh", "bot_chi", "bot_dung", "bot_em", "bot_giang", "bot_hoa",
             "bot_khoa"]
BOT_MONEY = 800000
BOT_LEVEL = 12

# Turn texts. The clock is "remaining/total" in milliseconds.
TURN_MS = 15000
TURN_GRACE = 1.0  # seconds past the clock before the server plays for a silent client
MENU_READY = "0:ready:READY"
MENU_LEAD = "0:FIRECARD:PLAY"
MENU_BEAT = "0:FIRECARD:PLAY-1:unpick:PASS"
MENU_PASS_ONLY = "0:unpick:PASS"
DONE_BY = "FIRECARD|unpick"
HELP_LEAD = "Play a single, a set of one rank or a straight of three or more"
HELP_BEAT = "Play a higher %s of %d"
WIN_TEXT = "First out"
LOSE_TEXT = "%d cards left"
XP_WIN, XP_LOSE = 20, 5
HAND_SIZE = 13

# Xoc Dia's join fields.
XOC_DIA_JOIN = {"timesend": "15000", "devisions": "1000,5000,10000,50000",
                "ratio": "0:1-1:1-2:10-3:10-4:3-5:3"}


def style_of(game, column, level):
    if level != 0:
        column = 0
    if column == 1:
        return STYLE_COLUMN_1.get(game, DEFAULT_STYLE[1])
    return STYLE_COLUMN_0.get(game, DEFAULT_STYLE[0])


def room_list(game):
    """Command 10's reply: code 0 and one child per room; an unknown game gets code 1."""
    if game not in GAMES:
        return xmlcmd.Command(ROOMS, {"code": "1", "gid": str(game)})
    children = [xmlcmd.Command(-1, {"rid": str(rid), "rname": str(name), "rlevel": str(level),
                                    "rcolumn": str(column), "full": str(1 + rid % 3)})
                for rid, name, level, column, _ in ROOM_PLAN]
    return xmlcmd.Command(ROOMS, {"code": "0", "gid": str(game)}, children=children)


def find_room(rid):
    for room in ROOM_PLAN:
        if room[0] == rid:
            return room
    return None


def tables_of(game, room):
    """(bid, style, stake, seated) for every table of a room; the cheapest table is the fullest."""
    rid, _, level, column, base = room
    style = style_of(game, column, level)
    tables = []
    for i in range(TABLES_PER_ROOM):
        seated = 1 + (style - 2 - i) % (style - 1) if style > 1 else 0
        tables.append((rid * 100 + i, style, base * (i + 1), seated))
    return tables


def table_list(game, rid, rlevel, rcolumn):
    room = find_room(rid)
    attrs = {"gid": str(game), "rid": str(rid), "rlevel": str(rlevel), "rcolumn": str(rcolumn)}
    tables = tables_of(game, room) if room is not None and game in GAMES else []
    children = [xmlcmd.Command(-1, {"bid": str(bid), "bstyle": str(style), "bmoney": str(stake),
                                    "bnumplayer": str(seated), "bmaxplayer": str(style)})
                for bid, style, stake, seated in tables]
    return xmlcmd.Command(BOARDS, attrs, children=children)


def seat_ids(game, style):
    order = XOC_DIA_ORDER.get(style) if game == XOC_DIA else None
    return order or SEAT_ORDER.get(style) or list(range(style))


# Tien Len cards: the strength of a card is its second key (aces 140 + suit, twos 150 + suit,
# others the id), so rank 3 is lowest and twos highest.

def strength(card_id):
    rank, suit = divmod(card_id, 10)
    if rank == 1:
        return 140 + suit
    if rank == 2:
        return 150 + suit
    return card_id


def card_of_key(key):
    """The card id behind a key the client sends (a first or a second key)."""
    if 140 <= key <= 143:
        return 10 + key - 140
    if 150 <= key <= 153:
        return 20 + key - 150
    return key


def kind_of(cards):
    """("set", n), ("straight", n) or None for a list of card ids."""
    if not cards:
        return None
    ranks = sorted(strength(c) // 10 for c in cards)
    if len(set(ranks)) == 1:
        return ("set", len(cards))
    if (len(cards) >= 3 and 15 not in ranks
            and all(b == a + 1 for a, b in zip(ranks, ranks[1:]))):
        return ("straight", len(cards))
    return None


def top(cards):
    return max(strength(c) for c in cards)


def beats(cards, trick):
    kind = kind_of(cards)
    if kind is None:
        return False
    if not trick:
        return True
    return kind == kind_of(trick) and top(cards) > top(trick)


def by_rank(hand):
    groups = {}
    for c in sorted(hand, key=strength):
        groups.setdefault(strength(c) // 10, []).append(c)
    return groups


def lowest_play(hand, trick):
    """The play a cautious player makes: on a lead the whole lowest rank, else the lowest
    combination of the trick's kind that beats it; None when nothing beats it."""
    groups = by_rank(hand)
    if not groups:
        return None
    if not trick:
        return groups[min(groups)]
    kind, n = kind_of(trick)
    bar = top(trick)
    if kind == "set":
        for rank in sorted(groups):
            cards = groups[rank]
            for j in range(n - 1, len(cards)):
                if strength(cards[j]) > bar:
                    return cards[: n - 1] + [cards[j]]
        return None
    for start in sorted(groups):
        ranks = list(range(start, start + n))
        if 15 in ranks or any(r not in groups for r in ranks):
            continue
        last = [c for c in groups[ranks[-1]] if strength(c) > bar]
        if last:
            return [groups[r][0] for r in ranks[:-1]] + last[:1]
    return None


def condition_of(trick):
    """The client's play condition for a trick (empty on a lead: any combination)."""
    if not trick:
        return ""
    kind, _ = kind_of(trick)
    name = "BO2" if kind == "set" else "SANH2"
    return "%s:%d:%d" % (name, top(trick) + 1, 159 if kind == "set" else 149)


def keys_text(cards):
    return ",".join(str(strength(c)) for c in sorted(cards, key=strength))


class Player:
    def __init__(self, name, seat, money, bot):
        self.name = name
        self.seat = seat  # absolute seat, 0 to style - 1
        self.money = money
        self.bot = bot
        self.ready = bot
        self.hand = []


class Table:
    """The tables one connection sees: lists, the joined table and its hand."""

    def __init__(self, session, opts, user):
        self.session = session
        self.opts = opts
        self.user = user
        self.rng = random.Random(getattr(opts, "seed", 15))
        self.bot_delay = getattr(opts, "bot_delay", 0.3)
        self.reset_table()

    def reset_table(self):
        self.game = None
        self.players = []
        self.playing = False
        self.turn = None  # the player whose turn it is
        self.rqid = ""
        self.menu_ids = set()
        self.trick = []
        self.trick_owner = None
        self.in_trick = set()
        self.due_at = None
        self.rqid_count = getattr(self, "rqid_count", 0)

    # The login scenario's hooks.

    def due(self):
        return self.due_at

    def handle(self, cmd):
        """True when the command was a table request (answered here)."""
        cid = cmd.id
        if cid == ROOMS:
            self.check_did(cmd)
            self.send(room_list(cmd.get_int("gid", -1)))
        elif cid == BOARDS:
            self.check_did(cmd)
            self.send(table_list(cmd.get_int("gid", -1), cmd.get_int("rid", -1),
                                 cmd.get_int("rlevel"), cmd.get_int("rcolumn")))
        elif cid == JOIN:
            self.join(cmd.get_int("gid", -1), cmd.get_int("rid", -1), cmd.get_int("rlevel"),
                      cmd.get_int("bid", -1), cmd.get_int("rcolumn"))
        elif cid == PLAY_NOW:
            game = cmd.get_int("gid", -1)
            column = cmd.get_int("rcolumn")
            room = next((r for r in ROOM_PLAN if r[2] == 0 and r[3] == column), ROOM_PLAN[0])
            self.join(game, room[0], room[2], tables_of(game, room)[0][0], room[3])
        elif cid in (LEAVE, STAND_UP):
            self.leave(cid)
        elif cid == READY:
            self.on_ready(cmd)
        elif cid in (FIRE, PASS):
            self.on_action(cmd)
        elif cid == START:
            self.log_check("start from %s, who is not the boss" % self.user)
        else:
            return False
        return True

    def tick(self):
        self.due_at = None
        if self.game is None:
            return
        if not self.playing:
            self.start_hand()
            return
        p = self.turn
        if p is None:
            return
        if p.bot:
            self.bot_turn(p)
        else:
            self.session.log("CUE %s let the clock run out; playing for them" % p.name)
            # A silent player passes when passing is open, else leads its lowest rank.
            self.apply(p, None if self.trick else lowest_play(p.hand, []))

    # Lists and joining.

    def check_did(self, cmd):
        if cmd.get("did") != "0":
            self.log_check("%s without did=0" % (self.session.names.name_of(cmd.id)))

    def join(self, game, rid, rlevel, bid, rcolumn):
        room = find_room(rid)
        table = None
        if room is not None and game in GAMES:
            table = next((t for t in tables_of(game, room) if t[0] == bid), None)
        if table is None:
            self.log_check("join of game %d room %d table %d, which does not exist"
                           % (game, rid, bid))
            self.send(xmlcmd.Command(JOIN, {"code": "2", "message": "No such table"}))
            return
        if self.game is not None:
            self.log_check("join while seated at a table; the old seat is dropped")
        self.reset_table()
        shown_game = BA_CAY if game == BAI_CAO and rcolumn == 1 else game
        _, style, stake, seated = table
        self.game = shown_game
        self.style = style
        self.stake = stake
        me_seat = min(seated, style - 1)
        bots = [Player(BOT_NAMES[i], i if i < me_seat else i + 1, BOT_MONEY, True)
                for i in range(min(seated, style - 1, len(BOT_NAMES)))]
        me = Player(self.user, me_seat, 0, False)
        self.players = sorted(bots + [me], key=lambda p: p.seat)
        attrs = {"code": "0", "gid": str(shown_game), "bid": str(bid), "rid": str(rid),
                 "rlevel": str(rlevel), "bstyle": str(style), "rcolumn": str(rcolumn),
                 "moneytype": "0", "bmaxplayer": str(style), "bmoney": str(stake),
                 "bplaying": "0", "currentcards": "", "hint": "", "totalbet": "0",
                 "isbattle": "0"}
        if shown_game == XOC_DIA:
            attrs.update(XOC_DIA_JOIN)
        self.send(xmlcmd.Command(JOIN, attrs))
        for p in self.players:
            self.send(self.seat_packet(p, boss=(p is self.players[0] and p.bot)))

    def me(self):
        return next((p for p in self.players if not p.bot), None)

    def seat_packet(self, p, boss):
        ids = seat_ids(self.game, self.style)
        relative = (p.seat - self.me().seat) % self.style
        attrs = {"username": p.name, "seat": str(ids[relative % len(ids)]),
                 "isboss": "1" if boss else "0", "curdeal": "0",
                 "fullname": b64(p.name.replace("_", " ").title()),
                 "money": str(p.money if p.bot else 1500000), "state": "1" if p.ready else "0",
                 "level": str(BOT_LEVEL if p.bot else 5), "viptype": "0",
                 "reskey": "avatar-" + p.name, "version": "1", "signal": "", "selfbet": "0",
                 "isdealer": "0", "cardset": ""}
        if not p.bot:
            attrs["menu"] = MENU_READY
            self.menu_ids = {READY}
        return xmlcmd.Command(SEAT, attrs)

    def leave(self, cid):
        if self.game is None:
            self.log_check("%s while at no table" % self.session.names.name_of(cid))
        self.send(xmlcmd.Command(cid, {"username": self.user, "isbattle": "0"}))
        self.reset_table()

    # The hand.

    def on_ready(self, cmd):
        me = self.me()
        if me is None or self.playing or me.ready:
            self.log_check("ready while %s" % ("at no table" if me is None else
                                               "playing" if self.playing else "ready already"))
            return
        if READY not in self.menu_ids:
            self.log_check("ready, which the menu did not offer")
        me.ready = True
        self.menu_ids = set()
        self.send(xmlcmd.Command(READY, {"username": me.name}))
        if self.game in TIEN_LEN_GAMES and len(self.players) > 1:
            self.due_at = time.monotonic() + self.bot_delay  # the boss starts

    def start_hand(self):
        self.playing = True
        deck = list(cardlist.DECK)
        self.rng.shuffle(deck)
        dealt = self.players[:MAX_PLAYERS_DEALT]
        self.send(xmlcmd.Command(START, {"username": self.players[0].name}))
        for i, p in enumerate(dealt):
            p.hand = sorted(deck[i * HAND_SIZE:(i + 1) * HAND_SIZE], key=strength)
            shown = cardlist.hand(p.hand) if not p.bot else cardlist.hand([0] * HAND_SIZE, face_up=False)
            self.send(xmlcmd.Command(DEAL, {"username": p.name, "cardset": shown}))
        first = min(dealt, key=lambda p: min(strength(c) for c in p.hand))
        self.new_trick(first)

    def new_trick(self, leader):
        self.trick = []
        self.trick_owner = None
        self.in_trick = {p.name for p in self.players if p.hand}
        self.give_turn(leader)

    def give_turn(self, p):
        self.turn = p
        self.rqid_count += 1
        self.rqid = str(self.rqid_count)
        attrs = {"username": p.name, "rqid": self.rqid, "privatetime": "%d/%d" % (TURN_MS, TURN_MS),
                 "doneby": DONE_BY, "base": keys_text(self.trick), "ischot": "0"}
        if p.bot:
            self.menu_ids = set()
            self.due_at = time.monotonic() + self.bot_delay
        else:
            suggestion = lowest_play(p.hand, self.trick)
            if not self.trick:
                menu, self.menu_ids = MENU_LEAD, {FIRE}
            elif suggestion is None:
                menu, self.menu_ids = MENU_PASS_ONLY, {PASS}
            else:
                menu, self.menu_ids = MENU_BEAT, {FIRE, PASS}
            kind = kind_of(self.trick)
            attrs.update({
                "menu": menu,
                "help": HELP_BEAT % (kind[0], kind[1]) if kind else HELP_LEAD,
                "condition": condition_of(self.trick),
                "suggets": ",".join(str(c) for c in suggestion or []),
            })
            self.due_at = time.monotonic() + TURN_MS / 1000.0 + TURN_GRACE
        self.send(xmlcmd.Command(TURN, attrs))

    def bot_turn(self, p):
        self.apply(p, lowest_play(p.hand, self.trick))

    def on_action(self, cmd):
        me = self.me()
        what = self.session.names.name_of(cmd.id)
        if me is None or not self.playing or self.turn is not me:
            self.log_check("%s out of turn" % what)
            return
        if cmd.get("rqid") != self.rqid:
            self.log_check("%s with rqid %r, the turn's is %r" % (what, cmd.get("rqid"), self.rqid))
            return
        if cmd.id not in self.menu_ids:
            self.log_check("%s, which the menu did not offer" % what)
            return
        if cmd.id == PASS:
            self.apply(me, None)
            return
        try:
            cards = [card_of_key(int(k)) for k in cmd.get("cards").split(",")]
        except ValueError:
            self.log_check("fire with cards %r, not a list of keys" % cmd.get("cards"))
            return
        if len(set(cards)) != len(cards) or any(c not in me.hand for c in cards):
            self.log_check("fire of cards %r not all in the hand" % cmd.get("cards"))
            return
        if not beats(cards, self.trick):
            self.log_check("fire of %r does not beat the trick" % cmd.get("cards"))
            return
        self.apply(me, cards)

    def apply(self, p, cards):
        """p plays cards (None: passes) and the turn moves on."""
        self.due_at = None
        if cards is None:
            self.send(xmlcmd.Command(PASS, {"username": p.name}))
            self.in_trick.discard(p.name)
        else:
            for c in cards:
                p.hand.remove(c)
            self.send(xmlcmd.Command(FIRE, {"username": p.name,
                                            "cardset": cardlist.hand(cards, layer=1)}))
            self.trick = list(cards)
            self.trick_owner = p
            if not p.hand:
                self.end_hand(p)
                return
        nxt = self.next_player(p)
        if self.trick_owner is not None and nxt is self.trick_owner:
            leader = self.trick_owner if self.trick_owner.hand else nxt
            self.new_trick(leader)
        else:
            self.give_turn(nxt)

    def next_player(self, p):
        live = [q for q in self.players if q.hand]
        order = sorted(live + ([p] if p not in live else []), key=lambda q: q.seat)
        i = order.index(p)
        for step in range(1, len(order) + 1):
            q = order[(i + step) % len(order)]
            if q.name in self.in_trick or q is self.trick_owner:
                return q
        return p

    def end_hand(self, winner):
        self.playing = False
        self.turn = None
        self.menu_ids = set()
        dealt = [p for p in self.players[:MAX_PLAYERS_DEALT]]
        for p in dealt:
            won = p is winner
            self.send(xmlcmd.Command(RESULT, {
                "username": p.name, "remain": cardlist.hand(p.hand) if p.hand else "",
                "xp": str(XP_WIN if won else XP_LOSE),
                "windes": WIN_TEXT if won else LOSE_TEXT % len(p.hand), "best": "1" if won else "3"}))
        for p in dealt:
            if p is winner:
                continue
            amount = self.stake * len(p.hand)
            self.send(xmlcmd.Command(MONEY, {"moneytype": "0", "src": p.name, "des": winner.name,
                                             "srcmount": str(-amount), "desmount": str(amount),
                                             "add": "1", "srchint": "", "deshint": ""}))
        self.send(xmlcmd.Command(END_HAND, {"username": winner.name}))
        for p in self.players:
            p.hand = []
            p.ready = p.bot
        self.send(xmlcmd.Command(IDLE, {"username": self.user, "menu": MENU_READY}))
        self.menu_ids = {READY}

    # Output.

    def send(self, cmd):
        self.session.send_command(cmd)

    def log_check(self, text):
        self.session.log("CHECK table: %s" % text)
