/*
 * Works out how many profiles the self-programming and OTA switches allow, where the page tree
 * numbers the reserved profiles, and the enable mask the Profile Option page stores. It also maps
 * profile source sets to and from the node states of the four source trees. Every count, mask and
 * disable rule reads the switches through the getters of a TProfileReservation, so it must hold
 * the current switch values first. NoteReservedProfileSlots records seen reservations in
 * TProfileSlotMemory, and DropLapsedProfileSlots and BuildProfileEnableMask read them back through
 * its Take calls. Source bits are addressed as 128 x tree + node, and a RIC without a capcode
 * never reads or stores a checked source.
 */
#include "pages/core/ProfileRules.h"

#include <algorithm>

#include "common/PageRules.h"
#include "common/ProgramState.h"

namespace k7 {
namespace {

// Slots are counted from 1: slot 31 lands in word 3, bit 6, and slot 32 in word 3, bit 7.
void SetSlot(TProfileEnableMask& mask, int slot) {
  mask[(slot - 1) / 8] |= static_cast<std::uint16_t>(1u << ((slot - 1) % 8));
}

void ClearSlot(TProfileEnableMask& mask, int slot) {
  // The & 0xFF keeps the result in the low byte, so clearing any slot also zeroes the high byte of
  // its word.
  mask[(slot - 1) / 8] &= static_cast<std::uint16_t>(~(1u << ((slot - 1) % 8)) & 0xFF);
}

void SetSlotsUpTo(TProfileEnableMask& mask, int last) {
  for (int slot = 1; slot <= last; ++slot) SetSlot(mask, slot);
}

// Source s lives in bit s mod 8 of byte s / 8.
bool SourceBit(const TProfileSourceSet& set, int source) {
  return ((set[static_cast<std::size_t>(source / 8)] >> (source % 8)) & 1) != 0;
}

void SetSourceBit(TProfileSourceSet& set, int source, bool on) {
  auto& byte = set[static_cast<std::size_t>(source / 8)];
  const auto bit = static_cast<std::uint8_t>(1u << (source % 8));
  byte = on ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
}

// The four states of every RIC of the tree without a capcode become 0.
void ClearEmptyRics(TSourceTreeStates& states, int tree, int nodeCount, TRicFilledView filled) {
  // Only the first nodeCount / 4 RICs are visited, so states past a shortened node count stay as
  // they are. Tree t covers RICs 32t to 32t + 31: in tree 1, j = 0 checks RIC 32 and zeroes states
  // 0-3.
  for (int j = 0; j < nodeCount / kSourcesPerRic; ++j) {
    if (filled[static_cast<std::size_t>(kRicsPerSourceTree * tree + j)] != 0) continue;
    std::fill_n(states.begin() + kSourcesPerRic * j, kSourcesPerRic, std::uint8_t{0});
  }
}

}  // namespace

int TProfileReservation::SpState() const {
  return GetSelfProgState(spSupported, productionType, selfProgOption);
}

int TProfileReservation::OtaState() const {
  return GetOtaState(otaSupported, productionType, selfProgOption, OtaProgrammingOff());
}

bool TProfileReservation::SelfProgMenuOn() const {
  return ReservedSlots(SpState(), OtaState()).selfProg;
}

bool TProfileReservation::OtaProgrammingOn() const {
  return ReservedSlots(SpState(), OtaState()).ota;
}

int ProfileCountMaximum(const TProfileReservation& r) {
  return ProfileMaximum(r.productionType, r.SpState(), r.OtaState());
}

int FitTreeCountsToSwitches(int spSupported, int otaSupported, int productionType, int spOption,
                            int otaDisabled, std::uint16_t ricCount, std::uint16_t& shownRicCount,
                            std::uint16_t& profileCount) {
  const int sp = GetSelfProgState(spSupported, productionType, spOption);
  const int ota = GetOtaState(otaSupported, productionType, spOption, otaDisabled);
  const int maximum = ProfileMaximum(productionType, sp, ota);
  // The shown RIC count is capped before the profile check, so it is fitted even when the profile
  // count still fits: 128 shown nodes on a 64-RIC pager become 64. A profile count equal to the
  // maximum is kept.
  shownRicCount = std::min(shownRicCount, ricCount);
  if (profileCount <= maximum) return 0;
  profileCount = 1;
  return 1;
}

int AssignSpecialProfiles(int spSupported, int otaSupported, int productionType, int spOption,
                          int otaDisabled, int enabledProfiles) {
  const int sp = GetSelfProgState(spSupported, productionType, spOption);
  const int ota = GetOtaState(otaSupported, productionType, spOption, otaDisabled);
  const TReservedSlots reserved = ReservedSlots(sp, ota);
  const int n = enabledProfiles;
  auto& state = State();
  // Both numbers are reset to -1 first, so a slot that is no longer reserved loses its old profile
  // number.
  state.SpProfileNumber = -1;
  state.OtaProfileNumber = -1;
  // Reserved profiles follow the enabled ones, SP before OTA: with n = 5, SP becomes 6, OTA 7, and
  // 7 nodes are returned.
  if (reserved.selfProg && reserved.ota) {
    state.SpProfileNumber = n + 1;
    state.OtaProfileNumber = n + 2;
    return n + 2;
  }
  if (reserved.selfProg && IsOtaOffState(ota)) {
    // With 31 or more enabled profiles the SP profile takes number n instead of n + 1: n = 31
    // gives SpProfileNumber 31, while the node count returned is still 32.
    state.SpProfileNumber = n >= 31 ? n : n + 1;
    return n + 1;
  }
  if (reserved.ota) {
    state.OtaProfileNumber = n + 1;
    return n + 1;
  }
  return n;
}

void NoteReservedProfileSlots(const TProfileReservation& r, TProfileSlotMemory& memory) {
  memory.seen.Note(r.SpState(), r.OtaState());
}

void DropLapsedProfileSlots(const TProfileReservation& r, TProfileSlotMemory& memory) {
  // The OTA release is checked for every production type, the self-programming one only off Vivud
  // Eviv, so a Vivud Eviv pager keeps spSlotEnabled.
  if (memory.seen.TakeOtaRelease(r.OtaProgrammingOff() != 1)) memory.otaSlotEnabled = 0;
  if (r.productionType == kVivudEviv) return;
  if (memory.seen.TakeSelfProgRelease(r.selfProgOption)) memory.spSlotEnabled = 0;
}

TProfileEnableMask BuildProfileEnableMask(int count, const TProfileReservation& r,
                                          TProfileSlotMemory& memory) {
  TProfileEnableMask mask{};
  const int sp = r.SpState();
  const int ota = r.OtaState();
  const int otaOff = r.OtaProgrammingOff();
  // A Vivud Eviv pager gives at most two slots to the user, and slot 3 is the OTA slot. Slot 3 is
  // set when the decoded OTA bit is kept while the OTA state is 16, or when count 3 reaches it
  // while OTA programming is off.
  if (r.productionType == kVivudEviv) {
    SetSlotsUpTo(mask, std::min(count, 2));
    if ((ota == 16 && memory.otaSlotEnabled == 1) || (count == 3 && otaOff == 1)) {
      SetSlot(mask, 3);
    }
    if (memory.seen.TakeOtaRelease(otaOff != 1)) ClearSlot(mask, 3);
    return mask;
  }
  // Other pagers give slots 1-30 to the user. Slots 31 and 32 keep their decoded bit while the SP
  // state is 17 or the OTA state is 16.
  SetSlotsUpTo(mask, std::min(count, 30));
  if (sp == 17 && memory.spSlotEnabled == 1) SetSlot(mask, 31);
  if (ota == 16 && memory.otaSlotEnabled == 1) SetSlot(mask, 32);
  // A count reaching into the reserved slots fills them only where their switch is off. With count
  // 31, the Self Programming Menu set to 1 and OTA programming off, slots 1-30 and 32 are set.
  if (count == 32) {
    if (r.selfProgOption == 0) SetSlot(mask, 31);
    if (otaOff == 1) SetSlot(mask, 32);
  } else if (count == 31) {
    if (r.selfProgOption == 0) {
      SetSlot(mask, 31);
    } else if (otaOff == 1) {
      SetSlot(mask, 32);
    }
  }
  // The releases run after all the setting, so a lapsed reservation clears its slot whatever set
  // it above.
  if (memory.seen.TakeOtaRelease(otaOff != 1)) ClearSlot(mask, 32);
  if (memory.seen.TakeSelfProgRelease(r.selfProgOption)) ClearSlot(mask, 31);
  return mask;
}

bool IsSourceTreeReached(int tree, int ricCount) {
  switch (ricCount) {
    case 16:
    case 32:
      return tree == 0;
    case 64:
      return tree >= 0 && tree <= 1;
    case 96:
      return tree >= 0 && tree <= 2;
    case 128:
      return tree >= 0 && tree < kSourceTreeCount;
    default:
      return false;
  }
}

std::optional<bool> SourceTreeVisibility(int tree, int ricCount) {
  // Tree 0 is reached for every valid count, so testing it first sorts out counts no pager has,
  // such as 48, before the tree itself is checked.
  if (!IsSourceTreeReached(0, ricCount)) return std::nullopt;
  return IsSourceTreeReached(tree, ricCount);
}

int SourceTreeNodeCount(int tree, int productionType) {
  return tree == 0 && productionType == kVivudEviv ? kSourceTreeNodes / 2 : kSourceTreeNodes;
}

TSourceTreeStates SourceTreeStatesFromSet(const TProfileSourceSet& set, int tree,
                                          TRicFilledView filled) {
  TSourceTreeStates states{};
  for (int i = 0; i < kSourceTreeNodes; ++i) {
    // Node i of tree t is source 128t + i: tree 2, node 5 reads byte 32, bit 5.
    states[static_cast<std::size_t>(i)] = SourceBit(set, kSourceTreeNodes * tree + i) ? 1 : 0;
  }
  ClearEmptyRics(states, tree, kSourceTreeNodes, filled);
  return states;
}

void StoreSourceTreeStates(TProfileSourceSet& set, int tree, int nodeCount,
                           TSourceTreeStates states, TRicFilledView filled) {
  // The clamp keeps the RIC loop of ClearEmptyRics inside both arrays, and every node at or past
  // nodeCount is stored as 0: a Vivud Eviv tree 0 with 64 nodes clears bits 64-127.
  nodeCount = std::clamp(nodeCount, 0, kSourceTreeNodes);
  ClearEmptyRics(states, tree, nodeCount, filled);
  for (int i = 0; i < kSourceTreeNodes; ++i) {
    const bool on = i < nodeCount && states[static_cast<std::size_t>(i)] != 0;
    SetSourceBit(set, kSourceTreeNodes * tree + i, on);
  }
}

std::array<std::uint16_t, kSourceTreeNodes> PrintSourceTreeStates(const TProfileSourceSet& set,
                                                                  int tree, TRicFilledView filled) {
  const TSourceTreeStates states = SourceTreeStatesFromSet(set, tree, filled);
  std::array<std::uint16_t, kSourceTreeNodes> print{};
  for (std::size_t i = 0; i < print.size(); ++i) print[i] = states[i] != 0 ? 2 : 0;
  return print;
}

void ClearReachedSources(TProfileSourceSet& set, int ricCount) {
  for (int tree = 0; tree < kSourceTreeCount; ++tree) {
    // Trees the count does not reach keep their bits, and an unknown count clears nothing.
    if (!IsSourceTreeReached(tree, ricCount)) continue;
    for (int i = 0; i < kSourceTreeNodes; ++i)
      SetSourceBit(set, kSourceTreeNodes * tree + i, false);
  }
}

TSourceTreeStates DisabledSourceNodes(int tree, int profile, int ricCount,
                                      const TProfileReservation& r, TRicSelfProgView selfProgRics) {
  TSourceTreeStates disabled{};
  if (!IsSourceTreeReached(tree, ricCount)) return disabled;
  const bool otaOn = r.OtaProgrammingOn();
  // A Vivud Eviv pager disables only tree 0 of its OTA profile; its self-programming RICs are not
  // locked on any profile.
  if (r.productionType == kVivudEviv) {
    if (tree == 0 && otaOn && profile == OtaProfileIndex(r.productionType)) disabled.fill(1);
    return disabled;
  }
  const bool menuOn = r.SelfProgMenuOn();
  if (menuOn) {
    for (int i = 0; i < kSourceTreeNodes; ++i) {
      // Node i belongs to RIC 32 x tree + i / 4: tree 1, node 9 is RIC 34.
      const auto ric = static_cast<std::size_t>(kRicsPerSourceTree * tree + i / kSourcesPerRic);
      disabled[static_cast<std::size_t>(i)] = selfProgRics[ric] != 0 ? 1 : 0;
    }
  }
  // A reserved profile is locked on every reached tree, which overrides the per-RIC marks above.
  if ((menuOn && profile == kSelfProgProfileIndex) ||
      (otaOn && profile == OtaProfileIndex(r.productionType))) {
    disabled.fill(1);
  }
  return disabled;
}

}  // namespace k7
