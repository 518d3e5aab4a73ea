// pemi-sound-play: plays voices and tunes through Pemi's own sound classes,
// to hear them by hand and for the test against a real sound server.
//
//   pemi-sound-play [--device|--silent] [--program-folder DIR] [--check] ACTION...
//
//   --code CODE          speaks a voice code ("00W000aa") from the voice banks
//   --speak NAME         speaks "Voices\NAME" of the program folder (or the
//                        resource of that name)
//   --wave PATH          plays a WAVE file
//   --cut NAME MS        speaks "Voices\NAME" and cuts it off after MS ms, as
//                        a balloon waved away (or a logout) does mid-line
//   --tune NAME          plays a tune ("01asa.mid") from the music bank
//   --tune-file PATH     plays a Standard MIDI File through the music player
//   --write-tone PATH MS writes a 440 Hz tone of MS milliseconds (22050 Hz,
//                        16 bits, mono) made with CWave::Create/SetSample
//   --analyse RAW MS     reads a capture (s16le, mono, 22050 Hz) and checks
//                        that it holds one sound of MS ms (within 10 %)
//
// Each voice or tune is played to its end and the time from its start to its
// end notice is printed.  With --check, for the voices and tune files after
// it, that time must be within 10 % of the length of the recording or of the
// tune up to its last tick (exit status 1 otherwise).  The device backend is the
// default here, whatever PEMI_AUDIO says; --silent picks the silent one.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pemi/audio.h"
#include "pemi/messages.h"
#include "pemi/paths.h"
#include "pemi/resources.h"
#include "sound/music_player.h"
#include "sound/voice.h"
#include "sound/voice_bank.h"
#include "sound/wave.h"

using namespace pemi;

namespace {

int g_failures = 0;
bool g_check = false;

bool WithinTenPercent(double measured, double expected) { return std::fabs(measured - expected) <= 0.1 * expected; }

void Report(const char *what, const std::string &name, double elapsedMs, double lengthMs) {
    const bool check = g_check;
    const bool ok = WithinTenPercent(elapsedMs, lengthMs);
    std::printf("%s %s: length %.0f ms, end notice after %.0f ms%s\n", what, name.c_str(), lengthMs, elapsedMs,
                check ? (ok ? " (within 10 %)" : " (NOT within 10 %)") : "");
    if (check && !ok) ++g_failures;
}

double LengthMs(const CWave &w) {
    return w.Format().avgBytesPerSec ? 1000.0 * static_cast<double>(w.DataSize()) / w.Format().avgBytesPerSec : 0;
}

// Plays the current voice to its end and checks when its end came.
bool FinishVoice(const std::string &name, bool started, QElapsedTimer &clock) {
    if (!started) {
        std::printf("voice %s: could not be found or started\n", name.c_str());
        ++g_failures;
        return false;
    }
    const double length = LengthMs(*CurrentVoice());
    WaitUntil([] { return !VoicePlaying(); });
    Report("voice", name, static_cast<double>(clock.nsecsElapsed()) / 1e6, length);
    DiscardCurrentVoice();
    return true;
}

class PlainWave : public CWave {
public:
    bool ended = false;
    ~PlainWave() override { Stop(); }

protected:
    void OnPlayEnd() override { ended = true; }
};

bool WriteTone(const std::string &path, int ms) {
    CWave w;
    const size_t samples = static_cast<size_t>(22050LL * ms / 1000);
    if (!w.Create(samples, 22050, 16)) return false;
    for (size_t i = 0; i < samples; ++i)
        w.SetSample(static_cast<int64_t>(i), static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * i / 22050.0)));
    const uint32_t dataSize = static_cast<uint32_t>(w.DataSize());
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const WaveFormat &f = w.Format();
    std::string out = "RIFF" + le32(36 + dataSize) + "WAVE" + "fmt " + le32(16) + le16(f.formatTag) +
                      le16(f.channels) + le32(f.samplesPerSec) + le32(f.avgBytesPerSec) + le16(f.blockAlign) +
                      le16(f.bitsPerSample) + "data" + le32(dataSize);
    out.append(reinterpret_cast<const char *>(w.Data()), w.DataSize());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

// A capture of the sink's monitor: the sound must be there, in one piece,
// and last as long as it should.
bool Analyse(const std::string &path, int ms) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t frames = raw.size() / 2;
    const size_t window = 220;  // 10 ms at 22050 Hz
    std::vector<bool> loud;
    for (size_t start = 0; start + window <= frames; start += window) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i) {
            const auto lo = static_cast<unsigned char>(raw[2 * i]);
            const auto hi = static_cast<unsigned char>(raw[2 * i + 1]);
            const double v = static_cast<int16_t>(lo | hi << 8);
            sum += v * v;
        }
        loud.push_back(std::sqrt(sum / window) > 1000);
    }
    size_t first = loud.size(), last = 0, count = 0;
    for (size_t i = 0; i < loud.size(); ++i) {
        if (!loud[i]) continue;
        first = std::min(first, i);
        last = i;
        ++count;
    }
    if (count == 0) {
        std::printf("capture %s: silent (%zu ms recorded)\n", path.c_str(), loud.size() * 10);
        return false;
    }
    const double span = static_cast<double>(last - first + 1) * 10;
    const double filled = static_cast<double>(count) / static_cast<double>(last - first + 1);
    const bool ok = WithinTenPercent(span, ms) && filled > 0.95;
    std::printf("capture %s: sound for %.0f ms (expected %d), %.0f %% of it audible%s\n", path.c_str(), span, ms,
                filled * 100, ok ? "" : " -- WRONG");
    return ok;
}

// A program resource module holding one tune read from disk, so that a file
// goes through the player's own lookup.
struct OneTune {
    std::string bytes, name;
    PemiResourceEntry entry{};
    PemiResourceDirectory dir{};
    bool Load(const std::string &path, const std::string &resource) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        name = resource;
        entry = {"MIDI", name.c_str(), reinterpret_cast<const unsigned char *>(bytes.c_str()), bytes.size()};
        dir = {PEMI_RESOURCE_MAGIC, 1, 1, &entry};
        return true;
    }
};

void PlayTune(CMusicPlayer &player, const std::string &tune, const unsigned char *smf, size_t size) {
    QElapsedTimer clock;
    clock.start();
    if (!player.PlayTune(tune, false, false)) {
        std::printf("tune %s: could not be found or played\n", tune.c_str());
        ++g_failures;
        return;
    }
    WaitUntil([&] { return !player.IsPlaying(); });
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // The end notice comes when the last tick has been heard.
    if (smf) Report("tune", tune, elapsed, static_cast<double>(MidiLengthMs(smf, size)));
    else std::printf("tune %s: end notice after %.0f ms\n", tune.c_str(), elapsed);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: pemi-sound-play [--device|--silent] [--program-folder DIR] [--check] "
                 "[--code CODE] [--speak NAME] [--cut NAME MS] [--wave PATH] [--tune NAME] [--tune-file PATH] "
                 "[--write-tone PATH MS] [--analyse RAW MS]\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    // Each line out at once: under a test runner stdout is a pipe, and a
    // run that dies would otherwise take its last lines with it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    ForceAudioBackend(AudioBackend::Device);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();

    CVoiceBank voices;
    std::unique_ptr<CMusicPlayer> music;
    auto player = [&]() -> CMusicPlayer & {
        if (!music) music = std::make_unique<CMusicPlayer>();
        return *music;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= args.size()) std::exit(Usage());
            return args[++i];
        };
        if (a == "--device") {
            ForceAudioBackend(AudioBackend::Device);
        } else if (a == "--silent") {
            ForceAudioBackend(AudioBackend::Silent);
        } else if (a == "--check") {
            g_check = true;
        } else if (a == "--program-folder") {
            SetProgramFolder(next());
        } else if (a == "--code") {
            const std::string code = next();
            QElapsedTimer clock;
            clock.start();
            FinishVoice(code + " (" + VoiceResourceName(code) + ")", SpeakCode(code, &voices), clock);
        } else if (a == "--speak") {
            const std::string name = next();
            QElapsedTimer clock;
            clock.start();
            FinishVoice(name, SpeakFile(name, false, &voices), clock);
        } else if (a == "--cut") {
            const std::string name = next();
            const int ms = std::atoi(next().c_str());
            if (!SpeakFile(name, false, &voices)) {
                std::printf("voice %s: could not be found or started\n", name.c_str());
                ++g_failures;
                continue;
            }
            QElapsedTimer clock;
            clock.start();
            WaitUntil([&] { return clock.elapsed() >= ms || !VoicePlaying(); });
            const bool playing = VoicePlaying();
            DiscardCurrentVoice();
            std::printf("voice %s: cut off after %lld ms%s\n", name.c_str(), static_cast<long long>(clock.elapsed()),
                        playing ? "" : " -- it had already ended");
            if (!playing) ++g_failures;
        } else if (a == "--wave") {
            const std::string path = next();
            PlainWave w;
            if (!w.LoadFile(path, &voices)) {
                std::printf("wave %s: not a PCM WAVE file\n", path.c_str());
                ++g_failures;
                continue;
            }
            QElapsedTimer clock;
            clock.start();
            if (!w.Play()) {
                std::printf("wave %s: could not be started\n", path.c_str());
                ++g_failures;
                continue;
            }
            WaitUntil([&] { return w.ended; });
            Report("wave", path, static_cast<double>(clock.nsecsElapsed()) / 1e6, LengthMs(w));
        } else if (a == "--tune") {
            PlayTune(player(), next(), nullptr, 0);
        } else if (a == "--tune-file") {
            const std::string path = next();
            std::string base = path.substr(path.rfind('/') + 1);
            OneTune one;
            if (!one.Load(path, TuneResourceName(base))) {
                std::printf("tune %s: cannot be read\n", path.c_str());
                ++g_failures;
                continue;
            }
            const PemiResourceDirectory *saved = ProgramResources().directory();
            SetProgramResources(&one.dir);
            PlayTune(player(), base, reinterpret_cast<const unsigned char *>(one.bytes.data()), one.bytes.size());
            music.reset();
            SetProgramResources(saved);
        } else if (a == "--write-tone") {
            const std::string path = next();
            if (!WriteTone(path, std::atoi(next().c_str()))) ++g_failures;
        } else if (a == "--analyse") {
            const std::string path = next();
            if (!Analyse(path, std::atoi(next().c_str()))) ++g_failures;
        } else {
            return Usage();
        }
    }
    music.reset();
    return g_failures ? 1 : 0;
}
