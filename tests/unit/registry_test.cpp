#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pemi/big5.h"
#include "pemi/registry.h"
#include "support/test_support.h"

namespace pemi {
namespace {

TEST(Registry, DefaultsAndLengths) {
    CRegistryStore store;
    std::string out;
    // A missing value with a default counts as present.
    EXPECT_EQ(store.ReadString("Window", "Position", out, 100, "10,30"), 5u);
    EXPECT_EQ(out, "10,30");
    EXPECT_EQ(store.ReadString("Initial", "name2", out, 100), 0u);
    EXPECT_EQ(out, "");
    store.WriteString("Initial", "name1", Big5("王小明"));
    EXPECT_EQ(store.ReadString("Initial", "name1", out, 100, "x"), 6u);
    EXPECT_EQ(out, Big5("王小明"));
    // A small buffer keeps whole characters only.
    EXPECT_EQ(store.ReadString("Initial", "name1", out, 4), 2u);
    EXPECT_EQ(out, Big5("王"));
    // Erasing is writing the empty text; it then reads as empty, not as the default.
    store.WriteString("Initial", "name1", "");
    EXPECT_EQ(store.Read("Initial", "name1", "x"), "");
}

TEST(Registry, NumbersReadLikeAtoi) {
    CRegistryStore store;
    EXPECT_EQ(store.ReadInt("Condition", "Mood", 0), 0);
    store.WriteInt("Condition", "Mood", -2);
    EXPECT_EQ(store.ReadInt("Condition", "Mood"), -2);
    store.WriteString("Condition", "Mood", "abc");
    EXPECT_EQ(store.ReadInt("Condition", "Mood", 7), 0);
    store.WriteString("Condition", "Mood", "5x");
    EXPECT_EQ(store.ReadInt("Condition", "Mood"), 5);
}

TEST(Registry, LongStringsArePiecedAndEndWithAnEmptyPiece) {
    CRegistryStore store;
    std::string flags = ",";
    for (int i = 0; i < 40; ++i) flags += "iv" + std::to_string(i) + ",";
    store.WriteLongString("Event", "Flag", flags);
    EXPECT_EQ(store.Read("Event", "Flag0").size(), 100u);
    EXPECT_EQ(store.Read("Event", "Flag2", "missing"), "");  // the terminator piece
    std::string back;
    EXPECT_EQ(store.ReadLongString("Event", "Flag", back, 4096), flags.size());
    EXPECT_EQ(back, flags);
    // A shorter text later leaves its own terminator; old pieces beyond it are not read.
    store.WriteLongString("Event", "Flag", ",a,");
    EXPECT_EQ(store.ReadLongString("Event", "Flag", back, 4096), 3u);
    // Big5 pieces never split a character.
    std::string chinese;
    for (int i = 0; i < 70; ++i) chinese += Big5("紀");
    store.WriteLongString("Event", "Topic", chinese);
    EXPECT_EQ(store.Read("Event", "Topic0").size(), 100u);
    EXPECT_EQ(store.ReadLongString("Event", "Topic", back, 4096), 140u);
    EXPECT_EQ(back, chinese);
}

TEST(Registry, SectionNamesMayBeChinese) {
    {
        CRegistryStore store;
        store.WriteString(Big5("紀念日"), "iv01", "2026");
    }
    CRegistryStore again;
    EXPECT_EQ(again.Read(Big5("紀念日"), "iv01"), "2026");
}

TEST(Registry, AValueWrittenBeforeAKillIsThereAfterwards) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CRegistryStore store;
        store.WriteString("Last", "Boot", "2026/12/13 8:30");
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    CRegistryStore store;
    EXPECT_EQ(store.Read("Last", "Boot"), "2026/12/13 8:30");
}

// Values a person typed into the file by hand, without the quotes the store
// writes around a text holding commas, read as the text they are.
TEST(Registry, HandWrittenValuesWithCommasReadAsText) {
    const std::string file = pemi::test::TempFolder() + "/hand.ini";
    pemi::test::WriteFile(file, "[Event]\nFlag0=,_job,_jmsg,\nFlag1=\n[Window]\nPosition=10,30\n"
                                "[Initial]\nname1=Smith, John\nname2=\"a,b\"\n");
    CRegistryStore store(file);
    EXPECT_EQ(store.Read("Event", "Flag0"), ",_job,_jmsg,");
    std::string flags;
    EXPECT_EQ(store.ReadLongString("Event", "Flag", flags, 100), 12u);
    EXPECT_EQ(flags, ",_job,_jmsg,");
    EXPECT_EQ(store.Read("Window", "Position"), "10,30");
    EXPECT_EQ(store.Read("Initial", "name1"), "Smith,John");  // spaces around the commas go, as around any value
    EXPECT_EQ(store.Read("Initial", "name2"), "a,b");
    // What the store writes itself reads back as it was.
    store.WriteString("Event", "Flag0", ",_a,_b,");
    EXPECT_EQ(CRegistryStore(file).Read("Event", "Flag0"), ",_a,_b,");
}

TEST(Registry, AStoreThatCannotBeWrittenLosesOnlyThatWrite) {
    CRegistryStore store("/dev/null/cannot/Pemi.ini");
    store.WriteString("Window", "Position", "1,2");
    EXPECT_FALSE(store.LastWriteOk());
    EXPECT_EQ(store.Read("Initial", "hour", "22"), "22");
}

}  // namespace
}  // namespace pemi
