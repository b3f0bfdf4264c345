/*
 * Opens the named inputs up front and presents them as one run of bytes, either streamed a block
 * at a time or gathered whole. Bytes peeked at early are kept in lead_, and both ways of reading
 * give them back before going on from the source at reading_. InputText then turns whole content
 * into UTF-8 where its byte order mark calls for it.
 */
#include "cli/filter_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "runtime/byte_buffer.h"
#include "runtime/exceptions.h"
#include "runtime/file_io.h"
#include "runtime/text.h"
#include "runtime/wide_text.h"

namespace quotary::cli {

namespace {

// Written by the signal handler, which may make async-signal-safe calls only.
char g_shortened_message[512];
std::size_t g_shortened_length = 0;

extern "C" void OnFilterInputShortened(int) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, g_shortened_message, g_shortened_length);
    ::_exit(1);
}

// A mapped file that another program shortens raises SIGBUS on access.
void EndQuietlyWhenShortened(const std::string& name) {
    const std::string message = "quotary-cli: " + name + ": file changed while being read\n";
    // A message over 512 bytes is cut. Text and length are set before the handler is installed, as
    // it can do no formatting itself.
    g_shortened_length = std::min(message.size(), sizeof(g_shortened_message));
    std::memcpy(g_shortened_message, message.data(), g_shortened_length);
    struct sigaction action {};
    action.sa_handler = OnFilterInputShortened;
    ::sigaction(SIGBUS, &action, nullptr);
}

// A pipe holds 64 KiB unless asked for more: each read would take no more,
// and the program writing into it would wait for each. Where the system
// refuses, the pipe only stays as it is.
void ReadInLargeBlocks(int pipe) {
    constexpr int kPipeSize = 1 << 20;
    ::fcntl(pipe, F_SETPIPE_SZ, kPipeSize);
}

}  // namespace

FilterInput::FilterInput(const std::vector<std::string>& files) {
    try {
        OpenAll(files);
    } catch (...) {
        // The destructor does not run for an object that was never made.
        CloseAll();
        throw;
    }
}

void FilterInput::OpenAll(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        Source source{file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC),
                      file != "-", NameOf(file)};
        if (source.fd < 0) {
            throw InputFailure{source.name, errno};
        }
        // Kept before the checks below, so that a refusal still gets this descriptor closed by
        // CloseAll.
        sources_.push_back(source);
        // A folder opens, but its first read fails: refused here, before
        // an earlier input's lines are out.
        struct stat info {};
        if (::fstat(source.fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            throw InputFailure{source.name, EISDIR};
        }
        // If fstat failed, info is still all zeros and the source is not taken for a pipe.
        if (S_ISFIFO(info.st_mode)) {
            ReadInLargeBlocks(source.fd);
        }
    }
}

std::string FilterInput::NameOf(const std::string& file) {
    return file == "-" ? "standard input" : file;
}

FilterInput::~FilterInput() {
    CloseAll();
}

void FilterInput::CloseAll() {
    for (const Source& source : sources_) {
        if (source.owned) {
            ::close(source.fd);
        }
    }
}

FileContent FilterInput::ReadWhole() const {
    try {
        // Only a lone source with nothing read yet can be taken directly, perhaps mapped; once
        // Lead has consumed bytes, they must be put back in front.
        if (sources_.size() == 1 && reading_ == 0 && lead_.empty()) {
            FileContent content = FileContent::FromDescriptor(sources_[0].fd, sources_[0].name);
            if (content.IsMapped()) {
                EndQuietlyWhenShortened(sources_[0].name);
            }
            return content;
        }
        ByteBuffer bytes;
        bytes.Reserve(lead_.size());
        std::copy(lead_.begin(), lead_.end(), bytes.Spare());
        bytes.Commit(lead_.size());
        for (std::size_t i = reading_; i < sources_.size(); ++i) {
            const Source& source = sources_[i];
            // Caught here so that the failure names this source; the outer catch names the first.
            try {
                ReadToEnd(source.fd, source.name, bytes);
            } catch (const EFileError& e) {
                throw InputFailure{source.name, e.OsError()};
            }
        }
        return FileContent::Holding(std::move(bytes));
    } catch (const EFileError& e) {
        throw InputFailure{sources_[0].name, e.OsError()};
    }
}

// Sources are joined with nothing between them: "a" followed by "b" reads as "ab", one line. The
// room must be above 0, since a read of 0 bytes counts as the end of a source. An interrupted read
// is tried again.
std::size_t FilterInput::ReadSome(char* into, std::size_t room) {
    while (reading_ < sources_.size()) {
        const Source& source = sources_[reading_];
        const ssize_t got = ::read(source.fd, into, room);
        if (got > 0) {
            return static_cast<std::size_t>(got);
        }
        if (got == 0) {
            ++reading_;
        } else if (errno != EINTR) {
            throw InputFailure{source.name, errno};
        }
    }
    return 0;
}

// May return fewer than count bytes when the input is short. With sources "ab" and "cdef", Lead(4)
// reads "ab", then asks for the 2 still lacking and gets "cd"; "ef" stays unread.
std::string_view FilterInput::Lead(std::size_t count) {
    while (lead_.size() < count) {
        char bytes[64];
        const std::size_t got = ReadSome(bytes, std::min(sizeof bytes, count - lead_.size()));
        if (got == 0) {
            break;
        }
        lead_.append(bytes, got);
    }
    return std::string_view(lead_).substr(0, count);
}

// The splitter's reader holds this object's address, so the object must stay in place while lines
// are drawn. Bytes leave lead_ as they are handed out, so none comes twice.
StreamLineSplitter FilterInput::Lines() {
    return StreamLineSplitter([this](char* into, std::size_t room) -> std::size_t {
        if (!lead_.empty()) {
            const std::size_t taken = std::min(room, lead_.size());
            std::copy_n(lead_.begin(), taken, into);
            lead_.erase(0, taken);
            return taken;
        }
        return ReadSome(into, room);
    });
}

// Converted input keeps only its UTF-8 form; the original content is released when the constructor
// ends.
InputText::InputText(FileContent content) {
    if (StartsWithWideByteOrderMark(content.Bytes())) {
        converted_ = WideTextToUtf8(content.Bytes());
    } else {
        content_.emplace(std::move(content));
    }
}

// The view points into this object and is valid only while it lives.
std::string_view InputText::Bytes() const {
    return WithoutByteOrderMark(content_ ? content_->Bytes() : std::string_view(converted_));
}

}  // namespace quotary::cli
