// Her talk: the event table as the program loads it at start-up (the real
// TEXT_EVENT, tree and seen marks).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "text/event_table.h"

namespace {

using namespace pemi;

std::string ContentTable(const char *name) {
#ifdef PEMI_CONTENT_DIR
    std::ifstream in(std::string(PEMI_CONTENT_DIR) + "/text/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
#else
    (void)name;
    return {};
#endif
}

void BM_LoadEventTable(benchmark::State &state) {
    const std::string bytes = ContentTable("TEXT_EVENT.big5");
    if (bytes.empty()) {
        state.SkipWithError("TEXT_EVENT.big5 not built");
        return;
    }
    CEventTable table;
    for (auto _ : state) {
        table.Parse(bytes);
        table.ReadMarks();
        benchmark::DoNotOptimize(table.Size());
    }
    state.counters["nodes"] = table.Size();
}
BENCHMARK(BM_LoadEventTable)->Unit(benchmark::kMicrosecond);

}  // namespace
