#include "pim_panel.h"

#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "PemiPim.h"
#include "pemi/clock.h"
#include "pemi/qt_bridge.h"
#include "pim_date.h"
#include "pim_library.h"
#include "pim_text.h"

namespace pemi::pim {
namespace {

constexpr int kPaneWidth = 299;
constexpr int kPaneHeight = 234;

// A list line without its trailing tab and slot number, for showing.
QString Shown(const std::string &line) {
    const size_t tab = line.rfind('\t');
    return ToQString(tab == std::string::npos ? std::string_view(line) : std::string_view(line).substr(0, tab));
}

QListWidget *MakeList(QWidget *parent, const char *name, int x, int y, int w, int h) {
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(x, y, w, h);
    list->setFont(BalloonFont());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void SelectRow(QListWidget *list, int row) {
    QSignalBlocker block(list);
    if (row < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(row);
    }
}

}  // namespace

PimPane::PimPane(QWidget *panel, PimLibrary &lib, const char *name, QColor background)
    : QWidget(panel), lib_(lib), background_(background) {
    setObjectName(name);
    setGeometry(0, 0, kPaneWidth, kPaneHeight);
    setAutoFillBackground(false);
    hide();
    redraw_.setSingleShot(true);
    redraw_.setInterval(250);
    QObject::connect(&redraw_, &QTimer::timeout, this, [this] { update(); });
    close_ = new QPushButton(QStringLiteral("X"), this);
    close_->setObjectName("close");
    close_->setGeometry(270, 0, 20, 24);
    close_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(close_, &QPushButton::clicked, this, [] {
        if (PimLibrary *lib = PimLibrary::Current()) lib->HidePanel();
    });
}

void PimPane::RequestRedraw() { redraw_.start(); }

void PimPane::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    lib_.Post(PIM_NOTICE_PAINTED, 0);
}

MonthViewPane::MonthViewPane(QWidget *panel, PimLibrary &lib)
    : PimPane(panel, lib, "month", QColor(0xCE, 0xEF, 0xD6)) {}

DayViewPane::DayViewPane(QWidget *panel, PimLibrary &lib) : PimPane(panel, lib, "day", QColor(0xCE, 0xEF, 0xD6)) {
    timed_ = MakeList(this, "list12", 13, 49, 276, 122);
    terms_ = MakeList(this, "list1060", 13, 179, 276, 50);
    // Picking a line clears the other list's selection and tells the host.
    QObject::connect(timed_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        lib_.Day().SelectTimedRow(row);
        SelectRow(terms_, -1);
        lib_.Post(PIM_NOTICE_PICKED, 0);
    });
    QObject::connect(terms_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        lib_.Day().SelectTermRow(row);
        SelectRow(timed_, -1);
        lib_.Post(PIM_NOTICE_PICKED, 0);
    });
}

void DayViewPane::Refresh() {
    const DayLists &day = lib_.Day();
    for (auto [list, lines, row] : {std::tuple{timed_, &day.Timed(), day.SelectedTimedRow()},
                                    std::tuple{terms_, &day.Terms(), day.SelectedTermRow()}}) {
        QSignalBlocker block(list);
        list->clear();
        for (const ListLine &line : *lines) list->addItem(Shown(line.text));
        SelectRow(list, row);
    }
    update();
}

AddressPane::AddressPane(QWidget *panel, PimLibrary &lib)
    : PimPane(panel, lib, "address", QColor(0xFF, 0xFF, 0xCE)) {}

ToDoPane::ToDoPane(QWidget *panel, PimLibrary &lib) : PimPane(panel, lib, "todo", QColor(0xFF, 0xFF, 0xCE)) {
    list_ = MakeList(this, "list15", 15, 31, 271, 196);
    QObject::connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) lib_.ToDos().SelectRow(row);
    });
}

void ToDoPane::Refresh() {
    const LocalTime now = Now();
    const int32_t today = PackDate(now.year, now.month, now.day);
    QSignalBlocker block(list_);
    list_->clear();
    for (const ToDoLine &line : lib_.ToDos().Lines()) {
        auto *item = new QListWidgetItem(Shown(line.text), list_);
        switch (UrgencyOf(line, today)) {
            case ToDoUrgency::kFinished: item->setForeground(QColor(0x80, 0x80, 0x80)); break;
            case ToDoUrgency::kToday: item->setForeground(QColor(0x00, 0x00, 0xFF)); break;
            case ToDoUrgency::kOverdue: item->setForeground(QColor(0xFF, 0x00, 0x00)); break;
            case ToDoUrgency::kLater: item->setForeground(QColor(0x00, 0x00, 0x00)); break;
        }
    }
    SelectRow(list_, lib_.ToDos().SelectedRow());
    update();
}

LauncherPane::LauncherPane(QWidget *panel, PimLibrary &lib)
    : PimPane(panel, lib, "launcher", QColor(0xF7, 0xEF, 0xFF)) {
    list_ = MakeList(this, "list1081", 15, 38, 272, 180);
    QObject::connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) lib_.LaunchSelection() = row;
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        const int row = list_->row(item);
        if (row >= 0 && row < lib_.Store().LaunchCount())
            lib_.OpenLaunchPath(std::string(FieldText(lib_.Store().Launch(row).path)));
    });
}

void LauncherPane::Refresh() {
    QSignalBlocker block(list_);
    list_->clear();
    for (int i = 0; i < lib_.Store().LaunchCount(); ++i)
        list_->addItem(ToQString(LaunchLabel(lib_.Store().Launch(i))));
    SelectRow(list_, lib_.LaunchSelection());
    update();
}

PimPanel::PimPanel(QWidget *host, int x, int y, PimLibrary &lib) : QWidget(host) {
    setObjectName("PimPanel");
    setProperty("controlId", 21);
    setGeometry(x, y, kPaneWidth, kPaneHeight);
    setCursor(Qt::ArrowCursor);
    hide();
    month = new MonthViewPane(this, lib);
    day = new DayViewPane(this, lib);
    address = new AddressPane(this, lib);
    todo = new ToDoPane(this, lib);
    launcher = new LauncherPane(this, lib);
}

}  // namespace pemi::pim
