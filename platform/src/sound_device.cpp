// The sound device backend: voices through Qt Multimedia, tunes rendered by
// FluidSynth.  Built as its own module (libPemiSound.so) and loaded by the
// platform library at the first sound, so that starting her, and every
// silent run, loads neither Qt Multimedia nor FluidSynth and the many
// libraries they bring.
#include <fluidsynth.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <set>
#include <string>

#include "queued_pcm.h"

namespace pemi {
namespace {

QAudioFormat ToQt(const PcmFormat &f) {
    QAudioFormat q;
    q.setChannelCount(f.channels);
    q.setSampleRate(static_cast<int>(f.rate));
    q.setSampleFormat(f.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return q;
}

// -------------------------------------------------------------- sinks ----
//
// Qt's PulseAudio backend (Qt 6.4) keeps two connections to the sound
// server, one for the device list and one for the sinks, and takes both down
// at exit without holding their main loop's lock.  A notice from the server
// that comes in just then (the sink going idle because our last stream has
// just ended) is answered from the connection's own thread while the
// connection is being taken apart, and libpulse aborts the program
// ("Assertion 'pd' failed ... pa_pdispatch_register_reply()").  So every
// sink of ours is made, started, stopped and deleted through here: whatever
// still plays is stopped when the application object goes away, and the end
// of our last stream is given time to be answered before the exit goes on.

// Long enough for the server's answer to a stream's end to be received and
// handled even on a busy machine (it takes a few milliseconds there).
constexpr qint64 kQuietBeforeExitMs = 300;

struct Sinks {
    std::set<QAudioSink *> live;
    QElapsedTimer lastStreamEnd;  // invalid until a stream of ours has ended
};

Sinks &AllSinks() {
    static Sinks *sinks = new Sinks;  // never destroyed: outputs may outlive static destruction
    return *sinks;
}

// Ends the sink's stream, if it has one.
void StopSink(QAudioSink *sink) {
    if (sink->state() == QAudio::StoppedState) return;
    sink->stop();
    AllSinks().lastStreamEnd.start();
}

// Run as the application object goes away, before Qt's sound server
// connections are taken down at exit.
void QuietBeforeExit() {
    Sinks &sinks = AllSinks();
    for (QAudioSink *sink : sinks.live) StopSink(sink);
    if (!sinks.lastStreamEnd.isValid()) return;
    const qint64 left = kQuietBeforeExitMs - sinks.lastStreamEnd.elapsed();
    if (left > 0) QThread::msleep(static_cast<unsigned long>(left));
}

QAudioSink *NewSink(const QAudioFormat &format, qsizetype bufferBytes) {
    QAudioDevice dev = QMediaDevices::defaultAudioOutput();
    if (dev.isNull() || !dev.isFormatSupported(format)) return nullptr;
    static const bool hooked = (qAddPostRoutine(QuietBeforeExit), true);
    (void)hooked;
    auto *sink = new QAudioSink(dev, format);
    sink->setBufferSize(bufferBytes);
    AllSinks().live.insert(sink);
    return sink;
}

// A fresh stream on the sink (the one it had, if any, ended first).  Null
// when the sound server cannot be reached.
QIODevice *StartSink(QAudioSink *sink) {
    StopSink(sink);
    QIODevice *io = sink->start();
    return io && sink->error() == QAudio::NoError ? io : nullptr;
}

void DeleteSink(QAudioSink *sink) {
    if (!sink) return;
    StopSink(sink);
    AllSinks().live.erase(sink);
    delete sink;
}

// ---------------------------------------------------------------- PCM ----

class DevicePcmOutput : public QueuedPcmOutput {
public:
    ~DevicePcmOutput() override { DropSink(); }
    bool Open(const PcmFormat &f) override {
        CloseDevice();
        open_ = false;
        if (!Playable(f)) return false;
        // The sink of the last voice is started again when the format is
        // the same (most of her lines): no new stream to set up with the
        // sound server, and no sink deleted while the server may still be
        // answering for it.
        if (sink_ && !(f == format_)) DropSink();
        if (!sink_) sink_ = NewSink(ToQt(f), static_cast<qsizetype>(f.rate * f.channels * (f.bits / 8) / 5));  // 200 ms
        if (!sink_) return false;
        format_ = f;
        io_ = StartSink(sink_);
        if (!io_) {
            DropSink();
            return false;
        }
        open_ = true;
        return true;
    }

protected:
    void Feed() override {
        if (!sink_ || !io_) return;
        for (PendingPcm &p : queue_) {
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
    bool Consumed(const PendingPcm &p) const override { return p.written == p.size; }
    void ResetDevice() override {
        if (sink_) io_ = StartSink(sink_);
    }
    // Stopped, and kept for the next voice.
    void CloseDevice() override {
        if (sink_) StopSink(sink_);
        io_ = nullptr;
    }

private:
    void DropSink() {
        DeleteSink(sink_);
        sink_ = nullptr;
        io_ = nullptr;
    }

    QAudioSink *sink_ = nullptr;
    QIODevice *io_ = nullptr;
};

// -------------------------------------------------------------- music ----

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
        if (!io_ || sink_->state() == QAudio::StoppedState) io_ = StartSink(sink_);
        if (!io_) {
            DropPlayer();
            return false;
        }
        notify_ = std::move(notify);
        draining_ = false;
        timer_.start();
        Render();
        return true;
    }
    void Stop() override {
        if (!player_) return;
        timer_.stop();
        DropPlayer();
        fluid_synth_all_sounds_off(synth_, -1);
        // What is buffered goes with the stream; the next tune starts a new one.
        if (sink_) StopSink(sink_);
        io_ = nullptr;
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
        if (synth_ && fluid_synth_sfload(synth_, soundfont_.c_str(), 1) != FLUID_FAILED) {
            QAudioFormat qf;
            qf.setChannelCount(2);
            qf.setSampleRate(kRate);
            qf.setSampleFormat(QAudioFormat::Int16);
            sink_ = NewSink(qf, kRate * 4 / 4);  // 250 ms
            if (sink_) io_ = StartSink(sink_);
            if (io_) return true;
        }
        // Undone entirely, so that the next attempt starts from scratch
        // instead of finding a synthesiser without a sink.
        DropSynth();
        return false;
    }
    void DropSynth() {
        DeleteSink(sink_);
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
        if (sink_->state() == QAudio::StoppedState) {
            // Qt stopped the sink itself: the sound server went away.  The
            // tune is over (its stream and the device Qt handed out are
            // gone); the next one starts a new stream.
            Stop();
            return;
        }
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

bool Present() { return !QMediaDevices::defaultAudioOutput().isNull(); }
PcmOutput *CreatePcm() { return new DevicePcmOutput; }
MusicOutput *CreateMusic(const char *soundfont) { return new FluidMusicOutput(soundfont); }

}  // namespace
}  // namespace pemi

extern "C" __attribute__((visibility("default"))) const pemi::SoundDevice *PemiSoundDevice() {
    static const pemi::SoundDevice device{pemi::Present, pemi::CreatePcm, pemi::CreateMusic};
    return &device;
}
