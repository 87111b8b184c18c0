/*
 * Fills the code section from the code page. The RIC rows come from the page's print export, then
 * one caption per column label is read. Last come the item lists of each function's combo boxes,
 * whose names carry the function's number.
 */
#include <string>

#include "pages/FrameRic.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {
namespace {

// Appends the decimal number to the name: ("cb_alertMode", 3) gives "cb_alertMode3".
std::string Numbered(const char* name, std::size_t number) { return name + std::to_string(number); }

}  // namespace

void FillCodeSnapshot(TFrameRic& page, TCodeSnapshot& out) {
  out.rics = page.GetPrintRics();

  out.encryptionCaption = CaptionOf(&page, "lb_cpbMdc_Encryption_Ric");
  out.f1Caption = CaptionOf(&page, "lb_cpbPsd_Capcode_F1");
  out.f2Caption = CaptionOf(&page, "lb_cpbPsd_Capcode_F2");
  out.sourcePromptCaption = CaptionOf(&page, "lb_sourcePrompt");
  out.functionTypeCaption = CaptionOf(&page, "lb_functionType");
  out.folderCaption = CaptionOf(&page, "lb_cpbPsd_Fma_Msg_Info_Tbl_folder");
  out.priorityCaption = CaptionOf(&page, "lb_priority");
  out.escalatingCaption = CaptionOf(&page, "lb_escalating");
  out.fixAlertCaption = CaptionOf(&page, "lb_fixAlert");
  out.interruptVibCaption = CaptionOf(&page, "lb_interruptVib");
  out.alertModeCaption = CaptionOf(&page, "lb_alertMode");
  out.alertPatternCaption = CaptionOf(&page, "lb_alertPattern");
  out.backlightCaption = CaptionOf(&page, "lb_pagingBacklight");
  out.networkIdCaption = CaptionOf(&page, "lb_cpbFma_OOR_Act_Source_Index");

  // The function items are read once, from cb_function00, not per function.
  out.functionItems = ItemsOf(&page, "cb_function00");
  for (std::size_t k = 0; k < kReportFunctions; ++k) {
    out.folderItems[k] =
        ItemsOf(&page, Numbered("cb_cpbPsd_Fma_Msg_Info_Tbl_folder", k + 1).c_str());
    out.alertModeItems[k] = ItemsOf(&page, Numbered("cb_alertMode", k + 1).c_str());
    out.alertPatternItems[k] = ItemsOf(&page, Numbered("cb_alertPattern", k + 1).c_str());
    // Backlight combos are numbered from 0, the others from 1. For k = 0 this reads
    // cb_cpbMpc_Message_Paging_backlight00, while the folder list read is
    // cb_cpbPsd_Fma_Msg_Info_Tbl_folder1.
    out.backlightItems[k] =
        ItemsOf(&page, Numbered("cb_cpbMpc_Message_Paging_backlight0", k).c_str());
  }
}

}  // namespace k7
