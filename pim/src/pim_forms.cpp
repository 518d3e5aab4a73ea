/*
 * Turns records of the schedule, to-do and card lists into the typed values their dialogs edit,
 * checks those values on confirm, and turns them back into records. Each dialog has a filling
 * function (New...Form or ...FormFor), a Check...Form that names the first bad field, and a
 * ...FromForm that packs the form again. Numbers are optionals, empty for a blank field; dates
 * travel packed as int32 and are split by DateYear, DateMonth and DateDay. The ...FromForm
 * functions dereference those optionals without testing them, so they need a form that passed its
 * check.
 */
#include "pim_forms.h"

#include <algorithm>
#include <cstdio>

#include "pemi/big5.h"
#include "pim_date.h"
#include "pim_store.h"
#include "pim_text.h"

namespace pemi::pim {
namespace {

// An empty field is never in range, so a blank field fails every range check.
bool InRange(TypedNumber v, int lo, int hi) { return v && *v >= lo && *v <= hi; }

std::string Text(std::string_view field) { return std::string(field); }

void SetDate(TypedNumber &year, TypedNumber &month, TypedNumber &day, int32_t packed) {
    year = DateYear(packed);
    month = DateMonth(packed);
    day = DateDay(packed);
}

}  // namespace

TypedNumber ParseTypedNumber(std::string_view digits) {
    // Capping at nine digits keeps n at most 999,999,999, which fits an int without overflow;
    // "0123" gives 123, "" and "12a" give empty.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

FormField FirstBadDateField(TypedNumber year, TypedNumber month, TypedNumber day, bool end) {
    // The order matters: the day is checked only once year and month are known good, because
    // DaysInMonth dereferences them. Month 13 gives kMonth, or kEndMonth when end is set.
    if (!InRange(year, kCalendarFirstYear, kCalendarLastYear)) return end ? FormField::kEndYear : FormField::kYear;
    if (!InRange(month, 1, 12)) return end ? FormField::kEndMonth : FormField::kMonth;
    if (!InRange(day, 1, DaysInMonth(*year, *month))) return end ? FormField::kEndDay : FormField::kDay;
    return FormField::kNone;
}

// ---- schedule dialog ---------------------------------------------------------------

ScheduleForm NewScheduleForm(const CalendarDate &current, int now_hour) {
    ScheduleForm f;
    f.year = f.end_year = current.year;
    f.month = f.end_month = current.month;
    f.day = f.end_day = current.day;
    // The next full hour, held at 23 late in the day: now_hour 9 gives 10:00, and 23 stays 23.
    f.hour = std::min(now_hour + 1, 23);
    f.minute = 0;
    return f;
}

ScheduleForm ScheduleFormFor(const PimScheduleRecord &r) {
    ScheduleForm f;
    SetDate(f.year, f.month, f.day, r.start);
    // An end of 0 marks a schedule without a term.
    f.term = r.end != 0;
    // Without a term the end fields show the start date, so ticking the term box starts from a
    // valid end.
    SetDate(f.end_year, f.end_month, f.end_day, f.term ? r.end : r.start);
    if (f.term) {
        f.hour = f.minute = 0;
    } else if (r.time >= 0) {
        f.hour = TimeHour(r.time);
        f.minute = TimeMinute(r.time);
    }
    f.category = Text(FieldText(r.category));
    f.text = Text(FieldText(r.text));
    return f;
}

std::optional<FormError> CheckScheduleForm(const ScheduleForm &f) {
    if (FormField bad = FirstBadDateField(f.year, f.month, f.day); bad != FormField::kNone)
        return FormError{Big5("請設定日期"), bad};
    if (f.term) {
        if (FormField bad = FirstBadDateField(f.end_year, f.end_month, f.end_day, true); bad != FormField::kNone)
            return FormError{Big5("請設定期限"), bad};
        // Relies on packed dates comparing like the dates they pack.
        if (PackDate(*f.end_year, *f.end_month, *f.end_day) < PackDate(*f.year, *f.month, *f.day))
            return FormError{Big5("設定的期限日期比開始日期早"), FormField::kNone};
        return std::nullopt;
    }
    // Only both empty means no time; with just one filled, the empty one fails InRange below.
    if (!f.hour && !f.minute) return std::nullopt;  // no time of day
    if (!InRange(f.hour, 0, 23)) return FormError{Big5("請設定時間"), FormField::kHour};
    if (!InRange(f.minute, 0, 59)) return FormError{Big5("請設定時間"), FormField::kMinute};
    return std::nullopt;
}

PimScheduleRecord ScheduleFromForm(const ScheduleForm &f) {
    const int32_t start = PackDate(*f.year, *f.month, *f.day);
    const int32_t end = f.term ? PackDate(*f.end_year, *f.end_month, *f.end_day) : 0;
    // The minute is dereferenced only when the hour is set, and then the check has ensured it is
    // too.
    const int32_t time = f.term || !f.hour ? -1 : PackTime(*f.hour, *f.minute);
    return MakeSchedule(start, end, time, f.category, f.text);
}

// ---- to-do dialog ---------------------------------------------------------------------

ToDoForm NewToDoForm(const CalendarDate &today) {
    ToDoForm f;
    f.year = today.year;
    f.month = today.month;
    f.day = today.day;
    // A new to-do starts at the smallest notice.
    f.notice = kNoticeMin;
    return f;
}

ToDoForm ToDoFormFor(const PimToDoRecord &r) {
    ToDoForm f;
    SetDate(f.year, f.month, f.day, r.due);
    // A stored notice outside 1-100 is shown clamped: 0 shows as 1, 250 as 100.
    f.notice = std::clamp(r.notice, kNoticeMin, kNoticeMax);
    f.finished = r.finished != 0;
    f.text = Text(FieldText(r.text));
    return f;
}

std::optional<FormError> CheckToDoForm(const ToDoForm &f) {
    if (FormField bad = FirstBadDateField(f.year, f.month, f.day); bad != FormField::kNone)
        return FormError{Big5("請設定日期"), bad};
    return std::nullopt;
}

PimToDoRecord ToDoFromForm(const ToDoForm &f, const PimToDoRecord *base) {
    // Copying the base keeps every field the form does not set.
    PimToDoRecord r = base ? *base : PimToDoRecord{};
    r.due = PackDate(*f.year, *f.month, *f.day);
    // An empty notice becomes 1.
    r.notice = std::clamp(f.notice.value_or(kNoticeMin), kNoticeMin, kNoticeMax);
    // A new to-do is unfinished even when the box was ticked.
    r.finished = base && f.finished ? 1 : 0;
    CopyField(r.text, f.text);
    return r;
}

// ---- card dialog -----------------------------------------------------------------------

CardForm CardFormFor(const PimAddressCard &c) {
    CardForm f;
    f.surname = Text(FieldText(c.surname));
    f.given_name = Text(FieldText(c.given_name));
    f.surname_reading = Text(FieldText(c.surname_reading));
    f.given_name_reading = Text(FieldText(c.given_name_reading));
    f.sex = Text(FieldText(c.sex));
    f.blood_type = Text(FieldText(c.blood_type));
    int y = 0, m = 0, d = 0;
    const std::string birthday(FieldText(c.birthday));
    // The birthday fields are filled only when three numbers parse, as in "1990/5/3"; otherwise
    // they stay empty.
    if (std::sscanf(birthday.c_str(), "%d/%d/%d", &y, &m, &d) == 3) {
        f.birth_year = y;
        f.birth_month = m;
        f.birth_day = d;
    }
    f.phone = Text(FieldText(c.phone));
    f.fax = Text(FieldText(c.fax));
    f.postal_code = Text(FieldText(c.postal_code));
    f.address = Text(FieldText(c.address));
    f.email = Text(FieldText(c.email));
    f.home_page = Text(FieldText(c.home_page));
    f.company = Text(FieldText(c.company));
    f.department = Text(FieldText(c.department));
    f.job_title = Text(FieldText(c.job_title));
    f.company_phone = Text(FieldText(c.company_phone));
    f.company_fax = Text(FieldText(c.company_fax));
    f.company_postal_code = Text(FieldText(c.company_postal_code));
    f.company_address = Text(FieldText(c.company_address));
    f.company_email = Text(FieldText(c.company_email));
    f.company_home_page = Text(FieldText(c.company_home_page));
    return f;
}

bool CardFormNamed(const CardForm &f) {
    return !f.surname.empty() || !f.given_name.empty() || !f.surname_reading.empty() ||
           !f.given_name_reading.empty();
}

std::optional<FormError> CheckCardForm(const CardForm &f, int32_t today) {
    // With all three fields blank there is no birthday to check; with any one given, the other
    // blanks fail FirstBadDateField.
    if (!f.birth_year && !f.birth_month && !f.birth_day) return std::nullopt;
    // The short-circuit keeps PackDate from dereferencing a field that was left blank.
    if (FirstBadDateField(f.birth_year, f.birth_month, f.birth_day) != FormField::kNone ||
        PackDate(*f.birth_year, *f.birth_month, *f.birth_day) > today)
        return FormError{Big5("請正確輸入日期"), FormField::kNone};
    return std::nullopt;
}

PimAddressCard CardFromForm(const CardForm &f, const PimAddressCard &base) {
    PimAddressCard c = base;
    CopyField(c.surname, f.surname);
    CopyField(c.given_name, f.given_name);
    CopyField(c.surname_reading, NormaliseReading(f.surname_reading));
    CopyField(c.given_name_reading, NormaliseReading(f.given_name_reading));
    // An empty sex keeps the card's value, while an empty blood type clears it.
    if (!f.sex.empty()) CopyField(c.sex, f.sex);
    CopyField(c.blood_type, f.blood_type);
    std::string birthday;
    // A form that passed its check has all three fields or none; with none, the empty string
    // clears the stored birthday.
    if (f.birth_year && f.birth_month && f.birth_day) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%d/%d/%d", *f.birth_year, *f.birth_month, *f.birth_day);
        birthday = buf;
    }
    CopyField(c.birthday, birthday);
    CopyField(c.phone, f.phone);
    CopyField(c.fax, f.fax);
    CopyField(c.postal_code, f.postal_code);
    CopyField(c.address, f.address);
    CopyField(c.email, f.email);
    CopyField(c.home_page, f.home_page);
    CopyField(c.company, f.company);
    CopyField(c.department, f.department);
    CopyField(c.job_title, f.job_title);
    CopyField(c.company_phone, f.company_phone);
    CopyField(c.company_fax, f.company_fax);
    CopyField(c.company_postal_code, f.company_postal_code);
    CopyField(c.company_address, f.company_address);
    CopyField(c.company_email, f.company_email);
    CopyField(c.company_home_page, f.company_home_page);
    return c;
}

// ---- her words ----------------------------------------------------------------------------

std::string NotBig5Words() { return Big5("這個字我寫不出來耶……換個說法好嗎？"); }

std::string TooLongWords() { return Big5("太長了，寫不下啦……短一點好嗎？"); }

std::string GoneWords() { return Big5("咦？這筆資料已經不在了……沒辦法存回去喔。"); }

std::string MissingFileWords(std::string_view path) {
    size_t start = 0;
    // Stepping by CharLength keeps a '\\' that is the second byte of a double-byte character from
    // being taken for a separator. For "C:\\Apps\\x.exe", start ends after the last '\\', leaving
    // "x.exe".
    for (size_t i = 0; i < path.size(); i += CharLength(path, i))
        if (path[i] == '/' || path[i] == '\\') start = i + 1;
    return Big5("找不到這個檔案：") + std::string(path.substr(start));
}

}  // namespace pemi::pim
