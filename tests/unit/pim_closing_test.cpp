// The PIM library closed, and its host window destroyed, while its own
// dialogs run: the program quitting with the schedule dialog (and the date
// picker over it) open.  Run under AddressSanitizer by the test command, so
// a window destroyed under its own event loop shows here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

#include "PemiPim.h"
#include "pemi/messages.h"
#include "pemi/paths.h"

namespace pemi {
namespace {

class Host : public MessageTarget {
public:
    Host() { RegisterWindowTarget(&window, this); }
    ~Host() override { UnregisterWindowTarget(&window); }
    intptr_t HandleMessage(uint32_t, intptr_t, intptr_t) override { return 0; }
    QWidget window;
};

QWidget *ControlOf(QWidget *window, int id) {
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->property("pemiId").toInt() == id && w->isVisibleTo(window)) return w;
    return nullptr;
}

// Runs `act` once the library dialog `id` is the modal window on top.
void WhenDialog(int id, std::function<void(QWidget *)> act) {
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, id, act] {
        QWidget *top = QApplication::activeModalWidget();
        if (!top || top->property("pemiDialog").toInt() != id) return;
        poll->stop();
        poll->deleteLater();
        act(top);
    });
    poll->start();
}

// What a fresh start finds on the day of the test record.
int SchedulesOn5February() {
    Host host;
    EXPECT_EQ(OpenPim(&host.window, 0, 0, static_cast<int>(kWmPemiRequest)), 1);
    PimScheduleInfo found[4];
    const int n = SearchPimScheduleDate(2027, 2, 5, found, 4);
    ClosePim();
    return n;
}

class PimClosing : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        std::filesystem::remove_all(DataHome() + "/Corvane", ec);
        host_ = std::make_unique<Host>();
        ASSERT_EQ(OpenPim(&host_->window, 19, 100, static_cast<int>(kWmPemiRequest)), 1);
        ASSERT_EQ(AppendPimSchedule(2027, 2, 5, 9, 5, "", "before"), 1);
        ShowPimCalendar(1, 2027, 2, 5);
    }
    void TearDown() override { ClosePim(); }
    // The program going away: the library closed, then its window.
    void Quit() {
        ClosePim();
        host_.reset();
    }
    void PressNew() {
        QWidget *panel = host_->window.findChild<QWidget *>(QStringLiteral("PimPanel"));
        ASSERT_TRUE(panel);
        auto *button = qobject_cast<QAbstractButton *>(ControlOf(panel, 1023));
        ASSERT_TRUE(button);
        button->click();  // runs the schedule dialog until it ends
    }

    std::unique_ptr<Host> host_;
};

TEST_F(PimClosing, QuitWithTheScheduleDialogOpen) {
    QPointer<QWidget> dialog;
    WhenDialog(133, [&](QWidget *d) {
        dialog = d;
        qobject_cast<QPlainTextEdit *>(ControlOf(d, 1005))->setPlainText("half typed");
        Quit();
    });
    PressNew();
    PumpPending();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(SchedulesOn5February(), 1);  // the old record, nothing half stored
}

TEST_F(PimClosing, QuitWithTheDatePickerOverTheScheduleDialog) {
    WhenDialog(133, [&](QWidget *d) {
        WhenDialog(142, [&](QWidget *) { Quit(); });
        qobject_cast<QAbstractButton *>(ControlOf(d, 32780))->click();
    });
    PressNew();
    PumpPending();
    EXPECT_EQ(SchedulesOn5February(), 1);
}

TEST_F(PimClosing, ClosingAloneCancelsTheDialogAndKeepsTheWindow) {
    WhenDialog(133, [&](QWidget *) { ClosePim(); });
    EXPECT_EQ(NewPimScadule(), 0);
    PumpPending();
    EXPECT_TRUE(host_->window.findChildren<QWidget *>(QStringLiteral("PimPanel")).isEmpty());
    EXPECT_EQ(SchedulesOn5February(), 1);
}

}  // namespace
}  // namespace pemi
