/*
 * Checks reading whole files, replacing files atomically, the existence tests and finding the
 * program's folder, all against the real file system. The file tests work in a fresh temporary
 * folder that is removed afterwards. The write tests look at what stays on disk as well as at the
 * result: content, inode, links and leftover temporary files. One check also runs in a child
 * process without root's rights, because root passes access checks that stop other users.
 */
#include "runtime/file_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include <cstdlib>
#include <fstream>
#include <string>

#include "runtime/exceptions.h"
#include "tests/support/expect_throw.h"

namespace quotary {
namespace {

class TempDir : public testing::Test {
protected:
    void SetUp() override {
        // Must be a writable array, since mkdtemp replaces the X characters in place with the name
        // it chose.
        char name[] = "/tmp/quotary-io-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override {
        // With an error code remove_all reports failure through it rather than throwing a
        // filesystem error out of the clean-up.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string dir_;
};

TEST_F(TempDir, ReadsEveryByte) {
    // The length is given because the text holds a NUL: a, NUL, b, CR, LF and 0xFF make six bytes.
    const std::string bytes("a\0b\r\n\xff", 6);
    std::ofstream(dir_ + "/f", std::ios::binary) << bytes;
    EXPECT_EQ(ReadFileBytes(dir_ + "/f"), bytes);
}

TEST_F(TempDir, MissingFileOrFolderCannotBeOpened) {
    // A folder has to be refused on purpose, since POSIX lets open() succeed on a folder for
    // reading.
    for (const std::string& path : {dir_ + "/missing", dir_}) {
        EXPECT_THROW_MSG(ReadFileBytes(path), EFOpenError,
                         "Datei " + path + " kann nicht geöffnet werden");
    }
}

TEST_F(TempDir, APipeIsRefusedWithoutWaitingForAWriter) {
    const std::string fifo = dir_ + "/fifo";
    // A plain blocking open of a pipe for reading waits until someone opens it for writing. Nobody
    // does here, so such an open would hang the test.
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

// Runs `check` in a child process as a user without special rights (nobody
// when the tests run as root, who may write any file); returns its status.
int AsOrdinaryUser(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group must go first, because after setuid the process no longer has the right to
        // change it. Status 2 keeps a failure to drop the rights apart from a failed check, which
        // gives 1. _exit skips the exit handlers and buffered output copied from the parent.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit status and is reported as -1, which matches none of
    // its own results.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns the names in a folder, hidden ones included, each followed by a space. They are sorted
// because directory iteration has no fixed order.
std::string Listing(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) {
        listing += name + " ";
    }
    return listing;
}

// The folder is opened to everyone so that the ordinary user could create and rename files in it.
// A refusal can then come only from the file's own mode.
TEST_F(TempDir, AReadOnlyFileIsRefusedBeforeAnythingIsWritten) {
    ::chmod(dir_.c_str(), 0777);
    const std::string path = dir_ + "/settings.ini";
    WriteFileAtomically(path, "hand-made");
    // Given to the ordinary user below where the tests run as root; else it
    // stays the tester's, and the mode alone refuses.
    [[maybe_unused]] const int given = ::chown(path.c_str(), 65534, 65534);
    ::chmod(path.c_str(), 0444);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // Both ways must agree: the check made in advance names EACCES, and the write itself throws
    // with the same error code and the usual message.
    const auto refused = [&] {
        if (ReplaceProblem(path) != EACCES) {
            return false;
        }
        try {
            WriteFileAtomically(path, "new");
            return false;
        } catch (const EFCreateError& e) {
            return e.Message() == "Datei " + path + " kann nicht erstellt werden" &&
                   e.OsError() == EACCES;
        }
    };
    // Root, whom the access check lets write anything, goes by the mode as well.
    EXPECT_TRUE(refused()) << "as user " << ::geteuid();
    EXPECT_EQ(AsOrdinaryUser(refused), 0);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // An atomic replacement would put a new file under the name, so the same inode shows that the
    // old one was never exchanged, not even for equal content.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFileBytes(path), "hand-made");
    EXPECT_EQ(Listing(dir_), "settings.ini ");
}

TEST_F(TempDir, ALinkIsFollowedToItsFileWhichIsWrittenAndTheLinkStays) {
    ::mkdir((dir_ + "/real").c_str(), 0700);
    const std::string link = dir_ + "/settings.ini";
    const std::string dangling = dir_ + "/dangling.ini";
    // A relative target counts from the folder of the link and not from the current one; the
    // second link uses an absolute target.
    ASSERT_EQ(::symlink("real/settings.ini", link.c_str()), 0);
    ASSERT_EQ(::symlink((dir_ + "/real/other.ini").c_str(), dangling.c_str()), 0);
    for (const std::string& path : {link, dangling}) {
        WriteFileAtomically(path, "one");  // creates the file the dangling link names
        WriteFileAtomically(path, "two");
        EXPECT_TRUE(std::filesystem::is_symlink(path)) << path;
        EXPECT_EQ(ReadFileBytes(path), "two") << path;
    }
    // Only the two target files are in the folder, so no temporary file stayed beside them.
    EXPECT_EQ(Listing(dir_ + "/real"), "other.ini settings.ini ");

    const std::string loop = dir_ + "/loop.ini";
    // The link names itself, so following it never reaches a file and has to end with ELOOP.
    ASSERT_EQ(::symlink("loop.ini", loop.c_str()), 0);
    EXPECT_EQ(ReplaceProblem(loop), ELOOP);
    EXPECT_THROW(WriteFileAtomically(loop, "x"), EFCreateError);
}

TEST_F(TempDir, TemporaryFilesLeftByKilledSavesGoOnceAMinuteOld) {
    const std::string path = dir_ + "/settings.ini";
    // Only a leading dot, the exact file name and a six-character ending mark a leftover. ".bak"
    // is too short, "settings.ini.Zz9999" lacks the dot and ".other.ini.Ab12Cd" belongs to another
    // file. "fresh1" fits the pattern but is too young.
    for (const char* name : {".settings.ini.Ab12Cd", ".settings.ini.fresh1", ".settings.ini.bak",
                             "settings.ini.Zz9999", ".other.ini.Ab12Cd"}) {
        std::ofstream(dir_ + "/" + name) << "left behind";
    }
    // Two minutes old, except the one that a save running now might own.
    for (const char* name : {".settings.ini.Ab12Cd", ".settings.ini.bak", "settings.ini.Zz9999",
                             ".other.ini.Ab12Cd"}) {
        const std::string old = dir_ + "/" + name;
        // utimes takes the access time and then the modification time; both are set 120 seconds
        // back, past the one-minute limit.
        const timeval times[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
        ASSERT_EQ(::utimes(old.c_str(), times), 0);
    }
    // The clean-up is part of an ordinary write to the same path, so .settings.ini.Ab12Cd is gone
    // afterwards.
    WriteFileAtomically(path, "x");
    EXPECT_EQ(Listing(dir_),
              ".other.ini.Ab12Cd .settings.ini.bak .settings.ini.fresh1 settings.ini "
              "settings.ini.Zz9999 ");
}

TEST_F(TempDir, ExistenceTests) {
    std::ofstream(dir_ + "/f") << "x";
    EXPECT_TRUE(FileExists(dir_ + "/f"));
    // The two tests exclude each other: a folder is no file, and a file is no folder.
    EXPECT_FALSE(FileExists(dir_));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(DirectoryExists(dir_));
    EXPECT_FALSE(DirectoryExists(dir_ + "/f"));
}

TEST(ExecutableDir, IsTheFolderOfTheRunningProgram) {
    EXPECT_TRUE(DirectoryExists(ExecutableDir()));
    // Depends on the test program being named runtime_tests, as do the invocations below.
    EXPECT_TRUE(FileExists(ExecutableDir() + "/runtime_tests"));
}

// Without /proc the folder comes from how the program was started, and when
// that tells nothing either, there is no folder rather than the current one.
TEST(ExecutableDir, WithoutProcFollowsTheInvocationOrGivesNothing) {
    const std::string here = ExecutableDir();
    const std::string no_proc = "/nonexistent-proc/self/exe";
    const char* path = "/usr/bin:/nonexistent";
    EXPECT_EQ(ExecutableDirFrom(no_proc, here + "/runtime_tests", path), here);
    // The path is reduced to its plain form before the comparison. This only leads back to the
    // same folder when the test program lies in one called "bin".
    EXPECT_EQ(ExecutableDirFrom(no_proc, here + "/../bin/./runtime_tests", path), here);
    // A name without a slash is searched in the folders of the path list, as a shell would do.
    EXPECT_EQ(ExecutableDirFrom(no_proc, "runtime_tests", (here + ":/usr/bin").c_str()), here);
    // The first entry does not exist and must be skipped. The expected folder is resolved with
    // canonical because /bin or sh may itself be a link.
    EXPECT_EQ(ExecutableDirFrom(no_proc, "sh", "/nonexistent:/bin"),
              std::filesystem::canonical("/bin/sh").parent_path().string());
    EXPECT_EQ(ExecutableDirFrom(no_proc, "runtime_tests", path), "");
    // A path with a slash is not enough by itself: the program must exist there, or the answer is
    // empty.
    EXPECT_EQ(ExecutableDirFrom(no_proc, here + "/missing", path), "");
    EXPECT_EQ(ExecutableDirFrom(no_proc, "", path), "");
}

}  // namespace
}  // namespace quotary
