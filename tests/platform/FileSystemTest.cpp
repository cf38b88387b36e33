// Reading and replacing files: what is refused before a byte is read, and what a replacement
// leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/ChildProcess.h"
#include "platform/core/FileSystem.h"

namespace trilane::test {
namespace {

namespace fs = std::filesystem;
using FileSystem::ReadStatus;

// The folder name joins the process id and the test's name, so two runs at the same time, or two
// tests of one run, do not meet in one folder.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("trilane-fs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have ended before its TearDown; clearing first
        // makes sure the directory listings counted below hold what the test itself made.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Removing an entry needs write and search permission on the folder that holds it, not on
        // the file, so a file with no mode bits is no obstacle while the folder has its owner
        // bits.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the next
    // line already finds the whole text on disk.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // A failed read is reported with its path but does not stop the test; the caller then compares
    // whatever text was left.
    static std::string Read(const fs::path& p) {
        std::string text;
        EXPECT_TRUE(FileSystem::ReadText(p.string(), text)) << p;
        return text;
    }

    fs::path dir;
};

// Each case builds its own path in a sub-folder named after it, and the table then fixes three
// things about the read: the status, the exact wording, and what is left in the caller's buffer.
TEST_F(FileSystemTest, ReadRefusesWhatIsNotASmallEnoughRegularFileAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;  // returns the path to read
        uint64_t limit;
        ReadStatus status;
        const char* message;
    };
    // 4 << 20 is 4194304, the number the message of the sparse-file case ends with.
    constexpr uint64_t k_Limit = uint64_t{4} << 20;
    // Gives back a maker for the table. It keeps just the pointer to the text, which is enough
    // because the callers pass string literals.
    const auto file = [](const char* text) {
        return [text](const fs::path& d) {
            Write(d / "file", text);
            return d / "file";
        };
    };
    const Case cases[] = {
        {"regular file", file("abc"), k_Limit, ReadStatus::Ok, ""},
        {"empty file", file(""), k_Limit, ReadStatus::Ok, ""},
        {"at the limit", file("abcd"), 4, ReadStatus::Ok, ""},
        {"one byte too many", file("abcde"), 4, ReadStatus::TooLarge, "too large (5 bytes, more than 4)"},
        {"missing", [](const fs::path& d) { return d / "file"; }, k_Limit, ReadStatus::Missing, "no such file"},
        {"directory",
         [](const fs::path& d) {
             fs::create_directory(d / "file");
             return d / "file";
         },
         k_Limit, ReadStatus::NotRegularFile, "not a regular file (a directory)"},
        {"FIFO",
         [](const fs::path& d) {
             ::mkfifo((d / "file").c_str(), 0644);
             // Nothing opens this FIFO for writing, so an ordinary blocking open for reading would
             // wait for ever; the refusal has to come before such an open or the test hangs.
             return d / "file";
         },
         k_Limit, ReadStatus::NotRegularFile, "not a regular file (a FIFO)"},
        {"2 GB sparse file",
         [](const fs::path& d) {
             Write(d / "file", "");
             // Growing a file this way writes no data, so the case is quick where sparse files are
             // supported. The 64-bit operand matters: 2 << 30 is 2147483648, one more than a
             // 32-bit int can hold.
             fs::resize_file(d / "file", uint64_t{2} << 30);
             return d / "file";
         },
         k_Limit, ReadStatus::TooLarge, "too large (2147483648 bytes, more than 4194304)"},
        {"through a file",
         [](const fs::path& d) {
             // A regular file used as a folder makes the system answer "Not a directory" rather
             // than "no such file", so the status expected is CannotRead and not Missing.
             Write(d / "plain", "x");
             return d / "plain" / "file";
         },
         k_Limit, ReadStatus::CannotRead, "cannot be read (Not a directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path sub = dir / c.name;
        fs::create_directory(sub);
        const fs::path path = c.make(sub);
        // The buffer starts with three bytes so that a refused read has to empty it and a good one
        // has to replace it: "abcd" must leave 4 bytes, where appending would leave 7.
        std::vector<uint8_t> bytes{1, 2, 3};
        const FileSystem::ReadResult read = FileSystem::ReadBytes(path.string(), bytes, c.limit);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.Describe(), c.message);
        // The size is asked for after a successful read alone, since file_size throws for a
        // missing path.
        EXPECT_EQ(bytes.size(), read ? fs::file_size(path) : 0);
    }
}

// Root reads through any mode bits, so the read runs as a user that permissions hold for.
TEST_F(FileSystemTest, ReadOfAFileWithoutReadPermissionIsCannotRead) {
    const fs::path file = dir / "secret";
    Write(file, "abc");
    fs::permissions(file, fs::perms::none);
    const ChildResult child = RunInChild(
        [&] {
            // The child answers through its return value, 0 when status, message and empty buffer
            // are all right, and the parent checks that number below.
            std::vector<uint8_t> bytes;
            const FileSystem::ReadResult read = FileSystem::ReadBytes(file.string(), bytes);
            return read.status == ReadStatus::CannotRead && read.Describe() == "cannot be read (Permission denied)" &&
                           bytes.empty()
                       ? 0
                       : 1;
        },
        {.unprivileged = true});
    // Where the user cannot be changed the case proves nothing, so it is skipped rather than
    // failed.
    if (child.status == k_CannotDropPrivileges) GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(child.status, 0) << child.output;
}

TEST_F(FileSystemTest, WriteThroughASymlinkReplacesItsTargetInTheTargetsFolder) {
    fs::create_directories(dir / "real" / "deep");
    fs::create_directories(dir / "links");
    Write(dir / "real" / "deep" / "save.bin", "old");
    // Owner read and write alone is narrower than the mode a new file usually gets, so a
    // replacement that did not take over the old file's mode would show in the permissions check.
    fs::permissions(dir / "real" / "deep" / "save.bin", fs::perms::owner_read | fs::perms::owner_write);
    // A relative link to a relative link.
    fs::create_symlink("../real/deep/save.bin", dir / "links" / "middle");
    // The chain is save.bin to middle to ../real/deep/save.bin. Each relative step counts from the
    // folder of the link, links, and not from the working directory.
    fs::create_symlink("middle", dir / "links" / "save.bin");
    ASSERT_TRUE(FileSystem::WriteAtomic((dir / "links" / "save.bin").string(), "new"));
    // Renaming the new file over the path as given would turn the link into a regular file and
    // leave the real one old.
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "save.bin"));
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "middle"));
    EXPECT_EQ(Read(dir / "real" / "deep" / "save.bin"), "new");
    EXPECT_EQ(fs::status(dir / "real" / "deep" / "save.bin").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(dir / "links" / "save.bin.tmp"));
    EXPECT_FALSE(fs::exists(dir / "real" / "deep" / "save.bin.tmp"));
    // The two links are all that may be here; the count also catches a temporary left under some
    // other name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "links"), {}), 2);

    // A dangling link gets its target made.
    fs::create_symlink(dir / "real" / "new.bin", dir / "links" / "dangling");
    ASSERT_TRUE(FileSystem::WriteAtomic((dir / "links" / "dangling").string(), "made"));
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "dangling"));
    EXPECT_EQ(Read(dir / "real" / "new.bin"), "made");
}

TEST_F(FileSystemTest, FailedWriteSaysWhyAndLeavesTheOldFileAndNoTemporary) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;  // returns the path to write
        // How the writing child is held back; an empty value leaves it unrestricted, for cases
        // where the path itself is the obstacle.
        ChildOptions child;
        const char* error;
    };
    const Case cases[] = {
        {"a directory in the way",
         [](const fs::path& d) {
             fs::create_directory(d / "save.bin");
             return d / "save.bin";
         },
         {},
         "is a directory, not a file"},
        {"a link to a FIFO",
         [](const fs::path& d) {
             ::mkfifo((d / "fifo").c_str(), 0644);
             fs::create_symlink("fifo", d / "save.bin");
             return d / "save.bin";
         },
         {},
         "is a FIFO, not a file"},
        {"a file where the folder belongs",
         [](const fs::path& d) {
             Write(d / "data", "old");
             return d / "data" / "save.bin";
         },
         {},
         "Not a directory"},
        {"a read-only folder",
         [](const fs::path& d) {
             Write(d / "save.bin", "old");
             // With the folder handed over, its owner bits count for that user: read and search
             // are there and write is not, so the old file can be reached but no new entry made
             // beside it.
             if (RunningAsRoot()) ::chown(d.c_str(), k_UnprivilegedId, k_UnprivilegedId);
             fs::permissions(
                 d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
             return d / "save.bin";
         },
         {.unprivileged = true},
         "cannot create"},
        {"no room for a byte",
         [](const fs::path& d) {
             // "File too large" is the system's text for EFBIG, the error a write gets past the
             // process's file size limit.
             Write(d / "save.bin", "old");
             return d / "save.bin";
         },
         {.noFileWrites = true},
         "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path sub = dir / c.name;
        fs::create_directory(sub);
        const fs::path target = c.make(sub);
        const ChildResult child = RunInChild(
            [&] {
                const FileSystem::WriteResult written = FileSystem::WriteAtomic(target.string(), "new");
                // The reason travels to the parent as the child's output, where it is searched for
                // the expected words; the exit status just says that the write failed.
                std::fputs(written.error.c_str(), stdout);
                return written.ok() ? 0 : 1;
            },
            c.child);
        // Passes over this one case and lets the rest of the table run, which a skip of the whole
        // test would not.
        if (child.status == k_CannotDropPrivileges) continue;
        EXPECT_EQ(child.status, 1);
        EXPECT_NE(child.output.find(c.error), std::string::npos) << child.output;
        fs::permissions(sub, fs::perms::owner_all, fs::perm_options::add);
        // The old text sits in save.bin or in data, depending on the case. The type check follows
        // links, so the directory and the link to the FIFO are passed over, and the FIFO is not
        // opened.
        for (const char* name : {"save.bin", "data"}) {
            if (fs::is_regular_file(sub / name)) {
                EXPECT_EQ(Read(sub / name), "old") << name;
            }
        }
        EXPECT_FALSE(fs::exists(sub / "save.bin.tmp"));
    }
}

// A reader, or the program after a writer is killed at any moment, finds the old file or the new
// one whole, never a mix or a cut; the next write clears what the killed one left.
TEST_F(FileSystemTest, AReplacedFileReadsOldOrNewEvenWhenTheWriterIsKilled) {
    const fs::path target = dir / "save.bin";
    // The versions differ in letter and in length, 65536 against 49152 bytes, so a cut file, or
    // one with bytes of both, equals neither.
    const std::string versions[] = {std::string(64 * 1024, 'a'), std::string(48 * 1024, 'b')};
    ASSERT_TRUE(FileSystem::WriteAtomic(target.string(), versions[0]));
    const auto whole = [&](const std::string& text) { return text == versions[0] || text == versions[1]; };
    for (int round = 0; round < 5; ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child stays in this loop until it is killed and so does not run on into the
            // test's own code. It begins with version 1 because version 0 is already on disk.
            for (size_t i = 1;; ++i) FileSystem::WriteAtomic(target.string(), versions[i % 2]);
        }
        // The rounds make 40, 80, 120, 160 and 200 reads, so the kills fall at different points of
        // the writer's work.
        for (int read = 0; read < 40 * (round + 1); ++read) {
            std::string text;
            EXPECT_TRUE(FileSystem::ReadText(target.string(), text));
            EXPECT_TRUE(whole(text)) << text.size() << " bytes";
        }
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        EXPECT_TRUE(whole(Read(target)));
    }
    ASSERT_TRUE(FileSystem::WriteAtomic(target.string(), "new"));
    EXPECT_EQ(Read(target), "new");
    std::vector<std::string> left;
    for (const auto& f : fs::directory_iterator(dir)) left.push_back(f.path().filename().string());
    // The whole listing is compared, so a leftover of any name fails the test.
    EXPECT_EQ(left, std::vector<std::string>{"save.bin"});
}

}  // namespace
}  // namespace trilane::test
