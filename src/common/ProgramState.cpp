/*
 * Holds the run's single ProgramState and ProgramServices as function-local statics that are made
 * on first use, and ResetProgramState assigns fresh values to both. Until the program installs its
 * own services, every box answers OK, no tone plays, the system clock is used and programFolder
 * stays empty.
 */
#include "common/ProgramState.h"

#include "common/MessageSink.h"
#include "platform/Clock.h"
#include "platform/TonePlayer.h"

namespace k7 {
namespace {

class SilentMessageSink : public MessageSink {
 public:
  int ShowBox(std::u16string_view, std::u16string_view, TMessageKind) override { return kButtonOk; }
  void ShowPlain(std::u16string_view) override {}
};

class SilentTonePlayer : public TonePlayer {
 public:
  void Play(const std::filesystem::path&) override {}
};

ProgramServices DefaultServices() {
  static SilentMessageSink silentSink;
  static SilentTonePlayer silentPlayer;
  static SystemClock systemClock;
  return ProgramServices{{}, &silentSink, &silentPlayer, &systemClock};
}

}  // namespace

ProgramState& State() {
  static ProgramState state;
  return state;
}

ProgramServices& Services() {
  static ProgramServices services = DefaultServices();
  return services;
}

void ResetProgramState() {
  State() = ProgramState{};
  Services() = DefaultServices();
}

}  // namespace k7
