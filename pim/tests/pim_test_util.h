// Helpers of the PIM tests: Big5 literals, a clean data folder, a host
// window that records the library's notices, and record builders.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PemiPim.h"
#include "pemi/big5.h"
#include "pemi/messages.h"
#include "pemi/paths.h"
#include "pim_controls.h"
#include "pim_store.h"
#include "pim_text.h"

namespace pemi::pim::test {

inline std::string B(std::string_view utf8) { return pemi::Big5(utf8); }

inline std::string DataFolder() { return pemi::DataHome() + "/Corvane/PemiPIM"; }
inline std::string DataPath() { return DataFolder() + "/PemiPim.rpd"; }

// Removes every data file a test may have left behind.
inline void ResetData() {
    std::error_code ec;
    std::filesystem::remove_all(pemi::DataHome() + "/Corvane", ec);
    std::filesystem::remove("PemiPim.rpd", ec);
    std::filesystem::remove("PemuPim.rpd", ec);
}

struct Notice {
    intptr_t code, arg;
    bool operator==(const Notice &o) const { return code == o.code && arg == o.arg; }
};

// The host: a window with a message target that answers 990 and 997 and
// takes over commands (103) when told to.
class Host : public pemi::MessageTarget {
public:
    Host() {
        window.resize(640, 480);
        pemi::RegisterWindowTarget(&window, this);
    }
    ~Host() override { pemi::UnregisterWindowTarget(&window); }

    intptr_t HandleMessage(uint32_t msg, intptr_t code, intptr_t arg) override {
        if (msg != pemi::kWmPemiRequest) return 0;
        notices.push_back({code, arg});
        // The text of 992 lives only while it is being sent.
        if (code == PIM_NOTICE_SAY) said.emplace_back(reinterpret_cast<const char *>(arg));
        if (code == PIM_NOTICE_TODAY) return today;
        if (code == PIM_NOTICE_MINUTE) return minute;
        if (code == PIM_NOTICE_ASK_COMMAND) return take_over;
        return 0;
    }
    // Notices other than repaint reports (977), which come whenever Qt paints.
    std::vector<Notice> Seen() const {
        std::vector<Notice> out;
        for (const Notice &n : notices)
            if (n.code != PIM_NOTICE_PAINTED) out.push_back(n);
        return out;
    }

    QWidget window;
    std::vector<Notice> notices;
    std::vector<std::string> said;  // the Big5 texts of 992, in order
    int today = 0;
    int minute = 0;
    int take_over = 0;
};

// A click (or a double click) at a point of a widget, as the user makes it:
// delivered to the child under the point.
inline void ClickAt(QWidget *w, QPoint pt, bool twice = false) {
    QWidget *target = w->childAt(pt) ? w->childAt(pt) : w;
    const QPointF local = target->mapFrom(w, pt), global = w->mapToGlobal(QPointF(pt));
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (twice) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

// Clicks line `row` of an owner-drawn list.
inline void ClickLine(PimOwnerList *list, int row, bool twice = false) {
    ClickAt(list, list->RevealItem(row).center(), twice);
}

// A key press (and its release) for a widget.
inline void Key(QWidget *w, int key, const QString &text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Runs `act` on the next library dialog that opens (they are modal: the
// call that opens one returns only once it has closed).
inline void OnNextDialog(std::function<void(QDialog *)> act) {
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || !d->property("pemiDialog").isValid()) return;
        poll->stop();
        poll->deleteLater();
        QPointer<QDialog> dialog(d);
        act(d);
        // Every test closes the dialog it was given; one left open is a
        // failure, not a hang.
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "dialog " << dialog->property("pemiDialog").toInt() << " left open";
            dialog->reject();
        }
    });
    poll->start();
}

// A control of a window by its id.
template <class T = QWidget>
T *Control(QWidget *window, int id) {
    for (T *w : window->findChildren<T *>())
        if (w->property("pemiId").toInt() == id) return w;
    return nullptr;
}

// The lines of an owner-drawn list.
inline std::vector<std::string> Texts(const PimOwnerList *list) {
    std::vector<std::string> out;
    for (const PimOwnerList::Line &l : list->Lines()) out.push_back(l.text);
    return out;
}

inline PimLaunchItem LaunchItem(std::string_view name, std::string_view path, int show_file = 0) {
    PimLaunchItem item{};
    CopyField(item.name, name);
    CopyField(item.path, path);
    item.show_file = show_file;
    return item;
}

inline PimAddressCard Card(std::string_view surname, std::string_view given, std::string_view surname_reading = "",
                           std::string_view given_reading = "") {
    PimAddressCard c{};
    CopyField(c.surname, surname);
    CopyField(c.given_name, given);
    CopyField(c.surname_reading, surname_reading);
    CopyField(c.given_name_reading, given_reading);
    return c;
}

inline PimScheduleRecord Schedule(int32_t start, int32_t end, int32_t time, std::string_view category,
                                  std::string_view text, int repeat = 0, int notice = 0) {
    return MakeSchedule(start, end, time, category, text, repeat, notice);
}

}  // namespace pemi::pim::test
