/*
 * Splits the command line once, in the constructor, into the program's own options, a desktop
 * command and the leftover text. Run then takes one of three paths: the usage text, a window-less
 * desktop command, or the full program. The full path checks for a display, reads the script and
 * opens the transcript, fixes the platform and scale before QApplication exists, enters the
 * program folder, claims the single instance, then builds and shows the frame. The local frame
 * pointer is shared by the instance callback, the termination handler and the runner's finish
 * handler, and is nulled before the frame is destroyed.
 */
#include "ui/pemu_app.h"

#include <unistd.h>

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pemi/audio.h"
#include "pemi/clock.h"
#include "pemi/instance.h"
#include "pemi/messages.h"
#include "pemi/paths.h"
#include "pemi/random.h"
#include "pemi/registry.h"
#include "pemi/termination.h"
#include "pemi/timebase.h"
#include "pemi/transcript.h"
#include "character/settings.h"
#include "ui/automation.h"
#include "life/controller.h"
#include "ui/autostart.h"
#include "ui/balloon_stage.h"
#include "ui/main_frame.h"
#include "ui/screen_scale.h"
#include "ui/tray.h"
#include "ui/pemu_view.h"

namespace pemi {
namespace {

bool HasDisplay() {
    auto set = [](const char *v) {
        const char *s = std::getenv(v);
        return s && *s;
    };
    // QT_QPA_PLATFORM counts as well, because a chosen platform such as offscreen needs no screen.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

CPemuApp::CPemuApp(int argc, char **argv) : argc_(argc), argv_(argv) {
    // Our own options come first; what is left is the command line the
    // program has always compared as one text ("-test", "-First", ...).
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but ends the line is not taken. A lone trailing
        // --automation fails every test below and lands in commandLine_.
        if (a == "--automation" && i + 1 < argc) script_ = argv[++i];
        else if (a == "--transcript" && i + 1 < argc) transcript_ = argv[++i];
        else if (a == "--real-time") realTime_ = true;
        else if (a == "--hot-spots") hotSpots_ = true;
        else if (a == "--help") help_ = true;
        else if (const DesktopCommand::Kind kind = DesktopCommandNamed(a); kind != DesktopCommand::Kind::kNone) {
            // A later desktop command replaces an earlier one. A last one with no value turns the
            // run into a usage error with exit code 2.
            if (i + 1 < argc) command_ = {kind, argv[++i]};
            else help_ = usage_error_ = true;  // the file or on/off is missing
        } else {
            commandLine_ += (commandLine_.empty() ? "" : " ") + a;
        }
    }
    programFolder_ = pemi::ProgramFolder();
}

int CPemuApp::Run() {
    if (help_) {
        std::fprintf(usage_error_ ? stderr : stdout, "usage: pemi [-test | -wait | -date Y/M/D | -Speed | -First | -start]\n"
                    "       pemi --import FILE.ics|FILE.vcf    add a calendar or address book to your data\n"
                    "       pemi --export-ics FILE             write your schedules and to-dos as iCalendar\n"
                    "       pemi --export-vcf FILE             write your address cards as vCard\n"
                    "       pemi --autostart on|off            start with your desktop session, or not\n"
                    "       pemi --automation SCRIPT [--transcript FILE] [--real-time]\n"
                    "       pemi --hot-spots                   outline the places of her room that answer a click\n");
        // --help takes precedence over everything, a desktop command included. The usage text goes
        // to standard error only for the error case.
        return usage_error_ ? 2 : 0;
    }
    if (command_.kind != DesktopCommand::Kind::kNone) {
        QCoreApplication app(argc_, argv_);  // no window, no display needed
        return RunDesktopCommand(command_);
    }
    int &argc = argc_;
    char **argv = argv_;
    const std::string &script = script_;
    const std::string &transcript = transcript_;
    const std::string &commandLine = commandLine_;

    // Only a scripted run gets the offscreen platform, which makes the next test pass. An
    // unscripted run without a display ends with 1.
    if (!script.empty() && !HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!HasDisplay()) {
        std::fprintf(stderr, "Pemi needs a display: set DISPLAY (or run it through the README's run command, "
                             "which starts a virtual one).\n");
        return 1;
    }

    std::vector<AutomationStep> steps;
    if (!script.empty()) {
        QFile f(QString::fromStdString(script));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Pemi: cannot read the automation script %s\n", script.c_str());
            return 2;
        }
        std::string error;
        char cwd[4096];
        // The script gets as its base the directory the program was started in. It is taken now
        // because the chdir below changes the current directory; if getcwd fails the base is
        // empty.
        const std::string base = ::getcwd(cwd, sizeof cwd) ? cwd : "";
        if (!ParseAutomationScript(f.readAll().toStdString(), &steps, &error, base)) {
            std::fprintf(stderr, "Pemi: %s: %s\n", script.c_str(), error.c_str());
            return 2;
        }
        if (!transcript.empty() && !OpenTranscript(transcript)) {
            std::fprintf(stderr, "Pemi: cannot write the transcript %s\n", transcript.c_str());
            return 2;
        }
    }

    // Qt takes the platform and the scale of her window once, before the
    // application exists.
    PreferXWayland();
    // A temporary store reads the scale setting, because the frame's own store does not exist yet
    // and Qt takes the scale only before QApplication.
    PrepareScreenScale(WindowScaleSetting(
        CRegistryStore().Read(settings::kWindow, settings::kScale, settings::kScaleDefault)));
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Pemi"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopId()));  // her menu entry and icon on Wayland
    app.setQuitOnLastWindowClosed(true);

    // The program folder is the current directory: relative picture and
    // voice names resolve against it.
    const std::string &folder = programFolder_;
    if (::chdir(folder.c_str()) != 0) std::fprintf(stderr, "Pemi: cannot enter the program folder %s\n", folder.c_str());

    CMainFrame *frame = nullptr;
    SingleInstance instance;
    // The callback may come while frame is still null, either before the frame exists or after a
    // failed Create, and then does nothing. A false Claim means another instance holds the claim,
    // and this start ends with 0.
    if (!instance.Claim([&frame] {
            if (frame) frame->RaiseFromAnotherStart();
        }))
        return 0;  // the first one has been raised

    Random::SeedFromClock();
    // The tester's runs keep virtual time (a night passes in seconds) unless
    // asked for real time or played on a real sound device.
    if (!script.empty() && !realTime_ && CurrentAudioBackend() == AudioBackend::Silent) UseVirtualTime(true);
    ApplyLeadingClock(&steps);
    auto owned = std::make_unique<CMainFrame>(commandLine);
    frame = owned.get();
    if (!frame->Create()) {
        // An incomplete install is reported, not run without her pictures.
        ReportMissingBanks(frame->ImageBank().Missing(), script.empty());
        // Only an unscripted run opens the message window, where someone is there to close it.
        // frame is nulled before owned destroys the frame on return, so the instance callback
        // cannot reach a dead frame.
        frame = nullptr;
        return 1;
    }
    if (hotSpots_) frame->View()->SetOutlineHotSpots(true);
    frame->show();
    Transcript("screen", "device pixel ratio " + QString::number(frame->devicePixelRatioF()).toStdString());
    // Logout, shutdown, kill: an orderly end, not a crash.
    OnTerminationSignal([&frame](int) {
        // A signal that comes after the loop finds frame null. EndAsAsked only posts the close, so
        // the end still passes through the event loop.
        if (frame) frame->EndAsAsked();
    });

    std::unique_ptr<AutomationRunner> runner;
    if (!script.empty()) {
        runner = std::make_unique<AutomationRunner>(std::move(steps), frame);
        CController *controller = &frame->Controller();
        CBalloonStage *stage = &frame->Stage();
        runner->SetIdleProbe([controller, stage] { return controller->IsIdle() && stage->BalloonsIdle(); });
        runner->SetMinuteHook([controller] { controller->MinuteCheckNow(); });
        runner->SetQuitHook([stage] { stage->DismissEverything(); });
        runner->SetCommandHook([controller](int id) { controller->PostCommand(id); });
        runner->SetTrayHook([frame](const std::string &item) { return frame->Tray().Choose(item); });
        runner->SetSendHook(
            [controller](uint32_t msg, intptr_t w, intptr_t l) { return controller->Send(msg, w, l); });
        QObject::connect(runner.get(), &AutomationRunner::Finished, [&](int) {
            // Balloons are dismissed before the close. A window that stays visible even so is
            // hidden, and the loop ends with the runner's code either way.
            runner->RunQuitHook();
            if (frame && frame->isVisible()) frame->close();
            if (frame && frame->isVisible()) {
                Transcript("note", "the window refused to close; ending anyway");
                frame->hide();
            }
            QApplication::exit(runner->ExitCode());
        });
        runner->Start();
    }

    int code = app.exec();
    // The flag is set first, then frame is nulled so the termination handler and the instance
    // callback no longer reach the frame, then the frame is destroyed, and the transcript closes
    // only after that.
    SetShuttingDown(true);
    frame = nullptr;
    owned.reset();
    CloseTranscript();
    return runner ? runner->ExitCode() : code;
}

}  // namespace pemi
