#include "pemi/audio.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "pemi/resources.h"
#include "queued_pcm.h"

namespace pemi {
namespace {

// Empty until CurrentAudioBackend first decides or ForceAudioBackend sets it; afterwards the
// choice holds for the whole run.
std::optional<AudioBackend> g_backend;

// ---------------------------------------------------------------- PCM ----

class SilentPcmOutput : public QueuedPcmOutput {
public:
    // Takes only formats that Playable accepts, then just records the format and marks itself
    // open; no device is touched.
    bool Open(const PcmFormat &f) override {
        if (!Playable(f)) return false;
        format_ = f;
        open_ = true;
        return true;
    }
};

// -------------------------------------------------------------- music ----

class SilentMusicOutput : public MusicOutput {
public:
    SilentMusicOutput() = default;
    // Stops a running tune first, which reports Aborted to its listener, and then keeps only the
    // measured length.
    bool Load(const unsigned char *smf, size_t size) override {
        Stop();
        long ms = MidiLengthMs(smf, size);
        if (ms < 0) return false;
        lengthMs_ = ms;
        return true;
    }
    // Refuses until a Load has succeeded. Stop runs before the new listener is stored, so a tune
    // still playing reports Aborted to its own listener. The length is raised to at least 1 ms, so
    // a tune measured at 0 ms still ends through the timer.
    bool Play(std::function<void(End)> notify) override {
        if (lengthMs_ < 0) return false;
        Stop();
        notify_ = std::move(notify);
        timer_.Start(static_cast<int>(std::max<long>(lengthMs_, 1)), true);
        return true;
    }
    // Only a running timer counts as playing, so Stop on an idle output posts nothing.
    void Stop() override {
        if (timer_.Active()) {
            timer_.Stop();
            Finish(End::Aborted);
        }
    }
    bool IsPlaying() const override { return timer_.Active(); }

private:
    // The listener is taken out before posting, so each Play yields at most one End, and it runs
    // later through PostToUi rather than inside Stop or Play.
    void Finish(End how) {
        auto n = std::move(notify_);
        notify_ = nullptr;
        if (n) PostToUi([n, how] { n(how); });
    }
    long lengthMs_ = -1;
    // The timer firing means the tune reached its measured end.
    Timer timer_{[this] { Finish(End::Normal); }};
    std::function<void(End)> notify_;
};

// ------------------------------------------------------------ the device --

// The device backend, loaded from beside this library on first use and kept
// to the end (its outputs and Qt's audio threads live in it).  Null when the
// module is missing or does not load: the silent backend stands in.
const SoundDevice *Device() {
    // A function-local static runs this once; a failure is kept as null too, so loading is never
    // retried. The path of this library comes from dladdr on a static inside it, and the module
    // name replaces its file part, e.g. "/opt/p/libx.so" becomes "/opt/p/libPemiSound.so"; without
    // any '/', only the bare name is left.
    static const SoundDevice *device = [] () -> const SoundDevice * {
        static const int anchor = 0;  // an address inside this library
        Dl_info self{};
        if (!::dladdr(&anchor, &self) || !self.dli_fname) return nullptr;
        std::string path = self.dli_fname;
        path = path.substr(0, path.find_last_of('/') + 1) + "libPemiSound.so";
        auto *library = new Library;  // never closed
        using Entry = const SoundDevice *(*)();
        if (library->Open(path))
            if (auto entry = reinterpret_cast<Entry>(library->Symbol("PemiSoundDevice"))) return entry();
        std::fprintf(stderr, "Pemi: the sound module %s did not load; she stays silent\n", path.c_str());
        return nullptr;
    }();
    return device;
}

// ------------------------------------------------------------ MIDI length --

struct Reader {
    // Bounds-checked cursor: a read past `end` yields 0 and clears `ok` for good, so callers check
    // `ok` once after a series of reads.
    const unsigned char *p, *end;
    bool ok = true;
    // Big-endian, e.g. bytes 00 00 00 06 read with n = 4 give 6.
    uint32_t Be(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | Byte();
        return v;
    }
    unsigned Byte() {
        if (p >= end) {
            ok = false;
            return 0;
        }
        return *p++;
    }
    // MIDI variable-length number: 7 bits per byte, with the high bit meaning another byte
    // follows, e.g. 81 00 gives 128; a fifth continuation byte marks the reader bad.
    uint32_t Var() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            unsigned b = Byte();
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return v;
    }
};

}  // namespace

// Bytes per second are rate × channels × (bits / 8), e.g. 22050 Hz mono 16-bit gives 44100, so
// 44100 bytes last 1000 ms; a zero rate gives 0 ms.
double PcmFormat::DurationMs(size_t bytes) const {
    const double perSecond = static_cast<double>(rate) * channels * (bits / 8);
    return perSecond > 0 ? static_cast<double>(bytes) * 1000.0 / perSecond : 0;
}

// Length of a Standard MIDI File in milliseconds, or -1 for any structure it cannot follow.
long MidiLengthMs(const unsigned char *smf, size_t size) {
    if (!smf || size < 14 || std::memcmp(smf, "MThd", 4) != 0) return -1;
    Reader r{smf + 4, smf + size};
    uint32_t hlen = r.Be(4);
    // The header must hold at least the three 16-bit fields and fit inside the file; reading
    // resumes after its declared length.
    if (hlen < 6 || hlen > size - 8) return -1;
    r.Be(2);  // format
    unsigned tracks = r.Be(2);
    // Read as signed: positive means ticks per quarter note, negative means SMPTE timing.
    int division = static_cast<int16_t>(r.Be(2));
    if (division == 0) return -1;
    r.p = smf + 8 + hlen;

    // Tempo changes from every track are merged by absolute tick; a later track's change at the
    // same tick replaces an earlier one.
    std::map<uint64_t, uint32_t> tempo;  // tick -> microseconds per quarter
    uint64_t lastTick = 0;
    // The loop stops when fewer than 8 bytes remain, so a file that declares more tracks than it
    // holds is measured on the tracks present.
    for (unsigned t = 0; t < tracks && r.ok && r.p + 8 <= r.end; ++t) {
        if (std::memcmp(r.p, "MTrk", 4) != 0) return -1;
        r.p += 4;
        uint32_t len = r.Be(4);
        if (len > static_cast<size_t>(r.end - r.p)) return -1;
        Reader tr{r.p, r.p + len};
        r.p += len;
        uint64_t tick = 0;
        unsigned status = 0;
        while (tr.ok && tr.p < tr.end) {
            tick += tr.Var();
            unsigned b = tr.Byte();
            if (b == 0xFF) {
                unsigned type = tr.Byte();
                uint32_t l = tr.Var();
                if (l > static_cast<size_t>(tr.end - tr.p)) return -1;
                // The Set Tempo event carries 3 big-endian bytes of microseconds per quarter note.
                if (type == 0x51 && l == 3) tempo[tick] = static_cast<uint32_t>(tr.p[0] << 16 | tr.p[1] << 8 | tr.p[2]);
                tr.p += l;
                // End of Track ends this track; its tick is the track's length.
                if (type == 0x2F) break;
            } else if (b == 0xF0 || b == 0xF7) {
                uint32_t l = tr.Var();
                if (l > static_cast<size_t>(tr.end - tr.p)) return -1;
                tr.p += l;
            } else {
                // Running status: a data byte reuses the previous status byte, so the cursor backs
                // up to read that byte as data. A data byte before any status cannot be read.
                if (b & 0x80) status = b;
                else --tr.p;  // running status
                if (!status) return -1;
                unsigned kind = status & 0xF0;
                // Program change and channel pressure carry one data byte; the other channel
                // messages carry two.
                tr.Byte();
                if (kind != 0xC0 && kind != 0xD0) tr.Byte();
            }
        }
        if (!tr.ok) return -1;
        // The song lasts as long as its longest track.
        lastTick = std::max(lastTick, tick);
    }
    if (!r.ok) return -1;
    // The high byte holds the negated frames per second and the low byte ticks per frame, e.g. 25
    // fps × 40 gives 1000 ticks per second, so 5000 ticks last 5000 ms.
    if (division < 0) {
        // SMPTE: frames per second times ticks per frame.
        int fps = -(division >> 8);
        int tpf = division & 0xFF;
        return fps > 0 && tpf > 0 ? static_cast<long>(lastTick * 1000 / (static_cast<uint64_t>(fps) * tpf)) : -1;
    }
    // Integrates the tempo map from 500000 µs per quarter until the first change; each stretch
    // adds ticks × tempo / division. Example: division 480, no changes, 1920 ticks give 2000000
    // µs, which is 2000 ms. Changes at or after the last tick are ignored.
    double us = 0;
    uint64_t at = 0;
    uint32_t cur = 500000;
    for (auto [tick, t] : tempo) {
        if (tick >= lastTick) break;
        us += static_cast<double>(tick - at) * cur / division;
        at = tick;
        cur = t;
    }
    us += static_cast<double>(lastTick - at) * cur / division;
    return static_cast<long>(us / 1000.0);
}

std::string DefaultSoundfont() {
    // A non-empty PEMI_SOUNDFONT replaces the fixed path.
    if (const char *env = std::getenv("PEMI_SOUNDFONT"); env && *env) return env;
    return "/usr/share/sounds/sf2/TimGM6mb.sf2";
}

AudioBackend CurrentAudioBackend() {
    if (!g_backend) {
        // PEMI_AUDIO=null forces silence; otherwise the device backend needs both a loaded module
        // and a device the module reports present.
        const char *env = std::getenv("PEMI_AUDIO");
        if (env && std::strcmp(env, "null") == 0) g_backend = AudioBackend::Silent;
        else g_backend = Device() && Device()->present() ? AudioBackend::Device : AudioBackend::Silent;
    }
    return *g_backend;
}

// Replaces the choice for the rest of the run.
void ForceAudioBackend(AudioBackend backend) { g_backend = backend; }

std::unique_ptr<PcmOutput> CreatePcmOutput() {
    // The module's raw output pointer is taken into ownership here.
    if (CurrentAudioBackend() == AudioBackend::Device && Device()) return std::unique_ptr<PcmOutput>(Device()->createPcm());
    return std::make_unique<SilentPcmOutput>();
}

std::unique_ptr<MusicOutput> CreateMusicOutput(const std::string &soundfont) {
    std::string sf = soundfont.empty() ? DefaultSoundfont() : soundfont;
    // An empty name means the default soundfont. Music goes to the device only when that file is
    // readable; otherwise the silent output still keeps the tune's timing.
    if (CurrentAudioBackend() == AudioBackend::Device && ::access(sf.c_str(), R_OK) == 0 && Device())
        return std::unique_ptr<MusicOutput>(Device()->createMusic(sf.c_str()));
    return std::make_unique<SilentMusicOutput>();
}

}  // namespace pemi
