/*
 * Parses the event table into one flat vector of nodes that index each other as a tree (parent,
 * first and last child, previous and next sibling), and keeps one seen-mark string per topic in
 * the registry store. Answers are stored as siblings right after their line under the subject, not
 * as its children, so the walkers skip or collect runs of Answer nodes. Each line gets a place in
 * its topic's marks that its answers share. Parse must run before ReadMarks, which only fills
 * marks that Parse has sized.
 */
#include "text/event_table.h"

#include <array>

#include "character/settings.h"
#include "pemi/registry.h"
#include "text/text_resources.h"

namespace pemi {

// The new id is the current size; links are set before the push_back at the end, so the references
// into nodes_ taken here stay valid until then. A topic is its own topic and is chained after the
// previous topic.
int CEventTable::Add(EventNode node, int parent) {
    const int id = static_cast<int>(nodes_.size());
    node.parent = parent;
    if (parent >= 0) {
        EventNode &p = nodes_[static_cast<size_t>(parent)];
        node.prev = p.lastChild;
        if (p.lastChild >= 0) nodes_[static_cast<size_t>(p.lastChild)].next = id;
        else p.firstChild = id;
        p.lastChild = id;
        node.topic = p.topic;
    } else {
        node.topic = id;
        if (!topics_.empty()) {
            node.prev = topics_.back();
            nodes_[static_cast<size_t>(topics_.back())].next = id;
        }
        topics_.push_back(id);
    }
    nodes_.push_back(std::move(node));
    return id;
}

void CEventTable::Parse(std::string_view bytes) {
    nodes_.clear();
    topics_.clear();
    loaded_ = true;
    std::string text(bytes);
    // Ensures the last row ends with a line break like the others.
    text += "\r\n";
    FieldRows rows(text);
    std::string_view row;
    int last = -1;  // the node the previous row made
    while (rows.Next(&row)) {
        // Column 0, 1 or 2 decides topic, subject or line, checked in that order; columns 4 and 5
        // together make an answer.
        const std::array<std::string_view, 15> f = RowFields<15>(row);
        EventNode n;
        n.code = f[3];
        n.mood = f[6];
        n.friendship = f[7];
        n.required = f[9];
        n.setFlag = f[10];
        n.setFlag2 = f[11];
        n.required2 = f[12];
        n.expression = f[13];
        n.cont = f[14];
        if (!f[0].empty()) {
            n.kind = EventKind::Topic;
            n.text = f[0];
            last = Add(std::move(n), -1);
        } else if (!f[1].empty()) {
            // A subject before any topic is dropped; last becomes -1 so a following answer is
            // dropped too.
            if (topics_.empty()) {
                last = -1;
                continue;
            }
            n.kind = EventKind::Subject;
            n.text = f[1];
            last = Add(std::move(n), topics_.back());
        } else if (!f[2].empty()) {
            // A line goes under the last subject of the last topic, and is dropped when that topic
            // has no subject yet.
            const int subject = topics_.empty() ? -1 : Node(topics_.back()).lastChild;
            if (subject < 0) {
                last = -1;
                continue;
            }
            n.kind = EventKind::Line;
            n.text = f[2];
            EventNode &topic = nodes_[static_cast<size_t>(topics_.back())];
            // The index counts lines across the whole topic: subjects A with two lines and B with
            // one give B's line index 2 and the topic marks "000".
            n.seenIndex = topic.lineCount++;
            ++nodes_[static_cast<size_t>(subject)].lineCount;
            last = Add(std::move(n), subject);
        } else if (!f[4].empty() && !f[5].empty()) {
            // After a line it is answer 1, after answer n answer n + 1; a
            // fourth answer (and an answer without its line) is left out.
            if (last < 0) continue;
            // Example: line L, then three answer rows give answers 1, 2, 3; a fourth row finds
            // answer 3 before it, number stays 0 and it is skipped.
            EventNode &before = nodes_[static_cast<size_t>(last)];
            int number = 0;
            if (before.kind == EventKind::Line) number = 1;
            else if (before.kind == EventKind::Answer && before.answer < 3) number = before.answer + 1;
            if (number == 0) continue;
            // Later answers walk back over the answers before them to find their line.
            const int line = number == 1 ? last : LineOfAnswer(last);
            nodes_[static_cast<size_t>(line)].kind = EventKind::LineWithAnswers;
            n.kind = EventKind::Answer;
            n.answer = number;
            n.text = f[4];
            n.reply = f[5];
            n.seenIndex = Node(line).seenIndex;
            // Added under the subject, so the answer lands as the next sibling after the line or
            // its previous answer.
            last = Add(std::move(n), Node(line).parent);
        }
        // Other rows are designers' notes: the node before stays the last.
    }
    // Marks are sized only here, one '0' per line of the topic.
    for (int t : topics_) nodes_[static_cast<size_t>(t)].marks.assign(static_cast<size_t>(Node(t).lineCount), '0');
}

int CEventTable::LineOfAnswer(int answer) const {
    int n = answer;
    while (n >= 0 && Node(n).kind == EventKind::Answer) n = Node(n).prev;
    return n;
}

void CEventTable::ReadMarks() {
    for (int t : topics_) {
        EventNode &topic = nodes_[static_cast<size_t>(t)];
        // Without a registry every topic reads as all unseen.
        const std::string stored = registry_ ? registry_->Read(settings::kEvent, topic.text) : std::string();
        // The length of marks never changes: a shorter stored value leaves the rest unseen, extra
        // characters are ignored.
        for (size_t i = 0; i < topic.marks.size(); ++i) topic.marks[i] = i < stored.size() && stored[i] == '1' ? '1' : '0';
    }
}

void CEventTable::WriteMarks(int topic) {
    if (registry_ && topic >= 0) registry_->WriteString(settings::kEvent, Node(topic).text, Node(topic).marks);
}

int CEventTable::FindTopic(std::string_view name) const {
    for (int t : topics_)
        if (Node(t).text == name) return t;
    return -1;
}

int CEventTable::FindSubject(int topic, std::string_view name) const {
    for (int s = FirstSubject(topic); s >= 0; s = Node(s).next)
        if (Node(s).text == name) return s;
    return -1;
}

int CEventTable::FirstLine(int subject) const { return subject < 0 ? -1 : Node(subject).firstChild; }

int CEventTable::NextLine(int line) const {
    int n = Node(line).next;
    while (n >= 0 && Node(n).kind == EventKind::Answer) n = Node(n).next;
    return n;
}

std::vector<int> CEventTable::Answers(int line) const {
    std::vector<int> out;
    for (int n = Node(line).next; n >= 0 && Node(n).kind == EventKind::Answer; n = Node(n).next) out.push_back(n);
    return out;
}

int CEventTable::LastOfLine(int line) const {
    int last = line;
    for (int n = Node(line).next; n >= 0 && Node(n).kind == EventKind::Answer; n = Node(n).next) last = n;
    return last;
}

bool CEventTable::Seen(int line) const {
    const EventNode &n = Node(line);
    // The line's seenIndex picks its character in the topic's marks.
    return Node(n.topic).marks[static_cast<size_t>(n.seenIndex)] == '1';
}

void CEventTable::MarkSeen(int line, bool seen) {
    const EventNode &n = Node(line);
    // Answers share the line's seenIndex, so a line and its answers are marked together; the whole
    // topic string is written on every call.
    nodes_[static_cast<size_t>(n.topic)].marks[static_cast<size_t>(n.seenIndex)] = seen ? '1' : '0';
    WriteMarks(n.topic);
}

void CEventTable::MarkTopicUnseen(int topic, bool write) {
    std::string &marks = nodes_[static_cast<size_t>(topic)].marks;
    marks.assign(marks.size(), '0');
    if (write) WriteMarks(topic);
}

void CEventTable::MarkSubjectUnseen(int subject, bool write) {
    const int topic = Node(subject).topic;
    // Only this subject's lines are reset; other subjects of the same topic keep their marks.
    for (int l = FirstLine(subject); l >= 0; l = NextLine(l))
        nodes_[static_cast<size_t>(topic)].marks[static_cast<size_t>(Node(l).seenIndex)] = '0';
    if (write) WriteMarks(topic);
}

std::vector<int> CEventTable::UnseenLines(int subject) const {
    std::vector<int> out;
    for (int l = FirstLine(subject); l >= 0; l = NextLine(l))
        if (!Seen(l)) out.push_back(l);
    return out;
}

}  // namespace pemi
