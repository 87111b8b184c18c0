#include "common/Messages.h"

#include <cstdlib>

#include "common/LanguagePack.h"
#include "common/ProgramState.h"

namespace k7 {

int ShowCodeMessage(std::uint16_t /*language*/, int code, TMessageKind kind) {
  return ShowCodeMessageFrom("msg.l", code, kind);
}

int ShowCodeMessageFrom(std::string_view fileName, int code, TMessageKind kind) {
  zelLangPack pack;
  const auto lines = pack.LoadLanguageFile(fileName);
  if (!lines) return 0;
  const std::size_t textLine = code == 0 ? 0 : static_cast<std::size_t>(std::llabs(code) - 1);
  int captionLine = 0;
  switch (kind) {
    case TMessageKind::Information:
      captionLine = kInformationCaptionLine;
      break;
    case TMessageKind::Warning:
    case TMessageKind::YesNo:
      captionLine = kWarningCaptionLine;
      break;
    case TMessageKind::Error:
      captionLine = kErrorCaptionLine;
      break;
    case TMessageKind::RetryCancel:
      captionLine = kRetryCaptionLine;
      break;
    default:
      return kButtonOk;
  }
  return Services().messages->ShowBox((*lines)[textLine], (*lines)[captionLine], kind);
}

}  // namespace k7
