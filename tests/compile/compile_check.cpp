#include "tests/compile/compile_check.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <iterator>

#include "generator/comment.h"
#include "runtime/exceptions.h"
#include "tests/compile/free_pascal.h"
#include "tests/compile/pascal_program.h"
#include "tests/inistore/file_test_support.h"

namespace quotary::testing {

namespace {

// Declarations per program: Free Pascal takes little longer for a thousand
// small procedures than for one, most of a run being its start and the link.
constexpr std::size_t kBatchSize = 2000;

// Past this many faulty declarations in a mode the rest goes unchecked: a
// fault that every declaration shares would otherwise cost a compiler run or
// more per declaration.
constexpr std::size_t kMaxFaults = 10;

struct Generated {
    const CompileCase* source;
    PascalDeclaration declaration;
    std::string value;
};
using Batch = std::vector<const Generated*>;

struct ModeOutcome {
    std::vector<std::string> failures;
    std::size_t compiler_runs = 0;
};

// The run of every declaration in one mode, in a folder of its own.
class ModeCheck {
public:
    ModeCheck(const std::string& fpc, PascalMode mode) : fpc_(fpc), mode_(mode) {}

    ModeOutcome Run(const Batch& all) {
        // A program holds declarations of one string setup only.
        for (StringSetup setup : {StringSetup::Bytes, StringSetup::Utf16}) {
            Batch of_setup;
            std::copy_if(all.begin(), all.end(), std::back_inserter(of_setup),
                         [setup](const Generated* g) { return g->source->output->setup == setup; });
            if (!of_setup.empty() && !RunSetup(setup, of_setup)) {
                break;
            }
        }
        if (unchecked_ > 0) {
            outcome_.failures.push_back(std::to_string(unchecked_) +
                                        " declarations left unchecked in -M" +
                                        std::string(ModeName(mode_)) + " after " +
                                        std::to_string(kMaxFaults) + " faulty ones");
        }
        return std::move(outcome_);
    }

private:
    // Returns false when the compiler cannot build the frame alone, which
    // would fail every case.
    bool RunSetup(StringSetup setup, const Batch& all) {
        setup_ = setup;
        const PascalRun frame = Compile(PascalProgram({}, setup_));
        if (!frame.compiled || frame.exit_code != 0) {
            outcome_.failures.push_back("fpc -M" + std::string(ModeName(mode_)) +
                                        " cannot compile a program without declarations:\n" +
                                        frame.messages);
            return false;
        }
        for (std::size_t at = 0; at < all.size(); at += kBatchSize) {
            const auto begin = all.begin() + static_cast<std::ptrdiff_t>(at);
            Check({begin,
                   begin + static_cast<std::ptrdiff_t>(std::min(kBatchSize, all.size() - at))});
        }
        return true;
    }

    PascalRun Compile(const PascalProgram& program) {
        ++outcome_.compiler_runs;
        return CompileAndRun(fpc_, folder_.Path(), program.Source(), mode_);
    }

    void Check(const Batch& batch) {
        if (batch.empty()) {
            return;
        }
        if (outcome_.failures.size() >= kMaxFaults) {
            unchecked_ += batch.size();
            return;
        }
        std::vector<const PascalDeclaration*> declarations;
        for (const Generated* g : batch) {
            declarations.push_back(&g->declaration);
        }
        const PascalProgram program(declarations, setup_);
        const PascalRun run = Compile(program);

        if (!run.compiled) {
            if (batch.size() == 1) {
                Fail(*batch[0], "does not compile:\n" + run.messages);
                return;
            }
            // Most errors lie in the faulty declaration itself: try it alone.
            if (const auto line = FirstMessageLine(run.messages)) {
                if (const auto blamed = program.DeclarationAt(*line)) {
                    Batch rest = batch;
                    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(*blamed));
                    Check({batch[*blamed]});
                    Check(rest);
                    return;
                }
            }
            Split(batch);
            return;
        }

        const auto values = ReadWrittenValues(run.output);
        bool all_right = run.exit_code == 0 && values.size() == batch.size();
        for (std::size_t i = 0; all_right && i < batch.size(); ++i) {
            const auto value = values.find(i);
            all_right = value != values.end() && value->second == batch[i]->value;
        }
        if (all_right) {
            return;
        }
        if (batch.size() == 1) {
            const auto value = values.find(0);
            Fail(*batch[0], "gives " + (value == values.end() ? "nothing" : Shown(value->second)) +
                                " (exit code " + std::to_string(run.exit_code) + "), expected " +
                                Shown(batch[0]->value));
            return;
        }
        // A comment left open could swallow its neighbours: find it by halves.
        Split(batch);
    }

    void Split(const Batch& batch) {
        const auto middle = batch.begin() + static_cast<std::ptrdiff_t>(batch.size() / 2);
        Check({batch.begin(), middle});
        Check({middle, batch.end()});
    }

    void Fail(const Generated& g, const std::string& what) {
        std::string lines;
        for (std::string_view line : g.declaration.lines) {
            lines += "\n    " + Shown(line);
        }
        outcome_.failures.push_back(Described(*g.source) + "\n  in -M" +
                                    std::string(ModeName(mode_)) + ": " + what +
                                    "\n  generated:" + lines);
    }

    const std::string& fpc_;
    PascalMode mode_;
    StringSetup setup_ = StringSetup::Bytes;
    TempFolder folder_;
    ModeOutcome outcome_;
    std::size_t unchecked_ = 0;
};

}  // namespace

std::string Shown(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown = "\"";
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += c;
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (u < 32 || u >= 127) {
            shown += "\\x";
            shown += kHex[u >> 4];
            shown += kHex[u & 15];
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

std::string Described(const CompileCase& c) {
    std::string text;
    for (std::string_view line : c.text) {
        text += (text.empty() ? "" : ", ") + Shown(line);
    }
    std::string comment = "none";
    if (c.comment != NoCommentStyle()) {
        comment = c.comment.SingleLine
                      ? Shown(c.comment.CommentString)
                      : Shown(c.comment.FirstLine) + " / " + Shown(c.comment.LastLine);
    }
    return c.what + ": text {" + text + "}, form " + std::to_string(c.form) + ", prefix " +
           std::to_string(c.prefix) + ", identifier " + c.identifier + ", comment " + comment +
           ", output " + std::string(c.output->name);
}

std::string CompileReport::Summary() const {
    char seconds_text[32];
    std::snprintf(seconds_text, sizeof seconds_text, "%.1f s", seconds);
    return std::to_string(compiled) + " declarations (and " + std::to_string(refused) +
           " with a refused comment) in delphi and objfpc mode, " + std::to_string(compiler_runs) +
           " compiler runs, " + seconds_text;
}

CompileReport CompileCases(const std::string& fpc, const std::vector<CompileCase>& cases,
                           bool refusals_allowed) {
    const auto start = std::chrono::steady_clock::now();
    CompileReport report;
    std::vector<Generated> generated;
    generated.reserve(cases.size());
    const TCommentStyle none = NoCommentStyle();
    for (const CompileCase& c : cases) {
        const LineList declaration = c.output->build(c.text, c.identifier, c.form, c.prefix);
        const std::size_t index = c.comment == none ? 0 : 1;
        try {
            generated.push_back({&c,
                                 {c.form, c.identifier,
                                  InsertComment(declaration, c.text, {none, c.comment}, index)},
                                 c.output->value(c.text)});
        } catch (const EConvertError& e) {
            ++report.refused;
            if (!refusals_allowed) {
                report.failures.push_back(Described(c) + "\n  comment refused: " + e.what());
            }
        }
    }
    Batch all;
    for (const Generated& g : generated) {
        all.push_back(&g);
    }
    report.compiled = all.size();

    // The modes run side by side: most of the time goes to waiting for fpc.
    std::vector<std::future<ModeOutcome>> runs;
    for (PascalMode mode : kPascalModes) {
        runs.push_back(std::async(std::launch::async,
                                  [&fpc, &all, mode] { return ModeCheck(fpc, mode).Run(all); }));
    }
    for (auto& run : runs) {
        const ModeOutcome outcome = run.get();
        report.compiler_runs += outcome.compiler_runs;
        report.failures.insert(report.failures.end(), outcome.failures.begin(),
                               outcome.failures.end());
    }
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

}  // namespace quotary::testing
