// The voice bank set: up to five voice bank libraries (PemiWav0.so ...
// PemiWav4.so, or PWV0.epd ... in the install folder), loaded when a voice is
// looked up and unloaded again as soon as they are not the one that held it,
// since banks are large.  Also the rule that turns a voice code into the
// name of its recording.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pemi/resources.h"

namespace pemi {

class CRegistryStore;

// "00W000aa" -> "VOICES_00W000AA_WAV".  Codes may be written with full-width
// digits and letters (Big5); a double-byte character outside that table
// gives '['.
std::string VoiceResourceName(std::string_view code);

class CVoiceBank {
public:
    static constexpr int kBankCount = 5;
    // The bank libraries' name converters (kept from bank 0, not used here:
    // they read Shift-JIS codes).
    using NameConverter = char *(*)(const char *code, char *out);

    // `install_folder`: the "Initial"/"CDROM" setting (may be empty).
    explicit CVoiceBank(std::string install_folder = {});
    ~CVoiceBank();
    CVoiceBank(const CVoiceBank &) = delete;
    CVoiceBank &operator=(const CVoiceBank &) = delete;

    // Voice output on or off.  Off, no bank is consulted (and the loaded
    // ones are let go): only the program's own recordings can be found.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    // Reads "Initial"/"wave" (default "1"; a non-zero number is on).
    void ReadSetting(CRegistryStore &registry);

    // The resource module of bank `index` (0..4), loading it on first use;
    // invalid when voices are off or the bank cannot be found or lacks
    // GetWaveHandle.
    ResourceModule GetBankModule(int index);
    bool IsBankLoaded(int index) const;
    void FreeBank(int index);
    void FreeAllBanks();
    // Frees every loaded bank but `index`.
    void KeepOnlyBank(int index);

    // The "WAVE" resource `name`: banks 0 to 4 in turn, each bank that does
    // not hold it unloaded at once, then the program's own resources.  On
    // success only the bank that held it (if any) stays loaded, and the bytes
    // stay valid while it does.
    ResourceBytes FindWave(std::string_view name);

    // Bank 0's converters while bank 0 is loaded, null otherwise.
    NameConverter WaveNameConverter() const { return waveName_; }
    NameConverter WaveResNameConverter() const { return waveResName_; }

private:
    bool enabled_ = true;
    std::string installFolder_;
    std::unique_ptr<Bank> banks_[kBankCount];
    NameConverter waveName_ = nullptr;
    NameConverter waveResName_ = nullptr;
};

}  // namespace pemi
