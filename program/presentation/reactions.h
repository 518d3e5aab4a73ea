// Reaction names: the expression names of the line and event tables ("驚03",
// "基本02", "喜１") turned into expression indexes.  A name is a word and a
// number written as two ASCII digits, one ASCII digit or one full-width
// digit; all three forms give the same index.
#pragma once

#include <string_view>

namespace pemi {

// The expression index, or -1 for an empty or unknown name.
int ReactionIndex(std::string_view big5_name);

}  // namespace pemi
