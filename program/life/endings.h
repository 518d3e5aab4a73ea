// Her endings: the short farewell (32871, its steps 32876 and 32877, its end
// 32872), the long letter read aloud paragraph by paragraph (32869, the pause
// 32873 between two voices, its end 32881), and the bonus scenes of the good
// ending (32882, 32883).  The letters on show are in CLife::ending; the next
// click in the room ends them (CRoomInput).
#pragma once

#include <memory>

namespace pemi {

class CLife;

class CEndings {
public:
    explicit CEndings(CLife &life);

    // The good ending holds: the leaving can no longer start.
    bool GoodEnded() const;

private:
    void Farewell();
    void FarewellStep2();
    void FarewellStep3();
    void FarewellDone();
    void Letter();
    void NextParagraph();
    void LetterDone();
    // Reads paragraph `step` of the letter ("[26V]" key `step`); a missing
    // line or voice ends the reading (the letter stays on show).
    void ReadParagraph(int step);
    void HideHer();
    // A letter fills the window: her chair leaves it meanwhile.
    void ShowLetter(const char *picture);
    void CloseLetter();
    void Bonus(const char *label);

    CLife &life_;
    bool chairBeforeLetter_ = false;
    // Held by the voice-end notices of the letter: a notice arriving after
    // the controller is gone finds it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pemi
