/*
 * Ties each line edit to its codeplug text through a Qt dynamic property, so the text's load can
 * be found from the edit alone and its result fitted to the edit's upper-case rule.
 */
#include "pages/StoredTexts.h"

#include <QLineEdit>
#include <QVariant>

#include "common/PageRules.h"
#include "pages/KeyFilters.h"

namespace k7 {
namespace {

constexpr char kStoredTextProperty[] = "storedText";

}  // namespace

void SetStoredText(QLineEdit* edit, const TStoredText& text) {
  edit->setProperty(kStoredTextProperty, QVariant::fromValue(text));
}

std::optional<TStoredText> StoredTextOf(const QLineEdit* edit) {
  const QVariant text = edit->property(kStoredTextProperty);
  if (!text.isValid()) return std::nullopt;
  return text.value<TStoredText>();
}

std::string HeldText(const QLineEdit* edit, std::string text) {
  if (IsUpperCase(edit)) UpperCaseLetters(text);
  return text;
}

std::string LoadStoredText(const QLineEdit* edit, const CodeplugFields& fields) {
  // value() throws std::bad_optional_access when SetStoredText was never called for this edit.
  return HeldText(edit, StoredTextOf(edit).value().load(fields));
}

}  // namespace k7
