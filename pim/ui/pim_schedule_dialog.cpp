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
    ScheduleDialog(PimLibrary &lib, const ScheduleForm &form, const std::vector<std::string> &categories)
        : PimDialog(lib, 133, "時間表", QSize(306, 250), QColor(0xF7, 0xA9, 0xBD)),
          start_(this, 206, {1000, 1001, 1002, 1028, 1029, 1030}, {44, 28}, {124, 28}, {188, 28}, 34, 20, 16),
          end_(this, 206, {1062, 1063, 1064, 1033, 1034, 1035}, {44, 100}, {124, 100}, {188, 100}, 34, 20, 16) {
        Label("開始", QRect(8, 28, 36, 16));
        Label("年", QRect(110, 28, 14, 16));
        Label("月", QRect(174, 28, 14, 16));
        Label("日", QRect(240, 28, 14, 16));
        auto *pick_start = Button(32780, "日期", QRect(256, 26, 42, 20));
        Label("時間", QRect(8, 52, 36, 16));
        hour_ = Number(1003, QRect(44, 52, 20, 16), 2);
        hour_spin_ = new PimNumberSpin(this, 1031, 206, hour_, {0, 23});
        Label(":", QRect(96, 52, 8, 16));
        minute_ = Number(1004, QRect(104, 52, 20, 16), 2);
        minute_spin_ = new PimNumberSpin(this, 1032, 206, minute_, {0, 59}, hour_spin_);
        term_ = Check(1061, "指定期限", QRect(8, 76, 120, 18));
        Label("期限", QRect(8, 100, 36, 16));
        Label("年", QRect(110, 100, 14, 16));
        Label("月", QRect(174, 100, 14, 16));
        Label("日", QRect(240, 100, 14, 16));
        pick_end_ = Button(32781, "日期", QRect(256, 98, 42, 20));
        Label("分類", QRect(8, 126, 36, 18));
        category_ = new QComboBox(this);
        SetControlId(category_, 1065);
        category_->setGeometry(44, 124, 180, 22);
        category_->setEditable(true);
        category_->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string &c : categories) category_->addItem(ToQString(c));
        GuardText(category_->lineEdit(), sizeof(PimScheduleRecord::category));
        Label("內容", QRect(8, 152, 36, 18));
        text_ = TextBox(1005, QRect(44, 152, 254, 56), sizeof(PimScheduleRecord::text));
        confirm_ = ConfirmButton("是", QRect(150, 218, 70, 24));
        Button(2, "不", QRect(228, 218, 70, 24));

        Fill(form);
        connect(term_, &QCheckBox::toggled, this, [this] { TermChanged(); });
        connect(pick_start, &QAbstractButton::clicked, this, [this] { PickDate(start_); });
        connect(pick_end_, &QAbstractButton::clicked, this, [this] { PickDate(end_); });
        connect(category_, &QComboBox::editTextChanged, this, [this] { UpdateConfirm(); });
        connect(text_, &QPlainTextEdit::textChanged, this, [this] { UpdateConfirm(); });
        TermChanged();
        UpdateConfirm();
        PlaceOverPanel();
        text_->setFocus();
    }

    ScheduleForm Form() const {
        ScheduleForm f;
        f.year = start_.Year();
        f.month = start_.Month();
        f.day = start_.Day();
        f.hour = hour_->Value();
        f.minute = minute_->Value();
        f.term = term_->isChecked();
        f.end_year = end_.Year();
        f.end_month = end_.Month();
        f.end_day = end_.Day();
        f.category = FieldBig5(category_->lineEdit());
        f.text = FieldBig5(text_);
        return f;
    }

protected:
    bool Confirm() override {
        const std::optional<FormError> error = CheckScheduleForm(Form());
        if (!error) return true;
        Refuse(error->message, FieldOf(error->field));
        return false;
    }

private:
    void Fill(const ScheduleForm &f) {
        start_.Set(f.year.value_or(0), f.month.value_or(0), f.day.value_or(0));
        end_.Set(f.end_year.value_or(0), f.end_month.value_or(0), f.end_day.value_or(0));
        if (f.hour) hour_->SetValue(*f.hour);
        if (f.minute) minute_->SetValue(*f.minute);
        term_->setChecked(f.term);
        const QString category = ToQString(f.category);
        const int at = category_->findText(category);
        if (at >= 0) category_->setCurrentIndex(at);
        else category_->setEditText(category);
        SetFieldBig5(text_, f.text);
    }

    // The term box decides which of the end date and the time of day count.
    void TermChanged() {
        const bool term = term_->isChecked();
        end_.SetEnabled(term);
        pick_end_->setEnabled(term);
        for (QWidget *w : std::initializer_list<QWidget *>{hour_, hour_spin_, minute_, minute_spin_})
            w->setEnabled(!term);
    }

    void UpdateConfirm() {
        confirm_->setEnabled(!category_->currentText().isEmpty() && !text_->toPlainText().isEmpty());
    }

    void PickDate(DateFields &fields) {
        CalendarDate date = lib_.Date();
        ReplacePositive(date, fields.Year().value_or(0), fields.Month().value_or(0), fields.Day().value_or(0));
        QPointer<ScheduleDialog> self(this);
        if (RunDatePicker(lib_, this, &date) && self) fields.Set(date.year, date.month, date.day);
    }

    QWidget *FieldOf(FormField f) const {
        switch (f) {
            case FormField::kYear: return start_.year;
            case FormField::kMonth: return start_.month;
            case FormField::kDay: return start_.day;
            case FormField::kHour: return hour_;
            case FormField::kMinute: return minute_;
            case FormField::kEndYear: return end_.year;
            case FormField::kEndMonth: return end_.month;
            case FormField::kEndDay: return end_.day;
            case FormField::kNone: return nullptr;
        }
        return nullptr;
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
    const PimScheduleRecord *record = slot >= 0 ? lib.Store().Schedule(slot) : nullptr;
    // An anniversary keeps its repeat: it is not edited as a one-off.
    if (slot >= 0 && (!record || record->repeat != PIM_REPEAT_NONE)) return false;
    lib.Store().FillDefaultCategoriesIfEmpty();
    ScheduleForm form = record ? ScheduleFormFor(*record) : NewScheduleForm(lib.Date(), Now().hour);
    if (!record) form.category = lib.Store().Categories().front();
    QPointer<ScheduleDialog> d = new ScheduleDialog(lib, form, lib.Store().Categories());
    const DialogResult result = PimDialog::Run(d);
    if (result == kDialogGone) return false;
    const ScheduleForm confirmed = d->Form();
    delete d.data();
    if (result != kDialogConfirmed) return false;
    const PimScheduleRecord made = ScheduleFromForm(confirmed);
    if (slot >= 0) {
        if (!lib.Store().ReplaceSchedule(slot, made)) {
            lib.Say(GoneWords());
            return false;
        }
    } else if (lib.Store().AppendSchedule(made) < 0) {
        return false;
    }
    lib.RefreshCalendar();
    lib.Commit();
    return true;
}

}  // namespace pemi::pim
