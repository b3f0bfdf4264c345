// Real texts of this machine through the filter as a user runs it: every
// form, the ready-made ones among them, the default settings file's comment
// styles and none, every escape value for each kind of strings and the other
// output options. Each declaration is compiled by Free Pascal in the setups of
// the kind of strings it is written for: in delphi and objfpc mode for UTF-8,
// in the two setups whose strings are UTF-16 from a UTF-8 source for UTF-16
// (where its form holds such strings). Its value is checked against the
// file's text, and read back by the filter's way back for the same kind,
// which must give the text again. A text the filter refuses is a failure, as
// is a value that differs. The counts go to the output, those of each kind in
// each setup among them.

#include <glob.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "generator/build_form.h"
#include "generator/build_form_check.h"
#include "generator/output_options.h"
#include "runtime/file_io.h"
#include "runtime/line_list.h"
#include "runtime/text.h"
#include "settings/build_forms_section.h"
#include "tests/cli/run_program.h"
#include "tests/compile/compile_check.h"
#include "tests/compile/compiler_setup.h"
#include "tests/compile/expected_value.h"
#include "tests/compile/free_pascal.h"
#include "tests/compile/pascal_program.h"
#include "tests/inistore/file_test_support.h"

namespace quotary {
namespace {

using testing::CheckedDeclaration;
using testing::CompilerSetup;

// A file by a pattern whose first match is taken, so that the versions in
// paths do not matter; a ".gz" file is read decompressed. Files that a fresh
// Debian 12 holds after scripts/install-deps.sh, and some that it may hold.
struct RealFile {
    std::string_view kind;
    std::string_view pattern;
};

const RealFile kRealFiles[] = {
    {"licence", "/usr/share/common-licenses/GPL-3"},
    {"licence", "/usr/share/common-licenses/GPL-2"},
    {"licence", "/usr/share/common-licenses/LGPL-2.1"},
    {"licence", "/usr/share/common-licenses/Apache-2.0"},
    {"licence", "/usr/share/common-licenses/MPL-2.0"},
    {"licence", "/usr/share/common-licenses/Artistic"},
    {"licence", "/usr/share/common-licenses/BSD"},
    {"JSON", "/usr/share/cmake-*/Help/manual/presets/example.json"},
    {"JSON", "/usr/share/vulkan/registry/profiles/VP_KHR_roadmap_2022.json"},
    {"HTML", "/usr/share/doc/time/time.html"},
    {"HTML", "/usr/share/doc/shared-mime-info/shared-mime-info-spec.html/index.html"},
    {"CSS", "/usr/share/qt6/doc/global/template/style/online.css"},
    {"shell script", "/etc/profile"},
    {"shell script", "/etc/bash.bashrc"},
    {"shell script", "/usr/bin/ldd"},
    {"shell script", "/usr/bin/zgrep"},
    {"Python script", "/usr/bin/py3compile"},
    {"Python script", "/usr/bin/py3clean"},
    {"Python script, Latin-1, form feeds", "/usr/bin/pygettext3.*"},
    {"Pascal unit", "/usr/share/doc/fp-compiler/*/graph/gameunit.pp.gz"},
    {"Pascal program, CR LF", "/usr/share/doc/fp-compiler/*/symbian/QPasHello/QPasHello.pas"},
    {"Pascal unit of the Free Pascal sources", "/usr/share/fpcsrc/*/rtl/objpas/types.pp"},
    {"minified JavaScript, one long line", "/usr/share/javascript/jquery/jquery.min.js"},
    {"change log", "/usr/share/doc/make/changelog.Debian.gz"},
    {"change log", "/usr/share/doc/libxv1/changelog.gz"},
    {"copyright, CR LF", "/usr/share/doc/libxv1/copyright"},
    {"resources, Latin-1", "/etc/X11/app-defaults/Xedit"},
    {"keyboard symbols, beyond U+FFFF", "/usr/share/X11/xkb/symbols/al"},
    {"authors, UTF-8", "/usr/share/doc/fonts-dejavu-core/AUTHORS"},
};

// A text to run: the file the filter is given, and its bytes.
struct RealText {
    std::string name;
    std::string path;
    std::string bytes;
};

std::optional<std::string> FirstMatch(std::string_view pattern) {
    glob_t found{};
    std::optional<std::string> path;
    if (::glob(std::string(pattern).c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0) {
        path = found.gl_pathv[0];
    }
    ::globfree(&found);
    return path;
}

// The texts of the files this machine has; each missing one goes to
// `missing`. A text made here stands in for a kind the machine lacks.
std::vector<RealText> LoadTexts(const testing::TempFolder& folder,
                                std::vector<std::string>& missing) {
    std::vector<RealText> texts;
    for (const RealFile& file : kRealFiles) {
        const std::optional<std::string> path = FirstMatch(file.pattern);
        if (!path) {
            missing.push_back(std::string(file.pattern) + " (" + std::string(file.kind) + ")");
            continue;
        }
        RealText text{std::string(file.kind) + " " + *path, *path, ""};
        if (path->ends_with(".gz")) {
            text.bytes = testing::RunProgram("/bin/gzip", {"-dc", *path}, "").out;
            text.path = folder.Path() + "/" + std::to_string(texts.size()) + ".txt";
            testing::WriteBytes(text.path, text.bytes);
        } else {
            text.bytes = ReadFileBytes(*path);
        }
        texts.push_back(std::move(text));
    }
    const auto made = [&](std::string kind, std::string bytes) {
        const std::string path = folder.Path() + "/" + std::to_string(texts.size()) + ".txt";
        testing::WriteBytes(path, bytes);
        texts.push_back({"made here: " + kind, path, std::move(bytes)});
    };
    if (std::none_of(texts.begin(), texts.end(),
                     [](const RealText& t) { return t.bytes.find("\r\n") != std::string::npos; })) {
        made("CR LF", "[Section]\r\nKey=It's a value\r\n\r\n\tIndented=1\r\n");
    }
    if (std::all_of(texts.begin(), texts.end(), [](const RealText& t) {
            return testing::HeldValue(t.bytes, EscapeStyle::None, testing::SourceReading::Utf8);
        })) {
        made("Latin-1",
             "Gr\xFC\xDF"
             "e aus K\xF6ln, caf\xE9 \xE0 la cr\xE8me\n\xA9 2024\n");
    }
    return texts;
}

// The default settings file with the ready-made forms added as a user adds
// them, in slots 1 on: forms 4 on.
std::string WriteSettingsWithReadyMadeForms(const testing::TempFolder& folder) {
    std::string settings =
        ReadFileBytes(QUOTARY_SHARED_TEST_DATA_DIR "/default-settings.ini") + "\n[BuildForms]\n";
    int slot = 0;
    for (const TBuildForm& form : ReadyMadeForms()) {
        const BuildFormKeys keys = BuildFormKeysOf(++slot);
        const std::string values[] = {form.Name,      form.PerLine ? "True" : "False",
                                      form.Before,    form.LineBefore,
                                      form.LineAfter, form.Between,
                                      form.After};
        for (std::size_t k = 0; k < keys.All().size(); ++k) {
            settings += *keys.All()[k] + "=" + StoredTemplate(values[k]) + "\n";
        }
    }
    const std::string path = folder.Path() + "/settings.ini";
    testing::WriteBytes(path, settings);
    return path;
}

bool IsPerLine(int form) {
    return form >= kBuildAsModeCount &&
           ReadyMadeForms().at(static_cast<std::size_t>(form - kBuildAsModeCount)).PerLine;
}

// One run of the filter over a text: the form, the comment style of the
// settings file (0: none), the output options and the name, all given on the
// command line.
struct FilterRun {
    int form = bamValue;
    int style = 0;
    OutputOptions options;
    std::string identifier = "MyString";
};

std::string StringsArgument(StringKind strings) {
    return "--strings=" + std::string(kStringKindWords[static_cast<int>(strings)]);
}

std::vector<std::string> ArgumentsOf(const FilterRun& run, const std::string& settings) {
    const OutputOptions& o = run.options;
    return {"--settings=" + settings,
            "-n" + run.identifier,
            "-b" + std::to_string(run.form),
            "-s" + std::to_string(run.style),
            "--line-break=" + std::string(kLineBreakWords[static_cast<int>(o.line_break)]),
            "--tabs=" + std::string(kTabWords[static_cast<int>(o.tabs)]),
            "--max-literal=" + std::to_string(o.max_literal),
            o.literal == LiteralStyle::MultiLine ? "--multi-line" : "--classic",
            "--escape=" + std::string(kEscapeWords[static_cast<int>(o.escape)]),
            StringsArgument(o.strings)};
}

// Every comment style under every escape value for each kind of strings,
// then the other options in a few sets; the form, built-in or ready-made,
// turns with each run and each file, so that every file meets every form and
// every form every style, escape value and kind. (Each run costs two
// processes and a share of two compilations: the whole product would take
// minutes.)
std::vector<FilterRun> FilterRuns(std::size_t file) {
    std::vector<OutputOptions> option_sets;
    for (StringKind strings : {StringKind::Utf8, StringKind::Utf16}) {
        for (EscapeStyle escape :
             {EscapeStyle::None, EscapeStyle::Control, EscapeStyle::NonAscii}) {
            option_sets.push_back({.escape = escape, .strings = strings});
        }
    }
    std::vector<FilterRun> runs;
    for (int style = 0; style <= 2; ++style) {
        for (const OutputOptions& options : option_sets) {
            runs.push_back({0, style, options});
        }
    }
    for (const OutputOptions& options : {
             OutputOptions{.line_break = LineBreakStyle::Lf, .tabs = TabStyle::Code},
             OutputOptions{.line_break = LineBreakStyle::SLineBreak,
             .max_literal = 80,
             .strings = StringKind::Utf16},
             OutputOptions{.line_break = LineBreakStyle::LineEnding,
             .max_literal = 255,
             .escape = EscapeStyle::NonAscii},
             OutputOptions{.line_break = LineBreakStyle::LineEnding,
             .max_literal = 255,
             .escape = EscapeStyle::NonAscii,
             .strings = StringKind::Utf16},
             OutputOptions{.line_break = LineBreakStyle::None, .escape = EscapeStyle::Control},
             OutputOptions{.line_break = LineBreakStyle::None,
             .escape = EscapeStyle::Control,
             .strings = StringKind::Utf16},
             OutputOptions{.literal = LiteralStyle::MultiLine},
         }) {
        runs.push_back({0, 0, options});
    }
    const std::size_t forms = kBuildAsModeCount + ReadyMadeForms().size();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].form = static_cast<int>((file + i) % forms);
        // A resource string stands at a program's level, where two of one
        // name would clash.
        if (runs[i].form == testing::kResourceString) {
            runs[i].identifier += std::to_string(file) + "_" + std::to_string(i);
        }
    }
    return runs;
}

// What the way back writes for a value: one line per line break, each ended
// by LF (a per-line form's value is that already).
std::string AsReadBack(std::string_view value) {
    std::string text;
    for (std::size_t at = 0; at < value.size(); ++at) {
        if (value.compare(at, 2, "\r\n") == 0) {
            continue;
        }
        text += value[at];
    }
    return text + "\n";
}

// One run of the filter over one text, with the filter's answer and the way
// back's.
struct Job {
    Job(const RealText& of, const FilterRun& with, const std::string& settings_file)
        : text(&of), run(with), settings(&settings_file) {}

    const RealText* text;
    FilterRun run;
    const std::string* settings;
    std::string refusal;  // the filter's message when it refused
    LineList declaration;
    std::string value;  // the text's, as the run's options shape it
    std::string round_trip_fault;

    std::string What() const {
        std::string what = text->name + ":";
        for (const std::string& arg : ArgumentsOf(run, *settings)) {
            what += " " + arg;
        }
        return what;
    }

    void Run(const std::string& cli) {
        std::vector<std::string> args = ArgumentsOf(run, *settings);
        args.push_back(text->path);
        const testing::ProgramResult made = testing::RunProgram(cli, args, "");
        if (made.exit_code != 0) {
            refusal = made.err.empty() ? "exit code " + std::to_string(made.exit_code) : made.err;
            return;
        }
        declaration = LineList::FromText(made.out);
        const LineList lines = LineList::FromFileBytes(WithoutByteOrderMark(text->bytes));
        value = IsPerLine(run.form) ? TextAsWritten(lines, run.options, true)
                                    : testing::TextValue(lines, run.options);
        const testing::ProgramResult back =
            testing::RunProgram(cli, {"--reverse", StringsArgument(run.options.strings)}, made.out);
        const std::string expected =
            testing::ReadBackValue(IsPerLine(run.form) ? value : AsReadBack(value),
                                   run.options.escape, run.options.strings);
        if (back.exit_code != 0) {
            round_trip_fault = back.err;
        } else if (back.out != expected) {
            round_trip_fault = "gives another text than the file's";
        }
    }
};

// Where a declaration goes: for UTF-8 strings delphi and objfpc mode, whose
// String is an AnsiString; for UTF-16 strings the two setups with UTF-16
// strings and UTF-8 sources that real programs use.
constexpr const CompilerSetup* kUtf16Setups[] = {
    &testing::kDelphiUnicodeUtf8,
    &testing::kObjFpcUnicodeStringsUtf8,
};
std::span<const CompilerSetup* const> RealFileSetupsOf(StringKind strings) {
    if (strings == StringKind::Utf16) {
        return kUtf16Setups;
    }
    return testing::kUtf8Setups;
}

// Free Pascal 3.2's TStringList, its builders' AppendLine and its resource
// strings hold AnsiStrings, whatever String is: where it is UTF-16 they lose
// non-ASCII characters on the way, so such a declaration for UTF-16 strings
// goes to no compiler unless its text is ASCII.
bool HeldAsAnsiString(int form) {
    return form == testing::kAddPerLine || form == testing::kAppendLinePerLine ||
           form == testing::kResourceString;
}
bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

TEST(RealFiles, EveryFormAndOptionCompilesToTheTextAndReadsBack) {
    const std::optional<std::string> fpc = testing::FindFreePascal();
    if (!fpc) {
        GTEST_SKIP() << "fpc (Free Pascal) is not on the PATH; scripts/install-deps.sh installs it";
    }
    const std::string cli = ExecutableDir() + "/quotary-cli";
    testing::TempFolder folder;
    std::vector<std::string> missing;
    const std::vector<RealText> texts = LoadTexts(folder, missing);
    const std::string settings = WriteSettingsWithReadyMadeForms(folder);
    std::vector<Job> jobs;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        for (const FilterRun& run : FilterRuns(t)) {
            jobs.emplace_back(texts[t], run, settings);
        }
    }

    // A few at a time: most of a run is starting its processes.
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < jobs.size();) {
                jobs[i].Run(cli);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }

    std::vector<CheckedDeclaration> declarations;
    std::size_t refusals = 0, round_trip_faults = 0, uncompiled = 0;
    for (Job& job : jobs) {
        if (!job.refusal.empty()) {
            ++refusals;
            ADD_FAILURE() << job.What() << "\n  refused: " << job.refusal;
            continue;
        }
        if (!job.round_trip_fault.empty()) {
            ++round_trip_faults;
            ADD_FAILURE() << job.What() << "\n  read back: " << job.round_trip_fault;
        }
        // Free Pascal takes no multi-line literal; a form of a literal per
        // line writes none.
        if (job.run.options.literal == LiteralStyle::MultiLine && !IsPerLine(job.run.form)) {
            continue;
        }
        const StringKind strings = job.run.options.strings;
        if (strings == StringKind::Utf16 && HeldAsAnsiString(job.run.form) && !IsAscii(job.value)) {
            ++uncompiled;
            continue;
        }
        declarations.push_back({job.What(),
                                {job.run.form, job.run.identifier, std::move(job.declaration)},
                                std::move(job.value),
                                job.run.options.escape,
                                RealFileSetupsOf(strings),
                                strings});
    }
    const testing::CompileReport report = testing::CheckDeclarations(*fpc, declarations);
    for (const std::string& failure : report.failures) {
        ADD_FAILURE() << failure;
    }

    for (const std::string& file : missing) {
        std::cout << "[ real files ] not on this machine, left out: " << file << "\n";
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", report.seconds);
    std::cout << "[ real files ] " << texts.size() << " files (" << missing.size() << " left out), "
              << jobs.size() << " declarations, " << refusals << " refusals; " << report.checks
              << " compiled and checked in " << report.setups << " compiler setups (and "
              << report.unheld << " left out: texts that are no UTF-8 in UTF-8 sources) by "
              << report.compiler_runs << " compiler runs in " << seconds << "; " << uncompiled
              << " for UTF-16 strings in forms of AnsiStrings with non-ASCII text left out; "
              << jobs.size() - refusals << " round trips; "
              << report.failures.size() + round_trip_faults << " differences\n";
    std::cout << "[ real files ] checked of each kind of strings: " << report.KindSummary() << "\n";
}

}  // namespace
}  // namespace quotary
