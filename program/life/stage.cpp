#include "life/stage.h"

#include <algorithm>

#include "life/dialog_ids.h"

namespace pemi {

int AskChoice(Stage &stage, const std::string &question, const std::array<std::string, 3> &answers) {
    const size_t longest = std::max({answers[0].size(), answers[1].size(), answers[2].size()});
    AskRequest request;
    request.code = question;
    for (int i = 0; i < 3; ++i) request.captions.emplace_back(answer::kChoice1 + i, answers[i]);
    return stage.Ask(longest < 21 ? dialog::kChoiceShort : dialog::kChoiceLong, request).answer;
}

}  // namespace pemi
