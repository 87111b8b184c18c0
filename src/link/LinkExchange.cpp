#include "link/LinkExchange.h"

#include <algorithm>
#include <optional>
#include <span>

#include "codeplug/Version.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"

namespace k7 {
namespace {

constexpr int kExchangeAttempts = 3;
// Block 1 option byte: GSM module maker (bit 2) and GSM message reception (bit 3), which the
// pager and the codeplug written to it must agree on.
constexpr std::size_t kOptionFlagsOffset = 0x240;
constexpr std::uint8_t kGsmModuleBit = 0x04;
constexpr std::uint8_t kGsmReceptionBit = 0x08;
constexpr std::size_t kPllLayoutOffset = 0x374;
constexpr int kPllLayoutBit = 6;

enum class ExchangeKind { kCodeplug, kUserGuide };

bool IsCodeplugPair(TLinkCommand command, TLinkArea area) {
  switch (command) {
    case lcRead:
    case lcWrite:
      return area == laBlock1 || area == laBlock2;
    case lcSetClock:
      return area == laClock;
    case lcProbe:
      return false;
  }
  return false;
}

std::size_t TransferOffset(TLinkArea area) {
  return area == laBlock2 ? kTransferBlock2Offset : kTransferBlock1Offset;
}

std::size_t ImageOffset(TLinkArea area) {
  return area == laBlock2 ? kPagerBlock2.offset : kPagerBlock1.offset;
}

// One run of the state machine for one area.
class Exchange {
 public:
  Exchange(PagerLink& link, TLinkCommand command, TLinkArea area, ExchangeKind kind,
           const LinkBuffers* buffers, const UserGuideImage* guide)
      : link_(link),
        command_(command),
        area_(area),
        kind_(kind),
        buffers_(buffers),
        guide_(guide) {}

  int Run();

 private:
  // An action's result, and whether the failure may be tried again from the retry state.
  struct Outcome {
    int result;
    bool retryable = false;
  };

  int RunStates();
  Outcome Act(TLinkState state);
  Outcome SendFailed();
  Outcome Identify();
  Outcome ReceiveReply();
  Outcome SendPassword();
  Outcome ReceivePasswordAck();
  Outcome ReceiveProbeReply();
  Outcome Download();
  int CompareGsmSettings(const ImageBytes& compare, int result);
  Outcome Upload();
  Outcome SendClock();
  bool AskPassword();
  void ShowFailure(int result) const;
  TLinkCommand PassedCommand() const { return probing_ ? lcProbe : command_; }

  PagerLink& link_;
  const TLinkCommand command_;
  const TLinkArea area_;
  const ExchangeKind kind_;
  const LinkBuffers* buffers_;
  const UserGuideImage* guide_;

  // The probe is decided once per exchange: a reply that carries the answer 0 later on must not
  // turn a read or write into a probe halfway.
  bool probing_ = State().LinkAnswerCode == 0;
  std::optional<TLinkState> retryState_;
  int attempts_ = 0;
  std::uint8_t answer_ = 0;
  int recontact_ = 0;
  TPagerIdentity identity_{};
  std::optional<TPagerIdentity> firstIdentity_;  // the first handshake's, for the later ones
  TLinkRequest request_{};
  std::array<std::uint8_t, kCodeplugReplySize> reply_{};
  // The text of the failure's case, where the exchange knows which case of its code it met.
  std::optional<CodeText> failureText_;
};

int Exchange::Run() {
  ProgramIdentities().PagerIdentity = TPagerIdentity{0xFF, kNoPagerModel, 0xFF};
  TComm& comm = link_.comm();
  int result = kErrLinkNoData;
  if (comm.IsPortOpen()) {
    link_.Wait(link_.timings().writeBlockDelayMs);
    // An answer of the last exchange that came late must not be read as this one's handshake;
    // nothing that belongs to this exchange can be waiting yet.
    comm.DiscardInput();
    link_.SendLinkCommand(kLinkOpen);
    link_.Wait(link_.timings().openCommandDelayMs);
    result = RunStates();
  }
  if (kind_ == ExchangeKind::kUserGuide) ShowFailure(result);
  if (comm.IsPortOpen()) {
    link_.Wait(link_.timings().writeBlockDelayMs);
    link_.SendLinkCommand(kLinkClose);
  }
  if (kind_ == ExchangeKind::kCodeplug) ShowFailure(result);
  return result;
}

int Exchange::RunStates() {
  TLinkState state = lsHandshake;
  // Every path through the states is bounded: the probe and the first password each send the
  // exchange back to the handshake once, and a failed receive is tried at most three times.
  for (;;) {
    link_.ui().ProcessEvents();
    const Outcome outcome = Act(state);
    if (outcome.result == kOk) {
      retryState_.reset();
      if (NextLinkState(state, answer_, PassedCommand(), recontact_) == 1) return kOk;
      continue;
    }
    if (outcome.retryable && retryState_ && attempts_ < kExchangeAttempts) {
      state = *retryState_;
      continue;
    }
    return outcome.result;
  }
}

Exchange::Outcome Exchange::Act(TLinkState state) {
  switch (state) {
    case lsHandshake:
      return {link_.Handshake(identity_)};
    case lsIdentify:
      return Identify();
    case lsSendRequest:
      return link_.SendBlock(request_.data(), request_.size()) ? Outcome{kOk} : SendFailed();
    case lsStep3:
    case lsStep4:
    case lsStep14:
    case lsFinish:
      return {kOk};
    case lsReceiveReply:
      return ReceiveReply();
    case lsSendPassword:
      return SendPassword();
    case lsReceivePasswordAck:
      return ReceivePasswordAck();
    case lsDownload:
      return Download();
    case lsUpload:
      return Upload();
    case lsReceiveProbeReply:
      return ReceiveProbeReply();
    case lsSendClock:
      return SendClock();
    case lsCancelled:
      return {kErrPasswordCancelled};
  }
  return {kErrLinkNoData};
}

// A resend that fails while a retry is under way uses up an attempt; outside a retry it ends
// the exchange.
Exchange::Outcome Exchange::SendFailed() {
  if (!retryState_) return {kErrLinkNoData};
  ++attempts_;
  return {kErrLinkNoData, true};
}

Exchange::Outcome Exchange::Identify() {
  if (CheckPagerIdentity(identity_.byte0, identity_.model, identity_.variant) != 1) {
    return {kErrHandshake};
  }
  // The pager must not change within an exchange nor between the exchanges of an operation.
  const TPagerIdentity* expected = buffers_ && buffers_->expectedIdentity
                                       ? buffers_->expectedIdentity
                                       : (firstIdentity_ ? &*firstIdentity_ : nullptr);
  if (expected && WithoutDualFrequencyBit(*expected) != WithoutDualFrequencyBit(identity_)) {
    failureText_ = kPagerChangedDuringOperation;
    return {kErrPagerMismatch};
  }
  if (!firstIdentity_) firstIdentity_ = identity_;
  ProgramIdentities().PagerIdentity.model = identity_.model;
  if (!BuildRequestPacket(PassedCommand(), area_, request_)) return {kErrLinkNoData};
  return {kOk};
}

Exchange::Outcome Exchange::ReceiveReply() {
  ++attempts_;
  const std::size_t size = command_ == lcSetClock             ? kClockReplySize
                           : kind_ == ExchangeKind::kCodeplug ? kCodeplugReplySize
                                                              : kUserGuideReplySize;
  const int received = link_.ReceiveBlock(reply_.data(), size);
  auto& state = State();
  state.LinkAnswerCode = reply_[size - 1];
  if (size == kCodeplugReplySize) {
    std::copy_n(reply_.begin() + kSerialTextOffset, state.PagerSerialText.size(),
                state.PagerSerialText.begin());
    std::copy_n(reply_.begin() + kIcnTextOffset, state.PagerIcnText.size(),
                state.PagerIcnText.begin());
  }
  if (!received) {
    retryState_ = lsSendRequest;
    return {kErrLinkNoData, true};
  }
  attempts_ = 0;
  answer_ = reply_[size - 1];
  switch (answer_) {
    case kAnswerBusy:
      return {kErrRequestBusy};
    case kAnswerDenied:
      ProgramIdentities().PagerIdentity.model = kNoPagerModel;
      return {kErrRequestDenied};
    case kAnswerReadRefused:
      if (command_ != lcRead) return {kOk};
      state.PagerReadRefused = 1;
      return {kErrReadRefused};
    case kAnswerNoPassword:
    case kAnswerOpen:
    case kAnswerPasswordNeeded:
      state.PagerReadRefused = 0;
      return {kOk};
    default:
      return {kOk};
  }
}

// Shows the password dialog once per operation; true when the user confirmed it.
bool Exchange::AskPassword() {
  auto& state = State();
  if (state.PasswordAsked == 0) {
    const bool confirmed = link_.ui().ShowSecurityDialog();
    state.PasswordAsked = 1;
    state.PasswordDialogCancelled = confirmed ? 0 : 1;
  }
  return state.PasswordDialogCancelled == 0;
}

Exchange::Outcome Exchange::SendPassword() {
  auto& state = State();
  const bool firstAsk = state.PasswordAsked == 0;
  // Only a password the user confirmed in this operation goes to the pager.
  if (!AskPassword()) return {kErrPasswordCancelled};
  const std::uint8_t* password = state.LinkPassword.data();
  if (command_ == lcRead && firstAsk) {
    if (!link_.SendBlock(password, kPasswordBlockSize)) return SendFailed();
    recontact_ = 1;
    return {kOk};
  }
  const int sent = link_.SendBlock(password, kPasswordBlockSize);
  if (sent) recontact_ = 0;
  link_.Wait(link_.timings().passwordDelayMs);
  return sent ? Outcome{kOk} : SendFailed();
}

Exchange::Outcome Exchange::ReceivePasswordAck() {
  ++attempts_;
  std::uint8_t ack = 0;
  if (!link_.ReceiveBlock(&ack, 1)) {
    retryState_ = lsSendPassword;
    return {kErrLinkNoData, true};
  }
  attempts_ = 0;
  if (ack == kPasswordAccepted) return {kOk};
  return {State().LinkAnswerCode == kAnswerPasswordNeeded ? kErrPasswordRejected : kErrHandshake};
}

Exchange::Outcome Exchange::ReceiveProbeReply() {
  ++attempts_;
  std::uint8_t answer = 0;
  if (!link_.ReceiveBlock(&answer, 1)) {
    retryState_ = lsReceiveProbeReply;
    return {kErrLinkNoData, true};
  }
  attempts_ = 0;
  answer_ = answer;
  State().LinkAnswerCode = answer;
  if (answer == kAnswerPasswordNeeded) AskPassword();
  // Whatever the answer, contact the pager again with the exchange's own request.
  recontact_ = 1;
  probing_ = false;
  return {kOk};
}

Exchange::Outcome Exchange::Download() {
  if (kind_ != ExchangeKind::kCodeplug) return {kErrLinkNoData};
  const std::size_t length = AreaLength(area_);
  const auto staged = std::span(*buffers_->transfer).subspan(TransferOffset(area_), length);
  int result = link_.DownloadData(staged);

  // The copies and checks below happen whatever the download gave: what arrived stays.
  auto& state = State();
  auto& identities = ProgramIdentities();
  const ImageBytes* source = nullptr;
  if (state.CompareReadActive != 0 && area_ == laBlock1) {
    ImageBytes& compare = *buffers_->compareImage;
    std::copy(staged.begin(), staged.end(), compare.begin());
    state.PagerPllLayout = (compare[kPllLayoutOffset] >> kPllLayoutBit) & 1;
    identities.PagerIdentity = ReadPagerIdentity(compare);
    // A pager of another kind than the codeplug's is refused as such once this read has ended:
    // its GSM settings say nothing, and no way out of theirs could make the write pass.
    if (CheckPagerMatchesCodeplug(identities.PagerIdentity, *buffers_->codeplugIdentity, false) ==
        kOk) {
      result = CompareGsmSettings(compare, result);
    }
    source = &compare;
  } else {
    ImageBytes& image = *buffers_->readImage;
    std::copy(staged.begin(), staged.end(), image.begin() + ImageOffset(area_));
    identities.PagerIdentity = ReadPagerIdentity(image);
    source = &image;
  }
  if (result == kOk) {
    result = IsCodeplugVersionCompatible(ReadVersionStamp(*source, kBlock1WriteStampOffset));
  }
  return {result};
}

// The pager's GSM settings against the codeplug's: a difference replaces the download's result.
// Each setting has its own message: the General page switches reception off, so a codeplug
// saved from a pager with reception on differs from that pager in reception alone.
int Exchange::CompareGsmSettings(const ImageBytes& compare, int result) {
  const std::uint8_t pager = compare[kOptionFlagsOffset];
  const std::uint8_t differing = pager ^ (*buffers_->codeplugImage)[kOptionFlagsOffset];
  if ((differing & kGsmModuleBit) != 0) return kErrGsmModuleMismatch;
  if ((differing & kGsmReceptionBit) == 0) return result;
  // Each way round has its own way out.
  failureText_ =
      (pager & kGsmReceptionBit) != 0 ? kReceptionOnlyInThePager : kReceptionOnlyInTheCodeplug;
  return kErrGsmReceptionMismatch;
}

Exchange::Outcome Exchange::Upload() {
  const std::size_t length = AreaLength(area_);
  std::span<const std::uint8_t> source;
  if (kind_ == ExchangeKind::kUserGuide) {
    source = std::span<const std::uint8_t>(*guide_).first(length);
  } else {
    source =
        std::span<const std::uint8_t>(*buffers_->transfer).subspan(TransferOffset(area_), length);
  }
  return {link_.UploadData(source, command_)};
}

Exchange::Outcome Exchange::SendClock() {
  ReadPcClock();
  const TClockData clock = MakeClockData(State().PcClock);
  return {link_.UploadData(clock, lcSetClock)};
}

void Exchange::ShowFailure(int result) const {
  if (result == kOk || result == kErrPasswordCancelled) return;
  ShowCodeText(failureText_ && failureText_->code == result ? *failureText_ : OwnText(result),
               TMessageKind::Error);
}

// The buffers a codeplug exchange will touch must all be there.
bool HasBuffers(TLinkCommand command, TLinkArea area, const LinkBuffers& buffers) {
  if (command == lcSetClock) return true;
  if (!buffers.transfer) return false;
  if (command != lcRead) return true;
  if (State().CompareReadActive != 0 && area == laBlock1) {
    return buffers.compareImage && buffers.codeplugImage && buffers.codeplugIdentity;
  }
  return buffers.readImage != nullptr;
}

}  // namespace

int NextLinkState(TLinkState& state, std::uint8_t answer, TLinkCommand command, int recontact) {
  const auto& program = State();
  switch (state) {
    case lsHandshake:
      state = lsIdentify;
      return 0;
    case lsIdentify:
      state = lsSendRequest;
      return 0;
    case lsSendRequest:
      state = command == lcProbe  ? lsReceiveProbeReply
              : command == lcRead ? lsStep14
                                  : lsReceiveReply;
      return 0;
    case lsStep14:
      state = lsStep3;
      return 0;
    case lsStep3:
      state = lsStep4;
      return 0;
    case lsStep4:
      state = lsReceiveReply;
      return 0;
    case lsReceiveReply:
      state = answer == kAnswerPasswordNeeded ? lsSendPassword : lsReceivePasswordAck;
      return 0;
    case lsSendPassword:
    case lsReceiveProbeReply:
      if (state == lsReceiveProbeReply && command == lcProbe) {
        state = lsReceivePasswordAck;
      } else if (recontact == 1) {
        const bool cancelled = program.PasswordAsked != 0 && program.PasswordDialogCancelled != 0;
        state = cancelled ? lsCancelled : lsHandshake;
      } else {
        state = lsReceivePasswordAck;
      }
      return 0;
    case lsReceivePasswordAck:
      state = command == lcWrite ? lsUpload : command == lcSetClock ? lsSendClock : lsDownload;
      return 0;
    case lsUpload:
    case lsSendClock:
      state = lsFinish;
      return 0;
    case lsDownload:
    case lsFinish:
    case lsCancelled:
      return 1;
  }
  return 1;
}

int CodeplugExchange(PagerLink& link, TLinkCommand command, TLinkArea area,
                     const LinkBuffers& buffers) {
  if (!IsCodeplugPair(command, area) || !HasBuffers(command, area, buffers)) {
    return kErrLinkNoData;
  }
  return Exchange(link, command, area, ExchangeKind::kCodeplug, &buffers, nullptr).Run();
}

int UserGuideExchange(PagerLink& link, TLinkCommand command, TLinkArea area,
                      const UserGuideImage& guide) {
  if (command != lcWrite || area != laUserGuide) return kErrLinkNoData;
  return Exchange(link, command, area, ExchangeKind::kUserGuide, nullptr, &guide).Run();
}

void ResetLinkOperationState() {
  State().LinkAnswerCode = 0;
  State().PasswordAsked = 0;
}

}  // namespace k7
