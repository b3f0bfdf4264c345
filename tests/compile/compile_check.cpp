#include "tests/compile/compile_check.h"

#include "generator/build_form_check.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <utility>

#include "generator/comment.h"
#include "runtime/exceptions.h"
#include "tests/compile/expected_value.h"
#include "tests/compile/free_pascal.h"
#include "tests/compile/pascal_program.h"
#include "tests/inistore/file_test_support.h"

namespace quotary::testing {

namespace {

// Declarations per program: Free Pascal takes little longer for a thousand
// small procedures than for one, most of a run being its start and the link.
// Long texts make a program of fewer, so that its source stays small enough
// to hold and to split.
constexpr std::size_t kBatchSize = 2000;
constexpr std::size_t kBatchBytes = std::size_t{8} << 20;

// Past this many faulty declarations in a setup the rest goes unchecked: a
// fault that every declaration shares would otherwise cost a compiler run or
// more per declaration.
constexpr std::size_t kMaxFaults = 10;

// A report shows this much of a long declaration or value: enough to find the
// fault in the text.
constexpr std::size_t kShownLines = 40;
constexpr std::size_t kShownBytes = 160;

// Up to kShownBytes of `bytes` from `from` on, with how many there are in all
// when that is not all of them.
std::string ShownInPart(std::string_view bytes, std::size_t from) {
    std::string shown = Shown(bytes.substr(from, kShownBytes));
    if (from > 0 || bytes.size() - from > kShownBytes) {
        shown +=
            " (from byte " + std::to_string(from) + " of " + std::to_string(bytes.size()) + ")";
    }
    return shown;
}

// What a program gave against what it should have: both whole when they are
// short, else from a little before the first byte where they part.
std::string Difference(std::string_view got, std::string_view expected) {
    const std::size_t parting = static_cast<std::size_t>(
        std::mismatch(got.begin(), got.end(), expected.begin(), expected.end()).first -
        got.begin());
    const std::size_t from = parting > kShownBytes / 2 ? parting - kShownBytes / 2 : 0;
    return "gives " + ShownInPart(got, std::min(from, got.size())) + ", expected " +
           ShownInPart(expected, std::min(from, expected.size()));
}

// A declaration and the value its string must hold in the setup at hand.
struct Expected {
    const CheckedDeclaration* source;
    std::string value;
};
using Batch = std::vector<const Expected*>;

struct SetupOutcome {
    std::vector<std::string> failures;
    std::size_t compiler_runs = 0;
};

// The run of every declaration in one setup, in a folder of its own.
class SetupCheck {
public:
    SetupCheck(const std::string& fpc, const CompilerSetup& setup) : fpc_(fpc), setup_(setup) {}

    SetupOutcome Run(const Batch& all) {
        const PascalRun frame = Compile(PascalProgram({}, setup_));
        if (!frame.compiled || frame.exit_code != 0) {
            outcome_.failures.push_back("fpc " + setup_.Name() +
                                        " cannot compile a program without declarations:\n" +
                                        frame.messages);
            return std::move(outcome_);
        }
        for (std::size_t at = 0; at < all.size();) {
            std::size_t end = at, bytes = 0;
            while (end < all.size() && end - at < kBatchSize &&
                   (end == at || bytes < kBatchBytes)) {
                bytes += all[end++]->source->declaration.lines.Text().size();
            }
            Check({all.begin() + static_cast<std::ptrdiff_t>(at),
                   all.begin() + static_cast<std::ptrdiff_t>(end)});
            at = end;
        }
        if (unchecked_ > 0) {
            outcome_.failures.push_back(std::to_string(unchecked_) +
                                        " declarations left unchecked in " + setup_.Name() +
                                        " after " + std::to_string(kMaxFaults) + " faulty ones");
        }
        return std::move(outcome_);
    }

private:
    PascalRun Compile(const PascalProgram& program) {
        ++outcome_.compiler_runs;
        return CompileAndRun(fpc_, folder_.Path(), program.Source(), setup_.mode);
    }

    // Returns whether the batch holds no fault.
    bool Check(const Batch& batch) {
        if (batch.empty()) {
            return true;
        }
        if (outcome_.failures.size() >= kMaxFaults) {
            unchecked_ += batch.size();
            return false;
        }
        std::vector<const PascalDeclaration*> declarations;
        for (const Expected* e : batch) {
            declarations.push_back(&e->source->declaration);
        }
        const PascalProgram program(declarations, setup_);
        const PascalRun run = Compile(program);

        if (!run.compiled) {
            if (batch.size() == 1) {
                Fail(*batch[0], "does not compile:\n" + run.messages);
                return false;
            }
            // Most errors lie in the faulty declaration itself: try it alone.
            if (const auto line = FirstMessageLine(run.messages)) {
                if (const auto blamed = program.DeclarationAt(*line)) {
                    Batch rest = batch;
                    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(*blamed));
                    Check({batch[*blamed]});
                    Check(rest);
                    return false;
                }
            }
            Split(batch);
            return false;
        }

        // A declaration that defines EVIL sets off its own canary and every
        // later one: the first to go off most likely belongs to it, which is
        // tried alone and the rest without it.
        if (const auto canaries = ReadCanaries(run.output);
            !canaries.empty() && *canaries.begin() < batch.size()) {
            const std::size_t first = *canaries.begin();
            if (batch.size() == 1) {
                Fail(*batch[0],
                     "defines EVIL: the canary {$IFDEF EVIL} after its value went off, so a "
                     "compiler directive of its making took effect");
                return false;
            }
            Batch rest = batch;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(first));
            if (Check({batch[first]})) {
                Split(rest);  // an earlier declaration silenced its own canary
            } else {
                Check(rest);
            }
            return false;
        }

        const auto values = ReadWrittenValues(run.output);
        Batch wrong;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const auto value = values.find(i);
            if (value == values.end() || value->second != batch[i]->value) {
                wrong.push_back(batch[i]);
            }
        }
        const bool every_value = run.exit_code == 0 && values.size() == batch.size();
        if (every_value && wrong.empty()) {
            return true;
        }
        if (batch.size() == 1) {
            const auto value = values.find(0);
            Fail(*batch[0], (value == values.end()
                                 ? "gives nothing, expected " + ShownInPart(batch[0]->value, 0)
                                 : Difference(value->second, batch[0]->value)) +
                                " (exit code " + std::to_string(run.exit_code) + ")");
            return false;
        }
        // Every value written and some wrong: the fault most likely lies in
        // those declarations themselves, each found in one run.
        bool found = false;
        if (every_value) {
            for (const Expected* e : wrong) {
                found = !Check({e}) || found;
            }
        }
        // Else a comment left open could swallow its neighbours: find it by
        // halves.
        if (!found) {
            Split(batch);
        }
        return false;
    }

    void Split(const Batch& batch) {
        const auto middle = batch.begin() + static_cast<std::ptrdiff_t>(batch.size() / 2);
        Check({batch.begin(), middle});
        Check({middle, batch.end()});
    }

    void Fail(const Expected& e, const std::string& what) {
        std::string lines;
        std::size_t shown = 0;
        for (std::string_view line : e.source->declaration.lines) {
            if (++shown > kShownLines) {
                lines +=
                    "\n    ... (" + std::to_string(e.source->declaration.lines.Count()) + " lines)";
                break;
            }
            lines += "\n    " + ShownInPart(line, 0);
        }
        outcome_.failures.push_back(e.source->what + "\n  in " + setup_.Name() + ": " + what +
                                    "\n  generated:" + lines);
    }

    const std::string& fpc_;
    const CompilerSetup& setup_;
    TempFolder folder_;
    SetupOutcome outcome_;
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
           " with a refused comment), " + std::to_string(checks) + " checks in " +
           std::to_string(setups) + " compiler setups (and " + std::to_string(unheld) +
           " left out where the strings have no value for them), " + std::to_string(compiler_runs) +
           " compiler runs, " + seconds_text;
}

std::string CompileReport::KindSummary() const {
    std::string summary;
    for (StringKind strings : {StringKind::Utf8, StringKind::Utf16}) {
        std::string of_kind;
        for (const KindInSetup& k : by_kind) {
            if (k.strings != strings) {
                continue;
            }
            of_kind +=
                (of_kind.empty() ? "" : ", ") + std::to_string(k.checks) + " in " + k.setup->Name();
            if (k.unheld > 0) {
                of_kind += " (and " + std::to_string(k.unheld) + " left out)";
            }
        }
        if (!of_kind.empty()) {
            summary += (summary.empty() ? "" : "; ") +
                       std::string(kStringKindWords[static_cast<int>(strings)]) + ": " + of_kind;
        }
    }
    return summary;
}

CompileReport CheckDeclarations(const std::string& fpc,
                                const std::vector<CheckedDeclaration>& declarations) {
    const auto start = std::chrono::steady_clock::now();
    CompileReport report;
    report.compiled = declarations.size();
    // Each setup's declarations, in the order of the setups' first use.
    std::vector<std::pair<const CompilerSetup*, std::vector<Expected>>> setups;
    for (const CheckedDeclaration& d : declarations) {
        for (const CompilerSetup* setup : d.setups) {
            if (d.escape == EscapeStyle::NonAscii && setup->Strings() != d.strings) {
                report.failures.push_back(
                    d.what + "\n  in " + setup->Name() + ": written with codes for " +
                    std::string(kStringKindWords[static_cast<int>(d.strings)]) +
                    " strings, which this setup's strings are not");
                continue;
            }
            auto of_setup = std::find_if(setups.begin(), setups.end(),
                                         [setup](const auto& s) { return s.first == setup; });
            if (of_setup == setups.end()) {
                setups.emplace_back(setup, std::vector<Expected>{});
                of_setup = setups.end() - 1;
            }
            auto of_kind = std::find_if(report.by_kind.begin(), report.by_kind.end(),
                                        [&d, setup](const KindInSetup& k) {
                                            return k.strings == d.strings && k.setup == setup;
                                        });
            if (of_kind == report.by_kind.end()) {
                report.by_kind.push_back({d.strings, setup});
                of_kind = report.by_kind.end() - 1;
            }
            if (auto value = HeldValue(d.value, d.escape, setup->reading)) {
                of_setup->second.push_back({&d, std::move(*value)});
                ++report.checks;
                ++of_kind->checks;
            } else {
                ++report.unheld;
                ++of_kind->unheld;
            }
        }
    }
    report.setups = setups.size();

    // The setups run side by side: most of the time goes to waiting for fpc.
    std::vector<Batch> batches(setups.size());
    std::vector<std::future<SetupOutcome>> runs;
    for (std::size_t i = 0; i < setups.size(); ++i) {
        for (const Expected& e : setups[i].second) {
            batches[i].push_back(&e);
        }
        runs.push_back(std::async(std::launch::async, [&fpc, &setups, &batches, i] {
            return SetupCheck(fpc, *setups[i].first).Run(batches[i]);
        }));
    }
    for (auto& run : runs) {
        const SetupOutcome outcome = run.get();
        report.compiler_runs += outcome.compiler_runs;
        report.failures.insert(report.failures.end(), outcome.failures.begin(),
                               outcome.failures.end());
    }
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

std::string ValueOf(const CompileCase& c) {
    if (c.form >= kBuildAsModeCount &&
        ReadyMadeForms().at(static_cast<std::size_t>(c.form - kBuildAsModeCount)).PerLine) {
        return TextAsWritten(c.text, c.output->options, true);
    }
    return c.output->value(c.text);
}

CompileReport CompileCases(const std::string& fpc, const std::vector<CompileCase>& cases,
                           bool refusals_allowed) {
    std::vector<CheckedDeclaration> generated;
    generated.reserve(cases.size());
    std::vector<std::string> refusals;
    const TCommentStyle none = NoCommentStyle();
    for (const CompileCase& c : cases) {
        // A resource string stands at the program's level, where two of one
        // name would clash and cost a split of their batch: each gets its own.
        const std::string identifier = c.form == kResourceString
                                           ? c.identifier + "_" + std::to_string(generated.size())
                                           : c.identifier;
        const LineList declaration = c.output->build(c.text, identifier, c.form, c.prefix);
        const std::size_t index = c.comment == none ? 0 : 1;
        try {
            generated.push_back(
                {Described(c),
                 {c.form, identifier, InsertComment(declaration, c.text, {none, c.comment}, index)},
                 ValueOf(c),
                 c.output->options.escape,
                 c.output->setups,
                 c.output->options.strings});
        } catch (const EConvertError& e) {
            refusals.push_back(Described(c) + "\n  comment refused: " + e.what());
        }
    }
    CompileReport report = CheckDeclarations(fpc, generated);
    report.refused = refusals.size();
    if (!refusals_allowed) {
        report.failures.insert(report.failures.begin(), refusals.begin(), refusals.end());
    }
    return report;
}

}  // namespace quotary::testing
