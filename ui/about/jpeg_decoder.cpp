#include "ui/about/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jpeglib.h>

namespace quotary {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return.
// It is C code, so no C++ exception may pass through it: the error handler
// jumps back to the decode call instead.
struct ErrorTrap {
    jpeg_error_mgr manager;  // first member: libjpeg's pointer to it is ours too
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

// libjpeg only warns about damaged or cut-off data and paints the rest grey;
// here such a picture counts as a failure. Trace messages (level >= 0) are
// dropped, so nothing is printed.
void FailOnWarning(j_common_ptr info, int level) {
    if (level < 0) {
        JumpOut(info);
    }
}

// Kept apart from DecodeJpeg so that the frame holding the jump target owns
// no C++ object whose destructor a jump could skip.
bool DecodeInto(const unsigned char* data, unsigned long size, QImage& image) {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = JumpOut;
    trap.manager.emit_message = FailOnWarning;
    if (setjmp(trap.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);

    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB888);
    if (image.isNull()) {  // too large to hold
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

QImage DecodeJpeg(QByteArrayView jpeg) {
    QImage image;
    if (!DecodeInto(reinterpret_cast<const unsigned char*>(jpeg.data()),
                    static_cast<unsigned long>(jpeg.size()), image)) {
        return {};
    }
    return image;
}

}  // namespace quotary
