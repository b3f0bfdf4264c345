/*
 * Joins the fixed texts into addresses: the title "Quotary" gives "?subject=Info:
 * Quotary&Body=Your Message Text", its blanks left to the opener's tolerant parsing.
 */
#include "ui/about/maker.h"

namespace quotary {

std::string MakerWebPage() {
    std::string page = "http://";
    page += kMakerWebAddress;
    return page;
}

std::string MakerMailRequest(std::string_view title) {
    std::string request = "mailto:";
    request += kMakerMailAddress;
    request += "?subject=";
    request += kMailSubjectStart;
    request += title;
    request += "&Body=";
    request += kMailBody;
    return request;
}

}  // namespace quotary
