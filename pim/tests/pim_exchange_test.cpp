// Calendars and address books in and out: round trips through our own
// files, files written by other programs, what does not fit Big5 or the
// fields, malformed files and full lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <ctime>
#include <string>
#include <vector>

#include "pemi/clock.h"
#include "pim_date.h"
#include "pim_exchange.h"
#include "pim_ical.h"
#include "pim_test_util.h"
#include "pim_vcard.h"
#include "support/test_support.h"

namespace pemi::pim {
namespace {

using test::B;

// The tests read times in Taiwan's time zone, whatever the machine's.
class Exchange : public ::testing::Test {
protected:
    // Saves TZ (or notes that it was unset) and sets Asia/Taipei; tzset makes the C library's
    // local-time conversions pick up the change. TearDown restores it the same way.
    void SetUp() override {
        const char *tz = std::getenv("TZ");
        saved_tz_ = tz ? tz : "";
        had_tz_ = tz != nullptr;
        setenv("TZ", "Asia/Taipei", 1);
        tzset();
    }
    void TearDown() override {
        if (had_tz_) setenv("TZ", saved_tz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_tz_;
    bool had_tz_ = false;
};

// PIM_FIXTURE_DIR comes from the build; a missing fixture reads as whatever ReadFile answers for
// it.
std::string Fixture(const std::string &name) { return pemi::test::ReadFile(std::string(PIM_FIXTURE_DIR) + "/" + name); }

// Records as readable text, for comparisons that show what differs.
std::string Show(const PimScheduleRecord &r) {
    // Every field goes into the string, so a failed vector comparison shows which field of which
    // record differs.
    return "start=" + std::to_string(r.start) + " end=" + std::to_string(r.end) + " time=" + std::to_string(r.time) +
           " repeat=" + std::to_string(r.repeat) + " notice=" + std::to_string(r.notice) + " category=" +
           FieldUtf8(r.category) + " text=" + FieldUtf8(r.text);
}
std::string Show(const PimToDoRecord &t) {
    return "due=" + std::to_string(t.due) + " notice=" + std::to_string(t.notice) + " finished=" +
           std::to_string(t.finished) + " spare=" + std::to_string(t.spare) + " text=" + FieldUtf8(t.text);
}
std::string Show(const PimAddressCard &c) {
    std::string out;
    // Walks the card's fields in file order by offset and size into the raw struct, joined with
    // "|"; the expected strings in KhardAndAbookAddressBooks follow that order, with empty fields
    // as "||".
    const char *base = reinterpret_cast<const char *>(&c);
    for (const CardField &f : CardFieldsInFileOrder()) out += FieldUtf8(FieldText(base + f.offset, f.size)) + "|";
    return out;
}

std::vector<std::string> Schedules(const PimStore &s) {
    std::vector<std::string> out;
    // Slots can be empty: Schedule(i) gives null for those, and they are left out, so two stores
    // compare by their records in slot order.
    for (int i = 0; i < s.ScheduleSlotsUsed(); ++i)
        if (const PimScheduleRecord *r = s.Schedule(i)) out.push_back(Show(*r));
    return out;
}
std::vector<std::string> ToDos(const PimStore &s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.ToDoSlotsUsed(); ++i)
        if (const PimToDoRecord *t = s.ToDo(i)) out.push_back(Show(*t));
    return out;
}
std::vector<std::string> Cards(const PimStore &s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.CardCount(); ++i) out.push_back(Show(s.Card(i)));
    return out;
}

std::vector<std::string> AllNotes(const ImportBatch &b) {
    std::vector<std::string> out;
    for (const ImportedRecord &r : b.records)
        for (const std::string &n : r.notes) out.push_back("line " + std::to_string(r.line) + ": " + n);
    return out;
}

// A calendar of one event with these lines and the summary "x".
std::string OneEvent(const std::string &lines) {
    // The summary is always present, so a case is never skipped for lacking one (see the "no
    // summary" case in the malformed calendar).
    return "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n" + lines + "\r\nSUMMARY:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

PimToDoRecord ToDo(int32_t due, std::string_view text, int notice = 0, int finished = 0, int spare = 0) {
    // The spare field is set too, so the round trip shows it is kept (42 below).
    PimToDoRecord t{};
    t.due = due;
    t.notice = notice;
    t.finished = finished;
    t.spare = spare;
    CopyField(t.text, text);
    return t;
}

// ---- round trips -----------------------------------------------------------------

TEST_F(Exchange, SchedulesAndToDosComeBackEqualThroughICalendar) {
    // Covers time 0 (midnight) against -1 (date only), single days (end 0) and terms, and
    // anniversaries whose start is not a date: yearly as packed month and day (510 is May 10, 229
    // a leap day), monthly as the day (31), weekly as the weekday (3, and 0 for Sunday), daily as
    // 0, with their notice days. The last text carries punctuation that iCalendar must escape.
    const std::vector<PimScheduleRecord> schedules = {
        MakeSchedule(20240503, 0, 905, B("工作"), B("看牙醫")),
        MakeSchedule(20240503, 0, 0, B("約會"), B("午夜的電影")),
        MakeSchedule(20241231, 0, 2359, "", B("跨年\r\n第二行")),
        MakeSchedule(20240715, 0, -1, B("休閒"), B("只有日期")),
        MakeSchedule(20240701, 20240703, -1, B("休閒"), B("台南旅行")),
        MakeSchedule(20240228, 20240301, -1, "", B("跨過閏日")),
        MakeSchedule(20240801, 20240801, -1, B("工作"), B("一天的期間")),
        MakeSchedule(510, 0, 0, kAnniversaryCategory, B("媽媽生日"), PIM_REPEAT_YEARLY, 7),
        MakeSchedule(229, 0, 0, kAnniversaryCategory, B("閏日生日"), PIM_REPEAT_YEARLY, 31),
        MakeSchedule(1010, 0, 930, kAnniversaryCategory, B("國慶日"), PIM_REPEAT_YEARLY, 0),
        MakeSchedule(31, 0, 0, kAnniversaryCategory, B("月底結帳"), PIM_REPEAT_MONTHLY, 3),
        MakeSchedule(3, 0, 0, kAnniversaryCategory, B("倒垃圾"), PIM_REPEAT_WEEKLY, 1),
        MakeSchedule(0, 0, 0, kAnniversaryCategory, B("星期日"), PIM_REPEAT_WEEKLY, 1),
        MakeSchedule(0, 0, 800, kAnniversaryCategory, B("吃藥"), PIM_REPEAT_DAILY, 30),
        MakeSchedule(0, 0, 2355, kAnniversaryCategory, B("關燈"), PIM_REPEAT_DAILY, 5),
        MakeSchedule(20240601, 0, 1200, B("遊戲"), B("標點，；：\\\"逗號, 分號; 反斜線\\ 全形空白") + "\x81\x40" + B("了")),
    };
    const std::vector<PimToDoRecord> todos = {
        ToDo(20240510, B("繳電話費"), 3),
        ToDo(20240101, B("寄生日卡"), 0, 1),
        ToDo(20241231, B("兩行\r\n待辦"), 10, 0, 42),
    };
    PimStore store;
    for (const auto &r : schedules) ASSERT_GE(store.AppendSchedule(r), 0);
    for (const auto &t : todos) ASSERT_GE(store.AppendToDo(t), 0);

    // Every record has a real date, so all are written and none is left out.
    const ExportResult out = WriteICalendar(store);
    EXPECT_EQ(out.written, static_cast<int>(schedules.size() + todos.size()));
    EXPECT_TRUE(out.left_out.empty());
    const ImportBatch batch = ReadICalendar(out.bytes);
    EXPECT_TRUE(batch.skipped.empty());
    EXPECT_EQ(AllNotes(batch), std::vector<std::string>{});

    PimStore empty;
    // Importing into an empty store must rebuild equal records, field for field, including repeat,
    // notice, finished and spare.
    const ImportCounts counts = ApplyImport(batch, empty);
    EXPECT_EQ(counts.schedules, static_cast<int>(schedules.size()));
    EXPECT_EQ(counts.todos, static_cast<int>(todos.size()));
    EXPECT_EQ(Schedules(empty), Schedules(store));
    EXPECT_EQ(ToDos(empty), ToDos(store));
}

TEST_F(Exchange, CardsComeBackEqualThroughVCard) {
    std::vector<PimAddressCard> cards;
    {
        // Every field is filled, with commas and semicolons in the address and home page that the
        // vCard writer must escape.
        PimAddressCard c{};
        CopyField(c.surname, B("王"));
        CopyField(c.given_name, B("小明"));
        CopyField(c.surname_reading, "wang");
        CopyField(c.given_name_reading, "xiaoming");
        CopyField(c.postal_code, "106");
        CopyField(c.phone, "02-2345-6789");
        CopyField(c.fax, "02-2345-6780");
        CopyField(c.mobile, "0912-345-678");
        CopyField(c.address, B("台北市大安區復興南路一段1號5樓, 之2; 後門"));
        CopyField(c.email, "ming@example.org");
        CopyField(c.home_page, "https://ming.example.org/a,b;c");
        CopyField(c.spare, "x1");
        CopyField(c.birthday, "1990/5/3");
        CopyField(c.blood_type, "AB");
        CopyField(c.sex, B("男"));
        CopyField(c.company, B("科瓦設計"));
        CopyField(c.department, B("視覺部"));
        CopyField(c.job_title, B("設計師"));
        CopyField(c.company_postal_code, "114");
        CopyField(c.company_address, B("台北市內湖區瑞光路100號"));
        CopyField(c.company_phone, "02-8765-4321");
        CopyField(c.company_fax, "02-8765-4320");
        CopyField(c.company_email, "wang@corvane.example");
        CopyField(c.company_home_page, "https://corvane.example");
        cards.push_back(c);
    }
    cards.push_back(test::Card("Schmidt", "Anna Maria", "schmidt", "anna"));
    {
        PimAddressCard c = test::Card(B("林"), B("美華"));
        CopyField(c.sex, B("女"));
        CopyField(c.birthday, "1985/01/02");  // typed with zeros: kept as typed
        CopyField(c.blood_type, "O");
        cards.push_back(c);
    }
    {
        PimAddressCard c = test::Card(B("陳"), "");
        CopyField(c.birthday, "0/2/29");  // no year
        cards.push_back(c);
    }
    {
        PimAddressCard c{};  // a company only
        CopyField(c.company, B("巷口麵店"));
        CopyField(c.company_phone, "02-2222-1111");
        cards.push_back(c);
    }
    {
        PimAddressCard c{};  // an e-mail address only
        CopyField(c.email, "someone@example.net");
        cards.push_back(c);
    }
    PimStore store;
    // Each card is taken by value, so InsertCard gets a pointer to a local copy.
    for (PimAddressCard c : cards) ASSERT_GE(store.InsertCard(&c), 0);

    const ExportResult out = WriteVCards(store);
    EXPECT_EQ(out.written, static_cast<int>(cards.size()));
    const ImportBatch batch = ReadVCards(out.bytes);
    EXPECT_TRUE(batch.skipped.empty());
    EXPECT_EQ(AllNotes(batch), std::vector<std::string>{});
    PimStore empty;
    EXPECT_EQ(ApplyImport(batch, empty).cards, static_cast<int>(cards.size()));
    EXPECT_EQ(Cards(empty), Cards(store));
}

TEST_F(Exchange, WrittenFilesFollowTheFormats) {
    PimStore store;
    store.AppendSchedule(MakeSchedule(20240701, 20240703, -1, B("休閒"), B("台南旅行")));
    store.AppendSchedule(MakeSchedule(510, 0, 0, kAnniversaryCategory, B("媽媽生日"), PIM_REPEAT_YEARLY, 7));
    store.AppendToDo(ToDo(20240510, B("繳電話費"), 3, 1));
    PimAddressCard c = test::Card(B("王"), B("小明"));
    CopyField(c.address, std::string(150, 'a'));
    store.InsertCard(&c);

    // A term from 7/1 to 7/3 ends with DTEND 7/4, as an all-day DTEND is exclusive. The yearly 510
    // is written in the year 2000, its 7 days' notice as one week (-P1W). The to-do's 3 days'
    // notice is counted back from its due date (RELATED=END), and its finished flag becomes
    // STATUS:COMPLETED.
    const std::string ics = WriteICalendar(store).bytes;
    for (const char *expected :
         {"BEGIN:VCALENDAR\r\n", "VERSION:2.0\r\n", "DTSTART;VALUE=DATE:20240701\r\n", "DTEND;VALUE=DATE:20240704\r\n",
          "SUMMARY:台南旅行\r\n", "CATEGORIES:休閒\r\n", "DTSTART;VALUE=DATE:20000510\r\n", "RRULE:FREQ=YEARLY\r\n",
          "TRIGGER:-P1W\r\n", "DUE;VALUE=DATE:20240510\r\n", "STATUS:COMPLETED\r\n", "TRIGGER;RELATED=END:-P3D\r\n"})
        EXPECT_NE(ics.find(expected), std::string::npos) << expected << "\n" << ics;
    // UID and DTSTAMP differ from run to run, so only their presence is checked.
    EXPECT_NE(ics.find("\r\nUID:"), std::string::npos);
    EXPECT_NE(ics.find("\r\nDTSTAMP:"), std::string::npos);

    const std::string vcf = WriteVCards(store).bytes;
    // The card starts at offset 0 with the version, N built from surname and given name with the
    // three empty parts after them, and FN with the two joined.
    EXPECT_EQ(vcf.rfind("BEGIN:VCARD\r\nVERSION:3.0\r\nN:王;小明;;;\r\nFN:王小明\r\n", 0), 0u) << vcf;
    // Lines are folded at 75 bytes.
    size_t start = 0;
    // Each physical line must be at most 75 bytes before its CR LF; the 150-byte address forces
    // folding, and a folded line goes on with a leading space (checked below).
    while (start < vcf.size()) {
        const size_t end = vcf.find("\r\n", start);
        EXPECT_LE(end - start, 75u);
        start = end + 2;
    }
    EXPECT_NE(vcf.find("\r\n aaaa"), std::string::npos);
}

// ---- files written by other programs ----------------------------------------------

TEST_F(Exchange, CalcurseExport) {
    const ImportBatch batch = ReadICalendar(Fixture("calcurse.ics"));
    EXPECT_TRUE(batch.skipped.empty());
    PimStore store;
    const ImportCounts counts = ApplyImport(batch, store);
    EXPECT_EQ(counts.schedules, 6);
    EXPECT_EQ(counts.todos, 3);
    const LocalTime now = Now();
    // To-dos without a due date are given today's date, so the expected values are built from the
    // clock at run time.
    const int32_t today = PackDate(now.year, now.month, now.day);
    const std::string anniversary = FieldUtf8(kAnniversaryCategory);
    // Yearly anniversaries keep a packed month and day (510), weekly ones a weekday (6) and daily
    // ones 0; the every-other-Sunday repetition cannot be kept, so that event comes in as a plain
    // dated schedule (repeat 0) with a note. The emoji became the full-width "？".
    EXPECT_EQ(Schedules(store),
              (std::vector<std::string>{
                  "start=510 end=0 time=0 repeat=1 notice=0 category=" + anniversary + " text=媽媽生日",
                  "start=20240901 end=0 time=-1 repeat=0 notice=0 category= text=Every other Sunday: call grandma",
                  "start=20240715 end=0 time=-1 repeat=0 notice=0 category= text=Company trip day",
                  "start=6 end=0 time=1930 repeat=3 notice=0 category=" + anniversary + " text=羽球 ？",
                  "start=0 end=0 time=800 repeat=4 notice=0 category=" + anniversary + " text=吃藥",
                  "start=20240503 end=0 time=900 repeat=0 notice=0 category= text=看牙醫",
              }));
    EXPECT_EQ(ToDos(store), (std::vector<std::string>{
                                "due=" + std::to_string(today) + " notice=0 finished=0 spare=0 text=繳電話費",
                                "due=" + std::to_string(today) + " notice=0 finished=0 spare=0 text=Renew passport",
                                "due=" + std::to_string(today) + " notice=0 finished=1 spare=0 text=寄生日卡",
                            }));
    const std::vector<std::string> notes = AllNotes(batch);
    auto has = [&](const std::string &part) {
        for (const std::string &n : notes)
            if (n.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("line 9: repeats in a way Pemi cannot keep (FREQ=WEEKLY;INTERVAL=2)")) << ::testing::PrintToString(notes);
    EXPECT_TRUE(has("summary: \"🏸\" cannot be written in Big5, replaced by \"？\"")) << ::testing::PrintToString(notes);
    EXPECT_TRUE(has("no due date: due today"));
}

TEST_F(Exchange, KhalEventsWithTimeZones) {
    const ImportBatch batch = ReadICalendar(Fixture("khal.ics"));
    EXPECT_TRUE(batch.skipped.empty());
    PimStore store;
    EXPECT_EQ(ApplyImport(batch, store).schedules, 5);
    const std::string anniversary = FieldUtf8(kAnniversaryCategory);
    // Berlin 23:30 (UTC+1) is 06:30 the next morning in Taipei; 09:00 in May
    // (UTC+2) is 15:00; the Tuesday lesson at 18:00 is Wednesday 00:00, and
    // its alarm 15 minutes before falls on Tuesday: one day's notice.
    EXPECT_EQ(Schedules(store),
              (std::vector<std::string>{
                  "start=20241121 end=20241122 time=-1 repeat=0 notice=0 category= text=Night train to Hualien",
                  "start=20240503 end=0 time=1500 repeat=0 notice=0 category= text=Project meeting",
                  "start=20241121 end=20241122 time=-1 repeat=0 notice=0 category= text=Night train",
                  "start=20240701 end=20240703 time=-1 repeat=0 notice=0 category= text=Tainan trip 台南旅行",
                  "start=3 end=0 time=0 repeat=3 notice=1 category=" + anniversary + " text=Chinese lesson 中文課",
              }));
}

TEST_F(Exchange, KhardAndAbookAddressBooks) {
    // cards holds the expected cards in list order in Show's field order; notes holds fragments
    // that must each appear in some note.
    struct Case {
        const char *file;
        std::vector<std::string> cards;  // in list order
        std::vector<std::string> notes;  // parts of notes that must be there
    };
    const Case cases[] = {
        {"khard-3.0.vcf",
         {"Schmidt|Anna Maria|||||+49 151 2345678||||||||||||10115|Hauptstra？e 5, Berlin, Germany|||anna.schmidt@example.de||",
          "王|小明|||02-2345-6789||0912-345-678|台灣台北市大安區復興南路一段1號|科瓦設計|ming@example.org|https://ming.example.org||106||"
          "1990/5/3||視覺部|設計師||||02-8765-4321|wang@corvane.example||"},
         {"NOTE not kept (a card has no field for notes): \"喜歡喝茶\"",
          "TEL \"+49 170 0000000\" not kept (the card has room for one mobile phone)",
          "company address: \"ß\" cannot be written in Big5, replaced by \"？\""}},
        {"khard-4.0.vcf",
         {"？|建？|||010-12345678||||||||||||||||||||"},
         {"surname: \"张\" cannot be written in Big5", "given name: \"国\" cannot be written in Big5"}},
        {"abook.vcf",
         {"Mei-Hua|Lin|||04-2222-3333||0933-111-222|No. 12, Sec. 3, Zhongshan Rd., Taichung, Taiwan||meihua@example.tw|"
          "https://meihua.example.tw||403||||||||04-5555-6666||||",
          "陳大文||||||9123 4567|||tawen@example.hk|||||||||||||||"},
         {"EMAIL \"mh.lin@work.example\" not kept (the card has room for one e-mail)",
          "NOTE not kept (a card has no field for notes): \"met at the book club\""}},
    };
    for (const Case &c : cases) {
        // The fixture's name is added to every failure inside the loop.
        SCOPED_TRACE(c.file);
        const ImportBatch batch = ReadVCards(Fixture(c.file));
        EXPECT_TRUE(batch.skipped.empty());
        PimStore store;
        ApplyImport(batch, store);
        EXPECT_EQ(Cards(store), c.cards);
        const std::vector<std::string> notes = AllNotes(batch);
        for (const std::string &part : c.notes) {
            bool found = false;
            for (const std::string &n : notes) found = found || n.find(part) != std::string::npos;
            EXPECT_TRUE(found) << part << " in " << ::testing::PrintToString(notes);
        }
    }
}

// ---- what does not fit ---------------------------------------------------------------

TEST_F(Exchange, TextBig5CannotHoldOrTooLongIsReportedPerField) {
    // A 300-byte summary is cut to 255 bytes, and the note quotes the 45 bytes left out (300 -
    // 255).
    const std::string long_text(300, 'x');
    const std::string ics = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20240503T090000\r\n"
                            "SUMMARY:吉野家 𠮷 and 😀\r\nCATEGORIES:简体\r\nEND:VEVENT\r\n"
                            "BEGIN:VTODO\r\nDUE;VALUE=DATE:20240510\r\nSUMMARY:" +
                            long_text + "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    const ImportBatch batch = ReadICalendar(ics);
    ASSERT_EQ(batch.records.size(), 2u);
    // One note per field, naming every character Big5 cannot hold, each of them replaced by "？".
    EXPECT_EQ(batch.records[0].notes,
              (std::vector<std::string>{"summary: \"𠮷\", \"😀\" cannot be written in Big5, replaced by \"？\"",
                                        "category: \"简\" cannot be written in Big5, replaced by \"？\""}));
    const auto &r = std::get<PimScheduleRecord>(batch.records[0].record);
    EXPECT_EQ(FieldUtf8(r.text), "吉野家 ？ and ？");
    EXPECT_EQ(FieldUtf8(r.category), "？体");  // 体 is in Big5, 简 is not
    EXPECT_EQ(batch.records[1].notes,
              (std::vector<std::string>{"summary: cut to 255 bytes, left out \"" + std::string(45, 'x') + "\""}));

    // Bytes that are not UTF-8 at all are shown as such.
    const ImportBatch bad = ReadVCards("BEGIN:VCARD\r\nVERSION:3.0\r\nN:M\xFCller;Jo;;;\r\nEND:VCARD\r\n");
    ASSERT_EQ(bad.records.size(), 1u);
    EXPECT_EQ(bad.records[0].notes,
              (std::vector<std::string>{"surname: \\xFC cannot be written in Big5, replaced by \"？\""}));
}

TEST_F(Exchange, OlderVCardsWithCharsetsAndQuotedPrintable) {
    // vCard 2.1 as phones wrote them: bare types, quoted-printable UTF-8 over
    // two lines, a Big5 name, a Latin-1 street.
    const std::string vcf =
        "BEGIN:VCARD\r\nVERSION:2.1\r\n"
        "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E7=8E=8B;=E5=B0=8F=\r\n=E6=98=8E;;;\r\n"
        "TEL;CELL;PREF:0912345678\r\nTEL;WORK;VOICE:0227654321\r\n"
        "ADR;HOME;CHARSET=ISO-8859-1:;;Rue de l'\xE9glise 3;Paris;;75001;France\r\n"
        "END:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=BIG5:\xB3\xAF;\xA4\x6A\xA4\xE5\r\nEND:VCARD\r\n";
    // The quoted-printable name goes on after a soft line break ("=" at the end of a line).
    // TEL;CELL fills mobile and TEL;WORK company_phone. The ADR parts street, city and country are
    // joined with ", " into the address, and the postal code goes into its own field. The second
    // card's name is read as Big5 because of CHARSET=BIG5.
    const ImportBatch batch = ReadVCards(vcf);
    ASSERT_EQ(batch.records.size(), 2u);
    const auto &a = std::get<PimAddressCard>(batch.records[0].record);
    EXPECT_EQ(FieldUtf8(a.surname), "王");
    EXPECT_EQ(FieldUtf8(a.given_name), "小明");
    EXPECT_EQ(FieldUtf8(a.mobile), "0912345678");
    EXPECT_EQ(FieldUtf8(a.company_phone), "0227654321");
    EXPECT_EQ(FieldUtf8(a.address), "Rue de l'？glise 3, Paris, France");  // é has no Big5 form
    EXPECT_EQ(FieldUtf8(a.postal_code), "75001");
    const auto &b = std::get<PimAddressCard>(batch.records[1].record);
    EXPECT_EQ(FieldUtf8(b.surname), "陳");
    EXPECT_EQ(FieldUtf8(b.given_name), "大文");
}

TEST_F(Exchange, RepetitionsPemiCanAndCannotKeep) {
    struct Case {
        const char *event;  // DTSTART and RRULE lines
        int repeat, start;
        const char *note;  // part of the note, or ""
    };
    // Repetitions that fit are kept with start as month and day (510), day (31) or weekday (MO 1,
    // FR 5, even though 2024/5/6 is a Monday). COUNT=1 is a single occurrence, kept as a plain
    // dated schedule. An end (COUNT=5, UNTIL) is dropped with a note. The last day of the month,
    // the second Sunday, two weekdays and hourly cannot be kept and fall back to PIM_REPEAT_NONE
    // with the full date.
    const Case cases[] = {
        {"DTSTART;VALUE=DATE:20240510\r\nRRULE:FREQ=YEARLY;BYMONTH=5;BYMONTHDAY=10", PIM_REPEAT_YEARLY, 510, ""},
        {"DTSTART;VALUE=DATE:20240510\r\nRRULE:FREQ=YEARLY;COUNT=5", PIM_REPEAT_YEARLY, 510,
         "the end of its repetition (FREQ=YEARLY;COUNT=5) is not kept"},
        {"DTSTART;VALUE=DATE:20240510\r\nRRULE:FREQ=YEARLY;COUNT=1", PIM_REPEAT_NONE, 20240510, ""},
        {"DTSTART;VALUE=DATE:20240131\r\nRRULE:FREQ=MONTHLY", PIM_REPEAT_MONTHLY, 31, ""},
        {"DTSTART;VALUE=DATE:20240131\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1", PIM_REPEAT_NONE, 20240131,
         "repeats in a way Pemi cannot keep"},
        {"DTSTART;VALUE=DATE:20240512\r\nRRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=2SU", PIM_REPEAT_NONE, 20240512,
         "repeats in a way Pemi cannot keep"},
        {"DTSTART;VALUE=DATE:20240506\r\nRRULE:FREQ=WEEKLY;BYDAY=MO", PIM_REPEAT_WEEKLY, 1, ""},
        {"DTSTART;VALUE=DATE:20240506\r\nRRULE:FREQ=WEEKLY;BYDAY=FR", PIM_REPEAT_WEEKLY, 5, ""},
        {"DTSTART;VALUE=DATE:20240506\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE", PIM_REPEAT_NONE, 20240506,
         "repeats in a way Pemi cannot keep"},
        {"DTSTART:20240506T070000\r\nRRULE:FREQ=DAILY;UNTIL=20240601T000000", PIM_REPEAT_DAILY, 0,
         "is not kept: anniversaries repeat for ever"},
        {"DTSTART:20240506T070000\r\nRRULE:FREQ=HOURLY", PIM_REPEAT_NONE, 20240506, "repeats in a way"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.event);
        const ImportBatch batch = ReadICalendar(OneEvent(c.event));
        ASSERT_EQ(batch.records.size(), 1u);
        const auto &r = std::get<PimScheduleRecord>(batch.records[0].record);
        EXPECT_EQ(r.repeat, c.repeat);
        EXPECT_EQ(r.start, c.start);
        const std::string notes = ::testing::PrintToString(batch.records[0].notes);
        // An empty note text in a case means the record must carry no notes at all.
        if (*c.note) EXPECT_NE(notes.find(c.note), std::string::npos) << notes;
        else EXPECT_TRUE(batch.records[0].notes.empty()) << notes;
    }
}

TEST_F(Exchange, EventLengthsAndTimes) {
    struct Case {
        const char *lines;
        int32_t start, end, time;
    };
    // An all-day DTEND is exclusive, so 5/3 to 5/4 is one day (end 0), and three days from 5/3 end
    // on 5/5. An event that ends after midnight stays a timed single day, while one spanning days
    // becomes a term without a time. Taipei is UTC+8: 01:00Z is 09:00, and 20:00Z is 04:00 the
    // next day. New York in May is UTC-4, so 09:00 there is 21:00 in Taipei.
    const Case cases[] = {
        // all day: one day is a date-only schedule, several a term
        {"DTSTART;VALUE=DATE:20240503\r\nDTEND;VALUE=DATE:20240504", 20240503, 0, -1},
        {"DTSTART;VALUE=DATE:20240503\r\nDURATION:P3D", 20240503, 20240505, -1},
        // timed: an evening that ends after midnight keeps its start time
        {"DTSTART:20240503T220000\r\nDTEND:20240504T010000", 20240503, 0, 2200},
        {"DTSTART:20240503T220000\r\nDTEND:20240504T000000", 20240503, 0, 2200},
        {"DTSTART:20240503T090000\r\nDTEND:20240505T170000", 20240503, 20240505, -1},
        // UTC and named zones move to Taipei time
        {"DTSTART:20240503T010000Z", 20240503, 0, 900},
        {"DTSTART:20240503T200000Z", 20240504, 0, 400},
        {"DTSTART;TZID=America/New_York:20240503T090000", 20240503, 0, 2100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        const ImportBatch batch = ReadICalendar(OneEvent(c.lines));
        ASSERT_EQ(batch.records.size(), 1u);
        const auto &r = std::get<PimScheduleRecord>(batch.records[0].record);
        EXPECT_EQ(r.start, c.start);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.time, c.time);
    }
}

// ---- malformed files -------------------------------------------------------------------------

TEST_F(Exchange, MalformedCalendarImportsWhatParsesAndListsTheRest) {
    const std::string ics =
        "BEGIN:VCALENDAR\r\n"                                     // 1
        "VERSION:2.0\r\n"                                         // 2
        "BEGIN:VEVENT\r\nSUMMARY:no start\r\nEND:VEVENT\r\n"      // 3-5
        "BEGIN:VEVENT\r\nDTSTART:20240230T090000\r\nSUMMARY:impossible day\r\nEND:VEVENT\r\n"  // 6-9
        "BEGIN:VEVENT\r\nDTSTART:garbage\r\nSUMMARY:bad start\r\nEND:VEVENT\r\n"              // 10-13
        "BEGIN:VEVENT\r\nDTSTART:20240503T090000\r\nSUMMARY:good one\r\nEND:VEVENT\r\n"       // 14-17
        "BEGIN:VJOURNAL\r\nSUMMARY:diary\r\nEND:VJOURNAL\r\n"     // 18-20
        "BEGIN:VEVENT\r\nDTSTART:20240504T090000\r\nEND:VEVENT\r\n"                           // 21-23
        "BEGIN:VEVENT\r\nDTSTART:20240505T090000\r\nSUMMARY:cut off\r\n"                      // 24-26
        "BEGIN:VEVENT\r\nDTSTART:20240506T090000\r\nSUMMARY:after the cut\r\nEND:VEVENT\r\n"  // 27-30
        "BEGIN:VTODO\r\nSUMMARY:cancelled\r\nSTATUS:CANCELLED\r\nEND:VTODO\r\n"               // 31-34
        "END:VCALENDAR\r\n";
    const ImportBatch batch = ReadICalendar(ics);
    std::vector<std::string> skipped;
    for (const SkippedRecord &s : batch.skipped) skipped.push_back(std::to_string(s.line) + " " + s.reason);
    ASSERT_EQ(skipped.size(), 7u) << ::testing::PrintToString(skipped);
    EXPECT_EQ(skipped[0], "3 no start that can be read (DTSTART)");
    // Only the start of these reasons is fixed, so they are compared as prefixes (rfind at
    // position 0).
    EXPECT_EQ(skipped[1].rfind("6 no start that can be read (DTSTART)", 0), 0u);
    EXPECT_EQ(skipped[2].rfind("10 no start that can be read (DTSTART)", 0), 0u);
    EXPECT_EQ(skipped[3], "18 a VJOURNAL component: Pemi keeps schedules, anniversaries and to-dos");
    EXPECT_EQ(skipped[4], "21 no summary or description");
    EXPECT_EQ(skipped[5], "24 BEGIN:VEVENT without END:VEVENT");
    EXPECT_EQ(skipped[6], "31 cancelled (STATUS:CANCELLED)");
    ASSERT_EQ(batch.records.size(), 2u);
    EXPECT_EQ(batch.records[0].line, 14);
    EXPECT_EQ(batch.records[0].label, "good one");
    EXPECT_EQ(batch.records[1].line, 27);

    // Text with no calendar at all gives one skipped entry, and empty input gives no records.
    EXPECT_EQ(ReadICalendar("hello\r\nworld\r\n").skipped.size(), 1u);
    EXPECT_TRUE(ReadICalendar("").records.empty());
}

TEST_F(Exchange, MalformedAddressBookImportsWhatParsesAndListsTheRest) {
    const std::string vcf =
        "garbage before\r\n"                                            // 1
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Amy;;;\r\nEND:VCARD\r\n"   // 2-5
        "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:only a note\r\nEND:VCARD\r\n"  // 6-9
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Cut;Off;;;\r\n"                // 10-12
        "BEGIN:VCARD\r\nVERSION:3.0\r\nthis line is no property\r\nFN:Bo Chen\r\nEND:VCARD\r\n"  // 13-17
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Never;Ends;;;\r\n";            // 18-20
    const ImportBatch batch = ReadVCards(vcf);
    std::vector<std::string> skipped;
    for (const SkippedRecord &s : batch.skipped) skipped.push_back(std::to_string(s.line) + " " + s.reason);
    EXPECT_EQ(skipped, (std::vector<std::string>{
                           "1 text outside BEGIN:VCARD … END:VCARD, ignored",
                           "6 holds no name, number, address or other field an address card keeps",
                           "10 BEGIN:VCARD without END:VCARD",
                           "18 BEGIN:VCARD without END:VCARD",
                       }));
    ASSERT_EQ(batch.records.size(), 2u);
    // The label joins surname and given name with a space.
    EXPECT_EQ(batch.records[0].label, "Lee Amy");
    EXPECT_EQ(batch.records[1].line, 13);
    EXPECT_EQ(batch.records[1].label, "Bo Chen");
    EXPECT_EQ(batch.records[1].notes, std::vector<std::string>{"line 15 is not a vCard property, ignored"});
}

TEST_F(Exchange, ReadersSurviveDamagedFiles) {
    // Every fixture cut short at many places and with bytes overwritten at
    // random: whatever comes back names lines inside the file.
    std::mt19937 random(20241213);
    for (const char *name : {"calcurse.ics", "khal.ics", "khard-3.0.vcf", "khard-4.0.vcf", "abook.vcf"}) {
        SCOPED_TRACE(name);
        const std::string whole = Fixture(name);
        const bool ics = std::string(name).find(".ics") != std::string::npos;
        std::vector<std::string> damaged;
        // Prefixes every 13 bytes, starting with the empty file.
        for (size_t cut = 0; cut < whole.size(); cut += 13) damaged.push_back(whole.substr(0, cut));
        for (int i = 0; i < 100; ++i) {
            std::string bytes = whole;
            // 100 copies, each with 5 bytes overwritten at random positions.
            for (int k = 0; k < 5; ++k) bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
            damaged.push_back(bytes);
        }
        for (const std::string &bytes : damaged) {
            // A line ends at each LF, and at each CR not followed by LF, so CR LF counts once;
            // lines are numbered from 1.
            int lines = 1;  // CR LF, CR and LF each end a line
            for (size_t i = 0; i < bytes.size(); ++i)
                if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++lines;
            const ImportBatch batch = ics ? ReadICalendar(bytes) : ReadVCards(bytes);
            for (const ImportedRecord &r : batch.records) ASSERT_TRUE(r.line >= 1 && r.line <= lines) << r.line;
            for (const SkippedRecord &r : batch.skipped) ASSERT_TRUE(r.line >= 1 && r.line <= lines) << r.line;
            PimStore store;
            // Applying the damaged batch must also run through; its counts are not checked.
            ApplyImport(batch, store);
        }
    }
}

// ---- into the store ----------------------------------------------------------------------------

TEST_F(Exchange, FullListsRefuseTheRestWithACount) {
    PimStore store;
    // Schedules stop two short of capacity, to-dos one short, and cards fill every place, so of 5
    // new records each, 2 schedules, 1 to-do and no card fit and the rest are refused.
    for (int i = 0; i < kScheduleSlots - 2; ++i) store.AppendSchedule(MakeSchedule(20240101, 0, i % 2400, "", "s" + std::to_string(i)));
    for (int i = 0; i < kToDoSlots - 1; ++i) store.AppendToDo(ToDo(20240101, "t" + std::to_string(i)));
    for (int i = 0; i < kCardCapacity; ++i) {
        PimAddressCard c = test::Card("c" + std::to_string(i), "");
        store.AppendLoadedCard(c);
    }
    ImportBatch batch;
    for (int i = 0; i < 5; ++i) {
        // An ImportedRecord is built as: line, label, record, notes.
        batch.records.push_back({1, "s", MakeSchedule(20250101, 0, 900, "", "new" + std::to_string(i)), {}});
        batch.records.push_back({1, "t", ToDo(20250101, "new" + std::to_string(i)), {}});
        batch.records.push_back({1, "c", test::Card("new" + std::to_string(i), ""), {}});
    }
    const ImportCounts counts = ApplyImport(batch, store);
    EXPECT_EQ(counts.schedules, 2);
    EXPECT_EQ(counts.schedules_refused, 3);
    EXPECT_EQ(counts.todos, 1);
    EXPECT_EQ(counts.todos_refused, 4);
    EXPECT_EQ(counts.cards, 0);
    EXPECT_EQ(counts.cards_refused, 5);
}

TEST_F(Exchange, ImportingTheSameFileTwiceAddsNothingTheSecondTime) {
    const std::string vcf = Fixture("khard-3.0.vcf");
    const std::string ics = Fixture("khal.ics");
    PimStore store;
    // The fixtures give 2 cards and 5 schedules; the second import finds each already there and
    // adds nothing.
    EXPECT_EQ(ApplyImport(ReadVCards(vcf), store).cards, 2);
    EXPECT_EQ(ApplyImport(ReadICalendar(ics), store).schedules, 5);
    const ImportCounts again = ApplyImport(ReadVCards(vcf), store);
    EXPECT_EQ(again.cards, 0);
    EXPECT_EQ(again.already_there, 2);
    EXPECT_EQ(ApplyImport(ReadICalendar(ics), store).already_there, 5);
    EXPECT_EQ(store.CardCount(), 2);
}

// The list stays sorted A, B, C, while ids follow arrival: the existing B gets 0, then the
// imported C 1 and A 2.
TEST_F(Exchange, ImportedCardsJoinTheSortedListWithFreshIdsAndCategoriesTheList) {
    PimStore store;
    PimAddressCard existing = test::Card("B", "", "b");
    store.InsertCard(&existing);
    ImportBatch batch;
    batch.records.push_back({1, "", test::Card("C", "", "c"), {}});
    batch.records.push_back({2, "", test::Card("A", "", "a"), {}});
    batch.records.push_back({3, "", MakeSchedule(20240101, 0, 900, B("讀書會"), "x"), {}});
    ApplyImport(batch, store);
    ASSERT_EQ(store.CardCount(), 3);
    EXPECT_EQ(FieldText(store.Card(0).surname), "A");
    EXPECT_EQ(FieldText(store.Card(1).surname), "B");
    EXPECT_EQ(FieldText(store.Card(2).surname), "C");
    EXPECT_EQ(store.Card(1).id, 0);
    EXPECT_EQ(store.Card(2).id, 1);
    EXPECT_EQ(store.Card(0).id, 2);
    // The defaults stay, the new category joins them.
    std::vector<std::string> expected = DefaultCategories();
    expected.push_back(B("讀書會"));
    EXPECT_EQ(store.Categories(), expected);
}

TEST_F(Exchange, ExportLeavesOutRecordsWithoutRealDates) {
    PimStore store;
    // Each of these has no real date: February 31, an anniversary on month 13 day 32 (1332), a
    // term ending before it starts, and a to-do due in month 13. Only the good schedule is
    // written, and the left-out list shows the dates unpacked as year/month/day, with year 0 for
    // the anniversary.
    store.AppendSchedule(MakeSchedule(20240231, 0, 900, "", B("二月三十一日")));
    store.AppendSchedule(MakeSchedule(1332, 0, 0, kAnniversaryCategory, B("十三月"), PIM_REPEAT_YEARLY, 0));
    store.AppendSchedule(MakeSchedule(20240503, 20240501, -1, "", B("倒過來的期間")));
    store.AppendSchedule(MakeSchedule(20240503, 0, 900, "", B("好的")));
    store.AppendToDo(ToDo(20241301, B("沒有的月份")));
    const ExportResult out = WriteICalendar(store);
    EXPECT_EQ(out.written, 1);
    EXPECT_EQ(out.left_out, (std::vector<std::string>{
                                "schedule 2024/2/31 \"二月三十一日\": no real date",
                                "schedule 0/13/32 \"十三月\": an anniversary on no real day or time",
                                "schedule 2024/5/3 \"倒過來的期間\": a term that ends on no real day, or before it starts",
                                "to-do \"沒有的月份\": no real due date",
                            }));
}

}  // namespace
}  // namespace pemi::pim
