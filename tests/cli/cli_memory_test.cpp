// The filter's memory against the size of its input: what a run on a large
// input takes beyond a run on a small one, so that the program's own start
// (and a sanitizer's) does not count.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "runtime/file_io.h"

namespace quotary {
namespace {

using testing::Connection;
using testing::ProgramResult;
using testing::RunProgram;

constexpr std::size_t kMiB = std::size_t{1} << 20;

ProgramResult Cli(const std::vector<std::string>& args, const std::string& input,
                  Connection connection) {
    std::vector<std::string> all = {std::string("--settings=") + QUOTARY_SHARED_TEST_DATA_DIR
                                    "/default-settings.ini"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(ExecutableDir() + "/quotary-cli", all, input, connection);
}

// Ordinary lines with apostrophes, tabs and trailing blanks, about `size` bytes.
std::string Lines(std::size_t size) {
    const std::string line = "\tselect name from users where name = 'O''Brien' \r\n";
    std::string text;
    text.reserve(size + line.size());
    while (text.size() < size) {
        text += line;
    }
    return text;
}

// Standard output goes nowhere; the input comes from a file, through a pipe
// when asked.
Connection Discarding(bool through_pipe = false, const std::string& input_file = "") {
    Connection connection;
    connection.input_through_pipe = through_pipe;
    connection.keep_output = false;
    connection.input_file = input_file;
    return connection;
}

long ExtraKib(const ProgramResult& large, const ProgramResult& small) {
    EXPECT_EQ(large.exit_code, 0) << large.err;
    EXPECT_EQ(small.exit_code, 0) << small.err;
    return large.peak_kib - small.peak_kib;
}

TEST(CliMemory, AFileOfLinesIsReadInTheSameMemoryWhateverItsSize) {
    const std::string path = ::testing::TempDir() + "/quotary-cli-lines.txt";
    const Connection discard = Discarding();
    std::ofstream(path, std::ios::binary) << Lines(64 * kMiB);
    const ProgramResult large = Cli({path}, "", discard);
    std::ofstream(path, std::ios::binary) << Lines(kMiB);
    const ProgramResult small = Cli({path}, "", discard);
    EXPECT_LT(ExtraKib(large, small), 8 * 1024);
    std::remove(path.c_str());
}

// The line is held whole, but once: no second copy while it grows.
TEST(CliMemory, ALongLineThroughAPipeTakesLittleMoreThanItself) {
    const std::string path = ::testing::TempDir() + "/quotary-cli-line.txt";
    const std::size_t size = 48 * kMiB;
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    const ProgramResult large = Cli({}, "", Discarding(true, path));
    const ProgramResult small = Cli({}, "x", Discarding(true));
    EXPECT_LT(ExtraKib(large, small), static_cast<long>(size / 1024 * 12 / 10));
    std::remove(path.c_str());
}

bool SystemGivesHugePages() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

// The way back holds the declaration whole; from a pipe it comes into memory
// a fresh page at a time, and each small page would cost a fault.
TEST(CliMemory, TheWayBackTakesAPipeIntoFewPages) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory faults pages of its own";
#endif
    if (!SystemGivesHugePages()) {
        GTEST_SKIP() << "the system gives no huge pages";
    }
    const std::string path = ::testing::TempDir() + "/quotary-cli-declaration.pas";
    std::size_t size = 0;
    {
        std::ofstream declaration(path, std::ios::binary);
        const std::string line =
            "     'select name from users where name = ''O''''Brien'''#13#10 +\n";
        declaration << "S := ''#13#10 +\n";
        for (; size < 32 * kMiB; size += line.size()) {
            declaration << line;
        }
        declaration << "     '';\n";
    }
    const ProgramResult large = Cli({"--reverse"}, "", Discarding(true, path));
    const ProgramResult small = Cli({"--reverse"}, "S := 'a';", Discarding(true));
    EXPECT_EQ(large.exit_code, 0) << large.err;
    EXPECT_LT(large.minor_faults - small.minor_faults, static_cast<long>(size / 4096 / 8));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace quotary
