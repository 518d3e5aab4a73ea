/*
 * Shows a frameless modal speech balloon built from a dialog template and runs it in its own event
 * loop until `EndWith` sets the result. On opening, the line for static 1140 is looked up through
 * the host, laid out, grown if needed and centred over the host window. Host commands and timers
 * arrive through `HandleMessage`. The timers drive a voice sequence (first voice, second voice, a
 * retry while she is busy, then her gesture), an idle and bedtime watch, and the restoring of
 * complaint text. A balloon opened with an owner blocks that owner's input and pauses its idle
 * watch until `Finish` releases it. The derived balloons are a self-closing line, a past-date
 * question and the late-evening idle question.
 */
#include "conversations/balloon_dialog.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "PemiPim.h"
#include "character/daily_cycle.h"
#include "conversations/balloon_controls.h"
#include "life/protocol.h"
#include "pemi/big5.h"
#include "pemi/clock.h"
#include "pemi/qt_bridge.h"
#include "pemi/random.h"
#include "pemi/transcript.h"
#include "presentation/balloon_text.h"

namespace pemi {
namespace {

// Timers of the balloon window.
constexpr int kVoiceTimer = 271, kSecondVoiceTimer = 2271, kBusyVoiceTimer = 3271;
constexpr int kIdleTimer = 1271;
// A line balloon's timers follow its template: 242, 1242, 2242 (316, ...).
constexpr int kLineAutoClose = 1000, kLineCap = 2000;
constexpr int kIdleQuestionTimer = 307;
constexpr int kComplaintTimer = 1999;

// Commands of the balloons.
constexpr int kCmdShow = ToInt(Command::BalloonShow), kCmdShowToo = ToInt(Command::BalloonShowToo);
constexpr int kCmdHide = ToInt(Command::BalloonHide), kCmdHideToo = ToInt(Command::BalloonHideToo);
constexpr int kCmdStartIdle = ToInt(Command::BalloonStartIdle), kCmdStopIdle = ToInt(Command::BalloonStopIdle);
constexpr int kCmdCloseAll = ToInt(Command::CloseAll), kCmdGesture = ToInt(Command::AnimationRequest);
constexpr int kCmdLetter = ToInt(Command::Letter), kCmdFarewell = ToInt(Command::Farewell);
constexpr int kReqReaction = ToInt(Request::Reaction), kReqActivity = ToInt(Request::UserActivity);

// The answer buttons: pills whenever a balloon has one of these ids.
constexpr int kAnswerButtons[] = {1104, 1187, 1188, 1092, 1196, 1100, 1105, 1198, 1199, 1194, 1107,
                                  1108, 1109, 1110, 1166, 1164, 1165, 1167, 1102, 1121, 1103, 1104,
                                  1120, 1007, 1006, 1009, 1011, 1013, 2,    1,    1193, 1170, 1172,
                                  1177, 1176, 1010, 1197, 1189, 1014, 1003, 1188};

// "[07V]-A": a code that carries its own key.
bool InlineKey(const std::string &code, std::string *bare, std::string *key) {
    // A code matches only with ']' at index 4 and '-' at index 5, so "[07V]-A" gives bare "[07V]"
    // and key "A", and "[07V]-" gives an empty key; any other shape returns false and leaves both
    // outputs untouched.
    if (code.size() < 6 || code[0] != '[' || code[4] != ']' || code[5] != '-') return false;
    *bare = code.substr(0, 5);
    *key = code.substr(6);
    return true;
}

// A function-local static shared by every balloon and built on first use. RunModal appends a
// balloon once it is placed and erases it when its loop ends, so a nested balloon always follows
// the one that opened it.
std::vector<CBalloonDialog *> &RunningList() {
    static std::vector<CBalloonDialog *> list;
    return list;
}

}  // namespace

const std::vector<CBalloonDialog *> &CBalloonDialog::Running() { return RunningList(); }

// The parent is the host window when a view is given, otherwise none. A resource id without a
// template leaves the balloon with no controls and a null text_.
CBalloonDialog::CBalloonDialog(int resource_id, BalloonHost *view, CBalloonDialog *owner, std::string line_code,
                               std::string first_voice, std::string second_voice,
                               std::optional<std::string> line_key)
    : QDialog(view ? view->HostWindow() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      owner_(owner),
      view_(view),
      firstVoice_(std::move(first_voice)),
      secondVoice_(std::move(second_voice)),
      resourceId_(resource_id),
      lineCode_(std::move(line_code)),
      lineKey_(std::move(line_key)) {
    setModal(true);
    setFont(BalloonFont());
    setAttribute(Qt::WA_InputMethodEnabled);
    if (const DialogTemplate *t = FindDialogTemplate(resource_id)) Build(*t);
    if (owner_) {
        // A nested balloon: its owner waits and its idle watch pauses.
        owner_->inputBlocked_ = true;
        // Finish undoes both steps: it clears the owner's inputBlocked_ and posts kCmdStartIdle
        // back to it.
        owner_->Post(kWmCommand, kCmdStopIdle, 0);
    }
}

// Finish is guarded by finished_, so after RunModal has finished this does nothing; a balloon that
// was never run still releases its owner and host here.
CBalloonDialog::~CBalloonDialog() { Finish(); }

void CBalloonDialog::Build(const DialogTemplate &t) {
    // The template's size is in dialog units; the controls below are converted the same way.
    resize(DluToPixelsX(t.cx), DluToPixelsY(t.cy));
    for (const ControlTemplate &c : t.controls) {
        const std::string caption = Big5(c.caption);
        QWidget *w = MakeControl(c, caption);
        w->setGeometry(DluToPixelsX(c.x), DluToPixelsY(c.y), DluToPixelsX(c.cx), DluToPixelsY(c.cy));
        w->setProperty("pemiId", c.id);
        if (c.style & kStyleHidden) w->hide();
        if (c.style & kStyleDisabled) w->setEnabled(false);
        controls_[c.id] = w;
        order_.push_back(c.id);
        // Her line lives in this static; LookUpLine, FitLine and Complain work only through text_,
        // and RunModal skips the lookup when the template has no such static.
        if (c.id == 1140 && c.cls == ControlClass::Static) text_ = static_cast<CBalloonText *>(w);
    }
    // Answer buttons are 28 pixels high, whatever the template says.
    for (int id : kAnswerButtons) {
        auto it = controls_.find(id);
        // Ids missing from this template are skipped, and so are ids already taken; the list names
        // 1104 and 1188 twice, so the find check makes each id enter answerButtons_ once, in list
        // order.
        if (it == controls_.end() || std::find(answerButtons_.begin(), answerButtons_.end(), id) != answerButtons_.end())
            continue;
        QWidget *b = it->second;
        if (b->height() != 28) b->setGeometry(b->x(), b->y(), b->width(), 28);
        answerButtons_.push_back(id);
    }
    // Pill buttons outside the answer list get the same 28-pixel height.
    for (auto &[id, w] : controls_) {
        if (auto *pill = qobject_cast<CPillButton *>(w); pill && pill->height() != 28)
            pill->setGeometry(pill->x(), pill->y(), pill->width(), 28);
    }
    // Keyboard focus starts in the first field, else on the first answer.
    for (const ControlTemplate &c : t.controls) {
        // Only edits are considered; when none is both enabled and visible, no focus is set here.
        QWidget *w = controls_[c.id];
        if (c.cls == ControlClass::Edit && w->isEnabled() && !(c.style & kStyleHidden)) {
            w->setFocus();
            break;
        }
    }
}

void CBalloonDialog::Complain(const std::string &big5) {
    if (!text_) return;
    // Only the first complaint saves the text, so a second complaint within the 3 seconds still
    // restores her real line and not the earlier complaint.
    if (complaintBackup_.empty()) complaintBackup_ = text_->Text();
    text_->SetText(big5, false);
    TranscriptBig5("refused", big5);
    SetTimer(kComplaintTimer, 3000);
}

void CBalloonDialog::ShowItemText(int id, const std::string &big5) {
    auto *field = qobject_cast<CBalloonText *>(Control(id));
    if (!field) return;
    const std::string text = WrapToWidth(big5, field->width(), BalloonFaceMeasurer());
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // Each line takes 12 pixels plus 4 of margin; three lines need 40, so a 24-pixel field grows
    // by 16. Every control and spinner whose top is at or below the field's old bottom moves down
    // 16, and the balloon grows 16.
    const int need = lines * 12 + 4;
    if (need > field->height()) {
        const int grow = need - field->height(), below = field->y() + field->height();
        for (auto &[other, w] : controls_)
            if (w != field && w->y() >= below) w->move(w->x(), w->y() + grow);
        for (auto &[spin, s] : spinners_)
            if (s->y() >= below) s->move(s->x(), s->y() + grow);
        field->resize(field->width(), need);
        resize(width(), height() + grow);
    }
    field->SetText(text, lines > 1);
    // The transcript copy keeps the unwrapped text with CR and LF turned into spaces, so it stays
    // on one line.
    itemShown_ = big5;
    for (char &c : itemShown_)
        if (c == '\r' || c == '\n') c = ' ';
}

// ---------------------------------------------------------- running ----

int CBalloonDialog::RunModal(bool detached) {
    // A non-detached balloon opened while the host dismisses its balloons is never shown: it is
    // marked closed by the program and returns 2, and Finish still releases its owner.
    if (!detached && view_ && view_->Dismissing()) {
        closedByProgram_ = true;
        Finish();
        return 2;
    }
    // Set before InitBalloon because it decides whether the host registers the balloon, and later
    // whether IdleTick may post CloseAll.
    detached_ = detached;
    InitBalloon();
    OnInit();
    // InitBalloon or OnInit may already have called EndWith, which leaves result_ as that call set
    // it.
    if (ended_) {  // decided during initialisation
        Finish();
        return result_;
    }
    Place();
    // Only a top-level balloon turns the view's input off; Finish turns it back on. Nested
    // balloons leave that to their outermost owner.
    if (!owner_ && view_) view_->SetViewInput(false);
    TranscribeOpening();
    RunningList().push_back(this);
    // A loop of its own rather than exec(): a balloon steps aside (hides)
    // while a nested one asks, and comes back; only EndWith ends its run.
    show();
    // show() may already have ended the balloon. At that point loop_ was still null, so EndWith
    // had no loop to exit, and starting one now would never return.
    if (!ended_) {
        QEventLoop loop;
        // EndWith exits the loop through loop_. It is reset afterwards so that a later EndWith
        // does not reach the destroyed local loop.
        loop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    hide();
    std::erase(RunningList(), this);
    Finish();
    return result_;
}

void CBalloonDialog::InitBalloon() {
    // The first paintEvent sees this flag and starts the voice through FirstPaint, so speech
    // begins only once the balloon is drawn.
    firstPaintPending_ = true;
    if (text_) LookUpLine();
    if (!detached_ && view_) view_->AddOpenBalloon(this);
    voiceFailed_ = false;
    // -1 means "not counting"; IdleTick ignores idle time until StartIdleWatch records a start
    // minute.
    idleStart_ = -1;
    if (idleWatchEnabled_) StartIdleWatch();
}

void CBalloonDialog::LookUpLine() {
    // Starts from the template caption of static 1140, which is what gets shown if no lookup is
    // made.
    std::string line = text_->Text();
    // Lookup order: a key carried in the code, then the creator's lineKey_, then the host's
    // mood-based lookup. Any miss shows the code itself as the text, with no voice. Without a view
    // the result is nullopt and the caption stays as it is.
    auto lookUp = [&](const std::string &code) -> std::optional<SpokenLine> {
        if (!view_) return std::nullopt;
        std::string bare, key;
        if (InlineKey(code, &bare, &key)) {
            auto found = view_->LookUpLineExact(bare, key);
            if (!found) {
                SpokenLine s;
                s.text = code;
                return s;
            }
            return found;
        }
        if (lineKey_) {
            auto found = view_->LookUpLineExact(code, *lineKey_);
            if (!found) {
                SpokenLine s;
                s.text = code;
                return s;
            }
            return found;
        }
        SpokenLine s = view_->LookUpLine(code);
        if (s.text.empty()) s.text = code;
        return s;
    };
    std::optional<SpokenLine> chosen;
    if (!lineCode_.empty()) chosen = lookUp(lineCode_);
    else if (!line.empty()) chosen = lookUp(templateCode_ = line);
    if (chosen) {
        line = chosen->text;
        // A first voice given by the creator takes precedence over the line's own voice.
        if (firstVoice_.empty()) firstVoice_ = chosen->voice;
        // A reaction of 0 or more is posted at once; reactionShown_ then makes the voice steps
        // post one gesture after the speech.
        if (chosen->reaction >= 0 && view_) {
            view_->HostTarget()->Post(kWmPemiRequest, kReqReaction, chosen->reaction);
            reactionShown_ = true;
        }
        // Sent as the reaction when a top-level balloon finishes; it stays -1 when no line was
        // found.
        idleExpression_ = chosen->idle;
    }
    FitLine(line);
}

void CBalloonDialog::FitLine(const std::string &line) {
    shownLine_ = line;
    BalloonLayout layout = LayoutBalloonText(line, BalloonFaceMeasurer());
    const QRect field = text_->geometry();
    std::optional<Rect> parent;
    // Qt's right and bottom edges are inclusive, so +1 turns them into the exclusive edges that
    // Rect uses.
    if (QWidget *main = view_ ? view_->HostWindow() : nullptr) {
        const QRect f = main->window()->frameGeometry();
        parent = Rect{f.left(), f.top(), f.right() + 1, f.bottom() + 1};
    }
    // Where the balloon would stand before growing: over the main window.
    QRect here(QPoint(0, 0), size());
    if (parent) here.moveCenter(QPoint((parent->left + parent->right) / 2, (parent->top + parent->bottom) / 2));
    BalloonGrowth g = PlanBalloonGrowth({here.left(), here.top(), here.right() + 1, here.bottom() + 1},
                                        {field.left(), field.top(), field.right() + 1, field.bottom() + 1},
                                        layout.size, parent);
    // When the layout needs more room, the balloon takes its planned rectangle, every other
    // control is shifted by the same plan, and the field takes its new rectangle. grown_ then
    // keeps Place from moving it again.
    if (g.grown) {
        grown_ = true;
        setGeometry(g.balloon.left, g.balloon.top, g.balloon.Width(), g.balloon.Height());
        for (auto &[id, w] : controls_) {
            if (w == text_) continue;
            const Rect moved = g.Moved({w->x(), w->y(), w->x() + w->width(), w->y() + w->height()});
            w->move(moved.left, moved.top);
        }
        text_->setGeometry(g.field.left, g.field.top, g.field.Width(), g.field.Height());
    }
    text_->SetText(layout.text, layout.multiLine);
}

void CBalloonDialog::Place() {
    // A grown balloon was already centred by FitLine.
    if (grown_) return;  // already centred over the main window
    QRect area;
    if (QScreen *s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    QWidget *main = view_ ? view_->HostWindow() : nullptr;
    QPoint centre;
    // The centre comes from the main window only when it is visible and not minimised; otherwise
    // the primary screen's available area is used.
    if (main && main->window()->isVisible() && !main->window()->isMinimized()) centre = main->window()->frameGeometry().center();
    else centre = area.center();
    QRect r(QPoint(0, 0), size());
    r.moveCenter(centre);
    if (!area.isEmpty()) {
        // The balloon is kept inside the available area. With area left 0, right 1919 and a
        // balloon 400 wide, left is clamped to 0..1519. The max pins a balloon wider than the area
        // to its left edge.
        r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width())));
        r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height())));
    }
    move(r.topLeft());
}

void CBalloonDialog::EndWith(int result) {
    // EndWith may run before the loop exists, for example from OnInit; ended_ then stops RunModal
    // from starting the loop.
    if (view_) view_->StopVoice();
    result_ = result;
    ended_ = true;
    Transcript("balloon-closed", std::to_string(resourceId_) + " " + std::to_string(result));
    hide();
    if (loop_) loop_->exit(result);
}

void CBalloonDialog::CloseByProgram() {
    // Unlike Escape, which also ends with 2, this marks the end as the program's own.
    closedByProgram_ = true;
    EndWith(2);
}

void CBalloonDialog::Finish() {
    // This may run twice, from RunModal and from the destructor; finished_ makes the release
    // happen once.
    if (finished_) return;
    finished_ = true;
    // Only the base voice and idle timers are stopped here.
    KillTimer(kVoiceTimer);
    KillTimer(kSecondVoiceTimer);
    KillTimer(kBusyVoiceTimer);
    KillTimer(kIdleTimer);
    if (view_) view_->RemoveOpenBalloon(this);
    if (view_) view_->StopVoice();
    firstPaintPending_ = false;
    bool ending = false;
    // When the host's ending is reached, the balloon posts Letter if endingFlag_ is set and
    // Farewell otherwise, and the activity and reaction notices below are skipped.
    if (view_ && view_->EndingReached()) {
        ending = true;
        view_->HostTarget()->PostCommand(endingFlag_ ? kCmdLetter : kCmdFarewell);
    }
    if (owner_) {
        owner_->inputBlocked_ = false;
        owner_->Post(kWmCommand, kCmdStartIdle, 0);
    }
    // A nested balloon reports user activity; a top-level one sends its idle expression as the
    // reaction.
    if (view_ && !view_->Dismissing() && !ending) {
        if (owner_) view_->HostTarget()->Post(kWmPemiRequest, kReqActivity, 0);
        else view_->HostTarget()->Post(kWmPemiRequest, kReqReaction, idleExpression_);
    }
    if (!owner_ && view_) view_->SetViewInput(true);
}

void CBalloonDialog::ShowBalloon() { show(); }
void CBalloonDialog::HideBalloon() { hide(); }

bool CBalloonDialog::OnCommand(int id) {
    switch (id) {
        // Answer 1 goes through the virtual OnOk, whose default ends with 1.
        case 1: OnOk(); return true;
        case 2: EndWith(2); return true;
        // The two never-mind answers hide this balloon and speak a fixed nested line, blocking
        // until it closes, then end with 2.
        case 1010:
        case 1197:
            HideBalloon();
            Say(id == 1010 ? Big5("[05W]＞還是算了（較前的階段）") : Big5("[06W]＞還是算了（較後的階段）"));
            EndWith(2);
            return true;
        default:
            // Any other id that names a control becomes the result. An unknown id returns false,
            // so derived OnCommand overrides can fall through to this one.
            if (Control(id)) {
                EndWith(id);
                return true;
            }
            return false;
    }
}

intptr_t CBalloonDialog::HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) {
    (void)lparam;
    if (msg == kWmCommand) {
        switch (wparam) {
            case kCmdShow: case kCmdShowToo: ShowBalloon(); return 0;
            case kCmdHide: case kCmdHideToo: HideBalloon(); return 0;
            case kCmdStartIdle: StartIdleWatch(); return 0;
            case kCmdStopIdle: StopIdleWatch(); return 0;
            // The host's 2 ends the balloon as the program's close, whereas a 2 from the keyboard
            // goes through OnCommand.
            case 2: CloseByProgram(); return 0;  // the view closes every balloon
            default:
                // A disabled answer cannot be chosen, whoever asks; an ended
                // balloon takes no more.
                if (QWidget *w = Control(static_cast<int>(wparam)); ended_ || (w && !w->isEnabled())) return 0;
                OnCommand(static_cast<int>(wparam));
                return 0;
        }
    }
    if (msg == kMsgCheckClicked) {
        OnCheckClicked(static_cast<int>(wparam));
        return 0;
    }
    if (msg == kMsgStaticNotice) {
        OnStaticClicked(wparam);
        return 0;
    }
    if (msg == kWmTimer) {
        const int id = static_cast<int>(wparam);
        switch (id) {
            // Each timer is killed as it fires and re-armed explicitly, so every step runs once
            // per schedule.
            case kVoiceTimer:
                KillTimer(kVoiceTimer);
                VoiceTick();
                return 0;
            // The second voice is spoken once, after stopping whatever remains. When none is left
            // and a reaction is pending, her gesture is posted once. kVoiceTimer is always
            // re-armed, so the watch runs until Finish.
            case kSecondVoiceTimer:
                KillTimer(kSecondVoiceTimer);
                if (view_) view_->StopVoice();
                if (!secondVoice_.empty()) {
                    if (view_ && !view_->SpeakCode(secondVoice_)) voiceFailed_ = true;
                    secondVoice_.clear();
                } else if (reactionShown_ && view_) {
                    // The line has been spoken: her reaction may end in a gesture.
                    view_->HostTarget()->PostCommand(kCmdGesture);
                    reactionShown_ = false;
                }
                // Keep watching: a second voice is let go when it ends, and
                // the line's reaction gets its gesture once all is said.
                SetTimer(kVoiceTimer, 500);
                return 0;
            case kBusyVoiceTimer:
                KillTimer(kBusyVoiceTimer);
                // After the one-second wait the first voice is spoken without checking
                // CharacterBusy again.
                if (!firstVoice_.empty() && view_ && !view_->SpeakCode(firstVoice_)) voiceFailed_ = true;
                firstVoice_.clear();
                SetTimer(kVoiceTimer, 500);
                return 0;
            case kIdleTimer: IdleTick(); return 0;
            case kComplaintTimer:
                KillTimer(kComplaintTimer);
                // Restores the saved line and keeps the field's current multi-line setting.
                if (text_ && !complaintBackup_.empty()) text_->SetText(complaintBackup_, text_->MultiLine());
                complaintBackup_.clear();
                return 0;
            // Timer ids the base does not own, such as a line balloon's, go to the derived
            // OnTimer.
            default: OnTimer(id); return 0;
        }
    }
    return 0;
}

void CBalloonDialog::FirstPaint() {
    firstPaintPending_ = false;
    if (!firstVoice_.empty()) {
        SetTimer(kVoiceTimer, 100);
    } else if (reactionShown_ && view_) {
        view_->HostTarget()->PostCommand(kCmdGesture);
        reactionShown_ = false;
    }
}

void CBalloonDialog::VoiceTick() {
    if (!view_) return;
    // The branches are checked in order. If a held sound is playing, the first voice waits. If she
    // is free, it is spoken and any failure is recorded. A stopped voice hands over to the
    // second-voice step. If she is busy, a retry is scheduled. When nothing is left, the gesture
    // is posted once playback ends.
    if (!firstVoice_.empty() && view_->VoicePlaying() && view_->VoiceHeld()) {
        SetTimer(kVoiceTimer, 500);  // a knock or another held sound first
    } else if (!view_->CharacterBusy() && !firstVoice_.empty()) {
        if (!view_->SpeakCode(firstVoice_)) voiceFailed_ = true;
        firstVoice_.clear();
        SetTimer(kVoiceTimer, 500);
    } else if (view_->VoiceExists() && !view_->VoicePlaying()) {
        SetTimer(kSecondVoiceTimer, 500);
    } else if (!firstVoice_.empty()) {
        SetTimer(kBusyVoiceTimer, 1000);  // she is busy: try again in a second
    } else {
        // Nothing left to say: the line with a reaction has been spoken
        // (a voice still playing waits for the next round).
        if (reactionShown_ && !view_->VoicePlaying()) {
            view_->HostTarget()->PostCommand(kCmdGesture);
            reactionShown_ = false;
        }
        SetTimer(kVoiceTimer, 500);
    }
}

bool CBalloonDialog::IsVoiceBusy() const {
    // A failed voice also counts as busy; CLineBalloon checks VoiceFailed first, so a failure
    // leads to its auto-close timer instead of endless waiting.
    return voiceFailed_ || !firstVoice_.empty() || !secondVoice_.empty() || (view_ && view_->VoiceExists());
}

void CBalloonDialog::StartIdleWatch() {
    if (!view_) return;
    // The start is kept in minutes of the day; IdleTick wraps differences across midnight.
    idleStart_ = view_->NowMinutes();
    SetTimer(kIdleTimer, 1000);
}

void CBalloonDialog::StopIdleWatch() { KillTimer(kIdleTimer); }

void CBalloonDialog::IdleTick() {
    if (!view_) return;
    const int now = view_->NowMinutes();
    const NightWindows night(view_->Bedtime());
    if (!night.Sleeping(now)) return;  // the timer repeats by itself
    // Once past the early night while she sleeps, every balloon is closed (a detached one posts
    // nothing) and the watch stops.
    if (!night.EarlyNight(now)) {
        if (!detached_) view_->HostTarget()->PostCommand(kCmdCloseAll);
        StopIdleWatch();
        return;
    }
    if (idleStart_ < 0) return;
    int elapsed = now - idleStart_;
    // A start of 1435 and a now of 3 give -1432, plus 1440, which is 8 minutes.
    if (elapsed < 0) elapsed += 1440;
    // Up to five minutes since the watch started counts as not idle.
    if (elapsed <= 5) return;
    if (resourceId_ == 307 || !view_->CharacterOnStage()) {
        // Nobody to ask (the question itself, or she is not in her room):
        // no idle question, but the bedtime watch goes on.
        idleStart_ = -1;
        return;
    }
    // The watch stops and the balloon hides while the nested question runs. The question's
    // constructor blocks this balloon's input.
    StopIdleWatch();
    HideBalloon();
    CIdleQuestion q(view_, this);
    const int r = q.Ask();
    // 1727 is also what Ask returns when it skips the question; either way every balloon is
    // closed.
    if (r == 1727) {
        view_->HostTarget()->PostCommand(kCmdCloseAll);
    } else if (r == 1) {
        ShowBalloon();
        view_->SetViewInput(false);
        StartIdleWatch();
    } else {
        // Left with Escape: she takes it as "not yet"; the balloon comes back.
        ShowBalloon();
        StartIdleWatch();
    }
}

// ------------------------------------------------------- painting ----

void CBalloonDialog::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // The background is tiled with bitmap 940. Bitmap 947 is used as a sheet of 20-pixel cells:
    // the middle cells of its edges are repeated along the sides, and its corner cells are drawn
    // last over them.
    p.fillRect(rect(), QBrush(ProgramBitmap(940)));
    const QPixmap frame = ProgramBitmap(947);
    const int w = width(), h = height();
    // The +1 covers a partial last tile. A width of 130 gives 7 columns reaching 140, and the
    // excess is clipped.
    const int rows = h / 20 + 1, cols = w / 20 + 1;
    for (int c = 0; c < cols; ++c) {
        p.drawPixmap(c * 20, 0, frame, 20, 0, 20, 20);
        p.drawPixmap(c * 20, h - 20, frame, 20, 40, 20, 20);
    }
    for (int r = 0; r < rows; ++r) {
        p.drawPixmap(0, r * 20, frame, 0, 20, 20, 20);
        p.drawPixmap(w - 20, r * 20, frame, 40, 20, 20, 20);
    }
    p.drawPixmap(0, 0, frame, 0, 0, 20, 20);
    p.drawPixmap(w - 20, 0, frame, 40, 0, 20, 20);
    p.drawPixmap(0, h - 20, frame, 0, 40, 20, 20);
    p.drawPixmap(w - 20, h - 20, frame, 40, 40, 20, 20);
    if (firstPaintPending_) FirstPaint();
    // Every repaint is reported to the host as user activity.
    if (view_) view_->HostTarget()->Post(kWmPemiRequest, kReqActivity, 0);
}

void CBalloonDialog::keyPressEvent(QKeyEvent *e) {
    // Keys are ignored while a nested balloon owned by this one runs.
    if (inputBlocked_) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        PressOk();
    } else if (e->key() == Qt::Key_Escape) {
        // Escape goes through the virtual OnCommand, so derived balloons receive it as answer 2.
        OnCommand(2);
    } else {
        QDialog::keyPressEvent(e);
    }
}

void CBalloonDialog::PressOk() {
    // A hidden or disabled answer 1 is no answer; an ended balloon takes none.
    if (ended_) return;
    // A balloon with no control 1 at all still takes Enter as answer 1.
    if (QWidget *ok = Control(1); ok && (ok->isHidden() || !ok->isEnabled())) return;
    OnCommand(1);
}

void CBalloonDialog::closeEvent(QCloseEvent *e) {
    // Only the balloon's own answers end it.
    e->ignore();
}

void CBalloonDialog::mousePressEvent(QMouseEvent *e) { QDialog::mousePressEvent(e); }

// ------------------------------------------------ nested balloons ----

int CBalloonDialog::Say(const std::string &code, int hold_seconds) {
    // A stack balloon owned by this one: its RunModal blocks in its own loop, while this balloon's
    // input and idle watch stay paused until its Finish.
    CLineBalloon b(view_, this, code, hold_seconds);
    return b.RunModal(false);
}

int CBalloonDialog::SayWithVoices(const std::string &code, const std::string &first, const std::string &second) {
    CLineBalloon b(view_, this, code, 0, first, second);
    return b.RunModal(false);
}

int CBalloonDialog::SayKeyed(const std::string &code, const std::string &key) {
    CLineBalloon b(view_, this, code, 0, {}, {}, key);
    return b.RunModal(false);
}

int CBalloonDialog::AskOk(const std::string &code) {
    // Template 248 supplies the acknowledging answer.
    CAckBalloon b(view_, this, code);
    return b.RunModal(false);
}

bool CBalloonDialog::ConfirmPastDate(int year, int month, int day) {
    const LocalTime now = Now();
    // Without a host, today comes from the local clock.
    const int today = view_ ? view_->TodayDayNumber() : PimDaysCount(now.year, now.month, now.day);
    // Today itself counts as not past.
    if (PimDaysCount(year, month, day) >= today) return true;
    CPastDateQuestion q(view_, this);
    // Any result but 2 accepts the date, so a close by the program refuses it.
    return q.RunModal(false) != 2;
}

// ------------------------------------------------------ derived ----

CLineBalloon::CLineBalloon(BalloonHost *view, CBalloonDialog *owner, std::string line_code, int hold_seconds,
                           std::string first_voice, std::string second_voice, std::optional<std::string> line_key,
                           int resource_id)
    : CBalloonDialog(resource_id, view, owner, std::move(line_code), std::move(first_voice), std::move(second_voice),
                     std::move(line_key)),
      hold_(hold_seconds) {}

void CLineBalloon::OnInit() {
    const int line = ResourceId();
    // With voices on and a voice pending, the timer named by the resource id watches the voice
    // every 500 ms; otherwise the line closes after kAutoCloseMs.
    if (view_ && view_->VoicesEnabled() && IsVoiceBusy()) SetTimer(line, 500);
    else SetTimer(kLineAutoClose + line, kAutoCloseMs);
    // The hold is measured in seconds of the day from here, at minute resolution.
    if (hold_ > 0 && view_) startSecond_ = view_->NowMinutes() * 60;
    // The cap ends the line after kCapMs whatever the voice does.
    SetTimer(kLineCap + line, kCapMs);
}

void CLineBalloon::OnTimer(int id) {
    const int line = ResourceId();
    // Both the auto-close timer and the cap end the line with 1.
    if (id == kLineAutoClose + line || id == kLineCap + line) {
        KillTimer(id);
        EndWith(1);
        return;
    }
    if (id != line) return;
    KillTimer(line);
    // After a failed voice the line falls back to the 10-second auto close rather than waiting on
    // IsVoiceBusy, which stays true.
    if (VoiceFailed()) {
        SetTimer(kLineAutoClose + line, kAutoCloseMs);
    } else if (IsVoiceBusy()) {
        SetTimer(line, 500);
    } else if (!view_ || hold_ <= 0) {
        EndWith(1);
    } else {
        // Held (a knock at night): stay until the hold has passed.
        int s = view_->NowMinutes() * 60 + Random::Next() % 60;
        if (s < startSecond_) s += 86400;
        if (s < startSecond_ + hold_) SetTimer(line, 1000);
        else EndWith(1);
    }
}

void CLineBalloon::mousePressEvent(QMouseEvent *) {
    // A click closes the line at once, unless a balloon it owns is running.
    if (!InputBlocked()) EndWith(1);
}

bool CPastDateQuestion::OnCommand(int id) {
    // Both answers hide the balloon, speak a short line and end with the same id; other ids fall
    // to the base.
    if (id == 1 || id == 2) {
        HideBalloon();
        Say(id == 1 ? Big5("[08W]＞嗯") : Big5("[09W]＞這樣呀"));
        EndWith(id);
        return true;
    }
    return CBalloonDialog::OnCommand(id);
}

void CIdleQuestion::OnInit() { SetTimer(kIdleQuestionTimer, 1000); }

void CIdleQuestion::OnTimer(int id) {
    // Only timer 307 matters; it fires every second while the question is open.
    if (id != kIdleQuestionTimer || !view_) return;
    const int now = view_->NowMinutes();
    const NightWindows night(view_->Bedtime());
    // Once she is asleep past the early night, every balloon is closed; the timer is killed first
    // so this is posted once.
    if (night.Sleeping(now) && !night.EarlyNight(now)) {
        KillTimer(kIdleQuestionTimer);
        view_->HostTarget()->PostCommand(kCmdCloseAll);
    }
}

int CIdleQuestion::Ask() {
    // A skipped question opens no window and takes 1727 as its result.
    const bool skipped = !view_ || view_->Friendship() < 0 || view_->Mood() <= 0;
    int r = 1727;
    if (!skipped) r = RunModal(false);
    // An Escape or a close by the program returns 2 without any line of hers.
    if (!view_ || r == 2) return r;
    const int now = view_->NowMinutes();
    // While she is awake and it is still early night, no follow-up line is spoken.
    if (!view_->CharacterAsleep() && NightWindows(view_->Bedtime()).EarlyNight(now)) return r;
    if (r == 1) view_->SayOwnLine(Big5("[60X]＞等一下"), false, 0);
    else if (r == 1727) view_->SayOwnLine(skipped ? "[58X]" : "[59X]", false, 0);
    return r;
}

}  // namespace pemi
