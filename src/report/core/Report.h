#pragma once

#include "report/core/ReportGrid.h"
#include "report/core/ReportSnapshot.h"

namespace k7 {

// The row of each section's end, which is also the next section's title row.
struct TReportEnds {
  int general = 0;
  int code = 0;
  int folder = 0;
  int profile = 0;
  int alert = 0;
  int password = 0;
  int features = 0;
  int rapid = 0;
  int gsm = 0;     // 0 unless the pager is a GSM pager
  int canned = 0;  // likewise
};

struct TReport {
  TReportGrid grid;  // fitted to rowCount
  TReportEnds ends;
  int rowCount = 0;  // the end of the last section
};

// The whole report: General, Code, Folder, Profile, Alert, Password / OTA, Features and Rapid
// Call, then GSM and Canned Message for a GSM pager only.
TReport BuildReport(const TReportSnapshot& snapshot);

}  // namespace k7
