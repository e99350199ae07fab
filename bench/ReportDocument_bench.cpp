// Writing and reading report documents with the Tag library, next to pugixml doing the same work
// on the same objects. Every case reports bytes and item lines per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "PugiReportDocument.h"
#include "ReportDocument.h"

namespace {

void SetThroughput(benchmark::State& state, std::size_t documentBytes) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(documentBytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The size itself, so that a rate can be worked out from any aggregate of the time.
    state.counters["doc_bytes"] = static_cast<double>(documentBytes);
}

void BM_TagSave(benchmark::State& state) {
    TFeedbackReport report;
    FillBenchReport(report, static_cast<int>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        report.SaveToText(text);
        benchmark::DoNotOptimize(text.data());
    }
    SetThroughput(state, text.size());
}

void BM_PugiSave(benchmark::State& state) {
    TFeedbackReport report;
    FillBenchReport(report, static_cast<int>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        SavePugiReportDocument(report, text);
        benchmark::DoNotOptimize(text.data());
    }
    TFeedbackReport check;
    if (!LoadPugiReportDocument(text, check) || !(check == report))
        state.SkipWithError("pugixml wrote a document that does not give the report back");
    SetThroughput(state, text.size());
}

// Loads the Tag library's document of the report with Load and checks the result once.
template <class Load>
void RunLoad(benchmark::State& state, Load load) {
    TFeedbackReport original;
    FillBenchReport(original, static_cast<int>(state.range(0)));
    const std::string text = original.SaveToText();
    TFeedbackReport report;
    for (auto _ : state) {
        bool found = load(text, report);
        benchmark::DoNotOptimize(found);
    }
    if (!(report == original)) state.SkipWithError("the document did not give the report back");
    SetThroughput(state, text.size());
}

void BM_TagLoad(benchmark::State& state) {
    RunLoad(state, LoadReportDocument);
}

void BM_PugiLoad(benchmark::State& state) {
    RunLoad(state, LoadPugiReportDocument);
}

// The fastest of the repetitions: the run least disturbed by other work on the machine.
double Fastest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
    b->ComputeStatistics("min", Fastest);
}

}  // namespace

BENCHMARK(BM_TagSave)->Apply(Sizes);
BENCHMARK(BM_PugiSave)->Apply(Sizes);
BENCHMARK(BM_TagLoad)->Apply(Sizes);
BENCHMARK(BM_PugiLoad)->Apply(Sizes);

BENCHMARK_MAIN();
