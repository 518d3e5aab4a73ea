// The library as the program meets it: build/bin/libPemiPim.so, loaded with
// dlopen and called by name.  Its dynamic symbol table holds the 65 exports
// and nothing else.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "PemiPim.h"
#include "pim_storage.h"
#include "pim_test_util.h"
#include "support/test_support.h"

namespace pemi::pim {
namespace {

// Every name the library must export. The set built from this list must hold PIM_EXPORT_COUNT
// names, so a name listed twice would fail that check.
const char *const kExports[] = {
    "OpenPim", "ClosePim", "RedrawPim", "PimGetDayCount", "HidePim", "PimDaysCount", "PimTodayCount",
    "PimDayofWeek", "ShowPimCalendar", "HidePimCalendar", "IsPimCalendar", "IsPimCalendarMonth", "NewPimScadule",
    "AppendPimSchedule", "AppendPimTermSchedule", "GetPimCurSel", "GetPimCurSchadule", "DeletePimSchadule",
    "EditPimSchadule", "GetPimCategoryList", "SetPimCategoryList", "SearchPimSchadule", "SearchPimScheduleTerm",
    "SearchPimScheduleDate", "ShowPimIDSchedule", "ReplacePimSchadule", "GetPimMemoriCount", "GetPimMemori",
    "AppendPimMemori", "ReplacePimMemori", "DeletePimMemori", "GetPimMemoriCall", "GetPimMemoriCallDay",
    "ShowPimAddress", "HidePimAddress", "IsPimAddress", "NewPimAddress", "SearchPimAddress", "ShowPimIDAddress",
    "AppendPimAddress", "GetPimSellectAddress", "ReplacePimAddress", "DeletePimAddress", "GetPimAddressCount",
    "GetPimAddressWomanCount", "ShowPimToDo", "HidePimToDo", "IsPimToDo", "NewPimToDo", "GetPimToDoList",
    "AppendPimToDo", "GetPimSelectToDo", "DeletePimToDo", "ReplacePimToDo", "FinishPimToDo", "ShowPimLaunchar",
    "HidePimLaunchar", "IsPimLaunchar", "AppendPimLaunchar", "GetPimSelectLaunch", "DeletePimLaunchar",
    "ReplacePimLaunchar", "MovePimLaunchar", "GetPimLauncharCount", "ExecPimLaunchar"};

// PEMI_BIN_DIR comes from the build; the test reads the library built there, not one found through
// the loader's search path.
const std::string kLibrary = std::string(PEMI_BIN_DIR) + "/libPemiPim.so";

// The names of the symbols a shared object defines for others to bind.
std::set<std::string> DefinedDynamicSymbols(const std::string &path) {
    // Reads the whole file as 64-bit ELF: the header gives the section header table, and each
    // SHT_DYNSYM section's sh_link names the string table that holds its symbol names.
    const std::string image = pemi::test::ReadFile(path);
    std::set<std::string> names;
    // A file shorter than an ELF header gives an empty set, so the comparison below fails instead
    // of reading past the data.
    if (image.size() < sizeof(Elf64_Ehdr)) return names;
    const auto *eh = reinterpret_cast<const Elf64_Ehdr *>(image.data());
    const auto *sections = reinterpret_cast<const Elf64_Shdr *>(image.data() + eh->e_shoff);
    for (int i = 0; i < eh->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM) continue;
        const Elf64_Shdr &strtab = sections[sections[i].sh_link];
        const auto *syms = reinterpret_cast<const Elf64_Sym *>(image.data() + sections[i].sh_offset);
        const size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        // Index 0 of a symbol table is the reserved null symbol, so the walk starts at 1.
        for (size_t k = 1; k < count; ++k) {
            const int bind = ELF64_ST_BIND(syms[k].st_info);
            // Undefined symbols are the ones the library imports, and local ones are not offered
            // to others; only defined global or weak symbols count as exports.
            if (syms[k].st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
            names.insert(image.data() + strtab.sh_offset + syms[k].st_name);
        }
    }
    return names;
}

TEST(PimSharedLibrary, ExportsExactlyTheSixtyFiveNames) {
    const std::set<std::string> expected(std::begin(kExports), std::end(kExports));
    ASSERT_EQ(expected.size(), static_cast<size_t>(PIM_EXPORT_COUNT));
    EXPECT_EQ(DefinedDynamicSymbols(kLibrary), expected);
}

TEST(PimSharedLibrary, CallsByName) {
    test::ResetData();
    // RTLD_NOW resolves every reference at load time, so a missing dependency fails here rather
    // than at the first call; RTLD_LOCAL keeps the library's symbols out of the process-wide
    // namespace.
    void *lib = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char *name : kExports) EXPECT_NE(dlsym(lib, name), nullptr) << name;
    // Internals stay inside.
    EXPECT_EQ(dlsym(lib, "_ZN4pemi3pim10DaysCountEiii"), nullptr);

    // Each pointer below is cast to the signature the call after it uses.
    auto fn = [&](const char *name) { return dlsym(lib, name); };
    auto days_count = reinterpret_cast<int (*)(int, int, int)>(fn("PimDaysCount"));
    auto day_of_week = reinterpret_cast<int (*)(int, int, int)>(fn("PimDayofWeek"));
    auto open = reinterpret_cast<int (*)(void *, int, int, int)>(fn("OpenPim"));
    auto close = reinterpret_cast<void (*)()>(fn("ClosePim"));
    auto today = reinterpret_cast<int (*)()>(fn("PimTodayCount"));
    auto append = reinterpret_cast<int (*)(int, int, int, int, int, const char *, const char *)>(
        fn("AppendPimSchedule"));
    auto append_memori = reinterpret_cast<int (*)(int, int, int, int, const char *, int, int)>(fn("AppendPimMemori"));
    auto memori_call = reinterpret_cast<int (*)(int *, int *, int, int, int, int)>(fn("GetPimMemoriCall"));
    auto search_date = reinterpret_cast<int (*)(int, int, int, PimScheduleInfo *, int)>(fn("SearchPimScheduleDate"));
    auto show_calendar = reinterpret_cast<int (*)(int, int, int, int)>(fn("ShowPimCalendar"));
    auto is_calendar = reinterpret_cast<int (*)()>(fn("IsPimCalendar"));
    auto select_launch = reinterpret_cast<int (*)(PimLaunchItem *)>(fn("GetPimSelectLaunch"));

    EXPECT_EQ(days_count(2000, 1, 1), 36524);
    EXPECT_EQ(day_of_week(2000, 1, 1), 6);
    // Before any open: today is 0, opening without a window is refused with 0, and asking for the
    // selected launcher entry with a null pointer gives -1.
    EXPECT_EQ(today(), 0);
    EXPECT_EQ(open(nullptr, 0, 0, pemi::kWmPemiRequest), 0);
    EXPECT_EQ(select_launch(nullptr), -1);

    test::Host host;
    // 36524 is 2000/1/1, and 122 days later (31 + 29 + 31 + 30 = 121 for January to April, then
    // one more) is 2000/5/2; the host's today is passed through by PimTodayCount once open.
    host.today = 36524 + 122;
    ASSERT_EQ(open(&host.window, 19, 100, pemi::kWmPemiRequest), 1);
    EXPECT_EQ(today(), 36524 + 122);
    EXPECT_EQ(append(2000, 5, 3, 9, 5, "c", "from the shared library"), 1);
    // A yearly anniversary on 5/3 with 7 days' notice, beside the dated schedule just added.
    EXPECT_EQ(append_memori(5, 3, 0, 0, "birthday", PIM_REPEAT_YEARLY, 7), 1);
    PimScheduleInfo found[2];
    ASSERT_EQ(search_date(2000, 5, 3, found, 2), 1);
    EXPECT_STREQ(found[0].text, "from the shared library");
    int ords[2], days[2];
    // From 2000/4/30 the anniversary on 5/3 is one record found, 3 days ahead.
    ASSERT_EQ(memori_call(ords, days, 2, 2000, 4, 30), 1);
    EXPECT_EQ(days[0], 3);
    EXPECT_EQ(show_calendar(1, 2000, 5, 3), 1);
    EXPECT_EQ(is_calendar(), 1);
    close();
    // Closing hides the calendar shown above.
    EXPECT_EQ(is_calendar(), 0);
    // What it saved, this process's own copy of the code reads back.
    PimStore store;
    // The test's own linked copy of the storage code reads the file the dlopen'ed copy wrote: two
    // schedule slots, the dated schedule and the anniversary.
    PimDataFile(pemi::DataHome()).Load(store);
    EXPECT_EQ(store.ScheduleSlotsUsed(), 2);
    // The library is unloaded only after ClosePim has run.
    dlclose(lib);
    test::ResetData();
}

}  // namespace
}  // namespace pemi::pim
