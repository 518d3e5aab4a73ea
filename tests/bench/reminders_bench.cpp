// Speed targets of the reminders: the minute's schedule check with 1000
// daily anniversaries and 1000 schedules under 100 us, the catch-up of a
// whole day (1440 minutes) under 20 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "PemiPim.h"
#include "life/reminders.h"
#include "pemi/big5.h"
#include "support/life_support.h"

namespace {

using namespace pemi;

// Her life with the PIM library open, holding 1000 daily anniversaries and
// 1000 timed schedules of today, spread over the day.
test::LifeFixture &Seeded() {
    static std::unique_ptr<test::LifeFixture> fx = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char arg0[] = "pemi_bench";
        static char *argv[] = {arg0, nullptr};
        static QApplication app(argc, argv);
        auto f = std::make_unique<test::LifeFixture>();
        f->clock.Set(2026, 12, 14, 12, 0);
        f->OpenPimLibrary();
        const std::string text = Big5("每天的事");
        for (int i = 0; i < 1000; ++i) {
            const int t = (i * 37) % 1440;
            AppendPimMemori(0, 0, t / 60, t % 60, text.c_str(), PIM_REPEAT_DAILY, i % 3 ? 30 : 5);
            const int s = (i * 53 + 7) % 1440;
            AppendPimSchedule(2026, 12, 14, s / 60, s % 60, "", text.c_str());
        }
        return f;
    }();
    return *fx;
}

// The schedule check of the `minutes` up to now, as the minute script runs it
// (what is said is left out: it waits for the user).
void CheckMinutes(benchmark::State &state, long minutes) {
    test::LifeFixture &f = Seeded();
    CReminders &r = f.controller.Reminders();
    const long now = f.life->NowAbsolute();
    for (auto _ : state) {
        const auto reports = r.Collect(CheckedMinutes(now - minutes, now));
        benchmark::DoNotOptimize(PlanScheduleAnnouncements(reports, now));
    }
}

void BM_ScheduleMinuteCheck(benchmark::State &state) { CheckMinutes(state, 1); }
BENCHMARK(BM_ScheduleMinuteCheck)->Unit(benchmark::kMicrosecond);

void BM_ScheduleDayCatchUp(benchmark::State &state) { CheckMinutes(state, 1440); }
BENCHMARK(BM_ScheduleDayCatchUp)->Unit(benchmark::kMillisecond);

}  // namespace
