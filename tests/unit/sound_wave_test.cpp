// CWave: the silent default, Create and SetSample, the RIFF WAVE parser,
// loose files and their resource fallback, playing through the (silent)
// output, one device per format, and the blocking stop.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cstring>
#include <functional>
#include <memory>

#include "pemi/big5.h"
#include "pemi/messages.h"
#include "pemi/paths.h"
#include "sound/sound_test_support.h"
#include "sound/wave.h"

namespace pemi {
namespace {

using test::Chunk;
using test::FmtBody;
using test::PcmWave;
using test::Riff;

// A wave that counts its completion hook.
class CountingWave : public CWave {
public:
    int ends = 0;
    ~CountingWave() override { Stop(); }

protected:
    void OnPlayEnd() override { ++ends; }
};

class Poster : public MessageTarget {
public:
    std::function<void()> onMessage;
    intptr_t HandleMessage(uint32_t, intptr_t, intptr_t) override {
        if (onMessage) onMessage();
        return 0;
    }
};

bool LoadBytes(CWave &w, const std::string &bytes) {
    return w.LoadImage(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

std::string Bytes(const CWave &w) { return {reinterpret_cast<const char *>(w.Data()), w.DataSize()}; }

TEST(Wave, ADefaultWaveIsSixteenSilentSamples) {
    CWave w;
    EXPECT_EQ(w.Format().formatTag, 1);
    EXPECT_EQ(w.Format().channels, 1);
    EXPECT_EQ(w.Format().samplesPerSec, 11025u);
    EXPECT_EQ(w.Format().avgBytesPerSec, 11025u);
    EXPECT_EQ(w.Format().blockAlign, 1);
    EXPECT_EQ(w.Format().bitsPerSample, 8);
    EXPECT_EQ(w.SampleCount(), 16u);
    EXPECT_EQ(Bytes(w), std::string(16, '\x80'));
    EXPECT_FALSE(w.IsPlaying());
    EXPECT_FALSE(w.HoldQueue());
}

TEST(Wave, CreateTakesOnlyTheThreeRatesAndTwoSizes) {
    const struct {
        uint32_t rate;
        uint16_t bits;
        bool ok;
    } cases[] = {{8000, 8, false},  {11025, 12, false}, {48000, 16, false}, {22050, 16, true},
                 {44100, 8, true},  {11025, 16, true}};
    for (const auto &c : cases) {
        CWave w;
        EXPECT_EQ(w.Create(100, c.rate, c.bits), c.ok) << c.rate << "/" << c.bits;
        if (!c.ok) {
            // Unchanged: still the default wave.
            EXPECT_EQ(w.Format().samplesPerSec, 11025u);
            EXPECT_EQ(Bytes(w), std::string(16, '\x80'));
            continue;
        }
        EXPECT_EQ(w.SampleCount(), 100u);
        EXPECT_EQ(w.Format().channels, 1);
        EXPECT_EQ(w.Format().samplesPerSec, c.rate);
        EXPECT_EQ(w.Format().bitsPerSample, c.bits);
        EXPECT_EQ(w.Format().blockAlign, c.bits / 8);
        EXPECT_EQ(w.Format().avgBytesPerSec, c.rate * (c.bits / 8));
        EXPECT_EQ(Bytes(w), std::string(100 * (c.bits / 8), c.bits == 8 ? '\x80' : '\0'));
    }
}

TEST(Wave, SetSampleConvertsForEightBitsAndIgnoresOutsidePositions) {
    CWave w;
    ASSERT_TRUE(w.Create(8, 11025, 8));
    const struct {
        int16_t value;
        unsigned char stored;
    } cases[] = {{0, 0x80}, {255, 0x80}, {256, 0x81}, {-256, 0x7F}, {32767, 0xFF}, {-32768, 0x00}, {12800, 0xB2}};
    for (const auto &c : cases) {
        w.SetSample(3, c.value);
        EXPECT_EQ(w.Data()[3], c.stored) << c.value;
    }
    const std::string before = Bytes(w);
    w.SetSample(-1, 1000);
    w.SetSample(8, 1000);
    EXPECT_EQ(Bytes(w), before);

    ASSERT_TRUE(w.Create(4, 22050, 16));
    w.SetSample(1, -2);
    w.SetSample(3, 0x1234);
    w.SetSample(4, 99);
    EXPECT_EQ(Bytes(w), std::string("\0\0\xFE\xFF\0\0\x34\x12", 8));
}

TEST(Wave, TheParserReadsPcmFilesWithExtraChunksAndLongerFormats) {
    // An odd-sized chunk before the format (with its pad byte), a format of
    // 18 bytes, a stereo 16-bit data chunk.
    const std::string data = "\x01\x02\x03\x04\x05\x06\x07\x08";
    const std::string image = Riff(Chunk("LIST", "odd") + Chunk("fmt ", FmtBody(1, 2, 22050, 16, std::string(2, '\0'))) +
                                   Chunk("fact", "1234") + Chunk("data", data));
    CWave w;
    ASSERT_TRUE(LoadBytes(w, image));
    EXPECT_EQ(w.Format().channels, 2);
    EXPECT_EQ(w.Format().samplesPerSec, 22050u);
    EXPECT_EQ(w.Format().bitsPerSample, 16);
    EXPECT_EQ(w.Format().blockAlign, 4);
    EXPECT_EQ(w.Format().avgBytesPerSec, 88200u);
    EXPECT_EQ(Bytes(w), data);
    EXPECT_EQ(w.SampleCount(), 4u);  // samples of both channels
}

TEST(Wave, ARiffSizeBeyondTheFileStillReadsCompleteChunks) {
    // Writers that stream leave the RIFF size too large; the chunks inside
    // are whole, so the wave is read.
    std::string image = PcmWave(11025, 8, 1, 10);
    image.replace(4, 4, test::Le32(100000));
    CWave w;
    ASSERT_TRUE(LoadBytes(w, image));
    EXPECT_EQ(w.DataSize(), 10u);
}

TEST(Wave, ImagesThatAreNotWholePcmWavesLeaveTheWaveUnchanged) {
    const std::string fmt8 = Chunk("fmt ", FmtBody(1, 1, 11025, 8));
    const std::string data = Chunk("data", "abcd");
    std::string truncated = PcmWave(11025, 8, 1, 100);
    truncated.resize(truncated.size() - 10);  // the data chunk says 100 bytes
    std::string fmtCut = Riff(fmt8 + data);
    fmtCut.replace(16, 4, test::Le32(4000));  // the format runs past the end
    const struct {
        const char *what;
        std::string image;
    } cases[] = {
        {"empty", ""},
        {"header only", "RIFF"},
        {"not RIFF", "RIFX" + Riff(fmt8 + data).substr(4)},
        {"not WAVE", Chunk("RIFF", "AVI " + fmt8 + data)},
        {"float samples", Riff(Chunk("fmt ", FmtBody(3, 1, 11025, 32)) + data)},
        {"ADPCM", Riff(Chunk("fmt ", FmtBody(2, 1, 11025, 4)) + data)},
        {"no format", Riff(data)},
        {"data before the format only", Riff(data + fmt8)},
        {"no data", Riff(fmt8)},
        {"format of 14 bytes", Riff(Chunk("fmt ", FmtBody(1, 1, 11025, 8).substr(0, 14)) + data)},
        {"zero bits per sample", Riff(Chunk("fmt ", FmtBody(1, 1, 11025, 0)) + data)},
        {"data cut short", truncated},
        {"format cut short", fmtCut},
    };
    for (const auto &c : cases) {
        CWave w;
        ASSERT_TRUE(w.Create(5, 22050, 16));
        EXPECT_FALSE(LoadBytes(w, c.image)) << c.what;
        EXPECT_EQ(w.Format().samplesPerSec, 22050u) << c.what;
        EXPECT_EQ(w.Format().bitsPerSample, 16) << c.what;
        EXPECT_EQ(Bytes(w), std::string(10, '\0')) << c.what;
    }
}

TEST(Wave, FileNamesBecomeResourceNames) {
    const struct {
        std::string name, resource;
    } cases[] = {
        {"Voices\\rain.wav", "VOICES_RAIN_WAV"},
        {"Voices/nock.wav", "VOICES_NOCK_WAV"},
        {"a.b.c", "A_B_C"},
        // 許 is 0xB3 0x5C: its trail byte is no path separator.
        {Big5("Voices\\許.wav"), "VOICES_\xB3\x5C_WAV"},
    };
    for (const auto &c : cases) EXPECT_EQ(FileResourceName(c.name), c.resource) << c.name;
}

class WaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test::TempFolder() + "/prog";
        ASSERT_TRUE(MakeFolders(folder_ + "/voices"));  // the texts say "Voices"
        SetProgramFolder(folder_);
    }
    void TearDown() override { SetProgramFolder({}); }
    std::string folder_;
};

TEST_F(WaveFiles, ALooseFileComesFirstThenTheResourceOfItsName) {
    test::ScopedProgramResources res({{"WAVE", "VOICES_RAIN_WAV", PcmWave(44100, 16, 1, 8)},
                                      {"WAVE", "VOICES_BROKEN_WAV", PcmWave(22050, 8, 1, 6)}});
    test::WriteFile(folder_ + "/voices/rain.wav", PcmWave(11025, 8, 1, 4));
    test::WriteFile(folder_ + "/voices/broken.wav", "RIFF but not really");

    CWave w;
    ASSERT_TRUE(w.LoadFile("Voices\\rain.wav"));
    EXPECT_EQ(w.Format().samplesPerSec, 11025u);
    EXPECT_EQ(w.SourceName(), "Voices\\rain.wav");

    // Not a wave file: the resource of the same name.
    ASSERT_TRUE(w.LoadFile("Voices\\broken.wav"));
    EXPECT_EQ(w.Format().samplesPerSec, 22050u);
    EXPECT_EQ(w.SourceName(), "VOICES_BROKEN_WAV");

    // No file at all.
    std::remove((folder_ + "/voices/rain.wav").c_str());
    ASSERT_TRUE(w.LoadFile("Voices\\rain.wav"));
    EXPECT_EQ(w.Format().samplesPerSec, 44100u);

    // Neither: unchanged.
    EXPECT_FALSE(w.LoadFile("Voices\\nowhere.wav"));
    EXPECT_EQ(w.Format().samplesPerSec, 44100u);
    EXPECT_EQ(w.SourceName(), "VOICES_RAIN_WAV");
}

class WavePlay : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_FALSE(CWaveOutWnd::Global().IsOpen()); }
    // `ms` of 8-bit mono silence at 11025 Hz.
    static void MakeMs(CWave &w, int ms, uint32_t rate = 11025) { ASSERT_TRUE(w.Create(rate * ms / 1000, rate, 8)); }
    static void WaitClosed() {
        WaitUntil([] { return CWaveOutWnd::Global().Outstanding() == 0; });
    }
};

TEST_F(WavePlay, AWavePlaysToItsEndAndTheDeviceClosesAfter) {
    CountingWave w;
    MakeMs(w, 60);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(w.Play());
    EXPECT_TRUE(w.IsPlaying());
    EXPECT_TRUE(CWaveOutWnd::Global().IsOpen());
    EXPECT_EQ(CWaveOutWnd::Global().Outstanding(), 1);
    WaitUntil([&] { return !w.IsPlaying(); });
    EXPECT_GE(clock.elapsed(), 55);  // heard, not dropped
    EXPECT_EQ(w.ends, 1);
    EXPECT_FALSE(CWaveOutWnd::Global().IsOpen());
    EXPECT_EQ(CWaveOutWnd::Global().Outstanding(), 0);

    // And again.
    ASSERT_TRUE(w.Play());
    WaitUntil([&] { return !w.IsPlaying(); });
    EXPECT_EQ(w.ends, 2);
}

TEST_F(WavePlay, WavesOfOneFormatShareTheDeviceUntilBothHaveEnded) {
    CountingWave a, b, other;
    MakeMs(a, 30);
    MakeMs(b, 150);
    MakeMs(other, 30, 22050);
    ASSERT_TRUE(a.Play());
    ASSERT_TRUE(b.Play());
    EXPECT_EQ(CWaveOutWnd::Global().Outstanding(), 2);
    // The open device takes 11025 Hz only.
    EXPECT_FALSE(other.Play());
    EXPECT_FALSE(other.IsPlaying());

    WaitUntil([&] { return a.ends == 1; });
    EXPECT_TRUE(CWaveOutWnd::Global().IsOpen());
    EXPECT_EQ(CWaveOutWnd::Global().Outstanding(), 1);
    WaitUntil([&] { return b.ends == 1; });
    EXPECT_FALSE(CWaveOutWnd::Global().IsOpen());

    // Closed, the device opens for whatever comes next.
    ASSERT_TRUE(other.Play());
    other.Stop();
    EXPECT_EQ(other.ends, 1);
}

TEST_F(WavePlay, AFormatNoDeviceTakesDoesNotStart) {
    // 24-bit PCM is a valid file but no output takes it.
    CountingWave w;
    ASSERT_TRUE(LoadBytes(w, PcmWave(44100, 24, 1, 30)));
    EXPECT_FALSE(w.Play());
    EXPECT_FALSE(w.IsPlaying());
    EXPECT_FALSE(CWaveOutWnd::Global().IsOpen());
    EXPECT_EQ(w.ends, 0);
}

TEST_F(WavePlay, StopCutsTheWaveShortAndKeepsMessagesFlowing) {
    CountingWave w;
    MakeMs(w, 60000);
    ASSERT_TRUE(w.Play());
    Poster p;
    bool handled = false;
    p.onMessage = [&] { handled = true; };
    p.Post(kWmUser + 1);
    QElapsedTimer clock;
    clock.start();
    w.Stop();
    EXPECT_LT(clock.elapsed(), 30000);  // not the minute the wave lasts
    EXPECT_FALSE(w.IsPlaying());
    EXPECT_EQ(w.ends, 1);
    EXPECT_TRUE(handled);  // dispatched while the stop waited
    WaitClosed();
}

TEST_F(WavePlay, StoppingAWaveThatIsNotPlayingReturnsAtOnce) {
    CountingWave w;
    Poster p;
    bool handled = false;
    p.onMessage = [&] { handled = true; };
    p.Post(kWmUser + 1);
    w.Stop();
    EXPECT_FALSE(handled);  // no wait, so nothing was dispatched
    EXPECT_EQ(w.ends, 0);
    WaitUntil([&] { return handled; });
}

TEST_F(WavePlay, TheEndReachesAWaitStartedByAMessagePostedBeforeIt) {
    // A timer posts a message just before the wave's end falls due; the
    // message's handler then waits for the end.  A completion posted behind
    // that message would never reach the wait (a nested wait does not get
    // what was queued before its handler started).
    CountingWave w;
    MakeMs(w, 5);
    std::vector<std::string> seen;
    bool gaveUp = false;
    struct Target : MessageTarget {
        std::function<void(uint32_t, intptr_t)> on;
        intptr_t HandleMessage(uint32_t m, intptr_t wp, intptr_t) override {
            on(m, wp);
            return 0;
        }
    } t;
    t.on = [&](uint32_t m, intptr_t id) {
        if (m == kWmTimer && id == 1) {  // due first: posts the message
            t.KillTimer(1);
            t.Post(kWmUser + 1);
        } else if (m == kWmTimer && id == 2) {  // the safety net
            gaveUp = true;
        } else if (m == kWmUser + 1) {
            seen.push_back(w.IsPlaying() ? "waits" : "ended already");
            t.SetTimer(2, 2000);
            WaitUntil([&] { return !w.IsPlaying() || gaveUp; });
            t.KillTimer(2);
            seen.push_back("done");
        }
    };
    t.SetTimer(1, 1);
    ASSERT_TRUE(w.Play());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 40) {
    }  // both fall due while nothing is dispatched
    WaitUntil([&] { return seen.size() == 2; });
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(w.ends, 1);
}

TEST_F(WavePlay, ReplacingTheSamplesOfAPlayingWaveStopsItFirst) {
    CountingWave w;
    MakeMs(w, 60000);
    ASSERT_TRUE(w.Play());
    ASSERT_TRUE(w.Create(10, 44100, 16));
    EXPECT_FALSE(w.IsPlaying());
    EXPECT_EQ(w.ends, 1);
    EXPECT_EQ(w.Format().samplesPerSec, 44100u);
    WaitClosed();
}

TEST_F(WavePlay, DestroyingAPlayingWaveWaitsForItsEnd) {
    auto w = std::make_unique<CWave>();
    ASSERT_TRUE(w->Create(11025 * 60, 11025, 8));
    ASSERT_TRUE(w->Play());
    w.reset();
    // Nothing is left queued for the wave that is gone.
    PumpFor(20);
    EXPECT_EQ(CWaveOutWnd::Global().Outstanding(), 0);
    EXPECT_FALSE(CWaveOutWnd::Global().IsOpen());
}

TEST_F(WavePlay, AWaveMayPlayThroughAnOutputOfItsOwn) {
    CountingWave w;
    MakeMs(w, 20);
    {
        CWaveOutWnd own;
        ASSERT_TRUE(w.Play(&own));
        EXPECT_TRUE(own.IsOpen());
        EXPECT_FALSE(CWaveOutWnd::Global().IsOpen());
        WaitUntil([&] { return w.ends == 1; });
        EXPECT_FALSE(own.IsOpen());
    }
}

}  // namespace
}  // namespace pemi
