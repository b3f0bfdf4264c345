#include "runtime/file_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "runtime/exceptions.h"

namespace quotary {
namespace {

class TempDir : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/quotary-io-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
    std::string dir_;
};

TEST_F(TempDir, ReadsEveryByte) {
    const std::string bytes("a\0b\r\n\xff", 6);
    std::ofstream(dir_ + "/f", std::ios::binary) << bytes;
    EXPECT_EQ(ReadFileBytes(dir_ + "/f"), bytes);
}

TEST_F(TempDir, MissingFileOrFolderCannotBeOpened) {
    for (const std::string& path : {dir_ + "/missing", dir_}) {
        try {
            ReadFileBytes(path);
            FAIL() << path;
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), "Datei " + path + " kann nicht geöffnet werden");
        }
    }
}

TEST_F(TempDir, APipeIsRefusedWithoutWaitingForAWriter) {
    const std::string fifo = dir_ + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(ReadFileBytes(fifo), EFOpenError);
}

TEST_F(TempDir, AtomicWriteReplacesTheContentAndLeavesNoTemporaryFile) {
    const std::string path = dir_ + "/settings.ini";
    WriteFileAtomically(path, "old");
    WriteFileAtomically(path, "new\r\n");
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
    EXPECT_EQ(std::system(("test $(ls " + dir_ + " | wc -l) -eq 1").c_str()), 0);
}

TEST_F(TempDir, AtomicWriteIntoAMissingFolderFails) {
    EXPECT_THROW(WriteFileAtomically(dir_ + "/no/such.ini", "x"), EFCreateError);
}

TEST_F(TempDir, ExistenceTests) {
    std::ofstream(dir_ + "/f") << "x";
    EXPECT_TRUE(FileExists(dir_ + "/f"));
    EXPECT_FALSE(FileExists(dir_));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(DirectoryExists(dir_));
    EXPECT_FALSE(DirectoryExists(dir_ + "/f"));
}

TEST(ExecutableDir, IsTheFolderOfTheRunningProgram) {
    EXPECT_TRUE(DirectoryExists(ExecutableDir()));
    EXPECT_TRUE(FileExists(ExecutableDir() + "/runtime_tests"));
}

}  // namespace
}  // namespace quotary
