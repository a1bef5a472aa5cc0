"""Card-list texts, as the server writes the cards of a seat, a play or the table centre.

    list   pieces joined by "-"
    piece  layer digit, two filler characters, then groups joined by "#"
    group  group digit, one filler character, then tokens joined by ","
    token  the decimal card id, then "_V_F_T": V "1" visible, F "1" face up, T the overlay digit

Card ids are the card-table ids of the fixture tables: rank * 10 + suit (ranks 1 to 13,
suits 0 to 3); id 0 is the back. Layers: 0 the hand, 1 and 2 played, 3 and 4 laid down.
"""

DECK = [rank * 10 + suit for rank in range(1, 14) for suit in range(4)]


def token(card_id, visible=True, face_up=True, overlay=0):
    if not 0 <= overlay <= 9:
        raise ValueError("an overlay type is one digit")
    return f"{int(card_id)}_{int(bool(visible))}_{int(bool(face_up))}_{overlay}"


def group(digit, tokens):
    return f"{_digit(digit)}_" + ",".join(tokens)


def piece(layer, groups):
    return f"{_digit(layer)}__" + "#".join(groups)


def card_list(pieces):
    return "-".join(pieces)


def hand(card_ids, layer=0, face_up=True):
    """One layer, one group: the plain list of a dealt hand."""
    return card_list([piece(layer, [group(0, [token(c, face_up=face_up) for c in card_ids])])])


def read(text):
    """The cards of a text as (layer, group, id, visible, face_up, overlay), in text order;
    items too short to hold a card are skipped, as the client skips them."""
    cards = []
    for p in _split(text, "-"):
        if len(p) < 3:
            continue
        for g in _split(p[3:], "#"):
            if len(g) < 2:
                continue
            for t in _split(g[2:], ","):
                if len(t) < 6:
                    continue
                card_id = int(t[:-6]) if t[:-6].isdigit() else 0
                cards.append((ord(p[0]) - 48, ord(g[0]) - 48, card_id, t[-5] == "1",
                              t[-3] == "1", ord(t[-1]) - 48))
    return cards


def _digit(value):
    if not 0 <= value <= 9:
        raise ValueError("a layer or group is one digit")
    return str(value)


def _split(text, separator):
    """A stream's get-line split: nothing for an empty text, no item after a final separator."""
    items = text.split(separator)
    if items and items[-1] == "":
        items.pop()
    return items
