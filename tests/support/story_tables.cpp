/*
 * Builds table bytes for tests. TableOf joins each row's fields with TAB, converts the line to
 * Big5 and ends it with CR LF. EventTable lays out an EventRow's fifteen columns in a fixed order,
 * drops trailing empty fields, and passes the rows to TableOf.
 */
#include "support/story_tables.h"

#include "pemi/big5.h"

namespace pemi::test {

std::string TableOf(const std::vector<std::vector<std::string>> &rows) {
    std::string out;
    for (const auto &row : rows) {
        std::string line;
        // A field is preceded by a TAB only from the second field on, so a row of one field has no
        // TAB and an empty row gives a bare CR LF.
        for (size_t i = 0; i < row.size(); ++i) line += (i ? "\t" : "") + row[i];
        out += Big5(line) + "\r\n";
    }
    return out;
}

std::string EventTable(const std::vector<EventRow> &rows) {
    std::vector<std::vector<std::string>> fields;
    for (const EventRow &r : rows) {
        // The vector's order is the table's column order; empty fields in the middle stay, so
        // later columns keep their places.
        std::vector<std::string> f = {r.topic, r.subject,  r.line, r.code,      r.answer,     r.reply,
                                      r.mood,  r.friendship, r.limit, r.required, r.set,      r.set2,
                                      r.required2, r.expression, r.cont};
        // A row ends at its last field that holds something.
        while (!f.empty() && f.back().empty()) f.pop_back();
        fields.push_back(f);
    }
    return TableOf(fields);
}

}  // namespace pemi::test
