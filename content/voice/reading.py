#!/usr/bin/env python3
"""How her lines are read aloud: text -> word-level pinyin with tone numbers.

espeak-ng reads Chinese characters one by one and often picks the wrong
reading (睡覺 as shuì jué, 銀行 as yín xíng).  The voice is therefore given
pinyin instead, made here:

  1. the text is cleaned: the user's name (%s), stage directions in （…）,
     quotation marks and brackets go; times, dates, percentages and numbers
     become words (22:30 -> 二十二點三十分, 2點 -> 兩點);
  2. Chinese is cut into words with the project lexicon (the fewest words
     win) and every word gets its reading;
  3. Latin letters are spelled the way Chinese speakers say them
     (AB型 -> ei1 bi1 xing2);
  4. the tone changes of 一 and 不 are applied;
  5. the result is one line: words separated by spaces, the syllables of a
     word joined ("shui4jiao4"), punctuation and pauses kept as marks
     (， 。 ？ ！ for clauses, … for a long pause, ↓ for a line break,
     ～ for a short pause).

The lexicon is two files next to this one:
  lexicon.tsv        words and characters of the voiced lines with their
                     readings, taken from CC-CEDICT with Taiwan readings
                     (made by "reading.py lexicon", never edited by hand);
  lexicon-extra.tsv  our own entries, which win: the everyday reading of a
                     character with several, phrases the dictionary lacks
                     or reads otherwise (還給, 一行字, 數羊 …).

  reading.py lexicon CEDICT TSV...     rewrite lexicon.tsv from the voiced
                                       lines of the given tables and the
                                       dictionary file (cc-cedict's
                                       data/all.js, or a cedict_ts.u8)

("voices.py text TEXT" prints the reading of one line.)
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEXICON = os.path.join(HERE, "lexicon.tsv")
EXTRA = os.path.join(HERE, "lexicon-extra.tsv")

# Characters whose neutral tone stays neutral in Taiwan speech; elsewhere a
# dictionary's neutral tone (朋友 péng you) is read with the character's own
# tone (péng yǒu), as Taiwan speakers say it.
NEUTRAL = set("的了著嗎呢吧啊呀啦嘛囉們子麼個得地不兒哇")

# Characters whose "Taiwan pr." note in the dictionary holds in every word
# (星期 xīng qí, 休息 xiū xí, 認識 rèn shì, 檔案 dǎng àn); the notes of
# other characters are about one sense only (和 hàn as "and").
TW_EVERY_WORD = set("期寂息惜熄夕識突樸髮夾勁播檔結籠")

# Latin letters as Chinese speakers say them.
LETTERS = {
    "A": "ei1", "B": "bi1", "C": "xi1", "D": "di1", "E": "yi1", "F": "ai2fu1",
    "G": "ji1", "H": "ai1qu1", "I": "ai1", "J": "zhei1", "K": "kei1", "L": "ai2lou1",
    "M": "ai2mu1", "N": "en1", "O": "ou1", "P": "pi1", "Q": "kiu1", "R": "a1er2",
    "S": "ai2si1", "T": "ti1", "U": "you1", "V": "wei1", "W": "da2bu1liu1",
    "X": "ai2ke4si1", "Y": "wai1", "Z": "zei1",
}

DIGITS = "零一二三四五六七八九"
NUMERALS = set(DIGITS + "十百千萬兩")
# Counters after which 2 is 兩.
LIANG_BEFORE = set("點個次天年週位杯顆張件本隻條種台項分")
# 一 keeps its first tone after these (第一, 十一, 唯一, 萬一, 統一, 星期一).
YI_KEEP_AFTER = set("第十唯萬統期拜") | set(DIGITS)
# … and before these (一月, 一號, 一樓, 一一).
YI_KEEP_BEFORE = set("月號日樓") | set(DIGITS)

PAUSES = {"…": "…", "↓": "↓", "～": "～"}
CLAUSE = {"，": "，", "、": "，", "。": "。", "．": "。", "！": "！", "？": "？",
          "：": "，", "；": "，", ",": "，", ".": "。", "!": "！", "?": "？",
          ":": "，", ";": "，"}

SYLLABLE_RE = re.compile(r"[a-zü:]+[1-5]")


def is_han(ch):
    o = ord(ch)
    return 0x3400 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF


def tone(syllable):
    return int(syllable[-1])


# ---------------------------------------------------------------- lexicon

def read_lexicon(path):
    out = {}
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) < 2:
                raise SystemExit("%s:%d: a word and its reading are needed" % (path, n))
            word, syl = parts[0], parts[1].split()
            if len(syl) != len(word) or not all(SYLLABLE_RE.fullmatch(s) for s in syl):
                raise SystemExit("%s:%d: %r does not read %r syllable by syllable"
                                 % (path, n, parts[1], word))
            out[word] = syl
    return out


class Reader:
    def __init__(self, lexicon=None, extra=None):
        self.words = read_lexicon(LEXICON if lexicon is None else lexicon)
        self.words.update(read_lexicon(EXTRA if extra is None else extra))
        self.longest = max((len(w) for w in self.words), default=1)

    # -- cleaning -------------------------------------------------------

    @staticmethod
    def clean(raw):
        """The text as it is spoken: placeholders, stage directions,
        quotation marks and brackets gone, full-width letters and digits
        folded, times, dates and percentages in words."""
        t = re.sub(r"%[-+ 0-9.]*[sdcuxX]", "", raw.strip())
        t = t.replace("\\n", "↓")
        out = []
        for ch in t:
            o = ord(ch)
            if 0xFF10 <= o <= 0xFF19 or 0xFF21 <= o <= 0xFF3A or 0xFF41 <= o <= 0xFF5A:
                out.append(chr(o - 0xFEE0))
            elif ch in "（）":
                out.append("()"["（）".index(ch)])
            elif ch == "\u3000":
                out.append(" ")
            else:
                out.append(ch)
        t = "".join(out)
        t = re.sub(r"\([^()]*\)", " ", t)                      # stage directions
        t = re.sub(r"(\d{1,2}):(\d{2})",
                   lambda m: m.group(1) + "點" + ("" if m.group(2) == "00"
                                                  else str(int(m.group(2))) + "分"), t)
        t = re.sub(r"(\d+(?:\.\d+)?)%", r"百分之\1", t)
        t = re.sub(r"(?<![\d/])(\d{1,2})/(\d{1,2})(?![\d/])", r"\1月\2日", t)
        t = re.sub(r"(…+|\.{2,}|‥+|．{2,})", "…", t)
        t = re.sub(r"[~〜—―─－-]+", "～", t)
        t = re.sub(r"[「」『』〈〉《》【】〔〕()\[\]{}\"'“”‘’]", " ", t)
        t = re.sub(r"\d+", lambda m: Reader.number(m.group(0), t[m.end():m.end() + 1]), t)
        return t

    @staticmethod
    def number(digits, after):
        """Digits as Chinese numerals; a year is read digit by digit."""
        if len(digits) == 4 and after == "年" or len(digits) > 4 or (len(digits) > 1 and digits[0] == "0"):
            return "".join(DIGITS[int(d)] for d in digits)
        n = int(digits)
        if n == 2 and after in LIANG_BEFORE:
            return "兩"
        if n < 10:
            return DIGITS[n]
        out = ""
        units = [(1000, "千"), (100, "百"), (10, "十")]
        zero = False
        for value, name in units:
            d = n // value
            n %= value
            if d:
                if zero:
                    out += "零"
                    zero = False
                out += ("" if (value == 10 and d == 1 and not out) else DIGITS[d]) + name
            elif out:
                zero = True
        if n:
            out += ("零" if zero else "") + DIGITS[n]
        return out

    # -- words ----------------------------------------------------------

    def segment(self, run):
        """Cuts a run of Chinese characters into the fewest lexicon words
        (a character on its own always counts as one)."""
        n = len(run)
        best = [0] * (n + 1)
        step = [0] * (n + 1)
        for i in range(n - 1, -1, -1):
            best[i] = n + 1
            for j in range(min(n, i + self.longest), i, -1):   # longer first on a tie
                if (j == i + 1 or run[i:j] in self.words) and best[j] + 1 < best[i]:
                    best[i], step[i] = best[j] + 1, j
        out, i = [], 0
        while i < n:
            out.append(run[i:step[i]])
            i = step[i]
        return out

    def word_reading(self, word):
        if word in self.words:
            return list(self.words[word])
        return [self.words[ch][0] if ch in self.words else None for ch in word]

    def pieces(self, raw):
        """The reading as a list of pieces: (text, syllables) for a word,
        (mark, None) for punctuation and pauses.  A character the lexicon
        does not know has the syllable None."""
        t = self.clean(raw)
        out = []
        i = 0
        while i < len(t):
            ch = t[i]
            if is_han(ch):
                j = i
                while j < len(t) and is_han(t[j]):
                    j += 1
                for w in self.segment(t[i:j]):
                    out.append((w, self.word_reading(w)))
                i = j
            elif ch.isascii() and ch.isalpha():
                j = i
                while j < len(t) and t[j].isascii() and t[j].isalpha():
                    j += 1
                letters = t[i:j].upper()
                out.append((t[i:j], ["".join(LETTERS[c] for c in letters)]))
                i = j
            elif ch in PAUSES or ch in CLAUSE:
                mark = PAUSES.get(ch) or CLAUSE[ch]
                out.append((mark, None))
                i += 1
            else:
                i += 1
        self.sandhi(out)
        return out

    def base_tone(self, piece_text, k, syllable):
        """The tone a syllable carries before neutralisation."""
        if tone(syllable) != 5:
            return tone(syllable)
        ch = piece_text[k] if k < len(piece_text) else ""
        own = self.words.get(ch)
        return tone(own[0]) if own else 5

    def sandhi(self, pieces):
        """一 and 不: yi2/bu2 before a fourth tone, yi4 before the others;
        一 keeps its first tone in numbers, ordinals and dates and at the end
        of a clause."""
        flat = []       # (piece index, syllable index, character)
        for pi, (text, syl) in enumerate(pieces):
            if syl is None:
                flat.append((pi, None, text))
                continue
            if len(syl) == len(text):
                for k in range(len(syl)):
                    flat.append((pi, k, text[k]))
            else:
                flat.append((pi, 0, ""))
        for n, (pi, k, ch) in enumerate(flat):
            if k is None or ch not in "一不":
                continue
            syl = pieces[pi][1][k]
            if syl is None or syl[:-1] not in ("yi", "bu") or tone(syl) == 5:
                continue
            nxt = flat[n + 1] if n + 1 < len(flat) else None
            if nxt is None or nxt[1] is None:
                continue                                  # end of a clause
            nsyl = pieces[nxt[0]][1][nxt[1]]
            if nsyl is None:
                continue
            prev = flat[n - 1][2] if n > 0 and flat[n - 1][1] is not None else ""
            following = self.base_tone(pieces[nxt[0]][0], nxt[1], nsyl)
            if ch == "一":
                if prev in YI_KEEP_AFTER or nxt[2] in YI_KEEP_BEFORE or nxt[2] == "一":
                    new = "yi1"
                elif following == 4:
                    new = "yi2"
                elif following in (1, 2, 3):
                    new = "yi4"
                else:
                    new = syl
            else:
                new = "bu2" if following == 4 else "bu4"
            pieces[pi][1][k] = new

    def reading(self, raw):
        """The reading as one line (see the module's notes); None when the
        line says nothing."""
        words = []
        for text, syl in self.pieces(raw):
            if syl is None:
                words.append(text)
            else:
                words.append("".join(s if s else "?" for s in syl))
        line = " ".join(words)
        line = re.sub(r"([，。！？…↓～])( [，。！？…↓～])+", lambda m: m.group(0).replace(" ", ""), line)
        line = re.sub(r"^[ ，。！？…↓～]+", "", line).strip()
        if not re.search(r"[a-z]", line):
            return None
        return line

    def unknown(self, raw):
        """Characters of the text that the lexicon cannot read."""
        return sorted({text[k] if len(syl) == len(text) else text
                       for text, syl in self.pieces(raw) if syl
                       for k, s in enumerate(syl) if s is None})


# ---------------------------------------------------------------- making the lexicon

def load_cedict(path):
    """CC-CEDICT as {traditional: [(pinyin, english), ...]}, read from the
    cc-cedict package's data/all.js or from a cedict_ts.u8 file."""
    entries = {}
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith(".js"):
        data = json.loads(text[text.index("{"):].rstrip().rstrip(";"))
        for e in data["all"]:
            english = e[3] if isinstance(e[3], str) else "; ".join(e[3])
            entries.setdefault(e[0], []).append((e[2], english))
    else:
        for line in text.splitlines():
            m = re.match(r"^(\S+) \S+ \[([^\]]*)\] /(.*)/$", line)
            if m:
                entries.setdefault(m.group(1), []).append((m.group(2), m.group(3)))
    return entries


def normalise(pinyin):
    syl = pinyin.lower().replace("u:", "ü").split()
    return syl


def taiwan(english):
    m = re.search(r"Taiwan pr\. \[([^\]]*)\]", english)
    return normalise(m.group(1)) if m else None


def choose(word, options, use_taiwan=True):
    """The reading of a dictionary word: ordinary words before names and
    variants, full tones before neutral ones, the Taiwan reading when the
    entry gives one."""
    def rank(o):
        pinyin, english = o
        return (pinyin[:1].isupper(),
                bool(re.match(r"(old )?variant of|used in|surname", english)),
                normalise(pinyin).count("5") if True else 0)
    best = None
    for pinyin, english in sorted(options, key=rank):
        syl = normalise(pinyin)
        if len(syl) != len(word) or not all(SYLLABLE_RE.fullmatch(s) for s in syl):
            continue
        tw = taiwan(english) if use_taiwan else None
        if tw and len(tw) == len(word) and all(SYLLABLE_RE.fullmatch(s) for s in tw):
            syl = tw
        best = syl
        break
    return best


def wanted_words(dictionary, texts):
    """Every dictionary word inside the texts, and every character."""
    runs = set()
    for t in texts:
        runs.update(re.findall(r"[\u3400-\u9fff\uf900-\ufaff]+", Reader.clean(t)))
    wanted = set()
    for run in runs:
        for i in range(len(run)):
            for j in range(i + 1, min(len(run), i + 8) + 1):
                if run[i:j] in dictionary or j == i + 1:
                    wanted.add(run[i:j])
    return wanted


def make_lexicon(cedict_path, tables, out_path=LEXICON):
    sys.path.insert(0, HERE)
    import voices
    dictionary = load_cedict(cedict_path)
    wanted = wanted_words(dictionary, [text for _, text in voices.voiced_lines(tables)])
    chars = {}
    tw_chars = {}
    for w in wanted:
        if len(w) == 1 and w in dictionary:
            chars[w] = choose(w, dictionary[w], w in TW_EVERY_WORD)
            for pinyin, english in dictionary[w]:
                tw = taiwan(english)
                syl = normalise(pinyin)
                if tw and len(tw) == 1 and len(syl) == 1 and w in TW_EVERY_WORD:
                    tw_chars[(w, syl[0][:-1])] = tw[0]
    for w, syl in read_lexicon(EXTRA).items():
        if len(w) == 1:
            chars[w] = syl          # our everyday reading, also for restoring tones
    lines = []
    for w in sorted(wanted, key=lambda x: (len(x), x)):
        if w not in dictionary:
            continue
        syl = chars[w] if len(w) == 1 else choose(w, dictionary[w])
        if not syl:
            continue
        if len(w) > 1:
            fixed = []
            for ch, s in zip(w, syl):
                s = tw_chars.get((ch, s[:-1]), s)
                if s.endswith("5") and ch not in NEUTRAL and chars.get(ch):
                    own = chars[ch][0]
                    if own[:-1] == s[:-1]:
                        s = own
                fixed.append(s)
            syl = fixed
        lines.append("%s\t%s" % (w, " ".join(syl)))
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("# Words and characters of her voiced lines with their readings, from\n"
                "# CC-CEDICT (CC BY-SA 4.0, cc-cedict.org) with its Taiwan readings and\n"
                "# full tones where Taiwan speech has them.  Made by\n"
                "#   python3 content/voice/reading.py lexicon CEDICT TABLES...\n"
                "# Do not edit: our own readings go into lexicon-extra.tsv.\n")
        f.write("\n".join(lines) + "\n")
    print("%s: %d entries" % (out_path, len(lines)))


def main(argv):
    if len(argv) >= 4 and argv[1] == "lexicon":
        make_lexicon(argv[2], argv[3:])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
