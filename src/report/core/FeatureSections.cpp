/*
 * Lays out the Features and Rapid Call sections, each titled at the row where the previous section
 * ended and recording its own end for the next one. AddRapidRows also sets rowCount, which stands
 * as the report's end unless the GSM sections follow.
 */
#include "report/core/ReportSections.h"

// The Features and Rapid Call sections.
namespace k7 {

void TReportSections::AddFeatureRows() {
  const TFeaturesSnapshot& f = s_.features;
  const TReportMenuOptions& menu = f.menuOptions;
  const int t = report_.ends.password;
  Title(t, 6);

  Label(t + 1, 1, f.menuHeader);
  Put(t + 1, 2, menu.columnCaptions[0]);
  Put(t + 1, 3, menu.columnCaptions[1]);
  // Each menu group has two values side by side: group 3 reads values[6] and values[7] on row t +
  // 5. Rows t + 2 to t + 10 hold at most nine groups before the standby table.
  for (std::size_t g = 0; g < menu.groupCaptions.size(); ++g) {
    const int row = t + 2 + static_cast<int>(g);
    Label(row, 1, menu.groupCaptions[g]);
    Put(row, 2, OnOff(menu.values[2 * g] != 0));
    Put(row, 3, OnOff(menu.values[2 * g + 1] != 0));
  }

  Put(t + 11, 1, u"Standby Prompt #");
  Put(t + 11, 2, u"Enable Standby Prompt");
  Put(t + 11, 3, u"Standby Prompt");
  // Row i reads standbyPromptShown[i], which has three entries, on rows from t + 12.
  for (std::size_t i = 0; i < menu.standbyPrompts.size(); ++i) {
    const int row = t + 12 + static_cast<int>(i);
    Put(row, 1, DecimalText(static_cast<int>(i) + 1));
    Put(row, 2, OnOff(f.standbyPromptShown[i]));
    Put(row, 3, WidenPageText(menu.standbyPrompts[i]));
  }

  // The 17 switches take rows t + 16 to t + 32, so the settings below begin at t + 33.
  for (std::size_t s = 0; s < f.switches.size(); ++s)
    Switch(t + 16 + static_cast<int>(s), f.switches[s]);

  using F = TFeaturesSnapshot;
  using R = TSettingRow<F>;
  Settings<F>(t + 33, f,
              {R::Text(&F::normalBacklight),
               R::Text(&F::backlightOpControl),
               R::Text(&F::backlightFlash),
               R::Text(&F::maxMsgsInFolder),
               R::Text(&F::optimalContrast),
               R::Text(&F::displayFormat),
               R::Text(&F::normalBacklightDuty),
               R::Text(&F::savedWindowTimeout),
               R::Text(&F::stateTimeout),
               R::Text(&F::toolbarPromptTimeout),
               R::Text(&F::ledRedCycle),
               R::Text(&F::ledGreenCycle),
               R::Text(&F::endOfMessageChar),
               R::Text(&F::uiOperationMode),
               R::Text(&F::keyLockEnable),
               R::Text(&F::autoKeyLockTime),
               R::Text(&F::readMsgStateTimeout),
               R::Switch(&F::duplication),
               R::Switch(&F::duplicationRecorrect),
               R::Text(&F::seqLockoutPeriod),
               R::Text(&F::repeatAllowErrorChars),
               R::Text(&F::repeatAllowMatchChars),
               R::Switch(&F::onOffDutyOption),
               R::Switch(&F::alertSettingOption)});
  // Vivud Eviv has no self-programming: its row is left out and the rows below move up.
  int b = 57;
  // The 24 settings above fill t + 33 to t + 56. With self-programming, b++ puts it at t + 57 and
  // the relay rows one lower. Without it, the relay switch takes t + 57.
  if (!IsVivudEviv()) Switch(t + b++, f.selfProgOption);
  Switch(t + b, f.relayOnByCapcode);
  // The seconds value gets a unit appended: "30" prints as "30sec".
  Setting(t + b + 1, {f.relayAutoOffTimeout.caption, f.relayAutoOffTimeout.value + u"sec"});
  Settings<F>(t + b + 2, f, {R::Text(&F::addressDecodeErrors), R::Text(&F::dataDecodeErrors)});
  // The last two settings sit at t + b + 2 and t + b + 3, and the end leaves t + b + 4 blank.
  report_.ends.features = t + b + 5;
}

void TReportSections::AddRapidRows() {
  const int t = report_.ends.features;
  Title(t, 7);
  using P = TRapidSnapshot;
  using R = TSettingRow<P>;
  Settings<P>(
      t + 1, s_.rapid,
      {R::Switch(&P::delimiterDisable), R::Text(&P::ricDelimiter), R::Text(&P::ricDelimiterFrame),
       R::Switch(&P::delimiterF1), R::Switch(&P::delimiterF2), R::Switch(&P::alphaDisable),
       R::Text(&P::ricAlpha), R::Text(&P::ricAlphaFrame), R::Switch(&P::alphaF1),
       R::Switch(&P::alphaF2), R::Text(&P::dropPatchNumber)});
  // Eleven rows from t + 1 to t + 11, then one blank row before the end.
  report_.ends.rapid = t + 13;
  report_.rowCount = report_.ends.rapid;
}

}  // namespace k7
