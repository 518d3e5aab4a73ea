/*
 * Runs her conversations over address cards: entering, changing, deleting and searching, each
 * bound to a secretary answer in the constructor. A new card walks a fixed list of stations
 * through RunSteps, which asks each one through AskStation and lets Back return one station. A
 * change walks only the steps ticked in the change balloon, on a copy that replaces the card only
 * when the walk finishes. Text steps write straight into the card's fixed-size char fields by
 * offset. Some answers lower her mood, and the birthday and blood steps may add a star-sign or
 * blood-type remark.
 */
#include "conversations/address_talk.h"

#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "PemiPim.h"
#include "character/settings.h"
#include "conversations/balloon_controls.h"
#include "conversations/talk_balloon.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/pim_dispatch.h"
#include "pemi/big5.h"
#include "pemi/random.h"
#include "pemi/registry.h"
#include "pim_text.h"
#include "resources/secretary_templates.h"

namespace pemi {
namespace {

// The stations of a card's conversation besides its steps 0-17.
constexpr int kSex = 100, kCompany = 101;
// Steps 0-17 match the change balloon's checkboxes at kFirstField + step. Steps 7 and 8 have their
// own balloons, and the rest other than 0 are rows of kTextSteps.
constexpr int kNameStep = 0, kBirthday = 7, kBlood = 8, kLastStep = 17;
constexpr int kMaxCards = 1000;

const char *const kNothingEntered = "[23A]＞什麼都沒輸入的時候";
const char *const kNotThatOne = "[29A]＞「這個嗎？」．選擇「不是」的情況";

// A card's text fields by step (1-6, 9-17): the field, her line, the share
// of the field's height the text takes (fifths), a company step.
struct TextStep {
    int step;
    // offset and size locate the char array inside PimAddressCard; size is also the edit's input
    // limit and the copy limit.
    size_t offset, size;
    const char *code;
    // The edit is shrunk to fifths/5 of its height: addresses keep all five, most fields get two.
    int fifths;
};
// offsetof and sizeof name the field directly, so each row stays tied to the card's layout; the
// macro is undefined right after the table.
#define PEMI_STEP(n, f, code, fifths) {n, offsetof(PimAddressCard, f), sizeof(PimAddressCard::f), code, fifths}
const TextStep kTextSteps[] = {
    PEMI_STEP(1, postal_code, "[05A]．輸入郵遞區號時", 2),
    PEMI_STEP(2, address, "[06A]．輸入地址時", 5),
    PEMI_STEP(3, phone, "[07A]．輸入電話號碼時", 2),
    PEMI_STEP(4, fax, "[08A]．輸入傳真號碼時", 2),
    PEMI_STEP(5, email, "[09A]．輸入Ｅ－Ｍａｉｌ時", 2),
    PEMI_STEP(6, home_page, "[10A]．輸入網址時", 3),
    PEMI_STEP(9, company, "[14A]．公司", 2),
    PEMI_STEP(10, department, "[15A]．單位", 2),
    PEMI_STEP(11, job_title, "[16A]．職稱", 2),
    PEMI_STEP(12, company_postal_code, "[17A]．輸入公司郵遞區號時", 2),
    PEMI_STEP(13, company_address, "[18A]．輸入公司地址時", 5),
    PEMI_STEP(14, company_phone, "[19A]．輸入公司電話號碼時", 2),
    PEMI_STEP(15, company_fax, "[20A]．輸入公司傳真號碼時", 2),
    PEMI_STEP(16, company_email, "[21A]．輸入公司Ｅ－Ｍａｉｌ時", 2),
    PEMI_STEP(17, company_home_page, "[22A]．輸入公司網址時", 3),
};
#undef PEMI_STEP

const TextStep *FindTextStep(int step) {
    for (const TextStep &s : kTextSteps)
        if (s.step == step) return &s;
    return nullptr;
}

// The card's address plus the row's offset gives the field's first char, valid only while that
// card lives.
char *FieldOf(PimAddressCard &card, const TextStep &s) { return reinterpret_cast<char *>(&card) + s.offset; }

template <size_t N>
std::string Text(const char (&field)[N]) {
    return std::string(pim::FieldText(field));
}

// Stopping at these steps of a new card costs her mood: she was asked to
// write down something personal and then told never mind.
bool StopSulks(int station) { return station == 5 || station == 6 || station == 7 || station == 8 || station == 16 || station == 17; }

// Name and reading, each pair joined by the wide space.
struct ShownName {
    std::string name, reading;
    explicit ShownName(const PimAddressCard &c) {
        const std::string space = "\x81\x40";
        name = Text(c.surname) + space + Text(c.given_name);
        reading = Text(c.surname_reading) + space + Text(c.given_name_reading);
    }
};

// The name balloons' four edits and the card's fields they fill.
constexpr int kNameIds[] = {control::kSurname, control::kGivenName, control::kSurnameReading, control::kGivenReading};

// k is 0-3 in the order of kNameIds, so the edit and the field at the same k belong together.
char *NameField(PimAddressCard &card, int k) {
    char *const fields[] = {card.surname, card.given_name, card.surname_reading, card.given_name_reading};
    return fields[k];
}

void ShowNames(CTalkBalloon &b, PimAddressCard &card) {
    // Each name is read up to 40 bytes, the same length TakeNames copies back.
    for (int k = 0; k < 4; ++k) b.SetControlText(kNameIds[k], std::string(pim::FieldText(NameField(card, k), 40)));
}

// The names of 185 or 203 into the card; with all four empty she says
// nothing was entered and false is returned.
bool TakeNames(CTalkBalloon &b, PimAddressCard &card) {
    bool any = false;
    // One non-blank edit is enough; then all four are copied, blanks included, so an emptied name
    // clears its field.
    for (int id : kNameIds) any = any || !b.ControlBlank(id);
    if (!any) {
        b.Refuse(Big5("[23A]"));
        return false;
    }
    for (int k = 0; k < 4; ++k) pim::CopyField(NameField(card, k), 40, b.ControlText(kNameIds[k]));
    return true;
}

}  // namespace

// Each part is taken only if sscanf reached it and it is in range; otherwise that part of 1990/1/1
// stays. Example: a stored year 1985 with month 13 keeps month 1.
Ymd BirthdayPreset(const std::string &stored) {
    Ymd d{1990, 1, 1};
    int parts[3] = {0, 0, 0};
    const int n = std::sscanf(stored.c_str(), "%d/%d/%d", &parts[0], &parts[1], &parts[2]);
    if (n >= 1 && parts[0] >= 1900 && parts[0] <= 2100) d.year = parts[0];
    if (n >= 2 && parts[1] >= 1 && parts[1] <= 12) d.month = parts[1];
    if (n >= 3 && parts[2] >= 1 && parts[2] <= 31) d.day = parts[2];
    // A day the month lacks (2000/2/30): its last day.
    return d.Clamped();
}

char StarSign(int month, int day) {
    static const struct {
        int month, day;
        char sign;
    } kStarts[] = {{1, 21, 'A'}, {2, 19, 'B'}, {3, 21, 'C'},  {4, 21, 'D'},  {5, 22, 'E'},  {6, 22, 'F'},
                   {7, 23, 'G'}, {8, 23, 'H'}, {9, 24, 'I'}, {10, 24, 'J'}, {11, 23, 'K'}, {12, 22, 0}};
    char sign = 0;
    // The rows are sign start days in calendar order, and the loop keeps the last start not after
    // month/day. Example: 3/25 passes the rows up to 3/21 and gives 'C'. Days before 1/21 match no
    // row, and days from 12/22 match the last row, which carries 0; both give 0.
    for (const auto &s : kStarts)
        if (month > s.month || (month == s.month && day >= s.day)) sign = s.sign;
    return sign;
}

const char *BloodRemarkCode(const std::string &person, const std::string &user, bool woman) {
    static const struct {
        const char *a, *b, *man, *woman;
    } kPairs[] = {
        {"A", "B", "[52A]", "[53A]"},  {"A", "AB", "[54A]", "[55A]"},  {"A", "O", "[56A]", "[57A]"},
        {"B", "AB", "[61A]", "[62A]"}, {"B", "O", "[63A]", "[64A]"},   {"AB", "O", "[69A]", "[70A]"},
        {"A", "A", "[50A]", "[51A]"},  {"B", "B", "[59A]", "[60A]"},   {"AB", "AB", "[67A]", "[68A]"},
        {"O", "O", "[74A]", "[75A]"},
    };
    // Pairs are unordered: the card's type and the user's are tried both ways round. The ten rows
    // cover every pair of A, B, AB and O, so nullptr comes only from other text, an empty type for
    // instance.
    for (const auto &p : kPairs)
        if ((person == p.a && user == p.b) || (person == p.b && user == p.a)) return woman ? p.woman : p.man;
    return nullptr;
}

// Each handler runs when the secretary dispatches answer 2 with that card action. The lambdas
// capture this, so the talk must outlive those registrations.
CAddressTalk::CAddressTalk(CLife &life, CPimDispatch &secretary, BalloonHost &host)
    : life_(life), secretary_(secretary), host_(host) {
    secretary.OnAnswer(2, answer::kNewCard, [this] { Enter(); });
    secretary.OnAnswer(2, answer::kSearchCard, [this] { Search(); });
    secretary.OnAnswer(2, answer::kChangeCard, [this] { Change(); });
    secretary.OnAnswer(2, answer::kDeleteCard, [this] { Delete(); });
}

// ------------------------------------------------------------ steps ----

int CAddressTalk::RunSteps(CTalkBalloon &owner, const std::vector<int> &stations, bool change, PimAddressCard &card) {
    using namespace answer;
    size_t i = 0;
    while (i < stations.size()) {
        const int station = stations[i];
        // In a change, the last ticked station finishes the walk; on a new card only step 17 does.
        // That station's balloon is told so, and disables its OK and Skip.
        const bool last = change ? i + 1 == stations.size() : station == kLastStep;
        const int r = AskStation(owner, station, change, last, card);
        if (r == kFinishNow) return kFinishNow;
        // Back from the first station goes to the caller. Otherwise the previous station is asked
        // again, and the card keeps what was already entered.
        if (r == kBack) {
            if (i == 0) return kBack;
            --i;
            continue;
        }
        if (station == kCompany && r != kOk) return kFinishNow;  // "不用了": the card as it is
        if (r == kCancel) {
            // Cancel on a new card at steps 5-8, 16 or 17 costs one unforced mood step, which
            // ChangeMood may absorb.
            if (!change && StopSulks(station)) life_.character.Condition().ChangeMood(-1, false);
            return kCancel;
        }
        ++i;
    }
    // Getting past the last station counts as finishing.
    return kFinishNow;
}

int CAddressTalk::AskStation(CTalkBalloon &owner, int station, bool change, bool last, PimAddressCard &card) {
    switch (station) {
        case kSex: return AskSex(owner, card);
        case kCompany: {
            CTalkBalloon b(dialog::kCompanyToo, &host_, &owner);
            return b.RunModal(false);
        }
        case kBirthday: return AskBirthday(owner, change, last, card);
        case kBlood: return AskBlood(owner, change, last, card);
        case kNameStep: {
            // Changing a card: its name and reading.
            CTalkBalloon b(dialog::kNameChange, &host_, &owner);
            b.onInit = [&] {
                ShowNames(b, card);
                if (last) {
                    b.ShowControl(answer::kOk, false);
                    b.ShowControl(answer::kFinishNow, true);
                }
            };
            b.onCommand = [&](int id) {
                if (id != answer::kOk && id != answer::kFinishNow) return false;
                // A blank set of names keeps the balloon open; TakeNames has already given her
                // refusal.
                if (TakeNames(b, card)) b.EndWith(id);
                return true;
            };
            return b.RunModal(false);
        }
        default: return AskText(owner, station, last, card);
    }
}

int CAddressTalk::AskText(CTalkBalloon &owner, int step, bool last, PimAddressCard &card) {
    using namespace answer;
    const TextStep *s = FindTextStep(step);
    // A step without a text row answers kCancel, which ends RunSteps as a cancel.
    if (!s) return kCancel;
    CTalkBalloon b(dialog::kTextStep, &host_, &owner, Big5(s->code));
    char *field = FieldOf(card, *s);
    bool typed = false;  // never mind after typing is said as at a later stage
    auto refresh = [&] {
        const bool blank = b.ControlBlank(control::kStepText);
        // Skip needs an empty edit. On the last station neither Skip nor OK is enabled, so only
        // the other answers remain.
        b.EnableControl(kSkip, blank && !last);
        b.EnableControl(kOk, !last);
    };
    b.onInit = [&] {
        b.SetFieldLimit(control::kStepText, static_cast<int>(s->size));
        if (auto *edit = qobject_cast<CBalloonMultiEdit *>(b.Control(control::kStepText))) {
            edit->SetLineBreaks(false);
            // The height is scaled in whole pixels: a 50-pixel edit with fifths 2 becomes 20.
            edit->resize(edit->width(), edit->height() * s->fifths / 5);
        }
        b.SetControlText(control::kStepText, std::string(pim::FieldText(field, s->size)));
        // A company step: never mind at a later stage.
        const bool company = step >= 9;
        b.ShowControl(kNeverMind, !company);
        b.ShowControl(kLaterNeverMind, company);
        refresh();
        // typed is reset only after the stored text is filled in, so the filling never counts as
        // typing.
        typed = false;
    };
    b.onChange = [&](int) {
        typed = true;
        refresh();
    };
    b.onCommand = [&](int id) {
        if (NeverMindAt(b, id, typed)) return true;
        const std::string text = b.ControlText(control::kStepText);
        // OK with a blank edit is refused and the balloon stays open; leaving a field empty takes
        // Skip.
        if (id == kOk && IsBlankText(text)) {
            b.Refuse(Big5(kNothingEntered));
            return true;
        }
        if (id != kOk && id != kSkip && id != kFinishNow) return false;
        // Skip empties the field even if it held text. Finish stores the text and ends the whole
        // walk with kFinishNow.
        pim::CopyField(field, s->size, id == kSkip ? std::string() : text);
        b.EndWith(id == kFinishNow ? kFinishNow : kOk);
        return true;
    };
    return b.RunModal(false);
}

int CAddressTalk::AskSex(CTalkBalloon &owner, PimAddressCard &card) {
    using namespace answer;
    CTalkBalloon b(dialog::kSexStep, &host_, &owner);
    auto mark = [&](bool woman) {
        qobject_cast<CBalloonCheck *>(b.Control(control::kMale))->SetState(!woman);
        qobject_cast<CBalloonCheck *>(b.Control(control::kFemale))->SetState(woman);
    };
    // Any stored sex but the female mark starts as male, an empty card included.
    b.onInit = [&] { mark(Text(card.sex) == Big5("女")); };
    b.onChange = [&](int id) { mark(id == control::kFemale); };
    b.onCommand = [&](int id) {
        if (id == kSkip) {
            // The one thing she will not do without.
            b.Refuse(Big5("[04A]＞什麼都沒有輸入的時候"));
            // Each Skip press costs a mood step and leaves the balloon open, so repeated presses
            // get past the absorb.
            life_.character.Condition().ChangeMood(-1, false);
            return true;
        }
        if (id != kOk) return false;
        const bool woman = qobject_cast<CBalloonCheck *>(b.Control(control::kFemale))->State();
        pim::CopyField(card.sex, Big5(woman ? "女" : "男"));
        b.EndWith(kOk);
        return true;
    };
    return b.RunModal(false);
}

int CAddressTalk::AskBirthday(CTalkBalloon &owner, bool change, bool last, PimAddressCard &card) {
    using namespace answer;
    CTalkBalloon b(dialog::kBirthdayStep, &host_, &owner);
    b.onInit = [&] {
        const Ymd p = BirthdayPreset(Text(card.birthday));
        b.AttachDateFields(p.year, p.month, p.day);
        b.EnableControl(kOk, !last);
        b.EnableControl(kSkip, !last);
    };
    b.onCommand = [&](int id) {
        if (id == kSkip) {
            // Skip empties the birthday and goes on as OK, so the next station is asked.
            card.birthday[0] = 0;
            b.EndWith(kOk);
            return true;
        }
        if (id != kOk && id != kFinishNow) return false;
        Ymd d;
        // The checks run in order: empty date edits, a date ReadDate rejects, then a day after
        // today. Each refusal keeps the balloon open.
        if (b.ControlBlank(1111) || b.ControlBlank(1112) || b.ControlBlank(1113)) {
            b.Refuse(Big5(kNothingEntered));
        } else if (!b.ReadDate(&d.year, &d.month, &d.day)) {
            b.Refuse(Big5("日期錯了"));
        } else if (d.DayNumber() > host_.TodayDayNumber()) {
            b.Refuse(Big5("日期錯了哦"));
        } else {
            // The date is stored as year/month/day without padding, the form BirthdayPreset reads
            // back.
            pim::CopyField(card.birthday, std::to_string(d.year) + "/" + std::to_string(d.month) + "/" +
                                              std::to_string(d.day));
            b.HideBalloon();
            // Only a new card for a woman may get the star-sign remark. A true answer stops the
            // blood remark at the next station.
            if (!change && Text(card.sex) == Big5("女")) signTaken_ = StarSignRemark(b, d.month, d.day);
            b.EndWith(id);
        }
        return true;
    };
    return b.RunModal(false);
}

bool CAddressTalk::StarSignRemark(CTalkBalloon &b, int month, int day) {
    // Twenty draws in a hundred go on, if Next() is not negative; the rest answer false and leave
    // the blood remark free. A day with sign 0 says nothing yet still answers true.
    if (Random::Next() % 100 >= 80) return false;
    if (const char sign = StarSign(month, day)) {
        b.SayKeyed("[22X]", std::string(1, sign));
        b.Say(Big5("[23X]各星座台詞後"));
    }
    return true;
}

int CAddressTalk::AskBlood(CTalkBalloon &owner, bool change, bool last, PimAddressCard &card) {
    using namespace answer;
    static const struct {
        int id;
        const char *type;
    } kTypes[] = {{control::kBloodA, "A"}, {control::kBloodB, "B"}, {control::kBloodAB, "AB"}, {control::kBloodO, "O"}};
    CTalkBalloon b(dialog::kBloodStep, &host_, &owner);
    auto mark = [&](int marked) {
        for (const auto &t : kTypes) qobject_cast<CBalloonCheck *>(b.Control(t.id))->SetState(t.id == marked);
    };
    b.onInit = [&] {
        // Type A is marked when the card holds no type or an unknown one.
        int marked = control::kBloodA;
        for (const auto &t : kTypes)
            if (Text(card.blood_type) == t.type) marked = t.id;
        mark(marked);
        b.EnableControl(kOk, !last);
        b.EnableControl(kSkip, !last);
    };
    b.onChange = [&](int id) { mark(id); };
    b.onCommand = [&](int id) {
        if (id == kSkip) {
            card.blood_type[0] = 0;
            b.EndWith(kOk);
            return true;
        }
        if (id != kOk && id != kFinishNow) return false;
        for (const auto &t : kTypes)
            if (qobject_cast<CBalloonCheck *>(b.Control(t.id))->State()) pim::CopyField(card.blood_type, t.type);
        b.HideBalloon();
        // The blood remark needs a new card and no star-sign remark taken; BloodRemark also needs
        // the user's own type in the settings.
        if (!change && !signTaken_) BloodRemark(b, Text(card.blood_type), Text(card.sex) == Big5("女"));
        b.EndWith(id);
        return true;
    };
    return b.RunModal(false);
}

void CAddressTalk::BloodRemark(CTalkBalloon &b, const std::string &type, bool woman) {
    const std::string user = life_.svc.registry.Read(settings::kInitial, settings::kBlood);
    if (user.empty()) return;
    if (const char *code = BloodRemarkCode(type, user, woman)) {
        b.SayKeyed(code, "1");
        b.SayKeyed(code, "");
    }
}

// ---------------------------------------------------- conversations ----

void CAddressTalk::Enter() {
    using namespace answer;
    // The scope object lives for the whole conversation, every nested balloon included.
    PimTalkScope scope(life_.character);
    // At kMaxCards (1000) cards or more, she says the book is full and no balloon opens.
    if (GetPimAddressCount() >= kMaxCards) {
        life_.Say(Big5("通訊錄已經寫滿一千個人了，再也寫不下了……"));
        return;
    }
    PimAddressCard card{};
    // Reset for each card, so an earlier card's star-sign remark cannot block this card's blood
    // remark.
    signTaken_ = false;
    CTalkBalloon b(dialog::kNameStep, &host_);
    b.onCommand = [&](int id) {
        if (id != kOk) return false;
        if (!TakeNames(b, card)) return true;
        b.HideBalloon();
        // Sex comes first, and the company question separates steps 1-8 from the company steps
        // 9-17. Step 0 is left out because this balloon has just taken the names.
        const int r = RunSteps(b, {kSex, 1, 2, 3, 4, 5, 6, kBirthday, kBlood, kCompany, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                               false, card);
        // A finished walk is handed to FollowStep as OK; Back and Cancel are passed as they are.
        b.FollowStep(r == kFinishNow ? kOk : r);
        return true;
    };
    // Only OK stores the card, with whatever steps were filled or skipped.
    if (b.RunModal(false) != kOk) return;
    if (!AppendPimAddress(&card)) {
        life_.Say(CouldNotWrite());
        return;
    }
    life_.Say(Big5("[04W]＞對應登錄的ｂａｃｋ"));
    secretary_.NewCardAdded(card);
}

void CAddressTalk::Change() {
    using namespace answer;
    PimTalkScope scope(life_.character);
    PimAddressCard card{};
    // With no card selected in the address window, no conversation starts.
    if (!GetPimSellectAddress(&card)) return;
    // changed takes the edited copy only when a walk finishes. Until then it equals the selected
    // card.
    PimAddressCard changed = card;
    const ShownName shown(card);
    CTalkBalloon who(dialog::kChangeWho, &host_);
    who.onInit = [&] {
        who.SetControlText(control::kChangeName, shown.name);
        who.SetControlText(control::kChangeReading, shown.reading);
    };
    who.onCommand = [&](int id) {
        if (id == kCancel) {
            who.HideBalloon();
            who.Say(Big5("[34A]．「想變更住址時」．選擇「不是」"));
            who.EndWith(kCancel);
            return true;
        }
        if (id != kOk) return false;
        who.HideBalloon();
        CTalkBalloon what(dialog::kChangeWhat, &host_, &who);
        what.onCommand = [&](int answer) {
            if (answer != kOk) return false;
            what.HideBalloon();
            std::vector<int> marked;
            // Checkbox kFirstField + step for each step 0-17. The ticked steps are walked in step
            // order, whatever order they were ticked in.
            for (int step = 0; step <= kLastStep; ++step)
                if (qobject_cast<CBalloonCheck *>(what.Control(control::kFirstField + step))->State())
                    marked.push_back(step);
            // Ticking nothing costs a mood step and shows the same balloon again.
            if (marked.empty()) {
                what.Say(Big5("[33A]．上述情形不選任何一項便選擇「是的」"));
                life_.character.Condition().ChangeMood(-1, false);
                what.ShowBalloon();
                return true;
            }
            // Each walk starts from a fresh copy of the stored card, so a cancelled walk leaves
            // nothing behind for the next one.
            PimAddressCard work = card;
            const int r = RunSteps(what, marked, true, work);
            if (r == kFinishNow) changed = work;
            what.FollowStep(r == kFinishNow ? kOk : r);
            return true;
        };
        // OK from the change balloon becomes the who balloon's OK; any other answer becomes
        // cancel.
        who.FollowStep(what.RunModal(false) == kOk ? kOk : kCancel);
        return true;
    };
    if (who.RunModal(false) != kOk) return;
    // The card is written back only after the who balloon ends with OK.
    life_.Say(ReplacePimAddress(&changed) ? Big5("[03W]＞對應變更的ＢＡＣＫ") : CouldNotWrite());
}

void CAddressTalk::Delete() {
    PimTalkScope scope(life_.character);
    PimAddressCard card{};
    if (!GetPimSellectAddress(&card)) return;
    const ShownName shown(card);
    CTalkBalloon b(dialog::kDeleteWho, &host_);
    b.onInit = [&] {
        b.SetControlText(control::kDeleteName, shown.name);
        b.SetControlText(control::kDeleteReading, shown.reading);
    };
    // The balloon's answer and the deletion by the card's id, wrapped in a callback, go to
    // AfterDeleteQuestion; she says the line it returns.
    life_.Say(AfterDeleteQuestion(b.RunModal(false), [&] { return DeletePimAddress(card.id) != 0; }));
}

void CAddressTalk::Search() {
    using namespace answer;
    PimTalkScope scope(life_.character);
    CTalkBalloon b(dialog::kSearchCards, &host_);
    std::string text;
    // OK stays disabled until the search text is not blank.
    b.onInit = [&] { b.EnableControl(kOk, false); };
    b.onChange = [&](int) { b.EnableControl(kOk, !b.ControlBlank(control::kStepText)); };
    b.onCommand = [&](int id) {
        if (id == kOk) text = b.ControlText(control::kStepText);
        // Returning false leaves the answer to the balloon, as for the ids the other steps ignore;
        // the text is only captured on the way.
        return false;
    };
    if (b.RunModal(false) != kOk || IsBlankText(text)) return;
    // At most 100 matches are fetched, and a negative count from SearchPimAddress counts as none.
    std::vector<PimAddressCard> found(100);
    found.resize(std::max(0, SearchPimAddress(text.c_str(), found.data(), static_cast<int>(found.size()))));
    if (found.empty()) {
        life_.Say("[27A]");
        return;
    }
    int id = found[0].id;
    int r;
    // A single match is shown in the address window at once. Several go into a list, and only an
    // OK there shows the chosen card.
    if (found.size() == 1) {
        ShowPimIDAddress(id);
        CTalkBalloon one(dialog::kOneCard, &host_);
        r = one.RunModal(false);
    } else {
        CTalkBalloon list(dialog::kCardList, &host_);
        list.onInit = [&] {
            CBalloonList *rows = list.List(control::kResults);
            // The second tab stop lies far out, so each row shows the name, then company, address
            // and phone together in a second column.
            rows->SetTabStops({DluToPixelsX(80), DluToPixelsX(4000)});
            for (const PimAddressCard &c : found)
                rows->SetItemValue(rows->AddItem(Text(c.surname) + Text(c.given_name) + "\t" + Text(c.company) + " " +
                                                 Text(c.address) + " " + Text(c.phone)),
                                   c.id);
            rows->setCurrentRow(0);
        };
        list.onCommand = [&](int answer) {
            // With no row chosen (-1), the first row is taken.
            if (answer == kOk) id = list.List(control::kResults)->ItemValue(std::max(0, list.ChosenItem(control::kResults)));
            return false;
        };
        r = list.RunModal(false);
        if (r == kOk) ShowPimIDAddress(id);
    }
    // OK means the card shown was the one she was asked for.
    life_.Say(r == kOk ? std::string("[28A]") : Big5(kNotThatOne));
}

}  // namespace pemi
