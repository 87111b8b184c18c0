#pragma once

#include "shell/UrlOpener.h"

namespace k7 {

// Opens the address with the desktop's default application.
class QtUrlOpener : public UrlOpener {
 public:
  bool OpenUrl(const QUrl& url) override;
};

}  // namespace k7
