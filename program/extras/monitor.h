// The monitor window (244, "顯示器"): the tester's panel.  It shows her mood
// and friendship, the clock, the story flags, her unseen talk and the
// planned outing, and lets the tester set mood and friendship, move the
// clock, show any expression, add or delete a flag and reset the story.
// While it exists the program's one clock is simulated: the monitor's
// fields show it and set it, and (outside the automation, which moves that
// clock itself) it follows the real minutes passed.  Opened by "-test",
// "-wait" (with the start-date dialog 327 first) or Ctrl held at the start.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "extras/monitor_clock.h"
#include "pemi/messages.h"

class QLineEdit;
class QListWidget;

namespace pemi {

class CLife;
class CCarrySpin;
struct DialogTemplate;

// Controls of a plain window built from a template (no balloon): statics,
// buttons, edits (digits only with kStyleNumber), lists, and the date
// spinners in the places of their placeholders.  Each carries its id as the
// property "pemiId".
std::map<int, QWidget *> BuildPlainControls(QWidget *parent, const DialogTemplate &t);

// Whether the monitor is asked for at this start: "-test", "-wait", or Ctrl
// held (by the user, or by the tester's "ctrl").
bool MonitorWanted(const std::string &command_line);
void HoldCtrlForTester();

class CMonitorWnd : public QWidget, public MessageTarget {
    Q_OBJECT
public:
    // `follow_real_time`: the clock moves with the real minutes (not under
    // the automation); `real_ms` counts them.
    CMonitorWnd(CLife &life, bool follow_real_time, std::function<int64_t()> real_ms = BootTimeMs);
    ~CMonitorWnd() override;

    // The start options: "-date Y/M/D" moves the clock to that day (a bad
    // date is ignored, with a line on standard error); "-wait" asks the
    // start date (dialog 327) and may erase the last start.
    void ApplyStartOptions(const std::string &command_line);
    // Shown with her mood, friendship and flags (the end of start-up).
    void Present();

    QWidget *Control(int id) const;
    intptr_t HandleMessage(uint32_t msg, intptr_t wparam, intptr_t lparam) override;

public slots:
    // A field typed into (or its spinner released) takes effect.
    void Apply(int id);

private:
    void Build();
    void Tick();
    void ShowClock();
    void SetClockFields(ClockFields f);
    void SetNumber(int id, int value);
    void SetText(int id, const std::string &big5);
    void FillFlags(const std::string &list);
    void Pressed(int id);
    bool AskYesNo(const char *question);
    QLineEdit *Edit(int id) const;

    CLife &life_;
    bool follow_;
    CClockFollower follower_;
    std::map<int, QWidget *> controls_;
    std::map<int, CCarrySpin *> spins_;           // by spinner id
    std::map<const CCarrySpin *, int> spinners_;  // spinner -> the field it sets
    bool placed_ = false;
};

}  // namespace pemi
