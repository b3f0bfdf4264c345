#include "app/clipboard_reading.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace quotary {

namespace {

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

// The text targets an owner may offer, the best first: the UTF-8 ones hand
// the bytes over as they are.
constexpr std::array<std::string_view, 4> kTextTargets = {"text/plain;charset=utf-8", "UTF8_STRING",
                                                          "text/plain", "STRING"};

// ISO 8859-1, which STRING holds, as UTF-8.
std::string Latin1ToUtf8(std::string_view latin1) {
    std::string utf8;
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// One request for the clipboard after the other, on a connection of its own
// and a window that only receives: the protocol of selections as the owner
// expects it, large texts in increments (INCR) included.
class X11ClipboardReader {
public:
    explicit X11ClipboardReader(int seconds) : seconds_(seconds) {}
    ~X11ClipboardReader() {
        if (connection_ != nullptr) {
            xcb_disconnect(connection_);
        }
    }
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    ClipboardReading Read() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) != 0) {
            return {ClipboardReading::Outcome::Failed, "no connection to the X11 display"};
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        clipboard_ = Atom("CLIPBOARD");
        property_ = Atom("_QUOTARY_CLIPBOARD");
        incr_ = Atom("INCR");
        const auto owner = Own(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr));
        if (!owner || owner->owner == XCB_WINDOW_NONE) {
            return {};
        }
        const std::optional<std::string> targets = Convert(Atom("TARGETS"));
        if (!targets) {
            return {ClipboardReading::Outcome::NoAnswer, {}};
        }
        const auto* offered = reinterpret_cast<const xcb_atom_t*>(targets->data());
        const std::size_t count = targets->size() / sizeof(xcb_atom_t);
        for (const std::string_view name : kTextTargets) {
            const xcb_atom_t target = Atom(name);
            if (std::find(offered, offered + count, target) == offered + count) {
                continue;
            }
            std::optional<std::string> text = Convert(target);
            if (!text) {
                return {ClipboardReading::Outcome::NoAnswer, {}};
            }
            if (name == "STRING") {
                *text = Latin1ToUtf8(*text);
            }
            return {ClipboardReading::Outcome::Text, std::move(*text)};
        }
        return {};
    }

private:
    xcb_atom_t Atom(std::string_view name) {
        const auto reply = Own(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The next event, or none when the time of this request is up.
    Owned<xcb_generic_event_t> NextEvent(std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                return Own(event);
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0) {
                return Own<xcb_generic_event_t>(nullptr);
            }
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left.count()));
        }
    }

    // The next event of the kind `type`, the others passed over; none when
    // the time is up.
    Owned<xcb_generic_event_t> NextEventOf(std::uint8_t type,
                                           std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            auto event = NextEvent(deadline);
            if (!event || (event->response_type & 0x7F) == type) {
                return event;
            }
        }
    }

    // The property's bytes, deleted as they are read, which asks an owner
    // that hands over in increments for the next.
    std::string TakeProperty(xcb_atom_t* type) {
        std::string bytes;
        for (std::uint32_t offset = 0;;) {
            const auto reply = Own(
                xcb_get_property_reply(connection_,
                                       xcb_get_property(connection_, 0, window_, property_,
                                                        XCB_GET_PROPERTY_TYPE_ANY, offset, 1 << 20),
                                       nullptr));
            if (!reply) {
                break;
            }
            *type = reply->type;
            const int length = xcb_get_property_value_length(reply.get());
            bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         static_cast<std::size_t>(length));
            offset += static_cast<std::uint32_t>(length) / 4;
            if (reply->bytes_after == 0) {
                break;
            }
        }
        xcb_delete_property(connection_, window_, property_);
        xcb_flush(connection_);
        return bytes;
    }

    // What the owner hands over for `target`; none when it did not answer
    // in time. A refusal is an empty answer.
    std::optional<std::string> Convert(xcb_atom_t target) {
        xcb_convert_selection(connection_, window_, clipboard_, target, property_,
                              XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
        const auto event = NextEventOf(XCB_SELECTION_NOTIFY, deadline);
        if (!event) {
            return std::nullopt;
        }
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        if (notify->property == XCB_ATOM_NONE) {
            return std::string();
        }
        xcb_atom_t type = XCB_ATOM_NONE;
        std::string bytes = TakeProperty(&type);
        if (type != incr_) {
            return bytes;
        }
        return Increments(deadline);
    }

    // The pieces of an INCR transfer, each a new value of the property, up
    // to the empty one; each piece gives the owner time again.
    std::optional<std::string> Increments(std::chrono::steady_clock::time_point deadline) {
        std::string bytes;
        for (;;) {
            const auto event = NextEventOf(XCB_PROPERTY_NOTIFY, deadline);
            if (!event) {
                return std::nullopt;
            }
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->atom != property_ || change->state != XCB_PROPERTY_NEW_VALUE) {
                continue;
            }
            xcb_atom_t type = XCB_ATOM_NONE;
            const std::string piece = TakeProperty(&type);
            if (piece.empty()) {
                return bytes;
            }
            bytes += piece;
            deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
        }
    }

    int seconds_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t incr_ = XCB_ATOM_NONE;
};

}  // namespace

bool X11DisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

ClipboardReading ReadX11Clipboard(int seconds) {
    return X11ClipboardReader(seconds).Read();
}

}  // namespace quotary
