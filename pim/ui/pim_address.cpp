/*
 * Shows the address book one card at a time in a pane with a slider, previous and next buttons, a
 * typed card number and a count. Every route to a card, whether the keys on the card view, the
 * buttons, slider drags or a typed number, ends in ShowCard. ShowCard alone redraws the view,
 * stores the position as the library's address selection and moves the slider with the silent
 * SetRange/SetPosition, so showing a card never fires the slider's onMoved again. New, edit and
 * delete each let the host take the command first; delete then commits the store to disk.
 */
#include "pim_address.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

#include "PemiPim.h"
#include "pemi/qt_bridge.h"
#include "pemi/transcript.h"
#include "pim_bitmaps.h"
#include "pim_dialogs.h"
#include "pim_library.h"
#include "pim_state.h"

namespace pemi::pim {
namespace {

// Control ids for this pane's own controls; the tests find the number edit, count label and right
// button by these values.
enum AddressControl { kCardView = 1081, kSlider = 1043, kLeft = 1084, kRight = 1085, kNumber = 1021, kCount = 1079 };

}  // namespace

// ---- the slider --------------------------------------------------------------------------

CardSlider::CardSlider(QWidget *parent, int id, QRect where) : QWidget(parent) {
    // The id makes the slider findable by control lookup. Strong focus lets it take keys after a
    // click or a tab.
    SetControlId(this, id);
    setGeometry(where);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QString::fromUtf8("名片位置"));
}

void CardSlider::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    // A maximum below the minimum collapses the range to one value, and the position is re-clamped
    // into the new range. This and SetPosition never call onMoved.
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
    update();
}

void CardSlider::SetPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    update();
}

int CardSlider::ThumbX() const { return SliderThumbX(position_, minimum_, maximum_); }

// Draws the track and then the thumb at ThumbX, adding a dotted frame when the slider has focus.
void CardSlider::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(0, 0, PimBitmap(198, QSize(248, 13)));
    p.drawImage(ThumbX(), 1, PimBitmap(199, QSize(10, 11)));
    if (hasFocus()) {
        p.setPen(QPen(QColor(0x40, 0x30, 0x38), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// The only path that notifies onMoved. It clamps first and stays silent when the position does not
// change, so repeated drags over the same value show the card once.
void CardSlider::MoveTo(int position) {
    position = std::clamp(position, minimum_, maximum_);
    if (position == position_) return;
    position_ = position;
    update();
    if (onMoved) onMoved(position_);
}

void CardSlider::mousePressEvent(QMouseEvent *e) {
    setFocus(Qt::MouseFocusReason);
    // A press is handled like a drag, so a click jumps the thumb straight under the pointer.
    mouseMoveEvent(e);
}

void CardSlider::mouseMoveEvent(QMouseEvent *e) {
    // Does nothing when the range holds a single value, as with one card or none.
    if (!(e->buttons() & Qt::LeftButton) || maximum_ <= minimum_) return;
    // The thumb's middle follows the pointer.
    const int x = static_cast<int>(e->position().x()) - 4 - 5;
    // Maps the pointer over a 230-pixel travel, rounding to the nearest position. Example with
    // five cards (0..4): at x 245, (236*4+115)/230 = 4, the last card. At x 3 the result is 0.
    // Values past either end are clamped in MoveTo.
    MoveTo(minimum_ + (x * (maximum_ - minimum_) + 115) / 230);
}

void CardSlider::keyPressEvent(QKeyEvent *e) {
    switch (e->key()) {
        case Qt::Key_Left: MoveTo(position_ - 1); break;
        case Qt::Key_Right: MoveTo(position_ + 1); break;
        case Qt::Key_Home: MoveTo(minimum_); break;
        case Qt::Key_End: MoveTo(maximum_); break;
        // Other keys are ignored, so the parent can handle them.
        default: e->ignore();
    }
}

// ---- the pane -----------------------------------------------------------------------------

AddressPane::AddressPane(QWidget *panel, PimLibrary &lib) : PimPane(panel, lib, "address", 139) {
    number_ = new PimNumberEdit(this, kNumber, QRect(127, 6, 20, 11), 4);
    number_->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; padding: 0; }"));
    number_->setAccessibleName(QString::fromUtf8("名片號碼"));
    count_ = new QLabel(this);
    SetControlId(count_, kCount);
    count_->setGeometry(147, 6, 22, 11);
    auto *search = AddButton(kSearchButton, "SEARCH", {170, 0}, "從通訊錄檢索");
    auto *add = AddButton(kNewButton, "AD_NEW", {194, 0}, "新增名片");
    auto *edit = AddButton(kEditButton, "AD_EDIT", {220, 0}, "修改名片");
    auto *del = AddButton(kDeleteButton, "AD_DEL", {245, 0}, "刪除名片");
    AddCloseButton("AD_CLOS");
    auto *left = new PimBitmapButton(this, kLeft, "LEFT", QRect(8, 25, 15, 12), QString::fromUtf8("上一張"));
    slider_ = new CardSlider(this, kSlider, QRect(25, 25, 248, 13));
    auto *right = new PimBitmapButton(this, kRight, "RIGHT", QRect(275, 25, 15, 12), QString::fromUtf8("下一張"));
    PimOwnerList::Look look;
    look.brush = 190;
    look.background = QColor(0xFF, 0xFF, 0xCE);  // 0xCEFFFF
    look.tab_stops = {80};
    // Lines in the card view are not selectable, so a click picks no single line and actions apply
    // to the whole card shown.
    look.selectable = false;
    view_ = new PimOwnerList(this, kCardView, QRect(15, 42, 274, 185), look);
    view_->setObjectName("cardview");
    view_->setAccessibleName(QString::fromUtf8("名片"));

    connect(search, &QAbstractButton::clicked, this, [this] { RunAddressSearchDialog(lib_); });
    connect(add, &QAbstractButton::clicked, this, [this] { NewCard(); });
    connect(edit, &QAbstractButton::clicked, this, [this] { EditCard(); });
    connect(del, &QAbstractButton::clicked, this, [this] { DeleteCard(); });
    connect(left, &QAbstractButton::clicked, this, [this] { ShowCard(slider_->Position() - 1); });
    connect(right, &QAbstractButton::clicked, this, [this] { ShowCard(slider_->Position() + 1); });
    slider_->onMoved = [this](int position) { ShowCard(position); };
    // Opening any line edits the card shown, whatever the line's index.
    view_->onOpened = [this](int) { EditCard(); };
    view_->onDeleteKey = [this] { DeleteCard(); };
    view_->onInsertKey = [this] { NewCard(); };
    // Returns true for the keys it handles. Steps beyond either end reach ShowCard out of range
    // and do nothing, and End with no cards asks for position -1.
    view_->onKey = [this](int key) {
        const int count = lib_.Store().CardCount();
        switch (key) {
            case Qt::Key_Left: ShowCard(slider_->Position() - 1); return true;
            case Qt::Key_Right: ShowCard(slider_->Position() + 1); return true;
            case Qt::Key_Home: ShowCard(0); return true;
            case Qt::Key_End: ShowCard(count - 1); return true;
            default: return false;
        }
    };
    // A typed number shows that card, clamped to the cards there are.
    connect(number_, &QLineEdit::textEdited, this, [this] {
        // Acts only when the text parses as a number.
        if (const TypedNumber n = number_->Value())
            ShowCard(CardPositionForNumber(*n, lib_.Store().CardCount()), true);
    });
    // When the edit is left, it is redrawn from the stored selection, so it shows the real number
    // of the card on view.
    connect(number_, &QLineEdit::editingFinished, this, [this] { ShowCard(lib_.AddressSelection(), true); });
    ShowCard(0, true);
}

void AddressPane::Refresh() { ShowCard(lib_.AddressSelection(), true); }

// With no cards, everything is reset and shown_ becomes -1; the library's address selection is
// left as it was. Otherwise out-of-range positions are ignored rather than clamped. The card
// already on view is redrawn only when refresh is set.
void AddressPane::ShowCard(int position, bool refresh) {
    const int count = lib_.Store().CardCount();
    if (count == 0) {
        shown_ = -1;
        view_->SetLines({});
        slider_->SetRange(0, 0);
        slider_->SetPosition(0);
        number_->setText(QStringLiteral("0"));
        count_->setText(QStringLiteral("/ 0"));
        return;
    }
    if (position < 0 || position >= count || (position == shown_ && !refresh)) return;
    std::vector<PimOwnerList::Line> lines;
    for (std::string &text : CardViewLines(lib_.Store().Card(position))) lines.push_back({std::move(text)});
    view_->SetLines(std::move(lines));
    shown_ = position;
    lib_.AddressSelection() = position;
    slider_->SetRange(0, count - 1);
    slider_->SetPosition(position);
    count_->setText(QStringLiteral("/%1").arg(count));
    // The number edit counts from 1 while positions count from 0.
    number_->SetValue(position + 1);
}

void AddressPane::NewCard() {
    if (lib_.HostRunsCommand(PIM_ACTION_NEW_CARD) || !LibraryOpen()) return;
    // Passing -1 asks the dialog for a new card.
    RunCardDialog(lib_, -1);
}

void AddressPane::EditCard() {
    // With no card on view, this returns before the host is asked, so no notice goes out.
    if (shown_ < 0 || shown_ >= lib_.Store().CardCount()) return;
    const int id = lib_.Store().Card(shown_).id;
    if (lib_.HostRunsCommand(PIM_ACTION_EDIT_CARD) || !LibraryOpen()) return;
    RunCardDialog(lib_, id);
}

void AddressPane::DeleteCard() {
    if (shown_ < 0 || shown_ >= lib_.Store().CardCount()) return;
    const int id = lib_.Store().Card(shown_).id;
    if (lib_.HostRunsCommand(PIM_ACTION_DELETE_CARD) || !LibraryOpen()) return;
    // A delete that fails leaves the view and the file as they are.
    if (!lib_.Store().DeleteCard(id)) return;
    lib_.RefreshAddress();  // the card now at the same position, or the last
    // The file is written only after the view has been refreshed from the changed store.
    lib_.Commit();
}

void AddressPane::WriteState() const {
    const int count = lib_.Store().CardCount();
    // Writes the 1-based card number over the count and the thumb's x; with no cards the number is
    // 0.
    Transcript("pim-state", "address " + std::to_string(shown_ + 1) + "/" + std::to_string(count) + " thumb " +
                                std::to_string(slider_->ThumbX()));
    WriteListState(view_);
}

}  // namespace pemi::pim
