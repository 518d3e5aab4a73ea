#!/usr/bin/env python3
"""Writes the program's C++ view of the shared tables.

    gen_cpp.py OUTDIR

OUTDIR/expression_data.inc  the initialisers of the expression table and of
                            its gesture and blink pairs;
OUTDIR/reaction_data.inc    the reaction words in Big5 with their first
                            expression and count.
Files are rewritten only when their text changes (no needless rebuilds).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import pemitables  # noqa: E402

KINDS = {"hidden": "Hidden", "expression": "Expression", "gesture-long": "GestureLong",
         "gesture-slow-short": "GestureSlowShort", "blink": "Blink"}


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".part", path)


def big5_literal(word):
    return '"' + "".join("\\x%02X" % b for b in word.encode("cp950")) + '"'


def main(outdir):
    os.makedirs(outdir, exist_ok=True)
    head = "// Generated from content/tables by tools/pemitables/gen_cpp.py; do not edit.\n"
    exprs = pemitables.expressions()
    for n, (index, _, _) in enumerate(exprs):
        if index != n:
            raise SystemExit("expressions.tsv: index %d on row %d" % (index, n))
    lines = [head, "#define PEMI_EXPRESSION_COUNT %d\n" % len(exprs), "#define PEMI_EXPRESSION_TABLE \\\n"]
    lines += ['    {"%s", ExpressionKind::%s}, \\\n' % (stem, KINDS[kind]) for _, stem, kind in exprs]
    lines.append("\n")
    for kind, macro in (("gesture", "PEMI_GESTURE_PAIRS"), ("blink", "PEMI_BLINK_PAIRS")):
        lines.append("#define %s \\\n" % macro)
        lines += ["    {%d, %d}, \\\n" % pair for pair in pemitables.expression_pairs(kind)]
        lines.append("\n")
    write_if_changed(os.path.join(outdir, "expression_data.inc"), "".join(lines))

    lines = [head, "#define PEMI_REACTION_WORDS \\\n"]
    for word, (first, count) in pemitables.reaction_words().items():
        lines.append("    {%s, %d, %d}, /* %s */ \\\n" % (big5_literal(word), first, count, word))
    lines.append("\n")
    write_if_changed(os.path.join(outdir, "reaction_data.inc"), "".join(lines))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    main(sys.argv[1])
