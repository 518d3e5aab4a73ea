// Speed of calendars and address books coming in and going out.
//   BM_ImportThousandEvents: a 1000-event calendar as other programs write
//     it (time zone blocks, zoned and floating times, all-day events, weekly
//     and yearly repetitions, alarms) read, added to an empty store and the
//     data file saved: the whole of `pemi --import`.  Target: < 0.5 s.
//   BM_ImportThousandCards: the same for a 1000-card address book.
//   BM_ExportFullCalendar: 1000 schedules and 1000 to-dos to iCalendar.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <string>

#include "pemi/big5.h"
#include "pim_date.h"
#include "pim_exchange.h"
#include "pim_ical.h"
#include "pim_storage.h"
#include "pim_text.h"
#include "pim_vcard.h"

using namespace pemi::pim;

namespace {

// A folder of its own, so the import's data file starts out absent; if mkdtemp fails, /tmp itself
// is used.
std::string TempHome() {
    char tmpl[] = "/tmp/pemi-exchange-bench-XXXXXX";
    const char *dir = ::mkdtemp(tmpl);
    return dir ? dir : "/tmp";
}

// One calendar with a Europe/Berlin VTIMEZONE block and 1000 VEVENTs; i % 5 picks the shape of
// each event, so each shape appears 200 times.
std::string ThousandEvents() {
    std::string ics =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
        "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nEND:DAYLIGHT\r\n"
        "BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    char buf[512];
    for (int i = 0; i < 1000; ++i) {
        // e.g. i = 7 gives month 8, day 8 and hour 15, and since 7 % 5 = 2 it becomes an all-day
        // event from 20240808 to 20240809; day never exceeds 28, so day + 1 stays inside the
        // month.
        const int month = 1 + i % 12, day = 1 + i % 28, hour = 8 + i % 12;
        ics += "BEGIN:VEVENT\r\n";
        std::snprintf(buf, sizeof buf, "UID:event-%d@bench\r\nDTSTAMP:20240101T000000Z\r\n", i);
        ics += buf;
        switch (i % 5) {
            // Start and end in the Berlin zone, half an hour apart.
            case 0:
                std::snprintf(buf, sizeof buf,
                              "DTSTART;TZID=Europe/Berlin:2024%02d%02dT%02d0000\r\n"
                              "DTEND;TZID=Europe/Berlin:2024%02d%02dT%02d3000\r\n",
                              month, day, hour, month, day, hour);
                break;
            case 1:
                // A UTC start with a one-hour duration in place of an end.
                std::snprintf(buf, sizeof buf, "DTSTART:2024%02d%02dT%02d1500Z\r\nDURATION:PT1H\r\n", month, day, hour);
                break;
            case 2:
                std::snprintf(buf, sizeof buf, "DTSTART;VALUE=DATE:2024%02d%02d\r\nDTEND;VALUE=DATE:2024%02d%02d\r\n",
                              month, day, month, day + 1);
                break;
            case 3:
                // A floating start, with neither a zone nor Z, that repeats weekly.
                std::snprintf(buf, sizeof buf, "DTSTART:2024%02d%02dT%02d0000\r\nRRULE:FREQ=WEEKLY\r\n", month, day, hour);
                break;
            default:
                // An all-day yearly repetition that starts in 1990.
                std::snprintf(buf, sizeof buf, "DTSTART;VALUE=DATE:1990%02d%02d\r\nRRULE:FREQ=YEARLY\r\n", month, day);
                break;
        }
        ics += buf;
        // Every event carries a UTF-8 summary and category, a description with an escaped comma,
        // and a display alarm 15 minutes before; the index in the summary keeps the events apart.
        std::snprintf(buf, sizeof buf,
                      "SUMMARY:和客戶開會 %d，討論下一季的計畫\r\nDESCRIPTION:Room %d\\, bring the slides\r\n"
                      "CATEGORIES:工作\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:reminder\r\n"
                      "TRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\n",
                      i, i);
        ics += buf;
    }
    return ics + "END:VCALENDAR\r\n";
}

// 1000 vCard 3.0 cards with names, phonetic names, two phones, an address, email, birthday,
// organisation, title and note; every field that varies carries the index.
std::string ThousandCards() {
    std::string vcf;
    char buf[1024];
    for (int i = 0; i < 1000; ++i) {
        std::snprintf(buf, sizeof buf,
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:王;小明%d;;;\r\nFN:王小明%d\r\n"
                      "X-PHONETIC-LAST-NAME:wang\r\nX-PHONETIC-FIRST-NAME:xiaoming%d\r\n"
                      "TEL;TYPE=HOME,VOICE:02-2345-%04d\r\nTEL;TYPE=CELL:0912-345-%03d\r\n"
                      "ADR;TYPE=HOME:;;復興南路一段%d號;大安區;台北市;106;台灣\r\n"
                      "EMAIL;TYPE=INTERNET:user%d@example.com.tw\r\nBDAY:1975-03-%02d\r\n"
                      "ORG:某某股份有限公司;業務部\r\nTITLE:經理\r\nNOTE:met at the fair\r\nEND:VCARD\r\n",
                      i, i, i, 1000 + i, i % 1000, i, i, 1 + i % 28);
        vcf += buf;
    }
    return vcf;
}

void Import(benchmark::State &state, const std::string &bytes, bool icalendar) {
    // One folder for the whole benchmark; the data file in it is removed after each pass, so the
    // next Load finds none.
    const std::string home = TempHome();
    PimDataFile file(home);
    for (auto _ : state) {
        // A fresh store for each pass, loaded from the file, so the load is part of the timed
        // import.
        PimStore store;
        file.Load(store);
        const ImportBatch batch = icalendar ? ReadICalendar(bytes) : ReadVCards(bytes);
        const ImportCounts counts = ApplyImport(batch, store);
        // Exactly 1000 records must be added; because the file is removed after every pass, no
        // record can match one from an earlier pass.
        if (counts.Added() != 1000 || !file.Save(store)) state.SkipWithError("import failed");
        // Removing the file is kept out of the measured time.
        state.PauseTiming();
        std::remove(file.PrimaryPath().c_str());
        state.ResumeTiming();
    }
}

void BM_ImportThousandEvents(benchmark::State &state) {
    // Sets the process's local time zone before the events are read, so the run does not depend on
    // the machine's zone.
    setenv("TZ", "Asia/Taipei", 1);
    Import(state, ThousandEvents(), true);
}
BENCHMARK(BM_ImportThousandEvents)->Unit(benchmark::kMillisecond);

void BM_ImportThousandCards(benchmark::State &state) { Import(state, ThousandCards(), false); }
BENCHMARK(BM_ImportThousandCards)->Unit(benchmark::kMillisecond);

void BM_ExportFullCalendar(benchmark::State &state) {
    PimStore store;
    const std::string text = pemi::Big5("和客戶開會，討論下一季的計畫");
    // Single-day schedules (end 0), each with a packed time and the same Big5 category and text.
    for (int i = 0; i < kScheduleSlots; ++i)
        store.AppendSchedule(MakeSchedule(PackDate(2024, 1 + i % 12, 1 + i % 28), 0, PackTime(i % 24, i % 60),
                                          pemi::Big5("工作"), text));
    for (int i = 0; i < kToDoSlots; ++i) {
        PimToDoRecord t{};
        t.due = PackDate(2024, 1 + i % 12, 1 + i % 28);
        t.notice = i % 7;
        CopyField(t.text, text);
        store.AppendToDo(t);
    }
    // Only the writing is timed; the store is built once, above the loop.
    for (auto _ : state) benchmark::DoNotOptimize(WriteICalendar(store).bytes.size());
}
BENCHMARK(BM_ExportFullCalendar)->Unit(benchmark::kMillisecond);

}  // namespace
