// The hidden keyboard words.  A click on drawer 5 starts collecting typed
// characters (a click anywhere else stops it); after every character the
// whole buffer is compared with the four words.  The buffer holds at most 99
// characters, starts over when full and is not cleared by a match, so a word
// acts once per click on the drawer.
#pragma once

#include <string>

namespace pemi {

class CHiddenWords {
public:
    enum class Effect { None, FriendshipUp, MoodUp, FriendshipDown, MoodDown };

    void Start() {
        collecting_ = true;
        buffer_.clear();
    }
    void Stop() { collecting_ = false; }
    bool Collecting() const { return collecting_; }
    // One typed character; the effect of a word it completes.
    Effect Type(char c);
    const std::string &Buffer() const { return buffer_; }

private:
    bool collecting_ = false;
    std::string buffer_;
};

}  // namespace pemi
