#include "pemi/audio.h"

#include <fluidsynth.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <vector>
#include <unistd.h>

#include "pemi/timebase.h"

namespace pemi {
namespace {

std::optional<AudioBackend> g_backend;

// Runs `fn` later on the user-interface thread.
void PostToUi(std::function<void()> fn) { PostCall(std::move(fn)); }

// The sample formats both backends take: 8-bit unsigned or 16-bit signed
// samples, at least one channel, a rate.  Anything else would be played as
// noise (or, silently, for a wrong length).
bool Playable(const PcmFormat &f) { return (f.bits == 8 || f.bits == 16) && f.channels > 0 && f.rate > 0; }

QAudioFormat ToQt(const PcmFormat &f) {
    QAudioFormat q;
    q.setChannelCount(f.channels);
    q.setSampleRate(static_cast<int>(f.rate));
    q.setSampleFormat(f.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return q;
}

// ---------------------------------------------------------------- PCM ----

struct Pending {
    const unsigned char *data;
    size_t size;
    size_t written = 0;
    double endMs = 0;  // on the program's time base
    std::function<void()> done;
};

// Common bookkeeping: a queue of buffers, each completing when the
// program's time base has passed its end.  The device backend also feeds the
// sink (and so looks every 10 ms); the silent one only wakes at the next end.
class QueuedPcmOutput : public PcmOutput {
public:
    QueuedPcmOutput() = default;
    ~QueuedPcmOutput() override {
        // Completions of a destroyed output still run: the owner counts on
        // them to learn that its buffers are free.
        DropAll();
    }
    bool IsOpen() const override { return open_; }
    bool CanPlay(const PcmFormat &f) const override { return open_ && f == format_; }
    bool Write(const unsigned char *data, size_t size, std::function<void()> done) override {
        if (!open_) return false;
        double start = queue_.empty() ? Elapsed() : std::max(Elapsed(), queue_.back().endMs);
        queue_.push_back({data, size, 0, start + format_.DurationMs(size), std::move(done)});
        Rearm();
        Feed();
        return true;
    }
    void Reset() override {
        ResetDevice();
        DropAll();
    }
    void Close() override {
        Reset();
        CloseDevice();
        open_ = false;
    }

protected:
    virtual void Feed() {}
    virtual bool Feeds() const { return false; }
    virtual bool Consumed(const Pending &) const { return true; }
    virtual void ResetDevice() {}
    virtual void CloseDevice() {}
    static double Elapsed() { return static_cast<double>(MonotonicMs()); }
    void Rearm() {
        if (queue_.empty()) timer_.Stop();
        else if (Feeds()) timer_.Start(10);
        else timer_.Start(static_cast<int>(std::max(0.0, std::ceil(queue_.front().endMs - Elapsed()))), true);
    }

    // A buffer heard to its end completes from here, the output's own timer,
    // rather than through a posted call: a posted completion that is still
    // queued when a handler of an earlier posted message starts waiting for
    // it would not reach that wait.
    void Tick() {
        Feed();
        const double now = Elapsed();
        std::vector<std::function<void()>> finished;
        while (!queue_.empty() && queue_.front().endMs <= now && Consumed(queue_.front())) {
            finished.push_back(std::move(queue_.front().done));
            queue_.pop_front();
        }
        Rearm();
        // Last, and without touching this output afterwards: a completion may
        // write to it, reset it or close it.
        for (auto &done : finished)
            if (done) done();
    }
    void DropAll() {
        timer_.Stop();
        while (!queue_.empty()) {
            auto done = std::move(queue_.front().done);
            queue_.pop_front();
            if (done) PostToUi(std::move(done));
        }
    }

    PcmFormat format_;
    bool open_ = false;
    std::deque<Pending> queue_;
    Timer timer_{[this] { Tick(); }};
};

class SilentPcmOutput : public QueuedPcmOutput {
public:
    bool Open(const PcmFormat &f) override {
        if (!Playable(f)) return false;
        format_ = f;
        open_ = true;
        return true;
    }
};

class DevicePcmOutput : public QueuedPcmOutput {
public:
    ~DevicePcmOutput() override { CloseDevice(); }
    bool Open(const PcmFormat &f) override {
        CloseDevice();
        open_ = false;
        if (!Playable(f)) return false;
        QAudioDevice dev = QMediaDevices::defaultAudioOutput();
        QAudioFormat qf = ToQt(f);
        if (dev.isNull() || !dev.isFormatSupported(qf)) return false;
        sink_ = new QAudioSink(dev, qf);
        sink_->setBufferSize(static_cast<qsizetype>(f.rate * f.channels * (f.bits / 8) / 5));  // 200 ms
        io_ = sink_->start();
        if (!io_ || sink_->error() != QAudio::NoError) {
            CloseDevice();
            return false;
        }
        format_ = f;
        open_ = true;
        return true;
    }

protected:
    void Feed() override {
        if (!sink_ || !io_) return;
        for (Pending &p : queue_) {
            if (p.written == p.size) continue;
            qsizetype room = sink_->bytesFree();
            if (room <= 0) break;
            qint64 n = io_->write(reinterpret_cast<const char *>(p.data + p.written),
                                  static_cast<qint64>(std::min<size_t>(room, p.size - p.written)));
            if (n <= 0) break;
            p.written += static_cast<size_t>(n);
            if (p.written < p.size) break;
        }
        if (sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError) {
            // The device went away: what is queued is over.
            ResetDevice();
            DropAll();
        }
    }
    bool Feeds() const override { return true; }
    bool Consumed(const Pending &p) const override { return p.written == p.size; }
    void ResetDevice() override {
        if (sink_) {
            sink_->reset();
            io_ = sink_->start();
        }
    }
    void CloseDevice() override {
        if (sink_) {
            sink_->stop();
            delete sink_;
        }
        sink_ = nullptr;
        io_ = nullptr;
    }

private:
    QAudioSink *sink_ = nullptr;
    QIODevice *io_ = nullptr;
};

// -------------------------------------------------------------- music ----

class SilentMusicOutput : public MusicOutput {
public:
    SilentMusicOutput() = default;
    bool Load(const unsigned char *smf, size_t size) override {
        Stop();
        long ms = MidiLengthMs(smf, size);
        if (ms < 0) return false;
        lengthMs_ = ms;
        return true;
    }
    bool Play(std::function<void(End)> notify) override {
        if (lengthMs_ < 0) return false;
        Stop();
        notify_ = std::move(notify);
        timer_.Start(static_cast<int>(std::max<long>(lengthMs_, 1)), true);
        return true;
    }
    void Stop() override {
        if (timer_.Active()) {
            timer_.Stop();
            Finish(End::Aborted);
        }
    }
    bool IsPlaying() const override { return timer_.Active(); }

private:
    void Finish(End how) {
        auto n = std::move(notify_);
        notify_ = nullptr;
        if (n) PostToUi([n, how] { n(how); });
    }
    long lengthMs_ = -1;
    Timer timer_{[this] { Finish(End::Normal); }};
    std::function<void(End)> notify_;
};

// Renders with FluidSynth into its own audio stream (the voices have theirs;
// the sound server mixes them).
class FluidMusicOutput : public MusicOutput {
public:
    explicit FluidMusicOutput(std::string soundfont) : soundfont_(std::move(soundfont)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Render(); });
    }
    ~FluidMusicOutput() override {
        timer_.stop();
        DropPlayer();
        DropSynth();
    }
    bool Load(const unsigned char *smf, size_t size) override {
        Stop();
        if (MidiLengthMs(smf, size) < 0) return false;
        tune_.assign(smf, smf + size);
        return true;
    }
    bool Play(std::function<void(End)> notify) override {
        if (tune_.empty() || !EnsureSynth()) return false;
        Stop();
        player_ = new_fluid_player(synth_);
        if (!player_ || fluid_player_add_mem(player_, tune_.data(), tune_.size()) != FLUID_OK ||
            fluid_player_play(player_) != FLUID_OK) {
            DropPlayer();
            return false;
        }
        notify_ = std::move(notify);
        draining_ = false;
        if (sink_->state() == QAudio::StoppedState || !io_) io_ = sink_->start();
        timer_.start();
        Render();
        return true;
    }
    void Stop() override {
        if (!player_) return;
        timer_.stop();
        DropPlayer();
        fluid_synth_all_sounds_off(synth_, -1);
        if (sink_) {
            sink_->reset();
            io_ = sink_->start();
        }
        Finish(End::Aborted);
    }
    bool IsPlaying() const override { return player_ != nullptr; }

private:
    static constexpr int kRate = 44100;
    static constexpr int kDrainMs = 250;  // the sink's buffer

    bool EnsureSynth() {
        if (synth_) return true;
        settings_ = new_fluid_settings();
        fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
        fluid_settings_setnum(settings_, "synth.gain", 0.6);  // soft under her voice, yet heard
        fluid_settings_setint(settings_, "synth.reverb.active", 1);
        fluid_settings_setint(settings_, "synth.chorus.active", 0);
        fluid_settings_setint(settings_, "synth.polyphony", 64);
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        synth_ = new_fluid_synth(settings_);
        QAudioDevice dev = QMediaDevices::defaultAudioOutput();
        if (synth_ && fluid_synth_sfload(synth_, soundfont_.c_str(), 1) != FLUID_FAILED && !dev.isNull()) {
            QAudioFormat qf;
            qf.setChannelCount(2);
            qf.setSampleRate(kRate);
            qf.setSampleFormat(QAudioFormat::Int16);
            sink_ = new QAudioSink(dev, qf);
            sink_->setBufferSize(kRate * 4 / 4);  // 250 ms
            io_ = sink_->start();
            if (io_) return true;
        }
        // Undone entirely, so that the next attempt starts from scratch
        // instead of finding a synthesiser without a sink.
        DropSynth();
        return false;
    }
    void DropSynth() {
        if (sink_) {
            sink_->stop();
            delete sink_;
        }
        sink_ = nullptr;
        io_ = nullptr;
        if (synth_) delete_fluid_synth(synth_);
        synth_ = nullptr;
        if (settings_) delete_fluid_settings(settings_);
        settings_ = nullptr;
    }
    // The tune ends at its last tick.  FluidSynth's own player reports
    // itself done only about three seconds later (it lets the last notes
    // ring), which would leave the room silent that long before a tune
    // repeats or the next one starts.
    bool ReachedLastTick() const {
        if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) return true;
        const int total = fluid_player_get_total_ticks(player_);
        return total > 0 && fluid_player_get_current_tick(player_) >= total;
    }
    void Render() {
        if (!player_ || !io_) return;
        std::vector<int16_t> buf;
        for (;;) {
            qsizetype room = sink_->bytesFree() / 4;
            if (room < 256) break;
            int frames = static_cast<int>(std::min<qsizetype>(room, 2048));
            buf.resize(static_cast<size_t>(frames) * 2);
            fluid_synth_write_s16(synth_, frames, buf.data(), 0, 2, buf.data(), 1, 2);
            io_->write(reinterpret_cast<const char *>(buf.data()), frames * 4);
            if (!draining_ && ReachedLastTick()) {
                // What is buffered still has to be heard; meanwhile the last
                // notes go on rendering their release.
                draining_ = true;
                drainClock_.start();
            }
        }
        if (draining_ && drainClock_.elapsed() >= kDrainMs) {
            timer_.stop();
            DropPlayer();
            fluid_synth_all_sounds_off(synth_, -1);
            Finish(End::Normal);
        }
    }
    void DropPlayer() {
        if (player_) {
            fluid_player_stop(player_);
            delete_fluid_player(player_);
        }
        player_ = nullptr;
    }
    void Finish(End how) {
        auto n = std::move(notify_);
        notify_ = nullptr;
        if (n) PostToUi([n, how] { n(how); });
    }

    std::string soundfont_;
    std::vector<unsigned char> tune_;
    fluid_settings_t *settings_ = nullptr;
    fluid_synth_t *synth_ = nullptr;
    fluid_player_t *player_ = nullptr;
    QAudioSink *sink_ = nullptr;
    QIODevice *io_ = nullptr;
    QTimer timer_;
    QElapsedTimer drainClock_;
    bool draining_ = false;
    std::function<void(End)> notify_;
};

// ------------------------------------------------------------ MIDI length --

struct Reader {
    const unsigned char *p, *end;
    bool ok = true;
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

double PcmFormat::DurationMs(size_t bytes) const {
    const double perSecond = static_cast<double>(rate) * channels * (bits / 8);
    return perSecond > 0 ? static_cast<double>(bytes) * 1000.0 / perSecond : 0;
}

long MidiLengthMs(const unsigned char *smf, size_t size) {
    if (!smf || size < 14 || std::memcmp(smf, "MThd", 4) != 0) return -1;
    Reader r{smf + 4, smf + size};
    uint32_t hlen = r.Be(4);
    if (hlen < 6 || hlen > size - 8) return -1;
    r.Be(2);  // format
    unsigned tracks = r.Be(2);
    int division = static_cast<int16_t>(r.Be(2));
    if (division == 0) return -1;
    r.p = smf + 8 + hlen;

    std::map<uint64_t, uint32_t> tempo;  // tick -> microseconds per quarter
    uint64_t lastTick = 0;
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
                if (type == 0x51 && l == 3) tempo[tick] = static_cast<uint32_t>(tr.p[0] << 16 | tr.p[1] << 8 | tr.p[2]);
                tr.p += l;
                if (type == 0x2F) break;
            } else if (b == 0xF0 || b == 0xF7) {
                uint32_t l = tr.Var();
                if (l > static_cast<size_t>(tr.end - tr.p)) return -1;
                tr.p += l;
            } else {
                if (b & 0x80) status = b;
                else --tr.p;  // running status
                if (!status) return -1;
                unsigned kind = status & 0xF0;
                tr.Byte();
                if (kind != 0xC0 && kind != 0xD0) tr.Byte();
            }
        }
        if (!tr.ok) return -1;
        lastTick = std::max(lastTick, tick);
    }
    if (!r.ok) return -1;
    if (division < 0) {
        // SMPTE: frames per second times ticks per frame.
        int fps = -(division >> 8);
        int tpf = division & 0xFF;
        return fps > 0 && tpf > 0 ? static_cast<long>(lastTick * 1000 / (static_cast<uint64_t>(fps) * tpf)) : -1;
    }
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
    if (const char *env = std::getenv("PEMI_SOUNDFONT"); env && *env) return env;
    return "/usr/share/sounds/sf2/TimGM6mb.sf2";
}

AudioBackend CurrentAudioBackend() {
    if (!g_backend) {
        const char *env = std::getenv("PEMI_AUDIO");
        if (env && std::strcmp(env, "null") == 0) g_backend = AudioBackend::Silent;
        else g_backend = QMediaDevices::defaultAudioOutput().isNull() ? AudioBackend::Silent : AudioBackend::Device;
    }
    return *g_backend;
}

void ForceAudioBackend(AudioBackend backend) { g_backend = backend; }

std::unique_ptr<PcmOutput> CreatePcmOutput() {
    if (CurrentAudioBackend() == AudioBackend::Device) return std::make_unique<DevicePcmOutput>();
    return std::make_unique<SilentPcmOutput>();
}

std::unique_ptr<MusicOutput> CreateMusicOutput(const std::string &soundfont) {
    std::string sf = soundfont.empty() ? DefaultSoundfont() : soundfont;
    if (CurrentAudioBackend() == AudioBackend::Device && ::access(sf.c_str(), R_OK) == 0)
        return std::make_unique<FluidMusicOutput>(sf);
    return std::make_unique<SilentMusicOutput>();
}

}  // namespace pemi
