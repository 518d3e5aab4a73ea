/* Voice bank 0: "WAVE" resources (complete RIFF WAVE files) named
 * "VOICES_" + voice code + "_WAV", plus the sound effects and jingles.
 *
 * The two name converters are kept for older hosts.  They read codes in the
 * Japanese code page (Shift-JIS), not in Big5: the program builds its voice
 * resource names with its own Big5 converter and never calls them. */
#include <stddef.h>
#include <string.h>

#include "pemi/resource_dir.h"

extern const PemiResourceDirectory pemi_bank_resources;

const PemiResourceDirectory *GetWaveHandle(void) { return &pemi_bank_resources; }

static int IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

/* Large enough for any code of the tables; callers normally pass their own. */
static char g_name[1024];
static char g_resName[1024];

/* Full-width 0-9 (0x824F-0x8258) and A-Z (0x8260-0x8279); anything else is
 * index 36, which comes out as '['. */
static int FullWidthIndex(unsigned char lead, unsigned char trail) {
    if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) return trail - 0x4F;
    if (lead == 0x82 && trail >= 0x60 && trail <= 0x79) return 10 + (trail - 0x60);
    return 36;
}

char *GetWaveResName(const char *code, char *out) {
    char *o = out ? out : g_resName;
    size_t n = 0;
    const size_t cap = out ? (size_t)-1 : sizeof g_resName;
    const char *prefix = "VOICES_";
    for (const char *p = prefix; *p && n + 1 < cap; ++p) o[n++] = *p;
    for (const unsigned char *s = (const unsigned char *)code; s && *s && n + 5 < cap;) {
        if (IsSjisLead(*s) && s[1]) {
            int i = FullWidthIndex(s[0], s[1]);
            o[n++] = (char)(i <= 9 ? '0' + i : 55 + i);
            s += 2;
        } else {
            o[n++] = (char)*s++;
        }
    }
    memcpy(o + n, "_WAV", 5);
    for (char *p = o; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = (char)(*p - 'a' + 'A');
    return o;
}

struct Kana {
    unsigned char lead, trail;
    const char *roman;
};

static const struct Kana kKana[] = {
    {0x82, 0xA0, "A"}, /* あ */
    {0x82, 0xA2, "I"}, /* い */
    {0x82, 0xA4, "U"}, /* う */
    {0x82, 0xA6, "E"}, /* え */
    {0x82, 0xA8, "O"}, /* お */
    {0x82, 0xA9, "KA"}, /* か */
    {0x82, 0xAB, "KI"}, /* き */
    {0x82, 0xAD, "KU"}, /* く */
    {0x82, 0xAF, "KE"}, /* け */
    {0x82, 0xB1, "KO"}, /* こ */
    {0x82, 0xB3, "SA"}, /* さ */
    {0x82, 0xB5, "SI"}, /* し */
    {0x82, 0xB7, "SU"}, /* す */
    {0x82, 0xB9, "SE"}, /* せ */
    {0x82, 0xBB, "SO"}, /* そ */
    {0x82, 0xBD, "TA"}, /* た */
    {0x82, 0xBF, "TI"}, /* ち */
    {0x82, 0xC2, "TU"}, /* つ */
    {0x82, 0xC4, "TE"}, /* て */
    {0x82, 0xC6, "TO"}, /* と */
    {0x82, 0xC8, "NA"}, /* な */
    {0x82, 0xC9, "NI"}, /* に */
    {0x82, 0xCA, "NU"}, /* ぬ */
    {0x82, 0xCB, "NE"}, /* ね */
    {0x82, 0xCC, "NO"}, /* の */
    {0x82, 0xCD, "HA"}, /* は */
    {0x82, 0xD0, "HI"}, /* ひ */
    {0x82, 0xD3, "HU"}, /* ふ */
    {0x82, 0xD6, "HE"}, /* へ */
    {0x82, 0xD9, "HO"}, /* ほ */
    {0x82, 0xDC, "MA"}, /* ま */
    {0x82, 0xDD, "MI"}, /* み */
    {0x82, 0xDE, "MU"}, /* む */
    {0x82, 0xDF, "ME"}, /* め */
    {0x82, 0xE0, "MO"}, /* も */
    {0x82, 0xE2, "YA"}, /* や */
    {0x82, 0xE4, "YU"}, /* ゆ */
    {0x82, 0xE6, "YO"}, /* よ */
    {0x82, 0xE7, "RA"}, /* ら */
    {0x82, 0xE8, "RI"}, /* り */
    {0x82, 0xE9, "RU"}, /* る */
    {0x82, 0xEA, "RE"}, /* れ */
    {0x82, 0xEB, "RO"}, /* ろ */
    {0x82, 0xED, "WA"}, /* わ */
    {0x82, 0xF0, "WO"}, /* を */
    {0x82, 0xF1, "NN"}, /* ん */
    {0x82, 0x9F, "A"}, /* ぁ */
    {0x82, 0xA1, "I"}, /* ぃ */
    {0x82, 0xA3, "U"}, /* ぅ */
    {0x82, 0xA5, "E"}, /* ぇ */
    {0x82, 0xA7, "O"}, /* ぉ */
    {0x82, 0xC1, "TU"}, /* っ */
    {0x82, 0xE1, "YA"}, /* ゃ */
    {0x82, 0xE3, "YU"}, /* ゅ */
    {0x82, 0xE5, "YO"}, /* ょ */
    {0x83, 0x41, "A"}, /* ア */
    {0x83, 0x43, "I"}, /* イ */
    {0x83, 0x45, "U"}, /* ウ */
    {0x83, 0x47, "E"}, /* エ */
    {0x83, 0x49, "O"}, /* オ */
    {0x83, 0x4A, "KA"}, /* カ */
    {0x83, 0x4C, "KI"}, /* キ */
    {0x83, 0x4E, "KU"}, /* ク */
    {0x83, 0x50, "KE"}, /* ケ */
    {0x83, 0x52, "KO"}, /* コ */
    {0x83, 0x54, "SA"}, /* サ */
    {0x83, 0x56, "SI"}, /* シ */
    {0x83, 0x58, "SU"}, /* ス */
    {0x83, 0x5A, "SE"}, /* セ */
    {0x83, 0x5C, "SO"}, /* ソ */
    {0x83, 0x5E, "TA"}, /* タ */
    {0x83, 0x60, "TI"}, /* チ */
    {0x83, 0x63, "TU"}, /* ツ */
    {0x83, 0x65, "TE"}, /* テ */
    {0x83, 0x67, "TO"}, /* ト */
    {0x83, 0x69, "NA"}, /* ナ */
    {0x83, 0x6A, "NI"}, /* ニ */
    {0x83, 0x6B, "NU"}, /* ヌ */
    {0x83, 0x6C, "NE"}, /* ネ */
    {0x83, 0x6D, "NO"}, /* ノ */
    {0x83, 0x6E, "HA"}, /* ハ */
    {0x83, 0x71, "HI"}, /* ヒ */
    {0x83, 0x74, "HU"}, /* フ */
    {0x83, 0x77, "HE"}, /* ヘ */
    {0x83, 0x7A, "HO"}, /* ホ */
    {0x83, 0x7D, "MA"}, /* マ */
    {0x83, 0x7E, "MI"}, /* ミ */
    {0x83, 0x80, "MU"}, /* ム */
    {0x83, 0x81, "ME"}, /* メ */
    {0x83, 0x82, "MO"}, /* モ */
    {0x83, 0x84, "YA"}, /* ヤ */
    {0x83, 0x86, "YU"}, /* ユ */
    {0x83, 0x88, "YO"}, /* ヨ */
    {0x83, 0x89, "RA"}, /* ラ */
    {0x83, 0x8A, "RI"}, /* リ */
    {0x83, 0x8B, "RU"}, /* ル */
    {0x83, 0x8C, "RE"}, /* レ */
    {0x83, 0x8D, "RO"}, /* ロ */
    {0x83, 0x8F, "WA"}, /* ワ */
    {0x83, 0x92, "WO"}, /* ヲ */
    {0x83, 0x93, "NN"}, /* ン */
    {0x83, 0x40, "A"}, /* ァ */
    {0x83, 0x42, "I"}, /* ィ */
    {0x83, 0x44, "U"}, /* ゥ */
    {0x83, 0x46, "E"}, /* ェ */
    {0x83, 0x48, "O"}, /* ォ */
    {0x83, 0x62, "TU"}, /* ッ */
    {0x83, 0x83, "YA"}, /* ャ */
    {0x83, 0x85, "YU"}, /* ュ */
    {0x83, 0x87, "YO"}, /* ョ */
};

char *GetWaveName(const char *code, char *out) {
    char *o = out ? out : g_name;
    const size_t cap = out ? (size_t)-1 : sizeof g_name;
    size_t n = 0;
    for (const unsigned char *s = (const unsigned char *)code; s && *s;) {
        if (IsSjisLead(*s) && s[1]) {
            for (size_t k = 0; k < sizeof kKana / sizeof kKana[0]; ++k) {
                if (kKana[k].lead == s[0] && kKana[k].trail == s[1]) {
                    for (const char *r = kKana[k].roman; *r && n + 1 < cap; ++r) o[n++] = *r;
                    break;
                }
            }
            s += 2;
        } else {
            if (*s >= 0x41 && *s <= 0x7F && n + 1 < cap) o[n++] = (char)*s;
            ++s;
        }
    }
    o[n] = 0;
    return o;
}
