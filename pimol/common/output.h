/*
 * Writing pimol's output so that none of it is lost unnoticed. Every byte
 * of standard output and of the files pimol writes goes through writeAll,
 * which takes up after a partial or interrupted write and waits for a
 * non-blocking descriptor that is full (EAGAIN) instead of dropping the
 * rest; whatever still fails (a full disk, a file-size limit, a closed
 * standard output, a reader gone away) is kept and reported, and the run
 * exits with status 1.
 */
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace pimol {

// Writes all of `text` to `descriptor`. Returns 0, or the errno of the write that failed.
int writeAll(int descriptor, std::string_view text);

// Writes `text`, whole lines (records), to `descriptor` until `stop` is set, by a signal that
// also breaks off a write blocked on a full pipe (a reader that no longer reads would otherwise
// hold the writer for ever); it then stops between two lines. Returns 0 when all of it went out,
// EINTR when it stopped between two lines, or the errno of the write that failed. A pipe takes
// a write of at most PIPE_BUF bytes whole or not at all, so lines go in pieces of that size;
// a longer line begun before the stop is finished while the reader goes on taking it, and
// ECANCELED says that it was left cut short, the reader having taken none of it for a second.
int writeWholeLines(int descriptor, std::string_view text, const std::atomic<bool>& stop);

// Sets the process up for its output, before anything is written: SIGPIPE
// and SIGXFSZ ignored, so that a reader gone away or a file-size limit comes
// back as a failed write (EPIPE, EFBIG) to report rather than ending pimol
// in the middle of a record; standard input, output and error held open on
// /dev/null when they were closed, so that no file pimol opens takes their
// place; and std::cout written through writeAll.
void setUpOutput();

// Flushes std::cout and returns the errno of its first failed write (EBADF for a
// standard output that was closed), 0 when every byte went out.
int standardOutputFailure();

// Writes `text` on standard output at once, after what std::cout holds, for a
// caller that must know at once whether a record went out (the screen).
// Returns 0, or the errno of the first failure; with `stop`, `text` is whole lines written as
// writeWholeLines writes them.
int writeStandardOutput(std::string_view text, const std::atomic<bool>* stop = nullptr);

enum class Links { Follow, Refuse };

// Takes the text of one output a piece at a time, so that a long one (a page
// of every compound of a large run) is never held whole.
using TextSink = std::function<void(std::string_view)>;
// Gives an output's text, in order, to the sink it is handed.
using TextProducer = std::function<void(const TextSink&)>;

// Writes what `produce` gives into the file at `path`. A regular file, or one
// not there yet, is written whole under a temporary name beside it and
// renamed onto `path` once its last byte is out, so that a failure (a full
// disk, a file-size limit) leaves the file as it was, never a part of it;
// anything else (a device, a pipe, a link followed) is written in place. With
// Links::Refuse a symbolic link at `path` (one planted in a folder of
// pictures, pointing anywhere, or nowhere yet) is refused, never written
// through. Returns 0, or the errno of the first failure (ELOOP for a refused
// link); the pieces after a failure are dropped.
int writeFile(const std::string& path, const TextProducer& produce, Links links);

// "cannot write <path>: <reason>", a refused link named as such.
std::string fileWriteMessage(const std::string& path, int error, Links links);

// "cannot write standard output: <reason>".
std::string standardOutputMessage(int error);

}  // namespace pimol
