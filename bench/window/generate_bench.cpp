// Times Generate (F9) in the real window, on the offscreen platform:
//   - the pane benchmark's 64 MiB text (1.7 million lines), without and with
//     the default single-line comment style, and with the heaviest output
//     options (literals of at most 80 characters, non-ASCII characters as
//     codes), set through the Options dialog; and with those options on a
//     64 MiB text of four times longer lines, one character in eight beyond
//     ASCII, where they split and escape;
//   - Text from declaration (Ctrl+F9) on that text's declaration;
//   - one short line under a template that pads it to 1 MiB, the most any
//     template may add: the longest a template can hold the window up;
//   - a 2.2 KB template of conversions each padding to 1 MiB, which is
//     refused before any memory is taken for it.
// and the window's start with a settings file just under 16 MiB, the largest
// that counts as one: its time, and its peak memory against the file's size.
// The settings file lives in a temporary folder; message boxes are answered
// at once.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "bench/window/silent_dialogs.h"
#include "runtime/file_io.h"
#include "ui/pane/editor_pane.h"

namespace {

using quotary::EditorPane;
using quotary::TCommentStyle;
using quotary::TCommentStyles;

constexpr std::size_t kLineCount = 1'700'000;
constexpr std::size_t kFileBytes = 64u << 20;

using quotary::bench::SilentDialogs;

// Lines of letters, digits, blanks, tabs and apostrophes (no braces, so the
// single-line comment style takes them), as the pane benchmark makes them.
const std::string& TextFile() {
    static const std::string path = [] {
        std::string p = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
        p += "/quotary-generate-bench.txt";
        if (!quotary::FileExists(p)) {
            std::mt19937 random(42);
            const std::size_t mean = kFileBytes / kLineCount - 2;
            std::uniform_int_distribution<std::size_t> length(mean / 2, mean + mean / 2);
            std::uniform_int_distribution<int> letter(0, 63);
            const char alphabet[] =
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 '\t";
            std::string text;
            text.reserve(kFileBytes + kLineCount);
            for (std::size_t i = 0; i < kLineCount; ++i) {
                for (std::size_t k = length(random); k > 0; --k) {
                    text += alphabet[letter(random)];
                }
                text += "\r\n";
            }
            std::ofstream(p, std::ios::binary) << text;
        }
        return p;
    }();
    return path;
}

class Window {
public:
    Window() : window_(folder_.path().toStdString()) {
        quotary::SetDialogs(&dialogs_);
        window_.show();
    }
    ~Window() { quotary::SetDialogs(nullptr); }

    void Load(const std::string& path) { Pane("memoOriginalFile")->LoadFromFile(path); }
    void SetInput(const std::string& text) { Pane("memoOriginalFile")->SetLinesText(text); }
    // As OK in the Options dialog does.
    void SetOutputOptions(const quotary::OutputOptions& output) {
        dialogs_.next_options = quotary::EditableOptions{output, {}};
        window_.findChild<QAction*>("ALOptions")->trigger();
    }
    void ChooseStyle(const TCommentStyle& style) {
        window_.SetCommentStyles({quotary::NoCommentStyle(), style});
        window_.findChild<QComboBox*>("cbxCommentStyle")->setCurrentIndex(1);
    }
    // As F9 does, once the idle moment has enabled the action.
    void Generate() {
        QEventLoop idle;
        QTimer::singleShot(1, &idle, &QEventLoop::quit);
        idle.exec();
        window_.findChild<QAction*>("ALGenerateString")->trigger();
    }
    // As Ctrl+F9 does, once the idle moment has enabled the action.
    void TextFromDeclaration() {
        QEventLoop idle;
        QTimer::singleShot(1, &idle, &QEventLoop::quit);
        idle.exec();
        window_.findChild<QAction*>("ALTextFromDeclaration")->trigger();
    }
    std::size_t InputLines() { return Pane("memoOriginalFile")->Count(); }
    std::size_t OutputLines() { return Pane("memoNewString")->Count(); }
    std::size_t OutputBytes() { return Pane("memoNewString")->JoinedTextSize(); }

private:
    EditorPane* Pane(const char* name) { return window_.findChild<EditorPane*>(name); }

    QTemporaryDir folder_;
    SilentDialogs dialogs_;
    quotary::TMF window_;
};

// Arg 0: the defaults; 1: the default single-line comment; 2: the heaviest
// output options.
void BM_Generate64MiB(benchmark::State& state) {
    Window window;
    window.Load(TextFile());
    if (state.range(0) == 1) {
        window.ChooseStyle({"braces", true, "{ %s }", "", ""});
    }
    if (state.range(0) == 2) {
        window.SetOutputOptions({.max_literal = 80, .escape = quotary::EscapeStyle::NonAscii});
    }
    for (auto _ : state) {
        window.Generate();
    }
    state.counters["output lines"] = static_cast<double>(window.OutputLines());
    state.counters["output MiB"] = static_cast<double>(window.OutputBytes()) / (1 << 20);
}

// The way back from the 64 MiB text's declaration, which Generate writes
// into the output pane first.
void BM_TextFromDeclaration64MiB(benchmark::State& state) {
    Window window;
    window.Load(TextFile());
    window.Generate();
    for (auto _ : state) {
        window.TextFromDeclaration();
    }
    state.counters["input lines"] = static_cast<double>(window.InputLines());
}

// Lines of 80 to 240 characters, one in eight a letter beyond ASCII (two,
// three or four bytes of UTF-8), so that the heaviest options have work on
// most lines.
const std::string& LongUtf8TextFile() {
    static const std::string path = [] {
        std::string p = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
        p += "/quotary-generate-bench-utf8.txt";
        if (!quotary::FileExists(p)) {
            std::mt19937 random(43);
            std::uniform_int_distribution<std::size_t> length(80, 240);
            std::uniform_int_distribution<int> letter(0, 63);
            const char alphabet[] =
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 '\t";
            const char* const beyond[] = {"\xC3\xA9", "\xC3\xBC", "\xE2\x82\xAC", "\xE2\x80\x99",
                                          "\xF0\x9F\x98\x80"};
            std::string text;
            text.reserve(kFileBytes + kFileBytes / 16);
            while (text.size() < kFileBytes) {
                for (std::size_t k = length(random); k > 0; --k) {
                    const int pick = letter(random);
                    if (pick % 8 == 7) {
                        text += beyond[static_cast<std::size_t>(pick / 8) % std::size(beyond)];
                    } else {
                        text += alphabet[pick];
                    }
                }
                text += "\r\n";
            }
            std::ofstream(p, std::ios::binary) << text;
        }
        return p;
    }();
    return path;
}

void BM_GenerateHeaviestOptionsOnLongUtf8Lines(benchmark::State& state) {
    Window window;
    window.Load(LongUtf8TextFile());
    if (state.range(0) != 0) {
        window.SetOutputOptions({.max_literal = 80, .escape = quotary::EscapeStyle::NonAscii});
    }
    for (auto _ : state) {
        window.Generate();
    }
    state.counters["output lines"] = static_cast<double>(window.OutputLines());
    state.counters["output MiB"] = static_cast<double>(window.OutputBytes()) / (1 << 20);
}

void BM_GenerateUnderTheWidestTemplate(benchmark::State& state) {
    Window window;
    window.SetInput("Hello, world");
    window.ChooseStyle({"padded", true, "{%1048576s}", "", ""});
    for (auto _ : state) {
        window.Generate();
    }
}

void BM_GenerateUnderARefusedTemplate(benchmark::State& state) {
    std::string tmpl = "{";
    while (tmpl.size() < 2200) {
        tmpl += "%0:1048576s";
    }
    Window window;
    window.SetInput("Hello, world");
    window.ChooseStyle({"refused", true, tmpl + "}", "", ""});
    for (auto _ : state) {
        window.Generate();
    }
}

// Sections of one key each, which the window writes back as it read them.
void BM_StartWithA16MiBSettingsFile(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/Quotary.ini";
    std::string bytes = "[Config]\r\nLastName=Big\r\n\r\n";
    const std::string section = "[a]\r\nk=v\r\n\r\n";
    while (bytes.size() + section.size() < (16u << 20)) {
        bytes += section;
    }
    std::ofstream(path, std::ios::binary) << bytes;
    bytes = std::string();
    SilentDialogs dialogs;
    quotary::SetDialogs(&dialogs);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        auto window = std::make_unique<quotary::TMF>(folder.path().toStdString());
        // The window's end saves the file: not part of the start.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    quotary::SetDialogs(nullptr);
    state.counters["peak / file"] =
        static_cast<double>(after.ru_maxrss - before.ru_maxrss) * 1024 / (16u << 20);
}

// First, while the process is still small, so that its peak shows the start.
BENCHMARK(BM_StartWithA16MiBSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Generate64MiB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextFromDeclaration64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GenerateHeaviestOptionsOnLongUtf8Lines)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_GenerateUnderTheWidestTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateUnderARefusedTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
