/*
 * Builds the report snapshot of one codeplug window. It takes the section titles from the program
 * state and the on and off texts from the lines of print.l, then runs each page's filler on the
 * window's page frames, each filling its own section.
 */
#include "common/ProgramState.h"
#include "report/SnapshotFillers.h"
#include "shell/CodeplugForm.h"

namespace k7 {

inline constexpr int kOffTextLine = 3;
inline constexpr int kOnTextLine = 4;

TReportSnapshot SnapshotOfWindow(TFormCodeplug& form, const TextList& printLines) {
  TReportSnapshot s;
  // Page titles 1-10 title the sections; title 0 is the codeplug's own.
  const auto& titles = State().PageTitles;
  // Shifted by one: section i gets page title i + 1, so the state's titles must hold at least one
  // more entry than s.titles.
  for (std::size_t i = 0; i < s.titles.size(); ++i) s.titles[i] = titles[i + 1];
  // printLines must hold at least five lines for these two reads.
  s.offText = printLines[kOffTextLine];
  s.onText = printLines[kOnTextLine];

  FillGeneralSnapshot(*form.FrameGeneral1, s.general);
  FillCodeSnapshot(*form.FrameRic1, s.code);
  FillFolderSnapshot(*form.FrameFolder1, s.folder);
  FillProfileOptionSnapshot(*form.FrameProfileEnable1, s.profileOption);
  FillProfileSnapshot(*form.FrameProfile1, s.profile);
  FillAlertSnapshot(*form.FrameAlert1, s.alert);
  FillPasswordSnapshot(*form.FramePwd1, s.password);
  FillFeaturesSnapshot(*form.FrameFeature1, s.features);
  FillRapidSnapshot(*form.FrameRapid1, s.rapid);
  FillGsmSnapshot(*form.FrameGsm1, s.gsm);
  FillCannedSnapshot(*form.FrameCannedMsg1, s.canned);
  return s;
}

}  // namespace k7
