#include "pim_library.h"

#include <QApplication>

#include "PemiPim.h"
#include "pemi/clock.h"
#include "pemi/messages.h"
#include "pemi/paths.h"
#include "pemi/qt_bridge.h"
#include "pemi/transcript.h"
#include "pim_address.h"
#include "pim_calendar.h"
#include "pim_dialogs.h"
#include "pim_forms.h"
#include "pim_launcher.h"
#include "pim_notices.h"
#include "pim_panel.h"
#include "pim_todo.h"

namespace pemi::pim {
namespace {

std::unique_ptr<PimLibrary> g_library;
std::function<bool(const std::string &)> g_opener;

// The notices a transcript shows: not the host's answers to the library's
// questions (today, the minute), which come all the time.
bool Transcribed(int code) { return code != PIM_NOTICE_TODAY && code != PIM_NOTICE_MINUTE; }

void TranscribeNotice(int code, intptr_t arg) {
    if (!TranscriptActive() || !Transcribed(code)) return;
    if (code == PIM_NOTICE_SAY)
        TranscriptBig5("pim-notice", "992 " + std::string(arg ? reinterpret_cast<const char *>(arg) : ""));
    else
        Transcript("pim-notice", std::to_string(code) + " " + std::to_string(arg));
}

}  // namespace

PimLibrary::PimLibrary(QWidget *host, int message)
    : host_(host), host_key_(host), message_(message), file_(DataHome()), date_(Today()) {}

CalendarDate PimLibrary::Today() {
    const LocalTime now = Now();
    return {now.year, now.month, now.day};
}

PimLibrary::~PimLibrary() = default;

bool PimLibrary::Open(QWidget *host, int x, int y, int message) {
    if (!host) return false;
    if (g_library) Close();
    std::unique_ptr<PimLibrary> lib(new PimLibrary(host, message));
    lib->panel_ = new PimPanel(host, x, y, *lib);
    lib->file_.Load(lib->store_);
    // Said at the first Show or change, when the user is looking.  A run
    // that cannot save has been told so with it.
    lib->notice_ = LoadNotice(lib->file_);
    lib->save_failure_said_ = lib->file_.SavingHeldBack();
    lib->address_sel_ = 0;
    g_library = std::move(lib);
    return true;
}

void PimLibrary::Close() {
    if (!g_library) return;
    PimLibrary &lib = *g_library;
    // A dialog still running is cancelled first: its loop ends once this
    // returns to it, and nothing it holds is stored.  The panel then goes
    // only when the loops have unwound, since their windows are still on the
    // call stack.
    bool dialogs_running = false;
    for (const QPointer<QDialog> &d : lib.dialogs_) {
        if (auto *dialog = qobject_cast<PimDialog *>(d.data())) {
            dialog->Abandon();
            dialogs_running = true;
        }
    }
    lib.dialogs_.clear();
    if (lib.panel_) {
        lib.RefreshCalendar();
        lib.RefreshAddress();
        lib.RefreshToDo();
        lib.RefreshLauncher();
    }
    // A file she has not yet told about (nothing was shown or changed this
    // run) stays as it was read, so that the next start tells.
    if (lib.notice_.empty()) lib.file_.Save(lib.store_);
    // The panel goes with the library; the host window stays.
    std::unique_ptr<PimLibrary> closing = std::move(g_library);
    if (PimPanel *panel = closing->panel_.data()) {
        if (dialogs_running) {
            panel->hide();
            panel->deleteLater();
        } else {
            delete panel;
        }
    }
}

PimLibrary *PimLibrary::Current() { return g_library.get(); }

PimPanel *PimLibrary::Panel() const { return panel_.data(); }

intptr_t PimLibrary::Send(int code, intptr_t arg) const {
    TranscribeNotice(code, arg);
    MessageTarget *t = TargetForWindow(host_key_);
    return t ? t->Send(static_cast<uint32_t>(message_), code, arg) : 0;
}

bool PimLibrary::Post(int code, intptr_t arg) const {
    TranscribeNotice(code, arg);
    MessageTarget *t = TargetForWindow(host_key_);
    return t && t->Post(static_cast<uint32_t>(message_), code, arg);
}

void PimLibrary::Say(const std::string &big5_text) const {
    Send(PIM_NOTICE_SAY, reinterpret_cast<intptr_t>(big5_text.c_str()));
}

bool PimLibrary::HostRunsCommand(int action) const {
    if (Send(PIM_NOTICE_ASK_COMMAND, 0) == 0) return false;
    if (PimLibrary *lib = Current()) lib->Post(PIM_NOTICE_RUN_COMMAND, action);
    return true;
}

void PimLibrary::SayNotices() {
    if (notice_.empty()) return;
    // Her words live here, not in the library, which the host may close
    // while it shows them.
    const std::string text = std::move(notice_);
    notice_.clear();
    Say(text);
}

bool PimLibrary::Commit() {
    const PimSaveResult saved = file_.Save(store_);
    if (saved) {
        save_failure_said_ = false;
    } else if (!save_failure_said_) {
        save_failure_said_ = true;
        notice_ += SaveFailureNotice(file_, saved.error);
    }
    SayNotices();
    return saved.saved;
}

// A window counts as shown while it and the panel are both not hidden,
// whether or not the host window itself is on the screen yet.
bool PimLibrary::IsShown(PimWindow w) const {
    if (!panel_ || panel_->isHidden()) return false;
    switch (w) {
        case PimWindow::kCalendar: return !panel_->month->isHidden() || !panel_->day->isHidden();
        case PimWindow::kAddress: return !panel_->address->isHidden();
        case PimWindow::kToDo: return !panel_->todo->isHidden();
        case PimWindow::kLauncher: return !panel_->launcher->isHidden();
    }
    return false;
}

bool PimLibrary::IsMonthViewShown() const { return panel_ && !panel_->isHidden() && !panel_->month->isHidden(); }

bool PimLibrary::IsDayViewShown() const { return panel_ && !panel_->isHidden() && !panel_->day->isHidden(); }

void PimLibrary::Hide(PimWindow w) {
    if (!panel_) return;
    switch (w) {
        case PimWindow::kCalendar:
            panel_->month->hide();
            panel_->day->hide();
            break;
        case PimWindow::kAddress: panel_->address->hide(); break;
        case PimWindow::kToDo: panel_->todo->hide(); break;
        case PimWindow::kLauncher:
            panel_->launcher->hide();
            launch_sel_ = -1;
            panel_->launcher->Refresh();
            break;
    }
}

void PimLibrary::ShowOnly(PimWindow w, bool day_view) {
    if (!panel_) return;
    for (PimWindow other : {PimWindow::kCalendar, PimWindow::kAddress, PimWindow::kToDo, PimWindow::kLauncher})
        if (other != w) Hide(other);
    PimPane *shown = nullptr;
    switch (w) {
        case PimWindow::kCalendar:
            (day_view ? static_cast<PimPane *>(panel_->month) : panel_->day)->hide();
            shown = day_view ? static_cast<PimPane *>(panel_->day) : panel_->month;
            break;
        case PimWindow::kAddress: shown = panel_->address; break;
        case PimWindow::kToDo: shown = panel_->todo; break;
        case PimWindow::kLauncher: shown = panel_->launcher; break;
    }
    shown->show();
    panel_->show();
    panel_->raise();
    shown->FocusMain();
}

void PimLibrary::ShowCalendarView(bool day_view) {
    if (!panel_) return;
    PimPane *shown = day_view ? static_cast<PimPane *>(panel_->day) : panel_->month;
    (day_view ? static_cast<PimPane *>(panel_->month) : panel_->day)->hide();
    shown->show();
    if (!panel_->isHidden()) shown->FocusMain();
}

PimPane *PimLibrary::ShownPane() const {
    if (!panel_ || panel_->isHidden()) return nullptr;
    for (PimPane *pane : panel_->Panes())
        if (!pane->isHidden()) return pane;
    return nullptr;
}

void PimLibrary::DialogOpened(QDialog *dialog) { dialogs_.push_back(dialog); }

QDialog *PimLibrary::TopDialog() const {
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        if (*it) return it->data();
    return nullptr;
}

void PimLibrary::DialogClosed(QDialog *dialog) {
    std::erase_if(dialogs_, [dialog](const QPointer<QDialog> &d) { return !d || d == dialog; });
}

void PimLibrary::AnnounceShown(int content) {
    Send(PIM_NOTICE_PANEL, content);
    if (PimLibrary *lib = Current()) lib->Post(PIM_NOTICE_SHOWN, 1);
    if (PimLibrary *lib = Current()) lib->SayNotices();
}

bool PimLibrary::HidePanel() {
    Send(PIM_NOTICE_PANEL, PIM_PANEL_NONE);
    PimLibrary *lib = Current();  // the host may have closed the library meanwhile
    if (!lib) return false;
    if (lib->panel_) {
        lib->panel_->hide();
        for (PimWindow w : {PimWindow::kCalendar, PimWindow::kAddress, PimWindow::kToDo, PimWindow::kLauncher})
            lib->Hide(w);
    }
    return lib->Post(PIM_NOTICE_SHOWN, 0);
}

void PimLibrary::RedrawAll() {
    if (!panel_) return;
    for (PimPane *pane : panel_->Panes()) pane->RequestRedraw();
}

void PimLibrary::RefreshCalendar() {
    ClampDate(date_);
    day_.Rebuild(store_, date_);
    if (panel_) {
        panel_->day->Refresh();
        panel_->month->Refresh();
    }
}

void PimLibrary::RefreshAddress() {
    const int count = store_.CardCount();
    if (address_sel_ >= count) address_sel_ = count - 1;
    if (address_sel_ < 0 && count > 0) address_sel_ = 0;
    if (panel_) panel_->address->Refresh();
}

void PimLibrary::RefreshToDo() {
    todos_.Rebuild(store_);
    if (panel_) panel_->todo->Refresh();
}

void PimLibrary::RefreshLauncher() {
    if (launch_sel_ >= store_.LaunchCount()) launch_sel_ = store_.LaunchCount() - 1;
    if (panel_) panel_->launcher->Refresh();
}

bool PimLibrary::OpenLaunchPath(const std::string &big5_path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = g_opener ? g_opener(big5_path) : OpenLaunchTarget(big5_path);
    QApplication::restoreOverrideCursor();
    if (!ok) Say(MissingFileWords(big5_path));
    return ok;
}

void PimLibrary::SetLaunchOpener(std::function<bool(const std::string &)> opener) { g_opener = std::move(opener); }

}  // namespace pemi::pim
