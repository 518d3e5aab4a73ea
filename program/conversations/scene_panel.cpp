/*
 * Shows a scene's lines in a fixed-size panel balloon and drives the scene run one step at a time.
 * Each Advance steps run_ against world_ and repaints for text or a choice; when the run waits on
 * a picture or ends, it posts a command instead, and the picture command ends the balloon with
 * that id. Mouse and keys move the highlighted choice and advance the run, while a 500 ms timer
 * polls a pending wave until the run reports it done.
 */
#include "conversations/scene_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "conversations/balloon_controls.h"
#include "life/protocol.h"
#include "life/scene_player.h"
#include "pemi/qt_bridge.h"

namespace pemi {
namespace {

constexpr int kPendingWaveTimer = 312;
constexpr int kPanelBitmap = 298, kCaretBitmap = 304;
constexpr int kMarginFromEdge = 16;
const QColor kTextBack(255, 255, 206), kChosenBack(214, 222, 255);

}  // namespace

CScenePanel::CScenePanel(int dialog, BalloonHost *host, CSceneRun &run, SceneWorld &world, ScenePlacement placement)
    : CBalloonDialog(dialog, host), run_(run), world_(world), placement_(placement) {
    setMouseTracking(true);
    setProperty("pemiScenePanel", true);
}

// Rows are 25 pixels high and start at y 20: row 2 spans y 70 to 94.
QRect CScenePanel::LineRect(int i) { return QRect(20, 20 + 25 * i, 480, 25); }

void CScenePanel::OnInit() {
    setFixedSize(kWidth, kHeight);
    Advance();
}

void CScenePanel::showEvent(QShowEvent *e) {
    CBalloonDialog::showEvent(e);
    // Centred on the main window; 16 pixels above its bottom edge, or 16
    // below its title bar.
    QWidget *main = Host() ? Host()->HostWindow() : nullptr;
    if (!main) return;
    const QRect frame = main->window()->frameGeometry();
    // The panel's centre lines up with the frame's centre; top placement uses the window's client
    // top, so the panel sits below the title bar.
    const int x = frame.center().x() + 1 - kWidth / 2;
    const int y = placement_ == ScenePlacement::Top ? main->window()->geometry().top() + kMarginFromEdge
                                                     : frame.bottom() + 1 - kMarginFromEdge - kHeight;
    move(x, y);
}

void CScenePanel::Advance() {
    const CSceneRun::Halt halt = run_.Step(world_);
    // The timer is not restarted when it is already running, so repeated steps do not push the
    // poll back.
    if (!run_.PendingWave().empty() && !HasTimer(kPendingWaveTimer)) SetTimer(kPendingWaveTimer, 500);
    // These properties expose the step count and, in choice mode, the number of answers; outside
    // choice mode the answer count is 0.
    setProperty("pemiSceneStep", ++steps_);
    setProperty("pemiSceneAnswers", run_.ChoiceMode() ? static_cast<int>(run_.Lines().size()) : 0);
    switch (halt) {
        case CSceneRun::Halt::Text: update(); break;
        case CSceneRun::Halt::Choice:
            setFocus();
            update();
            break;
        case CSceneRun::Halt::Wait: Post(kWmCommand, scene_result::kPictureSeen, 0); break;
        case CSceneRun::Halt::End: Post(kWmCommand, scene_result::kEnded, 0); break;
    }
}

bool CScenePanel::OnCommand(int id) {
    if (id == scene_result::kPictureSeen) {
        EndWith(id);
        return true;
    }
    if (id == ToInt(Command::SceneStep)) {
        Advance();
        return true;
    }
    return CBalloonDialog::OnCommand(id);
}

void CScenePanel::OnTimer(int id) {
    if (id != kPendingWaveTimer) return;
    KillTimer(kPendingWaveTimer);
    // The timer fires once and is set again only while the run reports the wave still pending.
    if (run_.PendingWaveTick(world_)) SetTimer(kPendingWaveTimer, 500);
}

int CScenePanel::LineAt(const QPoint &p) const {
    for (int i = 0; i < static_cast<int>(run_.Lines().size()); ++i)
        if (LineRect(i).contains(p)) return i;
    return -1;
}

void CScenePanel::mouseMoveEvent(QMouseEvent *e) {
    // Hovering moves the choice only in choice mode, and it repaints only when the line under the
    // pointer differs.
    if (!run_.ChoiceMode()) return;
    const int i = LineAt(e->position().toPoint());
    if (i >= 0 && i != run_.Choice()) {
        run_.SetChoice(i);
        update();
    }
}

void CScenePanel::mousePressEvent(QMouseEvent *e) {
    if (InputBlocked()) return;
    if (run_.ChoiceMode()) {
        const int i = LineAt(e->position().toPoint());
        // A click outside every line keeps the current choice; any click stops the voice and
        // advances.
        if (i >= 0) run_.SetChoice(i);
    }
    world_.StopVoice();
    Advance();
}

void CScenePanel::keyPressEvent(QKeyEvent *e) {
    if (InputBlocked()) return;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Advance(); return;
        case Qt::Key_Escape: EndWith(scene_result::kEnded); return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (run_.ChoiceMode() && !run_.Lines().empty()) {
                const int n = static_cast<int>(run_.Lines().size());
                // Up adds n - 1, a step back modulo n: with three lines, Up from 0 gives 2. With
                // no choice yet, Up starts at 0 and lands on the last line, and Down starts at the
                // last line and lands on the first.
                const int step = e->key() == Qt::Key_Up ? n - 1 : 1;
                const int from = run_.Choice() < 0 ? (e->key() == Qt::Key_Up ? 0 : n - 1) : run_.Choice();
                run_.SetChoice((from + step) % n);
                update();
            }
            return;
        default: QWidget::keyPressEvent(e); return;
    }
}

void CScenePanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawPixmap(QRect(0, 0, kWidth, kHeight), ProgramBitmap(kPanelBitmap));
    const std::vector<std::string> &lines = run_.Lines();
    if (lines.empty()) return;
    p.setFont(BalloonFont());
    p.setPen(Qt::black);
    const QFontMetrics metrics(BalloonFont());
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const QString text = ToQString(lines[static_cast<size_t>(i)]);
        const QRect r = LineRect(i);
        const bool chosen = run_.ChoiceMode() && i == run_.Choice();
        // The background fills only the text's width and one line's height, not the whole row.
        p.fillRect(QRect(r.left(), r.top(), metrics.horizontalAdvance(text), metrics.height()),
                   chosen ? kChosenBack : kTextBack);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
    }
    // The caret shows only while text is on the panel, not a choice.
    if (!run_.ChoiceMode()) p.drawPixmap(kWidth - 44, kHeight - 22, ProgramBitmap(kCaretBitmap));
}

}  // namespace pemi
