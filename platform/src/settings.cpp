/*
 * Reads and writes text values in the user's native Qt settings store; a key that is not there
 * reads as the caller's fallback, so a first run needs no setup.
 */
#include "platform/settings.h"

#include <QSettings>
#include <QString>

namespace {

QSettings UserSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, "korvan",
                   "korvan");
}

} // namespace

std::string ReadSetting(const char *key, const std::string &fallback) {
  const QVariant value = UserSettings().value(QString::fromUtf8(key));
  return value.isValid() ? value.toString().toStdString() : fallback;
}

void WriteSetting(const char *key, const std::string &value) {
  UserSettings().setValue(QString::fromUtf8(key),
                          QString::fromStdString(value));
}
