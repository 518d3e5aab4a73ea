#include "extras/profile.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <vector>

#include "conversations/balloon_controls.h"
#include "conversations/balloon_dialog.h"
#include "extras/extras_templates.h"
#include "life/life.h"
#include "pemi/big5.h"
#include "pemi/calendar.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"

namespace pemi {
namespace {

// Which field a date or a time the user typed is wrong in (0: none).
int WrongDateField(int month, int day) {
    if (month < 1 || month > 12) return 1112;
    return ValidBirthday(month, day) ? 0 : 1113;
}
int WrongTimeField(int hour, int minute) {
    if (hour < 0 || hour > 23) return 1118;
    return ValidBedtime(hour, minute) ? 0 : 1119;
}

// A date or a time refused: she says why, and the field takes the focus.
void Refuse(CBalloonDialog &balloon, const char *message, int field) {
    balloon.Say(Big5(message));
    if (QWidget *w = balloon.Control(field)) w->setFocus();
    Transcript("focus", std::to_string(field));
}

// Birthday fields: the day spinner counts the days of a leap year, so that
// 29 February can be given (and a stored one is kept); the year field only
// shows `shown_year`.
void AttachBirthdayFields(CBalloonDialog &balloon, int shown_year, int month, int day) {
    balloon.AttachDateFields(2000, month, day);
    if (auto *year = qobject_cast<QLineEdit *>(balloon.Control(1111))) {
        const QSignalBlocker quiet(year);
        year->setText(QString::number(shown_year));
    }
    if (auto *months = qobject_cast<QLineEdit *>(balloon.Control(1112))) {
        QObject::connect(months, &QLineEdit::textChanged, &balloon, [&balloon] {
            const int m = FieldNumber(balloon.ControlText(1112));
            if (m >= 1 && m <= 12) balloon.SetDayRange(balloon.Spinner(1153), 2000, m);
        });
    }
}

int ThisYear(BalloonHost *host) { return host ? calendar::DateOfDay(host->TodayDayNumber()).year : 2000; }

// A question of the chain: 1 "這個" goes on, 2 "回去" goes back.  Each
// confirmed question hides, says its reaction and runs the next one; when
// that one is left with "回去", this one shows again.
class CProfileQuestion : public CBalloonDialog {
public:
    CProfileQuestion(int dialog, BalloonHost *host, CBalloonDialog *owner, Profile &answers)
        : CBalloonDialog(dialog, host, owner), answers_(answers) {}

protected:
    // Out of sight while the next question runs, and back.  (A modal dialog
    // that hides ends its own loop: this one only steps aside.)
    void Conceal() {
        if (concealed_) return;
        concealed_ = true;
        shownAt_ = pos();
        move(-20000, -20000);
    }
    void Reveal() {
        if (!concealed_) return;
        concealed_ = false;
        move(shownAt_);
    }
    // Runs the question after this one; true when the chain was completed.
    template <typename Next>
    void GoOn() {
        Conceal();
        Next next(Host(), this, answers_);
        if (next.RunModal() == 1) EndWith(1);
        else if (!Host()->Dismissing()) Reveal();
    }
    int Field(int id) const { return FieldNumber(ControlText(id)); }

    Profile &answers_;

private:
    bool concealed_ = false;
    QPoint shownAt_;
};

class CBedtimeQuestion : public CProfileQuestion {
public:
    CBedtimeQuestion(BalloonHost *host, CBalloonDialog *owner, Profile &answers)
        : CProfileQuestion(276, host, owner, answers) {}

protected:
    void OnInit() override { AttachTimeFields(answers_.bedHour, answers_.bedMinute); }
    void OnOk() override {
        const int h = Field(1118), m = Field(1119);
        if (const int wrong = WrongTimeField(h, m)) return Refuse(*this, "請正確輸入時間", wrong);
        answers_.bedHour = h;
        answers_.bedMinute = m;
        Conceal();
        for (const char *key : {"281", "282", "283", "284", "285"}) SayKeyed(Big5("[28X]輸入就寢時間後"), key);
        EndWith(1);
    }
};

class CBloodQuestion : public CProfileQuestion {
public:
    CBloodQuestion(BalloonHost *host, CBalloonDialog *owner, Profile &answers)
        : CProfileQuestion(275, host, owner, answers) {}

protected:
    bool OnCommand(int id) override {
        static constexpr int kButtons[kBloodTypes] = {1701, 1702, 1703, 1704, 1700};
        for (int i = 0; i < kBloodTypes; ++i) {
            if (id != kButtons[i]) continue;
            answers_.blood = i;
            const std::string &type = BloodTypeName(i);
            Conceal();
            SayKeyed(Big5("[24X]選擇血型"), type);
            if (i != kBloodTypes - 1) {
                SayKeyed(Big5("[25X]選擇血型後"), type);
                Say(Big5("[26X]深思後"));
            }
            GoOn<CBedtimeQuestion>();
            return true;
        }
        return CProfileQuestion::OnCommand(id);
    }
};

class CBirthdayQuestion : public CProfileQuestion {
public:
    CBirthdayQuestion(BalloonHost *host, CBalloonDialog *owner, Profile &answers)
        : CProfileQuestion(274, host, owner, answers) {}

protected:
    void OnInit() override { AttachBirthdayFields(*this, ThisYear(Host()), answers_.birthMonth, answers_.birthDay); }
    void OnOk() override {
        Conceal();
        const int m = Field(1112), d = Field(1113);
        if (const int wrong = WrongDateField(m, d)) {
            Refuse(*this, "請正確輸入日期", wrong);
            Reveal();
            return;
        }
        answers_.birthMonth = m;
        answers_.birthDay = d;
        BalloonHost *host = Host();
        if (const std::optional<StarSign> sign = StarSignOf(m, d)) {
            const auto opening = host->LookUpLineExact("[21X]", "");
            const auto name = host->LookUpLineExact("[21X]", sign->key);
            if (opening) {
                std::string text = opening->text;
                if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, sign->name);
                SayWithVoices(text, opening->voice, name ? name->voice : std::string());
            }
        }
        const auto lead = host->LookUpLineExact("[22X]", "1");
        if (const auto remark = host->LookUpLineExact("[22X]", "")) SayWithVoices(remark->text, lead ? lead->voice : "", remark->voice);
        Say(Big5("[23X]各星座台詞後"));
        GoOn<CBloodQuestion>();
    }
};

class CGivenNameQuestion : public CProfileQuestion {
public:
    CGivenNameQuestion(BalloonHost *host, Profile &answers) : CProfileQuestion(273, host, nullptr, answers) {}

protected:
    void OnInit() override {
        SetControlText(1156, answers_.givenName);
        OnEditChanged(1156);
    }
    void OnEditChanged(int id) override {
        if (id == 1156) EnableControl(1, !ControlText(1156).empty());
    }
    void OnOk() override {
        answers_.givenName = ControlText(1156);
        if (answers_.givenName.empty()) return;
        Conceal();
        Say(Big5("[19X]輸入名字後"));
        GoOn<CBirthdayQuestion>();
    }
};

// The settings balloon: names, birthday, blood type, bedtime, the voice and
// music switches, all read from the settings and written back on "更新".
class CSettingsBalloon : public CBalloonDialog {
public:
    CSettingsBalloon(BalloonHost *host, CRegistryStore &registry)
        : CBalloonDialog(294, host), registry_(registry), year_(ThisYear(host)), p_(ReadProfile(registry)) {}

protected:
    void OnInit() override {
        SetControlText(1001, p_.familyName);
        SetControlText(1002, p_.givenName);
        AttachBirthdayFields(*this, year_, p_.birthMonth, p_.birthDay);
        AttachTimeFields(p_.bedHour, p_.bedMinute);
        // 1177 is an answer id elsewhere (drawn 28 pixels high): here a radio
        // as tall as its partner.
        if (QWidget *off = Control(1177); off && Control(1713)) off->resize(off->width(), Control(1713)->height());
        Pick(kBlood[p_.blood]);
        Pick(p_.voices ? 1713 : 1177);
        Pick(p_.music ? 1717 : 1718);
    }
    void OnCheckClicked(int id) override {
        Pick(id);
        EnableControl(1, true);
    }
    void OnOk() override {
        Profile p = p_;
        p.familyName = ControlText(1001);
        p.givenName = ControlText(1002);
        if (p.givenName.empty()) {
            Complain(Big5("「名字不可以空白喔。」"));
            if (QWidget *w = Control(1002)) w->setFocus();
            return;
        }
        p.birthMonth = FieldNumber(ControlText(1112));
        p.birthDay = FieldNumber(ControlText(1113));
        // February has 29 days here, the other months as in any year.
        if (const int wrong = WrongDateField(p.birthMonth, p.birthDay)) return Refuse(*this, "請輸入正確的日期", wrong);
        p.bedHour = FieldNumber(ControlText(1118));
        p.bedMinute = FieldNumber(ControlText(1119));
        if (const int wrong = WrongTimeField(p.bedHour, p.bedMinute)) return Refuse(*this, "請輸入正確的時間", wrong);
        for (int i = 0; i < kBloodTypes; ++i)
            if (Checked(kBlood[i])) p.blood = i;
        p.voices = Checked(1713);
        p.music = Checked(1717);
        WriteProfile(registry_, p);
        EndWith(1);
    }

private:
    static constexpr int kBlood[kBloodTypes] = {1701, 1702, 1703, 1704, 1700};
    // The radio groups: blood type, voices, music.
    static std::vector<int> GroupOf(int id) {
        if (id == 1713 || id == 1177) return {1713, 1177};
        if (id == 1717 || id == 1718) return {1717, 1718};
        return std::vector<int>(kBlood, kBlood + kBloodTypes);
    }
    void Pick(int id) {
        for (int other : GroupOf(id))
            if (auto *radio = qobject_cast<CBalloonCheck *>(Control(other))) radio->SetState(other == id);
    }
    bool Checked(int id) const {
        auto *radio = qobject_cast<CBalloonCheck *>(Control(id));
        return radio && radio->State();
    }

    CRegistryStore &registry_;
    int year_;
    Profile p_;
};

}  // namespace

CProfile::CProfile(CLife &life, BalloonHost &host) : life_(life), host_(host) {
    AddExtrasTemplates();
    life.editSettings = [this] { return EditSettings(); };
}

CProfile::~CProfile() { life_.editSettings = nullptr; }

bool CProfile::AskProfile(Profile *answers) {
    // The questions start from what the settings hold (nothing, the first time).
    Profile p = ReadProfile(life_.svc.registry);
    CGivenNameQuestion first(&host_, p);
    if (first.RunModal() != 1) return false;
    *answers = p;
    return true;
}

bool CProfile::EditSettings() {
    CSettingsBalloon balloon(&host_, life_.svc.registry);
    return balloon.RunModal() == 1;
}

}  // namespace pemi
