#!/usr/bin/env python3
"""The shared tables read by the content tools agree with the cases the
program's own test reads too (content/tables/agreement.tsv)."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import pemitables  # noqa: E402


def cases(kind):
    path = os.path.join(pemitables.TABLES, "agreement.tsv")
    with open(path, encoding="utf-8") as f:
        rows = [l.rstrip("\n").split("\t") for l in f if l.strip() and not l.startswith("#")]
    return [r for r in rows[1:] if r[0] == kind]


class Tables(unittest.TestCase):
    def test_folding(self):
        for _, text, limit, folded in cases("fold"):
            self.assertEqual(pemitables.fold_width(text, int(limit)), folded, text)

    def test_reaction_names(self):
        for row in cases("reaction"):
            name, index = row[1], int(row[2])
            self.assertEqual(pemitables.reaction_index(name), None if index < 0 else index, name)

    def test_expression_table(self):
        table = pemitables.expressions()
        self.assertEqual([i for i, _, _ in table], list(range(len(table))))
        kinds = [k for _, _, k in table]
        self.assertEqual(kinds[0], "hidden")
        self.assertEqual(set(kinds[1:36]), {"expression"})
        for on, plays in pemitables.expression_pairs("gesture"):
            self.assertTrue(1 <= on <= 35 and kinds[plays].startswith("gesture"), (on, plays))
        for on, plays in pemitables.expression_pairs("blink"):
            self.assertEqual(kinds[plays], "blink", (on, plays))

    def test_field_tokeniser(self):
        self.assertEqual(pemitables.split_fields('a\t"b"\t\t'), ["a", "b", ""])
        self.assertEqual(pemitables.split_fields('"\tx'), ["", "x"])
        self.assertEqual(pemitables.split_fields(""), [])


if __name__ == "__main__":
    unittest.main()
