/*
 * Carries out her secretary work. The constructor makes MainMenu the life's main-menu hook and
 * registers handlers for the PIM library's notices: a picked day, a command she may take over, an
 * action to run, and a visit with no window. A menu answer goes through Dispatch, which looks up
 * the conversation registered with OnAnswer under the pair of window and answer. CurrentPimWindow
 * decides whether a window's own menu from the static table replaces the main menu. MainMenu,
 * RunLeadIn and TakeOver raise her pimDepth around their balloons and lower it afterwards.
 */
#include "life/pim_dispatch.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "PemiPim.h"
#include "character/settings.h"
#include "life/dialog_ids.h"
#include "life/life.h"
#include "life/pim_rules.h"
#include "pemi/big5.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"
#include "sound/voice_bank.h"

namespace pemi {
namespace {

using namespace settings;

// What each PIM window's menus offer: the menu shown while the window is
// open, the lead-in menu of the main menu's answer, her line before it, the
// command that shows the window, and the window's own answers.
struct WindowMenus {
    const char *name;
    // windowMenu is asked by MainMenu while this window shows; leadInMenu is asked by RunLeadIn
    // after her line and the show command.
    int windowMenu;
    int leadInMenu;
    const char *leadInLine;  // UTF-8: through Big5() when said
    Command show;
    // MainMenu checks a reply against these answers to decide whether it goes to Dispatch or to
    // the main-menu switch.
    std::vector<int> answers;
};

const WindowMenus &Menus(int window) {
    using namespace answer;
    static const WindowMenus kMenus[] = {
        {"schedule", dialog::kScheduleWindowMenu, dialog::kScheduleMenu, "[00S]啟動時間表前的一句話",
         Command::CalendarIcon,
         {kNewSchedule, kSearchSchedule, kEditCategories, kEditSchedule, kEditDay, kDeleteSchedule,
          kEditAnniversaries}},
        {"address", dialog::kAddressWindowMenu, dialog::kAddressMenu, "[00A]啟動通訊錄前的一句話",
         Command::AddressIcon, {kNewCard, kSearchCard, kChangeCard, kDeleteCard}},
        {"to-do", dialog::kToDoWindowMenu, dialog::kToDoMenu, "[00T]＞啟動ＴｏＤｏ前的一句話", Command::ToDoIcon,
         {kNewToDo, kEditToDo, kChangeToDo, kDeleteToDo, kFinishToDo}},
        {"launcher", dialog::kLauncherWindowMenu, dialog::kLauncherMenu, "[00L]＞啟動登錄器前的一句話",
         Command::LauncherIcon, {kAddLaunch, kDeleteLaunch, kChangeLaunch, kOpenLaunch}},
    };
    // Windows are numbered 1 to 4, so window 1 maps to kMenus[0]. Every caller here passes only 1
    // to 4.
    return kMenus[window - 1];
}

bool Offers(const WindowMenus &m, int answer) {
    return std::find(m.answers.begin(), m.answers.end(), answer) != m.answers.end();
}

// The library's actions (request 104) and the menu answers that start the
// same conversations.
struct ActionRoute {
    PimAction action;
    int window;
    int answer;
};
// Each library action maps to the window and menu answer of the same conversation, so request 104
// reaches the handler registered with OnAnswer. LauncherMenu has no row; RunAction handles it
// separately.
constexpr ActionRoute kActionRoutes[] = {
    {PimAction::EditCard, 2, answer::kChangeCard},       {PimAction::NewCard, 2, answer::kNewCard},
    {PimAction::DeleteCard, 2, answer::kDeleteCard},     {PimAction::NewSchedule, 1, answer::kNewSchedule},
    {PimAction::DeleteSchedule, 1, answer::kDeleteSchedule}, {PimAction::EditSchedule, 1, answer::kEditSchedule},
    {PimAction::NewToDo, 3, answer::kNewToDo},           {PimAction::DeleteToDo, 3, answer::kDeleteToDo},
    {PimAction::EditToDo, 3, answer::kChangeToDo},       {PimAction::DeleteLaunch, 4, answer::kDeleteLaunch},
};

}  // namespace

CPimDispatch::CPimDispatch(CLife &life) : life_(life) {
    // The lambdas capture this, so life must not call them once this object is gone.
    life.mainMenu = [this] { return MainMenu(); };
    Dispatcher &d = life.dispatcher;
    // Only forwards to the handler stored by OnCalendarDayChosen; with none stored, nothing
    // happens.
    d.On(PimNotice::Picked, [this](const RequestArgs &) -> intptr_t {
        if (dayChosen_) dayChosen_();
        return 0;
    });
    // The library receives 1 when she takes the command over and 0 otherwise.
    d.On(PimNotice::AskCommand, [this](const RequestArgs &) -> intptr_t { return TakeOver(); });
    d.On(PimNotice::RunCommand, [this](const RequestArgs &a) -> intptr_t {
        RunAction(a.Int());
        return 0;
    });
    // A visit without a window behind it: a new card, as the address book's.
    d.On(PimNotice::Visit, [this](const RequestArgs &) -> intptr_t {
        RunAction(ToInt(PimAction::NewCard));
        return 0;
    });
}

// The selection is read fresh each time, so the disabled answers match the windows' state when the
// balloon opens.
int CPimDispatch::AskMenu(int dialog) {
    AskRequest request;  // the line is the template's own
    request.disabled = DisabledAnswers(dialog, CurrentPimSelection());
    return life_.stage.Ask(dialog, request).answer;
}

int CPimDispatch::MainMenu() {
    CCharacter &her = life_.character;
    ++her.pimDepth;
    const int window = CurrentPimWindow();
    const int r = AskMenu(window ? Menus(window).windowMenu : dialog::kMainMenu);
    // A reply the window offers goes to its dispatcher; any other reply falls to the switch.
    // Example: with the address window showing and kDeleteCard chosen, Dispatch(2, kDeleteCard)
    // runs.
    if (window && Offers(Menus(window), r)) {
        Dispatch(window, r);
    } else {
        switch (r) {
            case answer::kSchedule: RunScheduleMenu(); break;
            case answer::kAddressBook: RunAddressMenu(); break;
            case answer::kToDo: RunToDoMenu(); break;
            case answer::kLauncher: RunLauncherMenu(); break;
            case answer::kUseVoice: AskSpeakAloud(); break;
            case answer::kGoodbye: life_.goodbye(); break;
            case answer::kAlbum: life_.album(); break;
            case answer::kEndPim: HidePim(); break;
            default: break;  // 1010 "對不起，沒事", Escape
        }
    }
    --her.pimDepth;
    return r;
}

void CPimDispatch::RunLeadIn(int window) {
    const WindowMenus &m = Menus(window);
    CCharacter &her = life_.character;
    ++her.pimDepth;
    // Order of steps: her line, then the window is shown, then its menu is asked, so the selection
    // is read after the window is open.
    life_.Say(Big5(m.leadInLine));
    life_.Run(m.show);
    Dispatch(window, AskMenu(m.leadInMenu));
    --her.pimDepth;
}

void CPimDispatch::Dispatch(int window, int answer) {
    // Out-of-range windows return before Menus is indexed.
    if (window < 1 || window > 4) return;
    // kEndPim closes the panel from any window's menu, with no conversation registered.
    if (answer == answer::kEndPim) {
        HidePim();
        return;
    }
    auto it = conversations_.find({window, answer});
    if (it != conversations_.end()) {
        const std::function<void()> run = it->second;  // a copy: it may register more
        run();
    } else if (Offers(Menus(window), answer)) {
        Transcript("note", std::string(Menus(window).name) + " answer " + std::to_string(answer) +
                               ": its conversation comes later");
    }
}

void CPimDispatch::OnAnswer(int window, int answer, std::function<void()> conversation) {
    // Registering the same pair again replaces the earlier conversation.
    conversations_[{window, answer}] = std::move(conversation);
}

// Main menu 1012: shall she speak aloud?  The switch holds at once.
void CPimDispatch::AskSpeakAloud() {
    CRegistryStore &reg = life_.svc.registry;
    // A missing value defaults to 1, so voice counts as on until it is written otherwise.
    const bool on = reg.ReadInt(kInitial, kWave, 1) != 0;
    AskRequest request;
    // The current setting is disabled, so only the opposite choice can be picked.
    request.disabled = {on ? answer::kVoiceOn : answer::kVoiceOff};
    const int r = life_.stage.Ask(dialog::kSpeakAloud, request).answer;
    // Escape or any other answer leaves the setting untouched.
    if (r != answer::kVoiceOn && r != answer::kVoiceOff) return;
    const bool now = r == answer::kVoiceOn;
    reg.WriteString(kInitial, kWave, now ? "1" : "0");
    // The voice bank may be absent; the stored setting changes anyway.
    if (life_.svc.voices) life_.svc.voices->SetEnabled(now);
    life_.Say(Big5(now ? "好，我會出聲說話喔。" : "好，那我就安安靜靜地用寫的。"));
}

// Request 103: a PIM window's command button; she offers to do it herself.
// Every second refusal of a run costs her mood.  A balloon closed by the
// program (bedtime, exit) is nobody's refusal.
intptr_t CPimDispatch::TakeOver() {
    CCharacter &her = life_.character;
    // When she is absent, the library gets 0 and no balloon opens.
    if (!her.present) return 0;
    ++her.pimDepth;
    const AskResult r = life_.stage.Ask(dialog::kTakeOver, {});
    --her.pimDepth;
    // A program-closed balloon returns before cancelMark_ changes, so it neither counts as a
    // refusal nor resets the alternation.
    if (r.byProgram) return 0;
    if (r.answer == answer::kTakeOver) return 1;
    // Cancel toggles the mark. The first refusal only sets it; the second costs one mood step and
    // clears it, so refusals 2, 4, 6 cost mood.
    if (r.answer == answer::kCancel) {
        if (cancelMark_) her.Condition().ChangeMood(-1, true);
        cancelMark_ = !cancelMark_;
    }
    return 0;
}

// Request 104 (and 100): the library hands her a command of its windows.
void CPimDispatch::RunAction(int action) {
    // Scans kActionRoutes for the action number.
    const ActionRoute *route = nullptr;
    for (const ActionRoute &r : kActionRoutes)
        if (ToInt(r.action) == action) route = &r;
    // Unknown action numbers are ignored. LauncherMenu (31) has no route and runs the launcher
    // lead-in instead.
    if (!route && action != ToInt(PimAction::LauncherMenu)) return;
    CCharacter &her = life_.character;
    // When she is absent, she is shown resting first, so the conversation finds her on stage.
    if (!her.present) her.ShowResting(true, true, false);
    if (route) Dispatch(route->window, route->answer);
    else RunLauncherMenu();
}

void CPimDispatch::NewCardAdded(const PimAddressCard &card) {
    CRegistryStore &reg = life_.svc.registry;
    // Missing or damaged counters read as 0 through ReadCounter.
    const int men = ReadCounter(reg.Read(kPim, kPimMen, kPimCountDefault));
    const int women = ReadCounter(reg.Read(kPim, kPimWomen, kPimCountDefault));
    // The sex field need not end in a zero byte; strnlen bounds the read to the array.
    const std::string_view sex(card.sex, strnlen(card.sex, sizeof card.sex));
    // Only a field equal to the Big5 form of the female character counts as a woman. Empty or any
    // other text counts as a man.
    const NewCardStep step = CountNewCard(men, women, sex == Big5("女"));
    CCharacter &her = life_.character;
    if (step.line) life_.Say(step.line);
    // The second argument is true only when the step lowers her mood.
    if (step.mood) her.Condition().ChangeMood(step.mood, step.mood < 0);
    if (step.friendship) her.RaiseFriendship(step.friendship);
    // Both counters are written back every time, even the one that did not change.
    reg.WriteString(kPim, kPimMen, std::to_string(step.men));
    reg.WriteString(kPim, kPimWomen, std::to_string(step.women));
}

void CPimDispatch::LaunchEntryAdded(const PimLaunchItem &item) {
    if (IsBonusLaunchPath(item.path, sizeof item.path)) life_.PostNoted(Command::Bonus3);
}

}  // namespace pemi
