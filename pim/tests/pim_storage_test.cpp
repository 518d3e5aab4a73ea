#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "pim_date.h"
#include "pim_file.h"
#include "pim_storage.h"
#include "pim_test_util.h"
#include "support/test_support.h"

namespace pemi::pim {
namespace {

using test::Card;
using test::DataFolder;
using test::DataPath;
using test::Schedule;
namespace fs = std::filesystem;

// A store with every list full: 1000 schedules, 1000 cards, 1000 to-dos and
// 15 launcher entries, each text marked with `tag`.
PimStore FullStore(const std::string &tag) {
    PimStore store;
    for (int i = 0; i < kScheduleSlots; ++i)
        store.AppendSchedule(Schedule(PackDate(2000, 1 + i % 12, 1 + i % 28), 0, i % 2400, "cat",
                                      tag + " schedule " + std::to_string(i)));
    for (int i = 0; i < kCardCapacity; ++i) {
        PimAddressCard c = Card(tag + std::to_string(i), "given", "reading" + std::to_string(i), "r");
        CopyField(c.address, "No. " + std::to_string(i) + ", Some Road, Some City");
        CopyField(c.phone, "02-" + std::to_string(10000000 + i));
        store.InsertCard(&c);
    }
    for (int i = 0; i < kToDoSlots; ++i) {
        PimToDoRecord t{};
        t.due = PackDate(2001, 1 + i % 12, 1 + i % 28);
        CopyField(t.text, tag + " to-do " + std::to_string(i));
        store.AppendToDo(t);
    }
    for (int i = 0; i < kLaunchCapacity; ++i)
        store.AppendLaunch(test::LaunchItem(tag + std::to_string(i), "/usr/bin/prog" + std::to_string(i)));
    return store;
}

class PimStorage : public ::testing::Test {
protected:
    void SetUp() override { test::ResetData(); }
    void TearDown() override { test::ResetData(); }
    PimDataFile file_{pemi::DataHome()};
};

TEST_F(PimStorage, SaveReplacesTheFileAndLoadReadsItBack) {
    PimStore store;
    store.AppendSchedule(Schedule(20000503, 0, 905, "c", "first"));
    ASSERT_TRUE(file_.Save(store));
    EXPECT_EQ(file_.PrimaryPath(), DataPath());
    store.AppendSchedule(Schedule(20000504, 0, 905, "c", "second"));
    ASSERT_TRUE(file_.Save(store));
    PimStore back;
    EXPECT_EQ(file_.Load(back), PimDataFile::LoadResult::kLoaded);
    EXPECT_EQ(file_.LoadedFrom(), DataPath());
    EXPECT_EQ(back.ScheduleSlotsUsed(), 2);
    // Nothing but the data file is left in the folder, readable by its owner only.
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(DataFolder())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"PemiPim.rpd"});
    struct stat st;
    ASSERT_EQ(::stat(DataPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PimStorage, SaveKeepsTheFilesPermissions) {
    PimStore store;
    ASSERT_TRUE(file_.Save(store));
    ::chmod(DataPath().c_str(), 0640);
    ASSERT_TRUE(file_.Save(store));
    struct stat st;
    ASSERT_EQ(::stat(DataPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(PimStorage, ReadingFallsBackThroughTheOlderPlacesAndName) {
    auto file_with = [](const std::string &text) {
        PimStore s;
        s.AppendSchedule(Schedule(20000503, 0, 905, "c", text));
        return WritePimFile(s);
    };
    auto loaded_text = [&] {
        PimStore s;
        if (file_.Load(s) != PimDataFile::LoadResult::kLoaded || s.ScheduleSlotsUsed() != 1) return std::string();
        return std::string(FieldText(s.Schedule(0)->text));
    };
    const std::string corvane = pemi::DataHome() + "/Corvane";
    fs::create_directories(DataFolder());
    // Lowest first: each file added takes precedence over the ones before.
    pemi::test::WriteFile("PemuPim.rpd", file_with("legacy name, current folder"));
    EXPECT_EQ(loaded_text(), "legacy name, current folder");
    pemi::test::WriteFile(corvane + "/PemuPim.rpd", file_with("legacy name, older folder"));
    EXPECT_EQ(loaded_text(), "legacy name, older folder");
    pemi::test::WriteFile(DataFolder() + "/PemuPim.rpd", file_with("legacy name, data folder"));
    EXPECT_EQ(loaded_text(), "legacy name, data folder");
    pemi::test::WriteFile("PemiPim.rpd", file_with("current folder"));
    EXPECT_EQ(loaded_text(), "current folder");
    pemi::test::WriteFile(corvane + "/PemiPim.rpd", file_with("older folder"));
    EXPECT_EQ(loaded_text(), "older folder");
    pemi::test::WriteFile(DataPath(), file_with("data folder"));
    EXPECT_EQ(loaded_text(), "data folder");
    EXPECT_FALSE(file_.SavingHeldBack());
}

TEST_F(PimStorage, NoFileMeansEmptyLists) {
    PimStore store;
    store.AppendSchedule(Schedule(20000503, 0, 905, "c", "stale"));
    EXPECT_EQ(file_.Load(store), PimDataFile::LoadResult::kNoFile);
    EXPECT_EQ(store.ScheduleSlotsUsed(), 0);
    EXPECT_TRUE(fs::is_directory(DataFolder()));
}

TEST_F(PimStorage, AnUnreadableDataFileIsNeverOverwritten) {
    // A folder where the file should be: it exists, yet cannot be read (this
    // holds for every user, root included).
    fs::create_directories(DataPath());
    pemi::test::WriteFile(DataPath() + "/keep", "precious");
    PimStore store;
    EXPECT_EQ(file_.Load(store), PimDataFile::LoadResult::kUnreadable);
    EXPECT_TRUE(file_.SavingHeldBack());
    store.AppendSchedule(Schedule(20000503, 0, 905, "c", "new"));
    EXPECT_FALSE(file_.Save(store));
    EXPECT_EQ(pemi::test::ReadFile(DataPath() + "/keep"), "precious");
}

TEST_F(PimStorage, AnUnwritableDataHomeFailsQuietly) {
    const std::string blocker = pemi::test::TempFolder() + "/not-a-folder";
    pemi::test::WriteFile(blocker, "x");
    PimDataFile file(blocker);  // its data folder would have to live inside a file
    PimStore store;
    EXPECT_EQ(file.Load(store), PimDataFile::LoadResult::kNoFile);
    store.AppendSchedule(Schedule(20000503, 0, 905, "c", "in memory"));
    EXPECT_FALSE(file.Save(store));
    EXPECT_EQ(store.ScheduleSlotsUsed(), 1);
}

TEST_F(PimStorage, LeftoverTemporaryFilesAreRemovedOnLoad) {
    fs::create_directories(DataFolder());
    pemi::test::WriteFile(DataFolder() + "/PemiPim.rpd.tmp-abc123", "half a file");
    pemi::test::WriteFile(DataFolder() + "/unrelated.txt", "mine");
    PimStore store;
    file_.Load(store);
    EXPECT_FALSE(fs::exists(DataFolder() + "/PemiPim.rpd.tmp-abc123"));
    EXPECT_TRUE(fs::exists(DataFolder() + "/unrelated.txt"));
}

// A process killed with SIGKILL at a random moment while it saves, again and
// again, two different full stores in turn: the file afterwards is always
// exactly one of the two, never a mix or a cut-off file.
TEST_F(PimStorage, KillDuringSaveLeavesTheOldOrTheNewFile) {
    PimStore a = FullStore("A"), b = FullStore("B");
    const std::string bytes_a = WritePimFile(a), bytes_b = WritePimFile(b);
    ASSERT_GT(bytes_a.size(), 100000u);
    ASSERT_TRUE(file_.Save(a));

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay_us(0, 4000);
    int saw_a = 0, saw_b = 0;
    for (int round = 0; round < 30; ++round) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves b, a, b, a, ... and reports each finished save.
            ::close(done[0]);
            PimDataFile file(pemi::DataHome());
            for (unsigned i = 0;; ++i) {
                file.Save(i % 2 ? a : b);
                if (::write(done[1], "s", 1) != 1) ::_exit(1);
            }
        }
        ::close(done[1]);
        // Let 0, 1 or 2 saves finish, then kill at a random moment of the next.
        char c;
        for (int i = 0; i < round % 3; ++i) ASSERT_EQ(::read(done[0], &c, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(done[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string now = pemi::test::ReadFile(DataPath());
        ASSERT_TRUE(now == bytes_a || now == bytes_b) << "round " << round << ": " << now.size() << " bytes";
        (now == bytes_a ? saw_a : saw_b)++;
    }
    // Both versions turned up: the kills landed at different points of the
    // save cycle.
    EXPECT_GT(saw_a, 0);
    EXPECT_GT(saw_b, 0);
    // The next start cleans up what the killed saves left behind and reads a
    // whole file.
    PimStore back;
    ASSERT_EQ(file_.Load(back), PimDataFile::LoadResult::kLoaded);
    EXPECT_EQ(back.ScheduleSlotsUsed(), kScheduleSlots);
    EXPECT_EQ(back.CardCount(), kCardCapacity);
    EXPECT_EQ(back.ToDoSlotsUsed(), kToDoSlots);
    EXPECT_EQ(back.LaunchCount(), kLaunchCapacity);
    for (const auto &e : fs::directory_iterator(DataFolder()))
        EXPECT_EQ(e.path().filename(), "PemiPim.rpd");
}

}  // namespace
}  // namespace pemi::pim
