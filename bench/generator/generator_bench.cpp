// Throughput of the declaration builder and the comment insertion, in input
// bytes per second, on an SQL-like text.

#include <benchmark/benchmark.h>

#include <string>

#include "generator/comment.h"
#include "generator/declaration.h"

namespace quotary {
namespace {

// About 40 bytes a line with apostrophes, tabs, trailing blanks and empty lines.
LineList SqlLikeText(std::size_t bytes) {
    static const char* const kLines[] = {
        "\tselect name, 'O''Brien' from users where id = 42  ",
        "",
        "  join orders o on o.user_id = u.id\t",
        "\t\twhere it's 'x' and null is not 'y'",
        "order by name desc;   ",
    };
    LineList text;
    // The size is tested before each append, so the text ends with the line that reaches `bytes`
    // and may run past it; 0 gives an empty list.
    for (std::size_t i = 0; text.Text().size() < bytes; ++i) {
        text.Append(kLines[i % std::size(kLines)]);
    }
    return text;
}

// The input is made before the timed loop, so its cost stays out of the result, while destroying
// each output is timed along with building it.
void BM_BuildDeclaration(benchmark::State& state) {
    const LineList input = SqlLikeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        LineList output = BuildDeclaration(input, "MyString", bamValue, 2);
        benchmark::DoNotOptimize(output);
    }
    // Counts the input's real size, which may exceed the requested one.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.Text().size()));
}

// Each pass builds the declaration anew before inserting the comment, so the insertion's own cost
// is the difference from BM_BuildDeclaration at the same size.
void BM_BuildDeclarationWithComment(benchmark::State& state) {
    const LineList input = SqlLikeText(static_cast<std::size_t>(state.range(0)));
    const TCommentStyles styles{NoCommentStyle(), {"single", true, "{ %s }", "", ""}};
    for (auto _ : state) {
        LineList output =
            InsertComment(BuildDeclaration(input, "MyString", bamValue, 2), input, styles, 1);
        benchmark::DoNotOptimize(output);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.Text().size()));
}

// Sizes of 1 MiB and 64 MiB show whether the rate holds as the input grows.
BENCHMARK(BM_BuildDeclaration)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDeclarationWithComment)
    ->Arg(1 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quotary

BENCHMARK_MAIN();
