#include "sound/voice.h"

#include <memory>
#include <string>
#include <utility>

#include "pemi/transcript.h"
#include "sound/voice_bank.h"

namespace pemi {
namespace {

// A voice tells the transcript, and whoever asked to know, when it ends.
class CVoice final : public CWave {
public:
    ~CVoice() override { Stop(); }
    std::function<void()> onEnd;

protected:
    void OnPlayEnd() override {
        TranscriptBig5("voice-end", SourceName());
        if (onEnd) std::exchange(onEnd, nullptr)();
    }
};

CVoice *g_current = nullptr;

// Replaces the current voice.  The wait inside a discard dispatches messages,
// and a handler may start a voice of its own; that one is discarded too, so
// that the new voice starts on a quiet device and nothing is left behind.
template <typename LoadFn>
bool Speak(LoadFn load, bool hold, std::function<void()> on_end = {}) {
    while (g_current) DiscardCurrentVoice();
    auto voice = std::make_unique<CVoice>();
    if (!load(*voice)) return false;
    voice->SetHoldQueue(hold);
    voice->onEnd = std::move(on_end);
    if (!voice->Play()) return false;
    TranscriptBig5("voice", voice->SourceName());
    g_current = voice.release();
    return true;
}

}  // namespace

bool SpeakCode(std::string_view code, CVoiceBank *banks, std::function<void()> on_end) {
    const std::string name = VoiceResourceName(code);
    return Speak([&](CWave &w) { return w.LoadResource(name, banks); }, false, std::move(on_end));
}

bool SpeakFile(std::string_view file_name, bool hold, CVoiceBank *banks) {
    const std::string path = "Voices\\" + std::string(file_name);
    return Speak([&](CWave &w) { return w.LoadFile(path, banks); }, hold);
}

bool SpeakResource(std::string_view resource_name, CVoiceBank *banks) {
    return Speak([&](CWave &w) { return w.LoadResource(resource_name, banks); }, false);
}

CWave *CurrentVoice() { return g_current; }

bool VoicePlaying() { return g_current && g_current->IsPlaying(); }

bool VoiceHolds() { return VoicePlaying() && g_current->HoldQueue(); }

void DiscardCurrentVoice() {
    // Detached first: while the stop waits, the current voice is already
    // gone for everybody else.
    std::unique_ptr<CVoice> old(g_current);
    g_current = nullptr;
}

}  // namespace pemi
