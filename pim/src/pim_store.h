// The PIM library's personal data in memory: the schedule list (timed
// schedules, term schedules and anniversaries), the schedule categories, the
// address cards, the to-dos and the launcher entries, with the operations the
// exports and the windows perform on them.  No file access and no windows
// here: PimFile turns a store into the data file and back, the exports add
// the host and the panel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PemiPimRecords.h"

namespace pemi::pim {

// A schedule record from its fields (texts as CopyRecordText makes them).
PimScheduleRecord MakeSchedule(int32_t start, int32_t end, int32_t time, std::string_view category,
                               std::string_view text, int repeat = 0, int notice = 0);

// Capacities.  The schedule and to-do lists hand out slot indices that stay
// valid for the whole run: a deleted slot is emptied, never reused, so a
// caller holding a slot number never reaches a different record.  Once 1000
// slots have been handed out in a run, further appends are refused (answer
// 0); the next start reads the file back into slots 0, 1, 2, ... and the room
// is there again.  The address list holds 1000 cards, the launcher 15
// entries; an append beyond that is refused as well.
constexpr int kScheduleSlots = 1000;
constexpr int kToDoSlots = 1000;
constexpr int kCardCapacity = 1000;
constexpr int kLaunchCapacity = 15;
constexpr int kCategoryCapacity = 12;
constexpr size_t kCategoryBytes = 80;

// The category every anniversary carries.
extern const char *const kAnniversaryCategory;  // "紀念日" in Big5

// Default categories: the writer and the category queries fill these into an
// empty list; a file whose category line yields nothing gets the reading
// set, which differs in its third name ("遊玩" for "遊戲").
std::vector<std::string> DefaultCategories();
std::vector<std::string> DefaultCategoriesOnRead();

// Conversions between stored and exchanged forms.
PimScheduleInfo ToInfo(const PimScheduleRecord &record);
PimScheduleRecord FromInfo(const PimScheduleInfo &info);
PimToDoInfo ToInfo(const PimToDoRecord &record);

// One reported anniversary: its ordinal and the value the host reads (days
// before for GetPimMemoriCall, minutes before for GetPimMemoriCallDay).
struct MemoriCall {
    int ordinal;
    int value;
};

// One day view line.  The text is what the calendar lists; slot identifies
// the record.
class PimStore {
public:
    PimStore();

    void Clear();

    // ---- schedules ----------------------------------------------------
    // Slots handed out so far in this run (used or emptied).
    int ScheduleSlotsUsed() const { return static_cast<int>(schedules_.size()); }
    // The record in a slot, or null for an emptied slot or one out of range.
    const PimScheduleRecord *Schedule(int slot) const;
    // Records are stored in the form the data file keeps: texts as
    // CopyRecordText makes them, an anniversary's start without its year and
    // without an end, no notice without a repeat kind, no time of day in a
    // term schedule.  A record that even then would not come back from the
    // file (ScheduleSurvivesFile) is refused, so that nothing accepted
    // vanishes at the next start.
    //
    // Appends at the next slot; the record's slot field is set.  Returns the
    // slot, or -1 when all slots of the run are used or the record is refused.
    int AppendSchedule(PimScheduleRecord record);
    // Overwrites a used slot (the slot field is kept); false when the slot is
    // empty or out of range, or the record is refused.
    bool ReplaceSchedule(int slot, PimScheduleRecord record);
    bool DeleteSchedule(int slot);

    // Schedules whose text holds text_keyword and whose category holds
    // category_keyword (an empty keyword does not restrict; both empty finds
    // nothing), compared in upper case, in slot order up to capacity, then
    // sorted by start date and time.
    std::vector<PimScheduleInfo> SearchText(std::string_view text_keyword, std::string_view category_keyword,
                                            int capacity) const;
    // Schedules in the packed date range a..b (b below a is raised to a):
    // a term schedule when it lies wholly inside a range of several days, or
    // runs through a single-day range; any other record when its start lies
    // in the range.  Slot order, unsorted, repeat kind and notice 0.
    std::vector<PimScheduleInfo> SearchTerm(int32_t a, int32_t b, int capacity) const;

    // ---- anniversaries (records with a repeat kind, by ordinal) ----------
    int MemoriCount() const;
    // Slot of the n-th anniversary, or -1.
    int MemoriSlot(int ordinal) const;
    // Anniversaries to announce on year/month/day, up to capacity.
    std::vector<MemoriCall> MemoriCalls(int year, int month, int day, int capacity) const;
    // Daily anniversaries to announce at minute of the day `minute`.
    std::vector<MemoriCall> MemoriCallsAtMinute(int minute, int capacity) const;

    // ---- categories ------------------------------------------------------
    const std::vector<std::string> &Categories() const { return categories_; }
    // Adds a name (cut to 79 bytes); a name already present replaces itself.
    // False for an empty name or a 13th distinct name.
    bool AddCategory(std::string_view name);
    void FillDefaultCategoriesIfEmpty();
    // Renames the one category that the new list changes (see the .cpp) in
    // every schedule, then replaces the list with the first 12 names.
    // Returns true when some schedule changed.
    bool SetCategories(const std::vector<std::string> &names);

    // ---- address cards (always sorted) ------------------------------------
    int CardCount() const { return static_cast<int>(cards_.size()); }
    const PimAddressCard &Card(int position) const { return cards_[position]; }
    int CardPosition(int id) const;  // -1 when no card has that id
    // Cards are stored as CleanCard makes them.  Inserts a card with a fresh
    // id (written into *card) and re-sorts; returns the card's position, or
    // -1 when the list is full or the card holds no text at all.
    int InsertCard(PimAddressCard *card);
    // Overwrites the card with the same id and re-sorts; returns its new
    // position, or -1 when no card has that id or the new card holds no text.
    int ReplaceCard(const PimAddressCard &card);
    bool DeleteCard(int id);
    int WomanCount() const;
    // Cards whose name, reading, phone, fax, mobile, address, company,
    // e-mail or home page holds the keyword (all normalised like readings).
    std::vector<PimAddressCard> SearchCards(std::string_view keyword, int capacity) const;
    // Used by the file reader: appends without sorting, id = file order.
    bool AppendLoadedCard(const PimAddressCard &card);
    void SortCards();

    // ---- to-dos -------------------------------------------------------------
    int ToDoSlotsUsed() const { return static_cast<int>(todos_.size()); }
    const PimToDoRecord *ToDo(int slot) const;
    // Texts as CopyRecordText makes them, the finished flag 0 or 1.
    int AppendToDo(PimToDoRecord record);  // slot or -1
    bool ReplaceToDo(int slot, const PimToDoRecord &record);  // keeps the slot field
    bool DeleteToDo(int slot);
    bool FinishToDo(int slot);

    // ---- launcher --------------------------------------------------------------
    int LaunchCount() const { return static_cast<int>(launch_.size()); }
    const PimLaunchItem &Launch(int position) const { return launch_[position]; }
    bool AppendLaunch(const PimLaunchItem &item);
    bool ReplaceLaunch(int position, const PimLaunchItem &item);
    bool DeleteLaunch(int position);
    bool MoveLaunch(int a, int b);

private:
    int PlaceCard(const PimAddressCard &card, size_t position);

    std::vector<std::optional<PimScheduleRecord>> schedules_;
    std::vector<std::string> categories_;
    std::vector<PimAddressCard> cards_;
    int next_card_id_ = 0;
    std::vector<std::optional<PimToDoRecord>> todos_;
    std::vector<PimLaunchItem> launch_;
};

// A launcher entry's label for a nameless entry: the path's file name
// without folder and extension; when that is empty the file name, and when
// that is empty too the whole path.  Both '/' and '\' end a folder.
std::string LaunchNameFromPath(std::string_view path);

// The 24 text fields of a card in the order of their tokens in the data file
// (surname, given name, the two readings, phone, fax, mobile, address,
// company, e-mail, home page, spare, postal code, sex, birthday, blood type,
// department, job title, company postal code, address, phone, fax, e-mail,
// home page).
struct CardField {
    size_t offset, size;
};
const std::array<CardField, 24> &CardFieldsInFileOrder();

// A card with every field in the form the data file keeps (CopyRecordText,
// single-line), whatever the caller's buffer held.
PimAddressCard CleanCard(const PimAddressCard &card);

// Whether a card holds no text in any field.
bool CardIsEmpty(const PimAddressCard &card);

// Card order: surname reading, given-name reading, surname, given name, each
// by byte comparison.
bool CardLess(const PimAddressCard &a, const PimAddressCard &b);

}  // namespace pemi::pim
