#include "cli/request.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "generator/build_form_check.h"
#include "runtime/conversions.h"
#include "runtime/file_io.h"
#include "runtime/text.h"
#include "settings/remembered_options.h"
#include "settings/settings_file.h"
#include "settings/stored_settings.h"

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

// What the filter takes from the settings file: its configuration alone.
// The window's last name, form, prefix and comment style stay out, so that
// what a user last clicked never changes a script's output.
struct Configuration {
    TCommentStyles styles;
    TBuildForms forms;
    OutputOptions output;
    std::string where;  // names the file, or the defaults, in messages
};

// Reads the settings file the options name, or "Quotary.ini" beside the
// program, without ever writing it; the default content when there is none,
// or when the options ask for no file.
std::variant<Configuration, RequestError> ReadConfiguration(const CliOptions& options) {
    // Without a path (no folder for the settings file, or --no-settings) the
    // store finds no file and the default content counts.
    std::string path;
    if (options.settings_file) {
        path = *options.settings_file;
    } else if (!options.no_settings) {
        path = SettingsFilePath().value_or("");
    }
    // A settings file the user names must be there; the one beside the program
    // may be missing, and then its default content counts.
    const bool exists = FileExists(path);
    if (options.settings_file && !exists && !DirectoryExists(path)) {
        return RequestError{path + ": " + std::strerror(ENOENT)};
    }
    auto read = ReadStoredSettings(path);
    if (auto* error = std::get_if<std::string>(&read)) {
        return RequestError{*error};
    }
    StoredSettings& stored = std::get<StoredSettings>(read);
    Configuration configuration{
        std::move(stored.styles), std::move(stored.forms), stored.options.output, {}};
    configuration.where = exists ? path : std::string("the default settings");
    return configuration;
}

// The build-as number of a form of the settings file: its number, 4 on, or
// its name in any letter case.
std::variant<int, RequestError> UserFormNumber(const std::string& given,
                                               const Configuration& configuration) {
    const int last = kBuildAsModeCount - 1 + static_cast<int>(configuration.forms.size());
    if (const auto number = TryStrToInt(given);
        number && *number >= kBuildAsModeCount && *number <= last) {
        return *number;
    }
    for (std::size_t i = 0; i < configuration.forms.size(); ++i) {
        if (SameTextAZ(given, configuration.forms[i].Name)) {
            return kBuildAsModeCount + static_cast<int>(i);
        }
    }
    const std::string known = configuration.forms.empty()
                                  ? "value, constant, var, string or 0-3"
                                  : "value, constant, var, string, 0-" + std::to_string(last) +
                                        " or the name of a form in " + configuration.where;
    return RequestError{"invalid build-as form '" + given + "' (" + known + ")", true};
}

// The defaults --help shows, those of a first start, with the settings
// file's output options; the flags given over them.
RememberedOptions ChosenOptions(const CliOptions& options, const Configuration& configuration) {
    RememberedOptions chosen;
    chosen.output = configuration.output;
    for (const OptionRow* row : options.given) {
        CopyOption(*row, options.values, chosen);
    }
    return chosen;
}

}  // namespace

std::variant<Request, RequestError> MakeRequest(const CliOptions& options) {
    auto read = ReadConfiguration(options);
    if (auto* error = std::get_if<RequestError>(&read)) {
        return *error;
    }
    const Configuration& configuration = std::get<Configuration>(read);
    const RememberedOptions chosen = ChosenOptions(options, configuration);

    Request request;
    request.name = chosen.LastName;
    request.build_as = chosen.BuildAs;
    if (options.build_as_form) {
        auto number = UserFormNumber(*options.build_as_form, configuration);
        if (auto* error = std::get_if<RequestError>(&number)) {
            return *error;
        }
        request.build_as = std::get<int>(number);
        const TBuildForm& form =
            configuration.forms[static_cast<std::size_t>(request.build_as - kBuildAsModeCount)];
        // A faulty form fails as a faulty comment template does.
        if (auto fault = FormFault(form)) {
            return RequestError{*fault};
        }
        request.form = form;
    }
    request.prefix = chosen.PrefixOffset;
    request.output = chosen.output;

    const int style = chosen.CommentStyle;
    const TCommentStyles& styles = configuration.styles;
    if (static_cast<std::size_t>(style) >= styles.size()) {
        return RequestError{"comment style " + std::to_string(style) + " is not defined (0-" +
                                std::to_string(styles.size() - 1) + " in " + configuration.where +
                                ")",
                            true};
    }
    request.comment = CommentStyleFromOptions(options);
    if (!request.comment && style != 0) {
        request.comment = styles[static_cast<std::size_t>(style)];
    }
    return request;
}

std::variant<StringKind, RequestError> MakeReverseRequest(const CliOptions& options) {
    auto read = ReadConfiguration(options);
    if (auto* error = std::get_if<RequestError>(&read)) {
        return *error;
    }
    return ChosenOptions(options, std::get<Configuration>(read)).output.strings;
}

}  // namespace quotary::cli
