#include "presentation/image_bank.h"

namespace pemi {

CImageBank::CImageBank(std::string install_folder) : installFolder_(std::move(install_folder)) {}
CImageBank::~CImageBank() = default;

bool CImageBank::Open() { return GetBankModule(0).valid() && GetBankModule(1).valid(); }

ResourceModule CImageBank::GetBankModule(int index) {
    if (index < 0 || index > 1) return {};
    if (!banks_[index]) {
        const std::string n = std::to_string(index);
        banks_[index] = OpenBank(BankCandidates("PemiVw" + n + ".so", "PVW" + n + ".epd", installFolder_),
                                 "GetViewHandle");
    }
    return banks_[index] ? banks_[index]->module : ResourceModule{};
}

}  // namespace pemi
