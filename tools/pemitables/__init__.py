"""Pemi's shared tables and table readers, for every content tool.

One place for what the program and the checks must agree on:
  * the field tokeniser of the text tables (TAB separated, no field after a
    trailing TAB, a field in double quotes loses them);
  * the width folding of keys and voice codes (full-width letters and digits
    read as ASCII, stopping at the first character that is neither);
  * the reaction names (content/tables/reactions.tsv) and the expression table
    with its gesture and blink pairs (content/tables/expressions.tsv,
    expression_pairs.tsv), which the program's build also turns into C++.
"""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLES = os.path.join(ROOT, "content", "tables")

FULL_DIGITS = "０１２３４５６７８９"


def split_fields(row):
    """The field tokeniser: TAB separated, no field after a trailing TAB, a
    field wrapped in double quotes loses them (a lone quote is empty)."""
    if row == "":
        return []
    fields = row.split("\t")
    if len(fields) > 1 and fields[-1] == "":
        fields.pop()
    out = []
    for f in fields:
        if len(f) >= 2 and f[0] == '"' and f[-1] == '"':
            f = f[1:-1]
        elif f == '"':
            f = ""
        out.append(f)
    return out


def read_rows(path):
    """(line number, fields) of every non-empty row of a UTF-8 table."""
    with open(path, encoding="utf-8-sig") as f:
        text = f.read()
    rows = []
    for n, line in enumerate(re.split(r"\r\n|\r|\n", text), 1):
        if line:
            rows.append((n, split_fields(line)))
    return rows


def fold_width(text, limit):
    """The key folding of the table reader: at most `limit` characters,
    full-width letters and digits as ASCII, up to the first character that is
    neither."""
    out = []
    for ch in text:
        if len(out) >= limit:
            break
        o = ord(ch)
        if 0x30 <= o <= 0x5A or 0x61 <= o <= 0x7A:
            out.append(ch)
        elif 0xFF10 <= o <= 0xFF19 or 0xFF21 <= o <= 0xFF3A or 0xFF41 <= o <= 0xFF5A:
            out.append(chr(o - 0xFEE0))
        else:
            break
    return "".join(out)


def _table(name):
    """Rows of one of content/tables/NAME.tsv without its comments and header."""
    rows = []
    with open(os.path.join(TABLES, name + ".tsv"), encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]
    for line in lines[1:]:
        rows.append(line.split("\t"))
    return rows


def reaction_words():
    """word -> (first expression index, count), in the order they are tried."""
    return {w: (int(first), int(count)) for w, first, count in _table("reactions")}


def _tail_number(tail):
    """The number ending a reaction name: two ASCII digits, one ASCII digit
    or one full-width digit; None otherwise."""
    if len(tail) == 2 and tail.isascii() and tail.isdigit():
        return int(tail)
    if len(tail) == 1 and tail.isascii() and tail.isdigit():
        return int(tail)
    if len(tail) == 1 and tail in FULL_DIGITS:
        return FULL_DIGITS.index(tail)
    return None


def reaction_index(name):
    """The expression a reaction name shows (1..35), or None."""
    for word, (first, count) in reaction_words().items():
        if name.startswith(word) and len(name) > len(word):
            n = _tail_number(name[len(word):])
            if n is not None and 1 <= n <= count:
                return first + n - 1
    return None


def expressions():
    """[(index, picture stem, kind)] with kinds hidden, expression,
    gesture-long, gesture-slow-short, blink."""
    return [(int(i), stem, kind) for i, stem, kind in _table("expressions")]


def expression_pairs(kind):
    """[(on, plays)] of kind "gesture" or "blink", in the order tried."""
    return [(int(on), int(plays)) for k, on, plays in _table("expression_pairs") if k == kind]
