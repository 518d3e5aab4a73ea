// The card dialog (134 "登錄通訊錄") and its company dialog (144
// "公司情報設定").
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "PemiPim.h"
#include "pemi/big5.h"
#include "pim_date.h"
#include "pim_dialogs.h"
#include "pim_library.h"
#include "pim_store.h"

namespace pemi::pim {
namespace {

// The face colour of both dialogs here.
const QColor kAddressFace(0x9F, 0xD8, 0xB8);

// A text field of the dialogs and the form's string it edits.
struct FormText {
    int id;
    const char *label;
    // The form string the edit loads from and writes back to, by member pointer.
    std::string CardForm::*field;
    // Taken from sizeof of the matching PimAddressCard member.
    int max_bytes;
    // A null label leaves label_at unused; only CardDialog's loop checks for one.
    QRect label_at, edit_at;
};

class CompanyDialog : public PimDialog {
public:
    CompanyDialog(PimLibrary &lib, QWidget *over, const CardForm &form)
        : PimDialog(lib, 144, "公司情報設定", QSize(330, 266), kAddressFace), form_(form) {
        // Edits a copy of the card form's nine company fields; nothing reaches the card dialog
        // until it calls CopyInto.
        const FormText fields[] = {
            {1075, "公司", &CardForm::company, sizeof(PimAddressCard::company), {8, 28, 70, 18}, {80, 28, 240, 18}},
            {1077, "單位", &CardForm::department, sizeof(PimAddressCard::department), {8, 50, 70, 18}, {80, 50, 240, 18}},
            {1076, "職稱", &CardForm::job_title, sizeof(PimAddressCard::job_title), {8, 72, 70, 18}, {80, 72, 240, 18}},
            {1008, "電話", &CardForm::company_phone, sizeof(PimAddressCard::company_phone), {8, 94, 70, 18}, {80, 94, 240, 18}},
            {1009, "FAX", &CardForm::company_fax, sizeof(PimAddressCard::company_fax), {8, 116, 70, 18}, {80, 116, 240, 18}},
            {1066, "郵遞區號", &CardForm::company_postal_code, sizeof(PimAddressCard::company_postal_code), {8, 138, 70, 18},
             {80, 138, 80, 18}},
            {1011, "地址", &CardForm::company_address, sizeof(PimAddressCard::company_address), {8, 160, 70, 18}, {80, 160, 240, 18}},
            {1013, "e-mail", &CardForm::company_email, sizeof(PimAddressCard::company_email), {8, 182, 70, 18}, {80, 182, 240, 18}},
            {1014, "HomePage", &CardForm::company_home_page, sizeof(PimAddressCard::company_home_page), {8, 204, 70, 18},
             {80, 204, 240, 18}},
        };
        for (const FormText &f : fields) {
            Label(f.label, f.label_at);
            QLineEdit *edit = Edit(f.id, f.edit_at, f.max_bytes);
            SetFieldBig5(edit, form_.*f.field);
            edits_.push_back({edit, f.field});
        }
        ConfirmButton("OK", QRect(170, 234, 70, 24));
        Button(2, "取消", QRect(250, 234, 70, 24));
        // The dialog's top-left goes to the point that lines its right edge up with the right edge
        // of `over`, kCaptionHeight below that widget's top.
        if (over) move(over->mapToGlobal(QPoint(over->width() - width(), kCaptionHeight)));
        edits_.front().first->setFocus();
    }
    // The nine fields copied back into the card's form.
    void CopyInto(CardForm &form) const {
        for (const auto &[edit, field] : edits_) form.*field = FieldBig5(edit);
    }

private:
    CardForm form_;
    std::vector<std::pair<QLineEdit *, std::string CardForm::*>> edits_;
};

class CardDialog : public PimDialog {
public:
    CardDialog(PimLibrary &lib, const CardForm &form, int32_t today)
        : PimDialog(lib, 134, "登錄通訊錄", QSize(360, 290), kAddressFace), form_(form), today_(today) {
        // The order matters: UpdateConfirm reads edits_ 0 to 3 as surname, given name and their
        // readings.
        const FormText fields[] = {
            {1006, "姓名", &CardForm::surname, sizeof(PimAddressCard::surname), {8, 28, 46, 18}, {56, 28, 110, 18}},
            {1007, nullptr, &CardForm::given_name, sizeof(PimAddressCard::given_name), {}, {172, 28, 110, 18}},
            {1017, "讀音", &CardForm::surname_reading, sizeof(PimAddressCard::surname_reading), {8, 50, 46, 18}, {56, 50, 110, 18}},
            {1018, nullptr, &CardForm::given_name_reading, sizeof(PimAddressCard::given_name_reading), {}, {172, 50, 110, 18}},
            {1008, "電話", &CardForm::phone, sizeof(PimAddressCard::phone), {8, 138, 46, 18}, {56, 138, 120, 18}},
            {1009, "FAX", &CardForm::fax, sizeof(PimAddressCard::fax), {184, 138, 34, 18}, {220, 138, 130, 18}},
            {1066, "郵遞區號", &CardForm::postal_code, sizeof(PimAddressCard::postal_code), {8, 160, 70, 18}, {80, 160, 70, 18}},
            {1011, "地址", &CardForm::address, sizeof(PimAddressCard::address), {8, 182, 46, 18}, {56, 182, 294, 18}},
            {1013, "e-mail", &CardForm::email, sizeof(PimAddressCard::email), {8, 204, 60, 18}, {70, 204, 280, 18}},
            {1014, "HomePage", &CardForm::home_page, sizeof(PimAddressCard::home_page), {8, 226, 60, 18}, {70, 226, 280, 18}},
        };
        for (const FormText &f : fields) {
            if (f.label) Label(f.label, f.label_at);
            QLineEdit *edit = Edit(f.id, f.edit_at, f.max_bytes);
            SetFieldBig5(edit, form_.*f.field);
            edits_.push_back({edit, f.field});
            // Every keystroke rechecks the name, so OK is enabled only while CardFormNamed accepts
            // the four name fields.
            connect(edit, &QLineEdit::textChanged, this, [this] { UpdateConfirm(); });
        }
        Label("性別", QRect(8, 72, 46, 18));
        sex_ = Radios({{1091, "男", "男", {56, 72, 44, 18}}, {1092, "女", "女", {100, 72, 44, 18}}}, form_.sex);
        Label("血型", QRect(8, 94, 46, 18));
        blood_ = Radios({{1067, "A", "A", {56, 94, 40, 18}},
                         {1068, "B", "B", {100, 94, 40, 18}},
                         {1070, "AB", "AB", {144, 94, 46, 18}},
                         {1069, "O", "O", {194, 94, 40, 18}},
                         {1071, "不知道", "", {238, 94, 80, 18}}},
                        form_.blood_type);
        Label("生日", QRect(8, 116, 46, 18));
        year_ = Number(1000, QRect(56, 116, 38, 18), 4);
        Label("年", QRect(96, 116, 14, 18));
        month_ = Number(1001, QRect(112, 116, 22, 18), 2);
        Label("月", QRect(136, 116, 14, 18));
        day_ = Number(1002, QRect(152, 116, 22, 18), 2);
        Label("日", QRect(176, 116, 14, 18));
        // Only the birth parts the form holds are filled in; the others start empty.
        if (form_.birth_year) year_->SetValue(*form_.birth_year);
        if (form_.birth_month) month_->SetValue(*form_.birth_month);
        if (form_.birth_day) day_->SetValue(*form_.birth_day);
        auto *company = Button(1015, "工作 ...", QRect(8, 256, 80, 24));
        confirm_ = ConfirmButton("OK", QRect(200, 256, 70, 24));
        Button(2, "取消", QRect(280, 256, 70, 24));
        connect(company, &QAbstractButton::clicked, this, [this] { RunCompany(); });
        // Sets OK's state for the card as it opens, before any typing.
        UpdateConfirm();
        PlaceOverPanel();
        edits_.front().first->setFocus();
    }

    CardForm Form() const {
        // Starting from form_ carries through both the fields the dialog never shows and the
        // company fields RunCompany wrote back.
        CardForm f = form_;
        for (const auto &[edit, field] : edits_) f.*field = FieldBig5(edit);
        // If no radio is checked, for example because the card's value matched none, the stored
        // value is kept.
        f.sex = Chosen(sex_, form_.sex);
        f.blood_type = Chosen(blood_, form_.blood_type);
        f.birth_year = year_->Value();
        f.birth_month = month_->Value();
        f.birth_day = day_->Value();
        return f;
    }

protected:
    bool Confirm() override {
        // Checks the whole form against the packed date of today; only a form with no error
        // returns true, and an error goes to Refuse with the birth-year edit.
        const std::optional<FormError> error = CheckCardForm(Form(), today_);
        if (!error) return true;
        Refuse(error->message, year_);
        return false;
    }

private:
    struct Radio {
        int id;
        const char *label;
        const char *value;  // the field's text when chosen
        QRect at;
    };
    // Radio buttons for the values of one field; the one holding `current`
    // starts chosen.
    QButtonGroup *Radios(std::initializer_list<Radio> radios, const std::string &current) {
        auto *group = new QButtonGroup(this);
        for (const Radio &r : radios) {
            auto *button = new QRadioButton(QString::fromUtf8(r.label), this);
            SetControlId(button, r.id);
            button->setGeometry(r.at);
            button->setProperty("pimValue", QString::fromUtf8(r.value));
            // Both sides are compared as Big5, since the form's strings are held that way.
            if (Big5(r.value) == current) button->setChecked(true);
            group->addButton(button);
        }
        return group;
    }
    // The chosen radio's value, or `kept` when none is chosen.
    static std::string Chosen(const QButtonGroup *group, const std::string &kept) {
        const QAbstractButton *b = group->checkedButton();
        // Turns the UTF-8 property back into Big5 to match the form.
        return b ? Big5(b->property("pimValue").toString().toStdString()) : kept;
    }
    void UpdateConfirm() {
        CardForm f;
        f.surname = FieldBig5(edits_[0].first);
        f.given_name = FieldBig5(edits_[1].first);
        f.surname_reading = FieldBig5(edits_[2].first);
        f.given_name_reading = FieldBig5(edits_[3].first);
        confirm_->setEnabled(CardFormNamed(f));
    }
    void RunCompany() {
        // Takes in what is typed so far first, because the company dialog starts from form_ and
        // CopyInto writes back into it.
        form_ = Form();
        QPointer<CompanyDialog> d = new CompanyDialog(lib_, this, form_);
        const DialogResult result = PimDialog::Run(d);
        // If the dialog is already gone, d must not be touched.
        if (result == kDialogGone) return;
        if (result == kDialogConfirmed) d->CopyInto(form_);
        delete d.data();
    }

    CardForm form_;  // what the dialog does not show, and the company's fields
    int32_t today_;
    std::vector<std::pair<QLineEdit *, std::string CardForm::*>> edits_;
    QButtonGroup *sex_ = nullptr, *blood_ = nullptr;
    PimNumberEdit *year_, *month_, *day_;
    QPushButton *confirm_;
};

}  // namespace

bool RunCardDialog(PimLibrary &lib, int id) {
    // A negative id asks for a new card; a non-negative id the store cannot find returns false
    // without a dialog.
    const int position = id >= 0 ? lib.Store().CardPosition(id) : -1;
    if (id >= 0 && position < 0) return false;
    const CardForm form = CardFormFor(position >= 0 ? lib.Store().Card(position) : PimAddressCard{});
    const CalendarDate today = PimLibrary::Today();
    QPointer<CardDialog> d = new CardDialog(lib, form, PackDate(today.year, today.month, today.day));
    const DialogResult result = PimDialog::Run(d);
    if (result == kDialogGone) return false;
    // The form is read before the dialog is deleted, whatever the result.
    const CardForm confirmed = d->Form();
    delete d.data();
    if (result != kDialogConfirmed) return false;
    int placed;
    if (id >= 0) {
        // The card as it is now keeps what the dialog does not hold.
        const int now = lib.Store().CardPosition(id);
        if (now < 0) {
            lib.Say(GoneWords());
            return false;
        }
        placed = lib.Store().ReplaceCard(CleanCard(CardFromForm(confirmed, lib.Store().Card(now))));
    } else {
        PimAddressCard card = CleanCard(CardFromForm(confirmed, PimAddressCard{}));
        placed = lib.Store().InsertCard(&card);
    }
    // ReplaceCard and InsertCard return the card's new position; a negative one means nothing was
    // stored, so there is no selection, refresh or commit.
    if (placed < 0) return false;
    // The saved card becomes the selected one before the address view is refreshed and the library
    // commits.
    lib.AddressSelection() = placed;
    lib.RefreshAddress();
    lib.Commit();
    return true;
}

}  // namespace pemi::pim
