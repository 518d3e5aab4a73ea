/*
 * Picks and says her event lines from the event table for three kinds of talk: about an object, to
 * her, and a draw among her own topics. A Click records, for one user click, which lines were
 * visited, which topics were restarted and whether anything was said, so each fallback in a talk
 * runs only while nothing has been said. Tell says one line and, while lines are skipped or marked
 * "+" to continue, fetches the next story line of the same topic. Effects go out through the
 * TalkSink, flags through CStoryFlags, and the progress of the W().pemi3 story stays in the
 * registry as a subject name and a count of lines said.
 */
#include "life/talk.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "character/settings.h"
#include "life/dialog_ids.h"
#include "pemi/big5.h"
#include "pemi/random.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"
#include "presentation/reactions.h"
#include "text/event_table.h"
#include "text/line_table.h"
#include "text/story_flags.h"
#include "text/text_resources.h"

namespace pemi {
namespace {

using namespace settings;

constexpr size_t kNone = std::string_view::npos;
// Caps the pool UnlockedLine draws from.
constexpr size_t kUnlockedMax = 100;  // lines of her remarks one draw picks from

// Big5 names compared byte for byte with the texts of the event table; built once on the first
// call to W().
struct Words {
    std::string pemi = Big5("蓓米"), album = Big5("相簿"), poster = Big5("海報"), doll = Big5("布偶"),
                desk = Big5("桌上");
    std::string pemi1 = Big5("蓓米１"), pemi2 = Big5("蓓米２"), pemi3 = Big5("蓓米３"), pemi4 = Big5("蓓米４"),
                pemi5 = Big5("蓓米５"), pemi6 = Big5("蓓米６");
    std::string stalling = Big5("的拖延戰術"), friendshipDegree = Big5("友好度"), mood = Big5("心情"),
                friendship = Big5("友好");
};

const Words &W() {
    static const Words w;
    return w;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool NamesFend(std::string_view names) {
    bool found = false;
    ForEachFlagName(names, [&found](std::string_view n) {
        // Only a name of exactly four characters counts, in any case: "FEND" does, "fend2" does
        // not.
        found = found || (n.size() == 4 && ::strncasecmp(n.data(), "fend", 4) == 0);
    });
    return found;
}

}  // namespace

CTalk::CTalk(CEventTable &table, CStoryFlags &flags, CRegistryStore &registry, RandomSource &random, TalkSink &sink)
    : table_(table), flags_(flags), registry_(registry), random_(random), sink_(sink) {}

// ------------------------------------------------------------ rules ----

bool CTalk::Passes(const std::string &required) const { return required.empty() || flags_.TestFlags(required); }

bool CTalk::IsSpecialSubject(int subject) const {
    const std::string &name = table_.Node(subject).text;
    // Any of these names marks where the story subjects of a topic end.
    return FindCharacters(name, W().stalling, 1) != kNone || StartsWith(name, "ALL") ||
           StartsWith(name, W().friendshipDegree);
}

void CTalk::ApplyCells(int node, bool forced) {
    const EventNode &n = table_.Node(node);
    const ConditionEffect mood = CellEffect(n.mood, true), friendship = CellEffect(n.friendship, true);
    if (mood.Any()) sink_.Mood(mood, forced);
    if (friendship.Any()) sink_.Friendship(friendship);
    // A reaction is shown only when the expression names one ReactionIndex knows.
    const int reaction = n.expression.empty() ? -1 : ReactionIndex(n.expression);
    if (reaction >= 0) sink_.ShowReaction(reaction);
}

bool CTalk::ParseProgress(std::string_view value, std::string *subject, int *said) {
    // Split at the last space, so a subject may hold spaces: "A B 12" gives subject "A B" and 12.
    const size_t space = value.rfind(' ');
    if (space == kNone || space == 0) return false;
    const std::string_view number = value.substr(space + 1);
    // Only 1-6 digits are accepted, which keeps atoi within int range.
    if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != kNone) return false;
    *subject = value.substr(0, space);
    *said = std::atoi(std::string(number).c_str());
    return true;
}

// The transcript's account of a line: topic, subject, the line's number in
// its subject, and what became of it.
static void Told(const CEventTable &t, int line, const std::string &how) {
    // Nothing is walked when no transcript is kept.
    if (!TranscriptActive()) return;
    const EventNode &n = t.Node(line);
    int number = 1;
    // The line's 1-based place among its subject's lines.
    for (int l = t.FirstLine(n.parent); l >= 0 && l != line; l = t.NextLine(l)) ++number;
    TranscriptBig5("event", t.Node(n.topic).text + " " + t.Node(n.parent).text + " " + std::to_string(number) + " " + how);
}

// ------------------------------------------------------------ lines ----

CTalk::Outcome CTalk::SayEventLine(Click &c, int line, bool complete, bool *goes_on) {
    *goes_on = false;
    // A line met twice in one click is refused, which also ends a Tell chain that loops back.
    if (!c.visited.insert(line).second) return Outcome::Refused;
    const EventNode &n = table_.Node(line);
    bool skipped = false;
    // A line whose flags fail is marked seen, so it is not picked again, and the story may go on
    // past it.
    if (!Passes(n.required) || !Passes(n.required2)) {
        table_.MarkSeen(line);
        skipped = true;
        Told(table_, line, "skipped");
    } else if (n.kind == EventKind::Line) {
        SayPlainLine(c, line);
    } else if (!AskLine(c, line)) {
        return Outcome::Unanswered;
    }
    // When the line's chain has no next, its subject is finished and the subject's code is set as
    // a flag.
    if (complete && table_.Node(table_.LastOfLine(line)).next < 0) flags_.SetFlag(table_.Node(n.parent).code);
    *goes_on = skipped || n.cont == "+";
    return Outcome::Said;
}

void CTalk::SayPlainLine(Click &c, int line) {
    const EventNode &n = table_.Node(line);
    // The mood effect is forced except for topics whose name starts with the W().pemi word.
    ApplyCells(line, !StartsWith(table_.Node(n.topic).text, W().pemi));
    flags_.SetFlag(n.setFlag);
    flags_.SetFlag(n.setFlag2);
    c.said = true;
    Told(table_, line, "said");
    // "!ALBAM" opens the album; "!iv..." plays the photo story named without the "!" ("!iv03"
    // plays "iv03").
    if (n.text == "!ALBAM") sink_.OpenAlbum();
    else if (StartsWith(n.text, "!iv")) sink_.PlayPhotoStory(n.text.substr(1));
    else sink_.SayEvent(n.text, false);
    table_.MarkSeen(line);
}

bool CTalk::AskLine(Click &c, int line) {
    const std::vector<int> answers = table_.Answers(line);
    std::array<std::string, 3> texts;
    for (size_t i = 0; i < answers.size(); ++i) texts[i] = table_.Node(answers[i]).text;
    c.said = true;
    // The balloon's answer id becomes 0-2 by subtracting kChoice1.
    const int picked = sink_.AskChoice(table_.Node(line).text, texts) - answer::kChoice1;
    // A hidden answer id, Escape or a closed balloon gives an index outside the answers.
    if (picked < 0 || picked >= static_cast<int>(answers.size())) {
        // Not answered (Escape, every balloon closed): nothing happens and
        // she asks again at the next click.
        Told(table_, line, "unanswered");
        return false;
    }
    const EventNode &a = table_.Node(answers[static_cast<size_t>(picked)]);
    flags_.SetFlag(a.setFlag);
    flags_.SetFlag(a.setFlag2);
    // The reply is said as an ending when either flag list names "fend".
    const bool ending = NamesFend(a.setFlag) || NamesFend(a.setFlag2);
    ApplyCells(answers[static_cast<size_t>(picked)], false);
    Told(table_, line, "answered " + std::to_string(picked + 1));
    sink_.SayEvent(a.reply, ending);
    // Marked seen only after an answer, so an unanswered question is asked again.
    table_.MarkSeen(line);
    return true;
}

CTalk::Outcome CTalk::Tell(Click &c, int topic, int line, bool complete) {
    if (line < 0) return Outcome::Refused;
    bool goesOn = false;
    // The result is the first line's; follow-up lines always use complete = true.
    const Outcome first = SayEventLine(c, line, complete, &goesOn);
    while (first == Outcome::Said && goesOn) {
        line = StoryLine(c, topic);
        if (line < 0 || SayEventLine(c, line, true, &goesOn) != Outcome::Said) break;
    }
    return first;
}

int CTalk::StoryLine(Click &c, int topic) {
    for (;;) {
        // Each pass looks for the first unseen line, subject by subject, until a special subject
        // ends the story.
        int subject = table_.FirstSubject(topic), line = -1;
        bool restarted = false;
        while (subject >= 0) {
            for (int l = table_.FirstLine(subject); l >= 0 && line < 0; l = table_.NextLine(l))
                if (!table_.Seen(l)) line = l;
            if (line >= 0) break;
            const int next = table_.Node(subject).next;
            // The last subject is reached with no unseen line and no special subject: nothing to
            // say.
            if (next < 0) return -1;
            if (IsSpecialSubject(next)) {
                // The story is told: her everyday lines, or (without any)
                // the story from the start — once in a click.
                for (int s = next; s >= 0; s = table_.Node(s).next)
                    if (FindCharacters(table_.Node(s).text, "ALL") != kNone) return RandomLine(s, true);
                // The topic is restarted at most once per click; a second attempt gives nothing.
                if (!c.restarted.insert(topic).second) return -1;
                table_.MarkTopicUnseen(topic, true);
                restarted = true;
                break;
            }
            subject = next;
        }
        if (restarted) continue;
        if (line < 0) return -1;
        const EventNode &s = table_.Node(subject);
        // The line is said only when its subject's required flags pass.
        if (Passes(s.required)) return line;
        // The subject waits for flags: she stalls with the lines kept for
        // the first of them that has some.
        sink_.Notify(MonitorNotice::Required, s.required);
        int stall = -1;
        ForEachFlagName(s.required, [&](std::string_view flag) {
            const std::string name = std::string(flag) + W().stalling;
            // For each required flag the search looks from this subject on for one named flag plus
            // the stalling word; once one is found, later flags are not used.
            for (int t = subject; t >= 0 && stall < 0; t = table_.Node(t).next)
                if (table_.Node(t).text == name) stall = RandomLine(t, true);
        });
        return stall;
    }
}

int CTalk::RandomLine(int subject, bool reset) {
    if (subject < 0) return -1;
    std::vector<int> unseen = table_.UnseenLines(subject);
    // With reset, a fully seen subject is marked unseen and drawn from again; without it, -1.
    if (unseen.empty() && reset) {
        table_.MarkSubjectUnseen(subject, true);
        unseen = table_.UnseenLines(subject);
    }
    if (unseen.empty()) return -1;
    return unseen[static_cast<size_t>(random_.Next()) % unseen.size()];
}

bool CTalk::MoodLine(Click &c, int topic, int mood, int friendship) {
    const std::string_view moodWord = ConditionLabel(mood), friendshipWord = ConditionLabel(friendship);
    for (int s = table_.FirstSubject(topic); s >= 0; s = table_.Node(s).next) {
        const std::string &name = table_.Node(s).text;
        // Only subject names holding both the mood word and the friendship word are candidates.
        const size_t m = FindCharacters(name, W().mood), f = FindCharacters(name, W().friendship);
        if (m == kNone || f == kNone) continue;
        const size_t fStart = f + W().friendship.size();
        const std::string_view afterMood = std::string_view(name).substr(m + W().mood.size());
        const std::string_view friendshipPart =
            std::string_view(name).substr(fStart, m > fStart ? m - fStart : std::string_view::npos);
        // The mood label must follow the mood word and the friendship label must lie in the
        // friendship part.
        if (FindCharacters(afterMood, moodWord) == kNone || FindCharacters(friendshipPart, friendshipWord) == kNone)
            continue;
        Tell(c, topic, RandomLine(s, true), true);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ talks ----

void CTalk::TalkAboutObject(std::string_view name, int mood, int friendship) {
    const int topic = table_.FindTopic(name);
    // An unknown topic says nothing.
    if (topic < 0) return;
    Click c;
    if (name == W().album) {
        // Once its story is told, the album opens instead.
        bool told = true;
        // Only subjects before the first special subject count; with none, told stays true and the
        // album opens.
        for (int s = table_.FirstSubject(topic); s >= 0 && told && !IsSpecialSubject(s); s = table_.Node(s).next)
            for (int l = table_.FirstLine(s); l >= 0 && told; l = table_.NextLine(l)) told = table_.Seen(l);
        if (told) {
            sink_.OpenAlbum();
            return;
        }
    }
    const Words &w = W();
    const bool object = name == w.poster || name == w.doll || name == w.desk || name == w.album || name == w.pemi;
    // The five objects give a mood line when she is not on good terms; without a matching one, the
    // story is told.
    if (object && !OnGoodTerms(mood, friendship) && MoodLine(c, topic, mood, friendship)) return;
    Tell(c, topic, StoryLine(c, topic), true);
}

void CTalk::TalkToPemi(int mood, int friendship) {
    Click c;
    if (!OnGoodTerms(mood, friendship)) {
        // Not on good terms, only a mood line from W().pemi1 is tried and nothing else.
        MoodLine(c, table_.FindTopic(W().pemi1), mood, friendship);
    } else {
        ContinueStory(c);
        if (!c.said) StartStory(c);
        if (!c.said) Draw(c);
    }
    // The good-ending check and the counts follow every talk to her.
    if (flags_.TestFlags("goodend")) sink_.GoodEnding();
    SendCounts();
}

void CTalk::ContinueStory(Click &c) {
    const std::string value = registry_.Read(kEvent, kPemi3);
    if (value.empty()) return;
    std::string name;
    int said = 0;
    const int topic = table_.FindTopic(W().pemi3);
    const int subject = ParseProgress(value, &name, &said) ? table_.FindSubject(topic, name) : -1;
    int line = table_.FirstLine(subject);
    // said = 2 skips two lines and tells the third.
    for (int i = 0; i < said && line >= 0; ++i) line = table_.NextLine(line);
    if (line < 0) {
        // Told to the end (or a value that names nothing): the next subject
        // may start in this click.
        registry_.WriteString(kEvent, kPemi3, "");
        return;
    }
    // The count grows only when the question was answered, so an unanswered one is asked again.
    if (Tell(c, topic, line, true) != Outcome::Unanswered)
        registry_.WriteString(kEvent, kPemi3, name + " " + std::to_string(said + 1));
}

void CTalk::StartStory(Click &c) {
    if (!registry_.Read(kEvent, kPemi3).empty()) return;
    const int topic = table_.FindTopic(W().pemi3);
    for (int s = table_.FirstSubject(topic); s >= 0; s = table_.Node(s).next) {
        const EventNode &n = table_.Node(s);
        // The first subject whose code flag is unset and whose required flags pass is tried, and
        // only that one.
        if (flags_.TestFlags(n.code) || !flags_.TestFlags(n.required)) continue;
        const int line = table_.FirstLine(s);
        if (line >= 0 && Tell(c, topic, line, true) != Outcome::Unanswered)
            registry_.WriteString(kEvent, kPemi3, n.text + " 1");
        return;
    }
}

void CTalk::Draw(Click &c) {
    const Words &w = W();
    const int r = random_.Next();
    const int count1 = CountUnseen(w.pemi1, true), count2 = CountUnseen(w.pemi2, false),
              count3 = CountUnseen(w.pemi3, true);
    // Weights are traced in DrawWeights: count1 = 100 and count3 = 3 give 100 and 5.
    const auto [weightA, weightB] = DrawWeights(count1, count3);
    // Nothing to weigh (her own topics missing or empty): no draw.
    const int total = weightA + weightB + count2;
    // The unlocked line is drawn with a chance of weightB in total: weights 100 and 5 with count2
    // = 20 give 5 in 125.
    if (total > 0 && r % total < weightB) UnlockedLine(c, table_.FindTopic(w.pemi4));
    // Weighed against count1, or always when count1 is under 10; count2 > 0 keeps the modulus
    // positive.
    if (!c.said && count2 > 0 && (r % (count1 + count2) < count2 || count1 < 10)) {
        const int topic = table_.FindTopic(w.pemi5);
        Tell(c, topic, RandomLine(table_.FirstSubject(topic), false), true);
    }
    if (!c.said) {
        const int topic = table_.FindTopic(w.pemi6);
        // The last fallback draws from W().pemi6, marking its subject unseen when all are seen.
        Tell(c, topic, RandomLine(table_.FirstSubject(topic), true), true);
    }
}

std::pair<int, int> CTalk::DrawWeights(int count1, int count3) {
    // count1 = 2 and count3 = 50: 50 > 40 gives {2, 50}; otherwise weightB is count3 unless count3
    // is under a twentieth of count1, then count1 / 20.
    if (count3 > 20 * count1) return {count3 / 20, count3};
    return {count1, 20 * count3 < count1 ? count1 / 20 : count3};
}

void CTalk::UnlockedLine(Click &c, int topic) {
    if (topic < 0) return;
    const std::string &marks = table_.Node(topic).marks;
    // With no '0' among its marks the topic is marked unseen before drawing.
    if (marks.find('0') == std::string::npos) table_.MarkTopicUnseen(topic, false);
    std::vector<int> pool;
    for (int s = table_.FirstSubject(topic); s >= 0 && pool.size() < kUnlockedMax; s = table_.Node(s).next) {
        // Only subjects whose required flags pass give lines, up to kUnlockedMax in all.
        if (!flags_.TestFlags(table_.Node(s).required)) continue;
        for (int l : table_.UnseenLines(s))
            if (pool.size() < kUnlockedMax) pool.push_back(l);
    }
    if (pool.empty()) return;
    const int line = pool[static_cast<size_t>(random_.Next()) % pool.size()];
    Tell(c, topic, line, false);
    const int subject = table_.Node(line).parent;
    const std::string &code = table_.Node(subject).code;
    // Told with complete = false, so the subject's code is set here only once none of its lines
    // are unseen.
    if (!code.empty() && table_.UnseenLines(subject).empty()) flags_.SetFlag(code);
}

// ----------------------------------------------------------- counts ----

int CTalk::CountUnseen(std::string_view name, bool reset) {
    const int topic = table_.FindTopic(name);
    if (topic < 0) return 0;
    auto count = [&] {
        const std::string &marks = table_.Node(topic).marks;
        // The count is the number of '0' characters in the topic's marks.
        int n = static_cast<int>(std::count(marks.begin(), marks.end(), '0'));
        if (name == W().pemi1) {
            // Only the everyday talk of her first subject counts.
            const int first = table_.FirstSubject(topic);
            // For W().pemi1 the unseen lines of every subject after the first are taken off.
            for (int s = first < 0 ? -1 : table_.Node(first).next; s >= 0; s = table_.Node(s).next)
                n -= static_cast<int>(table_.UnseenLines(s).size());
        }
        return n;
    };
    int n = count();
    // With reset, a count of 0 or less marks the topic unseen and counts again.
    if (n <= 0 && reset) {
        table_.MarkTopicUnseen(topic, false);
        n = count();
    }
    return n;
}

void CTalk::SendCounts() {
    const Words &w = W();
    char text[64];
    // Left-aligned, padded fields: counts 12, 3, 0 and 7 give "1:12   2:3   3:0   4:7  ".
    std::snprintf(text, sizeof text, "1:%-4d 2:%-3d 3:%-3d 4:%-3d", CountUnseen(w.pemi1, false),
                  CountUnseen(w.pemi2, false), CountUnseen(w.pemi3, false), CountUnseen(w.pemi4, false));
    sink_.Notify(MonitorNotice::TalkCounts, text);
}

void CTalk::ResetEvents() {
    for (int t : table_.Topics()) table_.MarkTopicUnseen(t, true);
    // The flag list becomes just ",".
    flags_.SetList(",");
    registry_.WriteString(kEvent, kPemi3, "");
    registry_.WriteString(kEvent, kPemi4, "");
    // No scene has played: every record of the monthly, special and photo
    // scenes, and of the three bath scenes.
    for (int i = 1; i <= 26; ++i) {
        char label[8];
        // "iv%02d" gives "iv01" to "iv26", which fit the 8-byte buffer.
        std::snprintf(label, sizeof label, "iv%02d", i);
        registry_.WriteString(kMemorial, label, "");
    }
    for (const char *bath : {"iv261", "iv262", "iv263"}) registry_.WriteString(kMemorial, bath, "");
    SendCounts();
}

void CTalk::UnlockMonthlyFlags() {
    // Sets every listed flag in a single comma-separated call.
    flags_.SetFlag("iv01,iv1,iv02,iv2,iv03,iv3,iv04,iv4,iv05,iv5,iv06,iv6,iv07,iv7,iv08,iv8,iv09,iv9,iv10,iv11,iv12,iv25");
}

}  // namespace pemi
