/*
 * Lays out the Profile, Alert and Password / OTA sections, each titled at the previous section's
 * end with its rows counted from c = t + 1. Alert and Password have fixed heights. Profile's
 * height depends on the active profiles, the enabled count and the sources each block lists, all
 * tracked by n.
 */
#include <algorithm>

#include "report/core/ReportSections.h"

// The Profile, Alert and Password / OTA sections.
namespace k7 {

void TReportSections::AddProfileRows() {
  const TProfileOptionSnapshot& option = s_.profileOption;
  const TProfileSnapshot& p = s_.profile;
  const int t = report_.ends.folder;
  const int c = t + 1;
  Title(t, 3);

  Put(c, 1, option.enabledCount.caption);
  Put(c, 2, option.enabledCount.value);
  Put(c + 1, 1, option.multiProfileCaption);
  Put(c + 1, 2, ItemAt(option.multiProfileItems, option.multiProfile));
  Put(c + 2, 1, u"Active Profile #");
  Put(c + 2, 2, u"Profile Name");

  // n counts the rows written after the header at c + 2, starting with one per profile whose state
  // is 2 (active).
  int n = 0;
  for (std::size_t profile = 0; profile < kReportProfiles; ++profile) {
    if (p.states[profile] != 2) continue;
    Put(c + 3 + n, 1, DecimalText(static_cast<int>(profile) + 1));
    Put(c + 3 + n, 2, WidenPageText(p.prompts[profile]));
    ++n;
  }

  // Every enabled profile gets its block, active or not; the sources are looked up in one tree
  // per 32 RICs the pager has.
  const int enabled =
      std::clamp(option.enabledCountIndex + 1, 0, static_cast<int>(kReportProfiles));
  // ricCountItem 0 to 3 gives 1 to 4 trees, and any other value gives none, so no sources are
  // listed. With 2 trees, sources 0 to 2 × kReportRics − 1 are checked.
  const int trees = s_.general.options.ricCountItem <= 3 ? s_.general.options.ricCountItem + 1 : 0;
  // An enabledCountIndex of −1 gives no blocks at all.
  for (int profile = 0; profile < enabled; ++profile) {
    const TReportProfileSources& sources = p.sources[static_cast<std::size_t>(profile)];
    // Writing at c + 4 + n leaves one blank row after the active list; later blocks follow the
    // previous block's last source directly.
    Put(c + 4 + n, 1,
        u"[ " + s_.titles[3] + u" " + DecimalText(profile + 1) + u" " + p.treeHeader + u" ]");
    ++n;
    for (std::size_t source = 0; source < static_cast<std::size_t>(trees) * kReportRics; ++source) {
      // A source with state 2 is listed by the Code page's prompt at the same index.
      if (sources[source] != 2) continue;
      Put(c + 4 + n, 1, WidenPageText(s_.code.rics.prompts[source]));
      ++n;
    }
  }
  // Example: two active profiles and one block with three sources give n = 6, last row c + 9 and
  // end c + 12, leaving two blank rows.
  report_.ends.profile = c + n + 6;
}

void TReportSections::AddAlertRows() {
  const TAlertSnapshot& a = s_.alert;
  const int t = report_.ends.profile;
  const int c = t + 1;
  Title(t, 4);
  using A = TAlertSnapshot;
  using R = TSettingRow<A>;
  Settings<A>(
      c, a,
      {R::Text(&A::alertDuration), R::Text(&A::vibratorAlertDelay), R::Text(&A::outOfRange),
       R::Text(&A::outOfRangeTime), R::Text(&A::outOfRangeTimeout),
       R::Text(&A::priorityAlertPattern), R::Text(&A::alertMode), R::Text(&A::vibrateInterval),
       R::Text(&A::alertVolume), R::Text(&A::priorityLeadCode), R::Text(&A::reminderAlert),
       R::Text(&A::reminderInterval), R::Text(&A::reminderTimeout), R::Text(&A::reminderPattern),
       R::Text(&A::racAlertDuration)});
  // The sixth switch is not listed.
  for (int s = 0; s < 5; ++s) Switch(c + 15 + s, a.switches[static_cast<std::size_t>(s)]);
  // Fifteen settings on c to c + 14 and five switches on c + 15 to c + 19, so c + 20 stays blank.
  report_.ends.alert = c + 21;
}

void TReportSections::AddPasswordRows() {
  const TPasswordSnapshot& p = s_.password;
  const int t = report_.ends.alert;
  const int c = t + 1;
  Title(t, 5);
  using P = TPasswordSnapshot;
  using R = TSettingRow<P>;
  Settings<P>(c, p, {R::Text(&P::security), R::Masked(&P::programmingPassword)});
  // The checked one of the two radio buttons; neither checked leaves the value empty.
  Label(c + 2, 1, p.otaProgrammingCaption);
  Put(c + 2, 2,
      p.otaDisable.on  ? p.otaDisable.caption
      : p.otaEnable.on ? p.otaEnable.caption
                       : WideText());
  Settings<P>(c + 3, p,
              {R::Masked(&P::otaPassword), R::Text(&P::silentProgram),
               R::Text(&P::readPasswordEnable), R::Text(&P::readPasswordUserChange),
               R::Masked(&P::adminPassword), R::Masked(&P::ownerPassword)});
  Label(c + 9, 1, p.validDurationCaption);
  Put(c + 9, 2, p.validHours + u"h " + p.validMinutes + u"m " + p.validSeconds + u"s");
  // Rows c to c + 9 are filled, so c + 10 stays blank before the end.
  report_.ends.password = c + 11;
}

}  // namespace k7
