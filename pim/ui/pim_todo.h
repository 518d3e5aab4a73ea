// The to-do list: every to-do by due date, coloured by urgency (overdue red,
// due today blue, later black, finished grey); new, edit (double click or
// Enter) and delete through the host when it takes them, else the library's
// to-do dialog.
#pragma once

#include "pim_panel.h"

namespace pemi::pim {

class ToDoPane : public PimPane {
    Q_OBJECT
public:
    ToDoPane(QWidget *panel, PimLibrary &lib);
    void Refresh() override;
    void WriteState() const override;
    PimOwnerList *List() const { return list_; }

protected:
    QWidget *MainControl() const override { return list_; }

private:
    void NewToDo();
    void EditToDo();
    void DeleteToDo();

    PimOwnerList *list_;
};

}  // namespace pemi::pim
