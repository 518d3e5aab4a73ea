/* The fixed-layout records of the PIM library.  They cross the library's
 * boundary by pointer; the caller owns every buffer and the library copies in
 * and out.  Texts are Big5 byte strings, NUL-terminated, in fixed fields whose
 * sizes include the terminator.
 *
 * Packed date: year * 10000 + month * 100 + day (repeating anniversaries keep
 * year 0); an end date of 0 means "no end date".  Packed time: hour * 100 +
 * minute, -1 for "no time of day".  The layouts below are checked field by
 * field at the end of this header; they must never change. */
#ifndef PEMI_PIM_RECORDS_H
#define PEMI_PIM_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Repeat kinds of schedule records (the anniversaries of the Memori exports). */
enum PimRepeatKind {
    PIM_REPEAT_NONE = 0,
    PIM_REPEAT_YEARLY = 1,  /* start = month * 100 + day, notice in days   */
    PIM_REPEAT_MONTHLY = 2, /* start = day of month, notice in days         */
    PIM_REPEAT_WEEKLY = 3,  /* start = weekday 0-6 (0 = Sunday), days       */
    PIM_REPEAT_DAILY = 4    /* start = 0, notice in minutes                 */
};

/* A category name as the category exports exchange it. */
typedef char PimCategoryName[80];

/* A stored schedule: timed schedules, term schedules and anniversaries share
 * one list. */
typedef struct PimScheduleRecord {
    int32_t slot;      /* index in the schedule list, set when added */
    int32_t start;     /* packed start date (year 0 for anniversaries) */
    int32_t end;       /* packed end date of a term schedule, else 0 */
    int32_t time;      /* packed time, -1 for term and date-only records */
    int32_t repeat;    /* PimRepeatKind */
    int32_t notice;    /* advance notice; 0 when repeat is 0 */
    char category[80]; /* "紀念日" for anniversaries */
    char text[256];    /* may hold CR LF line breaks */
} PimScheduleRecord;

/* The unpacked schedule the exports return and accept. */
typedef struct PimScheduleInfo {
    int32_t slot;
    int32_t start_year, start_month, start_day;
    int32_t hour, minute; /* no time of day unpacks to hour 0, minute -1 */
    int32_t end_year, end_month, end_day; /* 0/0/0 without an end date */
    int32_t repeat, notice;
    char category[80];
    char text[256];
} PimScheduleInfo;

/* An address card, stored and exchanged in the same form. */
typedef struct PimAddressCard {
    int32_t id;
    char surname[40];
    char given_name[40];
    char surname_reading[40];
    char given_name_reading[40];
    char postal_code[20];
    char phone[40];
    char fax[40];
    char mobile[40];
    char address[200];
    char email[100];
    char home_page[200];
    char spare[10];
    char birthday[20]; /* "y/m/d" or empty */
    char blood_type[10];
    char sex[4]; /* "男", "女" or empty */
    char company[200];
    char department[80];
    char job_title[80];
    char company_postal_code[20];
    char company_address[200];
    char company_phone[40];
    char company_fax[40];
    char company_email[100];
    char company_home_page[200];
} PimAddressCard;

/* A stored to-do. */
typedef struct PimToDoRecord {
    int32_t slot;
    int32_t due;      /* packed date */
    int32_t notice;   /* days before the due date from which it is announced */
    int32_t finished; /* 0 or 1 */
    int32_t spare;    /* kept and returned unchanged */
    char text[256];
} PimToDoRecord;

/* The unpacked to-do the exports return and accept. */
typedef struct PimToDoInfo {
    int32_t slot;
    int32_t due_year, due_month, due_day;
    int32_t notice;
    int32_t finished;
    int32_t spare;
    char text[256];
} PimToDoInfo;

/* A launcher entry, stored and exchanged in the same form. */
typedef struct PimLaunchItem {
    char name[256];    /* the label shown */
    int32_t show_file; /* nonzero: the list shows the file name after the label */
    char path[256];    /* the file, program, folder or document to open */
} PimLaunchItem;

#ifdef __cplusplus
}
#define PEMI_PIM_ASSERT(cond, what) static_assert(cond, what)
#else
#define PEMI_PIM_ASSERT(cond, what) _Static_assert(cond, what)
#endif

PEMI_PIM_ASSERT(sizeof(PimCategoryName) == 80, "category name");

PEMI_PIM_ASSERT(sizeof(PimScheduleRecord) == 360, "PimScheduleRecord size");
PEMI_PIM_ASSERT(offsetof(PimScheduleRecord, slot) == 0, "PimScheduleRecord.slot");
PEMI_PIM_ASSERT(offsetof(PimScheduleRecord, start) == 4, "PimScheduleRecord.start");
PEMI_PIM_ASSERT(offsetof(PimScheduleRecord, end) == 8, "PimScheduleRecord.end");
PEMI_PIM_ASSERT(offsetof(PimScheduleRecord, time) == 12, "PimScheduleRecord.time");
PEMI_PIM_ASSERT(offsetof(PimScheduleRecord, repeat) == 16, "PimScheduleRecord.repeat");
PEMI_PIM_ASSERT(offsetof(PimScheduleRecord, notice) == 20, "PimScheduleRecord.notice");
PEMI_PIM_ASSERT(offsetof(PimScheduleRecord, category) == 24, "PimScheduleRecord.category");
PEMI_PIM_ASSERT(offsetof(PimScheduleRecord, text) == 104, "PimScheduleRecord.text");

PEMI_PIM_ASSERT(sizeof(PimScheduleInfo) == 380, "PimScheduleInfo size");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, slot) == 0, "PimScheduleInfo.slot");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, start_year) == 4, "PimScheduleInfo.start_year");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, start_month) == 8, "PimScheduleInfo.start_month");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, start_day) == 12, "PimScheduleInfo.start_day");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, hour) == 16, "PimScheduleInfo.hour");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, minute) == 20, "PimScheduleInfo.minute");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, end_year) == 24, "PimScheduleInfo.end_year");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, end_month) == 28, "PimScheduleInfo.end_month");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, end_day) == 32, "PimScheduleInfo.end_day");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, repeat) == 36, "PimScheduleInfo.repeat");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, notice) == 40, "PimScheduleInfo.notice");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, category) == 44, "PimScheduleInfo.category");
PEMI_PIM_ASSERT(offsetof(PimScheduleInfo, text) == 124, "PimScheduleInfo.text");

PEMI_PIM_ASSERT(sizeof(PimAddressCard) == 1808, "PimAddressCard size");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, id) == 0, "PimAddressCard.id");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, surname) == 4, "PimAddressCard.surname");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, given_name) == 44, "PimAddressCard.given_name");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, surname_reading) == 84, "PimAddressCard.surname_reading");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, given_name_reading) == 124, "PimAddressCard.given_name_reading");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, postal_code) == 164, "PimAddressCard.postal_code");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, phone) == 184, "PimAddressCard.phone");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, fax) == 224, "PimAddressCard.fax");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, mobile) == 264, "PimAddressCard.mobile");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, address) == 304, "PimAddressCard.address");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, email) == 504, "PimAddressCard.email");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, home_page) == 604, "PimAddressCard.home_page");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, spare) == 804, "PimAddressCard.spare");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, birthday) == 814, "PimAddressCard.birthday");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, blood_type) == 834, "PimAddressCard.blood_type");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, sex) == 844, "PimAddressCard.sex");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, company) == 848, "PimAddressCard.company");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, department) == 1048, "PimAddressCard.department");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, job_title) == 1128, "PimAddressCard.job_title");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, company_postal_code) == 1208, "PimAddressCard.company_postal_code");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, company_address) == 1228, "PimAddressCard.company_address");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, company_phone) == 1428, "PimAddressCard.company_phone");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, company_fax) == 1468, "PimAddressCard.company_fax");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, company_email) == 1508, "PimAddressCard.company_email");
PEMI_PIM_ASSERT(offsetof(PimAddressCard, company_home_page) == 1608, "PimAddressCard.company_home_page");

PEMI_PIM_ASSERT(sizeof(PimToDoRecord) == 276, "PimToDoRecord size");
PEMI_PIM_ASSERT(offsetof(PimToDoRecord, slot) == 0, "PimToDoRecord.slot");
PEMI_PIM_ASSERT(offsetof(PimToDoRecord, due) == 4, "PimToDoRecord.due");
PEMI_PIM_ASSERT(offsetof(PimToDoRecord, notice) == 8, "PimToDoRecord.notice");
PEMI_PIM_ASSERT(offsetof(PimToDoRecord, finished) == 12, "PimToDoRecord.finished");
PEMI_PIM_ASSERT(offsetof(PimToDoRecord, spare) == 16, "PimToDoRecord.spare");
PEMI_PIM_ASSERT(offsetof(PimToDoRecord, text) == 20, "PimToDoRecord.text");

PEMI_PIM_ASSERT(sizeof(PimToDoInfo) == 284, "PimToDoInfo size");
PEMI_PIM_ASSERT(offsetof(PimToDoInfo, slot) == 0, "PimToDoInfo.slot");
PEMI_PIM_ASSERT(offsetof(PimToDoInfo, due_year) == 4, "PimToDoInfo.due_year");
PEMI_PIM_ASSERT(offsetof(PimToDoInfo, due_month) == 8, "PimToDoInfo.due_month");
PEMI_PIM_ASSERT(offsetof(PimToDoInfo, due_day) == 12, "PimToDoInfo.due_day");
PEMI_PIM_ASSERT(offsetof(PimToDoInfo, notice) == 16, "PimToDoInfo.notice");
PEMI_PIM_ASSERT(offsetof(PimToDoInfo, finished) == 20, "PimToDoInfo.finished");
PEMI_PIM_ASSERT(offsetof(PimToDoInfo, spare) == 24, "PimToDoInfo.spare");
PEMI_PIM_ASSERT(offsetof(PimToDoInfo, text) == 28, "PimToDoInfo.text");

PEMI_PIM_ASSERT(sizeof(PimLaunchItem) == 516, "PimLaunchItem size");
PEMI_PIM_ASSERT(offsetof(PimLaunchItem, name) == 0, "PimLaunchItem.name");
PEMI_PIM_ASSERT(offsetof(PimLaunchItem, show_file) == 256, "PimLaunchItem.show_file");
PEMI_PIM_ASSERT(offsetof(PimLaunchItem, path) == 260, "PimLaunchItem.path");

#undef PEMI_PIM_ASSERT

#endif /* PEMI_PIM_RECORDS_H */
