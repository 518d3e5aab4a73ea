// What the two sound backends share: the queue of PCM buffers and their
// completion by the program's time base, and the table through which the
// device backend (libPemiSound.so, loaded at the first sound) is reached.
#pragma once

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <vector>

#include "pemi/audio.h"
#include "pemi/timebase.h"

namespace pemi {

// The sample formats both backends take: 8-bit unsigned or 16-bit signed
// samples, at least one channel, a rate.  Anything else would be played as
// noise (or, silently, for a wrong length).
inline bool Playable(const PcmFormat &f) { return (f.bits == 8 || f.bits == 16) && f.channels > 0 && f.rate > 0; }

// Runs `fn` later on the user-interface thread.
inline void PostToUi(std::function<void()> fn) { PostCall(std::move(fn)); }

struct PendingPcm {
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
        // The device goes first, without the restart a reset would make:
        // restarting a sink only to stop and delete it at once crashed in
        // Qt's PulseAudio sink.
        CloseDevice();
        DropAll();
        open_ = false;
    }

protected:
    virtual void Feed() {}
    virtual bool Feeds() const { return false; }
    virtual bool Consumed(const PendingPcm &) const { return true; }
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
    std::deque<PendingPcm> queue_;
    Timer timer_{[this] { Tick(); }};
};

// The device backend's entry points (Qt Multimedia and FluidSynth), exported
// by libPemiSound.so as `PemiSoundDevice`.  Kept out of the program's own
// libraries, so that a start and a silent run load neither.
struct SoundDevice {
    bool (*present)();  // a default output device exists
    PcmOutput *(*createPcm)();
    MusicOutput *(*createMusic)(const char *soundfont);
};

}  // namespace pemi
