// The background writer: order, the latest snapshot winning, Flush and outcomes. The worker is held at a gate, so each
// case sees the queue in a known state rather than racing the disk.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/BackgroundWriter.h"

namespace trilane::test {
namespace {

// A write function that records what it was given and waits while the gate is shut.
class Gate {
public:
    BackgroundWriter::WriteFn Fn() {
        return [this](const std::string& path, std::span<const uint8_t> bytes) {
            std::unique_lock lock(m_Mutex);
            m_Started.push_back(path + "=" + std::string(bytes.begin(), bytes.end()));
            m_Changed.notify_all();
            m_Changed.wait(lock, [this] { return m_Open; });
            if (path == "fails") return FileSystem::WriteResult{"cannot create fails.tmp: Read-only file system"};
            if (path == "throws") throw std::runtime_error("out of memory");
            return FileSystem::WriteResult{};
        };
    }
    void Open() {
        std::lock_guard lock(m_Mutex);
        m_Open = true;
        m_Changed.notify_all();
    }
    // Blocks until the worker has taken n writes.
    void AwaitStarted(size_t n) {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [&] { return m_Started.size() >= n; });
    }
    std::vector<std::string> started() {
        std::lock_guard lock(m_Mutex);
        return m_Started;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Open = false;
    std::vector<std::string> m_Started;
};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

uint64_t Submit(BackgroundWriter& writer, const std::string& path, const std::string& text) {
    std::vector<uint8_t> bytes = Bytes(text);
    return writer.Submit(path, bytes);
}

// While one write is in the worker's hands, later snapshots replace each other: the file goes
// from the first to the last, in order, and the replaced ones have no outcome.
TEST(BackgroundWriterTest, WritesInOrderAndTheLatestWaitingSnapshotWins) {
    Gate gate;
    BackgroundWriter writer(gate.Fn());
    EXPECT_EQ(Submit(writer, "save", "a"), 1u);
    gate.AwaitStarted(1);
    EXPECT_EQ(Submit(writer, "save", "b"), 2u);
    EXPECT_EQ(Submit(writer, "save", "c"), 3u);
    EXPECT_FALSE(writer.idle());
    std::vector<BackgroundWriter::Outcome> outcomes;
    writer.TakeOutcomes(outcomes);
    EXPECT_TRUE(outcomes.empty()) << "nothing has finished";
    gate.Open();
    writer.Flush();
    EXPECT_TRUE(writer.idle());
    EXPECT_EQ(gate.started(), (std::vector<std::string>{"save=a", "save=c"}));
    writer.TakeOutcomes(outcomes);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].ticket, 1u);
    EXPECT_EQ(outcomes[1].ticket, 3u);
    EXPECT_TRUE(outcomes[1].result.ok());
    writer.TakeOutcomes(outcomes);
    EXPECT_EQ(outcomes.size(), 2u) << "each outcome is handed over once";
}

// Flush returns only once the write in the worker's hands and the one waiting are done.
TEST(BackgroundWriterTest, FlushWaitsForEveryWriteSubmitted) {
    Gate gate;
    BackgroundWriter writer(gate.Fn());
    Submit(writer, "save", "a");
    gate.AwaitStarted(1);
    Submit(writer, "save", "b");
    std::thread opener([&gate] { gate.Open(); });
    writer.Flush();
    opener.join();
    EXPECT_EQ(gate.started().size(), 2u);
    EXPECT_TRUE(writer.idle());
    // The writer works again after a flush, and its destructor waits too.
    Submit(writer, "save", "c");
    writer.Flush();
    EXPECT_EQ(gate.started().back(), "save=c");
}

// A failed write, or one whose write function throws, comes back as a failed outcome with its
// path; the worker carries on with the next.
TEST(BackgroundWriterTest, FailuresComeBackAsOutcomes) {
    Gate gate;
    gate.Open();
    BackgroundWriter writer(gate.Fn());
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"fails", "cannot create fails.tmp: Read-only file system"},
        {"throws", "cannot write throws: out of memory"},
        {"save", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Submit(writer, c.path, "x");
        writer.Flush();
        std::vector<BackgroundWriter::Outcome> outcomes;
        writer.TakeOutcomes(outcomes);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].path, c.path);
        EXPECT_EQ(outcomes[0].result.error, c.error);
    }
}

}  // namespace
}  // namespace trilane::test
