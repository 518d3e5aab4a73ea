/*
 * Implements the tester's monitor window and the start-date dialog as plain Qt widgets built from
 * the templates of extras_templates.cpp. BuildPlainControls turns a template into widgets keyed by
 * id, and AttachSpinners puts a CCarrySpin beside each edit. FillClockFields and ReadClockFields
 * move the program clock in and out of the five date and time edits. CMonitorWnd ticks once a
 * second to advance and redisplay the simulated clock, and applies typed or spun values through
 * Apply. It posts button and list actions to the controller as requests and fills its fields from
 * the notices that reach HandleMessage.
 */
#include "extras/monitor.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <strings.h>

#include "character/settings.h"
#include "conversations/balloon_controls.h"
#include "extras/extras_templates.h"
#include "extras/profile_rules.h"
#include "life/life.h"
#include "pemi/big5.h"
#include "pemi/calendar.h"
#include "pemi/clock.h"
#include "pemi/qt_bridge.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"
#include "resources/dialog_templates.h"

namespace pemi {
namespace {

// The timer id only has to match across SetTimer, KillTimer and HandleMessage; it happens to equal
// the window's template id.
constexpr int kTimer = 244;
constexpr int kMood = 1034, kFriendship = 1035;
constexpr int kYear = 1111, kMonth = 1112, kDay = 1113, kHour = 1118, kMinute = 1119;
constexpr int kFlagList = 1733, kRequired = 1502, kExpressions = 1745;
constexpr int kDeleteFlag = 1734, kAddFlag = 1735, kResetStory = 1736;
constexpr int kEraseLastStart = 1751;

// Set by HoldCtrlForTester so that MonitorWanted answers as though Ctrl were held.
bool g_ctrlForTester = false;

// The expressions of list 1745, and the reaction name each one asks for
// (the first five are the table's Ａ, ＮＥ and ＢＡ).
struct ExpressionName {
    const char *shown, *reaction;
};
// Row i of list 1745 is entry i here, both when Build fills the list and when a click picks the
// reaction, so the order is what ties caption to reaction.
const ExpressionName kExpressionNames[] = {
    {"啊１", "Ａ01"}, {"啊２", "Ａ02"}, {"喂１", "ＮＥ01"}, {"叭１", "ＢＡ01"}, {"叭２", "ＢＡ02"},
    {"樂１", "樂01"}, {"樂２", "樂02"}, {"喜１", "喜01"}, {"喜２", "喜02"}, {"喜３", "喜03"},
    {"基１", "基01"}, {"基２", "基02"}, {"基３", "基03"}, {"基４", "基04"}, {"基５", "基05"},
    {"基６", "基06"}, {"基７", "基07"}, {"驚１", "驚01"}, {"驚２", "驚02"}, {"驚３", "驚03"},
    {"驚４", "驚04"}, {"怒１", "怒01"}, {"怒２", "怒02"}, {"怒３", "怒03"}, {"怒４", "怒04"},
    {"怒５", "怒05"}, {"呆１", "呆01"}, {"呆２", "呆02"}, {"呆３", "呆03"}, {"呆４", "呆04"},
    {"哀１", "哀01"}, {"終１", "終01"}, {"終２", "終02"}, {"頂１", "頂01"}, {"頂２", "頂02"},
};

// Indexed 0-6 by the ErrandWeekday notice, with 0 as 星期天.
const char *const kWeekdays[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

// Packs a date as year × 10000 + month × 100 + day. This is the form Request::Today returns, and
// the form the Date and ErrandDate notices take apart again.
int Packed(const LocalTime &t) { return t.year * 10000 + t.month * 100 + t.day; }

ClockFields FieldsOf(const LocalTime &t) { return {t.year, t.month, t.day, t.hour, t.minute}; }

void SetProgramClock(const ClockFields &f) { SetClock(f.year, f.month, f.day, f.hour, f.minute); }

// The number in a field: digits with an optional minus (the validator lets
// nothing else in); anything unreadable is 0.
int NumberIn(const QLineEdit *e) { return e ? e->text().toInt() : 0; }

// The date and time spinners of a window: ranges as the monitor's (with
// one step beyond each end, carried by the clock) or as a question's.
void SetDateRanges(const std::map<int, CCarrySpin *> &spins, const ClockFields &f, bool carries) {
    // Spinners absent from the map are skipped, so the start-date dialog's set works here too.
    auto range = [&](int id, int lo, int hi) {
        auto it = spins.find(id);
        if (it != spins.end()) it->second->SetRange(lo, hi, -1);
    };
    // The month is clamped because the month field may briefly show 0 or 13. For February of a
    // leap year the length is 29, so the carrying day range runs 0..30.
    const int len = calendar::DaysInMonth(f.year, std::clamp(f.month, 1, 12));
    range(1155, 1900, 2100);
    // With carries, each range reaches one step past both ends (month 0..13, minute -1..60). Apply
    // passes such a value to SetClockFields, whose NormalizeClock carries it into the neighbouring
    // unit.
    range(1154, carries ? 0 : 1, carries ? 13 : 12);
    range(1153, carries ? 0 : 1, carries ? len + 1 : len);
    range(1146, carries ? -1 : 0, carries ? 24 : 23);
    range(1147, carries ? -1 : 0, carries ? 60 : 59);
}

// The fields' spinners, attached to their edits.
std::map<int, CCarrySpin *> AttachSpinners(QWidget *parent, std::map<int, QWidget *> &controls, MessageTarget *target) {
    // Spinner id first, edit id second: the five date and time pairs, then mood and friendship.
    static const std::pair<int, int> kPairs[] = {{1155, 1111}, {1154, 1112}, {1153, 1113}, {1146, 1118},
                                                 {1147, 1119}, {1184, 1034}, {1185, 1035}};
    std::map<int, CCarrySpin *> spins;
    for (auto [spin, edit] : kPairs) {
        auto placeholder = controls.find(spin);
        // controls[edit] is indexed only after count() finds it, so no empty entry is created. A
        // missing placeholder or a non-edit buddy skips the pair.
        auto *buddy = controls.count(edit) ? qobject_cast<QLineEdit *>(controls[edit]) : nullptr;
        if (placeholder == controls.end() || !buddy) continue;
        auto *s = new CCarrySpin(parent, target);
        s->Attach(placeholder->second, 951, buddy, nullptr);
        s->setProperty("pemiId", spin);
        spins[spin] = s;
    }
    return spins;
}

void FillClockFields(std::map<int, QWidget *> &controls, const ClockFields &f) {
    const std::pair<int, int> values[] = {{kYear, f.year}, {kMonth, f.month}, {kDay, f.day}, {kHour, f.hour},
                                          {kMinute, f.minute}};
    // A focused edit is left alone, so the once-a-second ShowClock does not overwrite digits being
    // typed.
    for (auto [id, v] : values)
        if (auto *e = qobject_cast<QLineEdit *>(controls[id]); e && !e->hasFocus()) e->setText(QString::number(v));
}

ClockFields ReadClockFields(std::map<int, QWidget *> &controls) {
    // Passing the five edits through NormalizeClock turns carried values such as day 0 into a real
    // date and time.
    auto n = [&](int id) { return NumberIn(qobject_cast<QLineEdit *>(controls[id])); };
    return NormalizeClock({n(kYear), n(kMonth), n(kDay), n(kHour), n(kMinute)});
}

// The start date of "-wait": the date and the time, from the clock.
class CStartDateDialog : public QDialog {
public:
    // The spinners get no message target and the plain question ranges, such as month 1-12 and
    // hour 0-23, because nothing here follows the spinners as they move.
    CStartDateDialog() {
        setWindowTitle(QStringLiteral("啟動日期"));
        const DialogTemplate *t = FindDialogTemplate(327);
        resize(DluToPixelsX(t->cx), DluToPixelsY(t->cy));
        controls_ = BuildPlainControls(this, *t);
        const ClockFields now = FieldsOf(Now());
        FillClockFields(controls_, now);
        SetDateRanges(AttachSpinners(this, controls_, nullptr), now, false);
        // Each button ends exec() with its own id, so the caller gets 1, 2 or 1751.
        for (int id : {1, 2, kEraseLastStart}) {
            auto *b = qobject_cast<QAbstractButton *>(controls_[id]);
            connect(b, &QAbstractButton::clicked, this, [this, id] { done(id); });
        }
    }
    // Read after exec() returns, while the edits still exist. The result is normalized.
    ClockFields Chosen() { return ReadClockFields(controls_); }

private:
    std::map<int, QWidget *> controls_;
};

}  // namespace

std::map<int, QWidget *> BuildPlainControls(QWidget *parent, const DialogTemplate &t) {
    std::map<int, QWidget *> controls;
    for (const ControlTemplate &c : t.controls) {
        const QString caption = QString::fromUtf8(c.caption.data(), static_cast<int>(c.caption.size()));
        QWidget *w = nullptr;
        switch (c.cls) {
            case ControlClass::Static: w = new QLabel(caption, parent); break;
            case ControlClass::Button:
            case ControlClass::Check:
            // Check and radio entries become ordinary push buttons.
            case ControlClass::Radio: w = new QPushButton(caption, parent); break;
            case ControlClass::Edit: {
                auto *e = new QLineEdit(caption, parent);
                // Number edits accept an optional minus and at most four digits, such as -10 or
                // 1234.
                if (c.style & kStyleNumber)
                    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,4}")), e));
                w = e;
                break;
            }
            case ControlClass::List: w = new QListWidget(parent); break;
            case ControlClass::Spin:
            case ControlClass::DropDown:
            case ControlClass::DropFrame: w = new QWidget(parent); break;  // placeholders (the monitor has no drop-downs)
        }
        // Template positions and sizes are in dialog units and are converted to pixels here.
        w->setGeometry(DluToPixelsX(c.x), DluToPixelsY(c.y), DluToPixelsX(c.cx), DluToPixelsY(c.cy));
        w->setProperty("pemiId", c.id);
        if (c.style & kStyleHidden) w->hide();
        // Labels share the id -1 and are not stored. A repeated non-negative id would replace the
        // earlier widget in the map.
        if (c.id >= 0) controls[c.id] = w;
    }
    return controls;
}

bool MonitorWanted(const std::string &command_line) {
    // The whole command line must equal the option, ignoring case, so "-wait" followed by anything
    // else does not count. Ctrl is read at the moment of the call.
    auto is = [&](const char *o) { return ::strcasecmp(command_line.c_str(), o) == 0; };
    const bool ctrl = g_ctrlForTester || (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
    return is("-test") || is("-wait") || ctrl;
}

void HoldCtrlForTester() { g_ctrlForTester = true; }

// ------------------------------------------------------------------ the window

CMonitorWnd::CMonitorWnd(CLife &life, bool follow_real_time, std::function<int64_t()> real_ms)
    : QWidget(nullptr, Qt::Window), life_(life), follow_(follow_real_time), follower_(std::move(real_ms)) {
    // Must come before Build looks up template 244.
    AddExtrasTemplates();
    setWindowTitle(QStringLiteral("顯示器"));
    // The window appears without taking focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);  // the program ends with her window
    setProperty("pemiMonitor", true);
    // The one clock is simulated from now on, at the real time unless the
    // tester has set it.
    if (!ClockSimulated()) SetProgramClock(FieldsOf(Now()));
    // Runs after the clock is made simulated, so Build's ShowClock shows the simulated time.
    Build();
    // Stored in life_.monitor for the window's lifetime; the destructor clears it.
    life_.monitor = this;
    // Fires every 1000 ms into HandleMessage, which positions the window on the first tick and
    // then calls Tick.
    SetTimer(kTimer, 1000);
    Transcript("monitor-open", FormatTime(Now()));
}

CMonitorWnd::~CMonitorWnd() {
    KillTimer(kTimer);
    // Cleared only if it still points here, so a newer window's registration is kept.
    if (life_.monitor == this) life_.monitor = nullptr;
}

void CMonitorWnd::Build() {
    const DialogTemplate *t = FindDialogTemplate(244);
    resize(DluToPixelsX(t->cx), DluToPixelsY(t->cy));
    controls_ = BuildPlainControls(this, *t);
    spins_ = AttachSpinners(this, controls_, this);
    // The five date and time spinners all map to kYear, because Apply reads all five fields
    // whichever one it is given.
    for (const auto &[spin, s] : spins_) {
        spinners_[s] = spin == 1184 ? kMood : spin == 1185 ? kFriendship : kYear;
        // Mood and friendship run from -10 to 10, the same bounds Apply clamps typed values to.
        if (spin == 1184 || spin == 1185) s->SetRange(-10, 10, -1);
    }
    // Pressing Return in any numeric field applies it. Otherwise only a released spinner does.
    for (int id : {kMood, kFriendship, kYear, kMonth, kDay, kHour, kMinute})
        if (QLineEdit *e = Edit(id)) connect(e, &QLineEdit::returnPressed, this, [this, id] { Apply(id); });
    SetNumber(kMood, 0);
    SetNumber(kFriendship, 0);
    auto *expressions = qobject_cast<QListWidget *>(Control(kExpressions));
    for (const ExpressionName &n : kExpressionNames) expressions->addItem(QString::fromUtf8(n.shown));
    connect(expressions, &QListWidget::itemClicked, this, [this, expressions] {
        // currentRow is -1 with no selection, and any row outside the table is ignored.
        const int row = expressions->currentRow();
        if (row >= 0 && row < static_cast<int>(std::size(kExpressionNames)))
            life_.controller.PostText(kWmPemiRequest, ToInt(Request::ShowReactionByName), Big5(kExpressionNames[row].reaction));
    });
    // OK and Cancel only hide the window (see Pressed).
    for (int id : {1, 2, kDeleteFlag, kAddFlag, kResetStory})
        if (auto *b = qobject_cast<QAbstractButton *>(Control(id)))
            connect(b, &QAbstractButton::clicked, this, [this, id] { Pressed(id); });
    ShowClock();
}

QWidget *CMonitorWnd::Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QLineEdit *CMonitorWnd::Edit(int id) const { return qobject_cast<QLineEdit *>(Control(id)); }

void CMonitorWnd::SetNumber(int id, int value) {
    if (QLineEdit *e = Edit(id)) e->setText(QString::number(value));
}

// A label takes the text first. The flag field kRequired is an edit, so it gets the second branch.
// The Big5 text is converted for Qt.
void CMonitorWnd::SetText(int id, const std::string &big5) {
    if (auto *l = qobject_cast<QLabel *>(Control(id))) l->setText(ToQString(big5));
    else if (QLineEdit *e = Edit(id)) e->setText(ToQString(big5));
}

// Also resets the carrying ranges, because the day limit depends on the month shown.
void CMonitorWnd::ShowClock() {
    const ClockFields f = FieldsOf(Now());
    FillClockFields(controls_, f);
    SetDateRanges(spins_, f, true);
}

// Every clock change made from this window goes through here. For example, 10:60 is normalized,
// set, logged and shown as 11:00.
void CMonitorWnd::SetClockFields(ClockFields f) {
    SetProgramClock(NormalizeClock(f));
    Transcript("monitor-clock", FormatTime(Now()));
    ShowClock();
}

// Mood and friendship are clamped and written back, so a typed 15 shows and is posted as 10.
void CMonitorWnd::Apply(int id) {
    if (id == kMood || id == kFriendship) {
        const int v = std::clamp(NumberIn(Edit(id)), -10, 10);
        SetNumber(id, v);
        life_.controller.Post(kWmPemiRequest, ToInt(id == kMood ? Request::SetMood : Request::SetFriendship), v);
        return;
    }
    if (id != kYear && id != kMonth && id != kDay && id != kHour && id != kMinute) return;  // a text field
    // A date or time field: all five read, clamped and carried.
    auto n = [&](int field) { return NumberIn(Edit(field)); };
    // Focus is cleared so FillClockFields, which skips a focused edit, rewrites the field just
    // typed with the normalized value.
    if (QWidget *focus = focusWidget()) focus->clearFocus();
    SetClockFields({n(kYear), n(kMonth), n(kDay), n(kHour), n(kMinute)});
}

void CMonitorWnd::Tick() {
    // The clock goes on with the real minutes passed (a suspend included);
    // under the automation only the tester moves it.
    if (follow_) {
        // Take hands out whole minutes only, so the clock advances by 1 about every 60 ticks.
        // After a suspend, all the missed minutes arrive at once.
        if (const int minutes = follower_.Take()) AdvanceClock(minutes);
    }
    // Redrawn every tick even when not following, so changes made to the clock elsewhere show
    // within a second.
    ShowClock();
}

void CMonitorWnd::ApplyStartOptions(const std::string &command_line) {
    // The text after the first five characters goes to ParseDateOption. The time of day is kept
    // from now.
    if (command_line.size() >= 5 && ::strncasecmp(command_line.c_str(), "-date", 5) == 0) {
        if (const std::optional<ClockFields> date = ParseDateOption(command_line.substr(5))) {
            const LocalTime now = Now();
            SetClockFields({date->year, date->month, date->day, now.hour, now.minute});
        } else {
            std::fprintf(stderr, "Pemi: -date wants a date Y/M/D; \"%s\" is none, the clock is kept\n",
                         command_line.substr(5).c_str());
        }
    }
    if (::strcasecmp(command_line.c_str(), "-wait") == 0) {
        // Modal: start-up waits here. exec() returns the clicked button's id, or 0 if the dialog
        // is closed otherwise.
        CStartDateDialog dialog;
        const int answer = dialog.exec();
        Transcript("start-date", std::to_string(answer));
        // OK and the erase button both take the chosen time. It is sent packed as a date and as
        // minutes since midnight (23:30 becomes 1410), the forms HandleMessage reads for Date and
        // Minute.
        if (answer == 1 || answer == kEraseLastStart) {
            const ClockFields f = dialog.Chosen();
            Send(kWmPemiRequest, ToInt(MonitorNotice::Date), f.year * 10000 + f.month * 100 + f.day);
            Send(kWmPemiRequest, ToInt(MonitorNotice::Minute), f.hour * 60 + f.minute);
        }
        if (answer == kEraseLastStart) {
            // Erasing writes an empty last-boot value and records that in life_.start.
            life_.svc.registry.WriteString(settings::kLast, settings::kBoot, "");
            life_.start.bootErased = true;
        }
    }
}

void CMonitorWnd::Present() {
    // Shown first, then filled through the same MonitorNotice codes that HandleMessage handles.
    show();
    CLife &l = life_;
    Send(kWmPemiRequest, ToInt(MonitorNotice::Mood), l.character.Condition().Mood());
    Send(kWmPemiRequest, ToInt(MonitorNotice::Friendship), l.character.Condition().Friendship());
    FillFlags(l.flags.List());
    // Nobody sends a time (994): it shows her bedtime.
    Send(kWmPemiRequest, ToInt(MonitorNotice::Time), l.character.bedtime);
    // With 0 from NextDate nothing is sent, and fields 1730 and 1721 keep their empty captions.
    if (const int next = l.errands.NextDate()) {
        Send(kWmPemiRequest, ToInt(MonitorNotice::ErrandDate), next);
        Send(kWmPemiRequest, ToInt(MonitorNotice::ErrandWeekday), l.errands.NextWeekday());
    }
}

// Splits a comma-separated list into rows and skips empty pieces, so "a,,b," gives rows a and b,
// and an empty list gives none. The last row becomes current.
void CMonitorWnd::FillFlags(const std::string &list) {
    auto *flags = qobject_cast<QListWidget *>(Control(kFlagList));
    flags->clear();
    size_t start = 0;
    // The <= lets the piece after the last comma be read. start then passes the end and the loop
    // stops.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (comma > start) flags->addItem(ToQString(list.substr(start, comma - start)));
        start = comma + 1;
    }
    if (flags->count()) flags->setCurrentRow(flags->count() - 1);
}

// The box shows each \r as a line break. The log gets the question on one line, with both \r and
// \n as spaces. Returns true only for Yes.
bool CMonitorWnd::AskYesNo(const char *question) {
    QString text = QString::fromUtf8(question);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Question, QStringLiteral("事件"), text, QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::Yes)->setProperty("pemiId", 6);
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.button(QMessageBox::No)->setProperty("pemiId", 7);
    std::string said = question;
    for (char &ch : said)
        if (ch == '\r' || ch == '\n') ch = ' ';
    Transcript("monitor-ask", said);
    return box.exec() == QMessageBox::Yes;
}

void CMonitorWnd::Pressed(int id) {
    MessageTarget &c = life_.controller;
    switch (id) {
        case 1:
        case 2: hide(); return;
        case kDeleteFlag: {
            auto *flags = qobject_cast<QListWidget *>(Control(kFlagList));
            QListWidgetItem *item = flags->currentItem();
            // Only a selected row is deleted. An unselected current row, or text FromQString
            // cannot convert, does nothing.
            if (!item || !item->isSelected()) return;
            std::string flag;
            if (!FromQString(item->text(), &flag)) return;
            if (AskYesNo("刪除指定的旗子。\n可以嗎？")) c.PostText(kWmPemiRequest, ToInt(Request::ClearFlag), flag);
            return;
        }
        case kAddFlag: {
            std::string flag;
            // Empty or unconvertible text is ignored. The field is cleared only after the request
            // is posted, so declining keeps the text.
            if (!FromQString(Edit(kRequired)->text(), &flag) || flag.empty()) return;
            if (!AskYesNo("追加指定的旗子。\n可以嗎？")) return;
            c.PostText(kWmPemiRequest, ToInt(Request::SetFlag), flag);
            Edit(kRequired)->clear();
            return;
        }
        case kResetStory:
            // The \r splits this question over two lines in the box.
            if (AskYesNo("事件旗及階段計數\r將紀念日確定其全部刪除。\n可以嗎？"))
                c.Post(kWmPemiRequest, ToInt(Request::ResetEvents), 0);
            return;
        default: return;
    }
}

// Handles the window's timer, end-of-scroll notices from the spinners, and kWmPemiRequest, whose
// wparam picks a notice to display or a clock question. For text notices lparam points at Big5
// text that may be null. Only Today and Minute return something other than 0.
intptr_t CMonitorWnd::HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) {
    if (msg == kWmTimer && wparam == kTimer) {
        if (!placed_) {
            // At the first tick: to the top-left corner of the screen.
            placed_ = true;
            if (QScreen *s = QGuiApplication::primaryScreen()) move(s->availableGeometry().topLeft());
        }
        Tick();
        return 0;
    }
    if (msg == kWmHScroll) {
        // A spinner let go (end of scroll, 8): its field takes effect.
        if ((wparam & 0xFFFF) != 8) return 0;
        // lparam identifies the spinner. Only spinners registered in Build are acted on.
        auto it = spinners_.find(reinterpret_cast<const CCarrySpin *>(lparam));
        if (it == spinners_.end()) return 0;
        Apply(it->second);
        return 0;
    }
    if (msg != kWmPemiRequest) return 0;
    const char *text = reinterpret_cast<const char *>(lparam);
    // Date and Minute notices replace only their half of the clock and take the other half from
    // now.
    const LocalTime now = Now();
    switch (static_cast<int>(wparam)) {
        case ToInt(MonitorNotice::TalkCounts): SetText(1752, text ? text : ""); return 0;
        case ToInt(MonitorNotice::Status): SetText(1744, text ? text : ""); return 0;
        case ToInt(MonitorNotice::Required): SetText(kRequired, text ? text : ""); return 0;
        case ToInt(MonitorNotice::Flags): FillFlags(text ? text : ""); return 0;
        case ToInt(MonitorNotice::Minute): {
            // Negative minutes become 0. A value of 1500 gives 25:00, which is clamped to 24:00
            // and shown as 0:00 of the next day.
            const int v = std::max<int>(0, static_cast<int>(lparam));
            SetClockFields({now.year, now.month, now.day, v / 60, v % 60});
            return 0;
        }
        case ToInt(MonitorNotice::Date): {
            const int v = static_cast<int>(lparam);
            // Unpacks the year × 10000 + month × 100 + day form of Packed.
            SetClockFields({v / 10000, v / 100 % 100, v % 100, now.hour, now.minute});
            return 0;
        }
        // These two answer with the simulated date, packed, and with the minutes since midnight.
        case ToInt(Request::Today): return Packed(now);
        case ToInt(Request::Minute): return std::max(0, now.hour * 60 + now.minute);
        case ToInt(MonitorNotice::Time): {
            char buf[32];
            // Minutes are not zero-padded, so 1385 shows as 23:5.
            std::snprintf(buf, sizeof buf, "%d:%d", static_cast<int>(lparam) / 60, static_cast<int>(lparam) % 60);
            SetText(1503, buf);
            return 0;
        }
        case ToInt(MonitorNotice::ErrandWeekday):
            // Clamped, so anything below 0 shows 星期天 and anything above 6 shows 星期六.
            SetText(1721, Big5(kWeekdays[std::clamp(static_cast<int>(lparam), 0, 6)]));
            return 0;
        case ToInt(MonitorNotice::ErrandDate): {
            const int v = static_cast<int>(lparam);
            char buf[32];
            // Shown as Y/M/D without padding.
            std::snprintf(buf, sizeof buf, "%d/%d/%d", v / 10000, v / 100 % 100, v % 100);
            SetText(1730, buf);
            return 0;
        }
        case ToInt(MonitorNotice::Friendship): SetNumber(kFriendship, static_cast<int>(lparam)); return 0;
        case ToInt(MonitorNotice::Mood): SetNumber(kMood, static_cast<int>(lparam)); return 0;
        default: return 0;
    }
}

}  // namespace pemi
