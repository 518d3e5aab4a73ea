// The application: one instance per user, the program folder as current
// directory, the main frame, and the tester automation when asked for.
#pragma once

namespace pemi {

int RunPemi(int argc, char **argv);

}  // namespace pemi
