#include "pim_views.h"

#include <algorithm>
#include <cstdio>

#include "pemi/big5.h"
#include "pim_date.h"
#include "pim_text.h"

namespace pemi::pim {
namespace {

std::string Format(const char *format, auto... args) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, format, args...);
    return std::string(buf, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
}

// "category:text" or "text" when the category is empty.
std::string CategoryAndText(const PimScheduleRecord &r) {
    std::string out(FieldText(r.category));
    if (!out.empty()) out += ':';
    out.append(FieldText(r.text));
    return out;
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); i += CharLength(out, i))
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    return out;
}

}  // namespace

void ReplacePositive(CalendarDate &date, int year, int month, int day) {
    if (year > 0) date.year = year;
    if (month > 0) date.month = month;
    if (day > 0) date.day = day;
}

void ClampForMonthView(CalendarDate &date) {
    date.year = std::clamp(date.year, 1900, 2100);
    date.month = std::clamp(date.month, 1, 12);
}

void ClampForDayView(CalendarDate &date) {
    ClampForMonthView(date);
    date.day = std::clamp(date.day, 1, DaysInMonth(date.year, date.month));
}

void DayLists::Rebuild(const PimStore &store, const CalendarDate &date) {
    bool was_timed = false;
    const int selected = SelectedSlot(&was_timed);
    timed_.clear();
    terms_.clear();
    const int32_t d = PackDate(date.year, date.month, date.day);
    std::vector<std::pair<int32_t, ListLine>> terms;
    for (int slot = 0; slot < store.ScheduleSlotsUsed(); ++slot) {
        const PimScheduleRecord *r = store.Schedule(slot);
        if (!r) continue;
        if (r->start == d && r->end == 0) {
            timed_.push_back({Format("%02d:%02d\t", TimeHour(r->time), TimeMinute(r->time)) + CategoryAndText(*r) +
                                  Format("\t%d", slot),
                              slot});
        } else if (r->end != 0 && r->start <= d && d <= r->end) {
            std::string text = Format("%d/%d/%d-%d/%d/%d\t", DateYear(r->start), DateMonth(r->start),
                                      DateDay(r->start), DateYear(r->end), DateMonth(r->end), DateDay(r->end)) +
                               CategoryAndText(*r) + Format("\t%d", slot);
            terms.push_back({r->start, {std::move(text), slot}});
        }
    }
    std::stable_sort(timed_.begin(), timed_.end(),
                     [](const ListLine &a, const ListLine &b) { return a.text < b.text; });
    std::stable_sort(terms.begin(), terms.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &t : terms) terms_.push_back(std::move(t.second));
    sel_timed_ = sel_terms_ = -1;
    if (selected < 0) return;
    const auto &list = was_timed ? timed_ : terms_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].slot == selected) (was_timed ? sel_timed_ : sel_terms_) = static_cast<int>(i);
}

void DayLists::SelectTimedRow(int row) {
    sel_timed_ = row >= 0 && row < static_cast<int>(timed_.size()) ? row : -1;
    sel_terms_ = -1;
}

void DayLists::SelectTermRow(int row) {
    sel_terms_ = row >= 0 && row < static_cast<int>(terms_.size()) ? row : -1;
    sel_timed_ = -1;
}

bool DayLists::SelectSlot(int slot) {
    for (size_t i = 0; i < timed_.size(); ++i) {
        if (timed_[i].slot == slot) {
            SelectTimedRow(static_cast<int>(i));
            return true;
        }
    }
    for (size_t i = 0; i < terms_.size(); ++i) {
        if (terms_[i].slot == slot) {
            SelectTermRow(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

int DayLists::SelectedSlot(bool *in_timed) const {
    if (in_timed) *in_timed = sel_timed_ >= 0;
    if (sel_timed_ >= 0) return timed_[sel_timed_].slot;
    if (sel_terms_ >= 0) return terms_[sel_terms_].slot;
    return -1;
}

ToDoUrgency UrgencyOf(const ToDoLine &line, int32_t today) {
    if (line.finished) return ToDoUrgency::kFinished;
    if (line.due == today) return ToDoUrgency::kToday;
    return line.due < today ? ToDoUrgency::kOverdue : ToDoUrgency::kLater;
}

void ToDoList::Rebuild(const PimStore &store) {
    lines_.clear();
    for (int slot = 0; slot < store.ToDoSlotsUsed(); ++slot) {
        const PimToDoRecord *r = store.ToDo(slot);
        if (!r) continue;
        ToDoLine line;
        line.text = Format("%d/%d/%d\t", DateYear(r->due), DateMonth(r->due), DateDay(r->due)) +
                    std::string(FieldText(r->text)) + Format("\t%d", slot);
        line.slot = slot;
        line.due = r->due;
        line.finished = r->finished != 0;
        lines_.push_back(std::move(line));
    }
    std::stable_sort(lines_.begin(), lines_.end(), [](const ToDoLine &a, const ToDoLine &b) { return a.due < b.due; });
    if (selected_slot_ >= 0 && !store.ToDo(selected_slot_)) selected_slot_ = -1;
}

int ToDoList::SelectedRow() const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].slot == selected_slot_) return static_cast<int>(i);
    return -1;
}

void ToDoList::SelectRow(int row) {
    selected_slot_ = row >= 0 && row < static_cast<int>(lines_.size()) ? lines_[row].slot : -1;
}

std::string LaunchLabel(const PimLaunchItem &item) {
    std::string name(FieldText(item.name));
    if (!item.show_file) return name;
    const std::string_view path = FieldText(item.path);
    size_t start = 0;
    for (size_t i = 0; i < path.size(); i += CharLength(path, i))
        if (path[i] == '/' || path[i] == '\\') start = i + 1;
    const std::string file = LowerAscii(path.substr(start));
    return name + " (" + file + ")";
}

}  // namespace pemi::pim
