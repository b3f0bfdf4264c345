#pragma once
// Who made the program and how to reach them: the texts and addresses that
// the About box shows and hands to the desktop.

#include <string>
#include <string_view>

namespace quotary {

// Shown without a scheme on the box and in the web command's caption.
inline constexpr std::string_view kMakerWebAddress = "www.dromvale.example.org";
inline constexpr std::string_view kMakerMailAddress = "quotary@dromvale.example.org";
inline constexpr std::string_view kMakerNotice = "© 2026 Dromvale. All rights reserved.";

// The page the web command opens: the shown address with a web scheme.
std::string MakerWebPage();

// The address the mail command opens, with the subject "Info: " + title and a
// fixed body. Nothing is escaped: the title goes in as it is, blanks included.
std::string MakerMailRequest(std::string_view title);

}  // namespace quotary
