#include "platform/core/BackgroundWriter.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/Threads.h"

namespace trilane {

BackgroundWriter::BackgroundWriter()
    : BackgroundWriter([](const std::string& path, std::span<const uint8_t> bytes) {
          return FileSystem::WriteAtomic(path, bytes.data(), bytes.size());
      }) {}

BackgroundWriter::BackgroundWriter(WriteFn write) : m_Write(std::move(write)) {
    // Room for the outcomes of a burst of writes, so that reporting them does not allocate.
    m_Outcomes.reserve(8);
}

BackgroundWriter::~BackgroundWriter() { Flush(); }

uint64_t BackgroundWriter::Submit(std::string_view path, std::vector<uint8_t>& bytes) {
    std::unique_lock lock(m_Mutex);
    return Hand(lock, path, bytes);
}

uint64_t BackgroundWriter::TrySubmit(std::string_view path, std::vector<uint8_t>& bytes) {
    std::unique_lock lock(m_Mutex, std::try_to_lock);
    return lock.owns_lock() ? Hand(lock, path, bytes) : 0;
}

uint64_t BackgroundWriter::Hand(std::unique_lock<std::mutex>& lock, std::string_view path,
                                std::vector<uint8_t>& bytes) {
    uint64_t ticket = 0;
    {
        ticket = ++m_LastTicket;
        m_Pending.ticket = ticket;
        m_Pending.path.assign(path);
        // The caller gets back the replaced snapshot's buffer, or one the worker has written.
        m_Pending.bytes.swap(bytes);
        bytes.clear();
        m_HasPending = true;
        m_Stop = false;
    }
    if constexpr (!k_HasThreads) {
        WriteOne(m_Taken, lock);
        return ticket;
    }
    lock.unlock();
    if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
    m_Wake.notify_one();
    return ticket;
}

void BackgroundWriter::Reserve(size_t pathLength, size_t bytes) {
    std::lock_guard lock(m_Mutex);
    m_ReservedPath = std::max(m_ReservedPath, pathLength);
    m_ReservedBytes = std::max(m_ReservedBytes, bytes);
    m_Pending.path.reserve(m_ReservedPath);
    m_Pending.bytes.reserve(m_ReservedBytes);
}

void BackgroundWriter::Flush() {
    if (!m_Thread.joinable()) return;
    {
        std::unique_lock lock(m_Mutex);
        m_Done.wait(lock, [this] { return !m_HasPending && !m_Busy; });
        m_Stop = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
}

void BackgroundWriter::TakeOutcomes(std::vector<Outcome>& out, bool wait) {
    if (!m_HasOutcomes.load(std::memory_order_acquire)) return;
    std::unique_lock lock(m_Mutex, std::defer_lock);
    if (wait)
        lock.lock();
    else if (!lock.try_lock())
        return;
    for (Outcome& outcome : m_Outcomes) out.push_back(std::move(outcome));
    m_Outcomes.clear();
    m_HasOutcomes.store(false, std::memory_order_release);
}

bool BackgroundWriter::idle() const {
    std::lock_guard lock(m_Mutex);
    return !m_HasPending && !m_Busy;
}

FileSystem::WriteResult BackgroundWriter::Write(const Job& job) const {
    // An exception would end the program from this thread; it is a failed write like any other.
    try {
        return m_Write(job.path, job.bytes);
    } catch (const std::exception& e) {
        return {"cannot write " + job.path + ": " + e.what()};
    }
}

// Each job taken leaves the previous job's buffers in the pending slot, for Submit to hand back.
void BackgroundWriter::Run() {
#ifdef __linux__
    // A write can wait a frame or two; the frame on the main thread cannot. Linux gives each thread
    // its own nice value, so this lowers only the worker.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
#endif
    Job job;
    std::unique_lock lock(m_Mutex);
    // Its buffers go back to the caller through the pending slot.
    job.path.reserve(m_ReservedPath);
    job.bytes.reserve(m_ReservedBytes);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_HasPending || m_Stop; });
        if (!m_HasPending) return;
        WriteOne(job, lock);
    }
}

void BackgroundWriter::WriteOne(Job& job, std::unique_lock<std::mutex>& lock) {
    std::swap(job, m_Pending);
    m_HasPending = false;
    m_Busy = true;
    lock.unlock();
    Outcome outcome{job.ticket, job.path, Write(job)};
    lock.lock();
    m_Outcomes.push_back(std::move(outcome));
    m_HasOutcomes.store(true, std::memory_order_release);
    m_Busy = false;
    if (!m_HasPending) m_Done.notify_all();
}

}  // namespace trilane
