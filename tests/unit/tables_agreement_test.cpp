// The program answers the cases of content/tables/agreement.tsv exactly as
// the content tools do (tools/pemitables/test_tables.py reads the same file).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pemi/big5.h"
#include "presentation/reactions.h"
#include "text/text_resources.h"

namespace pemi {
namespace {

// Collects the data rows of one kind from the shared agreement table, which is read again for each
// call. Blank lines and lines starting with '#' are skipped, and the first line left is taken as
// the header. Each other row is split on tabs and kept only when its first field equals kind. A
// table that cannot be opened gives no rows, so the callers' ASSERT_FALSE fails rather than
// passing on zero cases.
std::vector<std::vector<std::string>> Cases(const std::string &kind) {
    std::ifstream in(std::string(PEMI_SOURCE_DIR) + "/content/tables/agreement.tsv");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string f;
        while (std::getline(ss, f, '\t')) fields.push_back(f);
        // getline gives no field after a final tab, so "fold\tx\t3\t" would yield three fields;
        // the empty one added here makes an expected empty result readable as the fourth field.
        if (line.back() == '\t') fields.emplace_back();
        if (!fields.empty() && fields[0] == kind) rows.push_back(fields);
    }
    return rows;
}

TEST(SharedTables, FoldingAgreesWithTheContentTools) {
    const auto rows = Cases("fold");
    ASSERT_FALSE(rows.empty());
    // Fold rows hold the input text, the width limit and the expected folded text; the input is
    // turned to Big5 first.
    for (const auto &r : rows)
        EXPECT_EQ(FoldWidth(Big5(r[1]), std::stoul(r[2])), r[3]) << r[1];
}

TEST(SharedTables, ReactionNamesAgreeWithTheContentTools) {
    const auto rows = Cases("reaction");
    ASSERT_FALSE(rows.empty());
    // Reaction rows give an expression name and the index expected for it.
    for (const auto &r : rows) EXPECT_EQ(ReactionIndex(Big5(r[1])), std::stoi(r[2])) << r[1];
}

}  // namespace
}  // namespace pemi
