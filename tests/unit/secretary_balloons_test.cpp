// The balloon pieces her secretary conversations stand on: the several-line
// text field, Enter on a hidden or disabled answer 1, lists that keep what
// each row stands for, the weekday drop-down, and the small rules of dates,
// blank texts and the anniversary list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <tuple>

#include "PemiPim.h"
#include "conversations/anniversary_talk.h"
#include "conversations/balloon_controls.h"
#include "conversations/talk_balloon.h"
#include "pemi/big5.h"
#include "resources/secretary_templates.h"

namespace pemi {
namespace {

// Runs `during` once the balloon is up; answers the balloon's result (2 when
// `during` left it open: the test closes it).
int RunWith(CBalloonDialog &b, const std::function<void()> &during) {
    QTimer::singleShot(0, [&] {
        during();
        if (b.isVisible()) b.EndWith(-1);
    });
    return b.RunModal(true);
}

void Key(QWidget *to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &press);
}

void Type(QWidget *to, const QString &text) {
    for (QChar ch : text) Key(to, 0, Qt::NoModifier, QString(ch));
}

// The text of a schedule: Enter answers, Ctrl+Enter breaks the line, the
// text comes back with CR LF, and its bytes count the breaks as the record
// keeps them (two each).
TEST(SecretaryBalloons, TheSeveralLineFieldBreaksLinesOnlyWithCtrlEnter) {
    CTalkBalloon b(dialog::kContentStep, nullptr);
    auto *edit = qobject_cast<QPlainTextEdit *>(b.Control(control::kContent));
    ASSERT_NE(edit, nullptr);
    std::string text;
    b.onChange = [&](int) { b.EnableControl(1, !b.ControlBlank(control::kContent)); };
    b.onInit = [&] { b.EnableControl(1, false); };
    const int r = RunWith(b, [&] {
        edit->setFocus();
        Key(edit, Qt::Key_Return);  // nothing written: answer 1 is disabled
        EXPECT_TRUE(b.isVisible());
        Type(edit, QStringLiteral("看牙醫"));
        Key(edit, Qt::Key_Return, Qt::ControlModifier);
        Type(edit, QStringLiteral("帶健保卡"));
        text = b.ControlText(control::kContent);
        Key(edit, Qt::Key_Return);
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(text, Big5("看牙醫\r\n帶健保卡"));
}

TEST(SecretaryBalloons, TheSeveralLineFieldRefusesWhatTheRecordCannotHold) {
    CTalkBalloon b(dialog::kContentStep, nullptr);
    auto *edit = qobject_cast<QPlainTextEdit *>(b.Control(control::kContent));
    ASSERT_NE(edit, nullptr);
    RunWith(b, [&] {
        Type(edit, QString(126, QChar(u'字')));  // 252 bytes
        Key(edit, Qt::Key_Return, Qt::ControlModifier);  // 254
        Type(edit, QStringLiteral("가"));           // not Big5: refused
        Type(edit, QStringLiteral("a"));            // 255: the last byte the record takes
        Type(edit, QStringLiteral("b"));            // 256: refused
    });
    std::string want;
    for (int i = 0; i < 126; ++i) want += Big5("字");
    want += "\r\na";
    EXPECT_EQ(b.ControlText(control::kContent), want);
}

// A balloon that steps aside while a nested one asks is still running when
// it comes back: only its own answer ends it.
TEST(SecretaryBalloons, ABalloonThatStepsAsideComesBackAndGoesOn) {
    CTalkBalloon outer(dialog::kOneFound, nullptr);
    int inner = 0;
    bool stillUp = false;
    QTimer::singleShot(0, [&] {
        outer.HideBalloon();
        CTalkBalloon step(dialog::kOneFound, nullptr, &outer);
        QTimer::singleShot(0, [&] { step.EndWith(2); });
        inner = step.RunModal(true);
        outer.ShowBalloon();
        QTimer::singleShot(0, [&] {
            stillUp = outer.isVisible();
            outer.PressOk();
        });
    });
    EXPECT_EQ(outer.RunModal(true), 1);
    EXPECT_EQ(inner, 2);
    EXPECT_TRUE(stillUp);
}

// Enter is answer 1 only while answer 1 is on show and enabled.
TEST(SecretaryBalloons, EnterActsOnlyOnAnAnswerOneOnShowAndEnabled) {
    struct Case {
        int dialog;
        bool enable;  // answer 1 enabled before Enter
        int result;   // -1: still open
    } cases[] = {
        {dialog::kEntryKind, true, -1},       // 249: answer 1 hidden
        {dialog::kAnniversaryName, false, -1},  // 299 with an empty name
        {dialog::kAnniversaryName, true, 1},
    };
    for (const Case &c : cases) {
        CTalkBalloon b(c.dialog, nullptr);
        const int r = RunWith(b, [&] {
            b.EnableControl(1, c.enable);
            Key(&b, Qt::Key_Return);
        });
        EXPECT_EQ(r, c.result) << c.dialog;
    }
}

// A row keeps the record it stands for beside it; it is chosen once
// selected (not when the focus makes it current); a double click answers 1.
TEST(SecretaryBalloons, ListRowsKeepTheirValueAndADoubleClickAnswers) {
    CTalkBalloon b(dialog::kScheduleList, nullptr);
    int chosen = -1;
    b.onInit = [&] {
        CBalloonList *list = b.List(control::kResults);
        list->SetTabStops({120, 4000});
        list->SetItemValue(list->AddItem("a\t7"), 12);
        list->SetItemValue(list->AddItem("b\t3"), 40);  // the text's number is not what counts
    };
    b.onCommand = [&](int id) {
        if (id != 1) return false;
        chosen = b.List(control::kResults)->ItemValue(b.ChosenItem(control::kResults));
        b.EndWith(1);
        return true;
    };
    std::vector<int> changes;
    b.onChange = [&](int id) { changes.push_back(id); };
    const int r = RunWith(b, [&] {
        CBalloonList *list = b.List(control::kResults);
        EXPECT_EQ(list->ItemValue(5), -1);
        // The focus makes the first row current; nothing is chosen yet.
        list->setFocus();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(list, &in);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(b.ChosenItem(control::kResults), -1);
        EXPECT_TRUE(changes.empty());
        list->setCurrentRow(1);
        EXPECT_EQ(b.ChosenItem(control::kResults), 1);
        EXPECT_EQ(changes, std::vector<int>{control::kResults});
        emit list->itemDoubleClicked(list->item(1));
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(chosen, 40);
}

TEST(SecretaryBalloons, TheWeekdayDropDownStartsWithNothingChosen) {
    CTalkBalloon b(dialog::kWeekday, nullptr);
    std::vector<int> changes;
    b.onChange = [&](int id) { changes.push_back(id); };
    auto *box = qobject_cast<QComboBox *>(b.Control(control::kWeekdayList));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 7);
    EXPECT_EQ(box->itemText(0), QStringLiteral("星期日"));
    EXPECT_EQ(box->itemText(6), QStringLiteral("星期六"));
    EXPECT_EQ(b.ChosenItem(control::kWeekdayList), -1);
    b.ChooseItem(control::kWeekdayList, 3);
    EXPECT_EQ(b.ControlText(control::kWeekdayList), Big5("星期三"));
    EXPECT_EQ(changes, std::vector<int>{control::kWeekdayList});
}

TEST(SecretaryBalloons, OnlySpacesAndBreaksAreBlank) {
    struct Case {
        std::string text;
        bool blank;
    } cases[] = {
        {"", true},           {"  \t", true},         {"\r\n \r\n", true}, {Big5("　　"), true},
        {"\x81\x40", true},   {Big5(" 嗨 "), false},   {"a", false},        {Big5("　x"), false},
        {"\xA1", false},  // a lead byte without its trail
    };
    for (const Case &c : cases) EXPECT_EQ(IsBlankText(c.text), c.blank) << Big5ToUtf8(c.text);
}

TEST(SecretaryBalloons, DatesClampIntoTheCalendar) {
    struct Case {
        Ymd in;
        bool valid;
        Ymd clamped;
    } cases[] = {
        {{2027, 2, 29}, false, {2027, 2, 28}}, {{2028, 2, 29}, true, {2028, 2, 29}},
        {{2026, 11, 31}, false, {2026, 11, 30}}, {{0, 13, 0}, false, {1900, 12, 1}},
        {{2101, 1, 1}, false, {2100, 1, 1}},    {{2026, 12, 14}, true, {2026, 12, 14}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.in.Valid(), c.valid) << c.in.year << "/" << c.in.month << "/" << c.in.day;
        const Ymd got = c.in.Clamped();
        EXPECT_EQ(std::tie(got.year, got.month, got.day), std::tie(c.clamped.year, c.clamped.month, c.clamped.day));
    }
}

TEST(SecretaryBalloons, AnniversaryRowsByKind) {
    auto a = [](int repeat, int month, int day, int hour, int minute, const char *name) {
        PimScheduleInfo info{};
        info.slot = 9;
        info.repeat = repeat;
        info.start_month = month;
        info.start_day = day;
        info.hour = hour;
        info.minute = minute;
        const std::string big5 = Big5(name);
        std::copy(big5.begin(), big5.end(), info.text);
        return info;
    };
    struct Case {
        PimScheduleInfo info;
        const char *row;  // UTF-8, "" for none
    } cases[] = {
        {a(PIM_REPEAT_YEARLY, 12, 25, 0, 0, "聖誕節"), "每年 12月25日\t聖誕節\t9\t4"},
        {a(PIM_REPEAT_MONTHLY, 0, 31, 0, 0, "繳房租"), "每月 31日\t繳房租\t9\t4"},
        {a(PIM_REPEAT_WEEKLY, 0, 0, 0, 0, "倒垃圾"), "每週 星期天\t倒垃圾\t9\t4"},
        {a(PIM_REPEAT_WEEKLY, 0, 9, 0, 0, "壞掉的"), ""},
        {a(PIM_REPEAT_DAILY, 0, 0, 21, 5, "吃藥"), "每天 21時5分\t吃藥\t9\t4"},
        {a(PIM_REPEAT_NONE, 12, 14, 9, 30, "開會"), ""},
    };
    for (const Case &c : cases) EXPECT_EQ(Big5ToUtf8(AnniversaryRow(c.info, 4)), c.row);
}

}  // namespace
}  // namespace pemi
