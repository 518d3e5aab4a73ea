// The address book: one card at a time, paged with LEFT and RIGHT, the
// slider or the card number; new, edit and delete through the host when it
// takes them, else the library's card dialog; the address search.
#pragma once

#include <functional>

#include "pim_panel.h"

class QLabel;

namespace pemi::pim {

// The slider over the card view: bitmap 198 with the thumb 199 at the
// card's place.  Dragging or clicking it, or Left, Right, Home and End,
// move it.
class CardSlider : public QWidget {
    Q_OBJECT
public:
    CardSlider(QWidget *parent, int id, QRect where);
    void SetRange(int minimum, int maximum);
    void SetPosition(int position);
    int Position() const { return position_; }
    int ThumbX() const;
    std::function<void(int position)> onMoved;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void MoveTo(int position);
    int minimum_ = 0, maximum_ = 0, position_ = 0;
};

class AddressPane : public PimPane {
    Q_OBJECT
public:
    AddressPane(QWidget *panel, PimLibrary &lib);
    // Shows the library's selected card again.
    void Refresh() override;
    void WriteState() const override;
    PimOwnerList *CardView() const { return view_; }
    CardSlider *Slider() const { return slider_; }

protected:
    QWidget *MainControl() const override { return view_; }

private:
    // The show step: card `position` (0-based) with its fields, slider,
    // number and count; nothing for a position outside the book.
    void ShowCard(int position, bool refresh = false);
    void NewCard();
    void EditCard();
    void DeleteCard();

    PimOwnerList *view_;
    CardSlider *slider_;
    PimNumberEdit *number_;
    QLabel *count_;
    int shown_ = -1;
};

}  // namespace pemi::pim
