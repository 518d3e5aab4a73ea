#include "sound/wave.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <stdexcept>

#include "pemi/big5.h"
#include "pemi/messages.h"
#include "pemi/paths.h"
#include "pemi/resources.h"
#include "sound/voice_bank.h"

namespace pemi {
namespace {


uint32_t Le32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const unsigned char *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct Chunk {
    const unsigned char *body = nullptr;
    size_t size = 0;
};

// Looks for the chunk `id` (and, for "RIFF", the form type `form`) among the
// chunks from `pos` to `end`, the way the multimedia file reader descends:
// other chunks are stepped over (with their pad byte).  On success `pos`
// points past the chunk found.
//
// A chunk whose declared size runs past `end` ends the search, except the
// RIFF chunk itself, which is taken as far as the bytes go: what it holds
// must then be complete, and a subchunk cut short fails there.
bool FindChunk(const unsigned char *&pos, const unsigned char *end, const char *id, Chunk *out,
               const char *form = nullptr) {
    const unsigned char *p = pos;
    while (end - p >= 8) {
        const unsigned char *body = p + 8;
        size_t size = Le32(p + 4);
        const size_t avail = static_cast<size_t>(end - body);
        const bool match = std::memcmp(p, id, 4) == 0 &&
                           (!form || (std::min(size, avail) >= 4 && std::memcmp(body, form, 4) == 0));
        if (size > avail) {
            if (!(match && form)) return false;
            size = avail;
        }
        const size_t step = size + (size & 1);
        const unsigned char *next = step <= avail ? body + step : end;
        if (match) {
            out->body = body;
            out->size = size;
            pos = next;
            return true;
        }
        p = next;
    }
    return false;
}

bool ReadWholeFile(const std::string &path, std::string *out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(st.st_size));
    } catch (const std::exception &) {
        return false;
    }
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<size_t>(in.gcount()) != bytes.size()) return false;
    *out = std::move(bytes);
    return true;
}

}  // namespace

bool ParseWaveImage(const unsigned char *bytes, size_t size, ParsedWave *out) {
    if (!bytes || !out) return false;
    const unsigned char *pos = bytes;
    const unsigned char *end = bytes + size;
    Chunk riff;
    if (!FindChunk(pos, end, "RIFF", &riff, "WAVE")) return false;
    const unsigned char *inner = riff.body + 4;
    const unsigned char *innerEnd = riff.body + riff.size;

    Chunk fmt;
    if (!FindChunk(inner, innerEnd, "fmt ", &fmt)) return false;
    // The whole subchunk is read; the record's fields take its first 16
    // bytes, so a shorter one cannot describe a format.
    if (fmt.size < 16) return false;
    WaveFormat f;
    f.formatTag = Le16(fmt.body);
    f.channels = Le16(fmt.body + 2);
    f.samplesPerSec = Le32(fmt.body + 4);
    f.avgBytesPerSec = Le32(fmt.body + 8);
    f.blockAlign = Le16(fmt.body + 12);
    f.bitsPerSample = Le16(fmt.body + 14);
    if (f.formatTag != 1) return false;
    // Zero bits per sample would make the sample count a division by zero.
    if (f.bitsPerSample == 0) return false;

    // The data subchunk is looked for after the format, as the reader does
    // once it has ascended out of "fmt ".
    Chunk data;
    if (!FindChunk(inner, innerEnd, "data", &data)) return false;

    ParsedWave parsed;
    try {
        parsed.data.assign(data.body, data.body + data.size);
    } catch (const std::exception &) {
        return false;
    }
    parsed.format = f;
    *out = std::move(parsed);
    return true;
}

std::string FileResourceName(std::string_view name) {
    std::string out(name);
    for (size_t i = 0; i < out.size();) {
        const size_t n = CharLength(out, i);
        if (n == 1 && (out[i] == '\\' || out[i] == '/' || out[i] == '.')) out[i] = '_';
        i += n;
    }
    return UpperAscii(out);
}

// ------------------------------------------------------------ output ----

struct CWaveOutWnd::State {
    // Made on first use and kept: a completion may close the device from
    // inside the output's own timer, so the output object must outlive it.
    std::unique_ptr<PcmOutput> out;
    int outstanding = 0;

    void CloseDevice() {
        if (out) out->Close();
    }
};

CWaveOutWnd::CWaveOutWnd() : state_(std::make_shared<State>()) {}

CWaveOutWnd::~CWaveOutWnd() {
    // Completions still to come find no window; the waves they belong to are
    // still told.
    state_->CloseDevice();
}

CWaveOutWnd &CWaveOutWnd::Global() {
    // Never destroyed: a completion may still be queued when the program
    // ends, and the output must not go away under it.
    static CWaveOutWnd *global = new CWaveOutWnd;
    return *global;
}

bool CWaveOutWnd::Open(const WaveFormat &format) {
    state_->CloseDevice();
    if (!state_->out) state_->out = CreatePcmOutput();
    return state_->out && state_->out->Open(format.Pcm());
}

bool CWaveOutWnd::IsOpen() const { return state_->out && state_->out->IsOpen(); }

bool CWaveOutWnd::CanPlay(const WaveFormat &format) const {
    return IsOpen() && state_->out->CanPlay(format.Pcm());
}

int CWaveOutWnd::Outstanding() const { return state_->outstanding; }

bool CWaveOutWnd::Write(CWave &wave) {
    if (!IsOpen()) return false;
    std::weak_ptr<State> weak = state_;
    std::shared_ptr<CWave *> token = wave.self_;
    const uint64_t serial = wave.serial_;
    bool ok = state_->out->Write(wave.data_.data(), wave.data_.size(), [weak, token, serial] {
        if (auto s = weak.lock()) {
            if (s->outstanding > 0 && --s->outstanding == 0) s->CloseDevice();
        }
        if (CWave *w = *token) w->Completed(serial);
    });
    if (ok) ++state_->outstanding;
    return ok;
}

void CWaveOutWnd::Close() { state_->CloseDevice(); }

// -------------------------------------------------------------- wave ----


CWave::CWave() : self_(std::make_shared<CWave *>(this)) { Create(16, 11025, 8); }

CWave::~CWave() {
    if (playing_) Stop();
    *self_ = nullptr;
}

bool CWave::Create(size_t samples, uint32_t rate, uint16_t bits) {
    if (rate != 11025 && rate != 22050 && rate != 44100) return false;
    if (bits != 8 && bits != 16) return false;
    const size_t bytesPerSample = bits / 8;
    if (samples > std::numeric_limits<size_t>::max() / bytesPerSample) return false;
    std::vector<unsigned char> data;
    try {
        // 8-bit samples are unsigned, silence in the middle; 16-bit silence
        // is 0.
        data.assign(samples * bytesPerSample, bits == 8 ? 0x80 : 0x00);
    } catch (const std::exception &) {
        return false;
    }
    // The device may be reading the old samples.
    if (playing_) Stop();
    format_.formatTag = 1;
    format_.channels = 1;
    format_.samplesPerSec = rate;
    format_.blockAlign = static_cast<uint16_t>(bytesPerSample);
    format_.avgBytesPerSec = rate * format_.blockAlign;
    format_.bitsPerSample = bits;
    data_ = std::move(data);
    source_.clear();
    return true;
}

void CWave::SetSample(int64_t position, int16_t value) {
    if (position < 0 || static_cast<uint64_t>(position) >= SampleCount()) return;
    const size_t i = static_cast<size_t>(position);
    if (format_.bitsPerSample == 8) {
        data_[i] = static_cast<unsigned char>(value / 256 - 128);
    } else if (format_.bitsPerSample == 16) {
        const auto v = static_cast<uint16_t>(value);
        data_[2 * i] = static_cast<unsigned char>(v & 0xFF);
        data_[2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    // Other sizes (only a loaded file can have them) are left alone.
}

size_t CWave::SampleCount() const {
    return format_.bitsPerSample ? data_.size() * 8 / format_.bitsPerSample : 0;
}

void CWave::Adopt(ParsedWave &&parsed, std::string source) {
    // The device may be reading the old samples.
    if (playing_) Stop();
    format_ = parsed.format;
    data_ = std::move(parsed.data);
    source_ = std::move(source);
}

bool CWave::LoadImage(const unsigned char *bytes, size_t size) {
    ParsedWave parsed;
    if (!ParseWaveImage(bytes, size, &parsed)) return false;
    Adopt(std::move(parsed), {});
    return true;
}

bool CWave::LoadFile(std::string_view name, CVoiceBank *banks) {
    std::string local(name);
    for (char &c : local)
        if (c == '\\') c = '/';
    if (local.empty() || local[0] != '/') local = JoinPath(ProgramFolder(), local);
    std::string bytes;
    ParsedWave parsed;
    if (ReadWholeFile(LocalPath(local), &bytes) &&
        ParseWaveImage(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), &parsed)) {
        Adopt(std::move(parsed), std::string(name));
        return true;
    }
    return LoadResource(FileResourceName(name), banks);
}

bool CWave::LoadResource(std::string_view resource_name, CVoiceBank *banks) {
    ResourceBytes bytes = banks ? banks->FindWave(resource_name) : ProgramResources().Find("WAVE", resource_name);
    if (!bytes) return false;
    ParsedWave parsed;
    if (!ParseWaveImage(bytes.data, bytes.size, &parsed)) return false;
    Adopt(std::move(parsed), std::string(resource_name));
    return true;
}

bool CWave::Play(CWaveOutWnd *player) {
    if (playing_) Stop();
    CWaveOutWnd &out = player ? *player : CWaveOutWnd::Global();
    if (out.IsOpen()) {
        if (!out.CanPlay(format_)) return false;
    } else if (!out.Open(format_)) {
        return false;
    }
    player_ = &out;
    ++serial_;
    playing_ = true;
    if (!out.Write(*this)) {
        playing_ = false;
        // A device opened for nothing would refuse the next format.
        if (out.Outstanding() == 0) out.Close();
        return false;
    }
    return true;
}

void CWave::Stop() {
    if (!playing_) return;
    if (player_) player_->Close();
    WaitUntil([this] { return !playing_; });
}

void CWave::Completed(uint64_t serial) {
    if (serial != serial_ || !playing_) return;
    playing_ = false;
    OnPlayEnd();
}

}  // namespace pemi
