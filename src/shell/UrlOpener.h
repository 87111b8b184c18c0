#pragma once

#include <QUrl>

namespace k7 {

// Opens a file or web address with the system's default viewer; tests record the request.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when no viewer could be started for it.
  virtual bool OpenUrl(const QUrl& url) = 0;
};

}  // namespace k7
