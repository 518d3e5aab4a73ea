// One Pemi per user.  The first start listens on a local socket named after
// the user and the settings folder; a later start asks it to raise its window
// and then ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pemi {

class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    // True: this is the only instance; `raise` runs whenever a later start
    // knocks.  False: another instance answered and has been asked to raise
    // its window.
    [[nodiscard]] bool Claim(std::function<void()> raise);
    static std::string ServerName();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pemi
