// A save killed at any system call leaves save.bin whole: the old file or the new one. The
// writer runs in a traced child that is stopped at every system call any of its threads makes
// (the save's own worker thread included) and killed at the k-th, for every k, so the real write
// path is cut at each of its steps.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "game/progress/PlayerData.h"
#include "game/progress/SaveFixture.h"
#include "game/progress/SaveFormat.h"

namespace trilane::test {
namespace {

namespace fs = std::filesystem;

constexpr int k_NoTrace = 77;  // the child could not be traced

// Runs work in a traced child, following every thread it starts (the save is written by a worker
// thread). With killAt < 0 it runs to the end; otherwise the child is killed at its killAt-th
// system-call stop, in whichever thread it falls (entries and exits both count). Returns the
// number of stops seen, or -1 when the child could not be traced.
int TraceAndKill(const std::function<void()>& work, int killAt) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(k_NoTrace);
        ::raise(SIGSTOP);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return -1;
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE);
    int stops = 0;
    pid_t tid = pid;  // the thread to resume; 0 when the last one waited for has ended
    int signal = 0;
    for (;;) {
        if (tid > 0) ::ptrace(PTRACE_SYSCALL, tid, nullptr, signal);
        tid = ::waitpid(-1, &status, __WALL);
        signal = 0;
        if (tid < 0) return stops;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid == pid) return stops;
            tid = 0;
            continue;
        }
        const int stop = WSTOPSIG(status);
        const bool event = (status >> 16) != 0;                  // a clone, reported on the thread that made it
        if (event || (stop == SIGSTOP && tid != pid)) continue;  // a new thread's first stop too
        if (stop != (SIGTRAP | 0x80)) {
            signal = stop;  // the child's own signal, passed on
            continue;
        }
        if (stops++ == killAt) {
            ::kill(pid, SIGKILL);
            while (::waitpid(-1, &status, __WALL) > 0) {
            }
            return stops;
        }
    }
}

class SaveInterruptTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("trilane-interrupt-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        older.coins = 1;
        newer.coins = 2;
        newer.characters = {"White Cat", "Ginger Fox"};
        oldBytes = SaveFormat::Encode(older);
        newBytes = SaveFormat::Encode(newer);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Kills the save of newer over older at every system call; the file at real must read as
    // one of the two each time, and the next save must still work.
    void KillAtEveryCall(const fs::path& saveFile, const fs::path& real) {
        newer.saveFile = saveFile.string();
        WriteFileBytes(real, oldBytes);
        const int calls = TraceAndKill([this] { newer.Save(); }, -1);
        if (calls < 0) GTEST_SKIP() << "system calls cannot be traced here";
        ASSERT_GE(calls, 10);
        ASSERT_EQ(FileBytes(real), newBytes);
        int sawOld = 0, sawNew = 0, sawTemporary = 0;
        for (int k = 0; k < calls; ++k) {
            SCOPED_TRACE("killed at system-call stop " + std::to_string(k));
            WriteFileBytes(real, oldBytes);
            TraceAndKill([this] { newer.Save(); }, k);
            const std::vector<uint8_t> left = FileBytes(real);
            EXPECT_TRUE(left == oldBytes || left == newBytes) << left.size() << " bytes";
            sawOld += left == oldBytes;
            sawNew += left == newBytes;
            // Killed between creating the temporary file and the rename: a stop inside the write.
            sawTemporary += fs::exists(real.string() + ".tmp");
            EXPECT_TRUE(fs::is_symlink(saveFile) == (saveFile != real));
            // Whatever the killed save left behind does not stop the next one.
            ASSERT_TRUE(newer.Save());
            EXPECT_EQ(FileBytes(real), newBytes);
            EXPECT_FALSE(fs::exists(real.string() + ".tmp"));
        }
        EXPECT_GT(sawOld, 0);
        EXPECT_GT(sawNew, 0);
        EXPECT_GT(sawTemporary, 0);
    }

    fs::path dir;
    PlayerData older, newer;
    std::vector<uint8_t> oldBytes, newBytes;
};

TEST_F(SaveInterruptTest, KilledSaveLeavesTheOldFileOrTheNewOne) {
    KillAtEveryCall(dir / "save.bin", dir / "save.bin");
}

TEST_F(SaveInterruptTest, KilledSaveThroughASymlinkLeavesTheTargetOldOrNew) {
    fs::create_directories(dir / "target");
    fs::create_symlink("target/save.bin", dir / "save.bin");
    KillAtEveryCall(dir / "save.bin", dir / "target" / "save.bin");
}

}  // namespace
}  // namespace trilane::test
