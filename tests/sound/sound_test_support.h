// Helpers of the sound unit tests: RIFF WAVE and MIDI images made in memory,
// program resources of the test's choosing, and the transcript's events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "pemi/resources.h"
#include "pemi/transcript.h"
#include "sound/music_player.h"
#include "support/test_support.h"

namespace pemi::test {

inline std::string Le32(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
inline std::string Le16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

inline std::string Chunk(const std::string &id, const std::string &body) {
    std::string c = id + Le32(static_cast<uint32_t>(body.size())) + body;
    if (body.size() % 2) c += '\0';
    return c;
}

// The 16 bytes of a PCM format record (more with `extra`).
inline std::string FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const std::string &extra = {}) {
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits) + extra;
}

inline std::string Riff(const std::string &chunks) { return Chunk("RIFF", "WAVE" + chunks); }

// A PCM wave whose samples are 0, 1, 2, ... (bytes).
inline std::string PcmWave(uint32_t rate, uint16_t bits, uint16_t channels, size_t bytes) {
    std::string data;
    for (size_t i = 0; i < bytes; ++i) data += static_cast<char>(i);
    return Riff(Chunk("fmt ", FmtBody(1, channels, rate, bits)) + Chunk("data", data));
}

// A format-0 MIDI file: one note, the end of the track `ms` milliseconds in
// (480 ticks a quarter at 120 bpm, so a tick is 1.0417 ms).
inline std::string MidiOfMs(int ms) {
    const uint32_t ticks = static_cast<uint32_t>(ms * 480 / 500);
    auto var = [](uint32_t n) {
        std::string out(1, static_cast<char>(n & 0x7F));
        for (n >>= 7; n; n >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (n & 0x7F)));
        return out;
    };
    std::string track = var(0) + std::string("\x90\x3c\x50", 3) + var(ticks / 2) + std::string("\x80\x3c\x00", 3) +
                        var(ticks - ticks / 2) + std::string("\xff\x2f\x00", 3);
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    return "MThd" + be32(6) + std::string("\0\0\0\1\1\xe0", 6) + "MTrk" + be32(static_cast<uint32_t>(track.size())) +
           track;
}

// Makes the given (type, name, bytes) the program's own resources while it
// lives; the fixture resources come back afterwards.
class ScopedProgramResources {
public:
    using Item = std::tuple<std::string, std::string, std::string>;
    explicit ScopedProgramResources(std::vector<Item> items) : items_(std::move(items)) {
        std::sort(items_.begin(), items_.end());
        for (const Item &it : items_)
            entries_.push_back({std::get<0>(it).c_str(), std::get<1>(it).c_str(),
                                reinterpret_cast<const unsigned char *>(std::get<2>(it).c_str()),
                                std::get<2>(it).size()});
        dir_ = {PEMI_RESOURCE_MAGIC, 1, entries_.size(), entries_.data()};
        saved_ = ProgramResources().directory();
        SetProgramResources(&dir_);
    }
    ~ScopedProgramResources() { SetProgramResources(saved_); }

private:
    std::vector<Item> items_;
    std::vector<PemiResourceEntry> entries_;
    PemiResourceDirectory dir_{};
    const PemiResourceDirectory *saved_ = nullptr;
};

// The program's resources as they are now, with `more` besides: for a test
// that brings voices or tunes of its own and keeps the rest.
inline std::vector<ScopedProgramResources::Item> CurrentResourcesAnd(std::vector<ScopedProgramResources::Item> more) {
    const PemiResourceDirectory *dir = ProgramResources().directory();
    for (uint64_t i = 0; dir && i < dir->count; ++i) {
        const PemiResourceEntry &e = dir->entries[i];
        more.emplace_back(e.type, e.name, std::string(reinterpret_cast<const char *>(e.data), e.size));
    }
    return more;
}

// Tunes by their file names ("07iede.mid") as the program's own MIDI, ten
// minutes each: a test of what plays needs no music bank (the sanitizer
// build has none).
inline std::vector<ScopedProgramResources::Item> LongTunes(std::initializer_list<const char *> tunes) {
    std::vector<ScopedProgramResources::Item> v;
    for (const char *t : tunes) v.emplace_back("MIDI", TuneResourceName(t), MidiOfMs(600000));
    return v;
}

// Records the transcript while it lives; Events() gives "kind detail" lines
// without their time.
class TranscriptRecorder {
public:
    TranscriptRecorder() : path_(TempFolder() + "/transcript.txt") { EXPECT_TRUE(OpenTranscript(path_)); }
    ~TranscriptRecorder() { CloseTranscript(); }
    std::vector<std::string> Events(const std::string &prefix = {}) const {
        std::vector<std::string> out;
        std::string text = ReadFile(path_);
        size_t pos = 0;
        while (pos < text.size()) {
            size_t nl = text.find('\n', pos);
            if (nl == std::string::npos) nl = text.size();
            std::string line = text.substr(pos, nl - pos);
            pos = nl + 1;
            // "YYYY-MM-DD HH:MM kind detail"
            if (line.size() > 17) line = line.substr(17);
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        }
        return out;
    }

private:
    std::string path_;
};

}  // namespace pemi::test
