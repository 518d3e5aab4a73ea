// The controls of a balloon built from its template, and what the balloon
// reads and writes through them: text fields with their guard, lists,
// drop-downs, and the date and time fields with their spinners.
#include <QLineEdit>

#include <algorithm>
#include <memory>

#include "PemiPim.h"
#include "conversations/balloon_controls.h"
#include "conversations/balloon_dialog.h"
#include "life/protocol.h"
#include "pemi/big5.h"
#include "pemi/qt_bridge.h"
#include "pemi/transcript.h"

namespace pemi {

// Builds one widget from a template entry and wires its signals back to the dialog under the
// template's id; a class the switch does not handle falls through to an empty QWidget.
QWidget *CBalloonDialog::MakeControl(const ControlTemplate &c, const std::string &caption) {
    const int id = c.id;
    switch (c.cls) {
        case ControlClass::Static: {
            // Only a static with the notify style gets the CBalloonStatic that knows its id; every
            // other static gets a plain CBalloonText.
            auto *s = (c.style & kStyleNotify) ? new CBalloonStatic(this, this, id) : new CBalloonText(this);
            s->SetCentered(c.style & kStyleCenter);
            s->SetText(caption, false);
            return s;
        }
        case ControlClass::Button: {
            auto *b = new CPillButton(caption, this);
            connect(b, &QAbstractButton::clicked, this, [this, id] {
                // Clicks are dropped while input is blocked or once the balloon has ended, so a
                // late click cannot send a second answer.
                if (!inputBlocked_ && !ended_) OnCommand(id);
            });
            connect(b, &CPillButton::Drawn, this, [this] {
                // Each repaint of a button is reported to the host as user activity; nothing is
                // posted while the dialog has no view.
                if (view_) view_->HostTarget()->Post(kWmPemiRequest, ToInt(Request::UserActivity), 0);
            });
            return b;
        }
        case ControlClass::Edit: {
            if (c.style & kStyleMultiLine) {
                auto *e = new CBalloonMultiEdit(this);
                e->SetBig5Text(caption);
                GuardText(
                    e, id, c.maxBytes, [e] { return e->toPlainText(); },
                    [e](const QString &text) {
                        // The cursor goes back to its old offset, clamped to the restored text: a
                        // cursor at 12 in a text restored to 8 characters lands at 8.
                        const int cursor = e->textCursor().position();
                        e->setPlainText(text);
                        QTextCursor at = e->textCursor();
                        at.setPosition(std::min(cursor, static_cast<int>(text.size())));
                        e->setTextCursor(at);
                    });
                return e;
            }
            auto *e = new QLineEdit(this);
            e->setFont(BalloonFont());
            // Fields with the no-border style lose their frame; the base is painted with program
            // bitmap 941 under black text.
            e->setFrame(!(c.style & kStyleNoBorder));
            QPalette pal = e->palette();
            pal.setBrush(QPalette::Base, QBrush(ProgramBitmap(941)));
            pal.setColor(QPalette::Text, Qt::black);
            e->setPalette(pal);
            e->setText(ToQString(caption));
            GuardText(
                e, id, c.maxBytes, [e] { return e->text(); },
                [e](const QString &text) {
                    const int cursor = e->cursorPosition();
                    e->setText(text);
                    e->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
                });
            return e;
        }
        case ControlClass::List: {
            auto *list = new CBalloonList(this, c.style & kStyleSorted);
            // A row is chosen once selected: the focus alone makes the first
            // row current without choosing it.
            connect(list, &QListWidget::itemSelectionChanged, this, [this, id] { OnSelectionChanged(id); });
            // A double click on a row answers as button 1 does.
            connect(list, &QListWidget::itemDoubleClicked, this, [this] {
                if (!inputBlocked_) PressOk();
            });
            return list;
        }
        case ControlClass::DropDown: {
            auto *box = new CBalloonDropDown(this, caption);
            connect(box, &QComboBox::currentIndexChanged, this, [this, id] { OnSelectionChanged(id); });
            return box;
        }
        case ControlClass::DropFrame: return new CDropFrame(this, this, id);
        case ControlClass::Check:
        case ControlClass::Radio: return new CBalloonCheck(id, caption, c.cls == ControlClass::Radio, this, this);
        case ControlClass::Spin: return new QWidget(this);  // a placeholder: the spinner takes its place
    }
    return new QWidget(this);
}

// Takes effect at the next edit, because the guard reads limits_ on every check rather than
// keeping the value first given to GuardText.
void CBalloonDialog::SetFieldLimit(int id, int max_bytes) { limits_[id] = max_bytes; }

void CBalloonDialog::GuardText(QObject *edit, int id, int max_bytes, std::function<QString()> text,
                               std::function<void(const QString &)> restore) {
    limits_[id] = max_bytes;
    // Text that Big5 cannot hold, or that does not fit the record it goes
    // into, is refused as it is typed: the field keeps its last good text
    // and she says why.  Line breaks count as the record keeps them (CR LF).
    auto last = std::make_shared<QString>(text());
    auto *multi = qobject_cast<CBalloonMultiEdit *>(edit);
    auto check = [this, id, last, text, restore, multi] {
        const QString now = text();
        // Restoring the old text fires textChanged again; this early return keeps that second call
        // from checking again or reporting a change.
        if (now == *last) return;
        // A multi-line field that takes no line breaks drops a typed newline without a word.
        if (multi && !multi->LineBreaks() && now.contains(QLatin1Char('\n'))) {
            restore(*last);
            return;
        }
        const int max_bytes = limits_[id];
        std::string big5;
        // Each newline becomes CR LF before encoding, so "a\nb" counts as four bytes.
        if (!FromQString(QString(now).replace(QLatin1Char('\n'), QStringLiteral("\r\n")), &big5)) {
            restore(*last);
            Complain(Big5("這個字我寫不出來耶……換個說法好嗎？"));
            return;
        }
        // A limit of zero or less means no length check; otherwise the text may use at most
        // max_bytes - 1 bytes, so with a limit of 10 a 9-byte text passes and a 10-byte text is
        // refused.
        if (max_bytes > 0 && static_cast<int>(big5.size()) > max_bytes - 1) {
            restore(*last);
            Complain(Big5("太長了，寫不下啦……短一點好嗎？"));
            return;
        }
        *last = now;
        // Only text that passed every check is remembered and reported through OnEditChanged.
        OnEditChanged(id);
    };
    // Only line edits and plain-text edits are watched; for any other widget the limit is stored
    // but no guard is connected.
    if (auto *line = qobject_cast<QLineEdit *>(edit)) connect(line, &QLineEdit::textChanged, this, check);
    else if (auto *multi = qobject_cast<QPlainTextEdit *>(edit)) connect(multi, &QPlainTextEdit::textChanged, this, check);
}

QWidget *CBalloonDialog::Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// Reads a control's text as Big5, chosen by widget type; an unknown id or an unlisted type, such
// as a list, gives an empty string.
std::string CBalloonDialog::ControlText(int id) const {
    QWidget *w = Control(id);
    std::string out;
    if (auto *e = qobject_cast<QLineEdit *>(w)) FromQString(e->text(), &out);
    else if (auto *m = qobject_cast<CBalloonMultiEdit *>(w)) out = m->Big5Text();
    else if (auto *d = qobject_cast<QComboBox *>(w)) FromQString(d->currentText(), &out);
    else if (auto *t = qobject_cast<CBalloonText *>(w)) out = t->Text();
    else if (auto *b = qobject_cast<CPillButton *>(w)) out = b->Caption();
    return out;
}

// Sets the text by widget type; ids of other controls, drop-downs included, are ignored.
void CBalloonDialog::SetControlText(int id, const std::string &big5) {
    QWidget *w = Control(id);
    if (auto *e = qobject_cast<QLineEdit *>(w)) e->setText(ToQString(big5));
    else if (auto *m = qobject_cast<CBalloonMultiEdit *>(w)) m->SetBig5Text(big5);
    else if (auto *t = qobject_cast<CBalloonText *>(w)) t->SetText(big5, t->MultiLine());
    else if (auto *b = qobject_cast<CPillButton *>(w)) b->SetCaption(big5);
}

bool CBalloonDialog::ControlBlank(int id) const { return IsBlankText(ControlText(id)); }

// Spinners are looked up first because a spinner's id also names its placeholder in controls_,
// which must stay as it is.
void CBalloonDialog::EnableControl(int id, bool on) {
    if (CCarrySpin *spin = Spinner(id)) spin->setEnabled(on);
    else if (QWidget *w = Control(id)) w->setEnabled(on);
}

void CBalloonDialog::ShowControl(int id, bool on) {
    if (CCarrySpin *spin = Spinner(id)) {
        // The spinner stands in for its placeholder, which stays hidden.
        spin->MarkVisible(on);
        spin->setVisible(on);
    } else if (QWidget *w = Control(id)) {
        w->setVisible(on);
    }
}

void CBalloonDialog::FocusControl(int id) {
    if (QWidget *w = Control(id)) w->setFocus();
}

// Lists the visible pill buttons in template order as "id caption", joined by "; ", with "
// [disabled]" after each disabled one.
std::string CBalloonDialog::AnswerList() const {
    std::string list;
    for (int id : order_) {
        auto *pill = qobject_cast<CPillButton *>(Control(id));
        if (!pill || pill->isHidden()) continue;
        if (!list.empty()) list += "; ";
        list += std::to_string(id) + " " + pill->Caption() + (pill->isEnabled() ? "" : " [disabled]");
    }
    return list;
}

void CBalloonDialog::TranscribeOpening() const {
    const std::string answers = AnswerList();
    // A line's own code wins over the template's; the code, item and answer parts are left out
    // when they are empty.
    const std::string &code = lineCode_.empty() ? templateCode_ : lineCode_;
    TranscriptBig5("balloon", std::to_string(resourceId_) + (code.empty() ? "" : " " + code) + " | " + shownLine_ +
                                  (itemShown_.empty() ? "" : " | item " + itemShown_) +
                                  (answers.empty() ? "" : " | answers " + answers));
    // Its boxes that can be marked, and the rows of its lists (tabs shown
    // as "\t").
    std::string boxes;
    for (int id : order_) {
        const auto *box = qobject_cast<CBalloonCheck *>(Control(id));
        // Only boxes that are enabled and visible are listed, in template order.
        if (!box || !box->isEnabled() || box->isHidden()) continue;
        boxes += (boxes.empty() ? "" : "; ") + std::to_string(id) + " " + box->Caption() + (box->State() ? " [marked]" : "");
    }
    if (!boxes.empty()) TranscriptBig5("boxes", boxes);
    for (int id : order_) {
        const CBalloonList *list = List(id);
        for (int row = 0; list && row < list->count(); ++row) {
            std::string text = list->GetItemText(row);
            for (size_t at; (at = text.find('\t')) != std::string::npos;) text.replace(at, 1, "\\t");
            TranscriptBig5("list", std::to_string(id) + " " + text);
        }
    }
}

CBalloonList *CBalloonDialog::List(int id) const { return qobject_cast<CBalloonList *>(Control(id)); }

// Gives the first selected row of a list or the current index of a drop-down, and -1 when nothing
// is selected or the id names neither kind of control.
int CBalloonDialog::ChosenItem(int id) const {
    if (auto *list = List(id)) {
        const QList<QListWidgetItem *> chosen = list->selectedItems();
        return chosen.isEmpty() ? -1 : list->row(chosen.front());
    }
    if (auto *box = qobject_cast<QComboBox *>(Control(id))) return box->currentIndex();
    return -1;
}

void CBalloonDialog::ChooseItem(int id, int row) {
    if (auto *list = List(id)) list->setCurrentRow(row);
    else if (auto *box = qobject_cast<QComboBox *>(Control(id))) box->setCurrentIndex(row);
}

// True when every byte is ASCII whitespace or part of a two-byte wide space; an empty text is
// blank too.
bool IsBlankText(std::string_view big5) {
    for (size_t i = 0; i < big5.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(big5[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // The wide spaces: 0xA1 0x40 and the user-defined 0x81 0x40.
        if ((c == 0xA1 || c == 0x81) && i + 1 < big5.size() && big5[i + 1] == 0x40) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

// ------------------------------------------------ date and time ----

CCarrySpin *CBalloonDialog::Spinner(int id) const {
    auto it = spinners_.find(id);
    return it == spinners_.end() ? nullptr : it->second;
}

void CBalloonDialog::SetDayRange(CCarrySpin *day, int year, int month) {
    if (!day) return;
    // January's previous month is December of the year before: for 2024-01 the days run 1 to 31,
    // and the third value is December 2023's count.
    const int prevYear = month == 1 ? year - 1 : year, prevMonth = month == 1 ? 12 : month - 1;
    // The third value is the previous month's day count; every other range set in this file passes
    // -1 there.
    day->SetRange(1, PimGetDayCount(year, month), PimGetDayCount(prevYear, prevMonth));
}

// Needs a QLineEdit at edit_id; without one nothing is created and nullptr comes back, which
// callers test. The edit gets the starting value before the spinner attaches, and the spinner is
// stored under spin_id, replacing any earlier one.
CCarrySpin *CBalloonDialog::AttachSpinner(int spin_id, int edit_id, CCarrySpin *partner, int value) {
    auto *edit = qobject_cast<QLineEdit *>(Control(edit_id));
    if (!edit) return nullptr;
    edit->setText(QString::number(value));
    auto *spin = new CCarrySpin(this, this);
    QWidget *placeholder = Control(spin_id);
    spin->MarkVisible(placeholder && !placeholder->isHidden());  // a hidden placeholder: a hidden spinner
    // The partner is the spinner passed in: the date fields chain month to year and day to month,
    // and the time fields chain minute to hour.
    spin->Attach(placeholder, 951, edit, partner);
    spin->setProperty("pemiId", spin_id);
    spinners_[spin_id] = spin;
    return spin;
}

void CBalloonDialog::AttachDateFields(int year, int month, int day) {
    // Spinners 1155, 1154 and 1153 drive edits 1111, 1112 and 1113, which ReadDate reads as year,
    // month and day.
    CCarrySpin *y = AttachSpinner(1155, 1111, nullptr, year);
    CCarrySpin *m = AttachSpinner(1154, 1112, y, month);
    CCarrySpin *d = AttachSpinner(1153, 1113, m, day);
    if (y) y->SetRange(1900, 2100, -1);
    if (m) m->SetRange(1, 12, -1);
    SetDayRange(d, year, month);
    // A change of the year or the month re-reads both and sets the days.
    for (int id : {1111, 1112}) {
        if (auto *e = qobject_cast<QLineEdit *>(Control(id))) {
            connect(e, &QLineEdit::textChanged, this, [this] {
                const int yy = std::atoi(ControlText(1111).c_str());
                const int mm = std::atoi(ControlText(1112).c_str());
                // Half-typed values such as "19" fail the range test and leave the day range as it
                // was.
                if (yy >= 1900 && yy <= 2100 && mm >= 1 && mm <= 12) SetDayRange(Spinner(1153), yy, mm);
            });
        }
    }
}

void CBalloonDialog::AttachTimeFields(int hour, int minute) {
    CCarrySpin *h = AttachSpinner(1146, 1118, nullptr, hour);
    CCarrySpin *m = AttachSpinner(1147, 1119, h, minute);
    if (h) h->SetRange(0, 23, -1);
    if (m) m->SetRange(0, 59, -1);
}

void CBalloonDialog::AttachCountField(int value, int maximum) {
    // Uses the same spin and edit ids as the day field of AttachDateFields, so it would replace a
    // day spinner attached in the same balloon.
    if (CCarrySpin *count = AttachSpinner(1153, 1113, nullptr, value)) count->SetRange(0, maximum, -1);
}

bool CBalloonDialog::ReadNumber(int id, int *value) const {
    const std::string t = ControlText(id);
    // Only 1 to 9 plain digits pass, so atoi cannot overflow an int, since the largest, 999999999,
    // fits; signs, spaces and empty text fail.
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::atoi(t.c_str());
    return true;
}

bool CBalloonDialog::ReadDate(int *year, int *month, int *day) {
    int y = 0, m = 0, d = 0, bad = 0;
    // Fields are checked in the order year, month, day; the first bad one gets focus and the
    // outputs stay untouched. The day is checked against that month's length, so 2023-02-29 stops
    // at 1113.
    if (!ReadNumber(1111, &y) || y < 1900 || y > 2100) bad = 1111;
    else if (!ReadNumber(1112, &m) || m < 1 || m > 12) bad = 1112;
    else if (!ReadNumber(1113, &d) || d < 1 || d > PimGetDayCount(y, m)) bad = 1113;
    if (bad) {
        FocusControl(bad);
        return false;
    }
    *year = y;
    *month = m;
    *day = d;
    return true;
}

bool CBalloonDialog::ReadTime(int *hour, int *minute) {
    int h = 0, m = 0;
    // ReadNumber admits no sign, so only the upper bounds need checking.
    if (!ReadNumber(1118, &h) || h >= 24) {
        FocusControl(1118);
        return false;
    }
    if (!ReadNumber(1119, &m) || m >= 60) {
        FocusControl(1119);
        return false;
    }
    *hour = h;
    *minute = m;
    return true;
}

}  // namespace pemi
