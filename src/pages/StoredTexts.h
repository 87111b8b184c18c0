#pragma once

#include <optional>
#include <string>

#include "codeplug/Codeplug.h"
#include "pages/core/StoredText.h"

class QLineEdit;

namespace k7 {

// Names the codeplug text an edit shows. Every upper-case edit names one, a text with no load
// where the codeplug keeps none (a text the pager reports, one the page keeps for the session),
// so that what loads its stored text is known.
void SetStoredText(QLineEdit* edit, const TStoredText& text);
// The text SetStoredText named; none when the edit was given none.
std::optional<TStoredText> StoredTextOf(const QLineEdit* edit);
// A text the edit shows, as the edit holds it from its first show: an upper-case edit's letters
// a-z (up to a closing zero) as capitals, so that a save or a write gives them so whether or not
// the page was looked at.
std::string HeldText(const QLineEdit* edit, std::string text);
// The edit's stored text, taken from the fields, as the edit holds it.
std::string LoadStoredText(const QLineEdit* edit, const CodeplugFields& fields);

}  // namespace k7
