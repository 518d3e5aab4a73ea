// The controls of the PIM windows and dialogs, all drawn from the library's
// own bitmaps: bitmap buttons, number edits with their spins, and the
// owner-drawn lists.  Every control carries its id in the property "pemiId",
// which is how the tester automation finds it.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "pemi/messages.h"
#include "pim_forms.h"
#include "pim_views.h"

class QPlainTextEdit;

namespace pemi::pim {

class PimLibrary;

// Gives a control its id.
void SetControlId(QWidget *w, int id);
int ControlId(const QWidget *w);

// Tells the host about the user's input (977) in a window or dialog: every
// mouse press, double click, key press and wheel turn in `root` and the
// controls it holds now.  Painting tells nothing.
void WatchUserInput(QWidget *root);

// Refuses, as it is typed, text that Big5 cannot hold or that is longer than
// the record's field (max_bytes includes the terminator): the field keeps
// its last good text and she says why (992, once the key has been handled).
void GuardText(QLineEdit *edit, int max_bytes);
void GuardText(QPlainTextEdit *edit, int max_bytes);
// The Big5 text of a field; line breaks of a multi-line field become CR LF.
std::string FieldBig5(const QLineEdit *edit);
std::string FieldBig5(const QPlainTextEdit *edit);
void SetFieldBig5(QLineEdit *edit, const std::string &big5);
void SetFieldBig5(QPlainTextEdit *edit, const std::string &big5);

// A command button: shows the bitmap named caption + "U", and caption + "D"
// while pressed; a dotted mark while it has the keyboard focus; Space and
// Enter press it.
class PimBitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    PimBitmapButton(QWidget *parent, int id, std::string caption, QRect where, const QString &tip);

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::string caption_;
};

class PimNumberSpin;

// A number edit: digits only, at most `digits` of them; Up and Down step it
// like its spin.
class PimNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    PimNumberEdit(QWidget *parent, int id, QRect where, int digits);
    TypedNumber Value() const;
    // Writes "%d" (only when it differs, so typing is not disturbed).
    void SetValue(int value);
    void SetSpin(PimNumberSpin *spin) { spin_ = spin; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    PimNumberSpin *spin_ = nullptr;
};

// A number spin, 30 by 12, bound to a number edit (its buddy) and maybe to a
// carry spin (day -> month -> year): its left half decreases, its right half
// increases.  Drawn from one bitmap of four 15 by 12 cells (decrease,
// increase, decrease pressed, increase pressed).  A press steps once and
// repeats after 500 ms, then every 100 ms while the half is held (timers
// 1002 and 1003).
class PimNumberSpin : public QWidget, public MessageTarget {
    Q_OBJECT
public:
    static constexpr int kDecreaseTimer = 1002, kIncreaseTimer = 1003;
    PimNumberSpin(QWidget *parent, int id, int bitmap, PimNumberEdit *buddy, SpinRange range,
                  PimNumberSpin *carry = nullptr);
    // Sets the range and clamps the buddy's number into it.
    void SetRange(SpinRange range);
    SpinRange Range() const { return range_; }
    PimNumberEdit *Buddy() const { return buddy_; }
    // One step up (+1) or down (-1), carrying as needed; false when nothing
    // could move.
    bool Step(int delta);
    // Called after every step, and when the buddy is edited by hand.
    std::function<void()> onChanged;

    intptr_t HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool CanMove(int delta) const;
    int HalfAt(QPoint pt) const;  // -1 decrease, +1 increase

    int bitmap_;
    PimNumberEdit *buddy_;
    SpinRange range_;
    PimNumberSpin *carry_;
    int pressed_ = 0;      // the half held down, 0 none
    bool over_ = false;    // the pointer is over the held half
};

// A date of number edits with their spins: year (1900-2100), month (1-12,
// carrying into the year) and, when it has one, day (1 to the month's length,
// carrying into the month).  Changing the year or the month re-clamps the
// day.  Typed numbers stay as typed (a dialog checks them when confirmed;
// a pane applies them once they make sense, see the calendar).
struct DateFieldIds {
    int year, month, day;  // day 0: no day field
    int year_spin, month_spin, day_spin;
};
class DateFields {
public:
    // Edits at the given places, 13 pixels high, each followed by its spin.
    DateFields(QWidget *parent, int bitmap, DateFieldIds ids, QPoint year_at, QPoint month_at, QPoint day_at,
               int year_width = 30, int width = 16, int height = 13);
    // The spins' callbacks hold this object: it stays where it was made.
    DateFields(const DateFields &) = delete;
    DateFields &operator=(const DateFields &) = delete;
    TypedNumber Year() const { return year->Value(); }
    TypedNumber Month() const { return month->Value(); }
    TypedNumber Day() const { return day ? day->Value() : TypedNumber(); }
    // The three numbers as typed, into a form's fields.
    void Read(TypedNumber &y, TypedNumber &m, TypedNumber &d) const {
        y = Year();
        m = Month();
        d = Day();
    }
    void Set(int y, int m, int d);
    // Typed values clamped into their ranges (an empty one takes `fallback`'s).
    void ClampTyped(const CalendarDate &fallback);
    void SetEnabled(bool on);
    // The edit a failed check names (start or end fields alike), or null.
    QWidget *Field(FormField f) const;
    // After every step and every edit by hand.
    std::function<void()> onChanged;
    // When an edit is left or Enter is pressed in it.
    std::function<void()> onFinished;

    PimNumberEdit *year, *month, *day = nullptr;
    PimNumberSpin *year_spin, *month_spin, *day_spin = nullptr;

private:
    void ReclampDay();
};

// An owner-drawn list of at most 1000 lines.  Each line is a Big5 text with
// tab-separated fields (tab stops in dialog units, 1.5 pixels each), drawn
// over a brush bitmap with its own text colour, and keeps beside it the slot
// (or position) of what it stands for.  Lines wider than the list scroll
// sideways.  Mouse: a click picks a line, a double click opens it.  Keys:
// Up, Down, Page Up, Page Down, Home and End pick; Enter opens; Delete and
// Insert ask for the window's delete and new commands.
class PimOwnerList : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 1000;
    struct Line {
        Line(std::string text = {}, int slot = -1, QColor colour = Qt::black, QIcon icon = {},
             std::string icon_kind = {})
            : text(std::move(text)), slot(slot), colour(colour), icon(std::move(icon)), icon_kind(std::move(icon_kind)) {}
        std::string text;  // Big5
        int slot;
        QColor colour;
        QIcon icon;
        std::string icon_kind;  // what the icon shows, for the automation's state
    };
    struct Look {
        int brush = 0, selected_brush = 0;  // bitmaps (0: plain colours)
        QColor background{Qt::white}, selected_background{Qt::white};
        int line_height = 16;
        std::vector<int> tab_stops;  // dialog units
        bool selectable = true;
        int icon_size = 0;           // an icon at the line's left
    };
    PimOwnerList(QWidget *parent, int id, QRect where, Look look);

    void SetLines(std::vector<Line> lines);
    const std::vector<Line> &Lines() const { return lines_; }
    int Count() const { return static_cast<int>(lines_.size()); }
    // The selection, without telling anyone; -1 clears it.
    void SetSelectedRow(int row);
    int SelectedRow() const { return selected_; }
    int SelectedSlot() const { return selected_ >= 0 ? lines_[selected_].slot : -1; }

    // The user picked a line (mouse or keys).
    std::function<void(int row)> onPicked;
    // The user opened a line (double click or Enter); -1 when the list has no
    // selection of its own (the card view).
    std::function<void(int row)> onOpened;
    std::function<void()> onDeleteKey, onInsertKey;
    // Further keys (the card view's Left, Right, Home, End); true when used.
    std::function<bool(int key)> onKey;

    // Scrolls line `row` into view and answers its rectangle in the list's
    // coordinates (empty for a row that does not exist), for the automation.
    Q_INVOKABLE QRect RevealItem(int row);
    // For the automation: the first line whose text (as drawn) holds `text`,
    // -1 when none; picking a line as a click on it does.
    Q_INVOKABLE int FindRow(const QString &text) const;
    Q_INVOKABLE void PickRow(int row) { Pick(row); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void UpdateScrollBars();
    int RowAt(QPoint viewport_pt) const;
    void Pick(int row);
    int TextX(int field) const;

    Look look_;
    std::vector<Line> lines_;
    std::vector<QString> shown_;  // the lines as Qt draws them
    int selected_ = -1;
    int extent_ = 0;              // width of the widest line
};

}  // namespace pemi::pim
