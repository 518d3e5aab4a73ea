// Small story tables for tests: TEXT_EVENT rows by named columns, TEXT_MEMORIAL
// rows, joined into the Big5 bytes the readers take.
#pragma once

#include <string>
#include <vector>

namespace pemi::test {

// One TEXT_EVENT row (UTF-8; empty columns stay empty fields).
struct EventRow {
    std::string topic{}, subject{}, line{}, code{}, answer{}, reply{}, mood{}, friendship{}, limit{}, required{},
        set{}, set2{}, required2{}, expression{}, cont{};
};

// The rows as table bytes (Big5, TAB between fields, CR LF after each row).
std::string EventTable(const std::vector<EventRow> &rows);

// Rows of TAB-separated UTF-8 fields as table bytes (Big5, CR LF).
std::string TableOf(const std::vector<std::vector<std::string>> &rows);

}  // namespace pemi::test
