/*
 * The screen run of screen_run.h: one mutex and two queues between the
 * Python side and the pool's thread.
 */
#include "python/module/screen_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pybind11/stl.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "pimol/common/failure_reason.h"
#include "pimol/common/refusal.h"
#include "pimol/dialogue/dialogue.h"
#include "pimol/engine/engine_threads.h"
#include "pimol/screen/batch.h"
#include "pimol/screen/input.h"
#include "pimol/screen/pool.h"
#include "pimol/screen/shard.h"

namespace py = pybind11;

namespace pimol {

namespace {

// How long the taker waits with the GIL released before it looks for a
// signal (Ctrl-C) and waits again.
constexpr auto SIGNAL_CHECK = std::chrono::milliseconds(50);

ScreenFormat formatNamed(const std::string& kind) {
    if (kind == "smiles") return ScreenFormat::Smiles;
    if (kind == "pickle") return ScreenFormat::Pickle;
    if (kind == "molblock") return ScreenFormat::Sdf;
    throw py::value_error("no screen entry kind " + kind);
}

// A molecule file, open for the screen; closed with the run.
class FileInput {
public:
    FileInput(const std::string& path, const std::optional<std::string>& shard, const std::atomic<bool>& stopped) {
        descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor_ < 0) throw Refusal("", "cannot read " + path + ": " + std::strerror(errno));
        ByteShare share;
        if (shard) {
            std::optional<Shard> part = parseShard(*shard);
            struct stat status {};
            if (!part) throw Refusal("", "shard needs K/N, whole numbers with 1 <= K <= N, not '" + *shard + "'");
            if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode))
                throw Refusal("", "shard needs a file, not a pipe or a terminal");
            share = shareOf(*part, static_cast<std::uint64_t>(status.st_size));
        }
        reader_.emplace(descriptor_, formatOfPath(path), &stopped, share);
    }
    ~FileInput() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    ScreenReader& reader() { return *reader_; }

private:
    int descriptor_ = -1;
    std::optional<ScreenReader> reader_;
};

class ScreenRun {
public:
    // A screen of the file `path` (nothing: of what is fed), with `jobs` workers (0: one a core).
    ScreenRun(const std::optional<std::string>& path, const std::optional<std::string>& shard, unsigned jobs,
              const std::shared_ptr<const ParameterTable>& table, bool indices, bool aromaticity)
        : jobs_(jobs ? jobs : static_cast<unsigned>(availableCores())),
          fedRoom_(FED_BATCHES_PER_JOB * jobs_ * MAX_DIALOGUE_MOLECULES) {
        settings_.parameters = *table;
        settings_.indices = indices;
        settings_.aromaticity = aromaticity;
        if (path) file_ = std::make_unique<FileInput>(*path, shard, stopped_);
        thread_ = std::thread([this] { runPool(); });
    }

    ~ScreenRun() { stop(); }

    // Adds the next molecule fed; waits, the GIL released, while the queue is full. False once
    // the run is stopped. The GIL is kept when there is room, so that the feeder and the taker
    // do not hand it to each other for every molecule.
    bool feed(const std::string& kind, const std::string& text, const std::string& name) {
        ScreenEntry entry;
        entry.format = formatNamed(kind);
        entry.number = entry.line = ++fed_;
        if (entry.format == ScreenFormat::Smiles) takeSmilesLine(text, entry);
        else {
            entry.text = text;
            entry.name = name;
        }
        auto room = [&] { return stopped_ || input_.size() < fedRoom_; };
        std::unique_lock lock(mutex_);
        if (!room()) {
            lock.unlock();
            waitReleased(room, std::nullopt);
            lock.lock();
        }
        if (stopped_) return false;
        input_.push_back(std::move(entry));
        changed_.notify_all();
        return true;
    }

    void endInput() {
        std::lock_guard lock(mutex_);
        inputEnded_ = true;
        changed_.notify_all();
    }

    // The records' lines ready, in order (one batch's at most), or None once every record is
    // taken. Waits, the GIL released, while there are none; raises what stopped the pool, and
    // KeyboardInterrupt (or what a signal handler raises) when a signal comes meanwhile.
    py::object take() {
        for (;;) {
            std::deque<std::string> lines;
            bool ended = false;
            {
                auto ready = [&] { return !output_.empty() || poolEnded_; };
                std::unique_lock lock(mutex_);
                if (!ready()) {
                    lock.unlock();
                    waitReleased(ready, SIGNAL_CHECK);
                    lock.lock();
                }
                lines.swap(output_);
                ended = lines.empty() && poolEnded_;
                if (!lines.empty()) changed_.notify_all();
            }
            if (!lines.empty()) {
                py::list taken(lines.size());
                for (std::size_t i = 0; i < lines.size(); ++i) taken[i] = py::str(lines[i]);
                return taken;
            }
            if (ended) {
                if (failure_) std::rethrow_exception(failure_);
                return py::none();
            }
            if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        }
    }

    // Stops the pool and waits for its thread: at once, but for the batches the workers are on.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable()) {
            py::gil_scoped_release released;
            thread_.join();
        }
    }

private:
    // Batches of molecules fed and not yet taken by the pool, at most, for each job (and one
    // batch of records waits for the taker). The feeder fills that room with the GIL held and
    // then waits for it to empty, the GIL released; while the loop takes records, the feeder
    // has the GIL again only when Python's switch interval (5 ms) hands it over, so the room
    // bounds how fast the engine is fed. One batch a job fed 99 molecules every 5 ms, slower
    // than four jobs compute; two a job keep the engine fed on every core.
    static constexpr std::size_t FED_BATCHES_PER_JOB = 2;

    // Waits until `condition` holds (at most `patience`), the GIL released; the GIL is taken back
    // only once the mutex is let go, since a Python thread may hold the GIL and wait for the mutex.
    template <typename Condition>
    void waitReleased(Condition condition, std::optional<std::chrono::milliseconds> patience) {
        py::gil_scoped_release released;
        std::unique_lock lock(mutex_);
        if (patience) changed_.wait_for(lock, *patience, condition);
        else changed_.wait(lock, condition);
    }

    std::optional<ScreenEntry> readFed() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || inputEnded_ || !input_.empty(); });
        if (stopped_ || input_.empty()) return std::nullopt;
        ScreenEntry entry = std::move(input_.front());
        input_.pop_front();
        changed_.notify_all();
        return entry;
    }

    bool fedWouldWait() {
        std::lock_guard lock(mutex_);
        return input_.empty() && !inputEnded_ && !stopped_;
    }

    void writeRecords(const std::string& records) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || output_.empty(); });
        if (stopped_) return;
        for (std::size_t start = 0; start < records.size();) {
            std::size_t feed = records.find('\n', start);
            std::size_t end = feed == std::string::npos ? records.size() : feed;
            output_.emplace_back(records, start, end - start);
            start = end + 1;
        }
        changed_.notify_all();
    }

    void runPool() {
        PoolWork work{
            .read = [&]() -> std::optional<ScreenEntry> { return file_ ? file_->reader().next() : readFed(); },
            .wouldWait = [&] { return file_ ? file_->reader().wouldWait() : fedWouldWait(); },
            .process =
                [&](const ScreenBatch& batch) {
                    keepEngineOnThisThread();
                    return screenBatch(batch, settings_);
                },
            .write = [&](const std::string& records, const ScreenTotals&) { writeRecords(records); },
            .tick = {},
            .fewerWorkers = {},
        };
        try {
            runScreenPool(work, screenShape(jobs_), stopped_);
        } catch (...) {
            failure_ = std::current_exception();
        }
        std::lock_guard lock(mutex_);
        poolEnded_ = true;
        changed_.notify_all();
    }

    unsigned jobs_;
    std::size_t fedRoom_;  // molecules fed and not yet taken by the pool, at most
    ScreenSettings settings_;
    std::unique_ptr<FileInput> file_;
    std::uint64_t fed_ = 0;  // the feeder's alone

    std::mutex mutex_;
    std::condition_variable changed_;  // any of the below
    std::deque<ScreenEntry> input_;
    bool inputEnded_ = false;
    std::deque<std::string> output_;
    bool poolEnded_ = false;
    std::atomic<bool> stopped_{false};
    std::exception_ptr failure_;  // what stopped the pool, read once it has ended

    std::thread thread_;
};

}  // namespace

void defineScreenRun(py::module_& module, TableOfChoice table) {
    py::class_<ScreenRun>(module, "ScreenRun")
        .def(py::init([table](std::optional<std::string> path, std::optional<std::string> shard, unsigned jobs,
                              const std::string& parameters, bool indices, bool aromaticity) {
                 return std::make_unique<ScreenRun>(path, shard, jobs, table(parameters), indices, aromaticity);
             }),
             py::arg("path"), py::arg("shard"), py::arg("jobs"), py::arg("parameters"), py::arg("indices"),
             py::arg("aromaticity"))
        .def("feed", &ScreenRun::feed)
        .def("end_input", &ScreenRun::endInput)
        .def("take", &ScreenRun::take)
        .def("stop", &ScreenRun::stop);
    module.attr("MAX_SCREEN_JOBS") = MAX_SCREEN_JOBS;
}

}  // namespace pimol
