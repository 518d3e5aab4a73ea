#!/usr/bin/env python3
"""Tests of how a line is read for the voice (content/voice/reading.py and the
SSML that speak.py makes of a reading), on a small lexicon of their own so
the rules are tested, not the dictionary."""
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "content", "voice"))
from reading import Reader, read_lexicon  # noqa: E402
import speak  # noqa: E402

LEXICON = """\
# test lexicon
一\tyi1
不\tbu4
是\tshi4
要\tyao4
起\tqi3
天\ttian1
個\tge4
人\tren2
第\tdi4
點\tdian3
月\tyue4
號\thao4
日\tri4
二\ter4
十\tshi2
三\tsan1
兩\tliang3
分\tfen1
百\tbai3
零\tling2
五\twu3
之\tzhi1
年\tnian2
我\two3
去\tqu4
好\thao3
型\txing2
睡\tshui4
覺\tjue2
睡覺\tshui4 jiao4
了\tle5
行\txing2
銀行\tyin2 hang2
還\thai2
給\tgei3
還給\thuan2 gei3
你\tni3
重\tzhong4
新\txin1
重新\tchong2 xin1
新選\txin1 xuan3
選\txuan3
一起\tyi1 qi3
"""


class ReadingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        lex = os.path.join(cls.dir.name, "lexicon.tsv")
        empty = os.path.join(cls.dir.name, "extra.tsv")
        with open(lex, "w", encoding="utf-8") as f:
            f.write(LEXICON)
        open(empty, "w").close()
        cls.reader = Reader(lex, empty)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def read(self, text):
        return self.reader.reading(text)

    def test_words_win_over_characters(self):
        cases = [
            ("我睡覺了。", "wo3 shui4jiao4 le5 。"),
            ("銀行", "yin2hang2"),
            ("還給你", "huan2gei3 ni3"),
            ("重新選", "chong2xin1 xuan3"),          # the fewest words; the longer first on a tie
        ]
        for text, want in cases:
            self.assertEqual(self.read(text), want, text)

    def test_tone_changes_of_yi_and_bu(self):
        cases = [
            ("一起", "yi4qi3"),                 # before a third tone
            ("一天", "yi4 tian1"),              # before a first tone
            ("一個人", "yi2 ge4 ren2"),          # before a fourth tone
            ("第一天", "di4 yi1 tian1"),         # ordinal
            ("十一點", "shi2 yi1 dian3"),        # a number
            ("一月一號", "yi1 yue4 yi1 hao4"),   # a date
            ("我要一。", "wo3 yao4 yi1 。"),     # end of a clause
            ("不是", "bu2 shi4"),
            ("不好", "bu4 hao3"),
            ("我不去", "wo3 bu2 qu4"),
        ]
        for text, want in cases:
            self.assertEqual(self.read(text), want, text)

    def test_cleaning(self):
        cases = [
            ("（小小聲）我好。", "wo3 hao3 。"),           # stage directions are not read
            ("（啪！）……我好！", "wo3 hao3 ！"),
            ("%s我好", "wo3 hao3"),                          # the user's name is left out
            ("「我」好", "wo3 hao3"),                        # quotation marks are not read
            ("AB型", "ei1bi1 xing2"),                        # letters as Chinese speakers say them
            ("Ｏ型", "ou1 xing2"),
            ("22:30", "er4 shi2 er4 dian3 san1 shi2 fen1"),
            ("2:00", "liang3 dian3"),                        # two o'clock is 兩點
            ("3/5", "san1 yue4 wu3 ri4"),
            ("50%", "bai3 fen1 zhi1 wu3 shi2"),
            ("2001年", "er4 ling2 ling2 yi1 nian2"),         # a year digit by digit
            ("105", "yi4 bai3 ling2 wu3"),
            ("我↓好……好～好", "wo3 ↓ hao3 … hao3 ～ hao3"),
            ("……", None),                                  # a line of dots says nothing
        ]
        for text, want in cases:
            self.assertEqual(self.read(text), want, text)

    def test_unknown_characters_are_reported(self):
        self.assertEqual(self.reader.unknown("我喜歡你"), ["喜", "歡"])
        self.assertIn("?", self.read("我喜歡你"))

    def test_lexicon_rows_must_read_every_character(self):
        bad = os.path.join(self.dir.name, "bad.tsv")
        with open(bad, "w", encoding="utf-8") as f:
            f.write("睡覺\tshui4\n")
        with self.assertRaises(SystemExit):
            read_lexicon(bad)

    def test_ssml_of_a_reading(self):
        self.assertEqual(speak.speech_text("wo3 hao3 ， ni3 ne5 ？"), "<speak>wo3 hao3, ni3 ne5?</speak>")
        self.assertEqual(speak.speech_text("wo3 … hao3 ↓ le5 。"),
                         '<speak>wo3 <break time="380ms"/> hao3 <break time="260ms"/> le5.</speak>')
        self.assertIsNone(speak.speech_text("…"))


if __name__ == "__main__":
    unittest.main()
