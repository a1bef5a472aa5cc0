"""XML commands: one element per command, named by the command-name table.

A command is written as <cmd name="NAME" key="value" ... />. A batch is a root element with no
name attribute holding command elements; a reader flattens every element after the first into a
child of the first, whatever the nesting, as the client does.
"""

import json
import xml.parsers.expat


class Names:
    """The command-name table: index = command id."""

    def __init__(self, names):
        self.names = [str(n) for n in names]
        self.by_name = {}
        for i, n in enumerate(self.names):
            self.by_name[n] = i  # a repeated name maps to its last index

    @classmethod
    def from_file(cls, path):
        with open(path, "r", encoding="utf-8") as f:
            data = json.load(f)
        if not isinstance(data, list):
            raise ValueError("%s: the name table is a JSON array" % path)
        return cls(data)

    def id_of(self, name):
        """The command id of a name; 0 for a name not in the table."""
        return self.by_name.get(name, 0)

    def name_of(self, command_id):
        """The name of an id; an unknown id writes as the name of id 0."""
        if 0 <= command_id < len(self.names):
            return self.names[command_id]
        return self.names[0] if self.names else ""

    def known(self, name):
        return name in self.by_name


class Command:
    def __init__(self, command_id=-1, attrs=None, delay=None, children=None, name=None):
        self.id = command_id
        self.attrs = dict(attrs or {})
        self.delay = delay  # milliseconds, or None when the element has no delay attribute
        self.children = list(children or [])
        self.name = name  # the name text as it came in (None for a nameless element)

    def get(self, key, default=""):
        return self.attrs.get(key, default)

    def get_int(self, key, default=0):
        try:
            return int(self.attrs.get(key, default))
        except (TypeError, ValueError):
            return default

    def __repr__(self):
        return "Command(%d, %r, delay=%r, children=%d)" % (
            self.id,
            self.attrs,
            self.delay,
            len(self.children),
        )


# Whitespace is written as character references too, so that a value survives the attribute
# normalisation of the reader unchanged.
_ESCAPES = {
    "&": "&amp;",
    "<": "&lt;",
    ">": "&gt;",
    '"': "&quot;",
    "\t": "&#9;",
    "\n": "&#10;",
    "\r": "&#13;",
}


def escape(value):
    return "".join(_ESCAPES.get(c, c) for c in str(value))


def _element(cmd, names, name_attr=True, close=True):
    parts = ["<cmd"]
    if name_attr:
        parts.append(' name="%s"' % escape(names.name_of(cmd.id)))
    if cmd.delay is not None:
        parts.append(' delay="%d"' % int(cmd.delay))
    for key, value in cmd.attrs.items():
        if key in ("name", "delay"):
            raise ValueError("'%s' is not a plain attribute" % key)
        parts.append(' %s="%s"' % (key, escape(value)))
    parts.append(" />" if close else ">")
    return "".join(parts)


def pack(cmd, names):
    """One command line. Children (a list reply's rows) are written inside it as nameless
    elements; their own children are not written."""
    if not cmd.children:
        return _element(cmd, names)
    rows = "".join(_element(c, names, name_attr=False) for c in cmd.children)
    return "%s%s</cmd>" % (_element(cmd, names, close=False), rows)


def pack_batch(cmds, names, tag="cmds"):
    """A nameless root holding the commands, which the client queues one by one."""
    return "<%s>%s</%s>" % (tag, "".join(pack(c, names) for c in cmds), tag)


def parse(text, names):
    """The root Command of a text, with every later element as its child; None when the text
    holds no element or is not well-formed."""
    if isinstance(text, str):
        text = text.encode("utf-8")
    elements = []

    def start(tag, attributes):
        cmd = Command()
        for key, value in attributes.items():
            if key == "name":
                cmd.name = value
                cmd.id = names.id_of(value)
            elif key == "delay":
                try:
                    cmd.delay = int(value)
                except ValueError:
                    cmd.delay = 0
            else:
                cmd.attrs[key] = value
        elements.append(cmd)

    def refuse_entity(*_):
        # A command never declares entities; refusing them keeps expansion bounded.
        raise ValueError("entity declaration")

    parser = xml.parsers.expat.ParserCreate()
    parser.StartElementHandler = start
    parser.EntityDeclHandler = refuse_entity
    try:
        parser.Parse(text, True)
    except (xml.parsers.expat.ExpatError, ValueError):
        return None
    if not elements:
        return None
    root = elements[0]
    root.children = elements[1:]
    return root
