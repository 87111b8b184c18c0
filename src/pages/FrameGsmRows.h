#pragma once

// What the GSM page's tab files share: the row descriptions the page builds its tabs from and
// a few small helpers. Only the GSM page's own files include this.
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

#include "common/CodePage.h"
#include "common/qt/QtText.h"
#include "pages/FrameGsm.h"
#include "pages/PageKit.h"
#include "pages/StoredTexts.h"

namespace k7 {

struct TFrameGsm::ListRow {
  const char* name;
  int tag;
  QStringList items;
  int item;
  TItemLines lines;
  QString caption;
  int captionLine;
  std::uint16_t GsmSettings::*value;
  int labelTag = -1;  // -1: the control's
  const char* labelName = nullptr;
};

struct TFrameGsm::TextRow {
  const char* name;
  int tag;
  int maxLength;
  std::optional<TKeyFilter> filter;
  QString caption;
  int captionLine;
  std::string GsmSettings::*value;  // none: the page reads it by its own rule
  int labelTag = -1;
  const char* labelName = nullptr;
};

struct TFrameGsm::SpinRow {
  const char* name;
  int tag;
  int min;
  int max;
  QString caption;
  int captionLine;
  const char* unitName = nullptr;
  const char* unit = nullptr;
  int labelTag = -1;
  const char* labelName = nullptr;
};

namespace gsm_page {

inline const QStringList kOffOn = {"Off", "On"};
inline const QStringList kDisableEnable = {"Disable", "Enable"};
inline const QStringList kSmsGprs = {"SMS", "GPRS"};
inline const TItemLines kDisableEnableLines = TItemLines::Each({48, 49});
inline const TItemLines kOffOnLines = TItemLines::Each({50, 51});
inline const TItemLines kDisableEnable2Lines = TItemLines::Each({52, 53});

inline QString FromBytes(const std::string& bytes) { return ToQString(WideFromCodePage(bytes)); }

// A container whose rows are a caption and a control.
inline QFormLayout* Form(QWidget* widget) {
  if (auto* form = qobject_cast<QFormLayout*>(widget->layout())) return form;
  return new QFormLayout(widget);
}

inline void SetHelpTag(QWidget* widget, int tag) { widget->setProperty(kHelpTagProperty, tag); }

// What a spin edit holds for the collect: the held value unless the user changed the text.
inline long SpinValue(TSpinEdit* spin, long held) {
  const bool edited = spin->IsEdited();
  spin->MarkCollected();
  return edited ? static_cast<long>(spin->Number().value_or(held)) : held;
}

// An edit shows a text of the working copy: it names where the codeplug keeps the text and
// takes its upper-case setting from there.
inline void ShowsText(QLineEdit* edit, const GsmEditText& text) {
  SetStoredText(edit, text.stored);
  if (text.upperCase) SetUpperCase(edit);
}

inline QLabel* CaptionOf(QWidget* control) {
  return control->parentWidget()->findChild<QLabel*>(CaptionLabelName(control->objectName()));
}

}  // namespace gsm_page
}  // namespace k7
