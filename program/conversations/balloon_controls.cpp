/*
 * Implements the balloon widgets declared in the header. Each widget paints itself from numbered
 * program bitmaps fetched through ProgramBitmap, which caches every id after its first lookup and
 * draws a plain pixmap in code when the resources lack that id. Text is held as Big5 and converted
 * to QString only to measure and draw. Clicks, drops, carries and the end of a spin are reported
 * by posting numbered messages to a MessageTarget. The list keeps each item's text, colour and
 * value in parallel vectors indexed by slot, stores that slot on the row's item, and paints rows
 * through a delegate that cuts tab columns.
 */
#include "conversations/balloon_controls.h"

#include <QFontMetrics>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <limits>
#include <map>

#include "pemi/fonts.h"
#include "pemi/qt_bridge.h"
#include "pemi/resources.h"
#include "presentation/balloon_text.h"
#include "presentation/dib.h"

namespace pemi {
namespace {

// Stand-ins of the documented sizes for bitmaps the program lacks.
QPixmap StandIn(int id) {
    // Makes a pixmap of one colour at the given size.
    auto solid = [](int w, int h, QColor c) {
        QPixmap p(w, h);
        p.fill(c);
        return p;
    };
    // The colours shared by the drawn bitmaps: frame outlines, the pill's face in its normal,
    // pressed and disabled states.
    const QColor frame(236, 160, 180), body(255, 246, 228), pressed(255, 214, 170), disabled(222, 231, 231);
    switch (id) {
        case 940: return solid(8, 8, QColor(255, 250, 236));
        case 941: return solid(8, 8, QColor(255, 255, 240));
        case 947: {
            QPixmap p(60, 60);
            p.fill(QColor(255, 250, 236));
            QPainter g(&p);
            g.setPen(QPen(frame, 3));
            g.drawRect(2, 2, 56, 56);
            return p;
        }
        case 950: return solid(60, 20, QColor(150, 110, 130));
        // Check strip of two 13-pixel cells, an empty box and a marked box;
        // CBalloonCheck::paintEvent takes x 0 or 13 by state.
        case 936: {
            QPixmap p(26, 13);
            p.fill(Qt::white);
            QPainter g(&p);
            g.setPen(frame);
            g.drawRect(0, 0, 12, 12);
            g.drawRect(13, 0, 12, 12);
            g.fillRect(16, 3, 7, 7, frame);
            return p;
        }
        // Radio strip of two 12-pixel circles, empty and filled; the paint code takes x 0 or 12.
        case 938: {
            QPixmap p(24, 12);
            p.fill(Qt::white);
            QPainter g(&p);
            g.setPen(frame);
            g.drawEllipse(0, 0, 11, 11);
            g.drawEllipse(12, 0, 11, 11);
            g.setBrush(frame);
            g.drawEllipse(15, 3, 5, 5);
            return p;
        }
        // Spinner strip of four 15 x 12 cells: up, down, pressed up, pressed down (even cells
        // point up, cells 2 and 3 use the pressed colour). CCarrySpin::paintEvent reads x 0 or 30
        // for its up half and 15 or 45 for its down half.
        case 951: {
            QPixmap p(60, 12);
            p.fill(body);
            QPainter g(&p);
            for (int cell = 0; cell < 4; ++cell) {
                g.fillRect(cell * 15, 0, 15, 12, cell >= 2 ? pressed : body);
                g.setPen(frame);
                g.drawRect(cell * 15, 0, 14, 11);
                const bool up = cell % 2 == 0;
                QPolygon tri;
                if (up) tri << QPoint(cell * 15 + 7, 3) << QPoint(cell * 15 + 3, 8) << QPoint(cell * 15 + 11, 8);
                else tri << QPoint(cell * 15 + 3, 3) << QPoint(cell * 15 + 11, 3) << QPoint(cell * 15 + 7, 8);
                g.setBrush(frame);
                g.drawPolygon(tri);
            }
            return p;
        }
        // Pill bodies, tiled by CPillButton: 953 pressed, 954 disabled, 960 normal.
        case 953: return solid(500, 28, pressed);
        case 954: return solid(500, 28, disabled);
        case 960: return solid(500, 28, body);
        // Pill ends 13 x 28: 955, 956 and 957 are the left end (normal, pressed, disabled), 958,
        // 959 and 952 the right. A 26-pixel circle at x 1 shows its left half; at x -14 it spans
        // -14 to 12 and shows its right half.
        case 955: case 956: case 957: case 958: case 959: case 952: {
            const bool left = id >= 955 && id <= 957;
            const QColor fill = (id == 956 || id == 959) ? pressed : (id == 957 || id == 952) ? disabled : body;
            QPixmap p(13, 28);
            p.fill(QColor(255, 250, 236));
            QPainter g(&p);
            g.setRenderHint(QPainter::Antialiasing);
            g.setBrush(fill);
            g.setPen(QPen(frame, 1.5));
            g.drawEllipse(QRectF(left ? 1 : -14, 1, 26, 26));
            return p;
        }
        // List highlight and background, in the same colours as the text backgrounds.
        case 961: return solid(8, 8, kBalloonChoiceBack);
        case 962: return solid(8, 8, kBalloonTextBack);
        case 963: return solid(8, 8, QColor(200, 170, 150));
        default: return solid(8, 8, QColor(255, 250, 236));
    }
}

// Draws with (x, y) as the top-left corner: the baseline is y plus the ascent. With opaque_back
// the text's advance width by line height is filled first, so a patterned background does not show
// behind the glyphs.
void DrawBig5(QPainter &p, int x, int y, const std::string &big5, bool opaque_back, QColor back = kBalloonTextBack) {
    const QString s = ToQString(big5);
    const QFontMetrics fm(p.font());
    if (opaque_back) p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), back);
    p.drawText(x, y + fm.ascent(), s);
}

}  // namespace

// Copies each row as width x 2 bytes into an RGB555 image, so the DIB's pixels must be 16-bit
// 5-5-5; a 60-pixel row is 120 bytes. Only the pixel bytes of each scanline are written, not any
// row padding.
QImage DibToImage(const CDIB &dib) {
    QImage img(dib.GetWidth(), dib.GetHeight(), QImage::Format_RGB555);
    for (int y = 0; y < dib.GetHeight(); ++y)
        std::memcpy(img.scanLine(y), dib.Row(y), static_cast<size_t>(dib.GetWidth()) * 2);
    return img;
}

// The result, found or drawn, is kept for the program's lifetime, so each id is searched in the
// resources once and repeated calls return the cached pixmap.
QPixmap ProgramBitmap(int id) {
    static std::map<int, QPixmap> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    QPixmap pix;
    ResourceBytes bytes = ProgramResources().Find("BITMAP", std::to_string(id));
    CDIB dib;
    // Drawn fallback when the resource is absent or the DIB will not attach.
    if (bytes && dib.Attach(bytes.data, bytes.size)) pix = QPixmap::fromImage(DibToImage(dib));
    else pix = StandIn(id);
    cache.emplace(id, pix);
    return pix;
}

// ------------------------------------------------------------ text ----

CBalloonText::CBalloonText(QWidget *parent) : QWidget(parent) { setFont(BalloonFont()); }

// In one-line mode the whole string, breaks included, is the single line.
void CBalloonText::SetText(const std::string &big5, bool multi_line) {
    text_ = big5;
    multiLine_ = multi_line;
    lines_ = multi_line ? SplitBalloonLines(big5) : std::vector<std::string>{big5};
    update();
}

// The 940 pattern covers the whole widget first, so an empty text still paints its background.
void CBalloonText::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QBrush(ProgramBitmap(940)));
    p.setFont(font());
    p.setPen(Qt::black);
    if (lines_.empty()) return;
    const QFontMetrics fm(font());
    std::vector<int> widths;
    for (const std::string &line : lines_) widths.push_back(fm.horizontalAdvance(ToQString(line)));
    if (multiLine_) {
        // BalloonLineRects places each line from its measured width and the line height; rects[i]
        // is taken to belong to lines_[i].
        const std::vector<Rect> rects = BalloonLineRects({0, 0, width(), height()}, widths, fm.height());
        for (size_t i = 0; i < lines_.size(); ++i) DrawBig5(p, rects[i].left, rects[i].top, lines_[i], true);
        return;
    }
    // Width 200 and text 150 give x = 25; text wider than the widget starts at 0 and its right end
    // is cut.
    const int x = centered_ ? std::max(0, (width() - widths[0]) / 2) : 0;
    DrawBig5(p, x, (height() - fm.height()) / 2, lines_[0], true);
}

// Left unaccepted, the press passes on to the parent balloon.
void CBalloonText::mousePressEvent(QMouseEvent *e) { e->ignore(); }  // the balloon decides

CBalloonStatic::CBalloonStatic(QWidget *parent, MessageTarget *dialog, intptr_t parameter)
    : CBalloonText(parent), dialog_(dialog), parameter_(parameter) {}

// Accepted here, so the press stops at this static instead of reaching the balloon, and the dialog
// gets 1158 with the parameter.
void CBalloonStatic::mousePressEvent(QMouseEvent *e) {
    e->accept();
    if (dialog_) dialog_->Post(kMsgStaticNotice, parameter_, 0);
}

// ------------------------------------------------------------ pills ----

CPillButton::CPillButton(const std::string &big5_caption, QWidget *parent)
    : QAbstractButton(parent), caption_(big5_caption) {
    setFont(BalloonFont());
    setText(ToQString(caption_));
    setFocusPolicy(Qt::StrongFocus);
}

void CPillButton::SetCaption(const std::string &big5) {
    caption_ = big5;
    setText(ToQString(big5));
    update();
}

// Caption width plus 30 (13 for each end and 4 spare); the height is fixed at 28 to match the
// bitmaps.
QSize CPillButton::sizeHint() const { return {QFontMetrics(font()).horizontalAdvance(text()) + 30, 28}; }

// Disabled outranks pressed when the body and end bitmaps are chosen.
void CPillButton::paintEvent(QPaintEvent *) {
    const bool disabled = !isEnabled();
    const bool pressed = isDown();
    const int body = disabled ? 954 : pressed ? 953 : 960;
    const int left = disabled ? 957 : pressed ? 956 : 955;
    const int right = disabled ? 952 : pressed ? 959 : 958;
    const int w = width();
    // Drawn at the screen's resolution, so its caption stays sharp when
    // the screen scales.
    const qreal dpr = devicePixelRatioF();
    // The buffer is sized in device pixels; setting its ratio lets the drawing below keep using
    // logical coordinates.
    QPixmap pill(QSize(w, 28) * dpr);
    pill.setDevicePixelRatio(dpr);
    {
        QPainter g(&pill);
        g.drawTiledPixmap(0, 0, w, 28, ProgramBitmap(body));
        // The ends are drawn over the tiled body, 13 pixels each at 0 and w - 13.
        g.drawPixmap(0, 0, ProgramBitmap(left), 0, 0, 13, 28);
        g.drawPixmap(w - 13, 0, ProgramBitmap(right), 0, 0, 13, 28);
        g.setFont(font());
        const QFontMetrics fm(font());
        const int tw = fm.horizontalAdvance(text());
        // Centred between the ends: w 100 and caption 40 give x = 13 + (74 - 40) / 2 = 30. A
        // caption too wide starts at 13.
        const int x = 13 + std::max(0, (w - 26 - tw) / 2);
        // A pressed caption drops two pixels.
        const int y = pressed ? 9 : 7;
        // Only the caption's box is filled, so the body's pattern surrounds it.
        g.fillRect(QRect(x, y, tw, fm.height()), disabled ? kPillDisabledBack : kPillBack);
        g.setPen(disabled ? Qt::white : Qt::black);
        g.drawText(x, y + fm.ascent(), text());
        if (hasFocus() && !disabled) {
            g.setPen(QPen(QColor(160, 110, 130), 1, Qt::DotLine));
            g.drawRect(x - 2, y - 1, tw + 3, fm.height() + 1);
        }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, pill);
    // Emitted after every paint, not only after a change.
    emit Drawn();
}

// ------------------------------------------------ check and radio ----

CBalloonCheck::CBalloonCheck(int id, const std::string &big5_caption, bool radio, QWidget *parent,
                             MessageTarget *dialog)
    : QAbstractButton(parent), id_(id), caption_(big5_caption), radio_(radio), dialog_(dialog) {
    setFont(BalloonFont());
    setText(ToQString(caption_));
    // Checkable, so a click makes QAbstractButton call nextCheckState.
    setCheckable(true);
}

void CBalloonCheck::SetCaption(const std::string &big5) {
    caption_ = big5;
    setText(ToQString(big5));
    update();
}

// state_ is what paintEvent reads; setChecked keeps QAbstractButton's own flag in step.
void CBalloonCheck::SetState(bool on) {
    state_ = on;
    setChecked(on);
    update();
}

// A radio only ever turns itself on; nothing here clears other radios. The message is posted after
// the change, so a dialog reading State() sees the new value.
void CBalloonCheck::nextCheckState() {
    SetState(radio_ ? true : !state_);
    if (dialog_) dialog_->Post(kMsgCheckClicked, id_, 0);
}

void CBalloonCheck::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawTiledPixmap(rect(), ProgramBitmap(950));
    if (!isEnabled()) return;  // a disabled control shows neither mark nor caption
    const int cell = radio_ ? 12 : 13;
    const QPixmap strip = ProgramBitmap(radio_ ? 938 : 936);
    // The mark is vertically centred, taken from x 0 (off) or one cell over (on).
    p.drawPixmap(0, (height() - cell) / 2, strip, state_ ? cell : 0, 0, cell, cell);
    p.setFont(font());
    // The caption starts at x 18, clear of the mark's cell.
    p.setPen(QColor(0xFF, 0xFF, 0xCE));
    p.drawText(18, 1 + QFontMetrics(font()).ascent(), text());
}

// ------------------------------------------------------------ spinner ----

CCarrySpin::CCarrySpin(QWidget *parent, MessageTarget *dialog) : QWidget(parent), dialog_(dialog) {
    // Two 15 x 12 halves, matching the strip's cells.
    setFixedSize(30, 12);
    setCursor(Qt::ArrowCursor);
    setMouseTracking(false);
}

// Each attach resets the range, the wrap and the pressed state, so SetRange must come after
// Attach.
void CCarrySpin::Attach(QWidget *placeholder, int bitmap_id, QLineEdit *buddy, MessageTarget *partner) {
    min_ = 0;
    max_ = 100;
    wrap_ = 100;
    pressedUp_ = pressedDown_ = inside_ = false;
    bitmap_ = bitmap_id;
    buddy_ = buddy;
    partner_ = partner;
    if (placeholder) {
        move(placeholder->pos());
        placeholder->hide();
    }
    setVisible(markedVisible_);
}

// Reads the buddy's text; a non-number or no buddy gives 0.
int CCarrySpin::Value() const { return buddy_ ? buddy_->text().toInt() : 0; }

void CCarrySpin::SetValue(int v) {
    if (buddy_) buddy_->setText(QString::number(v));
}

// SetRange(1, 31, -1) gives wrap 31; a buddy reading 40 is rewritten to 31, one reading 12 is left
// untouched.
void CCarrySpin::SetRange(int minimum, int maximum, int wrap) {
    min_ = minimum;
    max_ = maximum;
    wrap_ = wrap < 0 ? maximum : wrap;
    const int n = Value();
    const int c = std::clamp(n, min_, max_);
    if (c != n) SetValue(c);
}

// Writes the buddy even when the value was already in range.
int CCarrySpin::Clamp(int value) {
    const int c = std::clamp(value, min_, max_);
    SetValue(c);
    return c;
}

// The carry applies only with a partner; without one the value clamps at the ends. With range
// 1..12, wrap 12: up from 12 posts 1186 (the partner steps +1) and sets 1; down from 1 posts 1185
// (the partner steps -1) and sets 12. The partner's own Step can carry again, chaining along.
void CCarrySpin::Step(int direction) {
    int n = Value() + direction;
    if (direction > 0 && n > max_ && partner_) {
        partner_->Post(kMsgCarry, kDownTimer, 0x10001);
        n = min_;
    } else if (direction < 0 && n < min_ && partner_) {
        partner_->Post(kMsgCarry, kUpTimer, 0x10001);
        n = wrap_;
    } else {
        n = std::clamp(n, min_, max_);
    }
    SetValue(n);
}

// lparam is not read, so the 0x10001 sent with a carry has no effect here.
intptr_t CCarrySpin::HandleMessage(uint32_t msg, intptr_t wparam, intptr_t) {
    if (msg == kMsgCarry) {
        // A carry from a neighbour: 1185 is one step down, 1186 one step up.
        Step(wparam == kDownTimer ? 1 : -1);
        return 0;
    }
    // While a half is held the timer re-arms at 100 ms, stepping only while the pointer is inside;
    // once released, it is killed.
    if (msg == kWmTimer && (wparam == kUpTimer || wparam == kDownTimer)) {
        const bool held = wparam == kUpTimer ? pressedUp_ : pressedDown_;
        if (held && inside_) Step(wparam == kUpTimer ? 1 : -1);
        if (held) SetTimer(static_cast<int>(wparam), 100);
        else KillTimer(static_cast<int>(wparam));
    }
    return 0;
}

// A press with x 0 to 15 and y 0 to 12 counts as up; any other point as down.
void CCarrySpin::mousePressEvent(QMouseEvent *e) {
    const QPoint p = e->position().toPoint();
    const bool up = p.x() >= 0 && p.x() <= 15 && p.y() >= 0 && p.y() <= 12;
    pressedUp_ = up;
    pressedDown_ = !up;
    inside_ = true;
    // The grab keeps move and release events coming when the pointer leaves.
    grabMouse();
    Step(up ? 1 : -1);
    // The first repeat comes after 500 ms; the timer handler then shortens it to 100.
    SetTimer(up ? kUpTimer : kDownTimer, 500);
    update();
}

// Leaving pauses stepping and the pressed image without ending the press.
void CCarrySpin::mouseMoveEvent(QMouseEvent *e) {
    const bool in = rect().contains(e->position().toPoint());
    if (in != inside_) {
        inside_ = in;
        update();
    }
}

// Both timers are killed whichever half was held.
void CCarrySpin::mouseReleaseEvent(QMouseEvent *) {
    releaseMouse();
    KillTimer(kUpTimer);
    KillTimer(kDownTimer);
    pressedUp_ = pressedDown_ = false;
    update();
    // End of scroll (8) with the number in the high word, naming this spinner.
    if (dialog_) dialog_->Post(kWmHScroll, static_cast<intptr_t>((Value() << 16) | 8), reinterpret_cast<intptr_t>(this));
}

// The pressed cell shows only while the pointer is still inside.
void CCarrySpin::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QPixmap strip = ProgramBitmap(bitmap_);
    p.drawPixmap(0, 0, strip, (pressedUp_ && inside_) ? 30 : 0, 0, 15, 12);
    p.drawPixmap(15, 0, strip, (pressedDown_ && inside_) ? 45 : 15, 0, 15, 12);
}

// --------------------------------------------------- multi-line edit ----

CBalloonMultiEdit::CBalloonMultiEdit(QWidget *parent) : QPlainTextEdit(parent) {
    // Tab moves focus instead of typing a tab; lines wrap at the widget's width, so no horizontal
    // scrolling is needed.
    setFont(BalloonFont());
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = palette();
    pal.setBrush(QPalette::Base, QBrush(ProgramBitmap(941)));
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
}

// "a\nb" becomes "a\r\nb" before the Big5 conversion; a character Big5 cannot hold makes the
// result empty.
std::string CBalloonMultiEdit::Big5Text() const {
    std::string big5;
    if (!FromQString(toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")), &big5)) return {};
    return big5;
}

// CR LF becomes LF for the editor; the cursor is then put at the end.
void CBalloonMultiEdit::SetBig5Text(const std::string &big5) {
    setPlainText(ToQString(big5).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    moveCursor(QTextCursor::End);
}

// Plain Enter is ignored so it reaches the balloon. Ctrl+Enter inserts a break only with breaks
// on; otherwise it is swallowed.
void CBalloonMultiEdit::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (e->modifiers() & Qt::ControlModifier) {
            if (breaks_) insertPlainText(QStringLiteral("\n"));
        }
        else e->ignore();  // the balloon's Enter
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

// -------------------------------------------------------- drop frame ----

CDropFrame::CDropFrame(QWidget *parent, MessageTarget *dialog, int id) : QFrame(parent), dialog_(dialog), id_(id) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAcceptDrops(true);
}

// Drags without URLs are refused on entering and on moving.
void CDropFrame::dragEnterEvent(QDragEnterEvent *e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void CDropFrame::dragMoveEvent(QDragMoveEvent *e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

// Each drop replaces the links of the one before it.
void CDropFrame::dropEvent(QDropEvent *e) {
    if (!e->mimeData()->hasUrls()) return;
    dropped_ = e->mimeData()->urls();
    e->acceptProposedAction();
    if (dialog_) dialog_->Post(kMsgStaticNotice, id_, 0);
}

// --------------------------------------------------------- drop-down ----

CBalloonDropDown::CBalloonDropDown(QWidget *parent, const std::string &big5_items) : QComboBox(parent) {
    // Every face and text role is set, so the drop-down shows the balloons' yellow and black.
    setFont(BalloonFont());
    // Plain colours: the styles shade a drop-down's face from its colour.
    QPalette pal = palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        pal.setColor(role, kBalloonTextBack);
    pal.setColor(QPalette::Highlight, kBalloonChoiceBack);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, QPalette::HighlightedText})
        pal.setColor(role, Qt::black);
    setPalette(pal);
    // Items are split at LF, empty lines skipped; no item is selected until the user picks one.
    for (const QString &item : ToQString(big5_items).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) addItem(item);
    setCurrentIndex(-1);
}

// ------------------------------------------------------------ list ----

class BalloonListDelegate : public QStyledItemDelegate {
public:
    // Reads the list's private vectors through friendship.
    explicit BalloonListDelegate(CBalloonList *list) : QStyledItemDelegate(list), list_(list) {}
    // The row's rectangle arrives moved left by the horizontal shift; what
    // the list shows of it is cut on character boundaries.
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override {
        // The row's slot comes from its UserRole data; a slot out of range draws nothing, not even
        // the background.
        const int slot = index.data(Qt::UserRole).toInt();
        if (slot < 0 || slot >= static_cast<int>(list_->texts_.size())) return;
        const bool selected = opt.state & QStyle::State_Selected;
        p->fillRect(opt.rect, QBrush(ProgramBitmap(selected ? 961 : 962)));
        p->setFont(BalloonFont());
        p->setPen(list_->colours_[slot]);
        // Each part's x is shifted by the row's left edge; WholeCharactersWithin gets the
        // viewport's right edge and returns the text and x to draw, and an empty run is skipped.
        const int visibleRight = list_->viewport()->width();
        for (const auto &[x, part] : list_->DrawnParts(index.row(), opt.rect.width())) {
            const TextRun run = WholeCharactersWithin(part, opt.rect.left() + x, 0, visibleRight, BalloonFaceMeasurer());
            if (!run.text.empty())
                DrawBig5(*p, run.x, opt.rect.top(), run.text, true, selected ? kBalloonChoiceBack : kBalloonTextBack);
        }
    }
    // Every row is as wide as the widest (at least the client width), so a
    // long row gives the list its horizontal scrollbar.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override {
        // The row height is one line of the balloon font.
        return {std::max(list_->viewport()->width(), list_->extent_), QFontMetrics(BalloonFont()).height()};
    }

private:
    CBalloonList *list_;
};

// The delegate paints every row; horizontal scrolling moves per pixel, one line height per step.
CBalloonList::CBalloonList(QWidget *parent, bool sorted) : QListWidget(parent), sorted_(sorted) {
    setItemDelegate(new BalloonListDelegate(this));
    setFont(BalloonFont());
    setFrameShape(QFrame::NoFrame);
    QPalette pal = palette();
    pal.setBrush(QPalette::Base, QBrush(ProgramBitmap(962)));
    setPalette(pal);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalScrollBar()->setSingleStep(QFontMetrics(BalloonFont()).height());
    hide();  // until the first item comes
}

// The slot is the order of adding, not the row. Sorted insertion goes after every row whose bytes
// compare less or equal, so equal texts keep their order: rows "a", "c" take "b" at row 1.
int CBalloonList::AddItem(const std::string &big5, QColor colour, int *widest) {
    if (static_cast<int>(texts_.size()) >= kMaxItems) return -1;
    const int slot = static_cast<int>(texts_.size());
    texts_.push_back(big5);
    colours_.push_back(colour);
    // -1 until SetItemValue gives the slot a number.
    values_.push_back(-1);
    int row = count();
    if (sorted_) {
        row = 0;
        while (row < count() && GetItemText(row) <= big5) ++row;
    }
    auto *item = new QListWidgetItem;
    item->setData(Qt::UserRole, slot);
    insertItem(row, item);
    Widen(big5);
    if (widest) {
        const QFontMetrics fm(BalloonFont());
        int w;
        // Without tabs the whole text is measured; with tabs, the first stop plus the second
        // column's width (stop 120 and an 80-wide column give 200; a text with no tab gives 120).
        if (tabs_.empty()) {
            w = fm.horizontalAdvance(ToQString(big5));
        } else {
            const size_t tab = big5.find('\t');
            const std::string second = tab == std::string::npos ? "" : big5.substr(tab + 1, big5.find('\t', tab + 1) - tab - 1);
            w = tabs_[0] + fm.horizontalAdvance(ToQString(second));
        }
        *widest = std::max(*widest, w);
    }
    // The list was hidden in the constructor; the first item shows it.
    show();
    return slot;
}

// Text is looked up through the row's slot, so it follows the item after sorted insertion.
std::string CBalloonList::GetItemText(int row) const {
    const QListWidgetItem *it = item(row);
    if (!it) return {};
    const int slot = it->data(Qt::UserRole).toInt();
    return slot >= 0 && slot < static_cast<int>(texts_.size()) ? texts_[slot] : std::string();
}

void CBalloonList::SetItemValue(int slot, int value) {
    if (slot >= 0 && slot < static_cast<int>(values_.size())) values_[slot] = value;
}

int CBalloonList::ItemValue(int row) const {
    const QListWidgetItem *it = item(row);
    if (!it) return -1;
    const int slot = it->data(Qt::UserRole).toInt();
    return slot >= 0 && slot < static_cast<int>(values_.size()) ? values_[slot] : -1;
}

// At most 100 stops are kept; the extent is rebuilt from every text with the new columns.
void CBalloonList::SetTabStops(const std::vector<int> &stops) {
    tabs_.assign(stops.begin(), stops.begin() + std::min<size_t>(stops.size(), 100));
    extent_ = 0;
    for (const std::string &t : texts_) Widen(t);
}

// Measured at unlimited width so every column counts; rows are laid out again only when the extent
// grew, since each row's width follows it.
void CBalloonList::Widen(const std::string &text) {
    const QFontMetrics fm(BalloonFont());
    const int before = extent_;
    for (const auto &[x, part] : Parts(text, std::numeric_limits<int>::max()))
        extent_ = std::max(extent_, x + fm.horizontalAdvance(ToQString(part)));
    if (extent_ != before) scheduleDelayedItemsLayout();  // every row's width changes
}

std::vector<std::pair<int, std::string>> CBalloonList::DrawnParts(int row, int width) const {
    return Parts(GetItemText(row), width);
}

// Without stops the text is one part and tabs are drawn as the font shows them. With stops, part k
// starts at stop k - 1, so stops {100} turn "A\tB\tC" into (0, "A") and (100, "B"); "C" is not
// drawn. A column starting at or past the width is left out; the first part always stays.
std::vector<std::pair<int, std::string>> CBalloonList::Parts(const std::string &text, int width) const {
    std::vector<std::pair<int, std::string>> parts;
    if (tabs_.empty()) {
        parts.emplace_back(0, text);
        return parts;
    }
    size_t start = 0;
    for (size_t k = 0; k <= tabs_.size(); ++k) {
        const size_t tab = text.find('\t', start);
        const std::string part = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        const int x = k == 0 ? 0 : tabs_[k - 1];
        if (k > 0 && x >= width) break;
        parts.emplace_back(x, part);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return parts;
}

}  // namespace pemi
