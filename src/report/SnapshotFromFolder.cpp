/*
 * Fills the folder section from the folder page. The folder rows come from the page's print
 * export, then the column captions are read. The item lists are read only from the first row's
 * combos: cb_alertMode1, cb_alertPattern1 and the backlight combo numbered 0.
 */
#include "pages/FrameFolder.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {

void FillFolderSnapshot(TFrameFolder& page, TFolderSnapshot& out) {
  out.folders = page.GetPrintFolders();
  out.folderCaption = CaptionOf(&page, "lb_folder");
  out.promptCaption = CaptionOf(&page, "lb_folderPrompt");
  out.priorityCaption = CaptionOf(&page, "lb_folder_priority");
  out.escalatingCaption = CaptionOf(&page, "lb_folder_escalating");
  out.fixAlertCaption = CaptionOf(&page, "lb_folder_fixAlert");
  out.interruptVibCaption = CaptionOf(&page, "lb_folder_interruptVib");
  out.alertModeCaption = CaptionOf(&page, "lb_folder_alertMode");
  out.alertPatternCaption = CaptionOf(&page, "lb_folder_alertPattern");
  out.backlightCaption = CaptionOf(&page, "lb_folder_pagingBacklight");
  out.alertModeItems = ItemsOf(&page, "cb_alertMode1");
  out.alertPatternItems = ItemsOf(&page, "cb_alertPattern1");
  // The backlight combo is numbered from 0, unlike the two lists above.
  out.backlightItems = ItemsOf(&page, "cb_cpbMpc_Message_Paging_backlight0");
}

}  // namespace k7
