#pragma once
// The settings store's own texts, in German as the store has always written
// its reports.
//
// These are the product's own texts and stand exactly as they are: do not
// "correct" their spelling, language or punctuation.

#include <string_view>

namespace quotary {

inline constexpr std::string_view kSectionMissingMessage = "Lesefehler: Section existiert nicht";

inline constexpr std::string_view kErrorReportTemplate =
    "==================================================\r\n"
    "IniMaster hat folgenden Fehler entdeckt:\r\n"
    "\r\n"
    "- Fehlertext: [%s]\r\n"
    "- Dateiname: [%s]\r\n"
    "- Pfad: [%s]\r\n"
    "- Methode: [%s]\r\n"
    "- Sektion: [%s]\r\n"
    "- Schlüssel: [%s]\r\n"
    "==================================================";

// The method a report names for an error kind that has no method of its own.
inline constexpr std::string_view kUnknownMethodLabel = "unbekannt";

}  // namespace quotary
