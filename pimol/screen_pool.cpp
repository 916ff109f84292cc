/*
 * One mutex guards the queue of batches waiting for a worker and the finished
 * batches waiting for their turn; the calling thread alone reads, writes and
 * counts what is out, so the order of the records is decided in one place.
 */
#include "pimol/screen_pool.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

namespace pimol {

namespace {

// Nothing here notifies batchDone_ when the interrupt flag is set, so this limit on each wait also
// bounds how late a waiting calling thread notices it.
constexpr auto TICK = std::chrono::milliseconds(100);

struct Finished {
    BatchOutcome outcome;
    std::size_t molecules = 0;
    std::uint64_t endOffset = 0;
};

// The work and the interrupt flag are held by reference and must outlive the pool. stopWorkers has
// to run before destruction, since destroying a std::thread that is still joinable ends the
// program.
class Pool {
public:
    Pool(const PoolWork& work, const std::atomic<bool>& interrupted) : work_(work), interrupted_(interrupted) {}

    void startWorkers(unsigned jobs) {
        for (unsigned i = 0; i < jobs; ++i) workers_.emplace_back([this] { workLoop(); });
    }

    // Batches still queued are dropped, but one already being processed runs to its end before the
    // join returns. The flag is set under the mutex so that a worker about to sleep cannot miss
    // the notification.
    void stopWorkers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        workAvailable_.notify_all();
        for (std::thread& worker : workers_) worker.join();
        workers_.clear();
    }

    // With a window of 2, batches 0 and 1 go out first. If 1 finishes before 0, it stays in done_
    // and still counts as out, so batch 2 is read only after 0 is written.
    PoolEnd run(std::size_t window) {
        std::uint64_t nextToWrite = 0;
        std::size_t out = 0;
        bool inputEnded = false;
        ScreenTotals totals;
        for (;;) {
            if (interrupted_.load()) return PoolEnd::Interrupted;
            while (!inputEnded && out < window) {
                std::optional<ScreenBatch> batch = work_.read();
                if (!batch) {
                    inputEnded = true;
                    break;
                }
                submit(std::move(*batch));
                ++out;
            }
            // Reading may have taken long, and an interrupt seen now must not be reported as
            // Finished when nothing is out.
            if (interrupted_.load()) return PoolEnd::Interrupted;
            if (out == 0) return PoolEnd::Finished;
            std::optional<Finished> finished = awaitBatch(nextToWrite);
            // Either a tick passed or the interrupt came; the top of the loop tells which.
            if (!finished) {
                if (work_.tick) work_.tick(totals);
                continue;
            }
            totals.molecules += finished->molecules;
            totals.refused += finished->outcome.refused;
            // Assigned, not added: the offset is already a position in the file.
            totals.bytes = finished->endOffset;
            work_.write(finished->outcome.records, totals);
            ++nextToWrite;
            --out;
        }
    }

private:
    void submit(ScreenBatch batch) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(batch));
        }
        workAvailable_.notify_one();
    }

    // The batch `sequence` once it is done, or nothing after a tick without it.
    std::optional<Finished> awaitBatch(std::uint64_t sequence) {
        std::unique_lock lock(mutex_);
        batchDone_.wait_for(lock, TICK, [&] { return failure_ || done_.count(sequence) || interrupted_.load(); });
        // Ctrl-C reaches the pinet processes too, and their batches fail: that is the interrupt, not a failure.
        if (interrupted_.load()) return std::nullopt;
        // A recorded failure comes before the lookup, so it is thrown even when the batch awaited
        // is done.
        if (failure_) std::rethrow_exception(failure_);
        auto found = done_.find(sequence);
        if (found == done_.end()) return std::nullopt;
        Finished finished = std::move(found->second);
        done_.erase(found);
        return finished;
    }

    // The lock is released while a batch is processed, so work_.process runs on several threads at
    // once and must allow that.
    void workLoop() {
        for (;;) {
            ScreenBatch batch;
            {
                std::unique_lock lock(mutex_);
                workAvailable_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                batch = std::move(queue_.front());
                queue_.pop_front();
            }
            Finished finished{.outcome = {}, .molecules = batch.entries.size(), .endOffset = batch.endOffset};
            try {
                finished.outcome = work_.process(batch);
            } catch (...) {
                std::lock_guard lock(mutex_);
                // Only the first failure is kept for the calling thread; the worker that met it
                // ends.
                if (!failure_) failure_ = std::current_exception();
                batchDone_.notify_all();
                return;
            }
            {
                std::lock_guard lock(mutex_);
                done_.emplace(batch.sequence, std::move(finished));
            }
            batchDone_.notify_all();
        }
    }

    const PoolWork& work_;
    const std::atomic<bool>& interrupted_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable batchDone_;
    std::deque<ScreenBatch> queue_;
    std::map<std::uint64_t, Finished> done_;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

}  // namespace

std::optional<ScreenBatch> readBatch(ScreenReader& reader, std::uint64_t sequence, std::size_t molecules) {
    ScreenBatch batch;
    batch.sequence = sequence;
    std::size_t bytes = 0;
    // The size is tested before each record, so the last one taken may carry the batch past
    // MAX_BATCH_BYTES.
    while (batch.entries.size() < molecules && bytes < MAX_BATCH_BYTES) {
        std::optional<ScreenEntry> entry = reader.next();
        if (!entry) break;
        bytes += entry->text.size();
        batch.entries.push_back(std::move(*entry));
    }
    if (batch.entries.empty()) return std::nullopt;
    batch.endOffset = reader.bytesRead();
    return batch;
}

PoolEnd runScreenPool(const PoolWork& work, unsigned jobs, std::size_t window, const std::atomic<bool>& interrupted) {
    Pool pool(work, interrupted);
    // Without a worker no batch would ever be done and the wait would go on ticking; a window of 0
    // would read nothing and report Finished at once.
    pool.startWorkers(jobs == 0 ? 1 : jobs);
    try {
        PoolEnd end = pool.run(window == 0 ? 1 : window);
        pool.stopWorkers();
        return end;
    } catch (...) {
        // The workers are joined before the exception leaves and destroys the pool.
        pool.stopWorkers();
        throw;
    }
}

}  // namespace pimol
