// Scene scripts: the parser's rows and fields, and the interpreter's steps
// (texts, answers and what follows them, pictures, tunes, voices, the
// ending mark) against a world that writes down what it is asked.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "life/scene_run.h"
#include "pemi/big5.h"
#include "pemi/fonts.h"
#include "text/scene_script.h"

namespace pemi {
namespace {

using Lines = std::vector<std::string>;

std::string Record(const ScriptRecord &r) { return Big5ToUtf8(r.command + "|" + r.arg1 + "|" + r.arg2); }

Lines Parsed(const std::string &text, const std::string &name = {}) {
    Lines out;
    for (const ScriptRecord &r : ParseScript(text, name)) out.push_back(Record(r));
    return out;
}

TEST(SceneScript, RowsAndFields) {
    const struct {
        std::string text;
        Lines records;
    } cases[] = {
        {"lavel\tiv01\ttitle\r\n\tbmp\tiv01.bmp\r\n", {"lavel|iv01|title", "bmp|iv01.bmp|"}},
        // Runs of CR and LF are one break; empty rows vanish.
        {"txt\ta\n\n\r\r\ntxt\tb\r", {"txt|a|", "txt|b|"}},
        // Leading TABs and colons, the command up to a TAB or colon, runs of
        // TABs as one separator, fields after the third ignored.
        {"\t:\tBGM:15ocharaoru.mid", {"BGM|15ocharaoru.mid|"}},
        {"txt\t\t\t[07V]-A\t\t text \tfourth", {"txt|[07V]-A| text "}},
        {"txt\ta:b\tc:d", {"txt|a:b|c:d"}},
        // Without argument 1 only "wait" (any case) stays.
        {"wait\r\nWAIT\r\ntxt\r\nbmp\t\r\n", {"wait||", "WAIT||"}},
        // The text ends at its first zero byte.
        {std::string("txt\ta\0txt\tb", 11), {"txt|a|"}},
        {"", {}},
        {"\r\n\t\r\n", {}},
    };
    for (const auto &c : cases) EXPECT_EQ(Parsed(c.text), c.records) << c.text;
}

TEST(SceneScript, NamesAndLineBreaks) {
    const std::string arrow = Big5("↓");
    const struct {
        std::string text, name;
        Lines records;
    } cases[] = {
        // Every literal "%s" becomes the name; other "%" stay; the arrows of
        // that argument stay too.
        {"txt\t%s先生%s↓100%%d\t二↓行", "王", {"txt|王先生王↓100%%d|二\r\n行"}},
        // No "%s": the arrows become line breaks.
        {"txt\t一↓二↓三\t", "王", {"txt|一\r\n二\r\n三|"}},
        // No name: "%s" stays and the arrows break.
        {"txt\t%s↓x", "", {"txt|%s\r\nx|"}},
    };
    for (const auto &c : cases) EXPECT_EQ(Parsed(Big5(c.text), Big5(c.name)), c.records) << c.text;
}

TEST(SceneScript, AnArrowIsFoundOnlyAsACharacter) {
    // 丐 is A4 A1; a character with lead byte F5 follows: the bytes A1 F5
    // are not an arrow.
    const std::string text = "txt\t\xA4\xA1\xF5\x40";
    ASSERT_EQ(ParseScript(text).size(), 1u);
    EXPECT_EQ(ParseScript(text)[0].arg1, "\xA4\xA1\xF5\x40");
}

// Writes down what the script asks of her world.
class RecordingWorld : public SceneWorld {
public:
    void ShowPicture(const std::string &path) override { done.push_back("picture " + path); }
    void PlayTune(Request r, const std::string &tune) override {
        done.push_back("tune " + std::to_string(ToInt(r)) + " " + tune);
    }
    bool Speak(const std::string &file) override {
        done.push_back("voice " + file);
        voice = playing = true;
        return true;
    }
    bool VoiceExists() override { return voice; }
    bool VoicePlaying() override { return playing; }
    void StopVoice() override { voice = playing = false; }
    std::optional<SpokenLine> FindLine(const std::string &code, const std::string &key) override {
        auto it = lines.find(code + "-" + key);
        if (it == lines.end()) return std::nullopt;
        return SpokenLine{it->second, "80W012a" + key, -1, -1};
    }
    void Mood(const ConditionEffect &e) override { done.push_back(std::string("mood ") + (e.set ? "=" : "+") + std::to_string(e.value)); }
    void Friendship(const ConditionEffect &e) override {
        done.push_back(std::string("friendship ") + (e.set ? "=" : "+") + std::to_string(e.value));
    }
    void SetFlag(const std::string &name) override { done.push_back("flag " + name); }

    Lines done;
    std::map<std::string, std::string> lines;
    bool voice = false, playing = false;
};

// Runs a script to its end, picking answers from `picks` (1-3, 0 none);
// what it showed and did, in order.
struct Played {
    Lines shown;
    CSceneRun::Halt end;
};

Played Play(CSceneRun &run, RecordingWorld &w, std::vector<int> picks = {}) {
    Played p;
    size_t next = 0;
    for (;;) {
        const CSceneRun::Halt h = run.Step(w);
        if (h == CSceneRun::Halt::Text) {
            std::string s;
            for (const std::string &l : run.Lines()) s += (s.empty() ? "" : "/") + Big5ToUtf8(l);
            w.done.push_back("text " + s);
        } else if (h == CSceneRun::Halt::Choice) {
            const int pick = next < picks.size() ? picks[next++] : 0;
            w.done.push_back("answers " + std::to_string(run.Lines().size()));
            run.SetChoice(pick - 1);
        } else {
            p.end = h;
            break;
        }
    }
    p.shown = w.done;
    return p;
}

const FixedMeasurer kFace;

CSceneRun Loaded(const std::string &utf8) {
    CSceneRun run(kFace);
    run.Load(ParseScript(Big5(utf8)));
    return run;
}

TEST(SceneRun, AnswersChooseWhatFollows) {
    const std::string script =
        "txt\t開始\r\nmood\t1\r\nsel\t一↓二↓三↓四\r\nact1\t一的回答\r\nmood2\t-1\r\nfriend2\t惡\r\nflag2\tfend\r\n"
        "act2\t二的回答\r\nact3\t三的回答\r\nflag\tnone\r\nmood1\t1\r\ntxt\t結束\r\n";
    const struct {
        int pick;
        Lines done;
        bool ending;
    } cases[] = {
        {1, {"text 開始", "mood +1", "answers 3", "text 一的回答", "mood +1", "text 結束"}, false},
        {2, {"text 開始", "mood +1", "answers 3", "mood +-1", "friendship =-1", "flag fend", "text 二的回答",
             "text 結束"}, true},
        {3, {"text 開始", "mood +1", "answers 3", "text 三的回答", "text 結束"}, false},
        // No pick: no act is shown, the digitless commands apply.
        {0, {"text 開始", "mood +1", "answers 3", "flag none", "text 結束"}, false},
    };
    for (const auto &c : cases) {
        CSceneRun run = Loaded(script);
        RecordingWorld w;
        const Played p = Play(run, w, {c.pick});
        EXPECT_EQ(p.shown, c.done) << c.pick;
        EXPECT_EQ(p.end, CSceneRun::Halt::End) << c.pick;
        EXPECT_EQ(run.EndingMark(), c.ending) << c.pick;
    }
}

TEST(SceneRun, APictureOnlySectionWaitsForTheRoom) {
    CSceneRun run = Loaded("lavel\tiv1\r\n\tbmp\tiv01.bmp\r\n\tbgm\t18shogatu.mid\r\n\twait\r\nlavel\tiv2\r\n");
    EXPECT_FALSE(run.Seek("IV1"));  // labels are case-sensitive
    ASSERT_TRUE(run.Seek("iv1"));
    EXPECT_FALSE(run.TextAhead());
    RecordingWorld w;
    const Played p = Play(run, w);
    EXPECT_EQ(p.end, CSceneRun::Halt::Wait);
    EXPECT_EQ(p.shown, (Lines{"picture Bmps\\iv01.bmp", "tune 974 18shogatu.mid"}));
    EXPECT_EQ(run.Picture(), "Bmps\\iv01.bmp");
    EXPECT_EQ(run.Tune(), "18shogatu.mid");
}

TEST(SceneRun, SectionsEndAtTheNextLabelInAnyCase) {
    CSceneRun run = Loaded("Lavel\ta\r\ntxt\t一\r\nMID\tx.mid\r\nLAVEL\tb\r\ntxt\t二\r\n");
    ASSERT_TRUE(run.Seek("a"));
    EXPECT_TRUE(run.TextAhead());
    RecordingWorld w;
    const Played p = Play(run, w);
    EXPECT_EQ(p.shown, (Lines{"text 一", "tune 982 x.mid"}));
    EXPECT_EQ(p.end, CSceneRun::Halt::End);
}

TEST(SceneRun, TextsShowThreeLinesAtMost) {
    CSceneRun run = Loaded("txt\t一↓二↓三↓四\r\n");
    RecordingWorld w;
    EXPECT_EQ(Play(run, w).shown, (Lines{"text 一/二/三"}));
}

TEST(SceneRun, VoiceReferencesSpeakTheirLine) {
    const std::string script = "txt\t[12V]-A\t替代\r\ntxt\t[12V]-B\r\ntxt\t[99V]-A\r\ntxt\t[99V]-B\t只有替代\r\n";
    for (bool alternate : {false, true}) {
        CSceneRun run = Loaded(script);
        run.SetAlternateText(alternate);
        RecordingWorld w;
        w.lines[Big5("[12V]-A")] = Big5("表中的話");
        w.lines[Big5("[12V]-B")] = Big5("第二句");
        // A reference the table lacks is passed over, unless its own text
        // is given to show instead.
        const Lines want = alternate ? Lines{"voice 80W012aA.wav", "text 替代", "voice 80W012aB.wav", "text 第二句",
                                             "text 只有替代"}
                                     : Lines{"voice 80W012aA.wav", "text 表中的話", "voice 80W012aB.wav", "text 第二句"};
        EXPECT_EQ(Play(run, w).shown, want) << alternate;
    }
}

TEST(SceneRun, AWaveRequestedWhileAVoicePlaysFollowsIt) {
    CSceneRun run = Loaded("wav\ta.wav\r\nwavreq\tb.wav\r\ntxt\tx\r\n");
    RecordingWorld w;
    EXPECT_EQ(run.Step(w), CSceneRun::Halt::Text);
    EXPECT_EQ(run.PendingWave(), "b.wav");
    EXPECT_TRUE(run.PendingWaveTick(w));  // still playing: check again later
    w.playing = false;
    EXPECT_FALSE(run.PendingWaveTick(w));
    EXPECT_EQ(w.done, (Lines{"voice a.wav", "voice b.wav"}));

    // A voice the user cut short drops the wave that waited for it.
    CSceneRun cut = Loaded("wav\ta.wav\r\nwavreq\tb.wav\r\ntxt\tx\r\n");
    RecordingWorld w2;
    cut.Step(w2);
    w2.StopVoice();
    EXPECT_FALSE(cut.PendingWaveTick(w2));
    EXPECT_EQ(cut.PendingWave(), "");
    EXPECT_EQ(w2.done, (Lines{"voice a.wav"}));

    // Without a voice the wave plays at once.
    CSceneRun now = Loaded("wavreq\tb.wav\r\n");
    RecordingWorld w3;
    now.Step(w3);
    EXPECT_EQ(w3.done, (Lines{"voice b.wav"}));
}

TEST(SceneRun, UnknownCommandsAreSkippedAndAScriptWithoutRecordsEnds) {
    CSceneRun run = Loaded("foo\tbar\r\nactx\tnever\r\nflag\tFend\r\n");
    RecordingWorld w;
    EXPECT_EQ(Play(run, w).shown, (Lines{"text never", "flag Fend"}));  // "actx" counts as act 0
    EXPECT_TRUE(run.EndingMark());
    CSceneRun empty(kFace);
    empty.Load({});
    EXPECT_FALSE(empty.HasScript());
    EXPECT_EQ(empty.Step(w), CSceneRun::Halt::End);
}

}  // namespace
}  // namespace pemi
