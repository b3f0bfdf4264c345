/*
 * Shows a notification over the session bus in two blocking calls: GetCapabilities finds out
 * whether the body is read as markup, then Notify sends it. Without a bus, or when either call
 * gets no proper reply, the result is false, so the caller can tell the user another way.
 */
#include "app/desktop_notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace quotary {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A service started on demand takes a moment; one that hangs may not keep
// the command waiting for long.
constexpr int kAnswerTimeoutMs = 3000;

// The time limit holds for each call, so the two together can take up to 6 seconds.
QDBusMessage Call(QDBusConnection& bus, const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, kAnswerTimeoutMs);
}

}  // namespace

bool ShowDesktopNotification(const QString& summary, const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    const QDBusMessage capabilities = Call(bus, QStringLiteral("GetCapabilities"), {});
    if (capabilities.type() != QDBusMessage::ReplyMessage || capabilities.arguments().isEmpty()) {
        return false;
    }
    const bool markup = capabilities.arguments().constFirst().toStringList().contains(
        QStringLiteral("body-markup"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("quotary")}};
    // The arguments' types make up the D-Bus signature, so the 0U must stay unsigned. Only a
    // service that reads markup gets the body escaped; another would show the escapes as they
    // stand.
    const QDBusMessage shown =
        Call(bus, QStringLiteral("Notify"),
             {QStringLiteral("Quotary"), 0U, QStringLiteral("quotary"), summary,
              markup ? body.toHtmlEscaped() : body, QStringList(), hints, -1});
    return shown.type() == QDBusMessage::ReplyMessage;
}

}  // namespace quotary
