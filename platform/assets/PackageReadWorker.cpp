/*
 * Runs read jobs in queue order on one lazily started thread and publishes each result through the
 * job's done flag. Queue shares ownership of the job with its caller, Run takes the job off the
 * deque and processes it outside the lock, and the release store pairs with the acquire in done()
 * so that a caller who sees true also sees the finished results. m_Mutex guards the queue and the
 * stop flag.
 */
#include "platform/assets/PackageReadWorker.h"

#include <exception>

#include "platform/core/FileSystem.h"
#include "platform/core/Threads.h"

namespace trilane {

PackageReadWorker::~PackageReadWorker() {
    {
        // Setting the flag under the lock keeps Run from testing its predicate, missing the change
        // and sleeping through the notify, which would leave join waiting forever.
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
        m_Queue.clear();
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

std::shared_ptr<PackageReadWorker::Job> PackageReadWorker::Queue(Kind kind, std::string path) {
    auto job = std::make_shared<Job>();
    job->kind = kind;
    job->path = std::move(path);
    if constexpr (!k_HasThreads) {
        ProcessGuarded(*job);
        job->m_Done.store(true, std::memory_order_release);
        return job;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Queue.push_back(job);
        if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
    }
    m_Wake.notify_one();
    return job;
}

void PackageReadWorker::Wait(const Job& job) {
    std::unique_lock lock(m_Mutex);
    m_Finished.wait(lock, [&job] { return job.done(); });
}

void PackageReadWorker::Run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
            if (m_Stop) return;
            job = std::move(m_Queue.front());
            m_Queue.pop_front();
        }
        ProcessGuarded(*job);
        {
            // The flag changes under the mutex that Wait holds while testing it, so the
            // notification cannot fall between that test and the sleep.
            std::lock_guard lock(m_Mutex);
            job->m_Done.store(true, std::memory_order_release);
        }
        m_Finished.notify_all();
    }
}

void PackageReadWorker::ProcessGuarded(Job& job) {
    // An exception here would end the program; a job that throws is a failed read.
    try {
        Process(job);
    } catch (const std::exception& e) {
        job.ok = false;
        job.error = job.path + ": " + e.what();
    }
}

void PackageReadWorker::Process(Job& job) {
    std::vector<uint8_t> bytes;
    const uint64_t limit = job.kind == Kind::Json ? k_MaxJsonSize : k_MaxPackageSize;
    if (const FileSystem::ReadResult read = FileSystem::ReadBytes(job.path, bytes, limit); !read) {
        job.error = read.Describe() + ": " + job.path;
        return;
    }
    if (job.kind == Kind::Json) {
        // The last argument turns parse exceptions off, so malformed text comes back as a
        // discarded value.
        job.document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        job.ok = !job.document.is_discarded();
        if (!job.ok) job.error = job.path + " is not valid JSON";
        return;
    }
    job.ok = PackageFile::Decode(bytes, job.entries, job.error);
}

}  // namespace trilane
