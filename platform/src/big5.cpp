/*
 * Converts between Big5 text, handled by iconv as CP950, and UTF-8, with two conventions layered
 * on iconv. The pair 0x81 0x40 always stands for U+3000, and a lead/trail pair that iconv refuses
 * travels as a private-use code point at 0xF0000 + (lead << 8 | trail), so its bytes survive a
 * round trip. Big5ToUtf8 splits the text at each 0x81 0x40 and passes the runs between them to
 * DecodeRun; Utf8ToBig5 sends ordinary runs through iconv and writes those special code points
 * back as bytes by hand. Each thread opens one converter per direction and resets it before every
 * use.
 */
#include "pemi/big5.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>

namespace pemi {
namespace {

constexpr char32_t kWideSpace = 0x3000;
// A pair becomes 0xF0000 + lead × 256 + trail, e.g. lead 0x81 and trail 0x41 give U+F8141.
constexpr char32_t kPrivateBase = 0xF0000;

// Big5 trail bytes fall in 0x40–0x7E or 0xA1–0xFE.
bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE); }

// Standard UTF-8, 1 to 4 bytes by size of value, e.g. U+3000 becomes E3 80 80.
void AppendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 code point at s[i]; returns its length, 0 when invalid.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t *cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len;
    char32_t v;
    if (c < 0x80) { *cp = c; return 1; }
    if ((c & 0xE0) == 0xC0) { len = 2; v = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; v = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; v = c & 0x07; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        v = (v << 6) | (t & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, values above U+10FFFF and surrogates, e.g. C0 80 decodes to 0, below
    // the two-byte minimum 0x80.
    if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    *cp = v;
    return len;
}

// One converter per direction, opened on first use.  Everything runs on the
// user-interface thread or in the build tools, but thread_local keeps the
// codec safe anywhere.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {
        // Without the codec no text can be converted, so start-up aborts with a message.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "pemi: the C library cannot convert %s to %s (glibc gconv modules missing?)\n", from, to);
            std::abort();
        }
    }
    ~Converter() { iconv_close(cd_); }
    iconv_t get() {
        // Null arguments reset the state, so nothing left by an earlier, possibly failed,
        // conversion carries over.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset shift state
        return cd_;
    }

private:
    iconv_t cd_;
};

iconv_t Decoder() {
    // Each thread opens its own converter on first call; it is closed when the thread ends.
    thread_local Converter c("UTF-8", "CP950");
    return c.get();
}
iconv_t Encoder() {
    thread_local Converter c("CP950", "UTF-8");
    return c.get();
}

// Converts a run of Big5 that holds no 0x81 0x40; appends UTF-8 to out.
void DecodeRun(std::string_view run, std::string &out, bool &ok) {
    iconv_t cd = Decoder();
    char *in = const_cast<char *>(run.data());
    size_t inLeft = run.size();
    char buf[1024];
    // iconv stops on a full buffer (E2BIG: keep the output and go on) or on a bad sequence. A
    // refused pair shaped as lead plus trail becomes its private-use code point; anything else,
    // including a lead byte cut off at the end (EINVAL), becomes U+FFFD and clears `ok`.
    while (inLeft > 0) {
        char *o = buf;
        size_t oLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<size_t>(o - buf));
        // Any result other than -1 means the whole run was consumed.
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        const unsigned char c0 = static_cast<unsigned char>(in[0]);
        if (errno == EILSEQ && IsLeadByte(c0) && inLeft >= 2 && IsTrailByte(static_cast<unsigned char>(in[1]))) {
            AppendUtf8(out, kPrivateBase + (char32_t(c0) << 8 | static_cast<unsigned char>(in[1])));
            in += 2;
            inLeft -= 2;
        } else {
            // A lone byte that no character starts with, or a lead byte cut
            // off at the end of the text or followed by a non-trail byte.
            AppendUtf8(out, 0xFFFD);
            ok = false;
            in += 1;
            inLeft -= 1;
        }
    }
}

// Whether the converter reads these two bytes as a character of its own
// (so that a private-use character standing for them would come back as
// another character).
bool KnownCode(unsigned char lead, unsigned char trail) {
    // Counted as known because this pair is always written as U+3000.
    if (lead == 0x81 && trail == 0x40) return true;  // the wide space
    char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char *in = bytes;
    size_t inLeft = sizeof bytes;
    char buf[8];
    char *o = buf;
    size_t oLeft = sizeof buf;
    // Success means iconv has a character of its own for the pair.
    return iconv(Decoder(), &in, &inLeft, &o, &oLeft) != static_cast<size_t>(-1);
}

}  // namespace

std::string Big5ToUtf8(std::string_view big5, bool *ok) {
    std::string out;
    out.reserve(big5.size() * 3 / 2 + 4);
    bool good = true;
    size_t runStart = 0;
    size_t i = 0;
    // Stepping by CharLength checks for 0x81 0x40 only where a character starts. An empty text
    // decodes to an empty string with *ok true.
    while (i < big5.size()) {
        unsigned char c = static_cast<unsigned char>(big5[i]);
        if (c == 0x81 && i + 1 < big5.size() && static_cast<unsigned char>(big5[i + 1]) == 0x40) {
            DecodeRun(big5.substr(runStart, i - runStart), out, good);
            AppendUtf8(out, kWideSpace);
            i += 2;
            runStart = i;
            continue;
        }
        i += CharLength(big5, i);
    }
    DecodeRun(big5.substr(runStart), out, good);
    if (ok) *ok = good;
    return out;
}

// Longest prefix of at most max_bytes that ends at a character boundary; a double-byte character
// that would straddle the limit is dropped whole.
std::string_view CutAtCharacter(std::string_view text, size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    size_t i = 0;
    while (i < text.size()) {
        const size_t len = CharLength(text, i);
        if (i + len > max_bytes) break;
        i += len;
    }
    return text.substr(0, i);
}

// On failure, *out is left as it was and *bad_char_index gets the zero-based code point index of
// the character that failed.
bool Utf8ToBig5(std::string_view utf8, std::string *out, size_t *bad_char_index) {
    std::string result;
    result.reserve(utf8.size());
    size_t cpIndex = 0;
    size_t i = 0;
    size_t runStart = 0;
    size_t runStartIndex = 0;

    auto fail = [&](size_t index) {
        if (bad_char_index) *bad_char_index = index;
        return false;
    };
    // Converts utf8[runStart, end) with iconv.
    auto flush = [&](size_t end) -> bool {
        if (end == runStart) return true;
        iconv_t cd = Encoder();
        char *in = const_cast<char *>(utf8.data() + runStart);
        size_t inLeft = end - runStart;
        char buf[1024];
        while (inLeft > 0) {
            char *o = buf;
            size_t oLeft = sizeof buf;
            size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
            result.append(buf, static_cast<size_t>(o - buf));
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // Count the code points that did convert to name the bad one.
            size_t done = 0;
            // Counts bytes that start a code point between the run start and where iconv stopped,
            // turning a byte position into a code point index, e.g. two converted before the stop
            // give runStartIndex + 2.
            for (const char *p = utf8.data() + runStart; p < in; ++p)
                if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++done;
            return fail(runStartIndex + done);
        }
        return true;
    };

    while (i < utf8.size()) {
        char32_t cp;
        size_t len = DecodeUtf8(utf8, i, &cp);
        // Invalid UTF-8 fails at the index of the code point being read.
        if (len == 0) return fail(cpIndex);
        // U+FFFD goes this way so that it is refused instead of handed to iconv: it stands for
        // bytes that Big5ToUtf8 could not read.
        const bool special = cp == kWideSpace || cp >= kPrivateBase || cp == 0xFFFD;
        if (special) {
            if (!flush(i)) return false;
            if (cp == kWideSpace) {
                result += '\x81';
                result += '\x40';
            } else {
                // Example: U+F8140 is refused, because 0x81 0x40 already means the wide space and
                // would come back as U+3000.
                const char32_t v = cp - kPrivateBase;
                const unsigned char lead = static_cast<unsigned char>(v >> 8), trail = static_cast<unsigned char>(v & 0xFF);
                // Only codes the converter refuses travel this way; any
                // other private-use character has no Big5 form.
                if (cp == 0xFFFD || v > 0xFFFF || !IsLeadByte(lead) || !IsTrailByte(trail) || KnownCode(lead, trail))
                    return fail(cpIndex);
                result += static_cast<char>(lead);
                result += static_cast<char>(trail);
            }
            // The next run starts after the special character; runStartIndex keeps its code point
            // index for error reporting.
            runStart = i + len;
            runStartIndex = cpIndex + 1;
        }
        i += len;
        ++cpIndex;
    }
    // *out is assigned only once the last run has converted.
    if (!flush(utf8.size())) return false;
    *out = std::move(result);
    return true;
}

std::string Big5(std::string_view utf8) {
    std::string out;
    // A literal without a Big5 form aborts, printing the literal to stderr.
    if (!Utf8ToBig5(utf8, &out)) {
        std::fprintf(stderr, "pemi: text literal has no Big5 form: %.*s\n", static_cast<int>(utf8.size()), utf8.data());
        std::abort();
    }
    return out;
}

std::string UpperAscii(std::string_view big5) {
    std::string out(big5);
    for (size_t i = 0; i < out.size();) {
        size_t n = CharLength(out, i);
        // Only single-byte characters change, so a trail byte in the a–z range inside a
        // double-byte character stays as it is.
        if (n == 1 && out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
        i += n;
    }
    return out;
}

bool CodePageToUtf8(std::string_view bytes, const char *code_page, std::string *out) {
    // A converter is opened and closed on each call. An unknown code page name returns false, and
    // any sequence the code page cannot read fails the whole text, leaving *out as it was.
    const iconv_t cd = iconv_open("UTF-8", code_page);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string result;
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = bytes.size();
    char buf[1024];
    bool ok = true;
    while (inLeft > 0) {
        char *o = buf;
        size_t oLeft = sizeof buf;
        const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        result.append(buf, static_cast<size_t>(o - buf));
        if (r != static_cast<size_t>(-1)) break;
        if (errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (ok) *out = std::move(result);
    return ok;
}

}  // namespace pemi
