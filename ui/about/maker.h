#pragma once
// Who made the program and how to reach them: the texts and addresses that
// the About box shows and hands to the desktop.
//
// These are the product's own texts and stand exactly as they are, the
// German captions of the box's menu included: do not "correct" their
// spelling, language or punctuation.

#include <string>
#include <string_view>

namespace quotary {

// Shown without a scheme on the box and in the web command's caption.
inline constexpr std::string_view kMakerWebAddress = "www.dromvale.example.org";
inline constexpr std::string_view kMakerMailAddress = "quotary@dromvale.example.org";
inline constexpr std::string_view kMakerNotice = "© 2026 Dromvale. All rights reserved.";

// The captions of the box's menu: the web command's, followed by the shown
// address, and the mail command's.
inline constexpr std::string_view kWebCommandCaption = "Zur Web-Seite ";
inline constexpr std::string_view kMailCommandCaption = "Eine eMail an Dromvale schreiben";
// The mail's subject before the title, and its body.
inline constexpr std::string_view kMailSubjectStart = "Info: ";
inline constexpr std::string_view kMailBody = "Your Message Text";

// The page the web command opens: the shown address with a web scheme.
std::string MakerWebPage();

// The address the mail command opens, with the subject "Info: " + title and a
// fixed body. Nothing is escaped: the title goes in as it is, blanks included.
std::string MakerMailRequest(std::string_view title);

}  // namespace quotary
