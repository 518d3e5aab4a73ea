// The program-wide services, built by the main frame and handed down to her
// life's controllers: the settings store, the picture and voice banks, the
// music player, the clock and the random generator.  Tests build their own
// with stand-ins.  (The transcript is a process-wide sink of the tester and
// stays one; the current voice is the one global the sound design has.)
#pragma once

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
};

}  // namespace pemi
