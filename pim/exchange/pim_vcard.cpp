/*
 * Reads vCard 2.1, 3.0 and 4.0 text into address-card import records, and writes the store's cards
 * out as vCard 3.0. ReadVCards runs the unfolded lines through ParseProperty, which splits each
 * line into an upper-cased name, its parameters and a raw value. At BEGIN:VCARD it opens a
 * CardBuilder and hands it every property up to END:VCARD, then calls Finish and keeps or skips
 * the card. CardBuilder undoes the transfer encoding and character set, then fills the fixed-size
 * card fields through a FieldFiller that shares the record's notes. Writing escapes each field and
 * folds every content line at 75 bytes.
 */
#include "pim_vcard.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "pemi/big5.h"
#include "pim_text.h"

namespace pemi::pim {
namespace {

// The cast through unsigned char keeps bytes above 0x7F from reaching toupper as negative values;
// used so property and parameter names compare without regard to case.
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char &c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// HasType compares against lower-case keys, so WORK, Work and work all match after this.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only spaces and tabs are stripped; a carriage return or other whitespace stays.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Surname and given name as one text: "王小明", "Schmidt Anna" (a space
// where either side ends in a Latin letter or digit).
std::string DisplayName(const PimAddressCard &c) {
    // "Schmidt" and "Anna" give "Schmidt Anna"; "王" and "小明" give "王小明", because UTF-8 bytes above
    // 0x7F are not alphanumeric in the default C locale.
    std::string name = FieldUtf8(c.surname);
    const std::string given = FieldUtf8(c.given_name);
    if (!name.empty() && !given.empty() &&
        (std::isalnum(static_cast<unsigned char>(name.back())) || std::isalnum(static_cast<unsigned char>(given.front()))))
        name += ' ';
    return name + given;
}

// ---- reading -------------------------------------------------------------------

struct Param {
    std::string name;                 // upper case; TYPE for a bare 2.1 value
    std::vector<std::string> values;  // as written, quotes removed
};

// One parsed content line; line is the source line number used in notes and skip entries.
struct Property {
    int line = 0;
    std::string name;  // upper case, group removed
    std::vector<Param> params;
    std::string value;  // decoded to UTF-8, still escaped

    // Returns the first parameter of that name, so a repeated ENCODING or CHARSET after the first
    // is not seen.
    const Param *Find(std::string_view key) const {
        for (const Param &p : params)
            if (p.name == key) return &p;
        return nullptr;
    }
    // TYPE=work, TYPE="home,voice", TYPE=HOME;TYPE=FAX and 2.1's bare ;WORK.
    bool HasType(std::string_view type) const {
        // The type argument must be lower case, because only the parameter values are lowered. A
        // 2.1 bare ;WORK arrives here because ParseProperty files it under TYPE.
        for (const Param &p : params)
            if (p.name == "TYPE")
                for (const std::string &v : p.values)
                    if (Lower(v) == type) return true;
        return false;
    }
};

// Splits at `sep` where it is not escaped by a backslash (and, for
// parameters, not inside double quotes).
std::vector<std::string> SplitUnescaped(std::string_view s, char sep, bool quotes) {
    // Starts with one empty part, so empty input yields one empty string and "a;;b" yields three
    // parts; callers index [0] without a size check. Escape pairs are kept as written for Unescape
    // to resolve later. In quote mode a backslash is an ordinary character, and the quote marks
    // stay in the part.
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\' && i + 1 < s.size() && !quotes) {
            parts.back() += c;
            parts.back() += s[++i];
        } else if (c == '"' && quotes) {
            quoted = !quoted;
            parts.back() += c;
        } else if (c == sep && !quoted) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// \n and \N become a newline, and any other escaped character stands for itself (\, gives a
// comma). A lone backslash at the very end is kept.
std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            out += (n == 'n' || n == 'N') ? '\n' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// "caf=C3=A9" gives the bytes c, a, f, 0xC3, 0xA9, which is UTF-8 "café". An '=' not followed by
// two hex digits is copied as is, except a final '=', which is dropped.
std::string DecodeQuotedPrintable(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '=' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else if (s[i] == '=' && i + 1 == s.size()) {
            // a soft line break left at the end
        } else {
            out += s[i];
        }
    }
    return out;
}

// "name;params:value" -> property; false when the line has no colon.
bool ParseProperty(const LogicalLine &line, Property *p) {
    const std::string &t = line.text;
    size_t colon = std::string::npos;
    bool quoted = false;
    // The first colon outside double quotes ends the name and parameters, so a quoted parameter
    // holding a colon does not cut the line early; later colons belong to the value.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '"') quoted = !quoted;
        else if (t[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    // A line with no colon, or one that starts with a colon and so has no name, is not a property.
    if (colon == std::string::npos || colon == 0) return false;
    std::vector<std::string> head = SplitUnescaped(std::string_view(t).substr(0, colon), ';', true);
    std::string name = Upper(Trim(head[0]));
    // Drops a group prefix: "item1.TEL" becomes "TEL"; rfind keeps only what follows the last dot.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
    if (name.empty()) return false;
    p->line = line.number;
    p->name = name;
    p->params.clear();
    for (size_t i = 1; i < head.size(); ++i) {
        const std::string_view raw = Trim(head[i]);
        if (raw.empty()) continue;
        Param param;
        const size_t eq = raw.find('=');
        std::string_view values;
        // 2.1 writes ;QUOTED-PRINTABLE or ;HOME without a key. Encodings are filed under ENCODING
        // so DecodeValue finds them; every other bare word counts as a type.
        if (eq == std::string_view::npos) {
            // 2.1: a bare value is a type, or an encoding or charset.
            const std::string u = Upper(raw);
            if (u == "QUOTED-PRINTABLE" || u == "BASE64" || u == "8BIT" || u == "7BIT") {
                param.name = "ENCODING";
            } else {
                param.name = "TYPE";
            }
            values = raw;
        } else {
            param.name = Upper(Trim(raw.substr(0, eq)));
            values = raw.substr(eq + 1);
        }
        // TYPE=a,b and TYPE="a,b" alike.
        std::string unquoted(values);
        // Quotes are removed before splitting on commas, so TYPE="home,voice" gives home and
        // voice. Backslash escapes survive because SplitUnescaped runs with quote mode off.
        unquoted.erase(std::remove(unquoted.begin(), unquoted.end(), '"'), unquoted.end());
        for (const std::string &v : SplitUnescaped(unquoted, ',', false)) param.values.push_back(v);
        p->params.push_back(std::move(param));
    }
    // The value is kept raw, untrimmed and undecoded; DecodeValue and CardBuilder's unescaping
    // handle it per property.
    p->value = t.substr(colon + 1);
    return true;
}

// Decodes the value to UTF-8 text; false for binary values (a photo, a key).
bool DecodeValue(Property *p, std::vector<std::string> *notes) {
    // The transfer encoding is undone before the character set is converted, since the
    // quoted-printable bytes are in that set. B and BASE64 values are refused, so photos and keys
    // never reach a text field. With no CHARSET the bytes are taken as UTF-8 unchanged.
    if (const Param *enc = p->Find("ENCODING")) {
        const std::string e = enc->values.empty() ? "" : Upper(enc->values[0]);
        if (e == "B" || e == "BASE64") return false;
        if (e == "QUOTED-PRINTABLE") p->value = DecodeQuotedPrintable(p->value);
    }
    if (const Param *cs = p->Find("CHARSET"); cs && !cs->values.empty()) {
        const std::string charset = Upper(cs->values[0]);
        if (charset == "UTF-8" || charset == "UTF8" || charset == "US-ASCII") return true;
        if (charset == "BIG5" || charset == "CP950") {
            p->value = Big5ToUtf8(p->value);
            return true;
        }
        std::string utf8;
        // An unknown set leaves the bytes as they are and adds a note; the card is still read.
        if (CodePageToUtf8(p->value, charset.c_str(), &utf8)) p->value = std::move(utf8);
        else notes->push_back(p->name + ": the character set " + charset + " is unknown; read as UTF-8");
    }
    return true;
}

// One card being read.
class CardBuilder {
public:
    // Resets the record to an empty PimAddressCard so that Card()'s std::get finds that
    // alternative. fill_ writes into item's notes, so the item has to outlive the builder.
    explicit CardBuilder(ImportedRecord *item) : item_(item), fill_(&item->notes) { item_->record = PimAddressCard{}; }

    PimAddressCard &Card() { return std::get<PimAddressCard>(item_->record); }

    void Take(Property &p) {
        // Binary values are dropped without a note. Every other value is decoded in place before
        // any field sees it.
        if (!DecodeValue(&p, &item_->notes)) return;
        const std::string &n = p.name;
        if (n == "N") {
            has_n_ = true;
            const auto parts = SplitUnescaped(p.value, ';', false);
            auto part = [&](size_t i) { return i < parts.size() ? Unescape(parts[i]) : std::string(); };
            // N holds family;given;additional;prefix;suffix. "Doe;John;Q;;" gives surname Doe and
            // given name "John Q"; prefixes and suffixes are not used.
            std::string given = part(1);
            if (const std::string middle = part(2); !middle.empty()) given += (given.empty() ? "" : " ") + middle;
            // Some programs put a name they could not split into both parts.
            if (given == part(0)) given.clear();
            Set(Card().surname, part(0), "surname");
            Set(Card().given_name, given, "given name");
            // SORT-AS is kept for Finish, which uses it only when no phonetic properties were
            // read.
            if (const Param *sort = p.Find("SORT-AS"); sort && !sort->values.empty()) {
                sort_as_ = sort->values;
            }
        } else if (n == "FN") {
            // FN is only held here; Finish uses it as the surname or label when needed.
            fn_ = Unescape(p.value);
        } else if (n == "X-PHONETIC-LAST-NAME") {
            phonetic_last_ = Unescape(p.value);
        } else if (n == "X-PHONETIC-FIRST-NAME") {
            phonetic_first_ = Unescape(p.value);
        } else if (n == "SORT-STRING") {
            sort_string_ = Unescape(p.value);
        } else if (n == "TEL") {
            Phone(p);
        } else if (n == "EMAIL") {
            // An EMAIL typed work goes to the company e-mail; every other EMAIL goes to the
            // personal one.
            const bool work = p.HasType("work");
            Place(work ? Card().company_email : Card().email, sizeof Card().email, Unescape(p.value),
                  work ? "company e-mail" : "e-mail", "EMAIL");
        } else if (n == "URL") {
            const bool work = p.HasType("work");
            Place(work ? Card().company_home_page : Card().home_page, sizeof Card().home_page, Unescape(p.value),
                  work ? "company home page" : "home page", "URL");
        } else if (n == "ADR") {
            Address(p);
        } else if (n == "BDAY") {
            // A BDAY after X-PEMI-BIRTHDAY is ignored, because that property carries the card's
            // own birthday text as written.
            if (!birthday_set_) Birthday(p);
        } else if (n == "X-PEMI-BIRTHDAY") {
            Set(Card().birthday, Unescape(p.value), "birthday");
            birthday_set_ = true;
        } else if (n == "X-PEMI-BLOOD") {
            Set(Card().blood_type, Unescape(p.value), "blood type");
        } else if (n == "GENDER" || n == "X-GENDER") {
            // Only the part before ';' counts (4.0 writes GENDER:F;text). F or female maps to 女, M
            // or male to 男; O, N, U and anything else leave sex unset.
            const std::string g = Lower(Trim(SplitUnescaped(p.value, ';', false)[0]));
            if (g == "f" || g == "female") Set(Card().sex, "女", "sex");
            else if (g == "m" || g == "male") Set(Card().sex, "男", "sex");
        } else if (n == "ORG") {
            // "Acme;Sales;East" gives company Acme and department "Sales East"; empty units are
            // skipped.
            const auto parts = SplitUnescaped(p.value, ';', false);
            Set(Card().company, Unescape(parts[0]), "company");
            std::string units;
            for (size_t i = 1; i < parts.size(); ++i) {
                const std::string u = Unescape(parts[i]);
                if (!u.empty()) units += (units.empty() ? "" : " ") + u;
            }
            Set(Card().department, units, "department");
        } else if (n == "TITLE") {
            Set(Card().job_title, Unescape(p.value), "job title");
        } else if (n == "ROLE") {
            // ROLE fills the job title only while it is still empty.
            if (!Card().job_title[0]) Set(Card().job_title, Unescape(p.value), "job title");
        } else if (n == "X-PEMI-SPARE") {
            Set(Card().spare, Unescape(p.value), "spare");
        } else if (n == "NOTE") {
            const std::string note = Unescape(p.value);
            if (!note.empty()) item_->notes.push_back("NOTE not kept (a card has no field for notes): \"" + ShortLabel(note) + "\"");
        }
    }

    // After END:VCARD: names from FN when there was no N, the readings.
    void Finish() {
        // Runs once after every property, because FN, the readings and SORT-AS may arrive in any
        // order. Without N, FN becomes the surname unless it only repeats the company, as on an
        // organisation's card.
        PimAddressCard &c = Card();
        if (!has_n_ && !fn_.empty() && FieldUtf8(c.company) != fn_) Set(c.surname, fn_, "surname");
        // Readings come from the phonetic properties first, then from SORT-AS (surname, then given
        // name), and last from SORT-STRING, which fills the surname reading alone.
        if (!phonetic_last_.empty() || !phonetic_first_.empty()) {
            Set(c.surname_reading, phonetic_last_, "surname reading");
            Set(c.given_name_reading, phonetic_first_, "given-name reading");
        } else if (!sort_as_.empty()) {
            Set(c.surname_reading, sort_as_[0], "surname reading");
            if (sort_as_.size() > 1) Set(c.given_name_reading, sort_as_[1], "given-name reading");
        } else if (!sort_string_.empty()) {
            Set(c.surname_reading, sort_string_, "surname reading");
        }
        // The label falls back to FN and then to the company, so a noted or skipped card can still
        // be identified.
        item_->label = DisplayName(c);
        if (item_->label.empty()) item_->label = !fn_.empty() ? fn_ : FieldUtf8(c.company);
    }

private:
    // N is deduced from the array type, so the fill gets the field's full byte size; how text that
    // does not fit is handled is left to FieldFiller.
    template <size_t N>
    void Set(char (&field)[N], std::string_view utf8, std::string_view name) {
        fill_.Fill(field, utf8, name);
    }

    // Into an empty field; a value that finds its field taken is named.
    void Place(char *field, size_t size, const std::string &value, std::string_view name, std::string_view what) {
        // Unlike Set, Place never overwrites. The first value of a kind wins, and later ones
        // become notes naming the vCard property (what) and the card field (name).
        if (value.empty()) return;
        if (field[0]) {
            item_->notes.push_back(std::string(what) + " \"" + ShortLabel(value) + "\" not kept (the card has room for one " +
                                   std::string(name) + ")");
            return;
        }
        fill_.Fill(field, size, value, name);
    }

    void Phone(const Property &p) {
        std::string number = Unescape(p.value);
        // Strips a 4.0 "tel:" URI scheme, whatever its case.
        if (Lower(number.substr(0, 4)) == "tel:") number.erase(0, 4);
        PimAddressCard &c = Card();
        const bool work = p.HasType("work");
        // Precedence: fax, then cell, mobile or iphone, then work voice, then pager (noted, not
        // kept), then home. A work cell number lands in mobile.
        if (p.HasType("fax")) Place(work ? c.company_fax : c.fax, sizeof c.fax, number, work ? "company fax" : "fax", "TEL");
        else if (p.HasType("cell") || p.HasType("mobile") || p.HasType("iphone"))
            Place(c.mobile, sizeof c.mobile, number, "mobile phone", "TEL");
        else if (work) Place(c.company_phone, sizeof c.company_phone, number, "company phone", "TEL");
        else if (p.HasType("pager")) item_->notes.push_back("TEL \"" + number + "\" (a pager) not kept");
        else Place(c.phone, sizeof c.phone, number, "phone", "TEL");
    }

    // The address as one text: the street part alone when that is all there
    // is (as Pemi writes it), else the parts joined — big to small without
    // separators for Chinese addresses, small to big with commas otherwise.
    void Address(const Property &p) {
        const auto raw = SplitUnescaped(p.value, ';', false);
        // Always seven parts, so missing trailing parts are empty; parts past the seventh are
        // ignored.
        std::vector<std::string> part(7);
        for (size_t i = 0; i < raw.size() && i < 7; ++i) part[i] = Unescape(raw[i]);
        // 0 post office box, 1 extended, 2 street, 3 locality, 4 region, 5 postal code, 6 country
        bool wide = false;
        // In UTF-8, a byte of 0xE3 or above only leads a character from U+3000 upward, the range
        // of CJK punctuation, kana and ideographs.
        for (const std::string &s : part)
            for (unsigned char ch : s)
                if (ch >= 0xE3) wide = true;
        std::string text;
        auto join = [&](const std::string &s, const char *sep) {
            if (s.empty()) return;
            if (!text.empty()) text += sep;
            text += s;
        };
        // Country "台灣", locality "台北市" and street "信義路7號" give "台灣台北市信義路7號". ";;1 Main
        // St;Springfield;IL;62701;USA" gives "1 Main St, Springfield, IL, USA". The postal code
        // always goes to its own field.
        if (wide) {
            for (int i : {6, 4, 3, 2, 1, 0}) join(part[i], "");
        } else {
            for (int i : {0, 1, 2, 3, 4, 6}) join(part[i], ", ");
        }
        PimAddressCard &c = Card();
        const bool work = p.HasType("work");
        char *address = work ? c.company_address : c.address;
        char *postal = work ? c.company_postal_code : c.postal_code;
        // The card holds one home and one company address. A second ADR of the same kind is noted,
        // using the postal code as its label when no other part exists, and the first ADR is kept.
        if (address[0] || postal[0]) {
            if (!text.empty() || !part[5].empty())
                item_->notes.push_back("ADR \"" + ShortLabel(text.empty() ? part[5] : text) +
                                       "\" not kept (the card has room for one " + (work ? "company " : "") + "address)");
            return;
        }
        fill_.Fill(address, sizeof c.address, text, work ? "company address" : "address");
        fill_.Fill(postal, sizeof c.postal_code, part[5], work ? "company postal code" : "postal code");
    }

    // 1985-01-02, 19850102, --0102, --01-02, 1985-01-02T00:00:00Z; Apple's
    // year 1604 with X-APPLE-OMIT-YEAR stands for no year.
    void Birthday(const Property &p) {
        // The time after 'T' is cut first, then the digits are gathered: "1985-01-02" and
        // "19850102" both give 19850102, and "--0102" gives 0102.
        std::string v = Unescape(Trim(p.value));
        if (const size_t t = v.find('T'); t != std::string::npos) v.erase(t);
        std::string digits;
        bool no_year = v.rfind("--", 0) == 0;
        for (char ch : v)
            if (ch >= '0' && ch <= '9') digits += ch;
        int y = 0, m = 0, d = 0;
        bool ok = false;
        if (no_year && digits.size() == 4) {
            m = std::stoi(digits.substr(0, 2));
            d = std::stoi(digits.substr(2, 2));
            // A year-less date is checked against 2000, a leap year, so --0229 is accepted.
            ok = IsRealDate(2000, m, d);
        } else if (!no_year && digits.size() == 8 && v.find_first_not_of("0123456789-") == std::string::npos) {
            y = std::stoi(digits.substr(0, 4));
            m = std::stoi(digits.substr(4, 2));
            d = std::stoi(digits.substr(6, 2));
            ok = IsRealDate(y, m, d);
            // BDAY;X-APPLE-OMIT-YEAR=1604:1604-02-29 passes the check, since 1604 is a leap year,
            // and is then stored as "0/2/29".
            if (const Param *omit = p.Find("X-APPLE-OMIT-YEAR"); omit && !omit->values.empty() &&
                                                                  omit->values[0] == std::to_string(y))
                y = 0;
        }
        // Valid dates become unpadded y/m/d, such as "1985/1/2"; anything else keeps the text with
        // its time part cut.
        const std::string text = ok ? std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d) : v;
        Set(Card().birthday, text, "birthday");
    }

    // Not owned: it points at ReadVCards' single item, which is reused for each card.
    ImportedRecord *item_;
    FieldFiller fill_;
    bool has_n_ = false, birthday_set_ = false;
    std::string fn_, phonetic_last_, phonetic_first_, sort_string_;
    std::vector<std::string> sort_as_;
};

// ---- writing -------------------------------------------------------------------

std::string Escape(std::string_view s) {
    // Backslash, comma and semicolon get a leading backslash, and a newline becomes \n; Unescape
    // reverses these. Carriage returns pass through.
    std::string out;
    for (char c : s) {
        if (c == '\\' || c == ',' || c == ';') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// Folds a content line at 75 bytes, never inside a UTF-8 character.
void AppendFolded(std::string &out, const std::string &line) {
    // An 80-byte line becomes 75 bytes, CRLF, a space, then the last 5 bytes. Later pieces take 74
    // bytes because the leading space is part of each 75-byte physical line.
    size_t start = 0, width = 75;
    while (line.size() - start > width) {
        size_t cut = start + width;
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        out.append(line, start, cut - start);
        out += "\r\n ";
        start = cut;
        width = 74;  // the leading space counts
    }
    out.append(line, start, std::string::npos);
    out += "\r\n";
}

}  // namespace

// Each run of lines outside a card becomes one skip entry, and an unterminated card becomes
// another. A card is kept only when CardIsEmpty finds a field filled.
ImportBatch ReadVCards(std::string_view bytes) {
    ImportBatch batch;
    const std::vector<LogicalLine> lines = UnfoldLines(bytes);
    ImportedRecord item;
    std::unique_ptr<CardBuilder> card;  // while a card is open
    int stray_line = 0;                 // first of a run of lines outside any card
    auto end_stray = [&] {
        if (stray_line) batch.skipped.push_back({stray_line, "text outside BEGIN:VCARD … END:VCARD, ignored"});
        stray_line = 0;
    };
    auto drop_open = [&] {
        batch.skipped.push_back({item.line, "BEGIN:VCARD without END:VCARD"});
        card.reset();
    };

    for (size_t i = 0; i < lines.size(); ++i) {
        Property p;
        const bool parsed = ParseProperty(lines[i], &p);
        // The value is trimmed and upper-cased so that "begin:vcard " and "BEGIN:VCARD" match
        // alike.
        const std::string value = parsed ? Upper(Trim(p.value)) : "";
        if (parsed && p.name == "BEGIN" && value == "VCARD") {
            end_stray();
            // An unfinished card is dropped before item is reset, because drop_open reports the
            // old card's item.line.
            if (card) drop_open();
            item = ImportedRecord{};
            item.line = lines[i].number;
            // The builder points at item, so item is moved into the batch only after Finish, and
            // is then rebuilt at the next BEGIN.
            card = std::make_unique<CardBuilder>(&item);
            continue;
        }
        if (!card) {
            if (!stray_line) stray_line = lines[i].number;
            continue;
        }
        if (parsed && p.name == "END" && value == "VCARD") {
            card->Finish();
            if (CardIsEmpty(card->Card()))
                batch.skipped.push_back({item.line, "holds no name, number, address or other field an address card keeps"});
            else
                batch.records.push_back(std::move(item));
            card.reset();
            continue;
        }
        if (!parsed) {
            // A bad line inside a card becomes a note on that card and does not end it.
            item.notes.push_back("line " + std::to_string(lines[i].number) + " is not a vCard property, ignored");
            continue;
        }
        // 2.1 quoted-printable values go on over lines ending in "=".
        if (const Param *enc = p.Find("ENCODING");
            enc && !enc->values.empty() && Upper(enc->values[0]) == "QUOTED-PRINTABLE") {
            // UnfoldLines joins only space-led folds, but 2.1 quoted-printable soft breaks end in
            // '='. "NOTE;ENCODING=QUOTED-PRINTABLE:ab=" followed by "cd" gives "abcd". Advancing i
            // stops the joined lines from being parsed again.
            while (!p.value.empty() && p.value.back() == '=' && i + 1 < lines.size()) {
                p.value.pop_back();
                p.value += lines[++i].text;
            }
        }
        card->Take(p);
    }
    // Input that ends inside a card counts as an unterminated card; a trailing stray run is
    // flushed last.
    if (card) drop_open();
    end_stray();
    return batch;
}

// Writes one VERSION 3.0 card per store slot with CRLF line ends, leaving out empty fields through
// line. written counts every card, whatever it holds.
ExportResult WriteVCards(const PimStore &store) {
    ExportResult result;
    std::string &out = result.bytes;
    for (int i = 0; i < store.CardCount(); ++i) {
        const PimAddressCard &c = store.Card(i);
        auto text = [](const auto &field) { return Escape(FieldUtf8(field)); };
        auto line = [&](const std::string &name, const std::string &value) {
            if (!value.empty()) AppendFolded(out, name + ":" + value);
        };
        out += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        // N is always written, even when empty, with all five components.
        AppendFolded(out, "N:" + text(c.surname) + ";" + text(c.given_name) + ";;;");
        // FN is required: the name, else what the card is known by.
        std::string fn = DisplayName(c);
        // A card with no name takes its FN from the company, then the e-mail, phone or mobile;
        // "a@b" alone gives FN:a@b.
        for (const std::string &alt : {FieldUtf8(c.company), FieldUtf8(c.email), FieldUtf8(c.phone), FieldUtf8(c.mobile)})
            if (fn.empty()) fn = alt;
        AppendFolded(out, "FN:" + Escape(fn));
        line("X-PHONETIC-LAST-NAME", text(c.surname_reading));
        line("X-PHONETIC-FIRST-NAME", text(c.given_name_reading));
        // Both readings are written again, joined, for readers without the phonetic properties.
        line("SORT-STRING", Escape(FieldUtf8(c.surname_reading) + FieldUtf8(c.given_name_reading)));
        line("TEL;TYPE=HOME,VOICE", text(c.phone));
        line("TEL;TYPE=HOME,FAX", text(c.fax));
        line("TEL;TYPE=CELL", text(c.mobile));
        // The whole address goes in the street part, so reading it back yields the street part
        // alone, unchanged.
        if (c.address[0] || c.postal_code[0])
            AppendFolded(out, "ADR;TYPE=HOME:;;" + text(c.address) + ";;;" + text(c.postal_code) + ";");
        line("EMAIL;TYPE=INTERNET,HOME", text(c.email));
        line("URL;TYPE=HOME", text(c.home_page));
        // A birthday goes out as a date when it reads back the same.
        int y, m, d;
        const std::string birthday = FieldUtf8(c.birthday);
        // ParseBirthday must accept the text, the year must be 1 to 9999, and the text must equal
        // the unpadded form. "1985/1/2" goes out as BDAY:1985-01-02; "1985/01/02" and the
        // year-less "0/1/2" go out as X-PEMI-BIRTHDAY.
        if (ParseBirthday(birthday, &y, &m, &d) && y > 0 && y <= 9999 &&
            birthday == std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
            line("BDAY", buf);
        } else {
            line("X-PEMI-BIRTHDAY", Escape(birthday));
        }
        line("X-PEMI-BLOOD", text(c.blood_type));
        const std::string sex = FieldUtf8(c.sex);
        // X-GENDER is written only for 女 and 男; any other text leaves it out.
        line("X-GENDER", sex == "女" ? "Female" : sex == "男" ? "Male" : "");
        // Department goes out as ORG's second component; on reading, the units after the first are
        // joined back into the department.
        if (c.company[0] || c.department[0]) AppendFolded(out, "ORG:" + text(c.company) + ";" + text(c.department));
        line("TITLE", text(c.job_title));
        if (c.company_address[0] || c.company_postal_code[0])
            AppendFolded(out, "ADR;TYPE=WORK:;;" + text(c.company_address) + ";;;" + text(c.company_postal_code) + ";");
        line("TEL;TYPE=WORK,VOICE", text(c.company_phone));
        line("TEL;TYPE=WORK,FAX", text(c.company_fax));
        line("EMAIL;TYPE=INTERNET,WORK", text(c.company_email));
        line("URL;TYPE=WORK", text(c.company_home_page));
        line("X-PEMI-SPARE", text(c.spare));
        out += "END:VCARD\r\n";
        ++result.written;
    }
    return result;
}

}  // namespace pemi::pim
