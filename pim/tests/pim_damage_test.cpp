// Nothing is lost without a word: crafted data files and hostile places,
// each opened by the library with a stand-in host.  Whatever happens, the
// original bytes survive (in place, or in a kept copy when the file was not
// read whole), she says what happened (992), and an export whose change could
// not be saved answers 0.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "PemiPim.h"
#include "pim_date.h"
#include "pim_file.h"
#include "pim_notices.h"
#include "pim_storage.h"
#include "pim_test_util.h"
#include "support/test_support.h"

namespace pemi::pim {
namespace {

using test::B;
using test::DataFolder;
using test::DataPath;
namespace fs = std::filesystem;

// A whole file: `n` records in every list.
std::string GoodFile(int n) {
    PimStore store;
    for (int i = 0; i < n; ++i) {
        store.AppendSchedule(test::Schedule(PackDate(2000, 5, 3 + i), 0, 900 + i, B("工作"), "schedule " + std::to_string(i)));
        PimAddressCard c = test::Card("surname" + std::to_string(i), "given", "r" + std::to_string(i));
        store.InsertCard(&c);
        PimToDoRecord t{};
        t.due = PackDate(2000, 6, 1 + i);
        CopyField(t.text, "to-do " + std::to_string(i));
        store.AppendToDo(t);
        store.AppendLaunch(test::LaunchItem("entry" + std::to_string(i), "/bin/prog" + std::to_string(i)));
    }
    return WritePimFile(store);
}

// Where the k-th empty line (k = 1 ... 5: after the categories, the
// schedules, the cards, the to-dos, the launcher entries) of a written file
// starts.
size_t EmptyLine(const std::string &file, int k) {
    size_t at = file.find("\r\n") + 2;  // past the header
    for (;;) {
        const size_t end = file.find("\r\n", at);
        if (end == at && --k == 0) return at;
        at = end + 2;
    }
}

// The good file cut in the middle of the second record of a section (1 to 4)
// or, for section 0, in the middle of the category line.
std::string CutIn(int section) {
    const std::string good = GoodFile(3);
    if (section == 0) return good.substr(0, good.find("\r\n") + 2 + 5);
    const size_t first = EmptyLine(good, section) + 2;  // the section's first record
    const size_t second = good.find("\r\n", first) + 2;
    const size_t end = good.find("\r\n", second);
    return good.substr(0, second + (end - second) * 3 / 4);
}

// An older plain file (no header, nothing scrambled) with these many records.
std::string OverCapacityFile(int schedules, int cards, int todos, int launchers) {
    std::string f = "A\t\n\n";
    for (int i = 0; i < schedules; ++i) f += "2000/1/1 1:1\tA\ts" + std::to_string(i) + "\n";
    f += "\n";
    for (int i = 0; i < cards; ++i) f += "card" + std::to_string(i) + "\n";
    f += "\n";
    for (int i = 0; i < todos; ++i) f += "2000/1/1\t-\tt" + std::to_string(i) + "\t0\t0\n";
    f += "\n";
    for (int i = 0; i < launchers; ++i) f += "e" + std::to_string(i) + "\t/bin/e\t0\n";
    return f + "\n";
}

// A file in which one line is much longer than any record: a to-do line of
// `bytes` bytes (without its line break).
std::string LongLineFile(size_t bytes) {
    std::string good = GoodFile(2);
    const size_t at = EmptyLine(good, 3) + 2;  // the first to-do line
    std::string line = "2000/7/1\t-\t" + std::string(bytes - 15, 'x') + "\t0\t0";
    for (char &c : line) c = static_cast<char>(ScrambleByte(static_cast<unsigned char>(c)));
    return good.insert(at, line + "\r\n");
}

// The calling thread without the right to write where permissions forbid
// it, also as root (for whom a folder's mode is no obstacle otherwise).
class WithoutOverride {
public:
    WithoutOverride() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        ::syscall(SYS_capset, &header_, reduced);
    }
    ~WithoutOverride() { ::syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
};

// The hostile places: the data folder read-only, or a disk that takes no
// more than a few bytes (a file size limit, as a full disk answers writes).
enum class Place { kNormal, kReadOnlyFolder, kDiskFull };

class Hostile {
public:
    explicit Hostile(Place place) : place_(place) {
        if (place_ == Place::kReadOnlyFolder) {
            ::chmod(DataFolder().c_str(), 0555);
            no_override_.emplace();
        } else if (place_ == Place::kDiskFull) {
            ::getrlimit(RLIMIT_FSIZE, &saved_);
            ::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead of ending the process
            const rlimit tiny{64, saved_.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &tiny);
        }
    }
    ~Hostile() { Lift(); }
    void Lift() {
        if (place_ == Place::kReadOnlyFolder) {
            no_override_.reset();
            ::chmod(DataFolder().c_str(), 0700);
        } else if (place_ == Place::kDiskFull) {
            ::setrlimit(RLIMIT_FSIZE, &saved_);
            ::signal(SIGXFSZ, SIG_DFL);
        }
        place_ = Place::kNormal;
    }

private:
    Place place_;
    std::optional<WithoutOverride> no_override_;
    rlimit saved_{};
};

struct Case {
    const char *name;
    std::function<std::string()> file;  // the data file's bytes; null: a folder in its place
    Place place;
    bool copy;                // the original is kept in a damaged-copy
    const char *said_at_show;  // what her first word at the first Show holds (UTF-8); null: nothing
    bool saves;               // the change made after opening is saved (else the export answers 0)
    const char *said_at_change;  // what she says when the change is not saved; null: nothing
    bool saves_once_lifted;   // with the place normal again, the next change is saved
};

class PimDamage : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { test::ResetData(); }
    // The hostile place is lifted by then (Hostile's destructor).
    void TearDown() override {
        ClosePim();
        test::ResetData();
    }
    test::Host host_;
};

std::vector<std::string> DamagedCopies() {
    std::vector<std::string> found;
    for (const auto &e : fs::directory_iterator(DataFolder()))
        if (e.path().filename().string().rfind("PemiPim.rpd.damaged-", 0) == 0) found.push_back(e.path());
    return found;
}

// The change made in every case: the category list becomes "change1" ...
// "change<n>" (every list but this one may be full).
int Change(int n) {
    PimCategoryName names[3];
    for (int i = 0; i < n; ++i) CopyField(names[i], "change" + std::to_string(i + 1));
    return SetPimCategoryList(names, n);
}

int CategoryCount() {
    PimCategoryName names[12];
    return GetPimCategoryList(names, 12);
}

TEST_P(PimDamage, NothingIsLostWithoutAWord) {
    const Case &c = GetParam();
    fs::create_directories(DataFolder());
    std::string original;
    if (c.file) {
        original = c.file();
        pemi::test::WriteFile(DataPath(), original);
    } else {
        fs::create_directories(DataPath());
        pemi::test::WriteFile(DataPath() + "/keep", "precious");
    }

    Hostile hostile(c.place);
    ASSERT_EQ(OpenPim(&host_.window, 19, 100, pemi::kWmPemiRequest), 1);
    static PimToDoInfo todo_list[kToDoSlots];
    const int cards = GetPimAddressCount(), todos = GetPimToDoList(0, 0, 0, todo_list, kToDoSlots);
    ASSERT_EQ(ShowPimToDo(), 1);
    ASSERT_EQ(ShowPimCalendar(0, 0, 0, 0), 1);  // a second Show says nothing more
    if (c.said_at_show) {
        ASSERT_EQ(host_.said.size(), 1u);
        EXPECT_NE(host_.said[0].find(B(c.said_at_show)), std::string::npos) << Big5ToUtf8(host_.said[0]);
    } else {
        EXPECT_TRUE(host_.said.empty());
    }
    const std::vector<std::string> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), c.copy ? 1u : 0u);
    if (c.copy) {
        EXPECT_EQ(pemi::test::ReadFile(copies[0]), original);
        EXPECT_NE(host_.said[0].find(PathForSpeech(copies[0])), std::string::npos);
    }

    // Two changes: the first failure is told, the second is not told again.
    host_.said.clear();
    EXPECT_EQ(Change(1), c.saves ? 1 : 0);
    EXPECT_EQ(Change(2), c.saves ? 1 : 0);
    EXPECT_EQ(CategoryCount(), 2);  // kept in memory either way
    if (c.said_at_change) {
        ASSERT_EQ(host_.said.size(), 1u);
        EXPECT_NE(host_.said[0].find(B(c.said_at_change)), std::string::npos) << Big5ToUtf8(host_.said[0]);
        EXPECT_NE(host_.said[0].find(PathForSpeech(DataPath())), std::string::npos);
    } else {
        EXPECT_TRUE(host_.said.empty());
    }
    if (!c.saves) {
        // Nothing was written over the original.
        if (c.file) {
            EXPECT_EQ(pemi::test::ReadFile(DataPath()), original);
        } else {
            EXPECT_EQ(pemi::test::ReadFile(DataPath() + "/keep"), "precious");
        }
    }

    // The place becomes normal again: the next change carries the earlier
    // ones with it, or the run stays in memory when it had to hold back.
    hostile.Lift();
    EXPECT_EQ(Change(3), c.saves_once_lifted ? 1 : 0);
    ClosePim();
    PimStore disk;
    PimDataFile file(pemi::DataHome());
    if (c.saves_once_lifted) {
        ASSERT_EQ(file.Load(disk), PimDataFile::LoadResult::kLoaded);
        EXPECT_TRUE(file.Report().Whole());
        EXPECT_EQ(disk.Categories(), (std::vector<std::string>{"change1", "change2", "change3"}));
        EXPECT_EQ(disk.CardCount(), cards);  // what was read went with the save
        EXPECT_EQ(disk.ToDoSlotsUsed(), todos);
    } else if (c.file) {
        EXPECT_EQ(pemi::test::ReadFile(DataPath()), original);
    } else {
        EXPECT_EQ(pemi::test::ReadFile(DataPath() + "/keep"), "precious");
    }
    if (c.copy) {
        EXPECT_EQ(pemi::test::ReadFile(copies[0]), original);
    }
}

// A run that never showed the data nor changed it leaves a damaged file as
// it was, so that the next start still tells.
TEST(PimDamageUntold, StaysUntilSheHasSaidIt) {
    test::ResetData();
    fs::create_directories(DataFolder());
    const std::string original = CutIn(2);
    pemi::test::WriteFile(DataPath(), original);
    test::Host host;
    ASSERT_EQ(OpenPim(&host.window, 19, 100, pemi::kWmPemiRequest), 1);
    ClosePim();
    EXPECT_TRUE(host.said.empty());
    EXPECT_EQ(pemi::test::ReadFile(DataPath()), original);
    ASSERT_EQ(OpenPim(&host.window, 19, 100, pemi::kWmPemiRequest), 1);
    ASSERT_EQ(ShowPimAddress(), 1);
    ClosePim();
    ASSERT_EQ(host.said.size(), 1u);
    EXPECT_EQ(DamagedCopies().size(), 1u);  // the same bytes: one copy
    PimStore disk;
    PimDataFile file(pemi::DataHome());
    file.Load(disk);
    EXPECT_TRUE(file.Report().Whole());  // told, then saved whole at closing
    test::ResetData();
}

// A failed save is told once until a save succeeds, then again at the next
// failure.
TEST(PimDamageUntold, AFailureIsToldOnceUntilASaveSucceeds) {
    test::ResetData();
    fs::create_directories(DataFolder());
    test::Host host;
    ASSERT_EQ(OpenPim(&host.window, 19, 100, pemi::kWmPemiRequest), 1);
    std::vector<size_t> told;
    for (int round = 0; round < 2; ++round) {
        {
            Hostile read_only(Place::kReadOnlyFolder);
            EXPECT_EQ(Change(1), 0);
            EXPECT_EQ(Change(2), 0);
            told.push_back(host.said.size());
        }
        EXPECT_EQ(Change(3), 1);
        told.push_back(host.said.size());
    }
    EXPECT_EQ(told, (std::vector<size_t>{1, 1, 2, 2}));
    ClosePim();
    test::ResetData();
}

// Paths in her words: the home folder as "~", what Big5 cannot hold as "?".
TEST(PimNotices, PathsAsSheSaysThem) {
    const char *saved = std::getenv("HOME");
    const std::string home_before = saved ? saved : "";
    setenv("HOME", "/home/ming", 1);
    EXPECT_EQ(PathForSpeech("/home/ming/.local/share/x.rpd"), "~/.local/share/x.rpd");
    EXPECT_EQ(PathForSpeech("/home/mingo/x"), "/home/mingo/x");
    EXPECT_EQ(PathForSpeech("/data/資料/x"), "/data/" + B("資料") + "/x");
    EXPECT_EQ(PathForSpeech("/data/\xF0\x9F\x98\x80/\xFFx"), "/data/?/?x");  // an emoji, a byte that is no UTF-8
    if (saved) setenv("HOME", home_before.c_str(), 1);
    else unsetenv("HOME");
}

const char kKept[] = "另外留了一份在";
const char kNoCopy[] = "卻沒辦法";

INSTANTIATE_TEST_SUITE_P(
    Files, PimDamage,
    ::testing::Values(
        Case{"whole", [] { return GoodFile(3); }, Place::kNormal, false, nullptr, true, nullptr, true},
        Case{"cut_in_categories", [] { return CutIn(0); }, Place::kNormal, true, kKept, true, nullptr, true},
        Case{"cut_in_schedules", [] { return CutIn(1); }, Place::kNormal, true, kKept, true, nullptr, true},
        Case{"cut_in_cards", [] { return CutIn(2); }, Place::kNormal, true, kKept, true, nullptr, true},
        Case{"cut_in_todos", [] { return CutIn(3); }, Place::kNormal, true, kKept, true, nullptr, true},
        Case{"cut_in_launcher", [] { return CutIn(4); }, Place::kNormal, true, kKept, true, nullptr, true},
        Case{"line_of_4095", [] { return LongLineFile(4095 - 14); }, Place::kNormal, true, kKept, true, nullptr,
             true},
        Case{"line_of_10MB", [] { return LongLineFile(10 << 20); }, Place::kNormal, true, kKept, true, nullptr,
             true},
        Case{"over_capacity", [] { return OverCapacityFile(1500, 1200, 1200, 20); }, Place::kNormal, true,
             "筆超過了能存放的數量", true, nullptr, true},
        Case{"folder_in_place", nullptr, Place::kNormal, false, "讀不出來", false, nullptr, false},
        Case{"read_only_folder", [] { return GoodFile(3); }, Place::kReadOnlyFolder, false, nullptr, false,
             "沒有寫入的權限", true},
        Case{"read_only_folder_damaged", [] { return CutIn(2); }, Place::kReadOnlyFolder, false, kNoCopy, false,
             nullptr, false},
        Case{"disk_full", [] { return GoodFile(3); }, Place::kDiskFull, false, nullptr, false, "磁碟的空間不夠了",
             true},
        Case{"disk_full_damaged", [] { return CutIn(3); }, Place::kDiskFull, false, kNoCopy, false, nullptr,
             false}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pemi::pim
