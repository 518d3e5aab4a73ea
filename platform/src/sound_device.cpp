// The sound device backend: voices through Qt Multimedia, tunes rendered by
// FluidSynth.  Built as its own module (libPemiSound.so) and loaded by the
// platform library at the first sound, so that starting her, and every
// silent run, loads neither Qt Multimedia nor FluidSynth and the many
// libraries they bring.
#include <fluidsynth.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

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

class DevicePcmOutput : public QueuedPcmOutput {
public:
    ~DevicePcmOutput() override { DeleteSink(); }
    bool Open(const PcmFormat &f) override {
        CloseDevice();
        open_ = false;
        if (!Playable(f)) return false;
        // The sink of the last voice is started again when the format is
        // the same (most of her lines): no new stream to set up with the
        // sound server, and no sink deleted while the server may still be
        // answering for it.
        if (sink_ && !(f == format_)) DeleteSink();
        if (!sink_) {
            QAudioDevice dev = QMediaDevices::defaultAudioOutput();
            QAudioFormat qf = ToQt(f);
            if (dev.isNull() || !dev.isFormatSupported(qf)) return false;
            sink_ = new QAudioSink(dev, qf);
            sink_->setBufferSize(static_cast<qsizetype>(f.rate * f.channels * (f.bits / 8) / 5));  // 200 ms
        }
        format_ = f;
        io_ = sink_->start();
        if (!io_ || sink_->error() != QAudio::NoError) {
            DeleteSink();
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
        if (sink_) {
            sink_->reset();
            io_ = sink_->start();
        }
    }
    // Stopped, and kept for the next voice.
    void CloseDevice() override {
        if (sink_) sink_->stop();
        io_ = nullptr;
    }

private:
    void DeleteSink() {
        CloseDevice();
        delete sink_;
        sink_ = nullptr;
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

bool Present() { return !QMediaDevices::defaultAudioOutput().isNull(); }
PcmOutput *CreatePcm() { return new DevicePcmOutput; }
MusicOutput *CreateMusic(const char *soundfont) { return new FluidMusicOutput(soundfont); }

}  // namespace
}  // namespace pemi

extern "C" __attribute__((visibility("default"))) const pemi::SoundDevice *PemiSoundDevice() {
    static const pemi::SoundDevice device{pemi::Present, pemi::CreatePcm, pemi::CreateMusic};
    return &device;
}
