// The balloon dialog: every question she asks and every answer the user
// gives passes through one.  A frameless modal window drawn as a speech
// balloon over her room; its static 1140 holds the line she speaks (looked up
// in the line table, laid out, voiced) and its pill buttons are the answers.
#pragma once

#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pemi/messages.h"
#include "resources/dialog_templates.h"
#include "text/line_table.h"

class QEventLoop;
class QLineEdit;

namespace pemi {

class CBalloonDialog;
class CBalloonList;
class CBalloonText;
class CCarrySpin;

// True when a Big5 text holds nothing but spaces (narrow or wide), tabs and
// line breaks: a field with only these counts as empty.
bool IsBlankText(std::string_view big5);

// What a balloon needs of the controller view.  The view implements it;
// tests use a stand-in.
class BalloonHost {
public:
    virtual ~BalloonHost() = default;
    virtual MessageTarget *HostTarget() = 0;  // notices 977, 989 and commands go here
    virtual QWidget *HostWindow() = 0;        // balloons stand over its middle
    virtual SpokenLine LookUpLine(std::string_view code) = 0;  // by her mood and friendship
    virtual std::optional<SpokenLine> LookUpLineExact(std::string_view code, std::string_view key) = 0;
    virtual bool Dismissing() const = 0;   // closing every balloon (she goes to sleep)
    virtual bool EndingReached() = 0;      // the leaving ending is active
    virtual void AddOpenBalloon(CBalloonDialog *b) = 0;
    virtual void RemoveOpenBalloon(CBalloonDialog *b) = 0;
    virtual void SetViewInput(bool enabled) = 0;
    virtual int NowMinutes() = 0;
    virtual int Bedtime() = 0;
    virtual bool CharacterBusy() = 0;      // an animation that speaks runs
    virtual bool CharacterOnStage() = 0;   // present in her room
    virtual bool CharacterAsleep() = 0;
    virtual int Mood() = 0;
    virtual int Friendship() = 0;
    virtual bool VoicesEnabled() = 0;
    // Voices: speak a voice code (false when it cannot be loaded or
    // started), and the state of the one current voice.
    virtual bool SpeakCode(const std::string &code) = 0;
    virtual bool VoiceExists() = 0;
    virtual bool VoicePlaying() = 0;
    virtual bool VoiceHeld() = 0;
    virtual void StopVoice() = 0;  // stop (waiting) and discard
    // The view's own single line between balloons.
    virtual void SayOwnLine(const std::string &code, bool detached, int hold_seconds) = 0;
    virtual int TodayDayNumber() = 0;
};

class CBalloonDialog : public QDialog, public MessageTarget {
    Q_OBJECT
public:
    // Every argument after the view may be empty.  The line code is a
    // category code ("[05W]＞還是算了") or a plain message shown as it is.
    CBalloonDialog(int resource_id, BalloonHost *view, CBalloonDialog *owner = nullptr, std::string line_code = {},
                   std::string first_voice = {}, std::string second_voice = {},
                   std::optional<std::string> line_key = std::nullopt);
    ~CBalloonDialog() override;

    // Shows the balloon modally and returns the result it ended with.  A
    // balloon that is not detached is not shown while the view dismisses its
    // balloons: the result is then 2.
    int RunModal(bool detached = false);
    void EndWith(int result);
    // Ends with 2 on the program's behalf (she goes to sleep, the program
    // ends): no answer of the user.
    void CloseByProgram();
    bool ClosedByProgram() const { return closedByProgram_; }
    void ShowBalloon();
    void HideBalloon();

    // Nested line balloons owned by this one (this one is blocked meanwhile).
    int Say(const std::string &code, int hold_seconds = 0);
    int SayWithVoices(const std::string &code, const std::string &first, const std::string &second);
    int SayKeyed(const std::string &code, const std::string &key);
    int AskOk(const std::string &code);
    // True when the date is today or later, or the user accepts a past one.
    bool ConfirmPastDate(int year, int month, int day);

    void StartIdleWatch();
    void StopIdleWatch();
    bool IsVoiceBusy() const;

    // Controls by id.
    QWidget *Control(int id) const;
    std::string ControlText(int id) const;
    void SetControlText(int id, const std::string &big5);
    bool ControlBlank(int id) const;  // empty, or only spaces
    // The bytes field `id` takes: its record field's size (one byte less
    // of text); 0 no limit.  The template gives the first.
    void SetFieldLimit(int id, int max_bytes);
    void EnableControl(int id, bool on);
    void FocusControl(int id);
    // The answer buttons on show, in template order: "1102 登錄工作;
    // 1104 編輯工作 [disabled]; ..." (Big5), empty when none.
    std::string AnswerList() const;
    void ShowControl(int id, bool on);
    // A text beside her line (the item of a reminder) in static `id`: wrapped
    // to the static's width; the static and the balloon grow down for more
    // lines (the controls below move with them).  The transcript's balloon
    // line shows it.
    void ShowItemText(int id, const std::string &big5);
    const std::vector<int> &AnswerButtons() const { return answerButtons_; }
    // Answer 1 as Enter gives it: only when button 1 is on show and enabled
    // (a balloon without a button 1 takes it as answer 1).
    void PressOk();

    // Lists and drop-downs: the row chosen (-1 none), choosing one.
    CBalloonList *List(int id) const;
    int ChosenItem(int id) const;
    void ChooseItem(int id, int row);

    // Date and time fields with their spinners (edits 1111-1113 and
    // 1118-1119, spinners 1155/1154/1153 and 1146/1147).
    void AttachDateFields(int year, int month, int day);
    void AttachTimeFields(int hour, int minute);
    // A count (of days) in edit 1113 with spinner 1153, from 0 to `maximum`.
    void AttachCountField(int value, int maximum);
    void SetDayRange(CCarrySpin *day, int year, int month);
    // A spinner over placeholder `spin_id` for the numeric edit `edit_id`,
    // which shows `value`; range 0..100 until set.
    CCarrySpin *AttachSpinner(int spin_id, int edit_id, CCarrySpin *partner, int value);
    // A field's decimal number (digits only, at most nine).
    bool ReadNumber(int id, int *value) const;
    // Reads and checks the fields; on a bad date the focus goes to the first
    // bad field (year, month, day).
    bool ReadDate(int *year, int *month, int *day);
    bool ReadTime(int *hour, int *minute);
    CCarrySpin *Spinner(int id) const;

    void SetEndingFlag(bool on) { endingFlag_ = on; }
    bool EndingFlag() const { return endingFlag_; }
    void SetIdleWatchEnabled(bool on) { idleWatchEnabled_ = on; }
    int ResourceId() const { return resourceId_; }
    const std::string &ShownLine() const { return shownLine_; }
    bool VoiceFailed() const { return voiceFailed_; }
    bool InputBlocked() const { return inputBlocked_; }
    int IdleStart() const { return idleStart_; }
    int IdleExpression() const { return idleExpression_; }
    BalloonHost *Host() const { return view_; }

    intptr_t HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) override;

    // Whether this balloon is still busy by itself (a line that closes on
    // its own, a voice being spoken) rather than waiting for the user.
    virtual bool WorkingByItself() const { return IsVoiceBusy(); }
    // Balloons running now, outermost first.
    static const std::vector<CBalloonDialog *> &Running();

protected:
    // After the base initialisation (line, layout, voice), before showing.
    virtual void OnInit() {}
    // A button or command; true when handled.  The base handles 1 (OnOk),
    // 2, the never-mind answers and every other answer button.
    virtual bool OnCommand(int id);
    virtual void OnOk() { EndWith(1); }
    virtual void OnTimer(int) {}
    virtual void OnCheckClicked(int) {}
    virtual void OnStaticClicked(intptr_t) {}  // a notifying static was clicked (1158)
    virtual void OnEditChanged(int) {}
    virtual void OnSelectionChanged(int) {}  // a list's or a drop-down's choice

    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

    // A short message in the balloon's own field (a refused input).
    void Complain(const std::string &big5);

    CBalloonDialog *owner_;
    BalloonHost *view_;
    std::string firstVoice_, secondVoice_;

private:
    void Build(const DialogTemplate &t);
    void InitBalloon();
    void LookUpLine();
    void FitLine(const std::string &line);
    void Place();
    void Finish();
    void FirstPaint();
    void VoiceTick();
    void IdleTick();
    QWidget *MakeControl(const ControlTemplate &c, const std::string &caption);
    // The transcript's lines of a balloon that opens: its line and answers,
    // its boxes, the rows of its lists.
    void TranscribeOpening() const;
    void GuardText(QObject *edit, int id, int max_bytes, std::function<QString()> text,
                   std::function<void(const QString &)> restore);

    int resourceId_;
    std::string lineCode_;
    std::string templateCode_;  // the code of static 1140, when the creator gave none
    std::optional<std::string> lineKey_;
    std::string shownLine_;
    std::map<int, QWidget *> controls_;
    std::vector<int> order_;  // the controls in template order
    std::map<int, CCarrySpin *> spinners_;
    std::map<int, int> limits_;  // fields' byte limits
    std::vector<int> answerButtons_;
    CBalloonText *text_ = nullptr;
    int idleExpression_ = -1;
    bool firstPaintPending_ = false;
    bool voiceFailed_ = false;
    bool reactionShown_ = false;
    int idleStart_ = -1;
    bool detached_ = false;
    bool endingFlag_ = false;
    bool idleWatchEnabled_ = true;
    bool inputBlocked_ = false;
    bool grown_ = false;
    bool finished_ = false;
    bool ended_ = false;
    bool closedByProgram_ = false;
    int result_ = 2;
    QEventLoop *loop_ = nullptr;  // the balloon's run, while it lasts
    std::string complaintBackup_;
    std::string itemShown_;
};

// A line she says, without answers: closes with its voice, after 10 s when
// the voice fails (or voices are off), after the hold when one is given, and
// never later than 30 s; a click closes it at once.  Her lines use template
// 242; the lines of her talk (the event balloon) 316.
class CLineBalloon : public CBalloonDialog {
public:
    bool WorkingByItself() const override { return true; }
    CLineBalloon(BalloonHost *view, CBalloonDialog *owner, std::string line_code, int hold_seconds = 0,
                 std::string first_voice = {}, std::string second_voice = {},
                 std::optional<std::string> line_key = std::nullopt, int resource_id = 242);
    static constexpr int kAutoCloseMs = 10000;
    static constexpr int kCapMs = 30000;

protected:
    void OnInit() override;
    void OnTimer(int id) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    int hold_;
    int startSecond_ = -1;
};

// A line and the single answer "嗯".
class CAckBalloon : public CBalloonDialog {
public:
    CAckBalloon(BalloonHost *view, CBalloonDialog *owner, std::string line_code)
        : CBalloonDialog(248, view, owner, std::move(line_code)) {}
};

// "A date in the past?": 1 "嗯" or 2 "這樣呀".
class CPastDateQuestion : public CBalloonDialog {
public:
    CPastDateQuestion(BalloonHost *view, CBalloonDialog *owner) : CBalloonDialog(266, view, owner) {}

protected:
    bool OnCommand(int id) override;
};

// Late in the evening: "shall we stop for tonight?".  Not asked (1727 at
// once) when her friendship is negative or her mood not positive.
class CIdleQuestion : public CBalloonDialog {
public:
    CIdleQuestion(BalloonHost *view, CBalloonDialog *owner) : CBalloonDialog(307, view, owner) {}
    int Ask();

protected:
    void OnInit() override;
    void OnTimer(int id) override;
};

}  // namespace pemi
