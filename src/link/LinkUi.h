#pragma once

namespace k7 {

// What the link needs from the windows while it runs: the GUI keeps repainting, asks the
// password and shows the progress; tests answer in its place.
class LinkUi {
 public:
  virtual ~LinkUi() = default;
  // Lets the windows handle their pending events.
  virtual void ProcessEvents() = 0;
  // Shows the password dialog modally; true when the user confirmed it, LinkPassword then
  // holding the new password.
  virtual bool ShowSecurityDialog() = 0;
  // The transfer's progress, 0..100; the progress window shows it in its bar and caption.
  virtual void SetProgress(int percent) = 0;
};

}  // namespace k7
