// The program-wide services, built by the main frame and handed down to her
// life's controllers: the settings store, the picture and voice banks, the
// music player, the clock and the random generator.  Tests build their own
// with stand-ins.  (The transcript is a process-wide sink of the tester and
// stays one; the current voice is the one global the sound design has.)
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text/text_resources.h"

namespace pemi {

class CRegistryStore;
class CImageBank;
class CVoiceBank;
class CMusicPlayer;
class Clock;
class RandomSource;

struct Services {
    CRegistryStore &registry;
    CImageBank *pictures;  // none: the program's own pictures only
    CVoiceBank *voices;    // none: the program's own sounds only
    CMusicPlayer &music;
    const Clock &clock;
    RandomSource &random;
    // The text tables by name (TEXT_EVENT, TEXT_MEMORIAL, ...): the
    // program's own; tests hand in theirs.
    std::function<std::optional<std::string>(std::string_view)> tables = LoadTextTable;
};

}  // namespace pemi
