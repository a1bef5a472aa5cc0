#!/usr/bin/env python3
"""The local game server: serves one scripted scenario on 127.0.0.1 for a bounded time.

Prints one line "PORT <n>" on stdout once the port is bound (followed by "ECHO <n>" with
--echo-port), then serves until --seconds have passed (or --connections sessions have ended)."""

import argparse
import os
import signal
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import scenarios  # noqa: E402
import server  # noqa: E402
import xmlcmd  # noqa: E402

DEFAULT_NAMES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "fixtures", "names.json")
VARIANTS = ["ok", "refused", "restricted", "newversion", "next"]


def int_list(text):
    try:
        return [int(x) for x in text.split(",") if x.strip() != ""]
    except ValueError:
        raise argparse.ArgumentTypeError("a comma-separated list of integers")


def badge_map(text):
    """ "none" (the lobby data carries no "badge") or name=count pairs, e.g. loc=4,spin=0."""
    if text == "none":
        return {}
    badges = {}
    for item in text.split(","):
        name, sep, value = item.partition("=")
        if not sep or not name.strip():
            raise argparse.ArgumentTypeError("none, or name=count pairs separated by commas")
        try:
            badges[name.strip()] = int(value)
        except ValueError:
            raise argparse.ArgumentTypeError("a badge count must be an integer")
    return badges


# The most commands whose batch still fits the client's 1 MiB receive buffer.
FLOOD_BATCH_MAX = 25000


def flood_batch(text):
    value = int(text)
    if not 1 <= value <= FLOOD_BATCH_MAX:
        raise argparse.ArgumentTypeError("between 1 and %d commands" % FLOOD_BATCH_MAX)
    return value


def seconds(text):
    value = float(text)
    if not 0 < value <= 3600:
        raise argparse.ArgumentTypeError("between 0 and 3600 seconds")
    return value


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--scenario", required=True, choices=sorted(scenarios.SCENARIOS))
    p.add_argument("--port", type=int, default=0, help="0 picks a free port")
    p.add_argument("--names", default=DEFAULT_NAMES, help="command-name table (JSON array)")
    p.add_argument("--seconds", type=seconds, default=60.0, help="stop after this long")
    p.add_argument("--log", default=None, help="log file (default: standard error)")
    p.add_argument("--connections", type=int, default=0,
                   help="stop once this many connections have ended (0: no limit)")
    p.add_argument("--read-timeout", type=seconds, default=10.0,
                   help="longest wait for the key request and the login")
    p.add_argument("--lenient-key", action="store_true",
                   help="answer a key request that no known key deciphers")
    g = p.add_argument_group("login and basic")
    g.add_argument("--variant", choices=VARIANTS, default="ok", help="the login reply's kind")
    g.add_argument("--message", default=None, help="the login reply's message")
    g.add_argument("--force", action="store_true", help="newversion: the update is forced")
    g.add_argument("--user", default=None, help="refuse logins of any other user")
    g.add_argument("--password", default=None, help="refuse logins with another password")
    g.add_argument("--home", type=int_list, default=None,
                   help="the configuration's home list, e.g. 7,0,8,1,2,0")
    g.add_argument("--badge", type=badge_map, default=None,
                   help='the lobby data\'s badge counts, e.g. loc=4,spin=0; "none" leaves "badge" out')
    g.add_argument("--signup-code", type=int, default=0, help="the sign-up reply's code")
    g.add_argument("--sms-port", default=None,
                   help="the password-help reply's SMS number (empty: none, so no SMS is sent)")
    g.add_argument("--drop-after", type=float, default=None,
                   help="close the first logged-in connection this many seconds after its login")
    g.add_argument("--notice", default=None,
                   help="login: send this server notice (frame type 2)")
    g.add_argument("--notice-at", choices=["key", "lobby"], default="lobby",
                   help="--notice right after the key frame, or after the lobby data")
    g = p.add_argument_group("table")
    g.add_argument("--seed", type=int, default=15, help="the shuffle's seed")
    g.add_argument("--bot-delay", type=float, default=0.3,
                   help="seconds a scripted player waits before it acts")
    g = p.add_argument_group("close")
    g.add_argument("--close-at", choices=["accept", "key", "login", "reply"], default="key")
    g = p.add_argument_group("flood")
    g.add_argument("--flood-batch", type=flood_batch, default=100,
                   help="commands in each frame (1 to %d)" % FLOOD_BATCH_MAX)
    g.add_argument("--flood-count", type=int, default=0,
                   help="close after this many commands (0: flood until the client stops)")
    g = p.add_argument_group("oversize")
    g.add_argument("--top-bit", action="store_true", help="announce a length with the top bit set")
    g.add_argument("--no-fill", dest="fill", action="store_false",
                   help="send only the header, no body bytes")
    g = p.add_argument_group("echo")
    g.add_argument("--echo-port", type=int, default=None,
                   help="also echo the latency probe on this port (0 picks a free one)")
    g.add_argument("--delay", type=int_list, default=None,
                   help="milliseconds before each echo, used in turn, e.g. 300,1500")
    opts = p.parse_args(argv)
    if not 0 <= opts.port <= 65535:
        p.error("--port must be 0 to 65535")
    if opts.echo_port is not None and not 0 <= opts.echo_port <= 65535:
        p.error("--echo-port must be 0 to 65535")
    return opts


def main(argv=None):
    opts = parse_args(sys.argv[1:] if argv is None else argv)
    try:
        names = xmlcmd.Names.from_file(opts.names)
        log = server.Log(opts.log)
    except (OSError, ValueError) as e:
        sys.stderr.write("devserver: %s\n" % e)
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        return server.Server(scenarios.SCENARIOS[opts.scenario], names, opts, log,
                             echo=scenarios.echo).run()
    except KeyboardInterrupt:
        return 0
    except OSError as e:  # the port could not be bound
        sys.stderr.write("devserver: %s\n" % e)
        return 2
    finally:
        log.close()


if __name__ == "__main__":
    sys.exit(main())
