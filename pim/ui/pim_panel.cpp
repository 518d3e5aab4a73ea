/*
 * PimPane is the common base of the panel's panes. Each pane sizes itself to the panel, starts
 * hidden and paints its own background bitmap. Repaints are debounced through one single-shot
 * timer. Escape and the close button both end in the library's HidePanel, and Tab is kept inside
 * the pane. PimPanel creates the five panes as its children, all at the same rectangle, and hands
 * each one to WatchUserInput; Panes returns them in a fixed order. WriteState writes the shown
 * panes, and then the library's top dialog, into the transcript.
 */
#include "pim_panel.h"

#include <QKeyEvent>
#include <QPainter>

#include "pemi/big5.h"
#include "pemi/qt_bridge.h"
#include "pemi/transcript.h"
#include "pim_address.h"
#include "pim_bitmaps.h"
#include "pim_calendar.h"
#include "pim_launcher.h"
#include "pim_library.h"
#include "pim_state.h"
#include "pim_todo.h"

namespace pemi::pim {

PimPane::PimPane(QWidget *panel, PimLibrary &lib, const char *name, int background)
    : QWidget(panel), lib_(lib), background_(background) {
    setObjectName(name);
    setGeometry(0, 0, kPaneWidth, kPaneHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(BalloonFont());
    hide();
    // start() on a running single-shot timer restarts it, so a burst of RequestRedraw calls within
    // 250 ms ends in a single update().
    redraw_.setSingleShot(true);
    redraw_.setInterval(250);
    QObject::connect(&redraw_, &QTimer::timeout, this, [this] { update(); });
}

void PimPane::RequestRedraw() { redraw_.start(); }

void PimPane::FocusMain() {
    if (QWidget *main = MainControl()) main->setFocus(Qt::OtherFocusReason);
}

bool PimPane::LibraryOpen() const {
    PimLibrary *lib = PimLibrary::Current();
    // Both must hold. If another library has become current, or the current one's panel is some
    // other widget, a command that resumes after a notice or dialog sees false and stops.
    return lib == &lib_ && lib->Panel() == parentWidget();
}

void PimPane::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The bitmap is requested 11 by 5 pixels larger than the pane, and the pane-sized window
    // starting at (11, 5) is drawn. For 299 by 234 that means a 310 by 239 bitmap, cut exactly to
    // fit.
    p.drawImage(0, 0, PimBitmap(background_, QSize(kPaneWidth + 11, kPaneHeight + 5)), 11, 5, kPaneWidth,
                kPaneHeight);
}

void PimPane::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        lib_.HidePanel();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Tab and Backtab stay inside the pane: its controls in the order they were
// made, round and round.
bool PimPane::focusNextPrevChild(bool next) {
    // A stop takes Tab focus, is visible relative to the pane and is enabled. Widgets with a focus
    // proxy are left out so that one control is not visited twice.
    std::vector<QWidget *> stops;
    for (QWidget *w : findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled() && !w->focusProxy())
            stops.push_back(w);
    // With no stop, false reports that focus did not move.
    if (stops.empty()) return false;
    const auto at = std::find(stops.begin(), stops.end(), focusWidget());
    // When focus is on no stop, the start index is -1 going forward, so the step lands on the
    // first stop, or 0 going back, so it lands on the last.
    long i = at == stops.end() ? (next ? -1 : 0) : at - stops.begin();
    const long n = static_cast<long>(stops.size());
    // Adding n after % keeps the index non-negative for the backward step. For example, n = 4 and
    // i = 0 give (-1 % 4 + 4) % 4 = 3.
    i = ((i + (next ? 1 : -1)) % n + n) % n;
    stops[static_cast<size_t>(i)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

PimBitmapButton *PimPane::AddButton(int id, const char *caption, QPoint at, const char *utf8_tip) {
    return new PimBitmapButton(this, id, caption, QRect(at, QSize(20, 24)), QString::fromUtf8(utf8_tip));
}

void PimPane::AddCloseButton(const char *caption) {
    // The close button is placed at x 270 on the top row, on the same 20 by 24 button size as the
    // others.
    auto *close = AddButton(kCloseButton, caption, {270, 0}, "關閉");
    QObject::connect(close, &QAbstractButton::clicked, this, [this] { lib_.HidePanel(); });
}

PimPanel::PimPanel(QWidget *host, int x, int y, PimLibrary &lib) : QWidget(host) {
    setObjectName("PimPanel");
    setProperty("controlId", 21);
    setGeometry(x, y, kPaneWidth, kPaneHeight);
    setCursor(Qt::ArrowCursor);
    hide();
    month = new MonthViewPane(this, lib);
    day = new DayViewPane(this, lib);
    address = new AddressPane(this, lib);
    todo = new ToDoPane(this, lib);
    launcher = new LauncherPane(this, lib);
    for (PimPane *pane : Panes()) WatchUserInput(pane);
}

std::array<PimPane *, 5> PimPanel::Panes() const { return {month, day, address, todo, launcher}; }

void PimPanel::WriteState() const {
    // A hidden panel writes only "none". The dialog part below still runs either way.
    if (isHidden()) {
        Transcript("pim-state", "none");
    } else {
        for (PimPane *pane : Panes()) {
            if (pane->isHidden()) continue;
            // Each shown pane writes its own state, followed by a pim-focus line. The id is 0 when
            // the pane has no focus widget.
            pane->WriteState();
            // The pane's control that has (or, the window inactive, will have) the keyboard.
            const QWidget *focus = pane->focusWidget();
            Transcript("pim-focus", std::to_string(focus ? ControlId(focus) : 0));
        }
    }
    // The library dialog on top and the control that has the keyboard.
    if (PimLibrary *lib = PimLibrary::Current())
        if (const QDialog *dialog = lib->TopDialog()) {
            const QWidget *focus = dialog->focusWidget();
            // The dialog number comes from its "pemiDialog" property; toInt gives 0 when the
            // property is not set.
            Transcript("pim-dialog-state", std::to_string(dialog->property("pemiDialog").toInt()) + " focus " +
                                               std::to_string(focus ? ControlId(focus) : 0));
            // Every owner list anywhere in the dialog adds its lines after the dialog line.
            for (const PimOwnerList *list : dialog->findChildren<PimOwnerList *>()) WriteListState(list);
        }
}

}  // namespace pemi::pim
