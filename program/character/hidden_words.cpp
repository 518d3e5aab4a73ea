/*
 * Appends each typed character while collecting, and answers the effect of the table word that
 * equals the whole buffer. A match needs exact equality with everything typed since Start or since
 * the last overflow clear.
 */
#include "character/hidden_words.h"

namespace pemi {

CHiddenWords::Effect CHiddenWords::Type(char c) {
    if (!collecting_) return Effect::None;
    if (buffer_.size() >= 99) buffer_.clear();
    buffer_ += c;
    static const struct {
        const char *word;
        Effect effect;
    } kWords[] = {
        {"brusvelquodrip", Effect::FriendshipUp},
        {"frumpetsalw", Effect::MoodUp},
        {"quibdrelmos", Effect::FriendshipDown},
        {"zephwartul", Effect::MoodDown},
    };
    for (const auto &w : kWords)
        if (buffer_ == w.word) return w.effect;
    return Effect::None;
}

}  // namespace pemi
