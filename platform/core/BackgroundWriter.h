#pragma once
// Writes whole files on a thread of its own, so that the thread that asks never waits for the
// disk (a flushed, renamed file takes 10-20 ms on a phone).
//
// Order and coalescing: writes happen one at a time in the order they were submitted. A write
// that has been submitted but not yet started is replaced by the next Submit: only the latest
// snapshot is worth the disk's time, and the file still only ever goes from one whole snapshot to
// a later one. A replaced write has no outcome.
//
// Threading: Submit, Flush, TakeOutcomes, idle and the destructor belong to the one thread that
// owns the writer (the main thread). The worker touches only the job it took, which holds its own
// copy of the path and bytes, and, under the mutex, the pending slot and the outcome list. Between a Flush and the next
// Submit no worker thread exists, so a process may fork then (the child starts its own worker on its first Submit). A
// build without threads (k_HasThreads) writes in Submit itself, with the same outcomes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/FileSystem.h"

namespace trilane {

class BackgroundWriter {
public:
    // How one file is written; FileSystem::WriteAtomic unless a test needs to hold the worker.
    using WriteFn = std::function<FileSystem::WriteResult(const std::string& path, std::span<const uint8_t> bytes)>;

    struct Outcome {
        uint64_t ticket = 0;  // as returned by the Submit whose bytes were written
        std::string path;
        FileSystem::WriteResult result;
    };

    BackgroundWriter();
    explicit BackgroundWriter(WriteFn write);
    // Waits for the writes already submitted: a save asked for is not lost by quitting.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands bytes over to be written to path, replacing a submitted write not yet started. bytes is
    // swapped with a buffer the worker is done with (cleared, its capacity kept), so that a caller
    // that reuses it does not allocate in the steady state. Returns this write's ticket (1, 2, ...).
    uint64_t Submit(std::string_view path, std::vector<uint8_t>& bytes);
    // The same, unless the worker holds the lock at this moment (it may have been preempted
    // there): then nothing is handed over, bytes are left as they are, and it returns 0. For a
    // frame, which must not wait for a thread of lower priority; it can try again next frame.
    uint64_t TrySubmit(std::string_view path, std::vector<uint8_t>& bytes);
    // Room in every buffer that a Submit swaps (the pending slot's and the worker's) for files of
    // up to bytes at paths of up to pathLength characters, so that a caller that reuses its own
    // buffer, reserved as much, hands writes over without allocating. Larger writes still work.
    void Reserve(size_t pathLength, size_t bytes);
    // Returns once every submitted write has finished (or been replaced), and stops the worker.
    void Flush();
    // Appends the outcomes of the writes finished since the last call, oldest first, to out.
    // Cheap when there are none, so it may be called every frame. Unless asked to wait, it takes
    // nothing while the worker holds the lock; the outcomes are there for the next call.
    void TakeOutcomes(std::vector<Outcome>& out, bool wait = false);
    // No write is pending or in progress.
    bool idle() const;

private:
    struct Job {
        uint64_t ticket = 0;
        std::string path;
        std::vector<uint8_t> bytes;
    };

    void Run();
    // With the lock held and a job pending: takes it into job (whose old buffers go to the pending
    // slot), writes it with the lock released, and records the outcome.
    void WriteOne(Job& job, std::unique_lock<std::mutex>& lock);
    uint64_t Hand(std::unique_lock<std::mutex>& lock, std::string_view path, std::vector<uint8_t>& bytes);
    FileSystem::WriteResult Write(const Job& job) const;

    WriteFn m_Write;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;  // the worker: a job is pending, or stop
    std::condition_variable m_Done;  // Flush: the worker went idle
    Job m_Pending;
    bool m_HasPending = false;
    bool m_Busy = false;
    bool m_Stop = false;
    std::atomic<bool> m_HasOutcomes{false};  // read without the lock, so an idle frame never takes it
    std::vector<Outcome> m_Outcomes;
    uint64_t m_LastTicket = 0;
    size_t m_ReservedPath = 0;  // what the worker reserves in its own job when it starts
    size_t m_ReservedBytes = 0;
    Job m_Taken;  // where a build without threads writes each job from, in the submitting thread
    std::thread m_Thread;
};

}  // namespace trilane
