/*
 * Reads and writes the stored serial port, and reads the maker's web address, all under one
 * organization and application pair in the user's QSettings. Each call opens its own QSettings
 * object, so nothing is cached between calls.
 */
#include "link/ui/QtPortSettings.h"

#include <QSettings>
#include <QString>

namespace k7 {
namespace {

constexpr char kOrganization[] = "Corvalink";
constexpr char kApplication[] = "K7/ZEL/R1.5.5";
constexpr char kCommPortKey[] = "CommPort";
constexpr char kMakerUrlKey[] = "MakerUrl";

}  // namespace

std::optional<std::string> QtPortSettings::ReadCommPort() {
  const QSettings settings(kOrganization, kApplication);
  // A missing key gives no value, so a caller can tell a port never stored from a stored empty
  // path.
  if (!settings.contains(kCommPortKey)) return std::nullopt;
  return settings.value(kCommPortKey).toString().toStdString();
}

void QtPortSettings::WriteCommPort(std::string_view path) {
  QSettings settings(kOrganization, kApplication);
  settings.setValue(kCommPortKey,
                    QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
  settings.sync();
}

QString ReadMakerUrlSetting() {
  QSettings settings(kOrganization, kApplication);
  if (!settings.contains(kMakerUrlKey)) settings.setValue(kMakerUrlKey, QString());
  // Spaces around the stored address are dropped, so a value of only spaces reads as empty.
  return settings.value(kMakerUrlKey).toString().trimmed();
}

}  // namespace k7
