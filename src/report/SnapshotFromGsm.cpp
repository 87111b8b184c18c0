/*
 * Fills the GSM section from the GSM page, reading every row from controls by design name. Plain
 * settings go through the Setting helper. Then comes the ACK code table, whose control names
 * combine a mode bit number and an ACK code number.
 */
#include <string>

#include "pages/FrameGsm.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {
namespace {

// Label lb_X and its value control: "cb_", "ed_" or "cs_" + X.
TReportText Setting(TFrameGsm& page, const char* prefix, const std::string& name) {
  // lb_ plus the suffix names the caption, and the prefix plus the suffix names the value control.
  return SettingOf(&page, ("lb_" + name).c_str(), (prefix + name).c_str());
}

std::string Numbered(const std::string& name, std::size_t number) {
  return name + std::to_string(number);
}

}  // namespace

void FillGsmSnapshot(TFrameGsm& page, TGsmSnapshot& out) {
  out.pagerId = Setting(page, "ed_", "cpbGsc_Msg_PagerID");
  out.ackIdOption = Setting(page, "cb_", "cpbGss_GSM_ACK_ID_Options");
  out.simPin = Setting(page, "ed_", "cpbGsc_Pin_Code");
  out.smsPhoneNumber = Setting(page, "ed_", "cpbGss_SMS_Phone_Number");
  out.emergencyAckOption = Setting(page, "cb_", "cpfUif_Emergency_ACK_Message_Option");
  out.emergencyAckContext = Setting(page, "ed_", "cpbGss_Emergency_ACK_Context");
  out.gprsEnable = Setting(page, "cb_", "cpbGss_GPRS_Enable");
  out.gprsIpAddress = Setting(page, "ed_", "cpbGsc_GPRS_IP_Address");
  out.gprsIpPort = Setting(page, "ed_", "cpbGsc_GPRS_IP_PORT");
  out.gprsApn = Setting(page, "ed_", "cpbGss_GPRS_APN");
  out.gprsName = Setting(page, "ed_", "cpbGss_GPRS_Name");
  out.gprsUsername = Setting(page, "ed_", "cpbGss_GPRS_Username");
  out.gprsPassword = Setting(page, "ed_", "cpbGss_GPRS_Password");
  out.maxAckTimeout = Setting(page, "cs_", "cpbGss_Max_ACK_Timeout_Timer");
  out.ackFormat = Setting(page, "ed_", "cpbGss_GSM_ACK_Format");
  out.dummyAckEnable = Setting(page, "cb_", "cpbFma_Dummy_Msg_ACK_Enable");
  out.dummyMaxPeriod = Setting(page, "cs_", "cpbFma_OTA_Dummy_Max_Period_Timer");
  out.dummyMinPeriod = Setting(page, "cs_", "cpbFma_OTA_Dummy_Min_Period_Timer");
  out.dummyOutRangeCount = Setting(page, "cs_", "cpbPfc_OTA_Dummy_Out_Range_Cnt");
  out.dummyInRangeCount = Setting(page, "cs_", "cpbPfc_OTA_Dummy_In_Range_Cnt");
  out.relayAutoAck = Setting(page, "cb_", "cpbDlc_Relay_Auto_ACK_Enable");

  out.ackCodeCaption = CaptionOf(&page, "lb_cpwFma_Customer_ACK_Leading_Code");
  // The shared stem of the ACK mode names; it must match the page's design names exactly, spelling
  // included.
  const std::string mode = "cpbFma_Customer_ACK_Mode_Selete_b";
  for (std::size_t b = 0; b < out.ackModeCaptions.size(); ++b) {
    // Mode captions are numbered from 0, so b = 0 reads lb_cpbFma_Customer_ACK_Mode_Selete_b0.
    out.ackModeCaptions[b] = CaptionOf(&page, Numbered("lb_" + mode, b).c_str());
  }
  // ACK codes are numbered from 1, so code k fills slot k - 1.
  for (std::size_t k = 1; k <= out.ackCodes.size(); ++k) {
    TReportAckCode& code = out.ackCodes[k - 1];
    // The caption and the code edit both carry k: k = 2 reads lb_GSM_ACK_Leading_Code_Setting_ACK2
    // and ed_cpwFma_Customer_ACK_Leading_Code2.
    code.caption = CaptionOf(&page, Numbered("lb_GSM_ACK_Leading_Code_Setting_ACK", k).c_str());
    code.code = ValueOf(&page, Numbered("ed_cpwFma_Customer_ACK_Leading_Code", k).c_str());
    for (std::size_t b = 0; b < code.modeBits.size(); ++b) {
      // The bit number comes first, then the code number: b = 2, k = 1 reads
      // ck_cpbFma_Customer_ACK_Mode_Selete_b2_1.
      code.modeBits[b] =
          IsCheckedOn(&page, (Numbered("ck_" + mode, b) + "_" + std::to_string(k)).c_str());
    }
    // Bit 3 is read as a value rather than a checked state: for k = 1 it reads the value of
    // cb_cpbFma_Customer_ACK_Mode_Selete_b3_1.
    code.modeB3 = ValueOf(&page, (Numbered("cb_" + mode, 3) + "_" + std::to_string(k)).c_str());
  }
}

}  // namespace k7
