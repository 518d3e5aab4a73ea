// Speed of the PIM windows, headless, with a library open in a window of its
// own and a private data folder.
//   BM_MonthGridPaint: marking and painting a month of the grid with 1000
//     schedules in the book, 300 of them term schedules.  Target: < 2 ms.
//   BM_DayViewRebuild: the day view's two lists rebuilt for a busy day of
//     the same book.  Target: < 1 ms.
//   BM_LauncherList15: the launcher's list of 15 entries rebuilt, their
//     icons already looked up.  Target: < 5 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <stdlib.h>

#include <string>

#include "PemiPim.h"
#include "pemi/big5.h"
#include "pemi/messages.h"
#include "pim_calendar.h"
#include "pim_date.h"
#include "pim_launcher.h"
#include "pim_library.h"
#include "pim_panel.h"
#include "pim_text.h"

using namespace pemi::pim;

namespace {

class Host : public pemi::MessageTarget {
public:
    Host() { pemi::RegisterWindowTarget(&window, this); }
    ~Host() override { pemi::UnregisterWindowTarget(&window); }
    intptr_t HandleMessage(uint32_t, intptr_t, intptr_t) override { return 0; }
    QWidget window;
};

// 700 timed schedules over 2027 (30 of them on 15 March) and 300 term
// schedules of one to ten days.
void FillBook(PimStore &store) {
    const std::string category = pemi::Big5("工作");
    for (int i = 0; i < 700; ++i) {
        const int32_t day = i < 30 ? PackDate(2027, 3, 15) : PackDate(2027, 1 + i % 12, 1 + i % 28);
        store.AppendSchedule(MakeSchedule(day, 0, PackTime(i % 24, i % 60), category,
                                          pemi::Big5("和客戶開會 ") + std::to_string(i)));
    }
    for (int i = 0; i < 300; ++i) {
        const int month = 1 + i % 12, start = 1 + i % 25;
        store.AppendSchedule(MakeSchedule(PackDate(2027, month, start), PackDate(2027, month, start + i % 10), -1,
                                          "", pemi::Big5("出差 ") + std::to_string(i)));
    }
}

struct Open {
    Open() {
        OpenPim(&host.window, 19, 100, static_cast<int>(pemi::kWmPemiRequest));
        lib = PimLibrary::Current();
    }
    ~Open() { ClosePim(); }
    Host host;
    PimLibrary *lib;
};

void BM_MonthGridPaint(benchmark::State &state) {
    Open open;
    FillBook(open.lib->Store());
    QImage target(kGridWidth, kGridHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        const MonthMarks marks = BuildMonthMarks(open.lib->Store(), 2027, 3);
        QPainter p(&target);
        PaintMonthGrid(p, marks, 15);
    }
}
BENCHMARK(BM_MonthGridPaint)->Unit(benchmark::kMicrosecond);

void BM_DayViewRebuild(benchmark::State &state) {
    Open open;
    FillBook(open.lib->Store());
    open.lib->Date() = {2027, 3, 15};
    ShowPimCalendar(1, 2027, 3, 15);
    DayViewPane *day = open.lib->Panel()->day;
    for (auto _ : state) {
        open.lib->Day().Rebuild(open.lib->Store(), open.lib->Date());
        day->Refresh();
    }
    state.counters["lines"] = static_cast<double>(day->TimedList()->Count() + day->TermList()->Count());
}
BENCHMARK(BM_DayViewRebuild)->Unit(benchmark::kMicrosecond);

void BM_LauncherList15(benchmark::State &state) {
    Open open;
    const char *paths[] = {"/bin/ls", "/usr/share", "/etc/hostname", "/no/such/file.txt", "/tmp"};
    for (int i = 0; i < kLaunchCapacity; ++i) {
        PimLaunchItem item{};
        CopyField(item.name, pemi::Big5("項目") + std::to_string(i));
        CopyField(item.path, paths[i % 5]);
        item.show_file = i % 2;
        open.lib->Store().AppendLaunch(item);
    }
    ShowPimLaunchar();  // looks the icons up once
    LauncherPane *launcher = open.lib->Panel()->launcher;
    for (auto _ : state) launcher->Refresh();
}
BENCHMARK(BM_LauncherList15)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char home[] = "/tmp/pemi-pim-windows-bench-XXXXXX";
    if (const char *dir = ::mkdtemp(home)) setenv("XDG_DATA_HOME", dir, 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
