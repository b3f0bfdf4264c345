#pragma once
// Text saved as UTF-16 or UTF-32, as some editors write it, turned into the
// UTF-8 the program works with. Such a text is known by its byte-order mark:
// FF FE (UTF-16, little-endian) or FE FF (big-endian) as its first two bytes,
// FF FE 00 00 (UTF-32, little-endian) or 00 00 FE FF (big-endian) as its
// first four.

#include <string>
#include <string_view>

#include "runtime/exceptions.h"

namespace quotary {

// A UTF-16 text that has no UTF-8 form: it holds an unpaired surrogate.
class EWideTextError : public EConvertError {
public:
    using EConvertError::EConvertError;
};

bool StartsWithWideByteOrderMark(std::string_view bytes);

// The bytes, which start with a UTF-16 byte-order mark, as UTF-8. The mark
// becomes the UTF-8 mark, which a loaded text drops as it drops any; a
// surrogate pair becomes its one character. An odd last byte has no second
// half and is kept as it is. Raises EUtf16Error "unpaired UTF-16 surrogate
// U+D800 at line 2, column 5 (byte offset 12)" before it allocates anything:
// lines end at CR, LF or CR LF, columns count characters, the offset counts
// bytes of the file from 0.
std::string WideTextToUtf8(std::string_view bytes);

}  // namespace quotary
