/*
 * Finds and opens the two picture banks on demand and keeps each opened bank, so later lookups
 * reuse it. It also reports which banks are not open, with the paths searched. Missing only means
 * something after Open or GetBankModule has tried a bank.
 */
#include "presentation/image_bank.h"

namespace pemi {

CImageBank::CImageBank(std::string install_folder) : installFolder_(std::move(install_folder)) {}
CImageBank::~CImageBank() = default;

bool CImageBank::Open() {
    const bool first = GetBankModule(0).valid();
    const bool second = GetBankModule(1).valid();  // tried either way, so Missing() names only the missing
    return first && second;
}

namespace {
std::string LibraryName(int index) { return "PemiVw" + std::to_string(index) + ".so"; }
}  // namespace

std::vector<std::string> CImageBank::Candidates(int index) const {
    // Each bank is looked for under its library name and its .epd name, both passed to
    // BankCandidates with the install folder.
    return BankCandidates(LibraryName(index), "PVW" + std::to_string(index) + ".epd", installFolder_);
}

ResourceModule CImageBank::GetBankModule(int index) {
    if (index < 0 || index > 1) return {};
    // A failed open leaves the slot null, so the next call searches again instead of remembering
    // the failure.
    if (!banks_[index]) banks_[index] = OpenBank(Candidates(index), "GetViewHandle");
    return banks_[index] ? banks_[index]->module : ResourceModule{};
}

std::vector<MissingBank> CImageBank::Missing() const {
    std::vector<MissingBank> out;
    for (int i = 0; i < 2; ++i)
        if (!banks_[i]) out.push_back({LibraryName(i), Candidates(i)});
    return out;
}

}  // namespace pemi
