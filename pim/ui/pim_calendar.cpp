/*
 * Draws and drives the calendar's two panes over the library's shared current date. MonthGrid
 * turns that date's month into MonthMarks, paints them through PaintMonthGrid, and turns clicks
 * and keys into a new library date, reported through onMoved, onOpened and onInsert. CalendarPane
 * keeps the year, month and day edits in step with the date in both directions. MonthViewPane and
 * DayViewPane wire their buttons and lists to the shared commands, each offering a command to the
 * host before falling back to the library's own dialog or store change. Their WriteState methods
 * put the shown state into the transcript.
 */
#include "pim_calendar.h"

#include <QKeyEvent>
#include <QPainter>

#include <cstdio>

#include "PemiPim.h"
#include "pemi/qt_bridge.h"
#include "pemi/transcript.h"
#include "pim_bitmaps.h"
#include "pim_date.h"
#include "pim_dialogs.h"
#include "pim_library.h"
#include "pim_state.h"

namespace pemi::pim {
namespace {

const QColor kDayColour(0xCE, 0xEF, 0xD6);      // 0xD6EFCE
const QColor kCurrentColour(0xD6, 0xDE, 0xFF);  // 0xFFDED6
const QSize kDaySize(kDayPictureWidth, kDayPictureHeight);

// Cells run row by row from the month's first weekday: with first_weekday 3, day 1 is cell 3
// (column 3, row 0) and day 5 is cell 7 (column 0, row 1).
QPoint CellOrigin(const MonthMarks &m, int day) {
    const int cell = m.first_weekday + day - 1;
    return {cell % 7 * kGridCellWidth, cell / 7 * kGridCellHeight};
}

std::string DateText(const CalendarDate &d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", d.year, d.month, d.day);
    return buf;
}

}  // namespace

void PaintMonthGrid(QPainter &p, const MonthMarks &m, int current_day) {
    static const QFont font = BalloonFont();
    static const QFontMetrics fm(font);
    p.drawImage(0, 0, PimBitmap(243, QSize(kGridWidth, kGridHeight)));
    p.setFont(font);
    for (int d = 1; d <= m.days; ++d) {
        const QPoint at = CellOrigin(m, d);
        const bool current = d == current_day;
        // Four pictures: the current day and other days each have a plain and a marked form, the
        // mark coming from m.timed[d].
        const int picture = current ? (m.timed[d] ? 153 : 152) : (m.timed[d] ? 154 : 151);
        p.drawImage(at, PimBitmap(picture, kDaySize));
        // The number, right-aligned in (2, 3)-(26, 29) of the picture.
        const int column = at.x() / kGridCellWidth;
        const QString number = QString::number(d);
        const int w = fm.horizontalAdvance(number);
        const QRect box(at.x() + 26 - w, at.y() + 3, w, fm.height());
        // The digits' box is painted in the current or ordinary day colour first, so the number
        // sits on a flat patch of the matching background.
        p.fillRect(box, current ? kCurrentColour : kDayColour);
        // The current day and columns 1 to 5 get black digits; column 0 gets red and column 6
        // blue. Day 5 at cell 7 from the example above is red unless it is the current day.
        p.setPen(current || (column != 0 && column != 6) ? QColor(Qt::black)
                 : column == 0                         ? QColor(0xFF, 0, 0)
                                                       : QColor(0, 0, 0xFF));
        p.drawText(box.left(), box.top() + fm.ascent(), number);
        // Term bars: the first term found at the bottom, the third on top.
        for (int row = 0; row < kBarRows; ++row) {
            const int y = at.y() + kBarRowY[row];
            // Start pieces cover only the right 18 pixels from x + 20, end pieces the left 18, and
            // middle pieces the whole 38, so a term's bar joins across neighbouring cells.
            switch (m.Piece(d, row)) {
                case BarPiece::kMiddle: p.drawImage(at.x(), y, PimBitmap(current ? 238 : 242, QSize(38, 5))); break;
                case BarPiece::kStart: p.drawImage(at.x() + 20, y, PimBitmap(current ? 237 : 241, QSize(18, 5))); break;
                case BarPiece::kEnd: p.drawImage(at.x(), y, PimBitmap(current ? 240 : 239, QSize(18, 5))); break;
                case BarPiece::kNone: break;
            }
        }
    }
}

// ---- the month grid ---------------------------------------------------------------------

MonthGrid::MonthGrid(QWidget *parent, PimLibrary &lib) : QWidget(parent), lib_(lib) {
    SetControlId(this, kMonthGrid);
    setObjectName("grid");
    setGeometry(11, 45, kGridWidth, kGridHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QString::fromUtf8("月曆"));
    Rebuild();
}

void MonthGrid::Rebuild() {
    const CalendarDate &d = lib_.Date();
    marks_ = BuildMonthMarks(lib_.Store(), d.year, d.month);
    update();
}

QRect MonthGrid::RevealItem(int day) {
    if (day < 1 || day > marks_.days) return {};
    return QRect(CellOrigin(marks_, day), QSize(kDayPictureWidth, kDayPictureHeight));
}

void MonthGrid::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // A day is highlighted only when the marks are for the library's own month; otherwise current
    // is 0 and neither the highlight nor the focus frame is drawn.
    const int current = lib_.Date().year == marks_.year && lib_.Date().month == marks_.month ? lib_.Date().day : 0;
    PaintMonthGrid(p, marks_, current);
    // The dotted frame shows keyboard focus, which is why focusInEvent and focusOutEvent only
    // repaint.
    if (hasFocus() && current) {
        p.setPen(QPen(QColor(0x40, 0x30, 0x38), 1, Qt::DotLine));
        p.drawRect(QRect(CellOrigin(marks_, current), QSize(kDayPictureWidth - 1, kDayPictureHeight - 1)));
    }
}

void MonthGrid::MoveTo(const CalendarDate &date) {
    // The marks are not rebuilt here, so moving into another month shows the old marks, with no
    // highlight, until something calls Rebuild.
    lib_.Date() = date;
    if (onMoved) onMoved();
}

void MonthGrid::mousePressEvent(QMouseEvent *e) {
    // Focus is taken on any button, before the left-button check.
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton) return;
    const QPoint pt = e->position().toPoint();
    // DayAtPoint gives 0 for a point outside the month's days, and that leaves the date alone.
    const int day = DayAtPoint(marks_.year, marks_.month, pt.x(), pt.y());
    if (day) MoveTo({marks_.year, marks_.month, day});
}

void MonthGrid::mouseDoubleClickEvent(QMouseEvent *e) {
    const QPoint pt = e->position().toPoint();
    // The double click does not move the date itself; the press delivered before it already has.
    if (e->button() == Qt::LeftButton && DayAtPoint(marks_.year, marks_.month, pt.x(), pt.y()) && onOpened)
        onOpened();
}

void MonthGrid::keyPressEvent(QKeyEvent *e) {
    CalendarDate d = lib_.Date();
    switch (e->key()) {
        case Qt::Key_Left: MoveDays(d, -1); break;
        case Qt::Key_Right: MoveDays(d, 1); break;
        case Qt::Key_Up: MoveDays(d, -7); break;
        case Qt::Key_Down: MoveDays(d, 7); break;
        case Qt::Key_PageUp: MoveMonths(d, -1); break;
        case Qt::Key_PageDown: MoveMonths(d, 1); break;
        case Qt::Key_Home: d.day = 1; break;
        case Qt::Key_End: d.day = DaysInMonth(d.year, d.month); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (onOpened) onOpened();
            return;
        case Qt::Key_Insert:
            if (onInsert) onInsert();
            return;
        // Other keys are ignored so they pass on to the parent; Enter and Insert return early
        // because they do not change the date.
        default: e->ignore(); return;
    }
    MoveTo(d);
}

void MonthGrid::focusInEvent(QFocusEvent *) { update(); }

void MonthGrid::focusOutEvent(QFocusEvent *) { update(); }

// ---- what both views share ---------------------------------------------------------------

CalendarPane::CalendarPane(QWidget *panel, PimLibrary &lib, const char *name, int background, bool with_day)
    : PimPane(panel, lib, name, background),
      fields_(this, 197,
              {kYearEdit, kMonthEdit, with_day ? kDayEdit : 0, kYearSpin, kMonthSpin, with_day ? kDaySpin : 0},
              {27, 6}, {94, 6}, {152, 6}, 28, 12) {
    // onChanged follows every edit, and onFinished follows leaving an edit.
    fields_.onChanged = [this] { FieldsChanged(); };
    fields_.onFinished = [this] { FieldsFinished(); };
    // The header leaves these edits only the width of their digits: no frame,
    // and the edit's own margin taken back.
    fields_.year->setAccessibleName(QString::fromUtf8("年"));
    fields_.month->setAccessibleName(QString::fromUtf8("月"));
    if (fields_.day) fields_.day->setAccessibleName(QString::fromUtf8("日"));
    // In the month view fields_.day is null, since its ids are passed as 0, and it is skipped.
    for (PimNumberEdit *e : {fields_.year, fields_.month, fields_.day}) {
        if (!e) continue;
        e->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; padding: 0; }"));
        e->setTextMargins(-2, 0, -2, 0);
    }
}

void CalendarPane::SyncFields() {
    const CalendarDate &d = lib_.Date();
    fields_.Set(d.year, d.month, d.day);
}

// A typed year, month or day counts once it is a real one; until then the
// view stays as it is (the year 2027 is typed through 2, 20 and 202).
void CalendarPane::FieldsChanged() {
    const TypedNumber y = fields_.Year(), m = fields_.Month(), day = fields_.Day();
    // The year must fall in the calendar's range and the month in 1 to 12. A day below 1 or still
    // empty keeps the library's day, and ClampDate then fits the result to the month.
    if (!y || *y < kCalendarFirstYear || *y > kCalendarLastYear || !m || *m < 1 || *m > 12) return;
    CalendarDate d = lib_.Date();
    d.year = *y;
    d.month = *m;
    if (day && *day >= 1) d.day = *day;
    ClampDate(d);
    // An unchanged date returns before the refresh, so retyping the same values does no work.
    if (d == lib_.Date()) return;
    lib_.Date() = d;
    lib_.RefreshCalendar();
}

// Leaving an edit clamps what it holds into its range.
void CalendarPane::FieldsFinished() {
    // After clamping, SyncFields writes the date actually in force back into all the edits,
    // replacing anything that is still not a date.
    fields_.ClampTyped(lib_.Date());
    FieldsChanged();
    SyncFields();
}

void CalendarPane::NewSchedule() {
    // A host that takes the command runs it itself; otherwise a closed library does nothing, and
    // only then does the library's dialog open with -1 for a new schedule.
    if (lib_.HostRunsCommand(PIM_ACTION_NEW_SCHEDULE) || !LibraryOpen()) return;
    RunScheduleDialog(lib_, -1);
}

void CalendarPane::Today() {
    lib_.Date() = PimLibrary::Today();
    lib_.RefreshCalendar();
}

// ---- the month view ------------------------------------------------------------------------

MonthViewPane::MonthViewPane(QWidget *panel, PimLibrary &lib)
    : CalendarPane(panel, lib, "month", 144, false) {
    grid_ = new MonthGrid(this, lib);
    auto *today = AddButton(kTodayButton, "TODAY", {220, 0}, "到今天");
    auto *add = AddButton(kNewButton, "SC_NEW", {194, 0}, "新增時間表");
    auto *search = AddButton(kSearchButton, "SEARCH", {245, 0}, "檢索時間表");
    AddCloseButton("SC_CLOS");
    connect(today, &QAbstractButton::clicked, this, [this] { Today(); });
    connect(add, &QAbstractButton::clicked, this, [this] { NewSchedule(); });
    connect(search, &QAbstractButton::clicked, this, [this] { RunScheduleSearchDialog(lib_); });
    // A move through the grid refreshes the calendar and posts PIM_NOTICE_PICKED with 0.
    grid_->onMoved = [this] {
        lib_.RefreshCalendar();
        lib_.Post(PIM_NOTICE_PICKED, 0);
    };
    grid_->onOpened = [this] {
        lib_.RefreshCalendar();
        // Passes true to open the day view; the day view's month button passes false to go back.
        lib_.ShowCalendarView(true);
    };
    grid_->onInsert = [this] { NewSchedule(); };
}

void MonthViewPane::Refresh() {
    SyncFields();
    grid_->Rebuild();
}

void MonthViewPane::WriteState() const {
    const CalendarDate &d = lib_.Date();
    // Dates are written as year/month/day without padding.
    Transcript("pim-state", "month " + DateText(d));
    const MonthMarks &m = grid_->Marks();
    std::string marks;
    for (int day = 1; day <= m.days; ++day)
        if (m.timed[day]) marks += " " + std::to_string(day);
    // The marks line is written even when it is empty, as plain "marks". Bar lines number their
    // rows from 1, list each day followed by s, e or m, and are left out for rows with no pieces.
    Transcript("pim-grid", "marks" + marks);
    for (int row = 0; row < kBarRows; ++row) {
        std::string bars;
        for (int day = 1; day <= m.days; ++day) {
            const BarPiece piece = m.Piece(day, row);
            if (piece != BarPiece::kNone)
                bars += " " + std::to_string(day) + (piece == BarPiece::kStart ? "s" : piece == BarPiece::kEnd ? "e" : "m");
        }
        if (!bars.empty()) Transcript("pim-grid", "bars " + std::to_string(row + 1) + bars);
    }
}

// ---- the day view ---------------------------------------------------------------------------

DayViewPane::DayViewPane(QWidget *panel, PimLibrary &lib) : CalendarPane(panel, lib, "day", 146, true) {
    // Both lists get the same brushes and colours; only the tab stop differs, 40 for the timed
    // list and 120 for the terms.
    PimOwnerList::Look look;
    look.brush = 155;
    look.selected_brush = 157;
    look.background = kDayColour;
    look.selected_background = kCurrentColour;
    look.tab_stops = {40};
    timed_ = new PimOwnerList(this, 12, QRect(13, 49, 276, 122), look);
    look.tab_stops = {120};
    terms_ = new PimOwnerList(this, 1060, QRect(13, 179, 276, 50), look);
    timed_->setObjectName("list12");
    terms_->setObjectName("list1060");
    timed_->setAccessibleName(QString::fromUtf8("當天行程"));
    terms_->setAccessibleName(QString::fromUtf8("期間行程"));
    auto *add = AddButton(kNewButton, "SC_NEW", {194, 0}, "新增時間表");
    auto *month = AddButton(kMonthButton, "SC_MON", {220, 0}, "月曆");
    auto *del = AddButton(kDeleteButton, "SC_DEL", {245, 0}, "刪除時間表");
    AddCloseButton("SC_CLOS");
    auto *today = AddButton(kTodayButton, "TODAY", {245, 24}, "到今天");
    auto *search = AddButton(kSearchButton, "SEARCH", {270, 24}, "檢索時間表");
    connect(add, &QAbstractButton::clicked, this, [this] { NewSchedule(); });
    connect(month, &QAbstractButton::clicked, this, [this] { lib_.ShowCalendarView(false); });
    connect(del, &QAbstractButton::clicked, this, [this] { DeleteSchedule(); });
    connect(today, &QAbstractButton::clicked, this, [this] { Today(); });
    connect(search, &QAbstractButton::clicked, this, [this] { RunScheduleSearchDialog(lib_); });
    // Picking a line clears the other list's selection and tells the host.
    timed_->onPicked = [this](int row) {
        // The selection lives in the library's DayLists, so Refresh can restore it later.
        lib_.Day().SelectTimedRow(row);
        terms_->SetSelectedRow(-1);
        lib_.Post(PIM_NOTICE_PICKED, 0);
    };
    terms_->onPicked = [this](int row) {
        lib_.Day().SelectTermRow(row);
        timed_->SetSelectedRow(-1);
        lib_.Post(PIM_NOTICE_PICKED, 0);
    };
    // Opening, Delete and Insert act the same in both lists; EditSchedule and DeleteSchedule take
    // the library's selected slot, whichever list holds it.
    for (PimOwnerList *list : {timed_, terms_}) {
        list->onOpened = [this](int) { EditSchedule(); };
        list->onDeleteKey = [this] { DeleteSchedule(); };
        list->onInsertKey = [this] { NewSchedule(); };
    }
}

void DayViewPane::Refresh() {
    SyncFields();
    const DayLists &day = lib_.Day();
    // Each list is paired with its lines and selected row, and SetLines comes before
    // SetSelectedRow so the row indexes the new lines.
    for (auto [list, lines, row] : {std::tuple{timed_, &day.Timed(), day.SelectedTimedRow()},
                                    std::tuple{terms_, &day.Terms(), day.SelectedTermRow()}}) {
        std::vector<PimOwnerList::Line> shown;
        shown.reserve(lines->size());
        for (const ListLine &line : *lines) shown.push_back({line.text, line.slot});
        list->SetLines(std::move(shown));
        list->SetSelectedRow(row);
    }
}

void DayViewPane::DeleteSchedule() {
    const int slot = lib_.Day().SelectedSlot();
    // An empty selection stops the command before the host is asked.
    if (!lib_.Store().Schedule(slot)) return;
    if (lib_.HostRunsCommand(PIM_ACTION_DELETE_SCHEDULE) || !LibraryOpen()) return;
    // If the store refuses the delete, the calendar is neither refreshed nor committed.
    if (!lib_.Store().DeleteSchedule(slot)) return;
    lib_.RefreshCalendar();
    lib_.Commit();
}

void DayViewPane::EditSchedule() {
    const int slot = lib_.Day().SelectedSlot();
    // The same checks as DeleteSchedule; the dialog gets the slot, where a new schedule gets -1.
    if (!lib_.Store().Schedule(slot)) return;
    if (lib_.HostRunsCommand(PIM_ACTION_EDIT_SCHEDULE) || !LibraryOpen()) return;
    RunScheduleDialog(lib_, slot);
}

void DayViewPane::WriteState() const {
    Transcript("pim-state", "day " + DateText(lib_.Date()));
    WriteListState(timed_);
    WriteListState(terms_);
}

}  // namespace pemi::pim
