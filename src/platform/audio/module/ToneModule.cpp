#include "platform/audio/ToneModule.h"

#include <type_traits>

#include "platform/audio/FluidTonePlayer.h"

extern "C" k7::TonePlayer* k7MakeTonePlayer(const k7::FluidToneSetup& setup,
                                            std::function<void(const std::string& text)> notice) {
  return new k7::FluidTonePlayer(setup, std::move(notice));
}

// The loader calls through this type; the two must not drift apart.
static_assert(std::is_same_v<decltype(&k7MakeTonePlayer), k7::ToneModuleEntry>);
