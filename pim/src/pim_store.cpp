#include "pim_store.h"

#include <algorithm>
#include <cstring>

#include "pemi/big5.h"
#include "pim_date.h"
#include "pim_file.h"
#include "pim_text.h"

namespace pemi::pim {

PimScheduleRecord MakeSchedule(int32_t start, int32_t end, int32_t time, std::string_view category,
                               std::string_view text, int repeat, int notice) {
    PimScheduleRecord r{};
    r.start = start;
    r.end = end;
    r.time = time;
    r.repeat = repeat;
    r.notice = notice;
    CopyRecordText(r.category, category, false);
    CopyRecordText(r.text, text, true);
    return r;
}

namespace {

// Big5 bytes of the fixed names (the sources are UTF-8).
constexpr char kAnniversaryBig5[] = "\xAC\xF6\xA9\xC0\xA4\xE9";  // 紀念日
constexpr char kWork[] = "\xA4\x75\xA7\x40";                     // 工作
constexpr char kDate[] = "\xAC\xF9\xB7\x7C";                     // 約會
constexpr char kGames[] = "\xB9\x43\xC0\xB8";                    // 遊戲
constexpr char kPlay[] = "\xB9\x43\xAA\xB1";                     // 遊玩
constexpr char kStudy[] = "\xB0\xE1\xAE\xD1";                    // 唸書
constexpr char kLeisure[] = "\xA5\xF0\xB6\xA2";                  // 休閒
constexpr char kWoman[] = "\xA4\x6B";                            // 女

bool ByStartThenTime(const PimScheduleInfo &a, const PimScheduleInfo &b) {
    const int ka[] = {a.start_year, a.start_month, a.start_day, a.hour, a.minute};
    const int kb[] = {b.start_year, b.start_month, b.start_day, b.hour, b.minute};
    return std::lexicographical_compare(std::begin(ka), std::end(ka), std::begin(kb), std::end(kb));
}

int CompareField(std::string_view a, std::string_view b) { return a.compare(b); }

// A schedule in the form the data file keeps (texts as CopyRecordText makes
// them; an anniversary's start without a year and without an end; no notice
// without a repeat kind; no time of day in a term schedule).  False when even
// that form would not come back from the file.
bool NormaliseSchedule(PimScheduleRecord *r) {
    CopyRecordText(r->category, FieldText(r->category), false);
    CopyRecordText(r->text, FieldText(r->text), true);
    if (r->repeat != PIM_REPEAT_NONE) {
        r->start = DateMonth(r->start) * 100 + DateDay(r->start);
        r->end = 0;
    } else {
        r->notice = 0;
        if (r->end != 0) r->time = -1;
    }
    return ScheduleSurvivesFile(*r);
}

void NormaliseToDo(PimToDoRecord *r) {
    CopyRecordText(r->text, FieldText(r->text), true);
    r->finished = r->finished ? 1 : 0;
}

}  // namespace

const char *const kAnniversaryCategory = kAnniversaryBig5;

std::vector<std::string> DefaultCategories() { return {kWork, kDate, kGames, kStudy, kLeisure}; }
std::vector<std::string> DefaultCategoriesOnRead() { return {kWork, kDate, kPlay, kStudy, kLeisure}; }

PimScheduleInfo ToInfo(const PimScheduleRecord &r) {
    PimScheduleInfo info{};
    info.slot = r.slot;
    info.start_year = DateYear(r.start);
    info.start_month = DateMonth(r.start);
    info.start_day = DateDay(r.start);
    info.hour = TimeHour(r.time);
    info.minute = TimeMinute(r.time);
    info.end_year = DateYear(r.end);
    info.end_month = DateMonth(r.end);
    info.end_day = DateDay(r.end);
    info.repeat = r.repeat;
    info.notice = r.notice;
    std::memcpy(info.category, r.category, sizeof info.category);
    std::memcpy(info.text, r.text, sizeof info.text);
    return info;
}

PimScheduleRecord FromInfo(const PimScheduleInfo &info) {
    PimScheduleRecord r{};
    r.slot = info.slot;
    r.start = PackDate(info.start_year, info.start_month, info.start_day);
    r.end = PackDate(info.end_year, info.end_month, info.end_day);
    r.time = PackTime(info.hour, info.minute);
    r.repeat = info.repeat;
    r.notice = info.notice;
    CopyRecordText(r.category, FieldText(info.category), false);
    CopyRecordText(r.text, FieldText(info.text), true);
    return r;
}

PimToDoInfo ToInfo(const PimToDoRecord &r) {
    PimToDoInfo info{};
    info.slot = r.slot;
    info.due_year = DateYear(r.due);
    info.due_month = DateMonth(r.due);
    info.due_day = DateDay(r.due);
    info.notice = r.notice;
    info.finished = r.finished;
    info.spare = r.spare;
    std::memcpy(info.text, r.text, sizeof info.text);
    return info;
}

PimStore::PimStore() { Clear(); }

void PimStore::Clear() {
    schedules_.clear();
    schedules_.reserve(kScheduleSlots);
    categories_.clear();
    cards_.clear();
    cards_.reserve(kCardCapacity);
    next_card_id_ = 0;
    todos_.clear();
    todos_.reserve(kToDoSlots);
    launch_.clear();
}

// ---- schedules ------------------------------------------------------------

const PimScheduleRecord *PimStore::Schedule(int slot) const {
    if (slot < 0 || slot >= ScheduleSlotsUsed() || !schedules_[slot]) return nullptr;
    return &*schedules_[slot];
}

int PimStore::AppendSchedule(PimScheduleRecord record) {
    if (ScheduleSlotsUsed() >= kScheduleSlots || !NormaliseSchedule(&record)) return -1;
    record.slot = ScheduleSlotsUsed();
    schedules_.emplace_back(record);
    return record.slot;
}

bool PimStore::ReplaceSchedule(int slot, PimScheduleRecord record) {
    if (!Schedule(slot) || !NormaliseSchedule(&record)) return false;
    record.slot = slot;
    schedules_[slot] = record;
    return true;
}

bool PimStore::DeleteSchedule(int slot) {
    if (!Schedule(slot)) return false;
    schedules_[slot].reset();
    return true;
}

std::vector<PimScheduleInfo> PimStore::SearchText(std::string_view text_keyword, std::string_view category_keyword,
                                                  int capacity) const {
    std::vector<PimScheduleInfo> found;
    const std::string text_key = FoldUpper(text_keyword);
    const std::string category_key = FoldUpper(category_keyword);
    if ((text_key.empty() && category_key.empty()) || capacity <= 0) return found;
    for (const auto &slot : schedules_) {
        if (static_cast<int>(found.size()) >= capacity) break;
        if (!slot) continue;
        if (!text_key.empty() && !ContainsText(FoldUpper(FieldText(slot->text)), text_key)) continue;
        if (!category_key.empty() && !ContainsText(FoldUpper(FieldText(slot->category)), category_key)) continue;
        found.push_back(ToInfo(*slot));
    }
    std::stable_sort(found.begin(), found.end(), ByStartThenTime);
    return found;
}

std::vector<PimScheduleInfo> PimStore::SearchTerm(int32_t a, int32_t b, int capacity) const {
    std::vector<PimScheduleInfo> found;
    if (b < a) b = a;
    const bool single_day = a == b;
    for (const auto &slot : schedules_) {
        if (static_cast<int>(found.size()) >= capacity) break;
        if (!slot) continue;
        const int32_t s = slot->start, e = slot->end;
        bool match;
        if (e > s) match = single_day ? (s <= a && a <= e) : (a <= s && e <= b);
        else match = a <= s && s <= b;
        if (!match) continue;
        PimScheduleInfo info = ToInfo(*slot);
        info.repeat = 0;
        info.notice = 0;
        found.push_back(info);
    }
    return found;
}

// ---- anniversaries --------------------------------------------------------

int PimStore::MemoriCount() const {
    int n = 0;
    for (const auto &slot : schedules_)
        if (slot && slot->repeat != PIM_REPEAT_NONE) ++n;
    return n;
}

int PimStore::MemoriSlot(int ordinal) const {
    if (ordinal < 0) return -1;
    int n = 0;
    for (const auto &slot : schedules_) {
        if (!slot || slot->repeat == PIM_REPEAT_NONE) continue;
        if (n++ == ordinal) return slot->slot;
    }
    return -1;
}

// Yearly anniversaries report the count of days before, except on the day
// one calendar month before the anniversary (the same day of the previous
// month, or that month's last day when it is shorter), where they report 31:
// the host speaks its "one month before" line for that value.  The count on
// that day is 28 to 31, never 1 or 7, so the day-before and week-before
// reports are untouched.  On any other day whose count happens to be 31 (29
// January for 1 March) nothing is reported, so that "one month before" is
// said once.  Like the count itself, it is only reported within the notice.
std::vector<MemoriCall> PimStore::MemoriCalls(int year, int month, int day, int capacity) const {
    std::vector<MemoriCall> calls;
    const int today = DaysCount(year, month, day);
    int ordinal = -1;
    for (const auto &slot : schedules_) {
        if (static_cast<int>(calls.size()) >= capacity) break;
        if (!slot || slot->repeat == PIM_REPEAT_NONE) continue;
        ++ordinal;
        const PimScheduleRecord &r = *slot;
        switch (r.repeat) {
            case PIM_REPEAT_YEARLY: {
                const int am = DateMonth(r.start), ad = DateDay(r.start);
                if (r.start == PackDate(0, month, day)) {
                    calls.push_back({ordinal, 0});
                    break;
                }
                int ay = year;
                int x = DaysCount(ay, am, ad);
                if (x < today) x = DaysCount(++ay, am, ad);
                const int e = x - today;
                if (e > r.notice) break;
                const int pm = am == 1 ? 12 : am - 1, py = am == 1 ? ay - 1 : ay;
                const int pd = std::min(ad, DaysInMonth(py, pm));
                const bool month_before = am >= 1 && am <= 12 && py == year && pm == month && pd == day;
                if (month_before) calls.push_back({ordinal, 31});
                else if (e != 31) calls.push_back({ordinal, e});
                break;
            }
            case PIM_REPEAT_MONTHLY: {
                const int r_day = r.start;
                if (r_day > DaysInMonth(year, month)) break;
                if (r_day == day) {
                    calls.push_back({ordinal, 0});
                    break;
                }
                int x = DaysCount(year, month, r_day);
                if (x < today) x = month >= 12 ? DaysCount(year + 1, 1, r_day) : DaysCount(year, month + 1, r_day);
                const int e = x - today;
                if (e <= r.notice) calls.push_back({ordinal, e});
                break;
            }
            case PIM_REPEAT_WEEKLY: {
                const int target = r.start;
                const int w = DayOfWeek(year, month, day);
                if (w == target) {
                    calls.push_back({ordinal, 0});
                    break;
                }
                const int k = target - w + (target < w ? 7 : 0);
                if (k == 1) calls.push_back({ordinal, 1});
                else if (k < r.notice) calls.push_back({ordinal, k});
                break;
            }
            default:
                break;  // daily ones are announced by the minute
        }
    }
    return calls;
}

std::vector<MemoriCall> PimStore::MemoriCallsAtMinute(int minute, int capacity) const {
    std::vector<MemoriCall> calls;
    int ordinal = -1;
    for (const auto &slot : schedules_) {
        if (static_cast<int>(calls.size()) >= capacity) break;
        if (!slot || slot->repeat == PIM_REPEAT_NONE) continue;
        ++ordinal;
        if (slot->repeat != PIM_REPEAT_DAILY) continue;
        const int c = TimeHour(slot->time) * 60 + TimeMinute(slot->time);
        const int c2 = c < minute ? c + 1440 : c;
        if (minute == c) calls.push_back({ordinal, 0});
        else if (minute + slot->notice == c2) calls.push_back({ordinal, slot->notice});
    }
    return calls;
}

// ---- categories -------------------------------------------------------------

bool PimStore::AddCategory(std::string_view given) {
    char field[kCategoryBytes];
    CopyRecordText(field, given, false);
    const std::string_view name = FieldText(field);
    if (name.empty()) return false;
    for (std::string &existing : categories_) {
        if (existing == name) {
            existing.assign(name);
            return true;
        }
    }
    if (static_cast<int>(categories_.size()) >= kCategoryCapacity) return false;
    categories_.emplace_back(name);
    return true;
}

void PimStore::FillDefaultCategoriesIfEmpty() {
    if (categories_.empty()) categories_ = DefaultCategories();
}

// Renaming: when the new list is as long as the current one (taken sorted,
// with the defaults filled into an empty list), and exactly one current name
// is missing from the new list while exactly one new name is missing from
// the current list, that is a rename: every schedule in the old category
// moves to the new one.  Empty and repeated names are dropped from the new
// list first; they could not be stored anyway.
bool PimStore::SetCategories(const std::vector<std::string> &given) {
    std::vector<std::string> names;
    for (const std::string &g : given) {
        char field[kCategoryBytes];
        CopyRecordText(field, g, false);
        std::string name(FieldText(field));
        if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(std::move(name));
    }
    FillDefaultCategoriesIfEmpty();
    std::vector<std::string> current = categories_;
    std::sort(current.begin(), current.end());
    bool changed = false;
    if (names.size() == current.size()) {
        std::vector<const std::string *> gone, added;
        for (const std::string &c : current)
            if (std::find(names.begin(), names.end(), c) == names.end()) gone.push_back(&c);
        for (const std::string &n : names)
            if (std::find(current.begin(), current.end(), n) == current.end()) added.push_back(&n);
        if (gone.size() == 1 && added.size() == 1) {
            for (auto &slot : schedules_) {
                if (slot && FieldText(slot->category) == *gone[0]) {
                    CopyField(slot->category, *added[0]);
                    changed = true;
                }
            }
        }
    }
    if (names.size() > static_cast<size_t>(kCategoryCapacity)) names.resize(kCategoryCapacity);
    categories_ = std::move(names);
    return changed;
}

// ---- address cards ------------------------------------------------------------

const std::array<CardField, 24> &CardFieldsInFileOrder() {
#define PIM_CARD_FIELD(f) CardField{offsetof(PimAddressCard, f), sizeof(PimAddressCard::f)}
    static const std::array<CardField, 24> fields = {
        PIM_CARD_FIELD(surname),           PIM_CARD_FIELD(given_name),       PIM_CARD_FIELD(surname_reading),
        PIM_CARD_FIELD(given_name_reading), PIM_CARD_FIELD(phone),           PIM_CARD_FIELD(fax),
        PIM_CARD_FIELD(mobile),            PIM_CARD_FIELD(address),          PIM_CARD_FIELD(company),
        PIM_CARD_FIELD(email),             PIM_CARD_FIELD(home_page),        PIM_CARD_FIELD(spare),
        PIM_CARD_FIELD(postal_code),       PIM_CARD_FIELD(sex),              PIM_CARD_FIELD(birthday),
        PIM_CARD_FIELD(blood_type),        PIM_CARD_FIELD(department),       PIM_CARD_FIELD(job_title),
        PIM_CARD_FIELD(company_postal_code), PIM_CARD_FIELD(company_address), PIM_CARD_FIELD(company_phone),
        PIM_CARD_FIELD(company_fax),       PIM_CARD_FIELD(company_email),    PIM_CARD_FIELD(company_home_page),
    };
#undef PIM_CARD_FIELD
    return fields;
}

PimAddressCard CleanCard(const PimAddressCard &card) {
    PimAddressCard out{};
    out.id = card.id;
    const char *from = reinterpret_cast<const char *>(&card);
    char *to = reinterpret_cast<char *>(&out);
    for (const CardField &f : CardFieldsInFileOrder())
        CopyRecordText(to + f.offset, f.size, FieldText(from + f.offset, f.size), false);
    return out;
}

bool CardIsEmpty(const PimAddressCard &card) {
    const char *base = reinterpret_cast<const char *>(&card);
    for (const CardField &f : CardFieldsInFileOrder())
        if (base[f.offset] != '\0') return false;
    return true;
}

bool CardLess(const PimAddressCard &a, const PimAddressCard &b) {
    int c = CompareField(FieldText(a.surname_reading), FieldText(b.surname_reading));
    if (c == 0) c = CompareField(FieldText(a.given_name_reading), FieldText(b.given_name_reading));
    if (c == 0) c = CompareField(FieldText(a.surname), FieldText(b.surname));
    if (c == 0) c = CompareField(FieldText(a.given_name), FieldText(b.given_name));
    return c < 0;
}

int PimStore::CardPosition(int id) const {
    for (size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i].id == id) return static_cast<int>(i);
    return -1;
}

// Cards are large: the sort orders their positions, then moves each card
// into place once, following the cycles of the permutation.
void PimStore::SortCards() {
    const size_t n = cards_.size();
    std::vector<int> order(n);  // order[k]: the card that goes to position k
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return CardLess(cards_[a], cards_[b]); });
    for (size_t start = 0; start < n; ++start) {
        if (order[start] == static_cast<int>(start) || order[start] < 0) continue;
        const PimAddressCard held = cards_[start];
        size_t k = start;
        for (;;) {
            const size_t from = static_cast<size_t>(order[k]);
            order[k] = -1;
            if (from == start) {
                cards_[k] = held;
                break;
            }
            cards_[k] = cards_[from];
            k = from;
        }
    }
}

// Puts a card into the sorted list where a stable sort of the list with the
// card at `position` would put it: among cards that compare equal, those
// before `position` stay before it.
int PimStore::PlaceCard(const PimAddressCard &card, size_t position) {
    auto lo = std::lower_bound(cards_.begin(), cards_.end(), card, CardLess);
    auto hi = std::upper_bound(lo, cards_.end(), card, CardLess);
    const size_t at = std::clamp(position, static_cast<size_t>(lo - cards_.begin()),
                                 static_cast<size_t>(hi - cards_.begin()));
    cards_.insert(cards_.begin() + static_cast<std::ptrdiff_t>(at), card);
    return static_cast<int>(at);
}

// A new card's id is the number of cards, as it always was, unless a card
// still in the list has that id (after deletions) or it was given earlier in
// this run: then it is one more than the highest id given so far.  Ids stay
// unique and are never reused within a run, so an id the host still holds
// from a deleted card never reaches a different card.
int PimStore::InsertCard(PimAddressCard *card) {
    PimAddressCard clean = CleanCard(*card);
    if (CardCount() >= kCardCapacity || CardIsEmpty(clean)) return -1;
    int id = CardCount();
    if (id < next_card_id_) id = next_card_id_;
    card->id = clean.id = id;
    next_card_id_ = id + 1;
    return PlaceCard(clean, cards_.size());
}

bool PimStore::AppendLoadedCard(const PimAddressCard &card) {
    if (CardCount() >= kCardCapacity) return false;
    cards_.push_back(CleanCard(card));
    cards_.back().id = next_card_id_++;
    return true;
}

// A card emptied of every text is refused like a new one: the data file
// cannot hold it.
int PimStore::ReplaceCard(const PimAddressCard &card) {
    const int pos = CardPosition(card.id);
    const PimAddressCard clean = CleanCard(card);
    if (pos < 0 || CardIsEmpty(clean)) return -1;
    cards_.erase(cards_.begin() + pos);
    return PlaceCard(clean, static_cast<size_t>(pos));
}

bool PimStore::DeleteCard(int id) {
    const int pos = CardPosition(id);
    if (pos < 0) return false;
    cards_.erase(cards_.begin() + pos);
    return true;
}

int PimStore::WomanCount() const {
    int n = 0;
    for (const PimAddressCard &c : cards_)
        if (FieldText(c.sex) == kWoman) ++n;
    return n;
}

std::vector<PimAddressCard> PimStore::SearchCards(std::string_view keyword, int capacity) const {
    std::vector<PimAddressCard> found;
    const std::string key = NormaliseReading(keyword);
    if (capacity <= 0) return found;
    auto holds = [&](std::string_view field) { return ContainsText(NormaliseReading(field), key); };
    for (const PimAddressCard &c : cards_) {
        if (static_cast<int>(found.size()) >= capacity) break;
        const std::string name = std::string(FieldText(c.surname)) + std::string(FieldText(c.given_name));
        const std::string reading =
            std::string(FieldText(c.surname_reading)) + std::string(FieldText(c.given_name_reading));
        if (holds(name) || holds(reading) || holds(FieldText(c.phone)) || holds(FieldText(c.fax)) ||
            holds(FieldText(c.mobile)) || holds(FieldText(c.address)) || holds(FieldText(c.company)) ||
            holds(FieldText(c.email)) || holds(FieldText(c.home_page)))
            found.push_back(c);
    }
    return found;
}

// ---- to-dos -------------------------------------------------------------------

const PimToDoRecord *PimStore::ToDo(int slot) const {
    if (slot < 0 || slot >= ToDoSlotsUsed() || !todos_[slot]) return nullptr;
    return &*todos_[slot];
}

int PimStore::AppendToDo(PimToDoRecord record) {
    if (ToDoSlotsUsed() >= kToDoSlots) return -1;
    NormaliseToDo(&record);
    record.slot = ToDoSlotsUsed();
    todos_.emplace_back(record);
    return record.slot;
}

bool PimStore::ReplaceToDo(int slot, const PimToDoRecord &record) {
    if (!ToDo(slot)) return false;
    PimToDoRecord r = record;
    NormaliseToDo(&r);
    r.slot = slot;
    todos_[slot] = r;
    return true;
}

bool PimStore::DeleteToDo(int slot) {
    if (!ToDo(slot)) return false;
    todos_[slot].reset();
    return true;
}

bool PimStore::FinishToDo(int slot) {
    if (!ToDo(slot)) return false;
    todos_[slot]->finished = 1;
    return true;
}

// ---- launcher ------------------------------------------------------------------

std::string LaunchNameFromPath(std::string_view path) {
    // The last folder separator outside double-byte characters.
    size_t start = 0;
    for (size_t i = 0; i < path.size(); i += CharLength(path, i))
        if (path[i] == '/' || path[i] == '\\') start = i + 1;
    std::string_view file = path.substr(start);
    size_t dot = std::string_view::npos;
    for (size_t i = 0; i < file.size(); i += CharLength(file, i))
        if (file[i] == '.') dot = i;
    std::string_view stem = dot == std::string_view::npos ? file : file.substr(0, dot);
    if (!stem.empty()) return std::string(stem);
    if (!file.empty()) return std::string(file);
    return std::string(path);
}

// An entry must have a path: there is nothing to open without one, and the
// data file drops such entries.  A nameless entry is named after its path,
// as the reader of the data file names one, so that it can be written.
static bool NormaliseLaunch(const PimLaunchItem &in, PimLaunchItem *out) {
    PimLaunchItem clean{};
    CopyRecordText(clean.path, FieldText(in.path), false);
    const std::string_view path = FieldText(clean.path);
    if (path.empty()) return false;
    CopyRecordText(clean.name, FieldText(in.name), false);
    if (clean.name[0] == '\0') CopyRecordText(clean.name, LaunchNameFromPath(path), false);
    clean.show_file = in.show_file;
    *out = clean;
    return true;
}

bool PimStore::AppendLaunch(const PimLaunchItem &item) {
    PimLaunchItem entry;
    if (LaunchCount() >= kLaunchCapacity || !NormaliseLaunch(item, &entry)) return false;
    launch_.push_back(entry);
    return true;
}

bool PimStore::ReplaceLaunch(int position, const PimLaunchItem &item) {
    PimLaunchItem entry;
    if (position < 0 || position >= LaunchCount() || !NormaliseLaunch(item, &entry)) return false;
    launch_[position] = entry;
    return true;
}

bool PimStore::DeleteLaunch(int position) {
    if (position < 0 || position >= LaunchCount()) return false;
    launch_.erase(launch_.begin() + position);
    return true;
}

bool PimStore::MoveLaunch(int a, int b) {
    if (a < 0 || b < 0 || a >= LaunchCount() || b >= LaunchCount()) return false;
    if (a != b) std::swap(launch_[a], launch_[b]);
    return a != b;
}

}  // namespace pemi::pim
