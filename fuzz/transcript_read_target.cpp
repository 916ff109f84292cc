/*
 * Fuzz target: pimol's transcript reader, on any bytes, as `pimol read` takes
 * them from a file. The reader must either read the bytes as a pinet or a
 * piroot transcript or refuse them with TranscriptRefused; any other exception
 * is a broken rule, and the fuzzer itself catches a crash, a hang or memory
 * that grows without bound. What reads is written as the results document to
 * a stream that keeps nothing, so that the JSON writer runs on every name,
 * prompt and number the reader let through.
 */
#include <exception>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "pimol/transcript/transcript_json.h"
#include "pimol/transcript/transcript.h"

namespace {

// A stream buffer that takes every byte and keeps none.
class DiscardingBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

}  // namespace

const char* const FUZZ_TARGET_NAME = "transcript_read";

const char* runFuzzInput(std::span<const std::uint8_t> input) {
    std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    try {
        pimol::Transcript transcript = pimol::readTranscript(text);
        DiscardingBuffer discarded;
        std::ostream nowhere(&discarded);
        pimol::writeTranscriptJson(nowhere, transcript);
    } catch (const pimol::TranscriptRefused&) {
        return nullptr;
    } catch (const std::exception&) {
        return "the reader threw something other than TranscriptRefused";
    }
    return nullptr;
}
