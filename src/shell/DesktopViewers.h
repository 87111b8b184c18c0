#pragma once

#include <QString>

namespace k7 {

// Asks the desktop whether an application is registered to open a type of file; tests answer in
// its place.
class DesktopViewers {
 public:
  enum class Answer { None, Registered, Unknown };

  virtual ~DesktopViewers() = default;
  // Unknown when the desktop could not be asked or gave no answer.
  virtual Answer ViewerFor(const QString& mimeType) = 0;
};

}  // namespace k7
