#pragma once

// The upper-case edits of every page, found from the pages' widgets, and codeplugs whose texts
// for them hold small letters: an edit made upper case later is covered without a word here.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/Codec.h"
#include "codeplug/Codeplug.h"
#include "codeplug/ImageBytes.h"
#include "common/ErrorCodes.h"
#include "pages/KeyFilters.h"
#include "pages/PageFrame.h"
#include "pages/StoredTexts.h"
#include "shell/CodeplugForm.h"

namespace k7::test {

// What the tests store in the upper-case edits' texts: small letters, a digit and a space (which
// the password dialog can type), and at least four characters (a SIM PIN's least).
inline constexpr std::string_view kSmallLetters = "ab1 c";

inline std::string Capitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return capitals;
}

inline bool HasSmallLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

struct UpperCaseEdit {
  std::string name;
  TStoredText stored;  // no load: the codeplug keeps none of its text
};

// Every upper-case edit on the pages of window. One that names no stored text fails the test:
// nothing would say what loads its text in capitals.
inline std::vector<UpperCaseEdit> UpperCaseEdits(const TFormCodeplug& window) {
  std::vector<UpperCaseEdit> edits;
  for (int page = 0; page < kPageCount; ++page) {
    for (const QLineEdit* edit : window.Frame(page)->findChildren<QLineEdit*>()) {
      if (!IsUpperCase(edit)) continue;
      const std::optional<TStoredText> stored = StoredTextOf(edit);
      if (!stored) {
        ADD_FAILURE() << "the upper-case edit " << edit->objectName().toStdString()
                      << " names no stored text";
        continue;
      }
      edits.push_back({edit->objectName().toStdString(), *stored});
    }
  }
  return edits;
}

// The upper-case edits whose texts the codeplug keeps, from pages made for the purpose.
inline std::vector<UpperCaseEdit> KeptUpperCaseEdits() {
  const TFormCodeplug pages(std::make_unique<Codeplug>(), TTreeCaptions{});
  std::vector<UpperCaseEdit> edits = UpperCaseEdits(pages);
  std::erase_if(edits, [](const UpperCaseEdit& e) { return e.stored.load == nullptr; });
  return edits;
}

// The image decoded as a file is.
inline std::unique_ptr<Codeplug> DecodeImage(const ImageBytes& image) {
  auto cp = std::make_unique<Codeplug>();
  cp->image.bytes = image;
  EXPECT_EQ(LoadAddressMap(image[1], cp->map), kOk);
  EXPECT_EQ(LoadBlockDirectory(image, cp->map, cp->fields.blocks), kOk);
  EXPECT_EQ(DecodeCodeplug(*cp, CodecContext{}), 0);
  return cp;
}

// Writes kSmallLetters into every text of the fields that an upper-case edit shows, as a file or
// a pager may hold them.
inline void PutSmallLetters(CodeplugFields& fields) {
  for (const UpperCaseEdit& edit : KeptUpperCaseEdits()) edit.stored.store(fields, kSmallLetters);
}

// The same in an image, as far as the image keeps those texts.
inline void PutSmallLettersInImage(ImageBytes& image) {
  const std::unique_ptr<Codeplug> cp = DecodeImage(image);
  PutSmallLetters(cp->fields);
  EXPECT_EQ(EncodeCodeplugForFile(*cp, CodecContext{}), kOk);
  image = cp->image.bytes;
}

}  // namespace k7::test
