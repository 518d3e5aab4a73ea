// The voice bank library's name converters, called the way an old host
// would: through dlopen of the built PemiWav0.so.  Their codes are
// Shift-JIS, made here from UTF-8 with iconv.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <iconv.h>

#include <string>

#include "pemi/big5.h"
#include "pemi/resource_dir.h"

namespace pemi {
namespace {

using Converter = char *(*)(const char *code, char *out);

std::string Sjis(const std::string &utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
    char *ip = in.data(), *op = out.data();
    size_t il = in.size(), ol = out.size();
    EXPECT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<size_t>(-1)) << utf8;
    iconv_close(cd);
    out.resize(out.size() - ol);
    return out;
}

class VoiceBankLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        handle_ = dlopen((std::string(PEMI_BIN_DIR) + "/PemiWav0.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        name_ = reinterpret_cast<Converter>(dlsym(handle_, "GetWaveName"));
        resName_ = reinterpret_cast<Converter>(dlsym(handle_, "GetWaveResName"));
        ASSERT_NE(name_, nullptr);
        ASSERT_NE(resName_, nullptr);
    }
    void TearDown() override {
        if (handle_) dlclose(handle_);
    }
    std::string Name(const std::string &code) {
        char buf[512];
        return name_(code.c_str(), buf);
    }
    std::string ResName(const std::string &code) {
        char buf[512];
        return resName_(code.c_str(), buf);
    }
    void *handle_ = nullptr;
    Converter name_ = nullptr, resName_ = nullptr;
};

TEST_F(VoiceBankLibrary, OnlyTheHandleAndTheConvertersAreExported) {
    using Handle = const PemiResourceDirectory *(*)();
    auto handle = reinterpret_cast<Handle>(dlsym(handle_, "GetWaveHandle"));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle()->magic, PEMI_RESOURCE_MAGIC);
    EXPECT_EQ(dlsym(handle_, "pemi_bank_resources"), nullptr);
}

TEST_F(VoiceBankLibrary, ResNameReadsShiftJisFullWidthCharacters) {
    const struct {
        std::string code, name;
    } cases[] = {
        {"00w000aa", "VOICES_00W000AA_WAV"},
        {Sjis("００Ｗ０００ＡＡ"), "VOICES_00W000AA_WAV"},
        {Sjis("１２Ｔ３４５ＸＹＺ"), "VOICES_12T345XYZ_WAV"},
        {Sjis("0漢a"), "VOICES_0[A_WAV"},  // not in its table
        {Sjis("ａ"), "VOICES_[_WAV"},
        {"", "VOICES__WAV"},
    };
    for (const auto &c : cases) EXPECT_EQ(ResName(c.code), c.name);
    // Deliberately not Big5: the program's own converter is the one for
    // Big5 codes.
    EXPECT_NE(ResName(Big5("００Ｗ０００ＡＡ")), "VOICES_00W000AA_WAV");
}

TEST_F(VoiceBankLibrary, WithoutABufferTheLibrarysOwnIsUsedAndOverwritten) {
    char *first = resName_("00w000aa", nullptr);
    EXPECT_STREQ(first, "VOICES_00W000AA_WAV");
    char *second = resName_("01t", nullptr);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(second, "VOICES_01T_WAV");
    char *name = name_(Sjis("かさ").c_str(), nullptr);
    EXPECT_STREQ(name, "KASA");
    EXPECT_NE(static_cast<void *>(name), static_cast<void *>(first));
}

TEST_F(VoiceBankLibrary, NameRomanisesKanaAndKeepsLettersOnly) {
    const std::string basic =
        "AIUEOKAKIKUKEKOSASISUSESOTATITUTETONANINUNENOHAHIHUHEHOMAMIMUMEMOYAYUYORARIRUREROWAWONN";
    const struct {
        std::string utf8, roman;
    } cases[] = {
        {"かさ", "KASA"},
        {"がか", "KA"},  // voiced kana are not in the table
        {"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん", basic},
        {"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン", basic},
        {"ぁぃぅぇぉっゃゅょ", "AIUEOTUYAYUYO"},
        {"ァィゥェォッャュョ", "AIUEOTUYAYUYO"},
        {"漢字ゐ", ""},
        {"ｱ", ""},  // half-width katakana: one byte above 0x7F
    };
    for (const auto &c : cases) EXPECT_EQ(Name(Sjis(c.utf8)), c.roman) << c.utf8;
    // Single bytes from 'A' to 0x7F stay, everything else goes.
    EXPECT_EQ(Name("ab12"), "ab");
    EXPECT_EQ(Name("Hello, World! [x]~"), "HelloWorld[x]~");
    EXPECT_EQ(Name("\x7F@?"), "\x7F");
    EXPECT_EQ(Name("ka\x82"), "ka");  // a lead byte cut off at the end
}

}  // namespace
}  // namespace pemi
