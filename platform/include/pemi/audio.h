// Sound output.  Two kinds of output share one backend choice:
//   - PcmOutput plays PCM buffers (voices, knocks, jingles): it is opened for
//     one format and takes buffers of that format; each buffer reports its
//     completion on the user-interface thread once it has been heard (or was
//     cut off by Reset);
//   - MusicOutput plays a Standard MIDI File from memory through FluidSynth
//     and reports its end.
// The silent backend plays nothing but keeps time: a buffer completes after
// its real duration, a tune ends after its length.  It is chosen when no
// sound device exists or when PEMI_AUDIO=null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pemi {

struct PcmFormat {
    uint16_t channels = 1;
    uint32_t rate = 11025;
    uint16_t bits = 8;
    bool operator==(const PcmFormat &o) const { return channels == o.channels && rate == o.rate && bits == o.bits; }
    // Playing time of `bytes` bytes, in milliseconds.
    double DurationMs(size_t bytes) const;
};

class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    // Opens for one format: 8-bit unsigned or 16-bit signed samples, any
    // channel count and rate the device takes.  False when it cannot.
    virtual bool Open(const PcmFormat &format) = 0;
    virtual bool IsOpen() const = 0;
    // Whether the open device takes buffers of this format.
    virtual bool CanPlay(const PcmFormat &format) const = 0;
    // Queues a buffer (not copied: it must stay valid until `done` runs).
    // `done` is called on the UI thread, never from inside Write, Reset or
    // Close: from the output's own timer once the buffer has been heard, or
    // posted when the buffer was cut off.  It may use the output again, but
    // must not destroy it.
    virtual bool Write(const unsigned char *data, size_t size, std::function<void()> done) = 0;
    // Stops at once; every queued buffer's `done` follows (posted).
    virtual void Reset() = 0;
    virtual void Close() = 0;
};

class MusicOutput {
public:
    enum class End { Normal, Aborted };
    virtual ~MusicOutput() = default;
    // Loads a Standard MIDI File (the bytes are copied).  False when the
    // bytes are not a MIDI file.
    virtual bool Load(const unsigned char *smf, size_t size) = 0;
    // Plays the loaded tune from its start; `notify` is posted once when it
    // ends by itself (Normal) or is stopped (Aborted).
    virtual bool Play(std::function<void(End)> notify) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

enum class AudioBackend { Device, Silent };

// Chooses the backend on first use: PEMI_AUDIO=null or no output device gives
// the silent one.
AudioBackend CurrentAudioBackend();
void ForceAudioBackend(AudioBackend backend);  // tests
std::unique_ptr<PcmOutput> CreatePcmOutput();
// `soundfont` empty: the General MIDI soundfont of the system.
std::unique_ptr<MusicOutput> CreateMusicOutput(const std::string &soundfont = {});

// Length in milliseconds of a Standard MIDI File (tempo changes honoured);
// -1 when the bytes are not one.
long MidiLengthMs(const unsigned char *smf, size_t size);

std::string DefaultSoundfont();

}  // namespace pemi
