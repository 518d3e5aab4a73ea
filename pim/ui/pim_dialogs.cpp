/*
 * Builds the library's modal dialogs on one frame class. PimDialog paints a caption bar in its
 * face colour, can be dragged by that bar, makes controls tagged with ids, and sends an accept
 * through done(), which asks the subclass's Confirm() before closing. Run() registers the dialog
 * with the library, runs it modally and reports confirmed, cancelled or gone, and a caller must
 * test for kDialogGone before it touches the dialog or the library. The date picker pairs year and
 * month fields with a month grid. The two searches share one dialog that fills a result list from
 * a finder and reports the chosen slot or position.
 */
#include "pim_dialogs.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "PemiPim.h"
#include "pemi/qt_bridge.h"
#include "pemi/transcript.h"
#include "pim_date.h"
#include "pim_library.h"
#include "pim_panel.h"

namespace pemi::pim {
namespace {

// A multi-line text: Enter confirms the dialog (Shift+Enter breaks the
// line), Tab moves on.
class TextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Ignoring a plain Return or Enter passes the event up to the dialog, where QDialog presses
    // the default button. With Shift held, the base class inserts a line break.
    void keyPressEvent(QKeyEvent *e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
            e->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
};

// Caption colours: the calendar one is used by the date picker and the schedule search, the
// address one by the address search.
const QColor kCalendarFace(0xF7, 0xA9, 0xBD);
const QColor kAddressFace(0x9F, 0xD8, 0xB8);

}  // namespace

// ---- the frame ----------------------------------------------------------------------------

PimDialog::PimDialog(PimLibrary &lib, int id, const char *utf8_caption, QSize size, QColor face)
    : QDialog(lib.Panel(), Qt::Dialog | Qt::FramelessWindowHint),
      lib_(lib),
      id_(id),
      caption_(QString::fromUtf8(utf8_caption)),
      face_(face) {
    // Both the object name and the pemiDialog property carry the dialog id; for example, id 142
    // gives the object name pimDialog142.
    setObjectName(QStringLiteral("pimDialog%1").arg(id));
    setProperty("pemiDialog", id);
    setWindowTitle(caption_);
    setFont(BalloonFont());
    // Controls are placed at fixed pixel positions, so the size is fixed as well.
    setFixedSize(size);
    setModal(true);
}

// An abandoned dialog skips the notice. Otherwise the notice goes through PimLibrary::Current()
// rather than lib_, so nothing is done when no library is open any more.
PimDialog::~PimDialog() {
    if (abandoned_) return;
    if (PimLibrary *lib = PimLibrary::Current()) lib->DialogClosed(this);
}

// The flag is set first, so that done() skips Confirm() and Run() answers kDialogGone. Passing
// windowFlags() keeps the Dialog and Frameless flags, which a plain setParent would drop.
// Detaching means the panel's deletion does not take the dialog with it while exec() is still on
// the stack.
void PimDialog::Abandon() {
    abandoned_ = true;
    setParent(nullptr, windowFlags());
    QDialog::done(QDialog::Rejected);
}

// The QPointer turns null if the dialog is deleted during exec(). For that reason the id and
// caption are copied into local strings first, so the closing transcript entry does not need the
// dialog.
DialogResult PimDialog::Run(PimDialog *dialog) {
    QPointer<PimDialog> d(dialog);
    const std::string id = std::to_string(d->id_);
    std::string caption;
    FromQString(d->caption_, &caption);
    d->lib_.DialogOpened(d);
    WatchUserInput(d);
    TranscriptBig5("pim-dialog", id + " " + caption);
    // Blocks in a nested event loop until done() ends it; ClosePim can run meanwhile.
    const int result = d->exec();
    // Deleted or abandoned: the transcript result is 0 (kDialogGone), and the dialog is deleted
    // here because no caller may touch it afterwards. Deleting a null pointer does nothing.
    if (!d || d->abandoned_) {
        Transcript("pim-dialog-closed", id + " 0");
        delete d.data();
        return kDialogGone;
    }
    // Normal end: the caller still owns the dialog and deletes it after reading its results. The
    // transcript gets the numeric result, e.g. "142 1" for a confirmed date picker.
    d->lib_.DialogClosed(d);
    const DialogResult out = result == QDialog::Accepted ? kDialogConfirmed : kDialogCancelled;
    Transcript("pim-dialog-closed", id + " " + std::to_string(out));
    return out;
}

// accept() arrives here with Accepted. Confirm() may call Refuse(), during which the library may
// close, so the QPointer and abandoned_ are checked afterwards. A false answer leaves the dialog
// open. A rejection skips Confirm().
void PimDialog::done(int result) {
    if (result == QDialog::Accepted && !abandoned_) {
        QPointer<PimDialog> self(this);
        const bool confirmed = Confirm();
        if (!self || abandoned_ || !confirmed) return;
    }
    QDialog::done(result);
}

void PimDialog::Refuse(const std::string &big5_words, QWidget *field) {
    // Held in a QPointer because the field may be destroyed while she speaks.
    QPointer<QWidget> target(field);
    lib_.Say(big5_words);  // the host may close the library while she speaks
    if (abandoned_) return;
    // Selecting all of a line edit's text lets the next keystrokes replace the wrong entry.
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(target.data())) edit->selectAll();
    }
}

// The band is kCaptionHeight (20) pixels high. darker(160) divides the face colour's brightness by
// 1.6. The rectangle is shrunk by one pixel on the right and bottom, so the border lies inside the
// widget.
void PimDialog::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xF8, 0xFA));
    p.fillRect(QRect(0, 0, width(), kCaptionHeight), face_);
    p.setPen(face_.darker(160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(0x5A, 0x3A, 0x4A));
    // The caption is drawn left-aligned, with an 8-pixel margin on each side.
    p.drawText(QRect(8, 0, width() - 16, kCaptionHeight), Qt::AlignVCenter | Qt::AlignLeft, caption_);
}

// A left press inside the band stores the cursor's offset from the window's top-left corner; any
// other press clears it. Example: a press at global (500,290) on a dialog at (400,280) stores
// (100,10), and the cursor at (520,310) then moves the dialog to (420,300).
void PimDialog::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton && e->position().y() < kCaptionHeight)
        drag_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    else
        drag_ = {};
}

void PimDialog::mouseMoveEvent(QMouseEvent *e) {
    // Moves the dialog only while the left button is held and a caption press has stored an
    // offset.
    if ((e->buttons() & Qt::LeftButton) && !drag_.isNull()) move(e->globalPosition().toPoint() - drag_);
}

// Global coordinates from the panel's top-left corner, sized by the pane constants kPaneWidth and
// kPaneHeight rather than by the panel widget. Without a panel, the dialog stays where it is.
void PimDialog::PlaceOverPanel(bool bottom_left) {
    QWidget *panel = lib_.Panel();
    if (!panel) return;
    const QPoint origin = panel->mapToGlobal(QPoint(0, 0));
    // Bottom-left: the left edges match and the dialog's bottom lies on the pane's bottom edge.
    // Otherwise the dialog is centred, e.g. a 300x232 dialog goes to origin + ((kPaneWidth-300)/2,
    // (kPaneHeight-232)/2).
    QPoint at = bottom_left ? QPoint(origin.x(), origin.y() + kPaneHeight - height())
                            : origin + QPoint((kPaneWidth - width()) / 2, (kPaneHeight - height()) / 2);
    if (!bottom_left) {
        // Inside the host's window, whose room it belongs to.
        const QWidget *host = panel->window();
        const QRect area(host->mapToGlobal(QPoint(0, 0)), host->size());
        // QRect::right() is left+width-1, hence the +1. When the dialog is larger than the window,
        // std::max makes the upper bound equal the lower one. Example: window left 0, width 200,
        // dialog width 300 gives the bounds (0, 0), so x becomes 0.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    }
    move(at);
}

QLabel *PimDialog::Label(const char *utf8, QRect where) {
    // Made a child of the dialog, which owns it and deletes it.
    auto *label = new QLabel(QString::fromUtf8(utf8), this);
    label->setGeometry(where);
    return label;
}

QLineEdit *PimDialog::Edit(int id, QRect where, int max_bytes) {
    auto *edit = new QLineEdit(this);
    SetControlId(edit, id);
    edit->setGeometry(where);
    GuardText(edit, max_bytes);
    return edit;
}

// pim::TextBox is the Enter-forwarding class above, not this method. Tab moves the focus instead
// of inserting a tab character.
QPlainTextEdit *PimDialog::TextBox(int id, QRect where, int max_bytes) {
    auto *edit = new pim::TextBox(this);
    SetControlId(edit, id);
    edit->setGeometry(where);
    edit->setTabChangesFocus(true);
    GuardText(edit, max_bytes);
    return edit;
}

QPushButton *PimDialog::Button(int id, const char *utf8, QRect where) {
    auto *button = new QPushButton(QString::fromUtf8(utf8), this);
    SetControlId(button, id);
    button->setGeometry(where);
    // Without auto-default, a focused button does not become the default, so Enter still reaches
    // the dialog's one default button.
    button->setAutoDefault(false);
    // Id 2 is the cancel id: such a button rejects the dialog by itself.
    if (id == 2) connect(button, &QAbstractButton::clicked, this, &QDialog::reject);
    return button;
}

// Id 1, and the click goes through accept() and then done(), where Confirm() decides whether the
// dialog closes.
QPushButton *PimDialog::ConfirmButton(const char *utf8, QRect where) {
    QPushButton *button = Button(1, utf8, where);
    button->setDefault(true);
    connect(button, &QAbstractButton::clicked, this, &QDialog::accept);
    return button;
}

DateFields PimDialog::DateRow(int y, DateFieldIds ids) {
    // Each label follows its edit: the edits start at x 44, 124 and 188, the labels at 110, 174
    // and 240.
    Label("年", QRect(110, y, 14, 16));
    Label("月", QRect(174, y, 14, 16));
    Label("日", QRect(240, y, 14, 16));
    return DateFields(this, 206, ids, {44, y}, {124, y}, {188, y}, 34, 20, 16);
}

// The lambda holds row by reference, so the DateFields must outlive the button. An empty field
// yields 0 through value_or. For example, fields (empty, 7, 3) over a fallback of (Y, 5, 10) open
// the picker on (Y, 7, 3).
QPushButton *PimDialog::DatePickerButton(int id, int y, DateFields &row, std::function<CalendarDate()> fallback) {
    QPushButton *button = Button(id, "日期", QRect(256, y - 2, 42, 20));
    connect(button, &QAbstractButton::clicked, this, [this, &row, fallback = std::move(fallback)] {
        CalendarDate date = fallback();
        ReplacePositive(date, row.Year().value_or(0), row.Month().value_or(0), row.Day().value_or(0));
        QPointer<PimDialog> self(this);
        // The picker runs its own nested loop; the row is written only when it was confirmed and
        // this dialog still exists.
        if (RunDatePicker(lib_, this, &date) && self) row.Set(date.year, date.month, date.day);
    });
    return button;
}

QCheckBox *PimDialog::Check(int id, const char *utf8, QRect where) {
    auto *check = new QCheckBox(QString::fromUtf8(utf8), this);
    SetControlId(check, id);
    check->setGeometry(where);
    return check;
}

PimNumberEdit *PimDialog::Number(int id, QRect where, int digits) {
    return new PimNumberEdit(this, id, where, digits);
}

// ---- the date picker ----------------------------------------------------------------------

namespace {

// The picker's month: a header of weekday names, then the days in cells of
// 20 by 14, the chosen one white on black.  A click chooses a day, a double
// click chooses and confirms; the arrows move by a day or a week.
class PickerGrid : public QWidget {
public:
    // Six rows of seven cells hold any month: at most 6 leading blanks plus 31 days make 37 cells,
    // within 42. The grid is therefore 140 by 96 pixels.
    static constexpr int kCellWidth = 20, kCellHeight = 14, kHeader = 12;
    PickerGrid(QWidget *parent, QPoint at) : QWidget(parent) {
        SetControlId(this, 1046);
        setGeometry(QRect(at, QSize(7 * kCellWidth, kHeader + 6 * kCellHeight)));
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QString::fromUtf8("月曆"));
    }
    void Set(const CalendarDate &date) {
        date_ = date;
        // Clamped before the repaint, because painting and the arrow keys work on date_.day within
        // DaysInMonth.
        ClampDate(date_);
        update();
    }
    const CalendarDate &Date() const { return date_; }
    // onConfirmed runs after a double click on a day; onChosen runs after every choice.
    std::function<void()> onChosen, onConfirmed;

    // A day's cell in grid coordinates, or an empty rect outside the month. For example, column 3
    // in row 2 gives (60, 40, 20, 14).
    Q_INVOKABLE QRect RevealItem(int day) {
        if (day < 1 || day > DaysInMonth(date_.year, date_.month)) return {};
        const GridCell c = CellOfDay(date_.year, date_.month, day);
        return {c.column * kCellWidth, kHeader + c.row * kCellHeight, kCellWidth, kCellHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // mid(2) drops the first two characters, leaving seven one-character names; column 0 (red)
        // comes first. Being static, it is built once.
        static const QString names = QString::fromUtf8("星期日一二三四五六").mid(2);
        const QColor red(0xFF, 0, 0), blue(0, 0, 0xFF);
        for (int c = 0; c < 7; ++c) {
            const QRect cell(c * kCellWidth, 0, kCellWidth, kHeader);
            p.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
            p.setPen(c == 0 ? red : c == 6 ? blue : QColor(Qt::black));
            p.drawText(cell, Qt::AlignCenter, names.mid(c, 1));
        }
        // first is the column of the 1st. Cell n shows day n - first + 1: with first = 3, cells 0
        // to 2 are grey blanks and cell 3 is day 1.
        const int days = DaysInMonth(date_.year, date_.month), first = DayOfWeek(date_.year, date_.month, 1);
        for (int cell = 0; cell < 42; ++cell) {
            const QRect r(cell % 7 * kCellWidth, kHeader + cell / 7 * kCellHeight, kCellWidth, kCellHeight);
            const int day = cell - first + 1;
            if (day < 1 || day > days) {
                p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
                continue;
            }
            const bool chosen = day == date_.day;
            p.fillRect(r, chosen ? QColor(Qt::black) : QColor(Qt::white));
            const int column = cell % 7;
            p.setPen(chosen ? QColor(Qt::white) : column == 0 ? red : column == 6 ? blue : QColor(Qt::black));
            p.drawText(r, Qt::AlignCenter, QString::number(day));
        }
        // Dotted one pixel inside the chosen cell, and only while the grid has focus; the focus
        // events repaint to add or remove it.
        if (hasFocus()) {
            p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
            p.drawRect(RevealItem(date_.day).adjusted(0, 0, -1, -1));
        }
    }
    // The inverse of the paint layout. Example: with first = 3, point (45,30) is cell (30-12)/14*7
    // + 45/20 = 9, which is day 7. The header, points outside the width, blanks and rows past the
    // last day all give 0.
    int DayAt(QPoint pt) const {
        if (pt.y() < kHeader || pt.x() < 0 || pt.x() >= width()) return 0;
        const int cell = (pt.y() - kHeader) / kCellHeight * 7 + pt.x() / kCellWidth;
        const int day = cell - DayOfWeek(date_.year, date_.month, 1) + 1;
        return day >= 1 && day <= DaysInMonth(date_.year, date_.month) ? day : 0;
    }
    void Choose(int day) {
        // Not clamped here: callers pass days from 1 to DaysInMonth.
        date_.day = day;
        update();
        if (onChosen) onChosen();
    }
    void mousePressEvent(QMouseEvent *e) override {
        // Focus is taken first, so the focus rectangle appears with the choice.
        setFocus(Qt::MouseFocusReason);
        if (const int day = DayAt(e->position().toPoint())) Choose(day);
    }
    // Qt delivers a press before the double click, so the day is usually chosen already. Choosing
    // it again leaves it as it is before onConfirmed closes the picker.
    void mouseDoubleClickEvent(QMouseEvent *e) override {
        if (const int day = DayAt(e->position().toPoint())) {
            Choose(day);
            if (onConfirmed) onConfirmed();
        }
    }
    // Steps are clamped to the month, so the grid never leaves it. From day 3, Up gives max(3-7,
    // 1) = 1; from day 28 of a 30-day month, Down gives 30.
    void keyPressEvent(QKeyEvent *e) override {
        const int steps[] = {-1, 1, -7, 7};
        const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        for (int i = 0; i < 4; ++i) {
            if (e->key() == keys[i]) {
                Choose(std::clamp(date_.day + steps[i], 1, DaysInMonth(date_.year, date_.month)));
                return;
            }
        }
        e->ignore();  // Enter confirms the dialog
    }
    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }

private:
    CalendarDate date_;
};

class DatePicker : public PimDialog {
public:
    DatePicker(PimLibrary &lib, QWidget *over, const CalendarDate &date)
        : PimDialog(lib, 142, "月曆", QSize(160, 188), kCalendarFace),
          fields_(this, 206, {1000, 1001, 0, 1028, 1029, 0}, {10, 28}, {82, 28}, {}, 36, 20, 16) {
        grid_ = new PickerGrid(this, {10, 52});
        ConfirmButton("OK", QRect(45, 156, 70, 24));
        // The grid is set first, so the fields show its clamped year and month, with day 0.
        // onChanged is installed afterwards, so this initial fill cannot feed back into the grid.
        grid_->Set(date);
        fields_.Set(grid_->Date().year, grid_->Date().month, 0);
        fields_.onChanged = [this] {
            const TypedNumber y = fields_.Year(), m = fields_.Month();
            // Only a complete year within kCalendarFirstYear to kCalendarLastYear and a month from
            // 1 to 12 move the grid, so half-typed numbers leave it in place. The grid keeps its
            // day, which Set clamps.
            if (y && m && *y >= kCalendarFirstYear && *y <= kCalendarLastYear && *m >= 1 && *m <= 12)
                grid_->Set({*y, *m, grid_->Date().day});
        };
        grid_->onConfirmed = [this] { accept(); };
        // The right edge lines up with over's right edge and the top sits just below its caption
        // band; with no widget, Qt's placement stands.
        if (over) move(over->mapToGlobal(QPoint(over->width() - width(), kCaptionHeight)));
        grid_->setFocus();
    }
    CalendarDate Date() const { return grid_->Date(); }

private:
    DateFields fields_;
    PickerGrid *grid_;
};

}  // namespace

// On kDialogGone the picker has already been deleted and *date is untouched. Otherwise *date
// changes only when confirmed, and the picker is deleted here after its date is read.
bool RunDatePicker(PimLibrary &lib, QWidget *over, CalendarDate *date) {
    QPointer<DatePicker> d = new DatePicker(lib, over, *date);
    const DialogResult result = PimDialog::Run(d);
    if (result == kDialogGone) return false;
    if (result == kDialogConfirmed) *date = d->Date();
    delete d.data();
    return result == kDialogConfirmed;
}

// ---- the searches ----------------------------------------------------------------------------

namespace {

// Keyword 1005, "檢索開始" 1056 (only with a keyword), results 1054, "關閉" 2.
// Searching with an empty keyword closes the dialog; when something is
// found the list takes the keyboard; opening a result closes the dialog
// with it chosen.
class SearchDialog : public PimDialog {
public:
    using Finder = std::function<std::vector<ListLine>(const std::string &keyword)>;
    // tab_stop is the result list's single tab stop, given by each caller: 80 for schedules, 100
    // for addresses.
    SearchDialog(PimLibrary &lib, int id, const char *caption, QColor face, Finder find, int tab_stop)
        : PimDialog(lib, id, caption, QSize(300, 232), face), find_(std::move(find)) {
        Label("關鍵字", QRect(10, 30, 50, 20));
        keyword_ = Edit(1005, QRect(60, 30, 150, 20), 256);
        search_ = Button(1056, "檢索開始", QRect(216, 28, 74, 24));
        search_->setDefault(true);
        // Disabled until the keyword has text; the connection below keeps it in step.
        search_->setEnabled(false);
        PimOwnerList::Look look;
        look.tab_stops = {tab_stop};
        results_ = new PimOwnerList(this, 1054, QRect(10, 58, 280, 132), look);
        results_->setFrameShape(QFrame::Box);
        Button(2, "關閉", QRect(220, 198, 70, 24));
        connect(keyword_, &QLineEdit::textChanged, this, [this] { search_->setEnabled(!keyword_->text().isEmpty()); });
        connect(search_, &QAbstractButton::clicked, this, [this] { Search(); });
        // chosen_ is set before accept(), so Confirm() sees it and done() closes the dialog.
        results_->onOpened = [this](int row) {
            chosen_ = results_->Lines()[row].slot;
            accept();
        };
        PlaceOverPanel();
        keyword_->setFocus();
    }
    int Chosen() const { return chosen_; }

protected:
    // Enter in the keyword field searches even while the button is disabled; this is how an empty
    // keyword reaches Search() and closes the dialog.
    void keyPressEvent(QKeyEvent *e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && keyword_->hasFocus()) {
            Search();
            return;
        }
        PimDialog::keyPressEvent(e);
    }
    // Only a chosen result confirms.
    bool Confirm() override { return chosen_ >= 0; }

private:
    void Search() {
        // FieldBig5 gives the keyword in the encoding the finder receives; each found line is
        // copied into the list with its slot.
        const std::string keyword = FieldBig5(keyword_);
        if (keyword.empty()) {
            reject();
            return;
        }
        std::vector<PimOwnerList::Line> lines;
        for (ListLine &l : find_(keyword)) lines.push_back({std::move(l.text), l.slot});
        results_->SetLines(std::move(lines));
        // With results, row 0 is selected and the list takes the keyboard; with none, the focus
        // stays in the keyword field.
        if (results_->Count() > 0) {
            results_->SetSelectedRow(0);
            results_->setFocus();
        }
    }

    Finder find_;
    QLineEdit *keyword_;
    QPushButton *search_;
    PimOwnerList *results_;
    // Stays -1 until a result is opened.
    int chosen_ = -1;
};

// A search run: the chosen slot or position, or -1 (also when the library
// closed meanwhile: then nothing of it may be touched).
int RunSearch(PimLibrary &lib, int id, const char *caption, QColor face, SearchDialog::Finder find, int tab_stop) {
    // Chosen() is read before the delete. Run() has already deleted the dialog on kDialogGone.
    QPointer<SearchDialog> d = new SearchDialog(lib, id, caption, face, std::move(find), tab_stop);
    const DialogResult result = PimDialog::Run(d);
    if (result == kDialogGone) return -1;
    const int chosen = result == kDialogConfirmed ? d->Chosen() : -1;
    delete d.data();
    return chosen;
}

}  // namespace

void RunScheduleSearchDialog(PimLibrary &lib) {
    const int slot = RunSearch(
        lib, 140, "檢索時間表", kCalendarFace,
        [&lib](const std::string &keyword) { return ScheduleSearchLines(lib.Store(), keyword); }, 80);
    // The result is a store slot; a slot whose record is gone by now changes nothing.
    if (slot < 0) return;
    const PimScheduleRecord *r = lib.Store().Schedule(slot);
    if (!r) return;
    // The day view of the result's date, with the result picked.
    ReplacePositive(lib.Date(), DateYear(r->start), DateMonth(r->start), DateDay(r->start));
    lib.RefreshCalendar();
    lib.Day().SelectSlot(slot);
    lib.RefreshCalendar();
    lib.ShowOnly(PimWindow::kCalendar, true);
    lib.AnnounceShown(PIM_PANEL_CALENDAR);
}

void RunAddressSearchDialog(PimLibrary &lib) {
    const int position = RunSearch(
        lib, 141, "從通訊錄檢索", kAddressFace,
        [&lib](const std::string &keyword) { return AddressSearchLines(lib.Store(), keyword); }, 100);
    // A card-list position, not an id, checked against the current CardCount() before it becomes
    // the selection.
    if (position < 0 || position >= lib.Store().CardCount()) return;
    lib.AddressSelection() = position;
    lib.RefreshAddress();
    lib.ShowOnly(PimWindow::kAddress);
    lib.AnnounceShown(PIM_PANEL_ADDRESS);
}

}  // namespace pemi::pim
