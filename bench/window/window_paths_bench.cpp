// The window's heavy paths against the bare editor, each run in a process of
// its own, CPU time beside wall time, on the 64 MiB text the pane benchmark
// makes (1.7 million lines):
//
//   floor    the bare editor loading the text: the file read, then
//            SCI_SETTEXT with undo collection off
//   f5       F5 in the window with the text's file named, from the key to
//            the idle moment after it (the input pane empty before)
//   f9       F9 in the window whose input pane holds the text, from the key
//            to the idle moment after it (the output pane empty before)
//   ctrl-f9  Ctrl+F9 on the declaration F9 made, from the key to idle
//
//   window_paths_bench [rounds]       runs floor, f5, f9, floor, ctrl-f9 in
//                                     turn, `rounds` times (default 7), and
//                                     prints the medians and the ratios
//   window_paths_bench --run <path>   (internal) one path, printing
//                                     "cpu_ms wall_ms peak_kib"
//
// Peak memory is what the path adds to the process's resident memory at its
// start (the window, and the text already in it, not counted). Runs on the
// offscreen platform.

#include <sys/resource.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "bench/child_output.h"
#include "bench/pane_text.h"
#include "bench/window/silent_dialogs.h"
#include "runtime/file_io.h"
#include "ui/pane/editor_pane.h"

namespace {

using B = QsciScintillaBase;

const std::string& TextFile() {
    return quotary::bench::PaneText();
}

using quotary::bench::SilentDialogs;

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

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Lets the event loop run until it is about to wait: the idle moment.
void UntilIdle() {
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(0, &loop, [] {});
    loop.exec();
}

struct Measure {
    double cpu_ms = 0;
    double wall_ms = 0;
    long peak_kib = 0;
};

template <class Run>
Measure Measured(Run run) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts from now
    const long before = StatusKiB("VmRSS:");
    const double cpu = CpuMs();
    const auto wall = std::chrono::steady_clock::now();
    run();
    Measure m;
    m.cpu_ms = CpuMs() - cpu;
    m.wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    m.peak_kib = StatusKiB("VmHWM:") - before;
    return m;
}

Measure RunFloor(const std::string& path) {
    auto component = std::make_unique<QsciScintilla>();
    component->SendScintilla(B::SCI_SETUNDOCOLLECTION, 0L);
    component->SendScintilla(B::SCI_SETMODEVENTMASK, 0L);
    component->SendScintilla(B::SCI_SETCODEPAGE, B::SC_CP_UTF8);
    UntilIdle();
    return Measured([&] {
        const std::string bytes = quotary::ReadFileBytes(path);
        component->SendScintilla(B::SCI_ALLOCATE, static_cast<unsigned long>(bytes.size() + 1));
        component->SendScintilla(B::SCI_SETTEXT, bytes.c_str());
    });
}

Measure RunLoad(const std::string& path) {
    QTemporaryDir folder;
    SilentDialogs dialogs;
    quotary::SetDialogs(&dialogs);
    quotary::TMF window(folder.path().toStdString());
    window.show();
    UntilIdle();
    window.findChild<QLineEdit*>("eFileName")->setText(QString::fromStdString(path));
    UntilIdle();
    const Measure m = Measured([&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        UntilIdle();
    });
    quotary::SetDialogs(nullptr);
    return m;
}

Measure RunWindow(const std::string& path, bool back) {
    QTemporaryDir folder;
    SilentDialogs dialogs;
    quotary::SetDialogs(&dialogs);
    quotary::TMF window(folder.path().toStdString());
    window.show();
    UntilIdle();
    auto* input = window.findChild<quotary::EditorPane*>("memoOriginalFile");
    input->LoadFromFile(path);
    UntilIdle();
    if (back) {
        QTest::keyClick(&window, Qt::Key_F9);
        UntilIdle();
        input->ClearLines();
        UntilIdle();
    }
    const Measure m = Measured([&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9,
                        back ? Qt::ControlModifier : Qt::NoModifier);
        UntilIdle();
    });
    quotary::SetDialogs(nullptr);
    return m;
}

int RunOne(const std::string& which) {
    const std::string path = TextFile();
    Measure m;
    if (which == "floor") {
        m = RunFloor(path);
    } else if (which == "f5") {
        m = RunLoad(path);
    } else if (which == "f9" || which == "ctrl-f9") {
        m = RunWindow(path, which == "ctrl-f9");
    } else {
        std::fprintf(stderr, "unknown path %s\n", which.c_str());
        return 2;
    }
    std::printf("%.1f %.1f %ld\n", m.cpu_ms, m.wall_ms, m.peak_kib);
    return 0;
}

bool InChild(const char* self, const char* which, Measure& m) {
    const std::optional<std::string> out = quotary::bench::OutputOfChild(self, "--run", which);
    return out && std::sscanf(out->c_str(), "%lf %lf %ld", &m.cpu_ms, &m.wall_ms, &m.peak_kib) == 3;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--run") == 0) {
        return RunOne(argv[2]);
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    TextFile();
    std::map<std::string, std::vector<Measure>> runs;
    for (int round = 0; round < rounds; ++round) {
        for (const char* which : {"floor", "f5", "f9", "floor", "ctrl-f9"}) {
            Measure m;
            if (!InChild(argv[0], which, m)) {
                std::fprintf(stderr, "the %s run failed\n", which);
                return 1;
            }
            runs[which].push_back(m);
        }
    }
    const auto median = [&](const std::string& which, auto field) {
        std::vector<double> values;
        for (const Measure& m : runs[which]) {
            values.push_back(static_cast<double>(m.*field));
        }
        return Median(values);
    };
    std::printf("%-8s %10s %10s %10s\n", "path", "CPU ms", "wall ms", "peak MiB");
    for (const char* which : {"floor", "f5", "f9", "ctrl-f9"}) {
        std::printf("%-8s %10.0f %10.0f %10.1f\n", which, median(which, &Measure::cpu_ms),
                    median(which, &Measure::wall_ms), median(which, &Measure::peak_kib) / 1024);
    }
    const std::string heading = "row (medians of " + std::to_string(rounds) + ")";
    std::printf("\n%-34s %8s %8s %8s\n", heading.c_str(), "CPU", "wall", "peak");
    for (const auto& [which, row] :
         {std::pair{"f5", "F5 / bare editor loading"}, std::pair{"f9", "F9 / bare editor loading"},
          std::pair{"ctrl-f9", "Ctrl+F9 / bare editor loading"}}) {
        std::printf("%-34s %7.2fx %7.2fx %7.2fx\n", row,
                    median(which, &Measure::cpu_ms) / median("floor", &Measure::cpu_ms),
                    median(which, &Measure::wall_ms) / median("floor", &Measure::wall_ms),
                    median(which, &Measure::peak_kib) / median("floor", &Measure::peak_kib));
    }
    return 0;
}
