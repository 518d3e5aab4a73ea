/*
 * Checks that ReadPimFile and WritePimFile agree on a line-based, tab-separated format of five
 * sections: categories, schedules, address cards, to-dos and launcher entries, each closed by an
 * empty line. The helpers build file bytes by hand. ScrambledFile adds the header and scrambles
 * each line, PlainLines undoes that on written output, and Read and RoundTrip parse into a fresh
 * PimStore. The tests compare exact written text, pin down reading rules with crafted lines, and
 * check the PimReadReport counts. They also feed randomly damaged files to confirm that the store
 * keeps its limits and its NUL-ended fields.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "pim_date.h"
#include "pim_file.h"
#include "pim_test_util.h"

namespace pemi::pim {
namespace {

using test::B;
using test::Card;
using test::LaunchItem;
using test::Schedule;

// Token written for an empty field; CardLine and the launcher test put it wherever a field has no
// text, so tests never depend on its actual value.
const std::string kMark = kEmptyFieldMark;

std::string ScrambleText(std::string s) {
    // Because the first test proves ScrambleByte is its own inverse, this one helper both
    // scrambles plain lines and unscrambles written ones.
    for (char &c : s) c = static_cast<char>(ScrambleByte(static_cast<unsigned char>(c)));
    return s;
}

// A file as this library writes it: header, then every line scrambled and
// ended by CR LF.  `lines` holds plain lines ended by "\n".
std::string ScrambledFile(const std::string &lines) {
    // The header is 11 bytes (8 letters plus CR CR LF), the same count PlainLines skips.
    std::string out = "PemiData\r\r\n";
    size_t start = 0;
    while (start < lines.size()) {
        size_t nl = lines.find('\n', start);
        // The LF is left out before scrambling and CR LF appended plain; ScrambleByte maps both to
        // themselves anyway.
        out += ScrambleText(lines.substr(start, nl - start)) + "\r\n";
        start = nl + 1;
    }
    return out;
}

// The plain lines of a written file (checks the header and line ends).
std::string PlainLines(const std::string &file) {
    EXPECT_EQ(file.substr(0, 11), "PemiData\r\r\n");
    std::string out;
    size_t start = 11;
    while (start < file.size()) {
        // A last line without CR LF fails the test and stops the loop rather than reading past the
        // end.
        size_t crlf = file.find("\r\n", start);
        EXPECT_NE(crlf, std::string::npos);
        if (crlf == std::string::npos) break;
        // Each line is unscrambled and re-ended with a bare LF so results compare directly with
        // hand-written expected strings.
        out += ScrambleText(file.substr(start, crlf - start)) + "\n";
        start = crlf + 2;
    }
    return out;
}

// The PimReadReport from ReadPimFile is dropped here; tests that check the report call ReadPimFile
// themselves.
PimStore Read(const std::string &bytes) {
    PimStore store;
    ReadPimFile(bytes, store);
    return store;
}

// Takes a non-const store because writing may change it: WritesTheDocumentedFormat shows default
// categories being added during the write.
PimStore RoundTrip(PimStore &store) { return Read(WritePimFile(store)); }

std::string CardLine(const std::vector<std::string> &tokens) {
    std::string line;
    // Always emits exactly 24 tab-ended fields, with missing or empty tokens as kMark; for example
    // {"Zed", "", "b"} gives Zed, kMark, b, then 21 more kMark fields, with a tab before the final
    // LF.
    for (size_t k = 0; k < 24; ++k) line += (k < tokens.size() && !tokens[k].empty() ? tokens[k] : kMark) + "\t";
    return line + "\n";
}

TEST(PimScramble, IsSelfInverseAndKeepsLinesIntact) {
    int changed = 0;
    for (unsigned x = 0; x < 256; ++x) {
        const unsigned char s = ScrambleByte(static_cast<unsigned char>(x));
        EXPECT_EQ(ScrambleByte(s), x) << x;
        if (s != x) {
            ++changed;
            // A changed byte may never land on NUL, LF, CR or Ctrl-Z, since any of these would
            // split a line or end a text-mode file early.
            EXPECT_TRUE(s != 0x00 && s != 0x0A && s != 0x0D && s != 0x1A) << x;
        }
    }
    EXPECT_EQ(ScrambleByte(0x0A), 0x0A);
    EXPECT_EQ(ScrambleByte(0x0D), 0x0D);
    EXPECT_GT(changed, 240);  // it does scramble
}

TEST(PimFile, WritesTheDocumentedFormat) {
    PimStore store;
    // Time 905 is written as "9:5", with no zero padding, and the yearly schedule packs its date
    // as month*100+day, so 12/24 is 1224 and is written with year 0.
    store.AppendSchedule(Schedule(PackDate(2000, 5, 3), 0, 905, B("工作"), "abc"));
    store.AppendSchedule(Schedule(PackDate(2000, 5, 3), PackDate(2000, 5, 10), -1, "", "term"));
    store.AppendSchedule(Schedule(1224, 0, 0, B("紀念日"), "xmas", PIM_REPEAT_YEARLY, 7));
    store.AppendSchedule(Schedule(PackDate(2000, 6, 1), 0, -1, B("約會"), "dateonly"));
    // The deleted schedule must not appear in the output, so a freed slot is skipped when writing.
    const int gone = store.AppendSchedule(Schedule(PackDate(2000, 6, 2), 0, 100, "", "deleted"));
    store.DeleteSchedule(gone);
    PimAddressCard card = Card(B("王"), "");
    CopyField(card.phone, "0912");
    CopyField(card.company_home_page, "http://x");
    store.InsertCard(&card);
    PimToDoRecord todo{};
    todo.due = PackDate(2000, 5, 3);
    todo.notice = 3;
    CopyField(todo.text, "todo");
    store.AppendToDo(todo);
    todo.due = PackDate(1999, 1, 1);
    todo.notice = 0;
    todo.finished = 1;
    todo.spare = -5;
    CopyField(todo.text, "done");
    store.AppendToDo(todo);
    store.AppendLaunch(LaunchItem("Notepad", "/usr/bin/gedit", 1));

    std::vector<std::string> card_tokens(24);
    card_tokens[0] = B("王");
    card_tokens[4] = "0912";
    card_tokens[23] = "http://x";
    // Expected text, section by section: five category names on one line (the store had none, so
    // defaults are used); the schedules, with an empty category written as kMark; one 24-field
    // card with surname at 0, phone at 4 and home page at 23; to-dos as due, mark ("X" when
    // finished), text, notice, spare; one launcher entry; each section closed by an empty line.
    const std::string expected = B("工作\t約會\t遊戲\t唸書\t休閒\t\n") + "\n" +
                                 B("2000/5/3 9:5\t工作\tabc\n") + "2000/5/3 2000/5/10\t" + kMark + "\tterm\n" +
                                 B("0/12/24 0:0-每年:7\t紀念日\txmas\n") + B("2000/6/1\t約會\tdateonly\n") + "\n" +
                                 CardLine(card_tokens) + "\n" + "2000/5/3\t" + kUnfinishedMark + "\ttodo\t3\t0\n" +
                                 "1999/1/1\tX\tdone\t0\t-5\n" + "\n" + "Notepad\t/usr/bin/gedit\t1\n" + "\n";
    const std::string file = WritePimFile(store);
    EXPECT_EQ(PlainLines(file), expected);
    EXPECT_EQ(file.find('\0'), std::string::npos);
    EXPECT_EQ(file.find('\x1A'), std::string::npos);
    // The defaults went into the list when it was written.
    EXPECT_EQ(store.Categories().size(), 5u);
}

TEST(PimFile, HeaderDecidesBetweenScrambledAndPlain) {
    // One category line, its closing empty line, one schedule whose "9:5" becomes time 905, and
    // the empty line closing the schedules.
    const std::string lines = "A\tB\t\n\n2000/5/3 9:5\tA\ttext\n\n";
    const PimStore scrambled = Read(ScrambledFile(lines));
    ASSERT_EQ(scrambled.ScheduleSlotsUsed(), 1);
    EXPECT_EQ(FieldText(scrambled.Schedule(0)->text), "text");

    // An older plain file starts right with its category line (CR LF or LF).
    std::string crlf;
    // Same lines with CR LF endings, to show that a plain file parses the same with either line
    // end.
    for (char c : lines) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string &plain : {lines, crlf}) {
        const PimStore store = Read(plain);
        ASSERT_EQ(store.ScheduleSlotsUsed(), 1);
        EXPECT_EQ(store.Categories(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(FieldText(store.Schedule(0)->text), "text");
        EXPECT_EQ(store.Schedule(0)->time, 905);
    }
}

TEST(PimFile, ScheduleLineShapes) {
    // Dates pack as year*10000+month*100+day (2000/5/3 gives 20000503) and times as
    // hours*100+minutes (9:05 gives 905). Time -1 means the schedule has a date only.
    struct Case {
        std::string datetime;
        bool kept;
        int32_t start, end, time;
        int repeat, notice;
    } cases[] = {
        {"2000/5/3 9:05", true, 20000503, 0, 905, 0, 0},
        {"2000/5/3   23:59", true, 20000503, 0, 2359, 0, 0},
        {"2000/5/3 2000/5/10", true, 20000503, 20000510, -1, 0, 0},
        {"2000/5/3", true, 20000503, 0, -1, 0, 0},
        {B("0/12/24 0:0-每年:7"), true, 1224, 0, 0, PIM_REPEAT_YEARLY, 7},
        {B("2000/12/24 0:0-每年:7"), true, 1224, 0, 0, PIM_REPEAT_YEARLY, 7},
        {B("0/0/31 7:30-每月:2"), true, 31, 0, 730, PIM_REPEAT_MONTHLY, 2},
        {B("0/0/3 12:0-每週:0"), true, 3, 0, 1200, PIM_REPEAT_WEEKLY, 0},
        {B("0/0/0 8:0-每天:15"), true, 0, 0, 800, PIM_REPEAT_DAILY, 15},
        {B("0/1/1 0:-1-每年:3"), true, 101, 0, -1, PIM_REPEAT_YEARLY, 3},
        {B("0/12/24 0:0-每季:7"), false, 0, 0, 0, 0, 0},   // not a kind name
        {B("0/12/24 0:0-每年"), false, 0, 0, 0, 0, 0},     // no colon after the kind
        {"0/12/24 0:0", false, 0, 0, 0, 0, 0},             // year 0 without a kind
        {"2000/5/3 9-5", false, 0, 0, 0, 0, 0},            // neither colon nor date
        {"2000/5 9:05", false, 0, 0, 0, 0, 0},             // one slash only
        {"2000/5/3 2000/5", false, 0, 0, 0, 0, 0},
        {B("0/2147483647/5 1:1-每年:1"), true, -95, 0, 101, PIM_REPEAT_YEARLY, 1},  // packs with wrap-around
        {"2000/5/3 -1:30", false, 0, 0, 0, 0, 0},                  // nor that time
    };
    for (const Case &c : cases) {
        // Each case is wrapped in a minimal file: one category, its empty line, the schedule line
        // with category "cat", and an empty line ending the section. A rejected line leaves no
        // slot used.
        const PimStore store = Read("A\t\n\n" + c.datetime + "\tcat\ttext\n\n");
        // In the wrap-around case, 2147483647*100 taken modulo 2^32 is -100, and adding day 5
        // gives -95. In "0:-1", hour 0*100 plus minute -1 gives the date-only time -1.
        ASSERT_EQ(store.ScheduleSlotsUsed(), c.kept ? 1 : 0) << c.datetime;
        if (!c.kept) continue;
        const PimScheduleRecord &r = *store.Schedule(0);
        EXPECT_EQ(r.start, c.start) << c.datetime;
        EXPECT_EQ(r.end, c.end) << c.datetime;
        EXPECT_EQ(r.time, c.time) << c.datetime;
        EXPECT_EQ(r.repeat, c.repeat) << c.datetime;
        EXPECT_EQ(r.notice, c.notice) << c.datetime;
    }
}

TEST(PimFile, ScheduleLinesNeedThreeFieldsAndOnly39BytesOfDateTimeCount) {
    // Of these five lines, the first two are skipped: after tab runs collapse each has only two
    // fields. The fourth puts its time 40 spaces after the date, and the fifth has a fourth field.
    const PimStore store = Read("A\t\n\n"
                                "2000/5/3 9:05\tonly-two\n"
                                "2000/5/3 9:05\t\t\tstill-two\n"
                                "2000/5/3 9:05\t\tcat\t\ttext\n"
                                "2000/5/3" + std::string(40, ' ') + "9:05\tcat\tspaces-beyond-39\n"
                                "2000/5/4 1:2\tcat\ttext\tignored\n\n");
    // Three kept: the third, fourth and fifth lines, in file order.
    ASSERT_EQ(store.ScheduleSlotsUsed(), 3);
    // Two tabs in a row are one separator.
    EXPECT_EQ(FieldText(store.Schedule(0)->category), "cat");
    EXPECT_EQ(FieldText(store.Schedule(0)->text), "text");
    // The time lies beyond the 39 bytes that count: only spaces remain after
    // the date, which reads as a date without time.
    EXPECT_EQ(FieldText(store.Schedule(1)->text), "spaces-beyond-39");
    EXPECT_EQ(store.Schedule(1)->time, -1);
    EXPECT_EQ(store.Schedule(1)->end, 0);
    // The fourth field of the last line is dropped and its third field is the text.
    EXPECT_EQ(FieldText(store.Schedule(2)->text), "text");
}

TEST(PimFile, RoundTripKeepsEveryScheduleKind) {
    PimStore store;
    // Adding a category first means no defaults are inserted when writing, so written categories
    // match the records' own names.
    store.AddCategory("X");
    // Text holding CR LF; on disk it must become something that cannot end the line.
    const std::string two_lines = B("第一行\r\n第二行");
    std::vector<PimScheduleRecord> records = {
        Schedule(PackDate(2000, 5, 3), 0, 905, B("工作"), two_lines),
        Schedule(PackDate(2000, 5, 3), PackDate(2000, 5, 10), -1, B("休閒"), "term"),
        Schedule(PackDate(2001, 1, 9), 0, -1, "", "date only"),
        Schedule(1224, 0, 0, B("紀念日"), "xmas", PIM_REPEAT_YEARLY, 7),
        Schedule(15, 0, 1830, B("紀念日"), "pay day", PIM_REPEAT_MONTHLY, 3),
        Schedule(2, 0, 700, B("紀念日"), "class", PIM_REPEAT_WEEKLY, 1),
        Schedule(0, 0, 800, B("紀念日"), "walk", PIM_REPEAT_DAILY, 15),
        Schedule(PackDate(2000, 5, 3), 0, 0, B("工作"), ""),  // empty text, kept
    };
    for (const auto &r : records) store.AppendSchedule(r);
    const PimStore back = RoundTrip(store);
    ASSERT_EQ(back.ScheduleSlotsUsed(), static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        const PimScheduleRecord &r = *back.Schedule(static_cast<int>(i));
        EXPECT_EQ(r.start, records[i].start) << i;
        EXPECT_EQ(r.end, records[i].end) << i;
        EXPECT_EQ(r.time, records[i].time) << i;
        EXPECT_EQ(r.repeat, records[i].repeat) << i;
        EXPECT_EQ(r.notice, records[i].notice) << i;
        EXPECT_EQ(FieldText(r.category), FieldText(records[i].category)) << i;
        EXPECT_EQ(FieldText(r.text), FieldText(records[i].text)) << i;
    }
    // The line break travels as 0x81 0xAB.
    const std::string plain = PlainLines(WritePimFile(store));
    EXPECT_NE(plain.find(B("第一行") + "\x81\xAB" + B("第二行")), std::string::npos);
}

TEST(PimFile, LineBreaksTabsAndCtrlZInTextsCannotCutTheFile) {
    PimStore store;
    store.AppendSchedule(Schedule(PackDate(2000, 5, 3), 0, 905, "c\td", "lone LF\nthen\rCR\tand\x1A"));
    PimAddressCard card = Card("a\nb", "c");
    store.InsertCard(&card);
    PimToDoRecord todo{};
    todo.due = PackDate(2000, 5, 3);
    CopyField(todo.text, "ends with LF\n");
    store.AppendToDo(todo);
    store.AppendLaunch(LaunchItem("name", "/path"));
    const PimStore back = RoundTrip(store);
    ASSERT_EQ(back.ScheduleSlotsUsed(), 1);
    // In a schedule text, a lone LF or a lone CR reads back as CR LF, while a tab and Ctrl-Z read
    // back as spaces, so none can split a field or end the file.
    EXPECT_EQ(FieldText(back.Schedule(0)->text), "lone LF\r\nthen\r\nCR and ");
    EXPECT_EQ(FieldText(back.Schedule(0)->category), "c d");
    ASSERT_EQ(back.CardCount(), 1);
    // In a card field the LF reads back as a space, not as a line break.
    EXPECT_EQ(FieldText(back.Card(0).surname), "a b");
    ASSERT_EQ(back.ToDoSlotsUsed(), 1);
    // A to-do text keeps its line break, as CR LF.
    EXPECT_EQ(FieldText(back.ToDo(0)->text), "ends with LF\r\n");
    ASSERT_EQ(back.LaunchCount(), 1);  // the last section was still reached
}

TEST(PimFile, ToDos) {
    PimStore store;
    PimToDoRecord open{};
    open.due = PackDate(2000, 5, 3);
    open.notice = 7;
    CopyField(open.text, B("買牛奶"));
    store.AppendToDo(open);
    // Copy of the open to-do that differs only in finished and spare, so each of those two fields
    // is checked on its own.
    PimToDoRecord done = open;
    done.finished = 1;
    done.spare = 42;
    store.AppendToDo(done);
    const PimStore back = RoundTrip(store);
    ASSERT_EQ(back.ToDoSlotsUsed(), 2);
    EXPECT_EQ(back.ToDo(0)->finished, 0);
    EXPECT_EQ(FieldText(back.ToDo(0)->text), B("買牛奶"));
    EXPECT_EQ(back.ToDo(0)->notice, 7);
    EXPECT_EQ(back.ToDo(0)->due, 20000503);
    EXPECT_EQ(back.ToDo(1)->finished, 1);
    EXPECT_EQ(back.ToDo(1)->spare, 42);

    // Reading rules: a missing notice and spare read as 0; fewer than three
    // fields or a date without two slashes skip the line; any mark but X is
    // unfinished.
    const PimStore crafted = Read("A\t\n\n\n\n2000/5/3\tX\tshort\n2000/5/3\tX\n2000/5\tX\tbad date\n"
                                  "2000/5/4\tO\tother mark\t3\n\n");
    // The three empty lines after "A\t" close the category, schedule and card sections, so the
    // four lines after them are read as to-dos; of these, the two-field line and the one-slash
    // date are dropped.
    ASSERT_EQ(crafted.ToDoSlotsUsed(), 2);
    EXPECT_EQ(crafted.ToDo(0)->finished, 1);
    EXPECT_EQ(crafted.ToDo(0)->notice, 0);
    EXPECT_EQ(crafted.ToDo(0)->spare, 0);
    EXPECT_EQ(crafted.ToDo(1)->finished, 0);
    EXPECT_EQ(crafted.ToDo(1)->notice, 3);
}

TEST(PimFile, AddressCards) {
    // Every field distinct, so that a token mix-up shows.
    PimAddressCard full{};
    char *base = reinterpret_cast<char *>(&full);
    int k = 0;
    // Fills every card field, through its offset and size, with distinct text (f0, f1, and so on),
    // so a field written or read into the wrong position shows up in the memcmp below.
    for (const CardField &f : CardFieldsInFileOrder()) CopyField(base + f.offset, f.size, "f" + std::to_string(k++));
    PimAddressCard sparse = Card(B("陳"), "");
    CopyField(sparse.phone, "02-1234");
    PimStore store;
    store.InsertCard(&full);
    store.InsertCard(&sparse);
    const PimStore back = RoundTrip(store);
    ASSERT_EQ(back.CardCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // The comparison is against CleanCard of the stored card, and ids are zeroed because
        // reading assigns new ones.
        PimAddressCard expected = CleanCard(store.Card(i));
        PimAddressCard got = back.Card(i);
        expected.id = got.id = 0;
        EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << i;
    }
    // Sorting decides whether the sparse card comes first or second, so it is found by surname.
    const int sparse_at = FieldText(back.Card(0).surname) == B("陳") ? 0 : 1;
    EXPECT_EQ(FieldText(back.Card(sparse_at).phone), "02-1234");
    EXPECT_EQ(FieldText(back.Card(sparse_at).given_name), "");

    // Reading: at most 24 fields count, a card without any text is skipped,
    // the list is sorted by reading and cards get ids in file order.
    std::string extra;
    // A line of 28 fields: only the first 24 count, so its surname (field 0), reading (field 2)
    // and home page (field 23) are all "x".
    for (int i = 0; i < 28; ++i) extra += "x\t";
    // Lines in order: Zed with reading b, an all-empty card that is skipped, the 28-field line
    // with reading x, and Amy with reading a. The kept cards get ids 0, 1 and 2 in that order
    // before sorting.
    const PimStore crafted = Read("A\t\n\n\n" + CardLine({"Zed", "", "b"}) + CardLine({}) + extra + "\n" +
                                  CardLine({"Amy", "", "a"}) + "\n");
    ASSERT_EQ(crafted.CardCount(), 3);
    EXPECT_EQ(FieldText(crafted.Card(0).surname), "Amy");  // readings a < b < x
    EXPECT_EQ(FieldText(crafted.Card(1).surname), "Zed");
    EXPECT_EQ(FieldText(crafted.Card(2).surname), "x");
    EXPECT_EQ(crafted.Card(0).id, 2);
    EXPECT_EQ(crafted.Card(1).id, 0);
    EXPECT_EQ(crafted.Card(2).id, 1);
    EXPECT_EQ(FieldText(crafted.Card(2).company_home_page), "x");
}

TEST(PimFile, LauncherEntries) {
    // The four empty lines after "A\t" close the category, schedule, card and to-do sections, so
    // the lines after them are launcher entries.
    std::string lines = "A\t\n\n\n\n\n";
    lines += "first\t/bin/one\t1\n";
    lines += "no flag\t/bin/two\n";
    lines += "just a name\n";
    lines += kMark + "\t/home/me/Notes.txt\t0\n";  // nameless: named after the file
    lines += "pathless\t" + kMark + "\t1\n";
    for (int i = 0; i < 20; ++i) lines += "e" + std::to_string(i) + "\t/bin/e\t0\n";
    lines += "\n";
    const PimStore store = Read(lines);
    // Kept: first, no flag, the nameless entry, then e0 through e11. The one-field line and the
    // pathless entry are dropped, and entries beyond the fifteenth are ignored.
    ASSERT_EQ(store.LaunchCount(), 15);
    EXPECT_EQ(store.Launch(0).show_file, 1);
    EXPECT_EQ(FieldText(store.Launch(1).name), "no flag");
    EXPECT_EQ(store.Launch(1).show_file, 0);
    // The nameless entry takes its file's name, without directory or extension.
    EXPECT_EQ(FieldText(store.Launch(2).name), "Notes");
    EXPECT_EQ(FieldText(store.Launch(3).name), "e0");
    EXPECT_EQ(FieldText(store.Launch(14).name), "e11");
}

TEST(PimFile, Categories) {
    // Duplicates replace themselves, a 13th name is refused, pieces are cut
    // to 79 bytes on a character boundary.
    std::string line;
    // Fourteen names, c0 to c12 and then c0 again. The repeated c0 replaces itself, leaving 13
    // distinct names, of which the thirteenth is refused.
    for (int i = 0; i < 14; ++i) line += "c" + std::to_string(i % 13) + "\t";
    // The trailing character cannot fit whole within 79 bytes after 78 'y', so only the 'y' run
    // survives the cut.
    const std::string long_name = std::string(78, 'y') + B("中");
    // The long name arrives on a second category line, after the list is already full; the three
    // empty lines then close the category, schedule and card sections.
    const PimStore store = Read(line + "\n" + long_name + "\n\n\n");
    EXPECT_EQ(store.Categories().size(), 12u);
    EXPECT_EQ(std::set<std::string>(store.Categories().begin(), store.Categories().end()).size(), 12u);

    PimStore cut;
    cut.AddCategory(long_name);
    // AddCategory applies the same cut as reading.
    EXPECT_EQ(cut.Categories()[0], std::string(78, 'y'));

    // A category line without names gets the reading defaults (遊玩); a
    // section without any category line stays empty until it is needed.
    EXPECT_EQ(Read("\t\t\n\n\n").Categories(), DefaultCategoriesOnRead());
    // With no category line at all, the list stays empty and is not filled with defaults.
    EXPECT_TRUE(Read("\n\n\n").Categories().empty());
    EXPECT_NE(DefaultCategoriesOnRead(), DefaultCategories());
}

TEST(PimFile, EarlyEndKeepsWhatWasRead) {
    // The schedule section ends without its empty line: the records stay,
    // nothing after is read.
    PimStore store = Read("A\t\n\n2000/5/3 9:5\tA\tone\n2000/5/4 9:5\tA\ttwo\n");
    // Both records stay even though the schedule section has no closing empty line.
    EXPECT_EQ(store.ScheduleSlotsUsed(), 2);
    // Cut inside the address section: cards kept (and sorted).
    store = Read("A\t\n\n2000/5/3 9:5\tA\tone\n\n" + CardLine({"b", "", "b"}) + CardLine({"a", "", "a"}));
    EXPECT_EQ(store.ScheduleSlotsUsed(), 1);
    ASSERT_EQ(store.CardCount(), 2);
    // Sorting by reading still happens when the section is cut off.
    EXPECT_EQ(FieldText(store.Card(0).surname), "a");
    // Cut in the middle of a line: the partial line is read as it is.
    store = Read("A\t\n\n2000/5/3 9:5\tA\tone\n2000/5/4 9:5\tA\ttw");
    ASSERT_EQ(store.ScheduleSlotsUsed(), 2);
    EXPECT_EQ(FieldText(store.Schedule(1)->text), "tw");
    // A Ctrl-Z ends a text-mode file.
    store = Read("A\t\n\n2000/5/3 9:5\tA\tone\n\x1A" "2000/5/4 9:5\tA\ttwo\n\n");
    // Everything after the Ctrl-Z is ignored, including the second schedule.
    EXPECT_EQ(store.ScheduleSlotsUsed(), 1);
    // Empty and header-only files.
    EXPECT_EQ(Read("").ScheduleSlotsUsed(), 0);
    // A header with nothing after it gives an empty store, the same as an empty file.
    EXPECT_EQ(Read("PemiData\r\r\n").ScheduleSlotsUsed(), 0);
}

// Lines are read whole, however long: a line of 4095 bytes or more does not
// turn into a phantom line that would end its section early.
TEST(PimFile, LongLinesAreReadWhole) {
    // Line lengths straddle 4095 and 4096, plus one far longer line.
    for (size_t length : {4094u, 4095u, 4096u, 9000u}) {
        // Sized so that the whole line, including the 15-byte prefix, is exactly `length` bytes;
        // for 4096 the text is 4081 'x'.
        const std::string text(length - std::string("2000/5/3 9:5\tA\t").size(), 'x');
        PimStore store;
        // After the long schedule comes a second schedule, the end of schedules, one card, the end
        // of cards, a to-do, and the ends of the to-do and launcher sections, so nothing is
        // missing at the end.
        const PimReadReport report =
            ReadPimFile("A\t\n\n2000/5/3 9:5\tA\t" + text + "\n2000/5/4 1:1\tA\tnext\n\n" +
                            CardLine({"card"}) + "\n2000/1/1\t-\ttodo\t0\t0\n\n\n",
                        store);
        ASSERT_EQ(store.ScheduleSlotsUsed(), 2) << length;
        // The text field keeps its first 255 bytes, and that truncation is the single cut record
        // reported below.
        EXPECT_EQ(FieldText(store.Schedule(0)->text), std::string(255, 'x'));
        EXPECT_EQ(FieldText(store.Schedule(1)->text), "next");
        EXPECT_EQ(store.CardCount(), 1) << length;
        EXPECT_EQ(store.ToDoSlotsUsed(), 1) << length;
        EXPECT_FALSE(report.ended_early) << length;
        EXPECT_EQ(report.cut_records, 1) << length;
    }
}

// The report of a read tells what was kept and what was not; a file this
// library wrote is whole.
TEST(PimFile, ReportTellsWhatDidNotComeThroughWhole) {
    // Categories plus one schedule, with the schedule section still open.
    const std::string head = "A\t\n\n2000/5/3 9:5\tA\tone\n";
    // Closes the schedules, then holds one card, one to-do and one launcher entry, each section
    // followed by its empty line.
    const std::string tail = "\n" + CardLine({"card"}) + "\n2000/1/1\t-\ttodo\t0\t0\n\nname\t/bin/x\t0\n\n";
    struct Case {
        const char *what;
        std::string file;
        int skipped, over, cut;
        bool ended_early, trailing;
    } cases[] = {
        {"whole", head + tail, 0, 0, 0, false, false},
        {"malformed schedule", head + "2000/5 9:5\tA\tbad\n" + "just one field\n" + tail, 2, 0, 0, false, false},
        {"no written form", head + "2000/5/3 -1:30\tA\tneg\n0/5/3 1:2\tA\tyear 0\n" + tail, 2, 0, 0, false, false},
        {"extra field", head + "2000/5/3 9:5\tA\ttext\textra\n" + tail, 0, 0, 1, false, false},
        {"long category", std::string(90, 'c') + "\t" + head.substr(2) + tail, 0, 0, 1, false, false},
        {"13 categories", "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\t" + head.substr(2) + tail, 0, 1, 0, false, false},
        {"empty card", head + "\n" + CardLine({}) + CardLine({"card"}) + "\n2000/1/1\t-\ttodo\t0\t0\n\n\n", 1, 0, 0, false,
         false},
        {"pathless entry", head + tail.substr(0, tail.size() - 1) + "name only\n\n", 1, 0, 0, false, false},
        {"cut short", head, 0, 0, 0, true, false},
        {"no launcher end", head + tail.substr(0, tail.size() - 1), 0, 0, 0, true, false},
        {"after the end", head + tail + "more\n", 0, 0, 0, false, true},
        {"after a Ctrl-Z", head + tail + "\x1A" "hidden", 0, 0, 0, false, true},
        {"empty lines after the end", head + tail + "\n\n", 0, 0, 0, false, false},
        {"NUL in a text", head + "2000/5/3 9:5\tA\tab" + std::string(1, '\0') + "cd\n" + tail, 0, 0, 1, false, false},
    };
    // Each case adds one kind of flaw to head plus tail. Skipped lines, refused extras, truncated
    // records, an early end and bytes after the end are each counted separately.
    for (const Case &c : cases) {
        PimStore store;
        const PimReadReport r = ReadPimFile(c.file, store);
        EXPECT_EQ(r.skipped_lines, c.skipped) << c.what;
        EXPECT_EQ(r.over_capacity, c.over) << c.what;
        EXPECT_EQ(r.cut_records, c.cut) << c.what;
        EXPECT_EQ(r.ended_early, c.ended_early) << c.what;
        EXPECT_EQ(r.trailing, c.trailing) << c.what;
        // Whole() holds only for the whole file and for extra empty lines after the end; empty
        // lines there do not count as trailing.
        EXPECT_EQ(r.Whole(), std::string(c.what).find("whole") == 0 || std::string(c.what) == "empty lines after the end")
            << c.what;
        // Whatever the flaw, the report's totals match what the store actually holds.
        EXPECT_EQ(r.schedules, store.ScheduleSlotsUsed()) << c.what;
        EXPECT_EQ(r.cards, store.CardCount()) << c.what;
        EXPECT_EQ(r.todos, store.ToDoSlotsUsed()) << c.what;
        EXPECT_EQ(r.launchers, store.LaunchCount()) << c.what;
    }
    // Over capacity, counted per record.
    std::string many = "A\t\n\n";
    // 1003 schedules: the three beyond kScheduleSlots are each counted as over capacity.
    for (int i = 0; i < 1003; ++i) many += "2000/1/1 1:1\tA\tt\n";
    PimStore store;
    const PimReadReport r = ReadPimFile(many + tail, store);
    EXPECT_EQ(r.over_capacity, 3);
    EXPECT_EQ(r.schedules, kScheduleSlots);

    // What this library writes reads back whole, with the same counts.
    PimStore full;
    // Schedules with multi-line texts, several cards and a yearly schedule must all read back
    // without any counted flaw.
    for (int i = 0; i < 5; ++i) {
        full.AppendSchedule(Schedule(PackDate(2000, 1, 1 + i), 0, 100 * i, "c", B("文字\r\n第二行")));
        PimAddressCard card = Card(B("王"), std::to_string(i));
        full.InsertCard(&card);
    }
    full.AppendSchedule(Schedule(1224, 0, 0, B("紀念日"), "xmas", PIM_REPEAT_YEARLY, 7));
    PimStore back;
    const PimReadReport whole = ReadPimFile(WritePimFile(full), back);
    EXPECT_TRUE(whole.Whole());
    EXPECT_EQ(whole.schedules, 6);
    EXPECT_EQ(whole.cards, 5);
}

TEST(PimFile, CapacitiesHoldWhenReading) {
    std::string lines = "A\t\n\n";
    // 1005 schedules, then two empty lines closing the schedule and card sections, then 1003
    // to-dos.
    for (int i = 0; i < 1005; ++i) lines += "2000/1/1 1:1\tA\tt" + std::to_string(i) + "\n";
    lines += "\n\n";
    for (int i = 0; i < 1003; ++i) lines += "2000/1/1\t-\tt" + std::to_string(i) + "\t0\t0\n";
    lines += "\n\n";
    const PimStore store = Read(lines);
    EXPECT_EQ(store.ScheduleSlotsUsed(), kScheduleSlots);
    // The first lines are kept in file order up to the limit, so index 999 holds t999 and later
    // lines are dropped.
    EXPECT_EQ(FieldText(store.Schedule(999)->text), "t999");
    EXPECT_EQ(store.ToDoSlotsUsed(), kToDoSlots);
}

// Damaged files of every kind (bytes flipped, inserted, cut) are read
// without harm: no crash (the sanitizer build watches memory), and the lists
// keep their limits and well-formed fields.
TEST(PimFile, DamagedFilesAreReadSafely) {
    PimStore store;
    for (int i = 0; i < 30; ++i) {
        // Every third schedule spans to an end date with no time, and every fifth repeats with
        // kind 1 + i % 4, so damage hits every line shape.
        store.AppendSchedule(Schedule(PackDate(2000, 1 + i % 12, 1 + i), i % 3 ? 0 : PackDate(2001, 1, 1),
                                      i % 3 ? 900 + i : -1, B("工作"), B("文字\r\n第二行") + std::to_string(i),
                                      i % 5 == 0 ? 1 + i % 4 : 0, i % 7));
        PimAddressCard c = Card(B("王") + std::to_string(i), "g", "r" + std::to_string(i));
        CopyField(c.phone, "02-" + std::to_string(i));
        store.InsertCard(&c);
        PimToDoRecord t{};
        t.due = PackDate(2000, 1, 1 + i % 28);
        CopyField(t.text, "t" + std::to_string(i));
        store.AppendToDo(t);
    }
    for (int i = 0; i < 15; ++i) store.AppendLaunch(LaunchItem("n" + std::to_string(i), "/p"));
    // One well-formed file serves as the starting point for all 3000 damaged copies.
    const std::string good = WritePimFile(store);
    // A fixed seed makes every round reproducible.
    std::mt19937 random(2024);
    // True when a NUL occurs within the field's declared size, so the text never runs past its
    // field.
    auto terminated = [](const char *field, size_t size) { return std::memchr(field, 0, size) != nullptr; };
    for (int round = 0; round < 3000; ++round) {
        std::string bad = good;
        // One to eight edits per round: overwrite a byte, insert one of the characters the format
        // treats specially, erase up to 40 bytes, or truncate.
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits && !bad.empty(); ++e) {
            const size_t at = random() % bad.size();
            switch (random() % 4) {
                case 0: bad[at] = static_cast<char>(random()); break;
                case 1: bad.insert(at, 1, "\t\n\r\x1A\x81/:- "[random() % 10]); break;
                case 2: bad.erase(at, 1 + random() % 40); break;
                case 3: bad.resize(at); break;
            }
        }
        PimStore back;
        // Odd rounds read the damaged file as it is, even rounds its lines
        // unscrambled and without the header, as an older plain file.
        const size_t first_line = bad.find('\n');
        // For the even rounds, everything up to the first LF (the header) is dropped and the rest
        // unscrambled with the same self-inverse helper.
        ReadPimFile(round % 2 || first_line == std::string::npos ? bad : ScrambleText(bad.substr(first_line + 1)),
                    back);
        ASSERT_LE(back.Categories().size(), 12u);
        // Categories stay at most 12, each nonempty and under 80 bytes, matching the 79-byte cut.
        for (const std::string &c : back.Categories()) ASSERT_TRUE(!c.empty() && c.size() < 80);
        ASSERT_LE(back.ScheduleSlotsUsed(), kScheduleSlots);
        for (int i = 0; i < back.ScheduleSlotsUsed(); ++i) {
            const PimScheduleRecord *r = back.Schedule(i);
            ASSERT_TRUE(r && terminated(r->text, sizeof r->text) && terminated(r->category, sizeof r->category));
        }
        ASSERT_LE(back.CardCount(), kCardCapacity);
        for (int i = 0; i < back.CardCount(); ++i) {
            ASSERT_FALSE(CardIsEmpty(back.Card(i)));
            if (i > 0) {
                // Cards stay non-empty and in CardLess order, however the input was damaged.
                ASSERT_FALSE(CardLess(back.Card(i), back.Card(i - 1)));
            }
        }
        ASSERT_LE(back.LaunchCount(), kLaunchCapacity);
        // Every kept launcher entry has both a name and a path, as the reading rules require.
        for (int i = 0; i < back.LaunchCount(); ++i)
            ASSERT_TRUE(back.Launch(i).name[0] != 0 && back.Launch(i).path[0] != 0);
    }
}

}  // namespace
}  // namespace pemi::pim
