// The library's dialogs without their widgets: what the schedule, to-do and
// card dialogs are filled with, what they check when the user confirms, and
// the records they make.  Numbers arrive as typed: a field may be empty.
// Messages are Big5, for the character to say (992).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PemiPimRecords.h"
#include "pim_views.h"

namespace pemi::pim {

// A number field: empty, or the number its digits spell.
using TypedNumber = std::optional<int>;
// Digits only (at most nine); anything else, or nothing, is empty.
TypedNumber ParseTypedNumber(std::string_view digits);

// The field a failed check puts the keyboard focus on.
enum class FormField { kNone, kYear, kMonth, kDay, kHour, kMinute, kEndYear, kEndMonth, kEndDay };
struct FormError {
    std::string message;  // Big5
    FormField field = FormField::kNone;
};

// The first of year, month and day that is not a date of the calendar
// (1900-2100, 1-12, 1 to the month's length), or kNone.  Fields are given
// as year, month, day of the start or of the end.
FormField FirstBadDateField(TypedNumber year, TypedNumber month, TypedNumber day, bool end = false);

// ---- schedule dialog -----------------------------------------------------------
struct ScheduleForm {
    TypedNumber year, month, day;
    TypedNumber hour, minute;  // both empty: no time of day
    bool term = false;
    TypedNumber end_year, end_month, end_day;
    std::string category, text;  // the text's lines end in CR LF
};
// A new schedule starts on the calendar's current date at the next full hour
// of `now_hour`, ends on its start date; an edited one shows its record: its
// date, its time (empty fields for none), its end date and term box for a
// term schedule (hour and minute 0).
ScheduleForm NewScheduleForm(const CalendarDate &current, int now_hour);
ScheduleForm ScheduleFormFor(const PimScheduleRecord &record);
// Confirming: start date ("請設定日期"), then with the term box the end date
// ("請設定期限", "設定的期限日期比開始日期早" without moving the focus), else the
// time ("請設定時間").
std::optional<FormError> CheckScheduleForm(const ScheduleForm &form);
// The record of a form that passed its check: repeat kind 0.
PimScheduleRecord ScheduleFromForm(const ScheduleForm &form);

// ---- to-do dialog -----------------------------------------------------------------
constexpr int kNoticeMin = 1, kNoticeMax = 100;
struct ToDoForm {
    TypedNumber year, month, day;
    TypedNumber notice;
    bool finished = false;
    std::string text;
};
ToDoForm NewToDoForm(const CalendarDate &today);
ToDoForm ToDoFormFor(const PimToDoRecord &record);
// The due date is checked like a schedule's start ("請設定日期").
std::optional<FormError> CheckToDoForm(const ToDoForm &form);
// The record of a form that passed its check.  The notice is clamped into
// 1-100.  A new to-do (base null) is unfinished with spare 0; an edited one
// keeps its slot and spare.
PimToDoRecord ToDoFromForm(const ToDoForm &form, const PimToDoRecord *base);

// ---- card dialog ---------------------------------------------------------------------
struct CardForm {
    std::string surname, given_name, surname_reading, given_name_reading;
    std::string sex;         // "男", "女", or empty: the card keeps its value
    std::string blood_type;  // "A", "B", "AB", "O", or empty for 不知道
    TypedNumber birth_year, birth_month, birth_day;
    std::string phone, fax, postal_code, address, email, home_page;
    // The company dialog's nine fields.
    std::string company, department, job_title, company_phone, company_fax, company_postal_code,
        company_address, company_email, company_home_page;
};
CardForm CardFormFor(const PimAddressCard &card);
// Confirm is offered while some name or reading is filled.
bool CardFormNamed(const CardForm &form);
// A birthday, once any of its fields is given, must be a date of the
// calendar not after today (packed), else "請正確輸入日期".
std::optional<FormError> CheckCardForm(const CardForm &form, int32_t today);
// The card a confirmed form makes of `base` (the edited card, or an empty
// one): the fields the dialog holds are replaced, the readings normalised;
// everything else (id, mobile phone, spare) stays.
PimAddressCard CardFromForm(const CardForm &form, const PimAddressCard &base);

// ---- her words --------------------------------------------------------------------------
// What she says when a field is refused as it is typed, and when a launcher
// entry's file cannot be opened.
std::string NotBig5Words();
std::string TooLongWords();
std::string MissingFileWords(std::string_view path);
// A record that went away while its dialog was open.
std::string GoneWords();

}  // namespace pemi::pim
