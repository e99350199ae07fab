// Writing and reading report documents with the Tag library, next to pugixml doing the same work
// on the same objects. Every case reports bytes and item lines per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "PugiReportDocument.h"
#include "ReportDocument.h"

namespace {

// Every allocation of the program, counted so that a load can report its allocations per element.
std::atomic<uint64_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Number of elements in a document: its start tags.
std::size_t CountElements(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '<' && text[i + 1] != '/' && text[i + 1] != '?' && text[i + 1] != '!') ++count;
    return count;
}

// Every case reports the same counters (the CSV output wants them in every run): the document's
// size, and the allocations of one iteration per element of the document, the report's own
// strings included for a load.
void SetCounters(benchmark::State& state, const std::string& text, uint64_t allocationsMade) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The size itself, so that a rate can be worked out from any aggregate of the time.
    state.counters["doc_bytes"] = static_cast<double>(text.size());
    state.counters["allocs_per_element"] = static_cast<double>(allocationsMade) /
        static_cast<double>(state.iterations()) / static_cast<double>(CountElements(text));
}

uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }

void BM_TagSave(benchmark::State& state) {
    TFeedbackReport report;
    FillBenchReport(report, static_cast<int>(state.range(0)));
    std::string text;
    const uint64_t before = Allocations();
    for (auto _ : state) {
        report.SaveToText(text);
        benchmark::DoNotOptimize(text.data());
    }
    SetCounters(state, text, Allocations() - before);
}

void BM_PugiSave(benchmark::State& state) {
    TFeedbackReport report;
    FillBenchReport(report, static_cast<int>(state.range(0)));
    std::string text;
    const uint64_t before = Allocations();
    for (auto _ : state) {
        SavePugiReportDocument(report, text);
        benchmark::DoNotOptimize(text.data());
    }
    const uint64_t made = Allocations() - before;
    TFeedbackReport check;
    if (!LoadPugiReportDocument(text, check) || !(check == report))
        state.SkipWithError("pugixml wrote a document that does not give the report back");
    SetCounters(state, text, made);
}

// Loads the Tag library's document of the report with Load and checks the result once.
template <class Load>
void RunLoad(benchmark::State& state, Load load) {
    TFeedbackReport original;
    FillBenchReport(original, static_cast<int>(state.range(0)));
    const std::string text = original.SaveToText();
    TFeedbackReport report;
    const uint64_t before = Allocations();
    for (auto _ : state) {
        bool found = load(text, report);
        benchmark::DoNotOptimize(found);
    }
    const uint64_t made = Allocations() - before;
    if (!(report == original)) state.SkipWithError("the document did not give the report back");
    SetCounters(state, text, made);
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
