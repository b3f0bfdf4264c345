#include "cli/request.h"

#include <cerrno>
#include <cstring>

#include "runtime/component.h"
#include "runtime/file_io.h"
#include "settings/comment_styles_reader.h"
#include "settings/remembered_options.h"
#include "settings/settings_file.h"

namespace quotary::cli {

namespace {

std::optional<TCommentStyle> CommentStyleFromOptions(const CliOptions& options) {
    if (options.comment_template) {
        return TCommentStyle{"", true, *options.comment_template, "", ""};
    }
    if (options.first_line || options.last_line) {
        return TCommentStyle{"", false, "", options.first_line.value_or(""),
                             options.last_line.value_or("")};
    }
    return std::nullopt;
}

}  // namespace

std::variant<Request, RequestError> MakeRequest(const CliOptions& options) {
    // Without a folder for the settings file, the default content counts.
    const std::string path =
        options.settings_file ? *options.settings_file : SettingsFilePath().value_or("");
    // A settings file the user names must be there; the one beside the program
    // may be missing, and then its default content counts.
    const bool exists = FileExists(path);
    if (options.settings_file && !exists && !DirectoryExists(path)) {
        return RequestError{path + ": " + std::strerror(ENOENT)};
    }
    if (auto problem = SettingsFileProblem(path)) {
        return RequestError{path + ": " + *problem};
    }

    TComponent owner(nullptr);
    auto& store = owner.CreateOwned<TIniMaster>();
    if (!ConfigureSettingsStore(store, path, SettingsAccess::ReadOnly) && exists) {
        return RequestError{path + ": cannot be read"};
    }
    RememberedOptions remembered = ReadRememberedOptions(store);
    const TCommentStyles styles = ReadCommentStyles(store);
    ClampRememberedOptions(remembered, styles.size());

    Request request;
    request.name = options.name.value_or(remembered.LastName);
    request.build_as = options.build_as.value_or(remembered.BuildAs);
    // The remembered offset as the window would show it, and build with it.
    request.prefix = options.prefix.value_or(
        ShownValue(&RememberedOptions::PrefixOffset, remembered.PrefixOffset));

    const OutputOptions stored = OutputOptionsOf(remembered);
    request.output = {
        options.line_break.value_or(stored.line_break), options.tabs.value_or(stored.tabs),
        options.max_literal.value_or(stored.max_literal), options.literal.value_or(stored.literal),
        options.escape.value_or(stored.escape)};

    const int style = options.style.value_or(remembered.CommentStyle);
    if (static_cast<std::size_t>(style) >= styles.size()) {
        const std::string where = exists ? path : std::string("the default settings");
        return RequestError{"comment style " + std::to_string(style) + " is not defined (0-" +
                                std::to_string(styles.size() - 1) + " in " + where + ")",
                            true};
    }
    request.comment = CommentStyleFromOptions(options);
    if (!request.comment && style != 0) {
        request.comment = styles[static_cast<std::size_t>(style)];
    }
    return request;
}

}  // namespace quotary::cli
