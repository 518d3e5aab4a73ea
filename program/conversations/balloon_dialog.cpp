#include "conversations/balloon_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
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
    if (code.size() < 6 || code[0] != '[' || code[4] != ']' || code[5] != '-') return false;
    *bare = code.substr(0, 5);
    *key = code.substr(6);
    return true;
}

std::vector<CBalloonDialog *> &RunningList() {
    static std::vector<CBalloonDialog *> list;
    return list;
}

}  // namespace

const std::vector<CBalloonDialog *> &CBalloonDialog::Running() { return RunningList(); }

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
        owner_->Post(kWmCommand, kCmdStopIdle, 0);
    }
}

CBalloonDialog::~CBalloonDialog() { Finish(); }

void CBalloonDialog::Build(const DialogTemplate &t) {
    resize(DluToPixelsX(t.cx), DluToPixelsY(t.cy));
    for (const ControlTemplate &c : t.controls) {
        const std::string caption = Big5(c.caption);
        QWidget *w = nullptr;
        switch (c.cls) {
            case ControlClass::Static: {
                auto *s = (c.style & kStyleNotify) ? new CBalloonStatic(this, this, c.id) : new CBalloonText(this);
                s->SetCentered(c.style & kStyleCenter);
                s->SetText(caption, false);
                w = s;
                break;
            }
            case ControlClass::Button: {
                auto *b = new CPillButton(caption, this);
                const int id = c.id;
                connect(b, &QAbstractButton::clicked, this, [this, id] {
                    if (!inputBlocked_) OnCommand(id);
                });
                connect(b, &CPillButton::Drawn, this, [this] {
                    if (view_) view_->HostTarget()->Post(kWmPemiRequest, kReqActivity, 0);
                });
                w = b;
                break;
            }
            case ControlClass::Edit: {
                auto *e = new QLineEdit(this);
                e->setFont(BalloonFont());
                e->setFrame(!(c.style & kStyleNoBorder));
                QPalette pal = e->palette();
                pal.setBrush(QPalette::Base, QBrush(ProgramBitmap(941)));
                pal.setColor(QPalette::Text, Qt::black);
                e->setPalette(pal);
                e->setText(ToQString(caption));
                EditGuard(e, c.id, c.maxBytes);
                w = e;
                break;
            }
            case ControlClass::List: w = new CBalloonList(this, c.style & kStyleSorted); break;
            case ControlClass::Check:
            case ControlClass::Radio:
                w = new CBalloonCheck(c.id, caption, c.cls == ControlClass::Radio, this, this);
                break;
            case ControlClass::Spin: {
                // A placeholder: the spinner takes its place when attached.
                w = new QWidget(this);
                break;
            }
        }
        w->setGeometry(DluToPixelsX(c.x), DluToPixelsY(c.y), DluToPixelsX(c.cx), DluToPixelsY(c.cy));
        w->setProperty("pemiId", c.id);
        if (c.style & kStyleHidden) w->hide();
        if (c.style & kStyleDisabled) w->setEnabled(false);
        controls_[c.id] = w;
        order_.push_back(c.id);
        if (c.id == 1140 && c.cls == ControlClass::Static) text_ = static_cast<CBalloonText *>(w);
    }
    // Answer buttons are 28 pixels high, whatever the template says.
    for (int id : kAnswerButtons) {
        auto it = controls_.find(id);
        if (it == controls_.end() || std::find(answerButtons_.begin(), answerButtons_.end(), id) != answerButtons_.end())
            continue;
        QWidget *b = it->second;
        if (b->height() != 28) b->setGeometry(b->x(), b->y(), b->width(), 28);
        answerButtons_.push_back(id);
    }
    for (auto &[id, w] : controls_) {
        if (auto *pill = qobject_cast<CPillButton *>(w); pill && pill->height() != 28)
            pill->setGeometry(pill->x(), pill->y(), pill->width(), 28);
    }
    // Keyboard focus starts in the first field, else on the first answer.
    for (const ControlTemplate &c : t.controls) {
        QWidget *w = controls_[c.id];
        if (c.cls == ControlClass::Edit && w->isEnabled() && !(c.style & kStyleHidden)) {
            w->setFocus();
            break;
        }
    }
}

void CBalloonDialog::EditGuard(QLineEdit *edit, int id, int max_bytes) {
    // Text that Big5 cannot hold, or that does not fit the record it goes
    // into, is refused as it is typed: the field keeps its last good text
    // and she says why.
    auto last = std::make_shared<QString>(edit->text());
    connect(edit, &QLineEdit::textChanged, this, [this, edit, id, max_bytes, last](const QString &now) {
        std::string big5;
        if (!FromQString(now, &big5)) {
            const int cursor = edit->cursorPosition();
            edit->setText(*last);
            edit->setCursorPosition(std::min(cursor, static_cast<int>(last->size())));
            Complain(Big5("這個字我寫不出來耶……換個說法好嗎？"));
            return;
        }
        if (max_bytes > 0 && static_cast<int>(big5.size()) > max_bytes - 1) {
            edit->setText(*last);
            Complain(Big5("太長了，寫不下啦……短一點好嗎？"));
            return;
        }
        *last = now;
        OnEditChanged(id);
    });
}

void CBalloonDialog::Complain(const std::string &big5) {
    if (!text_) return;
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
    itemShown_ = big5;
    for (char &c : itemShown_)
        if (c == '\r' || c == '\n') c = ' ';
}

QWidget *CBalloonDialog::Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

std::string CBalloonDialog::ControlText(int id) const {
    QWidget *w = Control(id);
    std::string out;
    if (auto *e = qobject_cast<QLineEdit *>(w)) FromQString(e->text(), &out);
    else if (auto *t = qobject_cast<CBalloonText *>(w)) out = t->Text();
    else if (auto *b = qobject_cast<CPillButton *>(w)) out = b->Caption();
    return out;
}

void CBalloonDialog::SetControlText(int id, const std::string &big5) {
    QWidget *w = Control(id);
    if (auto *e = qobject_cast<QLineEdit *>(w)) e->setText(ToQString(big5));
    else if (auto *t = qobject_cast<CBalloonText *>(w)) t->SetText(big5, t->MultiLine());
    else if (auto *b = qobject_cast<CPillButton *>(w)) b->SetCaption(big5);
}

void CBalloonDialog::EnableControl(int id, bool on) {
    if (CCarrySpin *spin = Spinner(id)) spin->setEnabled(on);
    else if (QWidget *w = Control(id)) w->setEnabled(on);
}

void CBalloonDialog::ShowControl(int id, bool on) {
    if (CCarrySpin *spin = Spinner(id)) {
        // The spinner stands in for its placeholder, which stays hidden.
        spin->MarkVisible(on);
        spin->setVisible(on);
    } else if (QWidget *w = Control(id)) {
        w->setVisible(on);
    }
}

std::string CBalloonDialog::AnswerList() const {
    std::string list;
    for (int id : order_) {
        auto *pill = qobject_cast<CPillButton *>(Control(id));
        if (!pill || pill->isHidden()) continue;
        if (!list.empty()) list += "; ";
        list += std::to_string(id) + " " + pill->Caption() + (pill->isEnabled() ? "" : " [disabled]");
    }
    return list;
}

// ---------------------------------------------------------- running ----

int CBalloonDialog::RunModal(bool detached) {
    if (!detached && view_ && view_->Dismissing()) {
        closedByProgram_ = true;
        Finish();
        return 2;
    }
    detached_ = detached;
    InitBalloon();
    OnInit();
    if (ended_) {  // decided during initialisation
        Finish();
        return result_;
    }
    Place();
    if (!owner_ && view_) view_->SetViewInput(false);
    const std::string answers = AnswerList();
    const std::string &code = lineCode_.empty() ? templateCode_ : lineCode_;
    TranscriptBig5("balloon", std::to_string(resourceId_) + (code.empty() ? "" : " " + code) + " | " + shownLine_ +
                                  (itemShown_.empty() ? "" : " | item " + itemShown_) +
                                  (answers.empty() ? "" : " | answers " + answers));
    RunningList().push_back(this);
    result_ = exec();
    std::erase(RunningList(), this);
    Finish();
    return result_;
}

void CBalloonDialog::InitBalloon() {
    firstPaintPending_ = true;
    if (text_) LookUpLine();
    if (!detached_ && view_) view_->AddOpenBalloon(this);
    voiceFailed_ = false;
    idleStart_ = -1;
    if (idleWatchEnabled_) StartIdleWatch();
}

void CBalloonDialog::LookUpLine() {
    std::string line = text_->Text();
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
        if (firstVoice_.empty()) firstVoice_ = chosen->voice;
        if (chosen->reaction >= 0 && view_) {
            view_->HostTarget()->Post(kWmPemiRequest, kReqReaction, chosen->reaction);
            reactionShown_ = true;
        }
        idleExpression_ = chosen->idle;
    }
    FitLine(line);
}

void CBalloonDialog::FitLine(const std::string &line) {
    shownLine_ = line;
    BalloonLayout layout = LayoutBalloonText(line, BalloonFaceMeasurer());
    const QRect field = text_->geometry();
    std::optional<Rect> parent;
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
    if (grown_) return;  // already centred over the main window
    QRect area;
    if (QScreen *s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    QWidget *main = view_ ? view_->HostWindow() : nullptr;
    QPoint centre;
    if (main && main->window()->isVisible() && !main->window()->isMinimized()) centre = main->window()->frameGeometry().center();
    else centre = area.center();
    QRect r(QPoint(0, 0), size());
    r.moveCenter(centre);
    if (!area.isEmpty()) {
        r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width())));
        r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height())));
    }
    move(r.topLeft());
}

void CBalloonDialog::EndWith(int result) {
    if (view_) view_->StopVoice();
    result_ = result;
    ended_ = true;
    Transcript("balloon-closed", std::to_string(resourceId_) + " " + std::to_string(result));
    if (isVisible() || isModal()) done(result);
}

void CBalloonDialog::CloseByProgram() {
    closedByProgram_ = true;
    EndWith(2);
}

void CBalloonDialog::Finish() {
    if (finished_) return;
    finished_ = true;
    KillTimer(kVoiceTimer);
    KillTimer(kSecondVoiceTimer);
    KillTimer(kBusyVoiceTimer);
    KillTimer(kIdleTimer);
    if (view_) view_->RemoveOpenBalloon(this);
    if (view_) view_->StopVoice();
    firstPaintPending_ = false;
    bool ending = false;
    if (view_ && view_->EndingReached()) {
        ending = true;
        view_->HostTarget()->PostCommand(endingFlag_ ? kCmdLetter : kCmdFarewell);
    }
    if (owner_) {
        owner_->inputBlocked_ = false;
        owner_->Post(kWmCommand, kCmdStartIdle, 0);
    }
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
        case 1: OnOk(); return true;
        case 2: EndWith(2); return true;
        case 1010:
        case 1197:
            HideBalloon();
            Say(id == 1010 ? Big5("[05W]＞還是算了（較前的階段）") : Big5("[06W]＞還是算了（較後的階段）"));
            EndWith(2);
            return true;
        default:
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
            case 2: CloseByProgram(); return 0;  // the view closes every balloon
            default:
                // A disabled answer cannot be chosen, whoever asks.
                if (QWidget *w = Control(static_cast<int>(wparam)); w && !w->isEnabled()) return 0;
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
            case kVoiceTimer:
                KillTimer(kVoiceTimer);
                VoiceTick();
                return 0;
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
                if (!firstVoice_.empty() && view_ && !view_->SpeakCode(firstVoice_)) voiceFailed_ = true;
                firstVoice_.clear();
                SetTimer(kVoiceTimer, 500);
                return 0;
            case kIdleTimer: IdleTick(); return 0;
            case kComplaintTimer:
                KillTimer(kComplaintTimer);
                if (text_ && !complaintBackup_.empty()) text_->SetText(complaintBackup_, text_->MultiLine());
                complaintBackup_.clear();
                return 0;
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
    return voiceFailed_ || !firstVoice_.empty() || !secondVoice_.empty() || (view_ && view_->VoiceExists());
}

void CBalloonDialog::StartIdleWatch() {
    if (!view_) return;
    idleStart_ = view_->NowMinutes();
    SetTimer(kIdleTimer, 1000);
}

void CBalloonDialog::StopIdleWatch() { KillTimer(kIdleTimer); }

void CBalloonDialog::IdleTick() {
    if (!view_) return;
    const int now = view_->NowMinutes();
    const NightWindows night(view_->Bedtime());
    if (!night.Sleeping(now)) return;  // the timer repeats by itself
    if (!night.EarlyNight(now)) {
        if (!detached_) view_->HostTarget()->PostCommand(kCmdCloseAll);
        StopIdleWatch();
        return;
    }
    if (idleStart_ < 0) return;
    int elapsed = now - idleStart_;
    if (elapsed < 0) elapsed += 1440;
    if (elapsed <= 5) return;
    if (resourceId_ == 307 || !view_->CharacterOnStage()) {
        // Nobody to ask (the question itself, or she is not in her room):
        // no idle question, but the bedtime watch goes on.
        idleStart_ = -1;
        return;
    }
    StopIdleWatch();
    HideBalloon();
    CIdleQuestion q(view_, this);
    const int r = q.Ask();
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
    p.fillRect(rect(), QBrush(ProgramBitmap(940)));
    const QPixmap frame = ProgramBitmap(947);
    const int w = width(), h = height();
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
    if (view_) view_->HostTarget()->Post(kWmPemiRequest, kReqActivity, 0);
}

void CBalloonDialog::keyPressEvent(QKeyEvent *e) {
    if (inputBlocked_) return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter is answer 1, unless that answer is disabled.
        if (QWidget *ok = Control(1); ok && !ok->isEnabled()) return;
        OnCommand(1);
    } else if (e->key() == Qt::Key_Escape) {
        OnCommand(2);
    } else {
        QDialog::keyPressEvent(e);
    }
}

void CBalloonDialog::closeEvent(QCloseEvent *e) {
    // Only the balloon's own answers end it.
    e->ignore();
}

void CBalloonDialog::mousePressEvent(QMouseEvent *e) { QDialog::mousePressEvent(e); }

// ------------------------------------------------ nested balloons ----

int CBalloonDialog::Say(const std::string &code, int hold_seconds) {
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
    CAckBalloon b(view_, this, code);
    return b.RunModal(false);
}

bool CBalloonDialog::ConfirmPastDate(int year, int month, int day) {
    const LocalTime now = Now();
    const int today = view_ ? view_->TodayDayNumber() : PimDaysCount(now.year, now.month, now.day);
    if (PimDaysCount(year, month, day) >= today) return true;
    CPastDateQuestion q(view_, this);
    return q.RunModal(false) != 2;
}

// ------------------------------------------------ date and time ----

CCarrySpin *CBalloonDialog::Spinner(int id) const {
    auto it = spinners_.find(id);
    return it == spinners_.end() ? nullptr : it->second;
}

void CBalloonDialog::SetDayRange(CCarrySpin *day, int year, int month) {
    if (!day) return;
    const int prevYear = month == 1 ? year - 1 : year, prevMonth = month == 1 ? 12 : month - 1;
    day->SetRange(1, PimGetDayCount(year, month), PimGetDayCount(prevYear, prevMonth));
}

CCarrySpin *CBalloonDialog::AttachSpinner(int spin_id, int edit_id, CCarrySpin *partner, int value) {
    auto *edit = qobject_cast<QLineEdit *>(Control(edit_id));
    if (!edit) return nullptr;
    edit->setText(QString::number(value));
    auto *spin = new CCarrySpin(this, this);
    QWidget *placeholder = Control(spin_id);
    spin->MarkVisible(placeholder && !placeholder->isHidden());  // a hidden placeholder: a hidden spinner
    spin->Attach(placeholder, 951, edit, partner);
    spin->setProperty("pemiId", spin_id);
    spinners_[spin_id] = spin;
    return spin;
}

void CBalloonDialog::AttachDateFields(int year, int month, int day) {
    CCarrySpin *y = AttachSpinner(1155, 1111, nullptr, year);
    CCarrySpin *m = AttachSpinner(1154, 1112, y, month);
    CCarrySpin *d = AttachSpinner(1153, 1113, m, day);
    if (y) y->SetRange(1900, 2100, -1);
    if (m) m->SetRange(1, 12, -1);
    SetDayRange(d, year, month);
    // A change of the year or the month re-reads both and sets the days.
    for (int id : {1111, 1112}) {
        if (auto *e = qobject_cast<QLineEdit *>(Control(id))) {
            connect(e, &QLineEdit::textChanged, this, [this] {
                const int yy = std::atoi(ControlText(1111).c_str());
                const int mm = std::atoi(ControlText(1112).c_str());
                if (yy >= 1900 && yy <= 2100 && mm >= 1 && mm <= 12) SetDayRange(Spinner(1153), yy, mm);
            });
        }
    }
}

void CBalloonDialog::AttachTimeFields(int hour, int minute) {
    CCarrySpin *h = AttachSpinner(1146, 1118, nullptr, hour);
    CCarrySpin *m = AttachSpinner(1147, 1119, h, minute);
    if (h) h->SetRange(0, 23, -1);
    if (m) m->SetRange(0, 59, -1);
}

void CBalloonDialog::AttachCountField(int value, int maximum) {
    if (CCarrySpin *count = AttachSpinner(1153, 1113, nullptr, value)) count->SetRange(0, maximum, -1);
}

bool CBalloonDialog::ReadDate(int *year, int *month, int *day) {
    auto number = [&](int id, bool *ok) {
        const std::string t = ControlText(id);
        *ok = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
        return *ok ? std::atoi(t.c_str()) : 0;
    };
    bool oky, okm, okd;
    const int y = number(1111, &oky), m = number(1112, &okm), d = number(1113, &okd);
    int bad = 0;
    if (!oky || y < 1900 || y > 2100) bad = 1111;
    else if (!okm || m < 1 || m > 12) bad = 1112;
    else if (!okd || d < 1 || d > PimGetDayCount(y, m)) bad = 1113;
    if (bad) {
        if (QWidget *w = Control(bad)) w->setFocus();
        return false;
    }
    *year = y;
    *month = m;
    *day = d;
    return true;
}

bool CBalloonDialog::ReadTime(int *hour, int *minute) {
    const std::string hs = ControlText(1118), ms = ControlText(1119);
    auto digits = [](const std::string &s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; };
    const int h = digits(hs) ? std::atoi(hs.c_str()) : -1, m = digits(ms) ? std::atoi(ms.c_str()) : -1;
    if (h < 0 || h >= 24) {
        if (QWidget *w = Control(1118)) w->setFocus();
        return false;
    }
    if (m < 0 || m >= 60) {
        if (QWidget *w = Control(1119)) w->setFocus();
        return false;
    }
    *hour = h;
    *minute = m;
    return true;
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
    if (view_ && view_->VoicesEnabled() && IsVoiceBusy()) SetTimer(line, 500);
    else SetTimer(kLineAutoClose + line, kAutoCloseMs);
    if (hold_ > 0 && view_) startSecond_ = view_->NowMinutes() * 60;
    SetTimer(kLineCap + line, kCapMs);
}

void CLineBalloon::OnTimer(int id) {
    const int line = ResourceId();
    if (id == kLineAutoClose + line || id == kLineCap + line) {
        KillTimer(id);
        EndWith(1);
        return;
    }
    if (id != line) return;
    KillTimer(line);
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
    if (!InputBlocked()) EndWith(1);
}

bool CPastDateQuestion::OnCommand(int id) {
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
    if (id != kIdleQuestionTimer || !view_) return;
    const int now = view_->NowMinutes();
    const NightWindows night(view_->Bedtime());
    if (night.Sleeping(now) && !night.EarlyNight(now)) {
        KillTimer(kIdleQuestionTimer);
        view_->HostTarget()->PostCommand(kCmdCloseAll);
    }
}

int CIdleQuestion::Ask() {
    const bool skipped = !view_ || view_->Friendship() < 0 || view_->Mood() <= 0;
    int r = 1727;
    if (!skipped) r = RunModal(false);
    if (!view_ || r == 2) return r;
    const int now = view_->NowMinutes();
    if (!view_->CharacterAsleep() && NightWindows(view_->Bedtime()).EarlyNight(now)) return r;
    if (r == 1) view_->SayOwnLine(Big5("[60X]＞等一下"), false, 0);
    else if (r == 1727) view_->SayOwnLine(skipped ? "[58X]" : "[59X]", false, 0);
    return r;
}

}  // namespace pemi
