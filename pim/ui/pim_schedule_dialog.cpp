// The schedule dialog (133 "時間表"): start date, time of day, the term box
// with its end date, the category and the text.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "PemiPim.h"
#include "pemi/clock.h"
#include "pemi/qt_bridge.h"
#include "pim_dialogs.h"
#include "pim_library.h"
#include "pim_store.h"
#include "pim_text.h"

namespace pemi::pim {
namespace {

class ScheduleDialog : public PimDialog {
public:
    // Two date rows are built, the start at y 28 and the end at y 100, each from three edits and
    // three spins with the listed ids. Both picker buttons share the lambda, which asks the
    // library's date each time it runs.
    ScheduleDialog(PimLibrary &lib, const ScheduleForm &form, const std::vector<std::string> &categories)
        : PimDialog(lib, 133, "時間表", QSize(306, 250), QColor(0xF7, 0xA9, 0xBD)),
          start_(DateRow(28, {1000, 1001, 1002, 1028, 1029, 1030})),
          end_(DateRow(100, {1062, 1063, 1064, 1033, 1034, 1035})) {
        auto today = [this] { return lib_.Date(); };
        Label("開始", QRect(8, 28, 36, 16));
        DatePickerButton(32780, 28, start_, today);
        Label("時間", QRect(8, 52, 36, 16));
        hour_ = Number(1003, QRect(44, 52, 20, 16), 2);
        hour_spin_ = new PimNumberSpin(this, 1031, 206, hour_, {0, 23});
        Label(":", QRect(96, 52, 8, 16));
        minute_ = Number(1004, QRect(104, 52, 20, 16), 2);
        minute_spin_ = new PimNumberSpin(this, 1032, 206, minute_, {0, 59}, hour_spin_);
        term_ = Check(1061, "指定期限", QRect(8, 76, 120, 18));
        Label("期限", QRect(8, 100, 36, 16));
        pick_end_ = DatePickerButton(32781, 100, end_, today);
        Label("分類", QRect(8, 126, 36, 18));
        category_ = new QComboBox(this);
        SetControlId(category_, 1065);
        category_->setGeometry(44, 124, 180, 22);
        category_->setEditable(true);
        // NoInsert keeps a typed category out of the drop-down list. The typed text is read back
        // from the line edit in Form.
        category_->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string &c : categories) category_->addItem(ToQString(c));
        // The limit passed is the byte size of the record's category field, because the text is
        // stored as Big5.
        GuardText(category_->lineEdit(), sizeof(PimScheduleRecord::category));
        Label("內容", QRect(8, 152, 36, 18));
        text_ = TextBox(1005, QRect(44, 152, 254, 56), sizeof(PimScheduleRecord::text));
        confirm_ = ConfirmButton("是", QRect(150, 218, 70, 24));
        Button(2, "不", QRect(228, 218, 70, 24));

        // Fill runs before the signals are connected, so setting the controls fires no handler
        // mid-build. TermChanged and UpdateConfirm are then called once by hand to match the
        // filled state.
        Fill(form);
        connect(term_, &QCheckBox::toggled, this, [this] { TermChanged(); });
        connect(category_, &QComboBox::editTextChanged, this, [this] { UpdateConfirm(); });
        connect(text_, &QPlainTextEdit::textChanged, this, [this] { UpdateConfirm(); });
        TermChanged();
        UpdateConfirm();
        PlaceOverPanel();
        text_->setFocus();
    }

    ScheduleForm Form() const {
        ScheduleForm f;
        // Every field is read whatever the term box says, including the hour and minute while they
        // are disabled.
        start_.Read(f.year, f.month, f.day);
        f.hour = hour_->Value();
        f.minute = minute_->Value();
        f.term = term_->isChecked();
        end_.Read(f.end_year, f.end_month, f.end_day);
        f.category = FieldBig5(category_->lineEdit());
        f.text = FieldBig5(text_);
        return f;
    }

protected:
    bool Confirm() override {
        const std::optional<FormError> error = CheckScheduleForm(Form());
        if (!error) return true;
        // Hour and minute map to their own edits. Any field at or after kEndYear goes to the end
        // row, and the rest to the start row, so this depends on FormField listing the end-date
        // fields from kEndYear on.
        QWidget *field = error->field == FormField::kHour     ? hour_
                         : error->field == FormField::kMinute ? minute_
                         : error->field >= FormField::kEndYear ? end_.Field(error->field)
                                                               : start_.Field(error->field);
        Refuse(error->message, field);
        return false;
    }

private:
    void Fill(const ScheduleForm &f) {
        // A missing date part is filled as 0, while a missing hour or minute leaves its edit
        // untouched.
        start_.Set(f.year.value_or(0), f.month.value_or(0), f.day.value_or(0));
        end_.Set(f.end_year.value_or(0), f.end_month.value_or(0), f.end_day.value_or(0));
        if (f.hour) hour_->SetValue(*f.hour);
        if (f.minute) minute_->SetValue(*f.minute);
        term_->setChecked(f.term);
        const QString category = ToQString(f.category);
        // A category already in the list is selected by index. Any other text is placed in the
        // editable field instead.
        const int at = category_->findText(category);
        if (at >= 0) category_->setCurrentIndex(at);
        else category_->setEditText(category);
        SetFieldBig5(text_, f.text);
    }

    // The term box decides which of the end date and the time of day count.
    void TermChanged() {
        // When checked, the end date and its picker are enabled and the time of day is disabled;
        // when unchecked, the reverse.
        const bool term = term_->isChecked();
        end_.SetEnabled(term);
        pick_end_->setEnabled(term);
        for (QWidget *w : std::initializer_list<QWidget *>{hour_, hour_spin_, minute_, minute_spin_})
            w->setEnabled(!term);
    }

    void UpdateConfirm() {
        // Confirming needs both a category and some text.
        confirm_->setEnabled(!category_->currentText().isEmpty() && !text_->toPlainText().isEmpty());
    }

    DateFields start_, end_;
    PimNumberEdit *hour_, *minute_;
    PimNumberSpin *hour_spin_, *minute_spin_;
    QCheckBox *term_;
    QPushButton *pick_end_;
    QComboBox *category_;
    QPlainTextEdit *text_;
    QPushButton *confirm_;
};

}  // namespace

bool RunScheduleDialog(PimLibrary &lib, int slot) {
    // A negative slot makes a new schedule. Otherwise the record in that slot is edited, and the
    // call gives false at once if the record is missing or repeats.
    const PimScheduleRecord *record = slot >= 0 ? lib.Store().Schedule(slot) : nullptr;
    // An anniversary keeps its repeat: it is not edited as a one-off.
    if (slot >= 0 && (!record || record->repeat != PIM_REPEAT_NONE)) return false;
    // The categories are filled with defaults when empty, before front() is taken for a new
    // schedule below.
    lib.Store().FillDefaultCategoriesIfEmpty();
    ScheduleForm form = record ? ScheduleFormFor(*record) : NewScheduleForm(lib.Date(), Now().hour);
    if (!record) form.category = lib.Store().Categories().front();
    // A QPointer is used because Run can end with the dialog destroyed (kDialogGone); in that case
    // d is never touched.
    QPointer<ScheduleDialog> d = new ScheduleDialog(lib, form, lib.Store().Categories());
    const DialogResult result = PimDialog::Run(d);
    if (result == kDialogGone) return false;
    // The form is copied out before the dialog is deleted, and even a cancelled run deletes it
    // before returning false.
    const ScheduleForm confirmed = d->Form();
    delete d.data();
    if (result != kDialogConfirmed) return false;
    const PimScheduleRecord made = ScheduleFromForm(confirmed);
    if (slot >= 0) {
        // A failed replace is told to the user. A failed append below returns false without a
        // word.
        if (!lib.Store().ReplaceSchedule(slot, made)) {
            lib.Say(GoneWords());
            return false;
        }
    } else if (lib.Store().AppendSchedule(made) < 0) {
        return false;
    }
    // The calendar is refreshed before Commit, and only after a stored change.
    lib.RefreshCalendar();
    lib.Commit();
    return true;
}

}  // namespace pemi::pim
