#pragma once

#include "shell/UrlOpener.h"

namespace k7 {

// Opens the address with the desktop's default application; a failure says nothing.
class QtUrlOpener : public UrlOpener {
 public:
  void OpenUrl(const QUrl& url) override;
};

}  // namespace k7
