#!/usr/bin/env python3
"""Writes the seed corpora of secret_store_fuzz, cache_index_fuzz, settings_fuzz and
text_wrap_fuzz.

A secret_store seed is the entries of the sealed file (each a 4-byte little-endian length and
the key, then the same for the value); a cache_index seed is an index file (little-endian ints,
strings as a 2-byte length and the bytes); a settings seed is a settings file; a text_wrap seed is
a font-size byte, a 2-byte width in eighths, then the text (top bit of the first byte: two raw
floats instead).
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


def field(data):
    return struct.pack("<I", len(data)) + data


def entries(pairs):
    return b"".join(field(k) + field(v) for k, v in pairs)


def secret_seeds():
    login = entries([(b"a", b"1"), (b"password", b"s3cret")])
    return {
        "empty": b"",
        "login": login,
        "empty_key": entries([(b"", b"token")]),
        "cut_value": login[:-3],
        "cut_length": login + b"\x05\x00",
        "length_past_end": field(b"a") + b"\xff\xff\xff\xff",
        "repeated_key": entries([(b"a", b"1"), (b"a", b"2")]),
        "sealed_header": b"VXS1" + bytes(24) + bytes(16) + login,
    }


def record(cache_id, version, size, time):
    raw = version.encode("utf-8")
    return struct.pack("<iH", cache_id, len(raw)) + raw + struct.pack("<ii", size, time)


def index(records, version=6, count=None):
    count = len(records) if count is None else count
    return struct.pack("<ii", version, count) + b"".join(records)


def cache_seeds():
    two = [record(0, "1", 3, 100), record(1, "v2", 7, 200)]
    many = [record(i, str(i), 3, i) for i in range(-10, 110)]
    return {
        "empty": b"",
        "two": index(two),
        "all_listed": index([record(-7, "x", 3, 5)] + two),
        "old_version": index(two, version=5),
        "count_past_end": index(two, count=1000),
        "negative_count": index(two, count=-1),
        "negative_size": index([record(1, "a", -3, 0)]),
        "cut_string": index(two)[:-9],
        "string_past_end": struct.pack("<iii", 6, 1, 1) + b"\xff\x7f",
        "repeated_id": index([record(1, "a", 3, 1), record(1, "b", 3, 2)]),
        "version_minus_two": index([record(0, "-2", 3, 1), record(1, "-2", 9, 2)]),
        "all_dropped_at_look_up": index([record(0, "-2", 9, 1)]),
        "trimmed": index(many),
        "header_only": struct.pack("<i", 6),
    }


def settings_seeds():
    return {
        "empty": b"",
        "every_type": b"b\ta\t1\ni\tb\t-42\nf\ta\t0.5\ns\tname\tplayer1\n",
        "escapes": b"s\tk\\tey\\\\\tline\\none\\ttab\\\\\n",
        "trailing_backslash": b"s\ta\tvalue\\\n",
        "bad_lines": b"x\ta\t1\nsa\t1\ns\tnokey\n\t\t\nbb\ta\t1\n",
        "crlf": b"i\ta\t7\r\ns\tb\ttext\r\n",
        "no_final_newline": b"i\ta\t2147483648",
        "floats": b"f\ta\tnan\nf\tb\t1e999\nf\t\t-0x1p3\n",
        "repeated_key": b"s\ta\tfirst\ni\ta\t2\n",
        "raw_tab_in_value": b"s\ta\tone\ttwo\n",
    }


def wrap(font, width_eighths, text):
    return bytes([font]) + struct.pack("<H", width_eighths) + text


def floats(font, width, text):
    return b"\x80" + struct.pack("<ff", font, width) + text


def text_seeds():
    inf = float("inf")
    words = "Chúc mừng bạn đã thắng ván bài này".encode("utf-8")
    return {
        "empty": wrap(15, 800, b""),
        "no_width": wrap(15, 0, b"one two\nthree"),
        "words": wrap(15, 800, words),
        "long_word": wrap(9, 80, b"x" * 300),
        "exact_fit": wrap(9, 8 * 60, b"aaaaaaaaaa bbbbbbbbbb cccccccccc"),
        "spaces": wrap(0, 40, b"   a   b    \n   \n\n  "),
        "invalid_utf8": wrap(20, 200, b"\xc3\x28 \xe2\x82 \xf0\x9f\x98 \xed\xa0\x80 \xff\xfe ok"),
        "wide_letters": wrap(30, 100, "ĐẠI GIA ỦY NHIỆM".encode("utf-8") * 4),
        "nan": floats(float("nan"), 100.0, words),
        "infinities": floats(inf, inf, words),
        "infinite_width": floats(12.0, inf, words),
        "huge_width": floats(1e-30, 3e38, b"y" * 200),
        "tiny_font": floats(1.4e-45, 1e-40, b"z" * 200),
        "negative": floats(-12.0, -5.0, words),
    }


write("secret_store_fuzz", secret_seeds())
write("cache_index_fuzz", cache_seeds())
write("settings_fuzz", settings_seeds())
write("text_wrap_fuzz", text_seeds())
