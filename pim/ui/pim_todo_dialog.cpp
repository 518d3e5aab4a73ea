// The to-do dialog (139 "登錄工作"): due date, what to do, finished, and
// from how many days before it is announced.  It opens with its left and
// bottom edges on the to-do pane's.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "pim_dialogs.h"
#include "pim_library.h"
#include "pim_store.h"

namespace pemi::pim {
namespace {

class ToDoDialog : public PimDialog {
public:
    // The due-date row uses the same ids as the schedule dialog's start row. The notice number
    // allows three digits.
    ToDoDialog(PimLibrary &lib, const ToDoForm &form, bool is_new)
        : PimDialog(lib, 139, "登錄工作", QSize(300, 200), QColor(0xF7, 0xD7, 0x7A)),
          due_(DateRow(28, {1000, 1001, 1002, 1028, 1029, 1030})) {
        Label("期限", QRect(8, 28, 36, 16));
        // The picker's today comes from the static PimLibrary::Today, not from the library's own
        // Date as in the schedule dialog.
        DatePickerButton(32780, 28, due_, [] { return PimLibrary::Today(); });
        Label("處理以下內容", QRect(8, 50, 120, 16));
        text_ = TextBox(1005, QRect(8, 68, 284, 60), sizeof(PimToDoRecord::text));
        finished_ = Check(1050, "終了", QRect(8, 136, 60, 18));
        notice_ = Number(1021, QRect(100, 137, 28, 16), 3);
        // The spin is not kept in a member; as a child of the dialog it is owned by it, and it
        // ties itself to notice_ within kNoticeMin to kNoticeMax.
        new PimNumberSpin(this, 1089, 206, notice_, {kNoticeMin, kNoticeMax});
        Label("天前開始通知", QRect(162, 136, 110, 18));
        confirm_ = ConfirmButton("OK", QRect(140, 168, 70, 24));
        Button(2, "取消", QRect(220, 168, 70, 24));

        due_.Set(form.year.value_or(0), form.month.value_or(0), form.day.value_or(0));
        // A form without a notice starts at kNoticeMin.
        notice_->SetValue(form.notice.value_or(kNoticeMin));
        finished_->setChecked(form.finished);
        // A new to-do starts unfinished: the box has nothing to say yet.
        finished_->setEnabled(!is_new);
        SetFieldBig5(text_, form.text);
        connect(text_, &QPlainTextEdit::textChanged, this, [this] { UpdateConfirm(); });
        UpdateConfirm();
        PlaceOverPanel(true);
        text_->setFocus();
    }

    ToDoForm Form() const {
        ToDoForm f;
        due_.Read(f.year, f.month, f.day);
        f.notice = notice_->Value();
        f.finished = finished_->isChecked();
        f.text = FieldBig5(text_);
        return f;
    }

protected:
    bool Confirm() override {
        const std::optional<FormError> error = CheckToDoForm(Form());
        if (!error) return true;
        // Every form error is shown on one of the due-date fields.
        Refuse(error->message, due_.Field(error->field));
        return false;
    }

private:
    void UpdateConfirm() { confirm_->setEnabled(!text_->toPlainText().isEmpty()); }

    DateFields due_;
    QPlainTextEdit *text_;
    QCheckBox *finished_;
    PimNumberEdit *notice_;
    QPushButton *confirm_;
};

}  // namespace

bool RunToDoDialog(PimLibrary &lib, int slot) {
    // A negative slot means a new to-do; a slot that no longer holds a record gives false before
    // any dialog opens.
    const PimToDoRecord *record = slot >= 0 ? lib.Store().ToDo(slot) : nullptr;
    if (slot >= 0 && !record) return false;
    const ToDoForm form = record ? ToDoFormFor(*record) : NewToDoForm(PimLibrary::Today());
    // Only a new to-do, where no record was found, opens with the finished box disabled.
    QPointer<ToDoDialog> d = new ToDoDialog(lib, form, record == nullptr);
    const DialogResult result = PimDialog::Run(d);
    if (result == kDialogGone) return false;
    // The form is read while the QPointer still holds the dialog, then the dialog is deleted
    // whatever the result.
    const ToDoForm confirmed = d->Form();
    delete d.data();
    if (result != kDialogConfirmed) return false;
    if (slot >= 0) {
        // The very to-do that was picked; gone meanwhile, nothing is stored.
        const PimToDoRecord *now = lib.Store().ToDo(slot);
        if (!now) {
            lib.Say(GoneWords());
            return false;
        }
        // The record is looked up again after the dialog and passed as it stands now, not as it
        // was read before the dialog ran.
        lib.Store().ReplaceToDo(slot, ToDoFromForm(confirmed, now));
    } else if (lib.Store().AppendToDo(ToDoFromForm(confirmed, nullptr)) < 0) {
        return false;
    }
    // Refresh first, then Commit, reached only after a to-do was stored.
    lib.RefreshToDo();
    lib.Commit();
    return true;
}

}  // namespace pemi::pim
