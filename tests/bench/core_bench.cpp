// Speed targets of the core: a line lookup under 1 us on a table of the real
// size, one 640 x 480 dissolve frame under 0.3 ms, an animation tick with
// nothing changing under 20 us.
#include <benchmark/benchmark.h>

#include <string>

#include "character/character.h"
#include "pemi/big5.h"
#include "pemi/random.h"
#include "presentation/dib.h"
#include "presentation/osb_view.h"
#include "text/line_table.h"
#include "text/story_flags.h"

namespace {

using namespace pemi;

// Key example: c = 100 gives 100 % 94 = 6 and 100 / 94 = 1, so the key is "06S". Even c gets 3
// rows and odd c gets 4, so the table holds 105 × 3 + 105 × 4 = 735 rows. Row 0 carries a
// friendship filter and row 1 a mood filter.
std::string BigTable() {
    // 210 categories of 3 to 4 rows each with mood and friendship filters:
    // about 700 rows, like TEXT_MESSAGE.
    std::string t = Big5("區分\t\t項目\t友好度\t心情\t台詞\tFile Name\t反應\t特殊低速運轉") + "\r\n";
    const char *tags[] = {"X", "S", "A", "T", "W", "L"};
    int n = 0;
    // With c below 210, c / 94 is at most 2, so only the tags X, S and A appear.
    for (int c = 0; c < 210; ++c) {
        char key[8];
        std::snprintf(key, sizeof key, "%02d%s", c % 94, tags[c / 94 % 6]);
        for (int r = 0; r < 3 + c % 2; ++r, ++n) {
            char voice[16];
            std::snprintf(voice, sizeof voice, "%02dW%03daa", c % 80, r);
            t += std::string(key) + "\t\t" + Big5("說明") + "\t" + Big5(r == 0 ? "良．普" : "") + "\t" +
                 Big5(r == 1 ? "惡" : "") + "\t" + Big5("今天也請多多指教喔，我會好好加油的！") + "\t" + voice + "\t" +
                 Big5("喜01") + "\r\n";
        }
    }
    return t;
}

void BM_FindLine(benchmark::State &state) {
    CLineTable table;
    table.LoadFrom(BigTable());
    // The six codes rotate through i % 6; no generated key ends in T or W.
    const char *codes[] = {"[05X]", "[41S]＞說明", "[88T]", "[12A]", "[93X]", "[00W]"};
    size_t i = 0;
    for (auto _ : state) {
        SpokenLine s = table.FindLine(codes[i++ % 6], -1, 1);
        benchmark::DoNotOptimize(s);
    }
    // Reports the loaded row count next to the timing.
    state.counters["rows"] = static_cast<double>(table.RowCount());
}
BENCHMARK(BM_FindLine);

void BM_DissolveFrame(benchmark::State &state) {
    CDIB a, b, dest;
    a.Create(640, 480);
    b.Create(640, 480);
    dest.Create(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // The two images fill different regions with different patterns, so every effect has
            // pixels to blend.
            a.SetPixel(x, y, (x > 300 && y > 50) ? static_cast<uint16_t>(x ^ y) : 0x7C1F);
            b.SetPixel(x, y, (x > 320 && y > 40) ? static_cast<uint16_t>(x + y) : 0x7C1F);
        }
    int effect = 1;
    for (auto _ : state) {
        a.CopyBits(dest, 0, 0, 640, 480, 0, 0, effect, 0x7C1F, &b);
        // Cycles the effect through 1, 2, 3, 4 and back to 1.
        effect = effect % 4 + 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DissolveFrame);

// Rendering and presenting do nothing here, so the tick timing measures only the character's own
// work.
class NullView : public COSBView {
public:
    void Render(const Rect &, int) override {}

protected:
    void Present(const Rect &) override {}
};

void BM_QuietAnimationTick(benchmark::State &state) {
    NullView view;
    CSpriteList list(&view);
    CStoryFlags flags;
    CCharacter character(view, list, nullptr, &flags, nullptr, ProgramRandom());
    character.background = "BMPS\\ROOM_11.BMP";
    // The expression and a first tick at 0 are set up outside the timed loop.
    character.ShowExpression(11, false);
    character.AnimationTick(0);
    int64_t now = 0;
    for (auto _ : state) {
        now += 1;  // never reaches the 2 s of an idle gesture
        character.AnimationTick(now % 1000);
    }
}
BENCHMARK(BM_QuietAnimationTick);

}  // namespace
