/*
 * Builds a codeplug's address map in two steps. LoadAddressMap fills every entry from the fixed
 * offset table once the model byte passes the identity check. LoadBlockDirectory then overwrites
 * the ten entries whose starts the image itself stores, and puts the same word into the matching
 * BlockVariables member. LoadBlockDirectory must run after LoadAddressMap, because LoadAddressMap
 * assigns the whole offsets array and would wipe the image-held starts.
 */
#include "codeplug/AddressMap.h"

#include "codeplug/Identity.h"
#include "common/ErrorCodes.h"

namespace k7 {
namespace {

// One image-held entry: the map entry to replace, the fixed image offset of the word holding its
// start, and the BlockVariables member that receives the same word.
struct ImageHeldEntry {
  MapEntry entry;
  std::uint16_t word;
  std::uint16_t BlockVariables::*start;
};

constexpr std::array<ImageHeldEntry, 10> kImageHeldEntries = {{
    {MapEntry::cpbZel_Logo_Block, SlotOf(DirectoryBlock::kLogo).start_word,
     &BlockVariables::cpwZel_Logo_Block_Start},
    {MapEntry::cpbZel_Folder_Prompt_Block, SlotOf(DirectoryBlock::kFolderPrompt).start_word,
     &BlockVariables::cpwZel_Folder_Prompt_Block_Start},
    {MapEntry::cpbZel_Profile_Prompt_Block, SlotOf(DirectoryBlock::kProfilePrompt).start_word,
     &BlockVariables::cpwZel_Profile_Prompt_Block_Start},
    {MapEntry::cpbZel_Source_Prompt_Block, SlotOf(DirectoryBlock::kSourcePrompt).start_word,
     &BlockVariables::cpwZel_Source_Prompt_Block_Start},
    {MapEntry::cpbZel_Canned_Block, SlotOf(DirectoryBlock::kCanned).start_word,
     &BlockVariables::cpwZel_Canned_Block_Start},
    {MapEntry::cpbZel_Gsm_Block, SlotOf(DirectoryBlock::kGsm).start_word,
     &BlockVariables::cpwZel_Gsm_Block_Start},
    {MapEntry::cpbZel_Upper_Block_A, kUpperBlockAStartWord,
     &BlockVariables::cpwZel_Upper_Block_A_Start},
    {MapEntry::cpbZel_Upper_Block_B, kUpperBlockBStartWord,
     &BlockVariables::cpwZel_Upper_Block_B_Start},
    {MapEntry::cpbZel_Upper_Block_C, kUpperBlockCStartWord,
     &BlockVariables::cpwZel_Upper_Block_C_Start},
    {MapEntry::cpbZel_Upper_Block_D, kUpperBlockDStartWord,
     &BlockVariables::cpwZel_Upper_Block_D_Start},
}};

}  // namespace

int LoadAddressMap(std::uint8_t model_byte, AddressMap& map) {
  // An unaccepted model byte returns before the assignment, so the caller's map keeps its previous
  // contents.
  if (!IsAcceptedModelByte(model_byte)) return kErrBadIdentity;
  map.offsets = FieldOffsetTable;
  return kOk;
}

int LoadBlockDirectory(const ImageBytes& image, AddressMap& map, BlockVariables& blocks) {
  // The directory check runs before any write, so a refused directory leaves both map and blocks
  // as they were.
  if (const int checked = CheckBlockDirectory(image); checked != kOk) return checked;
  // The upper-directory starts are only recorded: nothing reads through them, and the
  // built-in upper directory itself gives blocks A and B the same start.
  for (const ImageHeldEntry& held : kImageHeldEntries) {
    const std::uint16_t start = ReadWordLE(&image[held.word]);
    // Map and start variable get the same word, so after a successful load they agree for all ten
    // entries.
    map[held.entry] = start;
    blocks.*held.start = start;
  }
  return kOk;
}

}  // namespace k7
