/*
 * Builds the custom controls of the PIM windows and dialogs on Qt widgets, along with the free
 * helpers that tag each control with its id, report user input to the current library and keep
 * typed text within Big5 and a field's byte limit. Number edits and their spins are paired: the
 * spin registers itself with its edit, steps the edit's number, and may carry into another spin,
 * which is how DateFields chains day into month into year. DateFields wires the spins' and edits'
 * callbacks so that changing the year or month re-clamps the day's range before notifying its
 * owner. The owner-drawn list turns Big5 lines into tab-split display strings once in SetLines,
 * then paints, hit-tests and scrolls from those strings and a fixed line height.
 */
#include "pim_controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "PemiPim.h"
#include "pemi/qt_bridge.h"
#include "pim_bitmaps.h"
#include "pim_library.h"

namespace pemi::pim {
namespace {

// Converts the list's tab stops to pixels in TextX; for example a stop of 40 dialog units lands 60
// pixels from the left.
constexpr double kPixelsPerDialogUnit = 1.5;

// Posts 977 for the user's input.  (An event that a control passes on to
// its window may be told twice; the host only notes the time.)
class InputWatch : public QObject {
public:
    using QObject::QObject;

protected:
    // Always answers false, so each event still reaches its target; a notice is posted only while
    // a current library exists.
    bool eventFilter(QObject *, QEvent *e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::Wheel:
                if (PimLibrary *lib = PimLibrary::Current()) lib->Post(PIM_NOTICE_PAINTED, 0);
                break;
            default: break;
        }
        return false;
    }
};

// She says why a field refused what was typed, once the typing is over.
void ComplainLater(std::string words) {
    // A zero-delay single shot runs the lambda once control is back in the event loop, after the
    // change handler and the key event have finished; the words are moved into the lambda so they
    // outlive this call.
    QTimer::singleShot(0, qApp, [words = std::move(words)] {
        if (PimLibrary *lib = PimLibrary::Current()) lib->Say(words);
    });
}

// The refusal for a text, or empty when it fits.
std::string Refusal(const QString &text, int max_bytes) {
    std::string big5;
    // A failed conversion is reported before any length check, so text that is both unencodable
    // and too long gets the Big5 complaint.
    if (!FromQString(text, &big5)) return NotBig5Words();
    // One byte of max_bytes is reserved for the terminator: with 11, a 10-byte text fits and an
    // 11-byte one is refused; zero or less disables the length check.
    if (max_bytes > 0 && static_cast<int>(big5.size()) > max_bytes - 1) return TooLongWords();
    return {};
}

// Multi-line text is measured and stored with CR LF, so "a\nb" becomes four characters and each
// line break costs two bytes against the limit.
QString PlainToCrLf(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

}  // namespace

void SetControlId(QWidget *w, int id) { w->setProperty("pemiId", id); }

// A widget never given an id has no such property, and toInt of the empty variant gives 0.
int ControlId(const QWidget *w) { return w->property("pemiId").toInt(); }

void WatchUserInput(QWidget *root) {
    // The single filter is parented to root, so it lives as long as the window; widgets added
    // after this call are not watched.
    auto *watch = new InputWatch(root);
    root->installEventFilter(watch);
    for (QWidget *w : root->findChildren<QWidget *>()) w->installEventFilter(watch);
}

void GuardText(QLineEdit *edit, int max_bytes) {
    // The shared pointer lets the copied lambda keep updating one remembered text; it starts as
    // whatever the field holds now.
    auto last = std::make_shared<QString>(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, max_bytes, last](const QString &now) {
        std::string refusal = Refusal(now, max_bytes);
        if (refusal.empty()) {
            *last = now;
            return;
        }
        const int cursor = edit->cursorPosition();
        // Restoring through setText emits textChanged again, so this handler runs a second time
        // with the old text.
        edit->setText(*last);
        // The cursor is put back where it was, clamped to the restored text's length so it cannot
        // point past the end.
        edit->setCursorPosition(std::min(cursor, static_cast<int>(last->size())));
        ComplainLater(std::move(refusal));
    });
}

void GuardText(QPlainTextEdit *edit, int max_bytes) {
    auto last = std::make_shared<QString>(edit->toPlainText());
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, max_bytes, last] {
        const QString now = edit->toPlainText();
        // The textChanged signal has no argument, so the text is compared with the last accepted
        // one; this also ends the re-entry caused by setPlainText below.
        if (now == *last) return;
        // Checked in its CR LF form, the same form that FieldBig5 returns and the record stores.
        std::string refusal = Refusal(PlainToCrLf(now), max_bytes);
        if (refusal.empty()) {
            *last = now;
            return;
        }
        const int cursor = edit->textCursor().position();
        edit->setPlainText(*last);
        QTextCursor c = edit->textCursor();
        c.setPosition(std::min(cursor, static_cast<int>(last->size())));
        edit->setTextCursor(c);
        ComplainLater(std::move(refusal));
    });
}

std::string FieldBig5(const QLineEdit *edit) {
    std::string out;
    // The conversion's result is not checked here; the caller gets whatever was written into out.
    FromQString(edit->text(), &out);
    return out;
}

std::string FieldBig5(const QPlainTextEdit *edit) {
    std::string out;
    FromQString(PlainToCrLf(edit->toPlainText()), &out);
    return out;
}

void SetFieldBig5(QLineEdit *edit, const std::string &big5) { edit->setText(ToQString(big5)); }

void SetFieldBig5(QPlainTextEdit *edit, const std::string &big5) {
    QString text = ToQString(big5);
    // Reverses PlainToCrLf so the editor holds bare line breaks; the cursor then goes to the end
    // of the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    edit->setPlainText(text);
    edit->moveCursor(QTextCursor::End);
}

// ---- bitmap buttons ----------------------------------------------------------------

PimBitmapButton::PimBitmapButton(QWidget *parent, int id, std::string caption, QRect where, const QString &tip)
    : QAbstractButton(parent), caption_(std::move(caption)) {
    SetControlId(this, id);
    setObjectName(QString::fromStdString(caption_));
    setGeometry(where);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(tip);
    setAccessibleName(tip);
    setCursor(Qt::ArrowCursor);
}

void PimBitmapButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (!isEnabled()) p.setOpacity(0.45);
    // The bitmap name is the caption plus "D" while the button is held down and "U" otherwise; a
    // disabled button draws it at 45% opacity.
    p.drawImage(0, 0, PimBitmap(caption_ + (isDown() ? "D" : "U"), size()));
    if (hasFocus()) {
        p.setOpacity(1);
        p.setPen(QPen(QColor(0x40, 0x30, 0x38), 1, Qt::DotLine));
        // The dotted focus mark is inset 3 pixels on the left and 4 on the other sides.
        p.drawRect(rect().adjusted(3, 4, -4, -4));
    }
}

void PimBitmapButton::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Return and Enter are always swallowed, and a disabled button ignores them; every other
        // key, Space included, goes to the base class.
        if (isEnabled()) animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

// ---- number edits and spins ------------------------------------------------------------

PimNumberEdit::PimNumberEdit(QWidget *parent, int id, QRect where, int digits) : QLineEdit(parent) {
    SetControlId(this, id);
    setGeometry(where);
    setFont(BalloonFont());
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setAlignment(Qt::AlignCenter);
    setMaxLength(digits);
    // For 4 digits the pattern is "\d{0,4}", so an empty field is acceptable and letters are
    // refused as they are typed.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), this));
    setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #b08898; padding: 0; }"));
}

TypedNumber PimNumberEdit::Value() const { return ParseTypedNumber(text().toStdString()); }

void PimNumberEdit::SetValue(int value) {
    const QString text = QString::number(value);
    // setText is skipped when the text is unchanged, so the cursor and selection are left alone;
    // setText does not emit textEdited, so the date callbacks wired to textEdited never fire from
    // here.
    if (this->text() != text) setText(text);
}

void PimNumberEdit::keyPressEvent(QKeyEvent *e) {
    // Up and Down step only when a spin is bound; otherwise they fall through to the line edit.
    if (spin_ && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        spin_->Step(e->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

PimNumberSpin::PimNumberSpin(QWidget *parent, int id, int bitmap, PimNumberEdit *buddy, SpinRange range,
                             PimNumberSpin *carry)
    : QWidget(parent), bitmap_(bitmap), buddy_(buddy), range_(range), carry_(carry) {
    SetControlId(this, id);
    // Placed directly right of the buddy and centred on it vertically: a 13-pixel edit gives (13 -
    // 12) / 2 = 0 pixels of offset.
    setGeometry(buddy->geometry().right() + 1, buddy->geometry().top() + (buddy->height() - 12) / 2, 30, 12);
    setFocusPolicy(Qt::NoFocus);
    // Registering with the buddy is what lets the edit's arrow keys call Step.
    buddy->SetSpin(this);
}

void PimNumberSpin::SetRange(SpinRange range) {
    range_ = range;
    // An empty buddy stays empty; only a typed number is clamped.
    if (TypedNumber v = buddy_->Value()) buddy_->SetValue(ClampToRange(*v, range_));
}

bool PimNumberSpin::CanMove(int delta) const {
    // An empty buddy counts as 0; the sum is taken as long before the range test. When this spin
    // is already at its limit, the carry spin decides, recursively up the chain.
    const long next = static_cast<long>(buddy_->Value().value_or(0)) + delta;
    if (next >= range_.min && next <= range_.max) return true;
    return carry_ && carry_->CanMove(delta);
}

bool PimNumberSpin::Step(int delta) {
    const TypedNumber before = buddy_->Value();
    const int value = before.value_or(0);
    const SpinStep step = StepSpin(value, delta, range_, carry_ && carry_->CanMove(delta));
    // Reports no movement only when the buddy held a number that would stay the same without any
    // carry; an empty buddy is always written and counts as a step.
    if (before && step.value == value && step.carry == 0) return false;
    // The carry steps before this buddy is written, so the owner's re-clamp of this spin's range
    // sees the new month or year first.
    if (step.carry) carry_->Step(step.carry);  // the owner re-clamps this spin's range meanwhile
    buddy_->SetValue(step.value);
    if (onChanged) onChanged();
    return true;
}

// The left 15 pixels decrease and the right 15 increase.
int PimNumberSpin::HalfAt(QPoint pt) const { return pt.x() < 15 ? -1 : 1; }

void PimNumberSpin::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (!isEnabled()) p.setOpacity(0.45);
    const QImage &cells = PimBitmap(bitmap_, QSize(60, 12));
    const bool down_left = pressed_ < 0 && over_, down_right = pressed_ > 0 && over_;
    // The cells sit at x 0, 15, 30 and 45; a half is drawn pressed only while it is held and the
    // pointer is over it.
    p.drawImage(0, 0, cells, down_left ? 30 : 0, 0, 15, 12);
    p.drawImage(15, 0, cells, down_right ? 45 : 15, 0, 15, 12);
}

void PimNumberSpin::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton || !isEnabled()) return;
    pressed_ = HalfAt(e->position().toPoint());
    over_ = true;
    update();
    // Step calls onChanged, which may destroy this spin, so the pointer is checked before the
    // repeat timer is armed.
    QPointer<PimNumberSpin> self(this);
    Step(pressed_);
    if (self && pressed_) SetTimer(pressed_ < 0 ? kDecreaseTimer : kIncreaseTimer, 500);
}

void PimNumberSpin::mouseMoveEvent(QMouseEvent *e) {
    if (!pressed_) return;
    const QPoint pt = e->position().toPoint();
    // Leaving the held half pauses the repeats without stopping the timer; coming back resumes
    // them.
    const bool over = rect().contains(pt) && HalfAt(pt) == pressed_;
    if (over != over_) {
        over_ = over;
        update();
    }
}

void PimNumberSpin::mouseReleaseEvent(QMouseEvent *) {
    KillTimer(kDecreaseTimer);
    KillTimer(kIncreaseTimer);
    pressed_ = 0;
    over_ = false;
    update();
}

intptr_t PimNumberSpin::HandleMessage(uint32_t msg, intptr_t id, intptr_t) {
    // Only the two spin timers are handled, and every message answers 0.
    if (msg != kWmTimer || (id != kDecreaseTimer && id != kIncreaseTimer)) return 0;
    if (!pressed_) {
        // A tick arriving after the release stops its timer instead of stepping.
        KillTimer(static_cast<int>(id));
        return 0;
    }
    // After the first 500 ms wait, the timer is re-armed at 100 ms for each further repeat.
    SetTimer(static_cast<int>(id), 100);
    if (over_) Step(pressed_);
    return 0;
}

// ---- dates ----------------------------------------------------------------------------

DateFields::DateFields(QWidget *parent, int bitmap, DateFieldIds ids, QPoint year_at, QPoint month_at,
                       QPoint day_at, int year_width, int width, int height) {
    year = new PimNumberEdit(parent, ids.year, QRect(year_at, QSize(year_width, height)), 4);
    year_spin = new PimNumberSpin(parent, ids.year_spin, bitmap, year, {kCalendarFirstYear, kCalendarLastYear});
    month = new PimNumberEdit(parent, ids.month, QRect(month_at, QSize(width, height)), 2);
    // The month carries into the year; the year spin has no carry, so it stops at its range.
    month_spin = new PimNumberSpin(parent, ids.month_spin, bitmap, month, {1, 12}, year_spin);
    auto changed = [this] {
        if (onChanged) onChanged();
    };
    auto reclamp = [this, changed] {
        ReclampDay();
        changed();
    };
    // A year or month step re-clamps the day before telling the owner.
    year_spin->onChanged = month_spin->onChanged = reclamp;
    if (ids.day) {
        day = new PimNumberEdit(parent, ids.day, QRect(day_at, QSize(width, height)), 2);
        day_spin = new PimNumberSpin(parent, ids.day_spin, bitmap, day, {1, 31, 31}, month_spin);
        day_spin->onChanged = changed;
        // Typing in the day only notifies, while typing in the year or month also re-clamps the
        // day; textEdited fires only for the user's edits, not for SetValue.
        QObject::connect(day, &QLineEdit::textEdited, day, changed);
    }
    for (PimNumberEdit *e : {year, month}) QObject::connect(e, &QLineEdit::textEdited, e, reclamp);
    // The day edit may be null, and the loop skips it.
    for (PimNumberEdit *e : {year, month, day})
        if (e) QObject::connect(e, &QLineEdit::editingFinished, e, [this] {
                if (onFinished) onFinished();
            });
}

void DateFields::Set(int y, int m, int d) {
    year->SetValue(y);
    month->SetValue(m);
    if (day) {
        // The range is set from y and m before the day is written, so the old day is clamped
        // first; d itself is then written as given.
        day_spin->SetRange(DaySpinRange(y, m));
        day->SetValue(d);
    }
}

void DateFields::ClampTyped(const CalendarDate &fallback) {
    // An empty field takes the fallback before clamping, and a typed 1850 becomes the year range's
    // minimum.
    year->SetValue(ClampToRange(Year().value_or(fallback.year), year_spin->Range()));
    month->SetValue(ClampToRange(Month().value_or(fallback.month), month_spin->Range()));
    if (day) {
        // The day's range is refreshed from the year and month just clamped, so a typed 31 is
        // clamped into the current month's range.
        ReclampDay();
        day->SetValue(ClampToRange(Day().value_or(fallback.day), day_spin->Range()));
    }
}

void DateFields::SetEnabled(bool on) {
    // The list is spelled out because its members mix two pointer types; the null day edit and its
    // spin are skipped.
    for (QWidget *w : std::initializer_list<QWidget *>{year, month, day, year_spin, month_spin, day_spin})
        if (w) w->setEnabled(on);
}

// Start and end kinds map to the same edits, because each DateFields holds only one date.
QWidget *DateFields::Field(FormField f) const {
    switch (f) {
        case FormField::kYear:
        case FormField::kEndYear: return year;
        case FormField::kMonth:
        case FormField::kEndMonth: return month;
        case FormField::kDay:
        case FormField::kEndDay: return day;
        default: return nullptr;
    }
}

void DateFields::ReclampDay() {
    if (!day) return;
    const TypedNumber y = Year(), m = Month();
    // An empty year, or a month that is empty or outside 1 to 12, leaves the day's range as it
    // was.
    if (y && m && *m >= 1 && *m <= 12) day_spin->SetRange(DaySpinRange(*y, *m));
}

// ---- owner-drawn lists ------------------------------------------------------------------

PimOwnerList::PimOwnerList(QWidget *parent, int id, QRect where, Look look)
    : QAbstractScrollArea(parent), look_(std::move(look)) {
    SetControlId(this, id);
    setGeometry(where);
    setFrameShape(QFrame::NoFrame);
    setFont(BalloonFont());
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Holds one line per scroll-bar arrow step.
    verticalScrollBar()->setSingleStep(look_.line_height);
    UpdateScrollBars();
}

int PimOwnerList::TextX(int field) const {
    // Field 0 starts 4 pixels after the icon, or 2 pixels in without one; field f starts at tab
    // stop f - 1, so with stops {40, 80} field 2 starts at 120 pixels.
    if (field == 0) return look_.icon_size ? look_.icon_size + 4 : 2;
    return static_cast<int>(look_.tab_stops[field - 1] * kPixelsPerDialogUnit);
}

void PimOwnerList::SetLines(std::vector<Line> lines) {
    // Any lines beyond kMaxLines are dropped.
    if (lines.size() > static_cast<size_t>(kMaxLines)) lines.resize(kMaxLines);
    lines_ = std::move(lines);
    shown_.clear();
    shown_.reserve(lines_.size());
    const QFontMetrics fm(font());
    extent_ = 0;
    for (const Line &line : lines_) {
        QString text = ToQString(line.text);
        // CR and LF become spaces so each line draws as a single row.
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The fields beyond the last tab stop stay with the last field.
        const QStringList fields = text.split(QLatin1Char('\t'));
        // With two tab stops, "a\tb\tc\td" splits into four fields, and last becomes 2; the tail
        // is "c d" and the shown text is "a\tb\tc d".
        const int last = std::min(static_cast<int>(fields.size()) - 1, static_cast<int>(look_.tab_stops.size()));
        const QString tail = fields.mid(last).join(QLatin1Char(' '));
        // The width is measured from the last field's start only, plus a 4-pixel margin, and the
        // widest line sets the horizontal scroll range.
        extent_ = std::max(extent_, TextX(last) + fm.horizontalAdvance(tail) + 4);
        text = fields.mid(0, last).join(QLatin1Char('\t'));
        shown_.push_back(last > 0 ? text + QLatin1Char('\t') + tail : tail);
    }
    // Every new set of lines clears the selection without calling onPicked.
    selected_ = -1;
    UpdateScrollBars();
    viewport()->update();
}

void PimOwnerList::SetSelectedRow(int row) {
    // A row outside the list clears the selection.
    selected_ = row >= 0 && row < Count() ? row : -1;
    if (selected_ >= 0) RevealItem(selected_);
    viewport()->update();
}

void PimOwnerList::UpdateScrollBars() {
    const int height = Count() * look_.line_height;
    // Ranges are in pixels: 20 lines of 16 in a 100-pixel viewport scroll from 0 to 220.
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    horizontalScrollBar()->setRange(0, std::max(0, extent_ - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
}

void PimOwnerList::resizeEvent(QResizeEvent *e) {
    QAbstractScrollArea::resizeEvent(e);
    // The viewport has a new size, so both scroll ranges and page steps are recomputed.
    UpdateScrollBars();
}

int PimOwnerList::RowAt(QPoint pt) const {
    if (pt.y() < 0) return -1;
    // The scroll offset is added before dividing: y 10 with 40 scrolled and 16-pixel lines gives
    // row 3.
    const int row = (pt.y() + verticalScrollBar()->value()) / look_.line_height;
    return row < Count() ? row : -1;
}

QRect PimOwnerList::RevealItem(int row) {
    if (row < 0 || row >= Count()) return {};
    const int top = row * look_.line_height, view = viewport()->height();
    QScrollBar *v = verticalScrollBar();
    // Scrolls as little as it can: a line above the view moves to the top, and one below moves to
    // the bottom.
    if (top < v->value()) v->setValue(top);
    else if (top + look_.line_height > v->value() + view) v->setValue(top + look_.line_height - view);
    const QRect line(0, top - v->value(), viewport()->width(), look_.line_height);
    // The viewport-relative rectangle is shifted by the viewport's place within the list.
    return line.translated(viewport()->geometry().topLeft());
}

void PimOwnerList::paintEvent(QPaintEvent *) {
    QPainter p(viewport());
    p.setFont(font());
    const int lh = look_.line_height, width = viewport()->width();
    const int dy = -verticalScrollBar()->value(), dx = -horizontalScrollBar()->value();
    auto brush = [&](bool selected) -> QBrush {
        const int bitmap = selected ? look_.selected_brush : look_.brush;
        const QColor colour = selected ? look_.selected_background : look_.background;
        // A brush bitmap is tiled as 8-by-8 cells; without a bitmap the plain colour is used.
        return bitmap ? QBrush(QPixmap::fromImage(PimBitmap(bitmap, QSize(8, 8)))) : QBrush(colour);
    };
    p.fillRect(viewport()->rect(), brush(false));
    const QFontMetrics fm(font());
    // Only visible rows are painted: with 40 scrolled, 16-pixel lines and a 100-pixel viewport,
    // rows 2 through 8 (or up to the last row).
    const int first = std::max(0, -dy / lh), last = std::min(Count() - 1, (viewport()->height() - dy) / lh);
    for (int row = first; row <= last; ++row) {
        const bool selected = row == selected_;
        const QRect line(0, row * lh + dy, width, lh);
        if (selected) p.fillRect(line, brush(true));
        const Line &l = lines_[row];
        if (look_.icon_size && !l.icon.isNull())
            l.icon.paint(&p, QRect(dx + 2, line.top() + (lh - look_.icon_size) / 2, look_.icon_size, look_.icon_size));
        const QColor background = selected ? look_.selected_background : look_.background;
        const QStringList fields = shown_[row].split(QLatin1Char('\t'));
        const int baseline = line.top() + (lh - fm.height()) / 2 + fm.ascent();
        for (int f = 0; f < fields.size(); ++f) {
            const int x = dx + TextX(f);
            const int w = fm.horizontalAdvance(fields[f]);
            // Only each field's own text box is filled with the plain colour, so the brush bitmap
            // still shows around and between the fields.
            p.fillRect(QRect(x, line.top() + (lh - fm.height()) / 2, w, fm.height()), background);
            p.setPen(l.colour);
            p.drawText(x, baseline, fields[f]);
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor(0x40, 0x30, 0x38), 1, Qt::DotLine));
        // Around the selected line, else the first (where Down starts), else
        // around the whole list.
        if (look_.selectable && Count() > 0) p.drawRect(QRect(0, std::max(selected_, 0) * lh + dy, width - 1, lh - 1));
        else p.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
}

int PimOwnerList::FindRow(const QString &text) const {
    // A substring match against the shown text, whose CR and LF have become spaces and whose
    // surplus tabs have merged into the tail.
    for (size_t row = 0; row < shown_.size(); ++row)
        if (shown_[row].contains(text)) return static_cast<int>(row);
    return -1;
}

void PimOwnerList::Pick(int row) {
    row = std::clamp(row, 0, Count() - 1);
    // Picking the row that is already selected only scrolls it into view; onPicked fires only for
    // a change.
    if (Count() == 0 || row == selected_) {
        if (row >= 0) RevealItem(row);
        return;
    }
    selected_ = row;
    RevealItem(row);
    viewport()->update();
    if (onPicked) onPicked(row);
}

void PimOwnerList::mousePressEvent(QMouseEvent *e) {
    // Any button click takes the focus, even in a list that cannot select.
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton || !look_.selectable) return;
    const int row = RowAt(e->position().toPoint());
    if (row >= 0) Pick(row);
}

void PimOwnerList::mouseDoubleClickEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton || !onOpened) return;
    if (!look_.selectable) {
        // In a list without selection, a double click anywhere opens with -1.
        onOpened(-1);
        return;
    }
    const int row = RowAt(e->position().toPoint());
    if (row < 0) return;
    // onPicked may destroy the list, so it is checked before onOpened.
    QPointer<PimOwnerList> self(this);
    Pick(row);
    if (self && onOpened) onOpened(row);
}

void PimOwnerList::keyPressEvent(QKeyEvent *e) {
    const int key = e->key();
    // onKey gets the first chance at every key; true consumes it.
    if (onKey && onKey(key)) return;
    // A page is one line less than fits, and at least 1: 100 / 16 = 6, so 5 lines.
    const int page = std::max(1, viewport()->height() / look_.line_height - 1);
    QScrollBar *v = verticalScrollBar();
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            // Home and End step by kMaxLines, which Pick clamps to the first or last row. With no
            // selection, forward keys start at row 0 and backward keys at the last row.
            const int step = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : key == Qt::Key_PageUp ? -page
                             : key == Qt::Key_PageDown ? page : key == Qt::Key_Home ? -kMaxLines : kMaxLines;
            if (look_.selectable) Pick(selected_ < 0 ? (step > 0 ? 0 : Count() - 1) : selected_ + step);
            else v->setValue(v->value() + step * look_.line_height);
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // In a selectable list, Enter does nothing until a line is selected.
            if (onOpened && (!look_.selectable || selected_ >= 0)) onOpened(look_.selectable ? selected_ : -1);
            return;
        case Qt::Key_Delete:
            if (onDeleteKey) onDeleteKey();
            return;
        case Qt::Key_Insert:
            if (onInsertKey) onInsertKey();
            return;
        // Ignored keys go on to the parent widget.
        default: e->ignore();
    }
}

void PimOwnerList::focusInEvent(QFocusEvent *e) {
    QAbstractScrollArea::focusInEvent(e);
    // Repaints so the dotted focus mark appears.
    viewport()->update();
}

void PimOwnerList::focusOutEvent(QFocusEvent *e) {
    // Repaints so the dotted focus mark is removed.
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

}  // namespace pemi::pim
