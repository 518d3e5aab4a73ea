// The event table: what she tells when the user clicks her or an object of
// her room (TEXT_EVENT).  Built into a tree — topics (the objects, and her
// own topics), their subjects, and each subject's lines with the answers
// that follow a line — and the seen marks of every topic's lines ("0"/"1"
// per line, kept in "Event"/<topic>).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pemi {

class CRegistryStore;

enum class EventKind { Topic, Subject, Line, LineWithAnswers, Answer };

struct EventNode {
    EventKind kind = EventKind::Topic;
    int answer = 0;          // answers: 1, 2 or 3
    std::string text;        // topic or subject name, line or answer text
    std::string reply;       // answers: her reply
    std::string code;        // column 3: set when the subject has been told
    std::string mood, friendship;  // columns 6 and 7
    std::string required;    // column 9
    std::string setFlag;     // column 10
    std::string setFlag2;    // column 11
    std::string required2;   // column 12
    std::string expression;  // column 13
    std::string cont;        // column 14: "+" goes straight on to the next line
    int parent = -1, firstChild = -1, lastChild = -1, next = -1, prev = -1;
    int topic = -1;          // the topic the node belongs to (itself for topics)
    int seenIndex = -1;      // lines and answers: the line's place in the topic's marks
    int lineCount = 0;       // topics and subjects: their lines
    std::string marks;       // topics: "0"/"1" for each line, in table order

    bool IsLine() const { return kind == EventKind::Line || kind == EventKind::LineWithAnswers; }
};

class CEventTable {
public:
    explicit CEventTable(CRegistryStore *registry = nullptr) : registry_(registry) {}

    // Builds the tree from table bytes; every mark starts unseen.  Rows the
    // tree has no place for (before any topic or subject, an answer without
    // a line, a fourth answer) are left out.
    void Parse(std::string_view bytes);
    bool Loaded() const { return loaded_; }

    // Reads every topic's marks: "1" is a seen line, anything else (and a
    // missing value or character) unseen.
    void ReadMarks();
    // Writes a topic's marks.
    void WriteMarks(int topic);

    int Size() const { return static_cast<int>(nodes_.size()); }
    const EventNode &Node(int i) const { return nodes_[static_cast<size_t>(i)]; }
    const std::vector<int> &Topics() const { return topics_; }
    // -1 when there is none.
    int FindTopic(std::string_view name) const;
    int FindSubject(int topic, std::string_view name) const;
    int FirstSubject(int topic) const { return topic < 0 ? -1 : Node(topic).firstChild; }
    // The first line of a subject, and the line after a line (answers passed
    // over); -1 at the end of the subject.
    int FirstLine(int subject) const;
    int NextLine(int line) const;
    // The answers after a line (none, or 1 to 3).
    std::vector<int> Answers(int line) const;
    // The last node that belongs to a line: its last answer, or itself.
    int LastOfLine(int line) const;

    bool Seen(int line) const;
    // Marks a line seen (or not) and writes its topic's marks.
    void MarkSeen(int line, bool seen = true);
    // Every line of a topic (or of a subject) unseen; written when `write`.
    void MarkTopicUnseen(int topic, bool write);
    void MarkSubjectUnseen(int subject, bool write);
    // The unseen lines of a subject, in table order.
    std::vector<int> UnseenLines(int subject) const;

private:
    int Add(EventNode node, int parent);
    int LineOfAnswer(int answer) const;

    CRegistryStore *registry_;
    std::vector<EventNode> nodes_;
    std::vector<int> topics_;
    bool loaded_ = false;
};

}  // namespace pemi
