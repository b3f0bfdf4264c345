#include "runtime/error_stream_capture.h"

#include <cstdlib>

namespace quotary {

ErrorStreamCapture::ErrorStreamCapture() : saved_(stderr) {
    memory_ = ::open_memstream(&buffer_, &size_);
    // Without memory for the stream the diagnostics go where they always go.
    if (memory_ != nullptr) {
        stderr = memory_;
    }
}

ErrorStreamCapture::~ErrorStreamCapture() {
    stderr = saved_;
    if (memory_ != nullptr) {
        std::fclose(memory_);
    }
    std::free(buffer_);
}

std::string ErrorStreamCapture::Text() {
    if (memory_ == nullptr) {
        return {};
    }
    std::fflush(memory_);
    return std::string(buffer_, size_);
}

}  // namespace quotary
