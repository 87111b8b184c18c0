#pragma once

#include "common/Text.h"
#include "report/core/ReportSnapshot.h"

// One filler per page: what the report reads from that page, taken from its controls (found by
// their design names) and from its print exports. The print window runs them all on the active
// codeplug window's pages.
namespace k7 {

class TFormCodeplug;
class TFrameAlert;
class TFrameCannedMsg;
class TFrameFeature;
class TFrameFolder;
class TFrameGeneral;
class TFrameGsm;
class TFrameProfile;
class TFrameProfileEnable;
class TFramePwd;
class TFrameRapid;
class TFrameRic;

void FillGeneralSnapshot(TFrameGeneral& page, TGeneralSnapshot& out);
void FillCodeSnapshot(TFrameRic& page, TCodeSnapshot& out);
void FillFolderSnapshot(TFrameFolder& page, TFolderSnapshot& out);
void FillProfileOptionSnapshot(TFrameProfileEnable& page, TProfileOptionSnapshot& out);
void FillProfileSnapshot(TFrameProfile& page, TProfileSnapshot& out);
void FillAlertSnapshot(TFrameAlert& page, TAlertSnapshot& out);
void FillPasswordSnapshot(TFramePwd& page, TPasswordSnapshot& out);
void FillFeaturesSnapshot(TFrameFeature& page, TFeaturesSnapshot& out);
void FillRapidSnapshot(TFrameRapid& page, TRapidSnapshot& out);
void FillGsmSnapshot(TFrameGsm& page, TGsmSnapshot& out);
void FillCannedSnapshot(TFrameCannedMsg& page, TCannedSnapshot& out);

// The whole snapshot of a codeplug window; printLines are the lines of "print.l" (the on/off
// texts), the section titles come from the page titles of the program state.
TReportSnapshot SnapshotOfWindow(TFormCodeplug& form, const TextList& printLines);

}  // namespace k7
