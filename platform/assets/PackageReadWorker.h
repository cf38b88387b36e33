#pragma once
// Reads and checks package files off the main thread: file reading, checksum and JSON parsing
// happen on one worker thread; nothing there touches engine objects. The main thread queues a
// job, then polls (or waits for) it and builds objects from the result.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/PackageFile.h"

namespace trilane {

class PackageReadWorker {
public:
    enum class Kind { Package, Json };
    // Larger files are refused unread: a package holds a few MB of meshes, pictures and sounds,
    // a JSON document (the manifest) a list of names.
    static constexpr uint64_t k_MaxPackageSize = uint64_t{64} << 20;
    static constexpr uint64_t k_MaxJsonSize = uint64_t{4} << 20;
    struct Job {
        Kind kind = Kind::Package;
        std::string path;
        // Results; read only once done() is true.
        bool ok = false;
        std::string error;
        std::vector<PackageFile::Entry> entries;  // Kind::Package
        nlohmann::json document;                  // Kind::Json
        bool done() const { return m_Done.load(std::memory_order_acquire); }

    private:
        friend class PackageReadWorker;
        std::atomic<bool> m_Done{false};
    };

    PackageReadWorker() = default;
    // Finishes the job in hand, drops the rest and joins the thread.
    ~PackageReadWorker();
    PackageReadWorker(const PackageReadWorker&) = delete;
    PackageReadWorker& operator=(const PackageReadWorker&) = delete;

    // Main thread. The thread starts with the first job; a build without threads (k_HasThreads)
    // does the job here and returns it done.
    std::shared_ptr<Job> Queue(Kind kind, std::string path);
    // Blocks until job is done.
    void Wait(const Job& job);

private:
    void Run();
    static void Process(Job& job);
    // Process, with an exception turned into a failed job.
    static void ProcessGuarded(Job& job);

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Finished;
    std::deque<std::shared_ptr<Job>> m_Queue;
    bool m_Stop = false;
    std::thread m_Thread;
};

}  // namespace trilane
