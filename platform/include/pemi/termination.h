// The signals that ask a program to end — SIGTERM at logout or shutdown,
// SIGHUP when the terminal goes, SIGINT for Ctrl+C — become a call on the
// user-interface thread, so they end the program the orderly way.  (SIGKILL
// and crashes stay what they are: an abnormal end.)
#pragma once

#include <functional>

namespace pemi {

// Installs the handlers; `ask_to_end` runs once, on the user-interface
// thread, for the first of these signals.  Needs a Qt application.
void OnTerminationSignal(std::function<void(int signo)> ask_to_end);

}  // namespace pemi
