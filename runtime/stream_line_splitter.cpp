#include "runtime/stream_line_splitter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/file_io.h"
#include "runtime/text.h"

namespace quotary {

namespace {

// A line break is CR, LF or NUL; what may follow it and still belong to it
// (LF after CR, then a NUL after either) is at most two more bytes.
constexpr std::size_t kBreakLookahead = 3;

// One descriptor's bytes, going on after interruptions by signals.
StreamLineSplitter::ReadSome ReadFrom(int fd, std::string name) {
    return [fd, name = std::move(name)](char* into, std::size_t room) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(fd, into, room);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                throw OpenError(name, errno);
            }
        }
    };
}

// What sixteen bytes hold: bit i of each mask stands for the byte at i.
struct ChunkMasks {
    unsigned breaks;  // CR, LF, NUL
    unsigned blanks;  // spaces and tabs, which a line's end loses
    unsigned marked;
};

// The marked bytes, each in every lane, and the kinds of bytes marked.
struct MarkedBytes {
#if defined(__SSE2__)
    MarkedBytes(const std::array<char, 3>& bytes, unsigned kinds)
        : first(_mm_set1_epi8(bytes[0])),
          second(_mm_set1_epi8(bytes[1])),
          third(_mm_set1_epi8(bytes[2])),
          controls(_mm_set1_epi8((kinds & kControlBytes) != 0 ? -1 : 0)),
          high(_mm_set1_epi8((kinds & kHighBytes) != 0 ? -1 : 0)) {}
    __m128i first, second, third;
    __m128i controls, high;  // all ones when marked
#else
    MarkedBytes(const std::array<char, 3>& bytes, unsigned kinds) : bytes(bytes), kinds(kinds) {}
    std::array<char, 3> bytes;
    unsigned kinds;
#endif
};

// Inlined into the scan, whose loop then keeps the marked bytes in
// registers: a call for each chunk took a sixth of the filter's time.
__attribute__((always_inline)) inline ChunkMasks MasksAt(const char* at,
                                                         const MarkedBytes& marked) {
#if defined(__SSE2__)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')),
                                                     _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))),
                                        _mm_cmpeq_epi8(chunk, _mm_setzero_si128()));
    const __m128i spaces = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '));
    const __m128i blanks = _mm_or_si128(spaces, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')));
    // Unsigned: a byte is 32 or less when the smaller of it and 32 is itself.
    const __m128i to_space = _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(' ')), chunk);
    const __m128i controls =
        _mm_or_si128(_mm_andnot_si128(spaces, to_space), _mm_cmpeq_epi8(chunk, _mm_set1_epi8(127)));
    const __m128i marks = _mm_or_si128(
        _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, marked.first), _mm_cmpeq_epi8(chunk, marked.second)),
            _mm_cmpeq_epi8(chunk, marked.third)),
        _mm_or_si128(_mm_and_si128(controls, marked.controls),
                     _mm_and_si128(_mm_cmplt_epi8(chunk, _mm_setzero_si128()), marked.high)));
    return {static_cast<unsigned>(_mm_movemask_epi8(breaks)),
            static_cast<unsigned>(_mm_movemask_epi8(blanks)),
            static_cast<unsigned>(_mm_movemask_epi8(marks))};
#else
    ChunkMasks masks{0, 0, 0};
    for (unsigned i = 0; i < 16; ++i) {
        const char c = at[i];
        const auto byte = static_cast<unsigned char>(c);
        const unsigned bit = 1u << i;
        if (c == '\r' || c == '\n' || c == '\0') {
            masks.breaks |= bit;
        }
        if (IsTrailingBlank(c)) {
            masks.blanks |= bit;
        }
        if (c == marked.bytes[0] || c == marked.bytes[1] || c == marked.bytes[2] ||
            ((marked.kinds & kControlBytes) && (byte < ' ' || byte == 127)) ||
            ((marked.kinds & kHighBytes) && byte >= 0x80)) {
            masks.marked |= bit;
        }
    }
    return masks;
#endif
}

// The same for the last `count` bytes of what is in, fewer than sixteen:
// bytes held in memory have nothing readable after them.
ChunkMasks MasksOfTail(const char* at, std::size_t count, const MarkedBytes& marked) {
    std::array<char, 16> tail{};
    std::memcpy(tail.data(), at, count);
    return MasksAt(tail.data(), marked);
}

}  // namespace

StreamLineSplitter::StreamLineSplitter(int fd, std::string name, std::size_t block_size)
    : StreamLineSplitter(ReadFrom(fd, std::move(name)), block_size) {}

StreamLineSplitter::StreamLineSplitter(ReadSome read, std::size_t block_size)
    : read_(std::move(read)),
      block_size_(block_size),
      marks_(new std::uint16_t[kLongestMarkedLine / 16 + 1]()) {
    block_.Reserve(block_size_ + kSlack);
}

StreamLineSplitter::StreamLineSplitter(std::string_view held)
    : block_size_(0),
      holding_(true),
      held_(held),
      at_eof_(true),
      marks_(new std::uint16_t[kLongestMarkedLine / 16 + 1]()) {}

void StreamLineSplitter::MarkBytes(std::string_view bytes, unsigned kinds) {
    marked_kinds_ = kinds;
    // The first byte stands in for those not given; with none, NUL, which
    // never lies within a line, marks nothing.
    marked_.fill(bytes.empty() ? '\0' : bytes[0]);
    std::copy_n(bytes.begin(), std::min(bytes.size(), marked_.size()), marked_.begin());
}

void StreamLineSplitter::DropLeading(std::string_view prefix) {
    while (Buffered() < prefix.size() && Fill()) {
    }
    if (std::string_view(LineStart(), Buffered()).starts_with(prefix)) {
        begin_ += prefix.size();
    }
}

bool StreamLineSplitter::AtEnd() {
    return Buffered() == 0 && !Fill();
}

bool StreamLineSplitter::Next(std::string_view& line) {
    if (AtEnd()) {
        return false;
    }
    const Scan scan = ScanLine();
    line = std::string_view(scan.start, scan.length);
    return true;
}

bool StreamLineSplitter::Next(ScannedLine& line) {
    if (AtEnd()) {
        return false;
    }
    const Scan scan = ScanLine();
    line.trimmed = std::string_view(scan.start, scan.trimmed);
    line.marks = nullptr;
    if (scan.trimmed <= kLongestMarkedLine) {
        if (!MayReadPast(line.trimmed)) {
            // A short line near the end of held bytes: a copy with the room.
            padded_.assign(line.trimmed);
            padded_.append(16, '\0');
            line.trimmed = std::string_view(padded_.data(), scan.trimmed);
        }
        line.marks = marks_.get();
    }
    return true;
}

// Marks promise sixteen readable bytes past the line: the block has that
// room, held bytes only where the line ends that far from their end.
bool StreamLineSplitter::MayReadPast(std::string_view line) const {
    if (!holding_) {
        return true;
    }
    const std::less_equal<const char*> not_after;
    const char* const end = held_.data() + held_.size();
    return not_after(held_.data(), line.data()) && not_after(line.data(), end) &&
           static_cast<std::size_t>(end - line.data()) >= line.size() + 16;
}

// Sixteen bytes at a time from the line's start, each looked at once: the
// chunk that holds the first line break ends the line; the last byte that is
// no white space before it ends the trimmed line.
StreamLineSplitter::Scan StreamLineSplitter::ScanLine() {
    const MarkedBytes marked(marked_, marked_kinds_);
    std::size_t chunk = 0;
    std::size_t trimmed = 0;
    for (;;) {
        const std::size_t buffered = Buffered();
        const char* const start = LineStart();
        bool break_pending = false;
        while (chunk < buffered) {
            const std::size_t count = std::min<std::size_t>(16, buffered - chunk);
            const ChunkMasks masks = count == 16 ? MasksAt(start + chunk, marked)
                                                 : MasksOfTail(start + chunk, count, marked);
            const unsigned valid = count == 16 ? 0xFFFFu : (1u << count) - 1;
            const unsigned breaks = masks.breaks & valid;
            const unsigned before_break = breaks != 0 ? (breaks & (0u - breaks)) - 1 : valid;
            const unsigned solid = ~masks.blanks & before_break;
            if (solid != 0) {
                trimmed = chunk + 32 - static_cast<std::size_t>(__builtin_clz(solid));
            }
            if (chunk < kLongestMarkedLine) {
                marks_[chunk / 16] = static_cast<std::uint16_t>(masks.marked);
            }
            if (breaks != 0) {
                const std::size_t at = chunk + static_cast<std::size_t>(__builtin_ctz(breaks));
                if (at_eof_ || at + kBreakLookahead <= buffered) {
                    SkipBreak(at);
                    return {start, at, trimmed};
                }
                break_pending = true;  // what follows the break is not in yet
                break;
            }
            if (count < 16) {
                break;  // the rest of the chunk is not in yet
            }
            chunk += 16;
        }
        // The chunk is looked at again once more bytes are in.
        if (!Fill() && !break_pending) {
            // The last line, without a break after it.
            const std::size_t length = Buffered();
            const char* const last = LineStart();
            begin_ += length;
            return {last, length, trimmed};
        }
    }
}

void StreamLineSplitter::SkipBreak(std::size_t at) {
    const std::string_view bytes(LineStart(), Buffered());
    std::size_t pos = at;
    if (pos < bytes.size() && bytes[pos] == '\r') {
        ++pos;
    }
    if (pos < bytes.size() && bytes[pos] == '\n') {
        ++pos;
    }
    if (pos < bytes.size() && bytes[pos] == '\0') {
        ++pos;
    }
    begin_ += pos;
}

bool StreamLineSplitter::Fill() {
    if (at_eof_) {
        return false;
    }
    if (block_.SpareSize() <= kSlack) {
        if (begin_ > 0) {
            block_.DropFront(begin_);
            begin_ = 0;
        }
        if (block_.SpareSize() <= kSlack) {
            // One line longer than the block: the block grows around it.
            block_.Reserve(kSlack + 1);
        }
    }
    const std::size_t got = read_(block_.Spare(), block_.SpareSize() - kSlack);
    if (got == 0) {
        at_eof_ = true;
        return false;
    }
    block_.Commit(got);
    // Scans load sixteen bytes at a time; what lies past the end is masked
    // off, but is set all the same.
    std::memset(block_.Spare(), 0, kSlack);
    return true;
}

}  // namespace quotary
