// Voices: the voice resource name, the voice bank set over the fixture
// banks (PemiWav0 and PemiWav1 with recordings, PemiWav2 without
// GetWaveHandle, 3 and 4 absent), and the one current voice.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "pemi/big5.h"
#include "pemi/messages.h"
#include "pemi/paths.h"
#include "pemi/registry.h"
#include "sound/sound_test_support.h"
#include "sound/voice.h"
#include "sound/voice_bank.h"
#include "sound/wave.h"

namespace pemi {
namespace {

using test::PcmWave;

// Full-width digits and letters map to their half-width forms and lower-case is upper-cased, so
// mixed widths give one name. Full-width lower-case "ａ" is not mapped and gives '['. The empty
// code gives "VOICES__WAV".
TEST(VoiceName, CodesInHalfAndFullWidthGiveTheSameName) {
    const struct {
        std::string code, name;
    } cases[] = {
        {"00W000aa", "VOICES_00W000AA_WAV"},
        {Big5("００Ｗ０００ＡＡ"), "VOICES_00W000AA_WAV"},
        {Big5("0０W0０0aＡ"), "VOICES_00W000AA_WAV"},
        {Big5("１２Ｔ３４５ＸＹ"), "VOICES_12T345XY_WAV"},
        // The table's 36th entry is Greek capital zeta; the real full-width Z
        // is taken as Z too.
        {Big5("Ζ"), "VOICES_Z_WAV"},
        {Big5("Ｚ"), "VOICES_Z_WAV"},
        // Anything else double-byte: '['.
        {Big5("00中aa"), "VOICES_00[AA_WAV"},
        {Big5("ａ"), "VOICES_[_WAV"},
        {"", "VOICES__WAV"},
    };
    // The code is converted to UTF-8 only so that a failure prints readable text.
    for (const auto &c : cases) EXPECT_EQ(VoiceResourceName(c.code), c.name) << Big5ToUtf8(c.code);
}

// SetUp points the program folder at the fixture banks. Loaded lists the indexes, from 0 to
// kBankCount - 1, of banks now held. RateOf returns the sample rate of the wave found under a
// name, or 0 when nothing is found or the bytes don't parse. Because the fixture copies differ in
// rate, the rate shows which copy was found.
class VoiceBanks : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(PEMI_SOUND_FIXTURE_DIR); }
    void TearDown() override { SetProgramFolder({}); }
    std::vector<int> Loaded() const {
        std::vector<int> out;
        for (int i = 0; i < CVoiceBank::kBankCount; ++i)
            if (banks_.IsBankLoaded(i)) out.push_back(i);
        return out;
    }
    uint32_t RateOf(std::string_view name) {
        ResourceBytes b = banks_.FindWave(name);
        CWave w;
        return b && w.LoadImage(b.data, b.size) ? w.Format().samplesPerSec : 0;
    }
    CVoiceBank banks_;
};

// 22050 Hz identifies bank 1's copy and 11025 Hz identifies bank 0's.
TEST_F(VoiceBanks, OnlyTheBankThatHeldTheVoiceStaysLoaded) {
    // Bank 0 is loaded, searched and let go; bank 1 holds it.
    EXPECT_EQ(RateOf("VOICES_01W000AA_WAV"), 22050u);
    EXPECT_EQ(Loaded(), std::vector<int>{1});
    // Back to bank 0: bank 1 goes.
    EXPECT_EQ(RateOf("VOICES_00W000AA_WAV"), 11025u);
    EXPECT_EQ(Loaded(), std::vector<int>{0});
    // In both: bank 0 comes first.
    EXPECT_EQ(RateOf("VOICES_IN_BOTH_WAV"), 11025u);
    EXPECT_EQ(Loaded(), std::vector<int>{0});
}

// Bank 2's file exists but lacks GetWaveHandle, so it yields no valid module, its voice is not
// found and it is not left loaded.
TEST_F(VoiceBanks, ABankWithoutTheHandleFunctionCountsAsAbsent) {
    EXPECT_FALSE(banks_.GetBankModule(2).valid());
    EXPECT_FALSE(banks_.GetBankModule(3).valid());  // no file at all
    EXPECT_FALSE(banks_.FindWave("VOICES_ONLY_IN_TWO_WAV"));
    EXPECT_TRUE(Loaded().empty());
}

// The program's 44100 Hz copy loses to bank 0's 11025 Hz copy. A name found only in the program
// still resolves. The last search found its voice in no bank, so no bank stays loaded.
TEST_F(VoiceBanks, TheProgramIsSearchedAfterTheBanks) {
    test::ScopedProgramResources res({{"WAVE", "VOICES_IN_BOTH_WAV", PcmWave(44100, 16, 1, 4)},
                                      {"WAVE", "VOICES_IN_PROGRAM_WAV", PcmWave(44100, 16, 1, 4)}});
    EXPECT_EQ(RateOf("VOICES_IN_BOTH_WAV"), 11025u);
    EXPECT_EQ(RateOf("VOICES_IN_PROGRAM_WAV"), 44100u);
    EXPECT_TRUE(Loaded().empty());
}

// Switching off frees bank 0 at once and GetBankModule then refuses it. The program's resources
// are still searched, so a voice held only in bank 0 is not found. Switching back on finds bank
// 0's copy first again.
TEST_F(VoiceBanks, WithVoicesOffNoBankIsConsulted) {
    test::ScopedProgramResources res({{"WAVE", "VOICES_IN_BOTH_WAV", PcmWave(44100, 16, 1, 4)}});
    ASSERT_TRUE(banks_.GetBankModule(0).valid());
    banks_.SetEnabled(false);
    EXPECT_TRUE(Loaded().empty());  // let go when switched off
    EXPECT_FALSE(banks_.GetBankModule(0).valid());
    EXPECT_EQ(RateOf("VOICES_IN_BOTH_WAV"), 44100u);  // the program's, not bank 0's
    EXPECT_FALSE(banks_.FindWave("VOICES_00W000AA_WAV"));
    EXPECT_TRUE(Loaded().empty());
    banks_.SetEnabled(true);
    EXPECT_EQ(RateOf("VOICES_IN_BOTH_WAV"), 11025u);
}

// A missing Initial/wave key counts as on, "1" and "2" as on, and "0" and an empty value as off.
// When no value is stored, another key is written, so the file still has an Initial section.
TEST_F(VoiceBanks, TheSwitchIsReadFromInitialWave) {
    const struct {
        const char *value;  // nullptr: not stored
        bool on;
    } cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"2", true}, {"", false}};
    for (const auto &c : cases) {
        CRegistryStore reg(test::TempFolder() + "/wave.ini");
        if (c.value) reg.WriteString("Initial", "wave", c.value);
        else reg.WriteString("Initial", "other", "x");
        CVoiceBank banks;
        banks.ReadSetting(reg);
        EXPECT_EQ(banks.Enabled(), c.on) << (c.value ? c.value : "(missing)");
        std::filesystem::remove(reg.file());
    }
}

// The converters come from bank 0 and are available only while it is loaded: null before loading
// and again after FreeBank(0). The name converter writes into the caller's buffer.
TEST_F(VoiceBanks, BankZeroLendsItsConvertersWhileLoaded) {
    EXPECT_EQ(banks_.WaveResNameConverter(), nullptr);
    ASSERT_TRUE(banks_.GetBankModule(0).valid());
    ASSERT_NE(banks_.WaveResNameConverter(), nullptr);
    ASSERT_NE(banks_.WaveNameConverter(), nullptr);
    char buf[64];
    EXPECT_STREQ(banks_.WaveResNameConverter()("00w000aa", buf), "VOICES_00W000AA_WAV");
    banks_.FreeBank(0);
    EXPECT_EQ(banks_.WaveResNameConverter(), nullptr);
    EXPECT_EQ(banks_.WaveNameConverter(), nullptr);
}

// Bank 1 is copied under the install folder as Disk1/PWV1.epd. A bank set given that folder finds
// and loads it there. One built without it finds nothing, because the program folder is empty.
TEST(VoiceBankSearch, BanksAreFoundInTheInstallFolder) {
    // Nothing beside the program; bank 1 on the "CD" as Disk1/PWV1.epd.
    const std::string prog = test::TempFolder() + "/empty-prog";
    const std::string cd = test::TempFolder() + "/cd";
    ASSERT_TRUE(MakeFolders(prog));
    ASSERT_TRUE(MakeFolders(cd + "/Disk1"));
    std::filesystem::copy_file(std::string(PEMI_SOUND_FIXTURE_DIR) + "/PemiWav1.so", cd + "/Disk1/PWV1.epd",
                               std::filesystem::copy_options::overwrite_existing);
    SetProgramFolder(prog);
    CVoiceBank banks(cd);
    EXPECT_TRUE(banks.FindWave("VOICES_01W000AA_WAV"));
    EXPECT_TRUE(banks.IsBankLoaded(1));
    CVoiceBank nowhere;
    EXPECT_FALSE(nowhere.FindWave("VOICES_01W000AA_WAV"));
    SetProgramFolder({});
}

// The current voice, with the fixture banks as the program's voice banks.
class CurrentVoice : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(PEMI_SOUND_FIXTURE_DIR); }
    // The current voice is global. Discarding it and checking that it is null keeps a voice from
    // carrying into the next test.
    void TearDown() override {
        DiscardCurrentVoice();
        EXPECT_EQ(pemi::CurrentVoice(), nullptr);
        SetProgramFolder({});
    }
    CVoiceBank banks_;
    test::TranscriptRecorder transcript_;
};

// Runs onMessage for every message, ignoring its number and parameters, and returns 0.
class Poster : public MessageTarget {
public:
    std::function<void()> onMessage;
    intptr_t HandleMessage(uint32_t, intptr_t, intptr_t) override {
        if (onMessage) onMessage();
        return 0;
    }
};

// A full-width code with a half-width tail resolves to bank 0's 11025 Hz copy. After it ends it
// stays the current voice until it is replaced or discarded.
TEST_F(CurrentVoice, ACodeIsSpokenFromTheBanksToItsEnd) {
    ASSERT_TRUE(SpeakCode(Big5("００Ｗ０００") + "aa", &banks_));
    ASSERT_NE(pemi::CurrentVoice(), nullptr);
    EXPECT_TRUE(VoicePlaying());
    EXPECT_FALSE(VoiceHolds());
    EXPECT_EQ(pemi::CurrentVoice()->SourceName(), "VOICES_00W000AA_WAV");
    EXPECT_EQ(pemi::CurrentVoice()->Format().samplesPerSec, 11025u);
    WaitUntil([] { return !VoicePlaying(); });
    EXPECT_NE(pemi::CurrentVoice(), nullptr);  // ended, still the current voice
    EXPECT_EQ(transcript_.Events("voice"),
              (std::vector<std::string>{"voice VOICES_00W000AA_WAV", "voice-end VOICES_00W000AA_WAV"}));
}

// A failed SpeakCode still stops and discards the previous voice. Bank 1, loaded for the first
// code, is let go after the second search finds nothing.
TEST_F(CurrentVoice, AVoiceFoundNowhereLeavesNoCurrentVoice) {
    ASSERT_TRUE(SpeakCode("01W000aa", &banks_));
    EXPECT_FALSE(SpeakCode("99W999zz", &banks_));
    EXPECT_EQ(pemi::CurrentVoice(), nullptr);
    EXPECT_FALSE(VoicePlaying());
    // The voice before was stopped and discarded.
    EXPECT_EQ(transcript_.Events("voice"),
              (std::vector<std::string>{"voice VOICES_01W000AA_WAV", "voice-end VOICES_01W000AA_WAV"}));
    EXPECT_EQ(banks_.IsBankLoaded(1), false);  // searched, not found, let go
}

// The fixture folder holds no loose nock.wav, so the resource of its name is spoken. VoiceHolds is
// true only while the held voice plays.
TEST_F(CurrentVoice, AFileWithHoldIsTheResourceWhenNoLooseFileExists) {
    ASSERT_TRUE(SpeakFile("nock.wav", true, &banks_));
    EXPECT_EQ(pemi::CurrentVoice()->SourceName(), "VOICES_NOCK_WAV");
    EXPECT_TRUE(pemi::CurrentVoice()->HoldQueue());
    EXPECT_TRUE(VoiceHolds());
    WaitUntil([] { return !VoicePlaying(); });
    EXPECT_FALSE(VoiceHolds());
    // Without hold.
    ASSERT_TRUE(SpeakFile("nock.wav", false, &banks_));
    EXPECT_FALSE(VoiceHolds());
}

// The loose copy at 22050 Hz wins, and its source keeps the name as given, with the backslash.
TEST_F(CurrentVoice, ALooseFileInVoicesComesFirst) {
    const std::string prog = test::TempFolder() + "/loose-prog";
    ASSERT_TRUE(MakeFolders(prog + "/Voices"));
    test::WriteFile(prog + "/Voices/nock.wav", PcmWave(22050, 16, 1, 100));
    SetProgramFolder(prog);
    ASSERT_TRUE(SpeakFile("nock.wav", false, &banks_));
    EXPECT_EQ(pemi::CurrentVoice()->SourceName(), "Voices\\nock.wav");
    EXPECT_EQ(pemi::CurrentVoice()->Format().samplesPerSec, 22050u);
    EXPECT_EQ(transcript_.Events("voice").front(), "voice Voices\\nock.wav");
}

// VOICES_LONG_WAV is 11025 × 60 samples at 11025 Hz, so it plays for 60 s. It cannot end by
// itself; the new voice must stop it first.
TEST_F(CurrentVoice, ANewVoiceReplacesTheOneSpeaking) {
    test::ScopedProgramResources res({{"WAVE", "VOICES_LONG_WAV", PcmWave(11025, 8, 1, 11025 * 60)}});
    ASSERT_TRUE(SpeakCode("long", &banks_));
    ASSERT_TRUE(SpeakCode("00W000aa", &banks_));
    EXPECT_EQ(pemi::CurrentVoice()->SourceName(), "VOICES_00W000AA_WAV");
    EXPECT_EQ(transcript_.Events("voice"),
              (std::vector<std::string>{"voice VOICES_LONG_WAV", "voice-end VOICES_LONG_WAV",
                                        "voice VOICES_00W000AA_WAV"}));
}

TEST_F(CurrentVoice, AVoiceStartedWhileTheOldOneStopsIsDiscardedToo) {
    // A handler run during the stop's wait speaks a voice of its own; when
    // the outer request goes on, that one is stopped as well.
    test::ScopedProgramResources res({{"WAVE", "VOICES_LONG_WAV", PcmWave(11025, 8, 1, 11025 * 60)},
                                      {"WAVE", "VOICES_NESTED_WAV", PcmWave(11025, 8, 1, 11025 * 60)}});
    ASSERT_TRUE(SpeakCode("long", &banks_));
    Poster p;
    bool nested = false;
    p.onMessage = [&] { nested = SpeakCode("nested", &banks_); };
    // Posted before the second SpeakCode, this message is dispatched inside the wait that stopping
    // the long voice performs. Both recordings last 60 s, so the transcript shows both ending
    // before 00W000aa starts.
    p.Post(kWmUser + 1);
    ASSERT_TRUE(SpeakCode("00W000aa", &banks_));
    EXPECT_TRUE(nested);
    EXPECT_EQ(pemi::CurrentVoice()->SourceName(), "VOICES_00W000AA_WAV");
    EXPECT_TRUE(VoicePlaying());
    EXPECT_EQ(transcript_.Events("voice"),
              (std::vector<std::string>{"voice VOICES_LONG_WAV", "voice VOICES_NESTED_WAV",
                                        "voice-end VOICES_LONG_WAV", "voice-end VOICES_NESTED_WAV",
                                        "voice VOICES_00W000AA_WAV"}));
}

// With voices off, bank 0 is not even loaded. The 44100 Hz program copy, added afterwards, is the
// one spoken.
TEST_F(CurrentVoice, WithVoicesOffOnlyTheProgramsRecordingsAreSpoken) {
    banks_.SetEnabled(false);
    EXPECT_FALSE(SpeakCode("00W000aa", &banks_));
    EXPECT_EQ(pemi::CurrentVoice(), nullptr);
    EXPECT_FALSE(banks_.IsBankLoaded(0));
    test::ScopedProgramResources res({{"WAVE", "VOICES_00W000AA_WAV", PcmWave(44100, 16, 1, 40)}});
    ASSERT_TRUE(SpeakCode("00W000aa", &banks_));
    EXPECT_EQ(pemi::CurrentVoice()->Format().samplesPerSec, 44100u);
}

// With neither banks nor program resources, both kinds of request fail, and no voice or hold
// remains.
TEST(VoiceWithoutBanks, EveryLookupFailsQuietly) {
    const std::string prog = test::TempFolder() + "/bare-prog";
    ASSERT_TRUE(MakeFolders(prog));
    SetProgramFolder(prog);
    CVoiceBank banks;
    EXPECT_FALSE(SpeakCode("00W000aa", &banks));
    EXPECT_FALSE(SpeakFile("nock.wav", true, &banks));
    EXPECT_EQ(pemi::CurrentVoice(), nullptr);
    EXPECT_FALSE(VoiceHolds());
    SetProgramFolder({});
}

}  // namespace
}  // namespace pemi
