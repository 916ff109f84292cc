/*
 * One mutex guards the batches waiting for a worker and the finished batches
 * waiting for their turn; the calling thread alone reads, writes and counts
 * what is out, so the order of the records is decided in one place. The
 * reader hands over whole batches; after the end of the input a worker may
 * take only the front part of one. Batches are numbered as the workers take
 * them, always from the front, so their numbers follow the file.
 */
#include "pimol/screen/pool.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace pimol {

namespace {

constexpr auto TICK = std::chrono::milliseconds(100);
// How often a paused input is looked at while batches are out.
constexpr auto INPUT_CHECK = std::chrono::milliseconds(20);

// The input as the reading last left it: more to read at once, nothing to
// give for now (a pipe or terminal whose writer is slow), or its end.
enum class Input { Flowing, Paused, Ended };

struct Finished {
    BatchOutcome outcome;
    std::size_t molecules = 0;
    std::size_t bytes = 0;         // of the molecules' text, for the bound on what is out
    std::uint64_t endOffset = 0;   // of the file, up to the batch's last record
};

// A batch as the reader handed it over, and how many of its molecules the
// workers have taken.
struct Handed {
    std::vector<ScreenEntry> entries;
    std::size_t taken = 0;
};

// Molecules read and not yet written.
struct Out {
    std::size_t molecules = 0;
    std::size_t bytes = 0;
};

class Pool {
public:
    Pool(const PoolWork& work, const PoolShape& shape, const std::atomic<bool>& interrupted)
        : work_(work), shape_(shape), interrupted_(interrupted) {}

    // Starts the workers, as many as the system lets start: a thread needs
    // memory for its stack and a place under the process limit. When some
    // cannot start, those that did have taken the room there was, and the
    // run would fail later for want of it; so they are stopped (nothing has
    // been handed to them yet) and half as many started, and
    // `work_.fewerWorkers` hears how many. Throws the failure when not even
    // one starts.
    void startWorkers() {
        unsigned wanted = shape_.jobs;
        std::error_code shortage;
        for (;;) {
            std::error_code failure = tryToStart(wanted);
            if (!failure) break;
            unsigned started = static_cast<unsigned>(workers_.size());
            stopWorkers();
            if (started == 0) throw std::system_error(failure, "cannot start a worker thread");
            wanted = std::max(1u, started / 2);
            shortage = failure;
        }
        if (shortage && work_.fewerWorkers) work_.fewerWorkers(wanted, shortage);
    }

    // Starts up to `count` workers; the failure that stopped it short, or none. A worker takes
    // none of the process's signals (it starts with them blocked, as threads inherit the mask),
    // so that an interrupt reaches the calling thread and breaks off a write or a read it is
    // blocked in.
    std::error_code tryToStart(unsigned count) {
        sigset_t all, before;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before);
        std::error_code failure;
        try {
            while (workers_.size() < count) workers_.emplace_back([this] { workLoop(); });
        } catch (const std::system_error& shortage) {
            failure = shortage.code();
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return failure;
    }

    void stopWorkers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            waiting_.clear();
        }
        workAvailable_.notify_all();
        for (std::thread& worker : workers_) worker.join();
        workers_.clear();
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }

    PoolEnd run() {
        std::uint64_t nextToWrite = 0;
        Out out;
        Input input = Input::Flowing;
        ScreenTotals totals;
        for (;;) {
            if (interrupted_.load()) return PoolEnd::Interrupted;
            while (input != Input::Ended && roomForAnotherBatch(out) && !mustNotWaitForInput(input, out))
                input = readBatch(out);
            if (interrupted_.load()) return PoolEnd::Interrupted;
            if (out.molecules == 0) return PoolEnd::Finished;
            std::optional<Finished> finished = awaitBatch(nextToWrite, input == Input::Paused ? INPUT_CHECK : TICK);
            if (!finished) {
                if (work_.tick) work_.tick(totals);
                continue;
            }
            totals.molecules += finished->molecules;
            totals.refused += finished->outcome.refused;
            totals.bytes = finished->endOffset;
            work_.write(finished->outcome.records, totals);
            ++nextToWrite;
            out.molecules -= finished->molecules;
            out.bytes -= finished->bytes;
        }
    }

private:
    // The input paused and still has nothing: reading now would hold back the
    // records of what is out. With nothing out, waiting for input is all
    // there is to do.
    bool mustNotWaitForInput(Input input, const Out& out) const {
        return input == Input::Paused && out.molecules > 0 && work_.wouldWait && work_.wouldWait();
    }

    // Another full batch read keeps what is out within the window.
    bool roomForAnotherBatch(const Out& out) const {
        return out.molecules <= (shape_.window - 1) * shape_.batchMolecules &&
               out.bytes <= (shape_.window - 1) * MAX_BATCH_BYTES;
    }

    // Reads up to one full batch of molecules and hands them to the workers
    // whole. The molecule after the batch is read too and kept for the next
    // one, so that the end of the file is seen with the last batch and its
    // molecules can be shared out at once. When the input has nothing more to
    // give for now, the batch goes as it is and the input is paused.
    Input readBatch(Out& out) {
        std::vector<ScreenEntry> entries;
        std::size_t bytes = 0;
        Input input = Input::Flowing;
        if (!ahead_) ahead_ = work_.read();
        while (ahead_ && entries.size() < shape_.batchMolecules && bytes < MAX_BATCH_BYTES) {
            bytes += ahead_->text.size();
            entries.push_back(std::move(*ahead_));
            ahead_.reset();
            if (work_.wouldWait && work_.wouldWait()) {
                input = Input::Paused;
                break;
            }
            ahead_ = work_.read();
        }
        if (!ahead_ && input != Input::Paused) input = Input::Ended;
        out.molecules += entries.size();
        out.bytes += bytes;
        {
            std::lock_guard lock(mutex_);
            waitingMolecules_ += entries.size();
            if (!entries.empty()) waiting_.push_back({std::move(entries), 0});
            inputEnded_ = input == Input::Ended;
        }
        if (input == Input::Ended) workAvailable_.notify_all();
        else workAvailable_.notify_one();
        return input;
    }

    // The batch `sequence` once it is done, or nothing after `patience` without it.
    std::optional<Finished> awaitBatch(std::uint64_t sequence, std::chrono::milliseconds patience) {
        std::unique_lock lock(mutex_);
        batchDone_.wait_for(lock, patience, [&] { return failure_ || done_.count(sequence) || interrupted_.load(); });
        // Ctrl-C reaches the pinet processes too, and their batches fail: that is the interrupt, not a failure.
        if (interrupted_.load()) return std::nullopt;
        if (failure_) std::rethrow_exception(failure_);
        auto found = done_.find(sequence);
        if (found == done_.end()) return std::nullopt;
        Finished finished = std::move(found->second);
        done_.erase(found);
        return finished;
    }

    // While the input goes on, the reader's first waiting batch whole. After
    // its end, a share of what is left for each job, never smaller than
    // SMALLEST_END_BATCH, from as many of the reader's batches as it takes,
    // closed at MAX_BATCH_BYTES as the reader closes its own.
    ScreenBatch takeBatch(Finished& finished) {
        ScreenBatch batch;
        batch.sequence = nextSequence_++;
        std::size_t size = waiting_.front().entries.size() - waiting_.front().taken;
        if (inputEnded_) {
            std::size_t share = (waitingMolecules_ + shape_.jobs - 1) / shape_.jobs;
            size = std::clamp(share, std::min(SMALLEST_END_BATCH, shape_.batchMolecules), shape_.batchMolecules);
        }
        while (!waiting_.empty() && batch.entries.size() < size && finished.bytes < MAX_BATCH_BYTES) {
            Handed& front = waiting_.front();
            ScreenEntry& entry = front.entries[front.taken++];
            finished.bytes += entry.text.size();
            batch.entries.push_back(std::move(entry));
            if (front.taken == front.entries.size()) waiting_.pop_front();
        }
        waitingMolecules_ -= batch.entries.size();
        finished.molecules = batch.entries.size();
        finished.endOffset = batch.entries.back().endOffset;
        return batch;
    }

    void workLoop() {
        for (;;) {
            ScreenBatch batch;
            Finished finished;
            {
                std::unique_lock lock(mutex_);
                workAvailable_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
                if (stopping_) return;
                batch = takeBatch(finished);
            }
            try {
                finished.outcome = work_.process(batch);
            } catch (...) {
                std::lock_guard lock(mutex_);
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
    const PoolShape shape_;
    const std::atomic<bool>& interrupted_;
    std::optional<ScreenEntry> ahead_;  // read, not yet handed over: the calling thread's alone
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable batchDone_;
    std::deque<Handed> waiting_;
    std::size_t waitingMolecules_ = 0;
    bool inputEnded_ = false;
    std::uint64_t nextSequence_ = 0;
    std::map<std::uint64_t, Finished> done_;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

PoolShape sane(PoolShape shape) {
    shape.jobs = std::max(shape.jobs, 1u);
    shape.batchMolecules = std::max<std::size_t>(shape.batchMolecules, 1);
    shape.window = std::max<std::size_t>(shape.window, 1);
    return shape;
}

}  // namespace

PoolEnd runScreenPool(const PoolWork& work, const PoolShape& shape, const std::atomic<bool>& interrupted) {
    Pool pool(work, sane(shape), interrupted);
    try {
        pool.startWorkers();
        PoolEnd end = pool.run();
        pool.stopWorkers();
        return end;
    } catch (...) {
        pool.stopWorkers();
        throw;
    }
}

}  // namespace pimol
