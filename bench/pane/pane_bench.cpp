// Times and peak memory of the pane's bulk operations against their floors.
//
//   pane_bench [benchmark flags]   times every case, then runs each case once
//                                  more in a fresh process for its peak memory,
//                                  and prints the ratios to the floors
//   pane_bench --peak <case>       (internal) one case, prints its peak
//
// The floor of each case hands the same bytes to the bare component in one
// call, with undo collection off and the space reserved beforehand. The text
// is a generated 64 MiB file of 1.7 million lines (CR LF), kept in the temp
// folder between runs. Runs on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_output.h"
#include "bench/pane_text.h"
#include "runtime/file_io.h"
#include "ui/pane/editor_pane.h"

namespace {

using quotary::EditorPane;
using B = QsciScintillaBase;

constexpr std::size_t kLineCount = quotary::bench::kPaneTextLines;

const std::string& TextFile() {
    return quotary::bench::PaneText();
}

// The bare component as the floors use it: no undo collection and no change
// notifications, whose handling in the component costs more than the change.
std::unique_ptr<QsciScintilla> BareComponent() {
    auto component = std::make_unique<QsciScintilla>();
    component->SendScintilla(B::SCI_SETUNDOCOLLECTION, 0L);
    component->SendScintilla(B::SCI_SETMODEVENTMASK, 0L);
    component->SendScintilla(B::SCI_SETCODEPAGE, B::SC_CP_UTF8);
    return component;
}

void FloorSetText(QsciScintilla& component, const std::string& bytes) {
    component.SendScintilla(B::SCI_CLEARALL);
    component.SendScintilla(B::SCI_ALLOCATE, static_cast<unsigned long>(bytes.size() + 1));
    component.SendScintilla(B::SCI_SETTEXT, bytes.c_str());
}

std::string FloorGetText(const QsciScintilla& component) {
    const long length = component.SendScintilla(B::SCI_GETLENGTH);
    std::string bytes(static_cast<std::size_t>(length) + 1, '\0');
    component.SendScintilla(B::SCI_GETTEXT, static_cast<unsigned long>(length + 1),
                            static_cast<void*>(bytes.data()));
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

// The generator's side of an append: the lines to add, read from the file
// beforehand so that neither case pays for making them.
struct SourceLines {
    std::string bytes;
    std::vector<std::string_view> lines;
};

SourceLines ReadSourceLines() {
    SourceLines source;
    source.bytes = quotary::ReadFileBytes(TextFile());
    source.lines.reserve(kLineCount);
    std::size_t pos = 0;
    while (pos < source.bytes.size()) {
        const std::size_t end = source.bytes.find("\r\n", pos);
        source.lines.emplace_back(source.bytes.data() + pos, end - pos);
        pos = end + 2;
    }
    return source;
}

void PaneAppend(EditorPane& pane, const SourceLines& source) {
    pane.BeginUpdate();
    pane.ClearLines();
    for (std::string_view line : source.lines) {
        pane.AppendLine(line);
    }
    pane.EndUpdate();
}

void FloorAppend(QsciScintilla& component, const SourceLines& source) {
    std::string text;
    text.reserve(source.bytes.size());
    for (std::string_view line : source.lines) {
        text.append(line);
        text += '\n';
    }
    FloorSetText(component, text);
}

// ---------------------------------------------------------------------------
// Times

void BM_Load_Pane(benchmark::State& state) {
    EditorPane pane(quotary::InputPaneSettings());
    for (auto _ : state) {
        pane.LoadFromFile(TextFile());
        state.PauseTiming();
        pane.ClearLines();
        state.ResumeTiming();
    }
}

void BM_Load_Floor(benchmark::State& state) {
    auto component = BareComponent();
    for (auto _ : state) {
        FloorSetText(*component, quotary::ReadFileBytes(TextFile()));
        state.PauseTiming();
        component->SendScintilla(B::SCI_CLEARALL);
        state.ResumeTiming();
    }
}

void BM_JoinedText_Pane(benchmark::State& state) {
    EditorPane pane(quotary::InputPaneSettings());
    pane.LoadFromFile(TextFile());
    for (auto _ : state) {
        benchmark::DoNotOptimize(pane.JoinedText());
    }
}

void BM_JoinedText_Floor(benchmark::State& state) {
    auto component = BareComponent();
    FloorSetText(*component, quotary::ReadFileBytes(TextFile()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloorGetText(*component));
    }
}

void BM_Append_Pane(benchmark::State& state) {
    const SourceLines source = ReadSourceLines();
    EditorPane pane(quotary::OutputPaneSettings());
    for (auto _ : state) {
        PaneAppend(pane, source);
        state.PauseTiming();
        pane.ClearLines();
        state.ResumeTiming();
    }
}

void BM_Append_Floor(benchmark::State& state) {
    const SourceLines source = ReadSourceLines();
    auto component = BareComponent();
    for (auto _ : state) {
        FloorAppend(*component, source);
        state.PauseTiming();
        component->SendScintilla(B::SCI_CLEARALL);
        state.ResumeTiming();
    }
}

// Typing one character in a pane that holds the whole file: trimming looks
// at the changed line only, so this stays in microseconds.
void BM_TypeInFullPane(benchmark::State& state) {
    EditorPane pane(quotary::InputPaneSettings());
    pane.LoadFromFile(TextFile());
    pane.SendScintilla(B::SCI_GOTOLINE, static_cast<unsigned long>(kLineCount / 2));
    for (auto _ : state) {
        pane.TypeText(QStringLiteral("x"));
        pane.ExecuteCommand(quotary::EditorCommand::ecDeleteLastChar);
    }
}

BENCHMARK(BM_Load_Pane)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Load_Floor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JoinedText_Pane)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JoinedText_Floor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Append_Pane)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Append_Floor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeInFullPane)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// Peak memory, one case per process

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(std::strlen(field)));
        }
    }
    return -1;
}

// Peak resident memory that `run` adds to what the process held before it.
template <typename Run>
long PeakDeltaKiB(Run run) {
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to now
    const long before = StatusKiB("VmRSS:");
    run();
    return StatusKiB("VmHWM:") - before;
}

int RunPeak(const std::string& name) {
    long delta = -1;
    if (name == "load_pane") {
        EditorPane pane(quotary::InputPaneSettings());
        delta = PeakDeltaKiB([&] { pane.LoadFromFile(TextFile()); });
    } else if (name == "load_floor") {
        auto component = BareComponent();
        delta = PeakDeltaKiB([&] { FloorSetText(*component, quotary::ReadFileBytes(TextFile())); });
    } else if (name == "joined_pane") {
        EditorPane pane(quotary::InputPaneSettings());
        pane.LoadFromFile(TextFile());
        delta = PeakDeltaKiB([&] { benchmark::DoNotOptimize(pane.JoinedText()); });
    } else if (name == "joined_floor") {
        auto component = BareComponent();
        FloorSetText(*component, quotary::ReadFileBytes(TextFile()));
        delta = PeakDeltaKiB([&] { benchmark::DoNotOptimize(FloorGetText(*component)); });
    } else if (name == "append_pane") {
        const SourceLines source = ReadSourceLines();
        EditorPane pane(quotary::OutputPaneSettings());
        delta = PeakDeltaKiB([&] { PaneAppend(pane, source); });
    } else if (name == "append_floor") {
        const SourceLines source = ReadSourceLines();
        auto component = BareComponent();
        delta = PeakDeltaKiB([&] { FloorAppend(*component, source); });
    } else {
        std::fprintf(stderr, "unknown case %s\n", name.c_str());
        return 2;
    }
    std::printf("%ld\n", delta);
    return 0;
}

long PeakInChild(const char* self, const std::string& name) {
    const std::optional<std::string> out = quotary::bench::OutputOfChild(self, "--peak", name);
    return out ? std::stol(*out) : -1;
}

// Keeps the mean real time of every benchmark for the ratio table.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    TextFile();  // made before any benchmark or child process times it
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        return RunPeak(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-12s %14s %14s %14s %14s\n", "case", "time ratio", "peak ratio",
                "pane peak MiB", "floor peak MiB");
    const std::pair<const char*, const char*> cases[] = {
        {"Load", "load"}, {"JoinedText", "joined"}, {"Append", "append"}};
    for (const auto& [bench, peak] : cases) {
        const double pane_time = reporter.times["BM_" + std::string(bench) + "_Pane/iterations:3"];
        const double floor_time =
            reporter.times["BM_" + std::string(bench) + "_Floor/iterations:3"];
        const long pane_peak = PeakInChild(argv[0], std::string(peak) + "_pane");
        const long floor_peak = PeakInChild(argv[0], std::string(peak) + "_floor");
        std::printf("%-12s %14.2f %14.2f %14.1f %14.1f\n", bench,
                    floor_time > 0 ? pane_time / floor_time : 0.0,
                    floor_peak > 0 ? static_cast<double>(pane_peak) / floor_peak : 0.0,
                    pane_peak / 1024.0, floor_peak / 1024.0);
    }
    return 0;
}
