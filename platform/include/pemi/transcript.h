// The tester transcript: one line per event that a user would see or hear
// (a balloon and its text, a voice, a tune, a background, an expression, a
// setting written, a click).  Only active under `Pemi --automation
// ... --transcript FILE`; otherwise every call returns at once.
#pragma once

#include <string>
#include <string_view>

namespace pemi {

bool TranscriptActive();
// Opens (truncating) the transcript file; false when it cannot be created.
[[nodiscard]] bool OpenTranscript(const std::string &path);
void CloseTranscript();
// Writes "<simulated date and time> <kind> <detail>" (detail in UTF-8).
void Transcript(std::string_view kind, std::string_view utf8_detail);
// The same with a Big5 detail.
void TranscriptBig5(std::string_view kind, std::string_view big5_detail);

}  // namespace pemi
