#pragma once

#include <QUrl>

namespace k7 {

// Opens a file or web address with the system's default viewer; tests record the request.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void OpenUrl(const QUrl& url) = 0;
};

}  // namespace k7
