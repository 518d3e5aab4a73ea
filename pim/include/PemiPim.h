/* The PIM library's exported interface: 65 functions exported by name, with
 * the ordinals they have always had kept in PimOrdinal.  Every export takes
 * and returns 32-bit integers (or nothing) and passes records by pointer; the
 * caller owns every buffer.  Apart from the four date functions every export
 * answers 0 (GetPimSelectLaunch: -1) and does nothing while the library is
 * not open.  All calls happen on the host's user-interface thread.
 *
 * The library talks back to its host window through one message (OpenPim's
 * fourth argument), with one of the PimNotice codes as the word parameter.
 * docs/pim.md describes every export, the notices and the data file. */
#ifndef PEMI_PIM_H
#define PEMI_PIM_H

#include "PemiPimRecords.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Ordinals of the exports. */
enum PimOrdinal {
    PimOrd_OpenPim = 1,
    PimOrd_ClosePim = 2,
    PimOrd_RedrawPim = 3,
    PimOrd_PimGetDayCount = 4,
    PimOrd_HidePim = 5,
    PimOrd_PimDaysCount = 6,
    PimOrd_PimTodayCount = 7,
    PimOrd_PimDayofWeek = 8,
    PimOrd_ShowPimCalendar = 10,
    PimOrd_HidePimCalendar = 11,
    PimOrd_IsPimCalendar = 12,
    PimOrd_IsPimCalendarMonth = 13,
    PimOrd_NewPimScadule = 14,
    PimOrd_AppendPimSchedule = 15,
    PimOrd_AppendPimTermSchedule = 16,
    PimOrd_GetPimCurSel = 17,
    PimOrd_GetPimCurSchadule = 18,
    PimOrd_DeletePimSchadule = 19,
    PimOrd_EditPimSchadule = 20,
    PimOrd_GetPimCategoryList = 21,
    PimOrd_SetPimCategoryList = 22,
    PimOrd_SearchPimSchadule = 23,
    PimOrd_SearchPimScheduleTerm = 24,
    PimOrd_SearchPimScheduleDate = 25,
    PimOrd_ShowPimIDSchedule = 26,
    PimOrd_ReplacePimSchadule = 27,
    PimOrd_GetPimMemoriCount = 30,
    PimOrd_GetPimMemori = 31,
    PimOrd_AppendPimMemori = 32,
    PimOrd_ReplacePimMemori = 33,
    PimOrd_DeletePimMemori = 34,
    PimOrd_GetPimMemoriCall = 35,
    PimOrd_GetPimMemoriCallDay = 36,
    PimOrd_ShowPimAddress = 50,
    PimOrd_HidePimAddress = 51,
    PimOrd_IsPimAddress = 52,
    PimOrd_NewPimAddress = 53,
    PimOrd_SearchPimAddress = 54,
    PimOrd_ShowPimIDAddress = 55,
    PimOrd_AppendPimAddress = 56,
    PimOrd_GetPimSellectAddress = 57,
    PimOrd_ReplacePimAddress = 58,
    PimOrd_DeletePimAddress = 59,
    PimOrd_GetPimAddressCount = 60,
    PimOrd_GetPimAddressWomanCount = 61,
    PimOrd_ShowPimToDo = 70,
    PimOrd_HidePimToDo = 71,
    PimOrd_IsPimToDo = 72,
    PimOrd_NewPimToDo = 73,
    PimOrd_GetPimToDoList = 74,
    PimOrd_AppendPimToDo = 75,
    PimOrd_GetPimSelectToDo = 76,
    PimOrd_DeletePimToDo = 77,
    PimOrd_ReplacePimToDo = 78,
    PimOrd_FinishPimToDo = 79,
    PimOrd_ShowPimLaunchar = 90,
    PimOrd_HidePimLaunchar = 91,
    PimOrd_IsPimLaunchar = 92,
    PimOrd_AppendPimLaunchar = 93,
    PimOrd_GetPimSelectLaunch = 94,
    PimOrd_DeletePimLaunchar = 95,
    PimOrd_ReplacePimLaunchar = 96,
    PimOrd_MovePimLaunchar = 97,
    PimOrd_GetPimLauncharCount = 98,
    PimOrd_ExecPimLaunchar = 99
};

/* Number of exports. */
enum { PIM_EXPORT_COUNT = 65 };

/* Notice codes: the word parameter of the host's notification message. */
enum PimNotice {
    PIM_NOTICE_SHOWN = 101,        /* posted; 1 a window was shown, 0 the panel was hidden */
    PIM_NOTICE_PICKED = 102,       /* posted; the calendar's selection changed */
    PIM_NOTICE_ASK_COMMAND = 103,  /* sent; nonzero answer: the host runs the command */
    PIM_NOTICE_RUN_COMMAND = 104,  /* posted; the action code below */
    PIM_NOTICE_PANEL = 105,        /* sent; 1 nothing, 2 calendar, 3 address, 4 to-do, 5 launcher */
    PIM_NOTICE_PAINTED = 977,      /* posted; a window finished repainting */
    PIM_NOTICE_TODAY = 990,        /* sent; answer: today's day number */
    PIM_NOTICE_SAY = 992,          /* sent; long parameter: a Big5 text for the character */
    PIM_NOTICE_MINUTE = 997        /* sent; answer: minute of the day 0-1439 */
};

/* Contents of the panel announced with PIM_NOTICE_PANEL. */
enum PimPanelContent {
    PIM_PANEL_NONE = 1,
    PIM_PANEL_CALENDAR = 2,
    PIM_PANEL_ADDRESS = 3,
    PIM_PANEL_TODO = 4,
    PIM_PANEL_LAUNCHER = 5
};

/* Action codes posted with PIM_NOTICE_RUN_COMMAND. */
enum PimAction {
    PIM_ACTION_EDIT_CARD = 1,
    PIM_ACTION_NEW_CARD = 2,
    PIM_ACTION_DELETE_CARD = 3,
    PIM_ACTION_NEW_SCHEDULE = 10,
    PIM_ACTION_DELETE_SCHEDULE = 11,
    PIM_ACTION_EDIT_SCHEDULE = 12,
    PIM_ACTION_NEW_TODO = 20,
    PIM_ACTION_DELETE_TODO = 21,
    PIM_ACTION_EDIT_TODO = 22,
    PIM_ACTION_DELETE_LAUNCH = 30
};

/* Life cycle and panel.  host_window is the host's QWidget *. */
int OpenPim(void *host_window, int x, int y, int message);
void ClosePim(void);
void RedrawPim(void);
int HidePim(void);

/* Date arithmetic (work whether the library is open or not). */
int PimGetDayCount(int year, int month);
int PimDaysCount(int year, int month, int day);
int PimTodayCount(void);
int PimDayofWeek(int year, int month, int day);

/* Calendar and schedules. */
int ShowPimCalendar(int view, int year, int month, int day);
int HidePimCalendar(void);
int IsPimCalendar(void);
int IsPimCalendarMonth(void);
int NewPimScadule(void);
int AppendPimSchedule(int year, int month, int day, int hour, int minute, const char *category, const char *text);
int AppendPimTermSchedule(int start_year, int start_month, int start_day, int end_year, int end_month, int end_day,
                          const char *category, const char *text);
int GetPimCurSel(int *year, int *month, int *day);
int GetPimCurSchadule(PimScheduleInfo *info);
int DeletePimSchadule(int slot);
int EditPimSchadule(int slot);
int GetPimCategoryList(PimCategoryName *names, int capacity);
int SetPimCategoryList(const PimCategoryName *names, int count);
int SearchPimSchadule(const char *text_keyword, const char *category_keyword, PimScheduleInfo *results,
                      int capacity);
int SearchPimScheduleTerm(int start_year, int start_month, int start_day, int end_year, int end_month, int end_day,
                          PimScheduleInfo *results, int capacity);
int SearchPimScheduleDate(int year, int month, int day, PimScheduleInfo *results, int capacity);
int ShowPimIDSchedule(int slot);
int ReplacePimSchadule(const PimScheduleInfo *info);

/* Anniversaries: schedule records with a repeat kind, counted by ordinal. */
int GetPimMemoriCount(void);
int GetPimMemori(PimScheduleInfo *info, int ordinal);
int AppendPimMemori(int month, int day, int hour, int minute, const char *text, int repeat, int notice);
int ReplacePimMemori(int slot, int month, int day, int hour, int minute, const char *text, int repeat, int notice);
int DeletePimMemori(int slot);
int GetPimMemoriCall(int *ordinals, int *days, int capacity, int year, int month, int day);
int GetPimMemoriCallDay(int *ordinals, int *minutes, int capacity, int unused1, int unused2);

/* Address book. */
int ShowPimAddress(void);
int HidePimAddress(void);
int IsPimAddress(void);
int NewPimAddress(void);
int SearchPimAddress(const char *keyword, PimAddressCard *results, int capacity);
int ShowPimIDAddress(int id);
int AppendPimAddress(PimAddressCard *card);
int GetPimSellectAddress(PimAddressCard *card);
int ReplacePimAddress(const PimAddressCard *card);
int DeletePimAddress(int id);
int GetPimAddressCount(void);
int GetPimAddressWomanCount(void);

/* To-do list. */
int ShowPimToDo(void);
int HidePimToDo(void);
int IsPimToDo(void);
int NewPimToDo(void);
int GetPimToDoList(int year, int month, int day, PimToDoInfo *results, int capacity);
int AppendPimToDo(int year, int month, int day, int notice, const char *text);
int GetPimSelectToDo(PimToDoInfo *info);
int DeletePimToDo(int slot);
int ReplacePimToDo(const PimToDoInfo *info);
int FinishPimToDo(int slot);

/* Launcher. */
int ShowPimLaunchar(void);
int HidePimLaunchar(void);
int IsPimLaunchar(void);
int AppendPimLaunchar(const PimLaunchItem *item);
int GetPimSelectLaunch(PimLaunchItem *item);
int DeletePimLaunchar(int position);
int ReplacePimLaunchar(int position, const PimLaunchItem *item);
int MovePimLaunchar(int a, int b);
int GetPimLauncharCount(void);
int ExecPimLaunchar(int position);

#ifdef __cplusplus
}
#endif

#endif /* PEMI_PIM_H */
