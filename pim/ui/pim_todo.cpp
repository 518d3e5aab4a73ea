#include "pim_todo.h"

#include "PemiPim.h"
#include "pemi/transcript.h"
#include "pim_date.h"
#include "pim_dialogs.h"
#include "pim_library.h"
#include "pim_state.h"

namespace pemi::pim {

ToDoPane::ToDoPane(QWidget *panel, PimLibrary &lib) : PimPane(panel, lib, "todo", 148) {
    PimOwnerList::Look look;
    look.brush = 166;
    look.selected_brush = 167;
    look.background = QColor(0xFF, 0xFF, 0xCE);           // 0xCEFFFF
    look.selected_background = QColor(0xD6, 0xDE, 0xFF);  // 0xFFDED6
    look.tab_stops = {60};
    list_ = new PimOwnerList(this, 15, QRect(15, 31, 271, 196), look);
    list_->setObjectName("list15");
    list_->setAccessibleName(QString::fromUtf8("工作清單"));
    auto *add = AddButton(kNewButton, "TD_NEW", {194, 0}, "新增工作");
    auto *del = AddButton(kDeleteButton, "TD_DEL", {245, 0}, "刪除工作");
    AddCloseButton("TD_CLOS");
    connect(add, &QAbstractButton::clicked, this, [this] { NewToDo(); });
    connect(del, &QAbstractButton::clicked, this, [this] { DeleteToDo(); });
    // A picked row is stored as the library's selection, which Refresh reads back into the list.
    list_->onPicked = [this](int row) { lib_.ToDos().SelectRow(row); };
    list_->onOpened = [this](int) { EditToDo(); };
    list_->onDeleteKey = [this] { DeleteToDo(); };
    list_->onInsertKey = [this] { NewToDo(); };
}

void ToDoPane::Refresh() {
    const CalendarDate today = PimLibrary::Today();
    const int32_t packed = PackDate(today.year, today.month, today.day);
    std::vector<PimOwnerList::Line> lines;
    for (const ToDoLine &line : lib_.ToDos().Lines()) {
        QColor colour;
        switch (UrgencyOf(line, packed)) {
            case ToDoUrgency::kFinished: colour = QColor(0x80, 0x80, 0x80); break;
            case ToDoUrgency::kToday: colour = QColor(0x00, 0x00, 0xFF); break;
            case ToDoUrgency::kOverdue: colour = QColor(0xFF, 0x00, 0x00); break;
            case ToDoUrgency::kLater: colour = QColor(0x00, 0x00, 0x00); break;
        }
        // Each line keeps the record's slot alongside its text and colour.
        lines.push_back({line.text, line.slot, colour});
    }
    list_->SetLines(std::move(lines));
    // The selection is set after SetLines, so it applies to the new lines.
    list_->SetSelectedRow(lib_.ToDos().SelectedRow());
}

void ToDoPane::NewToDo() {
    if (lib_.HostRunsCommand(PIM_ACTION_NEW_TODO) || !LibraryOpen()) return;
    RunToDoDialog(lib_, -1);
}

void ToDoPane::EditToDo() {
    const int slot = lib_.ToDos().SelectedSlot();
    // The selected slot must still name a stored to-do; with none selected or the record gone,
    // nothing happens.
    if (!lib_.Store().ToDo(slot)) return;
    if (lib_.HostRunsCommand(PIM_ACTION_EDIT_TODO) || !LibraryOpen()) return;
    RunToDoDialog(lib_, slot);
}

void ToDoPane::DeleteToDo() {
    const int slot = lib_.ToDos().SelectedSlot();
    if (!lib_.Store().ToDo(slot)) return;
    if (lib_.HostRunsCommand(PIM_ACTION_DELETE_TODO) || !LibraryOpen()) return;
    // If the store refuses the delete, nothing is refreshed or committed.
    if (!lib_.Store().DeleteToDo(slot)) return;
    lib_.RefreshToDo();
    lib_.Commit();
}

void ToDoPane::WriteState() const {
    // The header line gives the row count, and the list's own lines follow.
    Transcript("pim-state", "todo " + std::to_string(list_->Count()));
    WriteListState(list_);
}

}  // namespace pemi::pim
