// The registry reader of the Linux back end on hive files of 1, 10 and 30 MB: the look-ups the
// collectors make (TRegistryKey::Open and value reads, cache flushed each time, so the file is
// read and indexed each time) against reading the file into memory once, the floor any reader
// pays. The whole-tree reader (TWineHive) runs alongside for comparison.
//
// The files repeat a template hive under other top-level names until they reach their size: by
// default a template shaped like a fresh prefix's system.reg (key lines about half the bytes,
// #time lines, paths in strings, hex data continued over lines); ORB_BENCH_HIVE names a real
// system.reg to use instead. The keys the collectors ask for come once, in the last copy.
//
//   hive_bench [benchmark options]       timings
//   hive_bench --write MB DIR            writes DIR/system.reg of about MB megabytes
//   hive_bench --peak lookups|read DIR   one run on DIR/system.reg; prints the file's size in
//                                        bytes and the process's peak memory in KB

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Registry.h"
#include "WineHive.h"
#include "WinePaths.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSizesMb[] = {1, 10, 30};

// Key sections shaped like those of a fresh prefix: class registrations with their servers,
// hex data over several lines, plain settings.
std::string SyntheticTemplate() {
    std::string text;
    char line[512];
    for (int i = 0; i < 2000; ++i) {
        std::snprintf(line, sizeof line,
                      "\n[Software\\\\Classes\\\\CLSID\\\\{%08X-98B5-11CF-BB82-00AA00BDCE0B}] "
                      "1797331310\n#time=1dd8c80e46ad7ec\n@=\"Component %d\"\n",
                      0x3050F4F0 + i * 8, i);
        text += line;
        std::snprintf(line, sizeof line,
                      "\n[Software\\\\Classes\\\\CLSID\\\\{%08X-98B5-11CF-BB82-00AA00BDCE0B}"
                      "\\\\InprocServer32] 1797331310\n#time=1dd8c80e46ad350\n"
                      "@=\"C:\\\\windows\\\\system32\\\\mshtml%d.dll\"\n"
                      "\"ThreadingModel\"=\"Apartment\"\n",
                      0x3050F4F0 + i * 8, i % 50);
        text += line;
        if (i % 4 == 0) {
            std::snprintf(
                line, sizeof line,
                "\n[System\\\\ControlSet001\\\\Services\\\\Service%d] 1797331316\n"
                "#time=1dd8c80e79e09b6\n\"Start\"=dword:00000003\n\"Type\"=dword:00000001\n"
                "\"Data\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,\\\n"
                "  14,15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,\\\n"
                "  2a,2b,2c\n",
                i);
            text += line;
        }
    }
    return text;
}

// The key sections of a template: everything from its first key line.
std::string TemplateSections() {
    if (const char* path = std::getenv("ORB_BENCH_HIVE"); path && *path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const std::string all = text.str();
        const std::size_t first = all.find("\n[");
        if (first == std::string::npos) {
            std::fprintf(stderr, "%s: no key lines\n", path);
            std::exit(2);
        }
        return all.substr(first);
    }
    return SyntheticTemplate();
}

// The keys the collectors read, as Wine writes them (the link of CurrentControlSet included).
std::string CollectorKeys() {
    std::string link = "\"SymbolicLinkValue\"=hex(6):";
    const std::string target = "\\REGISTRY\\Machine\\System\\ControlSet001";
    for (std::size_t i = 0; i < target.size(); ++i) {
        char unit[12];
        std::snprintf(unit, sizeof unit, i ? ",%02x,00" : "%02x,00", target[i]);
        link += unit;
    }
    return "\n[Hardware\\\\Description\\\\System\\\\CentralProcessor\\\\0] 1797331316\n"
           "\"Identifier\"=\"Intel64 Family 6 Model 85 Stepping 7\"\n"
           "\"ProcessorNameString\"=\"Intel(R) Xeon(R) CPU\"\n\"~MHz\"=dword:00000bb8\n"
           "\n[Software\\\\Wow6432Node\\\\Kestrava\\\\Orbanel\\\\Server] 1797331316\n"
           "\"RootDir\"=\"C:\\\\Program Files\\\\Kestrava\\\\Orbanel Server\\\\\"\n"
           "\n[Software\\\\Wow6432Node\\\\Firebird Project\\\\Firebird Server\\\\Instances] 1\n"
           "\"DefaultInstance\"=\"C:\\\\Program Files\\\\Firebird\\\\Firebird_2_5\\\\\"\n"
           "\n[System\\\\ControlSet001\\\\Control\\\\Keyboard Layout\\\\DosKeybCodes] 1\n"
           "\"00000409\"=\"us\"\n"
           "\n[System\\\\ControlSet001\\\\Control\\\\Keyboard Layouts\\\\00000409] 1\n"
           "\"Layout Text\"=\"US\"\n"
           "\n[System\\\\CurrentControlSet] 1797331316\n#link\n" +
           link + "\n";
}

// Writes <dir>/<mb>/system.reg of about Mb megabytes; gives its size in bytes.
std::size_t WriteHive(const fs::path& dir, int mb, const std::string& sections) {
    fs::create_directories(dir);
    std::ofstream file(dir / "system.reg", std::ios::binary);
    file << "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n"
            "#arch=win64\n";
    const std::size_t want = static_cast<std::size_t>(mb) << 20;
    std::size_t written = 0;
    std::string copy;
    for (int n = 0; written < want; ++n) {
        copy.clear();
        const std::string prefix = "\n[Copy" + std::to_string(n) + "\\\\";
        for (std::size_t pos = 0;;) {
            const std::size_t next = sections.find("\n[", pos);
            if (next == std::string::npos) {
                copy.append(sections, pos);
                break;
            }
            copy.append(sections, pos, next - pos);
            copy += prefix;
            pos = next + 2;
        }
        if (written + copy.size() > want && n > 0) {
            // The last copy stops at a key line: the size is reached, not passed.
            const std::size_t cut = copy.rfind("\n[", want - written);
            if (cut == 0 || cut == std::string::npos) break;
            copy.resize(cut);
        }
        file << copy;
        written += copy.size();
    }
    file << CollectorKeys();
    file.close();
    return fs::file_size(dir / "system.reg");
}

fs::path HiveDir(int mb) {
    return fs::temp_directory_path() / ("orb-hive-bench-" + std::to_string(::getpid())) /
           std::to_string(mb);
}

// Reads the whole file into memory, as cat does into a pipe.
std::size_t ReadOnce(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) std::abort();
    std::string content(static_cast<std::size_t>(fs::file_size(file)), '\0');
    std::size_t done = 0;
    for (ssize_t got; done < content.size() &&
                      (got = ::read(fd, content.data() + done, content.size() - done)) > 0;)
        done += static_cast<std::size_t>(got);
    ::close(fd);
    benchmark::DoNotOptimize(content.data());
    return done;
}

// What the CPU, locale and product collectors ask of HKEY_LOCAL_MACHINE in the prefix Dir.
std::size_t CollectorLookups(const fs::path& dir) {
    FlushRegistryCache();
    THostRoots roots;
    roots.WinePrefix = dir.string();
    std::size_t found = 0;
    const auto read = [&](const char* key, const char* value) {
        if (const auto opened = TRegistryKey::Open(TRegRoot::LocalMachine, key, roots))
            found += opened->ReadString(value).size();
    };
    read("\\Hardware\\Description\\System\\CentralProcessor\\0", "ProcessorNameString");
    read("\\Hardware\\Description\\System\\CentralProcessor\\0", "Identifier");
    read("\\SYSTEM\\CurrentControlSet\\Control\\Keyboard Layouts\\00000409", "Layout Text");
    read("\\SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout\\DosKeybCodes", "00000409");
    read("\\Software\\Kestrava\\Orbanel\\Server", "RootDir");
    read("\\Software\\Firebird Project\\Firebird Server\\Instances", "DefaultInstance");
    return found;
}

void BM_ReadFloor(benchmark::State& state) {
    const fs::path file = HiveDir(static_cast<int>(state.range(0))) / "system.reg";
    for (auto _ : state) benchmark::DoNotOptimize(ReadOnce(file));
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}

void BM_Lookups(benchmark::State& state) {
    const fs::path dir = HiveDir(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::size_t found = CollectorLookups(dir);
        if (found == 0) state.SkipWithError("the collector keys were not found");
        benchmark::DoNotOptimize(found);
    }
    FlushRegistryCache();
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(dir / "system.reg"));
}

void BM_WholeTree(benchmark::State& state) {
    const fs::path file = HiveDir(static_cast<int>(state.range(0))) / "system.reg";
    for (auto _ : state) {
        const auto hive = TWineHive::LoadFile(file.string());
        benchmark::DoNotOptimize(
            hive->FindKey(std::string_view("Hardware\\Description\\System\\CentralProcessor\\0")));
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}

long PeakKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The fastest repetition: the one least disturbed by other work on the machine.
double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

}  // namespace

BENCHMARK(BM_ReadFloor)
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Lookups)
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_WholeTree)
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--peak") {
        // One run in a fresh process; the file was written by "--write".
        const fs::path dir = argv[3];
        if (std::string(argv[2]) == "read") {
            ReadOnce(dir / "system.reg");
        } else {
            if (CollectorLookups(dir) == 0) return 1;
        }
        std::printf("%ju %ld\n", static_cast<uintmax_t>(fs::file_size(dir / "system.reg")),
                    PeakKb());
        return 0;
    }
    const std::string sections = TemplateSections();
    if (argc == 4 && std::string(argv[1]) == "--write") {
        WriteHive(argv[3], std::atoi(argv[2]), sections);
        return 0;
    }
    for (int mb : kSizesMb) WriteHive(HiveDir(mb), mb, sections);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(HiveDir(1).parent_path());
    return 0;
}
