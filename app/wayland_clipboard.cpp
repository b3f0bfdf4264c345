/*
 * Reads and sets the Wayland clipboard by running wl-paste and wl-copy as child processes. A read
 * takes two runs: the first lists the offered types, from which TextType picks one, and the second
 * fetches the text in that type. A clipboard that is empty or offers none of the wanted types
 * gives a default-made ClipboardReading, not a failure.
 */
#include "app/wayland_clipboard.h"

#include <string_view>
#include <vector>

#include "app/clipboard_reading.h"
#include "runtime/child_process.h"

namespace quotary {

namespace {

constexpr std::string_view kUtf8Text = "text/plain;charset=utf-8";

std::string Missing(std::string_view tool) {
    return std::string(tool) + " (of wl-clipboard) is needed for the Wayland clipboard";
}

// What the tool said, as one line.
std::string Said(std::string_view tool, const ChildOutcome& run) {
    // Without a newline, find gives npos and substr takes the whole message; a silent tool gives
    // "wl-copy: failed".
    std::string said = run.error.substr(0, run.error.find('\n'));
    return std::string(tool) + ": " + (said.empty() ? "failed" : said);
}

// The type of text to ask for among those offered, the UTF-8 ones first;
// empty when none is text.
std::string TextType(const std::string& types) {
    std::vector<std::string> offered;
    for (std::size_t at = 0; at < types.size();) {
        // The last line may lack its newline: the end is then the text's size, and the step past
        // it ends the loop.
        const std::size_t end = std::min(types.find('\n', at), types.size());
        offered.push_back(types.substr(at, end - at));
        at = end + 1;
    }
    // The wanted types form the outer loop, so their order decides, not the order of the offer:
    // from "text/plain" and then "UTF8_STRING", the second is taken.
    for (const std::string_view wanted :
         {kUtf8Text, std::string_view("UTF8_STRING"), std::string_view("text/plain")}) {
        for (const std::string& type : offered) {
            if (type == wanted) {
                return type;
            }
        }
    }
    return {};
}

}  // namespace

ClipboardReading ReadWaylandClipboard(int seconds) {
    const ChildOutcome types = RunChild({"wl-paste", "--list-types"}, {}, seconds);
    if (!types.started) {
        return {ClipboardReading::Outcome::Failed, Missing("wl-paste")};
    }
    if (types.timed_out) {
        return {ClipboardReading::Outcome::NoAnswer, {}};
    }
    if (types.status != 0) {
        // An empty clipboard, as wl-paste says it with and without the
        // compositor's data-control protocol.
        if (types.error.find("Nothing is copied") != std::string::npos ||
            types.error.find("No selection") != std::string::npos) {
            return {};
        }
        return {ClipboardReading::Outcome::Failed, Said("wl-paste", types)};
    }
    const std::string type = TextType(types.output);
    if (type.empty()) {
        return {};
    }
    // This run gets the full `seconds` again, so a read can wait about twice that long.
    ChildOutcome text = RunChild({"wl-paste", "--no-newline", "--type", type}, {}, seconds);
    if (text.timed_out) {
        return {ClipboardReading::Outcome::NoAnswer, {}};
    }
    if (!text.started || text.status != 0) {
        return {ClipboardReading::Outcome::Failed, Said("wl-paste", text)};
    }
    return {ClipboardReading::Outcome::Text, std::move(text.output)};
}

std::optional<std::string> WriteWaylandClipboard(const std::string& bytes, int seconds) {
    const ChildOutcome copy =
        RunChild({"wl-copy", "--type", std::string(kUtf8Text)}, bytes, seconds);
    if (!copy.started) {
        return Missing("wl-copy");
    }
    // A run that timed out is reported as a failure too, with whatever the tool had said.
    if (copy.timed_out || copy.status != 0) {
        return Said("wl-copy", copy);
    }
    return std::nullopt;
}

}  // namespace quotary
