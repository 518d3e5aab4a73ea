// The balloons' own controls, drawn from the program's bitmaps in her
// colours: text fields, pill buttons, check boxes and radio buttons, the
// date spinner that carries into its neighbour, and the list box.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QUrl>
#include <QWidget>

#include <string>
#include <vector>

#include "pemi/messages.h"

class QLineEdit;

namespace pemi {

class CDIB;

// Colours of the balloons.
inline const QColor kBalloonTextBack(255, 255, 206);  // pale yellow behind text
inline const QColor kBalloonChoiceBack(214, 222, 255);  // light blue: chosen line or item
inline const QColor kPillBack(255, 231, 198);
inline const QColor kPillDisabledBack(222, 231, 231);

// Message numbers of the controls' notices.
constexpr uint32_t kMsgCheckClicked = kWmUser + 131;   // 1155, wparam: control id
constexpr uint32_t kMsgCarry = kWmUser + 132;          // 1156, wparam: 1185 down / 1186 up
constexpr uint32_t kMsgStaticNotice = kWmUser + 134;   // 1158

// A numbered bitmap of the program (resource type BITMAP, e.g. 940).  When
// the program lacks it, a plain stand-in of the documented size is drawn in
// the balloons' colours, so a balloon always has its shape.
QPixmap ProgramBitmap(int id);
// A 16-bit picture as Qt shows it.
QImage DibToImage(const CDIB &dib);

// The text of a balloon: one line, or up to ten lines each centred in an
// equal band (the multi-line field).
class CBalloonText : public QWidget {
    Q_OBJECT
public:
    explicit CBalloonText(QWidget *parent);
    // One line (no breaks interpreted) or, with multi_line, the lines of
    // the text cut at CR and LF.
    void SetText(const std::string &big5, bool multi_line);
    const std::string &Text() const { return text_; }
    const std::vector<std::string> &Lines() const { return lines_; }
    bool MultiLine() const { return multiLine_; }
    void SetCentered(bool on) { centered_ = on; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    std::string text_;
    std::vector<std::string> lines_;
    bool multiLine_ = false;
    bool centered_ = true;
};

// A static text that answers a click: it posts 1158 to its dialog with the
// parameter the dialog gave it (a template's static with kStyleNotify, its
// parameter the control id unless the dialog sets another).
class CBalloonStatic : public CBalloonText {
    Q_OBJECT
public:
    CBalloonStatic(QWidget *parent, MessageTarget *dialog, intptr_t parameter);
    void SetParameter(intptr_t parameter) { parameter_ = parameter; }

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    MessageTarget *dialog_;
    intptr_t parameter_;
};

// A pill-shaped answer button, 28 pixels high.
class CPillButton : public QAbstractButton {
    Q_OBJECT
public:
    CPillButton(const std::string &big5_caption, QWidget *parent);
    void SetCaption(const std::string &big5);
    const std::string &Caption() const { return caption_; }
    QSize sizeHint() const override;

signals:
    void Drawn();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::string caption_;
};

// Check box (bitmap 936, 13 x 13 cells) and radio button (938, 12 x 12 cells)
// over the background bitmap 950.  A click toggles (check) or sets (radio),
// repaints and posts 1155 with the control id to the dialog.
class CBalloonCheck : public QAbstractButton {
    Q_OBJECT
public:
    CBalloonCheck(int id, const std::string &big5_caption, bool radio, QWidget *parent, MessageTarget *dialog);
    bool State() const { return state_; }
    void SetState(bool on);
    bool IsRadio() const { return radio_; }
    const std::string &Caption() const { return caption_; }
    void SetCaption(const std::string &big5);

protected:
    void paintEvent(QPaintEvent *) override;
    void nextCheckState() override;

private:
    int id_;
    std::string caption_;
    bool radio_;
    bool state_ = false;
    MessageTarget *dialog_;
};

// The two-arrow spinner of date and time fields (30 x 12, strip bitmap 951):
// a press steps at once, again after 500 ms and then every 100 ms; running
// past the range posts a carry (1156) to its partner and wraps.
class CCarrySpin : public QWidget, public MessageTarget {
    Q_OBJECT
public:
    static constexpr int kUpTimer = 1185, kDownTimer = 1186;

    CCarrySpin(QWidget *parent, MessageTarget *dialog);
    // Takes the placeholder's place (the placeholder is hidden); resets the
    // range to 0..100, wrap 100.  The spinner shows itself only when it is
    // marked visible (the mark is set before attaching; it starts set).
    void Attach(QWidget *placeholder, int bitmap_id, QLineEdit *buddy, MessageTarget *partner);
    void MarkVisible(bool on) { markedVisible_ = on; }
    // A negative wrap value means the maximum.  The buddy's number is
    // clamped into the range (rewritten only when it changed).
    void SetRange(int minimum, int maximum, int wrap);
    int Clamp(int value);
    int Value() const;
    // One step up (+1) or down (-1), with the carry rule.
    void Step(int direction);

    int Minimum() const { return min_; }
    int Maximum() const { return max_; }
    int WrapValue() const { return wrap_; }
    QLineEdit *Buddy() const { return buddy_; }

    intptr_t HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void SetValue(int v);
    MessageTarget *dialog_;
    MessageTarget *partner_ = nullptr;
    QLineEdit *buddy_ = nullptr;
    int bitmap_ = 951;
    int min_ = 0, max_ = 100, wrap_ = 100;
    bool pressedUp_ = false, pressedDown_ = false, inside_ = false;
    bool markedVisible_ = true;
};

// A field of several lines (the text of a schedule): Enter answers the
// balloon as in any field, Ctrl+Enter breaks the line, Tab moves on.  Its
// text is Big5 with CR LF line breaks.
class CBalloonMultiEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CBalloonMultiEdit(QWidget *parent);
    std::string Big5Text() const;  // empty when Big5 cannot hold it
    void SetBig5Text(const std::string &big5);
    // Off: the text wraps but takes no line break (a card's field).
    void SetLineBreaks(bool on) { breaks_ = on; }
    bool LineBreaks() const { return breaks_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool breaks_ = true;
};

// The frame a file is dropped on (balloon 226): it takes what the desktop
// drags onto it, keeps the links of the last drop and tells its dialog
// (1158 with the frame's id), which decides what it takes of them.
class CDropFrame : public QFrame {
    Q_OBJECT
public:
    CDropFrame(QWidget *parent, MessageTarget *dialog, int id);
    const QList<QUrl> &Dropped() const { return dropped_; }

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    MessageTarget *dialog_;
    int id_;
    QList<QUrl> dropped_;
};

// A drop-down list of fixed items (a weekday): nothing chosen at first.
class CBalloonDropDown : public QComboBox {
    Q_OBJECT
public:
    // `big5_items`: the items, one a line.
    CBalloonDropDown(QWidget *parent, const std::string &big5_items);
};

// The balloons' list box: up to 1000 items, sorted or not, one colour per
// item, optional tab columns, patterned background (962) and highlight (961).
// A row wider than the list brings a horizontal scrollbar that shifts every
// row left; what shows of a row is cut on character boundaries.
class CBalloonList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kMaxItems = 1000;

    CBalloonList(QWidget *parent, bool sorted);
    // The index of the item's slot, or -1 when all 1000 are used.  With
    // `widest`, it becomes the larger of itself and the text's width.
    int AddItem(const std::string &big5, QColor colour = Qt::black, int *widest = nullptr);
    std::string GetItemText(int row) const;
    // A number kept beside an item (the record it stands for), so that what
    // a row means is never read back from its text; -1 for a row without.
    void SetItemValue(int slot, int value);
    int ItemValue(int row) const;
    void SetTabStops(const std::vector<int> &stops);
    const std::vector<int> &TabStops() const { return tabs_; }
    // The parts of a row drawn, with their x positions (tab columns that
    // fall outside the width are not drawn).
    std::vector<std::pair<int, std::string>> DrawnParts(int row, int width) const;
    int SlotCount() const { return static_cast<int>(texts_.size()); }
    // The width of the widest row as drawn: rows wider than the list shift
    // left with its horizontal scrollbar.
    int Extent() const { return extent_; }

private:
    std::vector<std::pair<int, std::string>> Parts(const std::string &text, int width) const;
    void Widen(const std::string &text);  // the extent takes in one more row
    bool sorted_;
    int extent_ = 0;
    std::vector<std::string> texts_;
    std::vector<QColor> colours_;
    std::vector<int> values_;
    std::vector<int> tabs_;
    friend class BalloonListDelegate;
};

}  // namespace pemi
