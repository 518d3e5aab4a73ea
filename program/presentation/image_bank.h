// The picture bank set: picture banks 0 and 1 (PemiVw0.so, PemiVw1.so),
// loaded on demand from the program folder or the install folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pemi/resources.h"

namespace pemi {

// A picture bank that could not be found, and the paths looked at.
struct MissingBank {
    std::string name;
    std::vector<std::string> searched;
};

class CImageBank {
public:
    // `install_folder`: the "Initial"/"CDROM" setting (may be empty).
    explicit CImageBank(std::string install_folder = {});
    ~CImageBank();

    // Opens both banks; false when either cannot be found (the program then
    // cannot show her and ends).
    bool Open();
    // The resource module of bank 0 or 1, loading it on demand; invalid when
    // the bank cannot be found.
    ResourceModule GetBankModule(int index);
    // The banks that are not loaded (after a failed Open: the ones missing).
    std::vector<MissingBank> Missing() const;

private:
    std::vector<std::string> Candidates(int index) const;
    std::string installFolder_;
    std::unique_ptr<Bank> banks_[2];
};

}  // namespace pemi
