#pragma once

#include <functional>
#include <string>

#include "platform/TonePlayer.h"
#include "platform/ToneSetup.h"

// The tone player's module, a shared library beside the program that carries the synthesizer:
// the program loads it at the first preview, so a run without previews never loads the
// synthesizer and the many libraries it pulls in.
namespace k7 {

// The module's file name without prefix and suffix.
inline constexpr const char* kToneModuleName = "k7tones";
// The function it exports: a new player the caller owns, telling the notice why it is silent.
inline constexpr const char* kToneModuleEntry = "k7MakeTonePlayer";
using ToneModuleEntry = TonePlayer* (*)(const FluidToneSetup& setup,
                                        std::function<void(const std::string& text)> notice);

}  // namespace k7
