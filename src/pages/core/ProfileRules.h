#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "common/PageRules.h"

// The rules of the profile pages that need no window: the profile counts the switches allow and
// where the page tree places the reserved profiles, the enable mask the Profile Option page
// stores, and the four source trees of the Profile page (RICs 1-32, 33-64, 65-96, 97-128, four
// sources per RIC) with the profile source sets they show and collect.
namespace k7 {

// What decides whether the self-programming and OTA profile slots are reserved. Both pages keep
// their own copies of these values (taken at load or handed over by the codeplug window).
struct TProfileReservation {
  int spSupported = 0;
  int otaSupported = 0;
  int productionType = 0;
  int selfProgOption = 0;  // the Self Programming Menu
  int otaProgramming = 0;  // 1 = on

  int OtaProgrammingOff() const { return otaProgramming == 1 ? 0 : 1; }
  int SpState() const;
  int OtaState() const;
  // The self-programming slot is reserved (sp 1 or 17).
  bool SelfProgMenuOn() const;
  // The OTA slot is reserved (ota 0 or 16).
  bool OtaProgrammingOn() const;
};

// The highest profile count the Profile Option page offers.
int ProfileCountMaximum(const TProfileReservation& r);

// The tree's counts after the Self Programming Menu or the OTA switch changed: a profile count
// the switches no longer allow falls back to one profile, and no more RIC nodes are shown than
// the pager has. 1 when the profile count fell back (the tree is then built anew), else 0.
int FitTreeCountsToSwitches(int spSupported, int otaSupported, int productionType, int spOption,
                            int otaDisabled, std::uint16_t ricCount, std::uint16_t& shownRicCount,
                            std::uint16_t& profileCount);
// Places the SP and OTA profiles behind the n enabled ones (SpProfileNumber, OtaProfileNumber)
// and returns the number of profile nodes.
int AssignSpecialProfiles(int spSupported, int otaSupported, int productionType, int spOption,
                          int otaDisabled, int enabledProfiles);

// What the Profile Option page keeps about the two reserved slots from load to store: the enable
// bits the codec decoded for them, and the reservations its shows found.
struct TProfileSlotMemory {
  int otaSlotEnabled = 0;
  int spSlotEnabled = 0;
  TReservedSlotMemory seen;
};

// Notes the reservations a show finds.
void NoteReservedProfileSlots(const TProfileReservation& r, TProfileSlotMemory& memory);
// Forgets a decoded slot bit once the reservation a show found has lapsed.
void DropLapsedProfileSlots(const TProfileReservation& r, TProfileSlotMemory& memory);

// Word k holds the enable bits of profiles 8k+1 to 8k+8 in its low byte.
using TProfileEnableMask = std::array<std::uint16_t, 4>;
// The enable mask for count profiles: the user's slots, then the reserved slots that keep their
// decoded bit while reserved or belong to the count while not. A lapsed reservation clears its
// slot and its seen flag.
TProfileEnableMask BuildProfileEnableMask(int count, const TProfileReservation& r,
                                          TProfileSlotMemory& memory);

inline constexpr int kSourceTreeCount = 4;
inline constexpr int kSourceTreeNodes = 128;
inline constexpr int kRicsPerSourceTree = 32;
inline constexpr int kSourcesPerRic = 4;
inline constexpr int kProfileSourceSetBytes = 64;

// The 512 source bits of one profile: bit s (byte s / 8, bit s mod 8) = source s.
using TProfileSourceSet = std::array<std::uint8_t, kProfileSourceSetBytes>;
// One tree's node states, 1 = checked, or its disabled nodes, 1 = disabled.
using TSourceTreeStates = std::array<std::uint8_t, kSourceTreeNodes>;
// Per RIC: non-zero when it has a capcode / when it is a self-programming RIC.
using TRicFilledView = std::span<const std::uint16_t, 128>;
using TRicSelfProgView = std::span<const std::uint8_t, 128>;

// Whether the RIC count reaches a tree (tree 0 for every count of a pager, the others from 64,
// 96 and 128 RICs).
bool IsSourceTreeReached(int tree, int ricCount);
// Whether a tree is shown for a RIC count; nothing for a count no pager has.
std::optional<bool> SourceTreeVisibility(int tree, int ricCount);
// Nodes of a tree: a Vivud Eviv pager has 16 RICs, so its first tree has 64.
int SourceTreeNodeCount(int tree, int productionType);

// The node states of a tree for a source set; a RIC without a capcode shows nothing checked.
TSourceTreeStates SourceTreeStatesFromSet(const TProfileSourceSet& set, int tree,
                                          TRicFilledView filled);
// Writes a tree's checked nodes below its node count into set (its other bits of the tree are
// cleared); the sources of a RIC without a capcode are stored as 0.
void StoreSourceTreeStates(TProfileSourceSet& set, int tree, int nodeCount,
                           TSourceTreeStates states, TRicFilledView filled);
// The print view of a tree: 2 for a source of the profile, 0 otherwise and for empty RICs.
std::array<std::uint16_t, kSourceTreeNodes> PrintSourceTreeStates(const TProfileSourceSet& set,
                                                                  int tree, TRicFilledView filled);
// Clears the bits of every tree the RIC count reaches.
void ClearReachedSources(TProfileSourceSet& set, int ricCount);

// The nodes of a tree that the shown profile may not change: every node of a reserved profile's
// trees, and the self-programming RICs while the Self Programming Menu is on.
TSourceTreeStates DisabledSourceNodes(int tree, int profile, int ricCount,
                                      const TProfileReservation& r, TRicSelfProgView selfProgRics);

}  // namespace k7
