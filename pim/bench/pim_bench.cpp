// Speed of the PIM library's data file and anniversary check.
//   BM_LoadAndSaveFullFile: read and parse a full data file (1000
//     schedules, 1000 cards, 1000 to-dos, 15 launcher entries), then write
//     it back atomically (temporary file, fsync, rename).  Target: < 5 ms.
//   BM_MemoriCall1000: GetPimMemoriCall's work over 1000 anniversaries.
//     Target: < 50 µs.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "pemi/big5.h"
#include "pim_date.h"
#include "pim_file.h"
#include "pim_storage.h"
#include "pim_store.h"
#include "pim_text.h"

using namespace pemi::pim;

namespace {

// mkdtemp fills in the six X characters of tmpl in place and creates the folder; when that fails,
// the benchmark falls back to /tmp itself.
std::string TempHome() {
    char tmpl[] = "/tmp/pemi-pim-bench-XXXXXX";
    const char *dir = ::mkdtemp(tmpl);
    return dir ? dir : "/tmp";
}

// Fills each of the four lists up to its capacity constant, and puts the index into each text so
// that the records differ.
PimStore FullStore() {
    PimStore store;
    const std::string category = pemi::Big5("工作");
    for (int i = 0; i < kScheduleSlots; ++i) {
        PimScheduleRecord r{};
        r.start = PackDate(2000 + i % 5, 1 + i % 12, 1 + i % 28);
        // Every tenth schedule is a term schedule that ends on the 28th and has time -1; e.g. i =
        // 10 gives start 2000/11/11 and end 2000/11/28, while the others have end 0 and a packed
        // time.
        r.end = i % 10 == 0 ? PackDate(2000 + i % 5, 1 + i % 12, 28) : 0;
        r.time = r.end ? -1 : PackTime(i % 24, i % 60);
        CopyField(r.category, category);
        CopyField(r.text, pemi::Big5("和客戶開會，討論下一季的計畫\r\n帶資料 ") + std::to_string(i));
        store.AppendSchedule(r);
    }
    for (int i = 0; i < kCardCapacity; ++i) {
        PimAddressCard c{};
        CopyField(c.surname, pemi::Big5("王"));
        CopyField(c.given_name, pemi::Big5("小明") + std::to_string(i));
        CopyField(c.surname_reading, "wang");
        CopyField(c.given_name_reading, "xiaoming" + std::to_string(i));
        CopyField(c.postal_code, "106");
        CopyField(c.phone, "02-2345-" + std::to_string(1000 + i));
        CopyField(c.mobile, "0912-345-" + std::to_string(100 + i));
        CopyField(c.address, pemi::Big5("台北市大安區復興南路一段") + std::to_string(i) + pemi::Big5("號"));
        CopyField(c.email, "user" + std::to_string(i) + "@example.com.tw");
        CopyField(c.birthday, "1975/3/" + std::to_string(1 + i % 28));
        CopyField(c.blood_type, "O");
        CopyField(c.sex, pemi::Big5(i % 2 ? "男" : "女"));
        CopyField(c.company, pemi::Big5("某某股份有限公司"));
        CopyField(c.department, pemi::Big5("業務部"));
        CopyField(c.job_title, pemi::Big5("經理"));
        CopyField(c.company_phone, "02-8765-4321");
        // The cards go in one at a time through InsertCard, not through the loaded-card path that
        // ApplyImport uses.
        store.InsertCard(&c);
    }
    for (int i = 0; i < kToDoSlots; ++i) {
        PimToDoRecord t{};
        t.due = PackDate(2001, 1 + i % 12, 1 + i % 28);
        t.notice = i % 10;
        t.finished = i % 3 == 0;
        CopyField(t.text, pemi::Big5("繳電話費和水電費 ") + std::to_string(i));
        store.AppendToDo(t);
    }
    for (int i = 0; i < kLaunchCapacity; ++i) {
        PimLaunchItem item{};
        CopyField(item.name, "Program " + std::to_string(i));
        CopyField(item.path, "/usr/share/applications/program" + std::to_string(i) + ".desktop");
        item.show_file = i % 2;
        store.AppendLaunch(item);
    }
    return store;
}

void BM_LoadAndSaveFullFile(benchmark::State &state) {
    PimDataFile file(TempHome());
    PimStore full = FullStore();
    // The full store is saved once before the timing starts, so the first Load in the loop already
    // reads a full file.
    file.Save(full);
    // The size counter comes from writing the store in memory, not from the file on disk.
    const size_t bytes = WritePimFile(full).size();
    PimStore store;
    // Each pass loads into the same store and saves it back, so the timed work is one full read
    // plus one atomic write.
    for (auto _ : state) {
        file.Load(store);
        if (!file.Save(store)) state.SkipWithError("save failed");
    }
    // This check runs after the loop, so a load that lost records marks the run as failed instead
    // of timing a smaller file.
    if (store.ScheduleSlotsUsed() != kScheduleSlots || store.CardCount() != kCardCapacity ||
        store.ToDoSlotsUsed() != kToDoSlots || store.LaunchCount() != kLaunchCapacity)
        state.SkipWithError("the file did not read back full");
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LoadAndSaveFullFile)->Unit(benchmark::kMillisecond);

// The parts: parsing and writing in memory, without the disk.
void BM_ParseFullFile(benchmark::State &state) {
    PimStore full = FullStore();
    const std::string bytes = WritePimFile(full);
    for (auto _ : state) {
        // A fresh store for each pass, so every parse starts from empty lists.
        PimStore store;
        ReadPimFile(bytes, store);
        benchmark::DoNotOptimize(store.CardCount());
    }
}
BENCHMARK(BM_ParseFullFile)->Unit(benchmark::kMillisecond);

void BM_WriteFullFile(benchmark::State &state) {
    PimStore full = FullStore();
    for (auto _ : state) benchmark::DoNotOptimize(WritePimFile(full).size());
}
BENCHMARK(BM_WriteFullFile)->Unit(benchmark::kMillisecond);

void BM_MemoriCall1000(benchmark::State &state) {
    PimStore store;
    for (int i = 0; i < kScheduleSlots; ++i) {
        PimScheduleRecord r{};
        // repeat takes 1 to 4 in turn, and the switch gives start the form each kind uses: a
        // yearly one for month 6, day 6 gets 606, a monthly one a day from 1 to 31, a weekly one 0
        // to 6, and any other kind 0.
        r.repeat = 1 + i % 4;
        switch (r.repeat) {
            case PIM_REPEAT_YEARLY: r.start = (1 + i % 12) * 100 + 1 + i % 28; break;
            case PIM_REPEAT_MONTHLY: r.start = 1 + i % 31; break;
            case PIM_REPEAT_WEEKLY: r.start = i % 7; break;
            default: r.start = 0; break;
        }
        r.time = PackTime(i % 24, i % 60);
        r.notice = i % 10;
        CopyField(r.text, "anniversary " + std::to_string(i));
        store.AppendSchedule(r);
    }
    // day runs 1, 2, …, 28 and then back to 1 (28 % 28 + 1), so successive passes ask with a
    // different day.
    int day = 1;
    for (auto _ : state) {
        auto calls = store.MemoriCalls(2000, 5, day, 1000);
        benchmark::DoNotOptimize(calls.data());
        day = day % 28 + 1;
    }
}
BENCHMARK(BM_MemoriCall1000)->Unit(benchmark::kMicrosecond);

}  // namespace
