// The commands without her window, as `pemi --import/--export-*/--autostart`
// run them, on the test process's own XDG folders: an import replaces the
// data file once or not at all, export writes what the data file holds, and
// the autostart entry is written, read and removed.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pemi/instance.h"
#include "pemi/paths.h"
#include "support/test_support.h"
#include "ui/autostart.h"
#include "ui/desktop_commands.h"

namespace pemi {
namespace {

namespace fs = std::filesystem;
using Kind = DesktopCommand::Kind;

// Both paths come from DataHome on each call, after SetUp has pointed XDG_DATA_HOME at the case's
// own folder.
std::string DataFolder() { return DataHome() + "/Corvane/PemiPIM"; }
std::string DataFile() { return DataFolder() + "/PemiPim.rpd"; }

constexpr char kCalendar[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
    "BEGIN:VEVENT\r\nDTSTART:20240503T090000\r\nSUMMARY:看牙醫\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240510\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:媽媽生日\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nSUMMARY:no start\r\nEND:VEVENT\r\n"
    "BEGIN:VTODO\r\nDUE;VALUE=DATE:20240601\r\nSUMMARY:繳電話費\r\nEND:VTODO\r\n"
    "END:VCALENDAR\r\n";
// Its only event lacks a start, so an import finds nothing to add.
constexpr char kNothingGood[] = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:no start\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

class DesktopCommands : public ::testing::Test {
protected:
    // The working folder is saved so that TearDown can return to it, and both XDG variables are
    // overwritten so that each case's config and data homes lie inside its own folder.
    void SetUp() override {
        char cwd[4096];
        // If getcwd fails, "/" is kept as the folder to return to.
        cwd_ = ::getcwd(cwd, sizeof cwd) ? cwd : "/";
        // A folder of its own: data file, autostart folder, files to import.
        std::string tmpl = test::TempFolder() + "/case-XXXXXX";
        // mkdtemp fills in the XXXXXX inside tmpl's own buffer, which gives each case a folder
        // name of its own.
        work_ = ::mkdtemp(tmpl.data());
        setenv("XDG_CONFIG_HOME", (work_ + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (work_ + "/data").c_str(), 1);
        SetProgramFolder(work_);  // the commands run from the program folder
    }
    void TearDown() override {
        // A failed return is reported without stopping the rest of the tear-down; clearing the
        // program folder keeps it from carrying over into the next case.
        if (::chdir(cwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << cwd_;
        SetProgramFolder("");
    }
    // Writes a file into the case folder and returns its full path, ready to be used as a command
    // argument.
    std::string File(const std::string &name, const std::string &bytes) {
        const std::string path = work_ + "/" + name;
        test::WriteFile(path, bytes);
        return path;
    }
    // Returns the command's exit code: the cases expect 0 on success, 1 on failure and 2 for an
    // argument that is not understood.
    static int Run(Kind kind, const std::string &argument) { return RunDesktopCommand({kind, argument}); }

    std::string cwd_, work_;
};

// How often the data file was put in place (written and renamed onto its
// name) while `run` ran.
int Replacements(const std::function<void()> &run) {
    // The folder must exist before inotify can watch it. The descriptor is non-blocking, so after
    // run has returned, the read loop drains the queued events and stops when none are left
    // instead of waiting.
    EXPECT_TRUE(MakeFolders(DataFolder()));
    const int fd = inotify_init1(IN_NONBLOCK);
    inotify_add_watch(fd, DataFolder().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    run();
    int count = 0;
    // Records vary in length, a header followed by len bytes of name, so the walk steps over both;
    // alignas keeps the cast onto the header aligned.
    alignas(inotify_event) char buf[8192];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
        for (char *p = buf; p < buf + n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(p);
            // Both a finished write and a rename onto the name count, while events without a name
            // are skipped; writing a temporary file and renaming it onto PemiPim.rpd therefore
            // counts once.
            if (e->len && std::string(e->name) == "PemiPim.rpd") ++count;
            p += sizeof(inotify_event) + e->len;
        }
    }
    ::close(fd);
    return count;
}

// The first import must replace the data file exactly once, exit with 0, and report two schedules,
// one to-do and the skipped event by its line.
TEST_F(DesktopCommands, AnImportReplacesTheDataFileOnceAndExportGivesItBack) {
    const std::string ics = File("in.ics", kCalendar);
    int code = -1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Replacements([&] { code = Run(Kind::kImport, ics); }), 1);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(report.find("Imported from " + ics + ": 2 schedules, 1 to-do"), std::string::npos) << report;
    EXPECT_NE(report.find("line 12: skipped: no start that can be read (DTSTART)"), std::string::npos) << report;

    // A second import of the same file adds nothing and leaves the file be.
    testing::internal::CaptureStdout();
    // Re-importing finds all three records already present, exits with 1 and leaves the file
    // untouched.
    EXPECT_EQ(Replacements([&] { code = Run(Kind::kImport, ics); }), 0);
    const std::string again = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_NE(again.find("3 records were already in your data"), std::string::npos) << again;

    const std::string out = work_ + "/out.ics";
    testing::internal::CaptureStdout();
    // Export writes what the data file now holds, including the yearly repeat rule.
    EXPECT_EQ(Run(Kind::kExportICalendar, out), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Exported 3 schedules and to-dos"), std::string::npos);
    const std::string exported = test::ReadFile(out);
    for (const char *s : {"SUMMARY:看牙醫", "SUMMARY:媽媽生日", "RRULE:FREQ=YEARLY", "SUMMARY:繳電話費"})
        EXPECT_NE(exported.find(s), std::string::npos) << s;
}

// The first import gives the data file content, so the failed second import can be compared
// against it byte for byte.
TEST_F(DesktopCommands, NothingToImportLeavesTheDataFileUnchanged) {
    ASSERT_EQ(Run(Kind::kImport, File("in.ics", kCalendar)), 0);
    testing::internal::CaptureStdout();
    const std::string before = test::ReadFile(DataFile());
    int code = -1;
    EXPECT_EQ(Replacements([&] { code = Run(Kind::kImport, File("bad.ics", kNothingGood)); }), 0);
    EXPECT_EQ(code, 1);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("Nothing was imported"), std::string::npos) << report;
    EXPECT_EQ(test::ReadFile(DataFile()), before);
}

TEST_F(DesktopCommands, AnImportThatCannotBeSavedOrReadChangesNothing) {
    const std::string ics = File("in.ics", kCalendar);
    // The data folder cannot be made: a file stands where it would be.
    fs::create_directories(DataHome() + "/Corvane");
    test::WriteFile(DataFolder(), "not a folder");
    testing::internal::CaptureStderr();
    // The failed save exits with 1, and the file standing in the folder's place keeps its
    // contents.
    EXPECT_EQ(Run(Kind::kImport, ics), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write your data file"), std::string::npos);
    EXPECT_EQ(test::ReadFile(DataFolder()), "not a folder");

    // The data file cannot be read: a folder stands in its place.
    fs::remove(DataFolder());
    fs::create_directories(DataFile());
    testing::internal::CaptureStderr();
    // The import gives up before writing anything and exits with 1; the folder is still there
    // afterwards.
    EXPECT_EQ(Run(Kind::kImport, ics), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read; nothing was changed"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(DataFile()));
}

TEST_F(DesktopCommands, NoImportWhilePemiRuns) {
    SingleInstance running;
    // The claim holds for as long as running lives, which is the whole case, so the import meets
    // another instance, exits with 1 and creates no data file.
    ASSERT_TRUE(running.Claim({}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(Kind::kImport, File("in.ics", kCalendar)), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Pemi is running"), std::string::npos);
    EXPECT_FALSE(fs::exists(DataFile()));
}

TEST_F(DesktopCommands, FilesThatAreNoCalendarOrAddressBook) {
    testing::internal::CaptureStderr();
    // A missing file and a file in neither format both exit with 1, each with its own message on
    // standard error.
    EXPECT_EQ(Run(Kind::kImport, work_ + "/missing.ics"), 1);
    EXPECT_EQ(Run(Kind::kImport, File("notes.txt", "just some text\n")), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("cannot read " + work_ + "/missing.ics"), std::string::npos) << errors;
    EXPECT_NE(errors.find("neither an iCalendar (.ics) nor a vCard (.vcf) file"), std::string::npos) << errors;
    // A vCard is known by its contents whatever its name.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run(Kind::kImport, File("card.txt", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Amy;;;\r\nEND:VCARD\r\n")), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("1 address card"), std::string::npos);
    testing::internal::CaptureStderr();
    // Export does not create missing folders, so a path under folders that do not exist fails with
    // exit code 1.
    EXPECT_EQ(Run(Kind::kExportVCard, work_ + "/no/such/folder/out.vcf"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}

// ---- autostart -----------------------------------------------------------------------

TEST_F(DesktopCommands, AutostartWritesReadsAndRemovesItsEntry) {
    // A fresh config home starts with no entry, so autostart reads as off.
    EXPECT_FALSE(AutostartEnabled());
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run(Kind::kAutostart, "on"), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(AutostartPath(), ConfigHome() + "/autostart/" + DesktopId() + ".desktop");
    EXPECT_TRUE(AutostartEnabled());
    const std::string entry = test::ReadFile(AutostartPath());
    for (const std::string &line : std::vector<std::string>{"[Desktop Entry]", "Name[zh_TW]=蓓米",
                                                            "X-GNOME-Autostart-enabled=true", "Exec=" + work_ + "/Pemi"})
        EXPECT_NE(entry.find(line + "\n"), std::string::npos) << line << " in\n" << entry;
    EXPECT_EQ(entry.find("Exec=pemi"), std::string::npos);

    // Switched off by hand in the file: the file decides.
    test::WriteFile(AutostartPath(), entry + "Hidden=true\n");
    EXPECT_FALSE(AutostartEnabled());

    testing::internal::CaptureStdout();
    // With no system entry present, switching off removes the user file entirely.
    EXPECT_EQ(Run(Kind::kAutostart, "off"), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(fs::exists(AutostartPath()));
    EXPECT_FALSE(AutostartEnabled());
    testing::internal::CaptureStderr();
    // Any argument other than on or off is a usage error and gives exit code 2.
    EXPECT_EQ(Run(Kind::kAutostart, "maybe"), 2);
    testing::internal::GetCapturedStderr();
}

// When a file stands where the autostart folder would go, turning on fails with 1. The message
// names the folder that could not be made and says the state is unchanged, and the file is left as
// it was.
TEST_F(DesktopCommands, AnUnwritableAutostartFolderChangesNothing) {
    fs::create_directories(ConfigHome());
    test::WriteFile(ConfigHome() + "/autostart", "a file where the folder should be");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(Kind::kAutostart, "on"), 1);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("cannot create the folder " + ConfigHome() + "/autostart"), std::string::npos) << message;
    EXPECT_NE(message.find("still does not start with your desktop session"), std::string::npos) << message;
    EXPECT_FALSE(AutostartEnabled());
    EXPECT_EQ(test::ReadFile(ConfigHome() + "/autostart"), "a file where the folder should be");
}

// With a system entry found through XDG_CONFIG_DIRS, switching off writes a user entry carrying
// Hidden=true, and that user entry is what AutostartEnabled reads as off.
TEST_F(DesktopCommands, AutostartOffHidesAnEntryOfTheSystem) {
    const std::string system = work_ + "/xdg";
    fs::create_directories(system + "/autostart");
    test::WriteFile(system + "/autostart/" + DesktopId() + ".desktop", "[Desktop Entry]\nExec=pemi\n");
    setenv("XDG_CONFIG_DIRS", system.c_str(), 1);
    std::string error;
    EXPECT_TRUE(SetAutostart(false, &error));
    // Removed right after the call, so later cases see no system folder.
    unsetenv("XDG_CONFIG_DIRS");
    EXPECT_NE(test::ReadFile(AutostartPath()).find("Hidden=true"), std::string::npos);
    EXPECT_FALSE(AutostartEnabled());
}

TEST(Autostart, EntryAndExecArgument) {
    const std::string menu = "[Desktop Entry]\nType=Application\nName=Pemi\nExec=pemi\nTryExec=pemi\nIcon=x\n";
    // AutostartEntry sets Exec to the given path, drops TryExec, keeps the other lines in order
    // and appends X-GNOME-Autostart-enabled=true.
    EXPECT_EQ(AutostartEntry(menu, "/opt/p/bin/pemi"),
              "[Desktop Entry]\nType=Application\nName=Pemi\nExec=/opt/p/bin/pemi\nIcon=x\nX-GNOME-Autostart-enabled=true\n");
    struct Case {
        const char *path, *exec;
    };
    // Quoting works in two layers. A path with a space, $ or backslash is put in double quotes,
    // with $ and backslash escaped by a backslash. Every backslash is then doubled again for the
    // file's string escapes, so $ ends up with two backslashes and a single backslash becomes
    // four. A % is doubled to %% without any quotes.
    const Case cases[] = {
        {"/usr/bin/pemi", "/usr/bin/pemi"},
        {"/home/a b/Pemi", "\"/home/a b/Pemi\""},
        {"/home/$HOME/Pemi", "\"/home/\\\\$HOME/Pemi\""},
        {"/home/100%/Pemi", "/home/100%%/Pemi"},
        {"/home/a\\b/Pemi", "\"/home/a\\\\\\\\b/Pemi\""},
    };
    for (const Case &c : cases) EXPECT_EQ(DesktopExecArgument(c.path), c.exec) << c.path;
    struct State {
        const char *entry;
        bool on;
    };
    const State states[] = {
        {"[Desktop Entry]\nExec=pemi\n", true},
        {"[Desktop Entry]\nExec=pemi\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=pemi\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nExec=pemi\n[Desktop Action x]\nHidden=true\n", true},
        {"[Desktop Entry]\nName=Pemi\n", false},
    };
    // Only the [Desktop Entry] group counts: Hidden=true or X-GNOME-Autostart-enabled=false there
    // turns the entry off, Hidden=true in an action group is ignored, and an entry without Exec is
    // off.
    for (const State &s : states) EXPECT_EQ(AutostartEntryEnabled(s.entry), s.on) << s.entry;
}

}  // namespace
}  // namespace pemi
