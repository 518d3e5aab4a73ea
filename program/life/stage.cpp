/*
 * Builds a three-answer question for a Stage, turning the answers into Big5 and choosing the
 * balloon template by the longest.
 */
#include "life/stage.h"

#include <algorithm>

#include "life/dialog_ids.h"
#include "pemi/big5.h"

namespace pemi {

int AskChoice(Stage &stage, const std::string &question, const char *a1, const char *a2, const char *a3) {
    const std::string answers[] = {Big5(a1), Big5(a2), Big5(a3)};
    // Lengths are in Big5 bytes: the short template takes answers under 21 bytes.
    const size_t longest = std::max({answers[0].size(), answers[1].size(), answers[2].size()});
    AskRequest request;
    request.code = question;
    // Captions get consecutive ids from kChoice1, one per answer.
    for (int i = 0; i < 3; ++i) request.captions.emplace_back(answer::kChoice1 + i, answers[i]);
    return stage.Ask(longest < 21 ? dialog::kChoiceShort : dialog::kChoiceLong, request).answer;
}

}  // namespace pemi
