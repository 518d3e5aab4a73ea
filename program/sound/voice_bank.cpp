#include "sound/voice_bank.h"

#include <array>

#include "character/settings.h"
#include "pemi/big5.h"
#include "pemi/registry.h"

namespace pemi {
namespace {

// Full-width 0-9 and A-Y, then Greek capital zeta standing for Z: entry i is
// '0' + i up to 9 and the character 55 + i ('A' for 10) after.
const std::array<std::string, 36> &FullWidthTable() {
    static const std::array<std::string, 36> table = [] {
        std::array<std::string, 36> t;
        const std::string all = Big5("０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹΖ");
        for (size_t i = 0; i < t.size(); ++i) t[i] = all.substr(2 * i, 2);
        return t;
    }();
    return table;
}

// The full-width Z itself: the table's last entry is a look-alike, which
// would leave a code written with a real full-width Z unmatched while every
// other full-width letter converts.  It is taken as Z as well.
const std::string &FullWidthZ() {
    static const std::string z = Big5("Ｚ");
    return z;
}

}  // namespace

std::string VoiceResourceName(std::string_view code) {
    std::string out = "VOICES_";
    for (size_t i = 0; i < code.size();) {
        const size_t n = CharLength(code, i);
        if (n == 1) {
            out += code[i];
        } else {
            const std::string_view ch = code.substr(i, 2);
            const auto &table = FullWidthTable();
            size_t index = 36;  // not in the table: '['
            for (size_t k = 0; k < table.size(); ++k) {
                if (ch == table[k]) {
                    index = k;
                    break;
                }
            }
            if (index == 36 && ch == FullWidthZ()) index = 35;
            out += static_cast<char>(index <= 9 ? '0' + index : 55 + index);
        }
        i += n;
    }
    out += "_WAV";
    return UpperAscii(out);
}

CVoiceBank::CVoiceBank(std::string install_folder) : installFolder_(std::move(install_folder)) {}

CVoiceBank::~CVoiceBank() { FreeAllBanks(); }

void CVoiceBank::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) FreeAllBanks();
}

void CVoiceBank::ReadSetting(CRegistryStore &registry) {
    SetEnabled(registry.ReadInt(settings::kInitial, settings::kWave, 1) != 0);
}

ResourceModule CVoiceBank::GetBankModule(int index) {
    if (!enabled_ || index < 0 || index >= kBankCount) return {};
    if (!banks_[index]) {
        // Beside the program, then in the install folder.  There are no drive
        // letters to scan here: a disc is reached through the install folder.
        const std::string n = std::to_string(index);
        banks_[index] = OpenBank(BankCandidates("PemiWav" + n + ".so", "PWV" + n + ".epd", installFolder_),
                                 "GetWaveHandle");
        if (!banks_[index]) return {};
        if (index == 0) {
            waveName_ = reinterpret_cast<NameConverter>(banks_[0]->library->Symbol("GetWaveName"));
            waveResName_ = reinterpret_cast<NameConverter>(banks_[0]->library->Symbol("GetWaveResName"));
        }
    }
    return banks_[index]->module;
}

bool CVoiceBank::IsBankLoaded(int index) const {
    return index >= 0 && index < kBankCount && banks_[index] != nullptr;
}

void CVoiceBank::FreeBank(int index) {
    if (index < 0 || index >= kBankCount) return;
    if (index == 0) {
        // They point into the library.
        waveName_ = nullptr;
        waveResName_ = nullptr;
    }
    banks_[index].reset();
}

void CVoiceBank::FreeAllBanks() {
    for (int i = 0; i < kBankCount; ++i) FreeBank(i);
}

void CVoiceBank::KeepOnlyBank(int index) {
    for (int i = 0; i < kBankCount; ++i)
        if (i != index) FreeBank(i);
}

ResourceBytes CVoiceBank::FindWave(std::string_view name) {
    if (enabled_) {
        for (int i = 0; i < kBankCount; ++i) {
            ResourceModule m = GetBankModule(i);
            if (!m.valid()) continue;
            if (ResourceBytes bytes = m.Find("WAVE", name)) {
                KeepOnlyBank(i);
                return bytes;
            }
            FreeBank(i);
        }
    }
    ResourceBytes bytes = ProgramResources().Find("WAVE", name);
    if (bytes) FreeAllBanks();
    return bytes;
}

}  // namespace pemi
