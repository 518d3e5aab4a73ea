// The one current voice: the line she is speaking now.  Starting a voice
// first stops (waiting for its end, messages flowing) and discards the one
// before, so at most one voice exists at a time.
#pragma once

#include <functional>
#include <string_view>

#include "sound/wave.h"

namespace pemi {

// Speaks the recording of a voice code from the line table ("00W000aa"):
// the resource VoiceResourceName(code) from the voice banks or the program.
// False when it cannot be found or started; there is then no current voice
// and the caller goes on as if the voice had ended.  `on_end`, when given,
// is called once the voice has ended (heard to the end or cut short), from
// the voice's completion: a pause counted from then is counted from the
// voice's real end.
bool SpeakCode(std::string_view code, CVoiceBank *banks, std::function<void()> on_end = {});

// Speaks "Voices\" + `file_name` ("nock.wav"): the loose file in the program
// folder first, then the resource of that name ("VOICES_NOCK_WAV").  With
// `hold`, the voice carries the hold mark: the balloons keep their next line
// until it has ended.  False as for SpeakCode.
bool SpeakFile(std::string_view file_name, bool hold, CVoiceBank *banks);

// Speaks a WAVE resource by its name ("WAVE_EPISODE") from the voice banks
// or the program.  False as for SpeakCode.
bool SpeakResource(std::string_view resource_name, CVoiceBank *banks);

// The current voice, null when there is none.
CWave *CurrentVoice();
// A current voice exists and is still playing.
bool VoicePlaying();
// ... and carries the hold mark.
bool VoiceHolds();

// Stops the current voice (waiting for its end, messages flowing) and
// discards it.  Also what the program does before it ends.
void DiscardCurrentVoice();

}  // namespace pemi
