#pragma once
// A desktop notification through the freedesktop notification service on
// the session bus (org.freedesktop.Notifications).

#include <QString>

namespace quotary {

// Shows the notification; false when no service takes it (no session bus,
// nobody owning the name, no answer within a few seconds). The body goes as
// plain text, escaped where the service reads markup.
bool ShowDesktopNotification(const QString& summary, const QString& body);

}  // namespace quotary
