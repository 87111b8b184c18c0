#include "report/core/ReportSections.h"

// The GSM and Canned Message sections, which only a GSM pager's report has.
namespace k7 {

void TReportSections::AddGsmRows() {
  const TGsmSnapshot& g = s_.gsm;
  const int t = report_.ends.rapid;
  Title(t, 8);
  using G = TGsmSnapshot;
  using R = TSettingRow<G>;
  Settings<G>(t + 1, g,
              {R::Text(&G::pagerId),
               R::Text(&G::ackIdOption),
               R::Masked(&G::simPin),
               R::Text(&G::smsPhoneNumber),
               R::Text(&G::emergencyAckOption),
               R::Text(&G::emergencyAckContext),
               R::Text(&G::gprsEnable),
               R::Text(&G::gprsIpAddress),
               R::Text(&G::gprsIpPort),
               R::Text(&G::gprsApn),
               R::Text(&G::gprsName),
               R::Text(&G::gprsUsername),
               R::Masked(&G::gprsPassword),
               R::Text(&G::maxAckTimeout),
               R::Text(&G::ackFormat),
               R::Text(&G::dummyAckEnable),
               R::Text(&G::dummyMaxPeriod),
               R::Text(&G::dummyMinPeriod),
               R::Text(&G::dummyOutRangeCount),
               R::Text(&G::dummyInRangeCount),
               R::Text(&G::relayAutoAck)});

  // The header captions carry the two tabs and the values do not, so in the saved file each
  // caption stands two fields right of its column.
  const int h = t + 23;
  Label(h, 2, g.ackCodeCaption);
  for (std::size_t b = 0; b < g.ackModeCaptions.size(); ++b) {
    Label(h, 3 + static_cast<int>(b), g.ackModeCaptions[b]);
  }
  for (std::size_t k = 0; k < g.ackCodes.size(); ++k) {
    const TReportAckCode& code = g.ackCodes[k];
    const int row = h + 1 + static_cast<int>(k);
    Label(row, 1, code.caption);
    Put(row, 2, code.code);
    for (std::size_t b = 0; b < code.modeBits.size(); ++b) {
      Put(row, 3 + static_cast<int>(b), OnOff(code.modeBits[b]));
    }
    Put(row, 6, code.modeB3);
  }
  report_.ends.gsm = t + 32;
  report_.rowCount = report_.ends.gsm;
}

void TReportSections::AddCannedMessageRows() {
  const TCannedSnapshot& c = s_.canned;
  const int t = report_.ends.gsm;
  Title(t, 9);
  Setting(t + 1, c.version);
  // Always twelve numbered rows; a message the page's grid does not have leaves its cell empty.
  for (int i = 1; i <= 12; ++i) {
    Label(t + 1 + i, 1, DecimalText(i));
    if (static_cast<std::size_t>(i) <= c.messages.size()) {
      Put(t + 1 + i, 2, c.messages[static_cast<std::size_t>(i) - 1]);
    }
  }
  report_.ends.canned = t + 15;
  report_.rowCount = report_.ends.canned;
}

}  // namespace k7
