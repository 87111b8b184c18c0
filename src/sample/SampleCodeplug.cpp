#include "sample/SampleCodeplug.h"

#include <memory>
#include <string>

#include "codeplug/AddressMap.h"
#include "codeplug/Checksum.h"
#include "codeplug/Codec.h"
#include "codeplug/Codeplug.h"
#include "codeplug/CodeplugImage.h"
#include "codeplug/Frequency.h"
#include "codeplug/RicEntry.h"
#include "codeplug/Version.h"
#include "pages/core/FolderRules.h"
#include "pages/core/GsmSettings.h"

namespace k7::sample {

namespace {

// A codeplug of the kind that holds nothing yet: the identity, the pager's write stamps and the
// default block directory in its image, the address map and the directory loaded from there as
// an open loads them, and every field variable at its editor default. Nothing is decoded, so the
// encode for a file writes no default tables.
std::unique_ptr<Codeplug> EmptyCodeplug(PagerKind kind) {
  auto cp = std::make_unique<Codeplug>();
  ImageBytes& image = cp->image.bytes;
  const TPagerIdentity identity = KindIdentity(kind);
  LoadAddressMap(identity.model, cp->map);
  image[cp->map[MapEntry::cpbZel_Id_Byte0]] = identity.byte0;
  image[cp->map[MapEntry::cpbZel_Model_Code]] = identity.model;
  image[cp->map[MapEntry::cpbZel_Band_Code]] = identity.variant;
  static_cast<TModelFields&>(cp->fields) = DecodeModelByte(identity.model);
  static_cast<TVariantFields&>(cp->fields) = DecodeVariantByte(identity.variant);

  // The encoder stamps a file's save; the write stamps say that the pager holds the codeplug.
  WriteBlock1Stamps(image, StampTarget::Pager);
  WriteBlock2Stamps(image, StampTarget::Pager);
  WriteGsmBlockStamps(image, StampTarget::Pager);

  for (std::size_t i = 0; i < kDirectoryBlockCount; ++i) {
    WriteWordLE(&image[kDirectorySlots[i].start_word],
                static_cast<std::uint16_t>(kDefaultBlockRegions[i].offset));
    WriteWordLE(&image[kDirectorySlots[i].length_word],
                static_cast<std::uint16_t>(kDefaultBlockRegions[i].size));
  }
  LoadBlockDirectory(image, cp->map, cp->fields.blocks);
  return cp;
}

// A frequency inside the band on each channel, in the synthesizer's new register layout.
void SetFrequencies(CodeplugFields& f) {
  PllSettings& pll = f.pll;
  pll.PllLayout = 1;
  const FrequencyBand* band = FindBand(f.BandSplit);
  CalcPllRegisters(band->testHz[1], 1, f.BandSplit, pll);
  if (f.DualFrequency != 0) CalcPllRegisters(band->testHz[2], 0, f.BandSplit, pll);
}

// Settings as a pager holds them: values inside every field's range, so a first save leaves
// them as they are.
void SetTypicalSettings(CodeplugFields& f) {
  f.codingFormat = 1;                        // "POCSAG 1200"
  f.cpwPsd_Rc_Addr_Drop_PatchNum_Index = 3;  // rapid-call time-out: 5 minutes
  SetText(f.cpbPsd_Fma_Rmm_Eot_Char, "04");  // end-of-message character
  SetText(f.cpbZel_Ota_Password, "0000000000");
  f.cpwPfc_Rd_Msg_Valid_Duration = 3600;  // message password time-out: one hour
  f.cpbUif_Out_Of_Range_Timeout = 5;      // minutes: long enough for the interval
  f.cpbUif_Toolbar_Prompt_Timeout = 5;
  f.cpbDis_Optimal_Contrast = 0;  // the lowest contrast level
  // The four universal-alert flags the Features page always sets.
  f.cpf_Field_1906_B1 = 1;
  f.cpf_Field_1906_B2 = 1;
  f.cpf_Field_1906_B3 = 1;
  f.cpf_Field_1906_B4 = 1;
}

// The GSM block's timers inside their ranges. Every save brings them there, whatever the pager
// kind, so every codeplug this program wrote holds them so.
void SetGsmTimers(GsmFields& f) {
  f.cpbGss_Max_ACK_Timeout_Timer = 120;
  f.cpbFma_OTA_Dummy_Max_Period_Timer = 60;  // OTA dummy message duration
  f.cpbFma_OTA_Dummy_Min_Period_Timer = 5;   // and interval
  f.cpbPfc_OTA_Dummy_Out_Range_Cnt = 30;
  f.cpbPfc_OTA_Dummy_In_Range_Cnt = 30;
}

// The GSM module's settings as a GSM pager holds them: an identity, a SIM PIN, its servers and
// periods, so that the GSM page lets the user leave it and a first save leaves them as they are.
void SetTypicalGsmSettings(GsmFields& f) {
  f.Manual_ACK_Timeout_Time = 1;  // minute
  f.Manual_ACK_Win_Enable = 1;
  SetText(f._2nd_GSM_ACK_Server_IP_Address, "255.255.255.255");
  SetText(f._2nd_GSM_ACK_Server_Port_Number, "9000");
  f.In_Range_RX_GPRS_Function = 1;  // every 10 minutes for 30 seconds
  f.In_Range_RX_GPRS_Interval = 10;
  f.In_Range_RX_GPRS_Duration = 30;
  SetText(f.cpbGsc_Msg_PagerID, "1234567");
  f.cpbGsc_SMS_Format = 1;  // PDU
  f.cpfGss_SMS_International = 1;
  f.cpbGsc_Check_Sys_Reg_Time_Out = 15;
  SetText(f.cpbGsc_Pin_Code, "1234");
  SetText(f.cpbGsc_GPRS_IP_Address, "10.0.0.1");
  SetText(f.cpbGsc_GPRS_IP_PORT, "9000");
  SetText(f.cpbGss_SMS_Phone_Number, "+491701234567");  // PDU format keeps the "+" out of the image
  f.cpbGss_SMS_Phone_Number_Len = 12;
  f.cpbGsc_Dial_Phone_Time_Out_Cnt = 1;
  f.cpbGsc_SMS_Tx_Time_Out_Cnt = 1;
  f.cpbGsc_Idle_Auto_Turn_Off_GSM_Time = 1;
  SetText(f.cpbGss_Emergency_ACK_Context, "This is K7 Emergency Message.");
  f.GPRSReceiveAliveMessage = 1;  // every minute
  f.GPRS_Received_Alive_Message_Interval = 1;
  f.GPRS_Server_Redundancy_Function = 1;
  f.GSM_ACK_Server_Redundancy_Function = 1;
  f.GPRSReceiveTXConnectMessage = 1;
  f.GPRSReceiveTXDisconnectMessage = 1;
  SetText(f._2rd_GPRS_Received_Server_IP_Address, "255.255.255.255");
  SetText(f._2rd_GPRS_Received_Server_Port_Number, "9000");
  SetText(f.cpbGss_GSM_ACK_Format, "#S#I#M");
  SetText(f.GPRS_Received_Server_IP_Address, "255.255.255.255");
  SetText(f.GPRS_Received_Server_IP_Port_Number, "9000");
  f.GPRS_Received_Signal_Check_Time = 60;
  f.cpbGss_GPRS_Server_Total_Retry = 3;
  f.cpbUif_OutRange_GPRS_Period_Enable = 1;  // every 5 minutes for 15 seconds
  f.cpbUif_OutRange_GPRS_Period_Interval = 5;
  f.cpbUif_OutRange_GPRS_Preiod_Duration = 15;
  f.Out_Of_GPRS_Counter = 3;
}

// The canned block holds its error message, empty.
void SetEmptyCannedBlock(PromptFields& f) {
  f.cpbZel_Canned_Count = 1;
  f.cpbZel_Canned_Count_Byte = 0;
  f.cpbZel_Canned_Length[0] = 1;  // the closing zero
}

void SetBase(CodeplugFields& f, PagerKind kind) {
  SetFrequencies(f);
  SetTypicalSettings(f);
  SetGsmTimers(f);
  if (kind == PagerKind::Gsm) SetTypicalGsmSettings(f);
  SetEmptyCannedBlock(f);
  f.cpbPsd_Capcode[0] = std::to_string(kFirstRicCapcode);
  f.cpbPsd_Capcode_Flags[0] =
      f.DualFrequency != 0 ? kRicFlagFrequency1 | kRicFlagFrequency2 : kRicFlagFrequency1;
}

// Source s of the per-source tables is function s % 4 of RIC s / 4.
void FileIntoFolder(CodeplugFields& f, std::size_t source, int folderNumber) {
  f.cpbPsd_Fma_Msg_Info_Tbl_folder[source] = static_cast<std::uint8_t>(folderNumber - 1);
}

void SetActiveProfile(CodeplugFields& f) {
  f.ProfileStates[0] = kProfileActive;
  // A pager with wide channels only has both channels wide.
  if (f.BandWidthOption == 0) {
    f.pll.cpfZel_Channel_Space_Freq1 = 1;
    f.pll.cpfZel_Channel_Space_Freq2 = 1;
  }
  // OTA programming is on: the last RIC's four functions file into the OTA folder.
  const std::size_t lastRic = static_cast<std::size_t>(f.RicCount) - 1;
  for (std::size_t s = 4 * lastRic; s < 4 * lastRic + 4; ++s) {
    FileIntoFolder(f, s, kOtaFolderNumber);
  }
  // No folder is enabled: the SMS and GPRS messages file into none (the last folder number).
  FileIntoFolder(f, kSmsSource, kFolderCount);
  FileIntoFolder(f, kGprsSource, kFolderCount);
  f.cpbUif_Auto_Key_Lock_Time = 50;  // a time the Features page keeps (it takes 0 as 1)
}

void SetSample(CodeplugFields& f) {
  // Profile 1 is enabled as well as active.
  f.cplPsd_Profile_Enable[0] = 0x01;
  // Folder 1 is enabled, without a lead code; RIC 1's functions file into it already, the SMS
  // and GPRS messages are moved there.
  f.cplPsd_Folder_Enable[0] = 0x01;
  FileIntoFolder(f, kSmsSource, 1);
  FileIntoFolder(f, kGprsSource, 1);
  f.cpbPsd_Dynamic_Folder_Leadcode.fill(kNoLeadCodeBit);
  f.cpbUif_Saved_Window_Timeout = 1;   // second
  f.cpbBlc_Normal_Backlight_Duty = 8;  // seconds
}

// How far an image is built: each stage holds what the one before it holds.
enum class Stage { Base, ActiveProfile, Sample };

// The image the codec writes for a file from the field variables of the stage.
ImageBytes Built(PagerKind kind, Stage stage) {
  const std::unique_ptr<Codeplug> cp = EmptyCodeplug(kind);
  SetBase(cp->fields, kind);
  if (stage != Stage::Base) SetActiveProfile(cp->fields);
  if (stage == Stage::Sample) SetSample(cp->fields);
  EncodeCodeplugForFile(*cp, CodecContext{});
  return cp->image.bytes;
}

}  // namespace

const char* KindName(PagerKind kind) {
  switch (kind) {
    case PagerKind::Basic:
      return "Basic";
    case PagerKind::DualFrequency:
      return "DualFrequency";
    case PagerKind::Gsm:
      return "Gsm";
    case PagerKind::VivudEviv:
      return "VivudEviv";
  }
  return "Unknown";
}

TPagerIdentity KindIdentity(PagerKind kind) {
  switch (kind) {
    case PagerKind::Basic:
      // 64 RICs; "Wide", UHF A, English.
      return {0x00, 0x02, 0x30};
    case PagerKind::DualFrequency:
      // Basic with two frequencies, 96 RICs; "Wide / Narrow", VHF A, Spanish.
      return {0x00, 0x0B, 0x85};
    case PagerKind::Gsm:
      // 128 RICs; "Wide", UHF B, Swedish.
      return {0x00, 0x44, 0x46};
    case PagerKind::VivudEviv:
      // 16 RICs, the only model byte this kind has; "Wide", VHF B, Danish.
      return {0x00, 0x20, 0x17};
  }
  return {};
}

ImageBytes BaseImage(PagerKind kind) { return Built(kind, Stage::Base); }

ImageBytes ActiveProfileImage(PagerKind kind) { return Built(kind, Stage::ActiveProfile); }

ImageBytes SampleImage(PagerKind kind) { return Built(kind, Stage::Sample); }

void RecomputeChecksums(ImageBytes& image) {
  WriteBlock1Checksum(image);
  // The logo, prompt and canned blocks where the directory puts them; the GSM block's sum has a
  // fixed range of its own.
  for (const DirectorySlot& slot : kDirectorySlots) {
    if (&slot == &SlotOf(DirectoryBlock::kGsm)) continue;
    WriteBlockChecksum(image, ReadWordLE(&image[slot.start_word]),
                       ReadWordLE(&image[slot.length_word]));
  }
  WriteBlock2Checksum(image);
  WriteGsmBlockChecksum(image);
}

}  // namespace k7::sample
