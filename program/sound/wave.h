// PCM sounds: the sound object CWave (a PCM format plus its samples) and the
// output it plays through, CWaveOutWnd (one output device per format, opened
// on the first play and closed when no buffer is outstanding any more).
//
// Everything runs on the user-interface thread.  A playing wave learns of
// its end through a completion posted by the output; Stop() cuts a wave
// short and waits for that completion while keeping messages flowing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pemi/audio.h"

namespace pemi {

class CVoiceBank;
class CWave;

// The PCM wave format record, field for field.
struct WaveFormat {
    uint16_t formatTag = 1;  // 1: PCM, the only format a wave holds
    uint16_t channels = 1;
    uint32_t samplesPerSec = 11025;
    uint32_t avgBytesPerSec = 11025;
    uint16_t blockAlign = 1;
    uint16_t bitsPerSample = 8;

    PcmFormat Pcm() const { return {channels, samplesPerSec, bitsPerSample}; }
};

// What a RIFF WAVE image holds once parsed.
struct ParsedWave {
    WaveFormat format;
    std::vector<unsigned char> data;
};

// Parses a RIFF WAVE image: the RIFF chunk of form "WAVE", its "fmt "
// subchunk read by its declared size (a PCM format of at least the 16 bytes
// of the record), then the "data" subchunk after it.  False when any of
// that is missing, cut short or not PCM; `out` is then untouched.
bool ParseWaveImage(const unsigned char *bytes, size_t size, ParsedWave *out);

// The output a wave plays through.  One global instance serves every wave
// that is not given another one.
class CWaveOutWnd {
public:
    CWaveOutWnd();
    ~CWaveOutWnd();
    CWaveOutWnd(const CWaveOutWnd &) = delete;
    CWaveOutWnd &operator=(const CWaveOutWnd &) = delete;

    static CWaveOutWnd &Global();

    // Opens the device for `format`; false when no device takes it.
    bool Open(const WaveFormat &format);
    bool IsOpen() const;
    // Whether the open device takes buffers of this format.
    bool CanPlay(const WaveFormat &format) const;
    // Queues the whole of the wave's samples; the wave is told of the end
    // through its completion hook.
    bool Write(CWave &wave);
    // Stops at once and closes the device; the completion of every buffer
    // still queued follows (posted).
    void Close();
    // Buffers written and not yet completed.
    int Outstanding() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

class CWave {
public:
    // A valid silent wave: 16 samples of 0x80, mono, 11025 Hz, 8 bits.
    CWave();
    // Stops (waiting for the completion) when playing, then frees the samples.
    virtual ~CWave();
    CWave(const CWave &) = delete;
    CWave &operator=(const CWave &) = delete;

    // `samples` silent samples, mono, at 11025, 22050 or 44100 Hz with 8 or
    // 16 bits.  Any other rate or size, or memory that cannot be had, fails
    // and leaves the wave unchanged.
    bool Create(size_t samples, uint32_t rate, uint16_t bits);
    // `value` is a signed 16-bit amplitude; 8-bit data stores value / 256 -
    // 128 (0 gives 0x80).  Positions outside the samples are ignored.
    void SetSample(int64_t position, int16_t value);
    // Samples of all channels: data size * 8 / bits per sample.
    size_t SampleCount() const;

    // A loose WAVE file, the name written the Windows way ("Voices\nock.wav")
    // and, when relative, taken from the program folder (which is the
    // current directory of the running program).  When the file is missing
    // or not a PCM WAVE file, the name turned into a resource name ('\', '/'
    // and '.' become '_', upper case: "VOICES_NOCK_WAV") is tried with
    // LoadResource.  On failure the wave is unchanged.
    [[nodiscard]] bool LoadFile(std::string_view name, CVoiceBank *banks = nullptr);
    // A "WAVE" resource: voice banks 0 to 4 of `banks` (unless voices are
    // off), then the program's own resources; without banks the program's
    // resources only.  On failure the wave is unchanged.
    [[nodiscard]] bool LoadResource(std::string_view resource_name, CVoiceBank *banks = nullptr);
    // A RIFF WAVE image in memory (the bytes are copied).
    [[nodiscard]] bool LoadImage(const unsigned char *bytes, size_t size);

    // Starts playing through `player` (the global output when none; an
    // output of one's own must outlive the waves played through it).  When
    // the device is open for another format the wave does not start.  A
    // wave that is already playing is stopped and started again.
    bool Play(CWaveOutWnd *player = nullptr);
    // Cuts the wave short: closes the device it plays on and waits, keeping
    // messages flowing, until its completion has arrived.  Returns at once
    // when the wave is not playing.
    void Stop();
    bool IsPlaying() const { return playing_; }

    // Set on a voice that balloons should wait for before their next line.
    void SetHoldQueue(bool on) { holdQueue_ = on; }
    bool HoldQueue() const { return holdQueue_; }

    const WaveFormat &Format() const { return format_; }
    const unsigned char *Data() const { return data_.data(); }
    size_t DataSize() const { return data_.size(); }
    // The file or resource name the samples came from (empty when created).
    const std::string &SourceName() const { return source_; }

protected:
    // Called once playback has ended (heard to the end or cut short).  A
    // derived class overriding it must Stop() in its own destructor, or a
    // completion arriving during destruction reaches only this version.
    virtual void OnPlayEnd() {}

private:
    friend class CWaveOutWnd;
    void Completed(uint64_t serial);
    void Adopt(ParsedWave &&parsed, std::string source);

    WaveFormat format_;
    std::vector<unsigned char> data_;
    std::string source_;
    bool playing_ = false;
    bool holdQueue_ = false;
    CWaveOutWnd *player_ = nullptr;
    uint64_t serial_ = 0;  // counts plays; a completion names the play it ends
    // Completions hold this; the destructor empties it so that a completion
    // arriving after the wave is gone finds nothing to touch.
    std::shared_ptr<CWave *> self_;
};

// "Voices\nock.wav" -> "VOICES_NOCK_WAV": '\', '/' and '.' become '_' (never
// inside a double-byte character), then upper case.
std::string FileResourceName(std::string_view name);

}  // namespace pemi
