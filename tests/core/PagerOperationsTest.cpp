// The pager operations end to end: the real port and link against the simulated pager
// (tests/sim/pager_sim.py) on a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "codeplug/Checksum.h"
#include "codeplug/Codec.h"
#include "codeplug/Frequency.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "fixtures/CodeplugFixtures.h"
#include "link/Comm.h"
#include "link/LinkExchange.h"
#include "link/LinkPassword.h"
#include "link/OperationDispatcher.h"
#include "link/PagerOperations.h"
#include "platform/Clock.h"
#include "support/SimulatedPager.h"
#include "support/SimulatedPagerPort.h"
#include "support/TestSupport.h"

extern char** environ;

namespace k7 {
namespace {

namespace fs = std::filesystem;
using test::FixtureKind;
using test::PasswordBlockHex;

// Block 1 covers bytes 0 to 2047 and block 2 starts at 2560, so the 512 bytes from 2048 to 2559
// lie in neither block and SamePagerBlocks never compares them.
constexpr std::size_t kBlock1Size = 2048;
constexpr std::size_t kBlock2Offset = 0xA00;
constexpr std::size_t kBlock2Size = 30720;
constexpr std::size_t kGuideSize = 49920;

// The requests as the simulator records them.
constexpr char kProbeBlock1[] = "01010000000000000800";
// These hex strings are matched verbatim against the simulator's request log, so any change in how
// the link encodes a request shows up as a mismatch in the request lists below.
constexpr char kProbeGuide[] = "0101000000000000c300";
constexpr char kReadBlock1[] = "42010004000000000800";
constexpr char kReadBlock2[] = "4201070a000000007800";
constexpr char kWriteBlock1[] = "42020000000000000800";
constexpr char kWriteBlock2[] = "5a02000a000000007800";
constexpr char kSetClock[] = "0003000000000d000007";
constexpr char kWriteGuide[] = "4202010000000000c300";

// The system's ports as the test sets them: the simulator's terminal as the pager's device.
class SimInventory : public PortInventory {
 public:
  // A decoy port comes first. The pager entry's path and plug-and-play string are fields, so a
  // test can retarget the terminal or alter the string: a different product id makes the read fail
  // with kErrNotPagerPort.
  std::vector<TSerialPortInstance> ListSerialPorts() override {
    return {{"/dev/ttyS0", "ttyS0", ""}, {path, "pager", pnp}};
  }
  // Filled in by StartPager with the current simulator's terminal.
  std::string path;
  std::string pnp = "USB\\VID_0403&PID_1011";
};

// Stands in for the program's dialogs and event loop, so a test can choose the password answer and
// watch progress and event pumping.
class FakeUi : public LinkUi {
 public:
  void ProcessEvents() override {
    if (onEvents) onEvents();
  }
  // Counts every call and stores the typed password only when confirming. Returning false is what
  // makes the cancelled cases end with kErrPasswordCancelled.
  bool ShowSecurityDialog() override {
    ++dialogs;
    if (confirm) StoreLinkPassword(typed);
    return confirm;
  }
  // Stays at -1 until the link reports progress; a finished read leaves it at 100.
  void SetProgress(int percent) override { lastProgress = percent; }

  bool confirm = true;
  std::string typed = "secret";
  int dialogs = 0;
  int lastProgress = -1;
  // Left empty here; the dispatcher fixture sets it to check the main window's state during each
  // pump.
  std::function<void()> onEvents;
};

// Pins the time so the clock request and the clock bytes the simulator records are the same on
// every run.
class FixedClock : public LocalClock {
 public:
  // Friday 17 May 2024, 13:45:09.
  LocalTime Now() const override { return {2024, 5, 5, 17, 13, 45, 9, 500}; }
};
// Compared with the one entry of the simulator's clock log after a write.
constexpr char kClockBytes[] = "2d0d1105182009";

// No protocol waits: the simulator answers as soon as it is asked.
LinkTimings FastTimings() {
  // Every protocol delay is zeroed; the simulator answers at once, so keeping any wait would only
  // slow the tests.
  LinkTimings timings;
  timings.readHeaderDelayMs = 0;
  timings.writeBlockDelayMs = 0;
  timings.ackDelayMs = 0;
  timings.openCommandDelayMs = 0;
  timings.passwordDelayMs = 0;
  timings.storeDelayPerKbMs = 0;
  timings.exchangeGapMs = 0;
  return timings;
}

// Compares bytes 0 to 2047, then 2560 up to 33280 (2560 + 30720). Both images must be at least
// 33280 bytes long, and the gap between the blocks is ignored.
bool SamePagerBlocks(const ImageBytes& a, const ImageBytes& b) {
  return std::equal(a.begin(), a.begin() + kBlock1Size, b.begin()) &&
         std::equal(a.begin() + kBlock2Offset, a.begin() + kBlock2Offset + kBlock2Size,
                    b.begin() + kBlock2Offset);
}

// Builds the codeplug a loaded file would give: address map from the model byte at index 1, then
// the block directory, then the decode. EXPECT rather than ASSERT lets it return a value, so a
// failed step is recorded but the codeplug is still returned.
std::unique_ptr<Codeplug> DecodedFixture(FixtureKind kind) {
  auto cp = std::make_unique<Codeplug>();
  cp->image.bytes = test::MakeFixture(kind);
  EXPECT_EQ(LoadAddressMap(cp->image.bytes[1], cp->map), kOk);
  EXPECT_EQ(LoadBlockDirectory(cp->image.bytes, cp->map, cp->fields.blocks), kOk);
  EXPECT_EQ(DecodeCodeplug(*cp, CodecContext{}), 0);
  return cp;
}

// The identity the program is expected to hold after loading this fixture, with the dual-frequency
// bit removed by WithoutDualFrequencyBit.
TPagerIdentity LoadedIdentity(FixtureKind kind) {
  return WithoutDualFrequencyBit(test::FixtureIdentity(kind));
}

class PagerOperationsTest : public ::testing::Test {
 protected:
  // Writes 120 message lines of the form "n$text n", so each box shows "text n" and ShownTexts can
  // turn it back into a line number. The clock is injected and the global identities are reset,
  // because they would otherwise carry over between tests.
  void SetUp() override {
    std::string msg;
    for (int line = 0; line < 120; ++line) {
      msg += std::to_string(line) + "$text " + std::to_string(line) + "\r\n";
    }
    test::WriteFile(dir.path() / "lang/english/msg.l", msg);
    zelLangPack().SetLanguageId(kEnglishLanguageId);
    Services().clock = &clock;
    ProgramIdentities() = IdentityState{};
  }
  void TearDown() override { ProgramIdentities() = IdentityState{}; }

  // A simulated pager holding image; the configured port is its terminal.
  test::SimulatedPager& StartPager(const ImageBytes& image,
                                   const std::vector<std::string>& options = {}) {
    // Each simulator gets a new folder (sim1, sim2, ...), so a test that starts a second pager
    // never reads the first one's logs. Assigning the unique_ptr destroys the previous simulator.
    const fs::path folder = dir.path() / ("sim" + std::to_string(++pagers_));
    fs::create_directories(folder);
    pager = std::make_unique<test::SimulatedPager>(folder, image, options);
    // Both the inventory and the program state must name the new terminal; the port lookup and the
    // configured port are kept apart.
    inventory.path = pager->path();
    State().CommPortPath = pager->path();
    return *pager;
  }

  // Read Pager from a fresh operation, as the dispatcher starts it.
  int Read(std::unique_ptr<Codeplug>& read) {
    // Clears what a previous operation left behind, as the dispatcher does before each operation.
    ResetLinkOperationState();
    return ReadPager(link, CodecContext{}, read);
  }
  int Write(Codeplug& cp, const TPagerIdentity& identity) {
    ResetLinkOperationState();
    return WritePager(link, cp, identity, CodecContext{});
  }

  // The texts of the boxes shown ("text n" is line n: the own text of code -(n + 1), or the
  // text of a case the link tells apart, shown under its code).
  std::vector<CodeText> ShownTexts() const {
    std::vector<CodeText> texts;
    for (const auto& box : env.sink.boxes) {
      // Skips the five characters of "text " and parses the line number.
      const int line = std::stoi(std::string(box.text.begin() + 5, box.text.end()));
      CodeText shown = OwnText(line == 0 ? 0 : -(line + 1));
      // A case text with the same line replaces the own text; if several match, the last one in
      // kCaseTexts wins.
      for (const CodeText known : kCaseTexts) {
        if (known.line == line) shown = known;
      }
      texts.push_back(shown);
    }
    return texts;
  }
  // Their codes.
  std::vector<int> ShownCodes() const {
    std::vector<int> codes;
    for (const CodeText& shown : ShownTexts()) codes.push_back(shown.code);
    return codes;
  }

  // Members are constructed in declaration order, which these rely on: env needs dir's path, comm
  // needs port and inventory, and link needs comm and ui.
  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
  FixedClock clock;
  test::SimulatedPagerPort port;
  SimInventory inventory;
  TComm comm{port, inventory};
  FakeUi ui;
  PagerLink link{comm, ui, FastTimings()};
  std::unique_ptr<test::SimulatedPager> pager;

 private:
  // Numbers the simulator folders within one test.
  int pagers_ = 0;
};

TEST_F(PagerOperationsTest, ReadGivesTheSimulatedPagersCodeplug) {
  // Identities are reset for each kind. Otherwise the first kind's FirstIdentity would make every
  // later read stop as a read of another pager.
  for (const FixtureKind kind : test::kAllFixtureKinds) {
    ProgramIdentities() = IdentityState{};
    const ImageBytes fixture = test::MakeFixture(kind);
    StartPager(fixture);
    std::unique_ptr<Codeplug> read;
    ASSERT_EQ(Read(read), kOk);
    EXPECT_FALSE(comm.IsPortOpen());
    ASSERT_TRUE(read);
    EXPECT_TRUE(SamePagerBlocks(read->image.bytes, fixture));
    EXPECT_TRUE(read->DecodedOnce);
    EXPECT_EQ(read->fields.RicCount, DecodeModelByte(fixture[1]).RicCount);
    EXPECT_EQ(ProgramIdentities().FirstIdentity, LoadedIdentity(kind));
    EXPECT_EQ(ProgramIdentities().CodeplugIdentity, LoadedIdentity(kind));
    EXPECT_EQ(ui.lastProgress, 100);
    // Every test calls Finish before reading the simulator's logs through List.
    pager->Finish();
    EXPECT_EQ(pager->List("requests"),
              (std::vector<std::string>{kProbeBlock1, kReadBlock1, kReadBlock2}));
    EXPECT_EQ(pager->List("areas_read"), (std::vector<std::string>{"block1", "block2"}));
    EXPECT_EQ(pager->List("protocol_errors"), std::vector<std::string>{});
    // The extra close command after the read.
    const auto received = pager->List("received");
    // The read must end with two close commands in a row.
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[received.size() - 2], "6f63000000");
    EXPECT_EQ(received.back(), "6f63000000");
  }
  EXPECT_TRUE(env.sink.boxes.empty());
}

TEST_F(PagerOperationsTest, WriteStampsTheCodeplugAndKeepsThePagersOwnValues) {
  const ImageBytes fixture = test::MakeFixture(FixtureKind::Basic);
  StartPager(fixture);
  std::unique_ptr<Codeplug> cp;
  ASSERT_EQ(Read(cp), kOk);
  pager->Finish();
  // Taken from the read above, so the write targets the pager this codeplug came from.
  const TPagerIdentity identity = *ProgramIdentities().CodeplugIdentity;

  // The pager written to keeps texts and channel spacing of its own, and the other
  // synthesizer layout (the codeplug's is 1).
  ImageBytes pagerImage = fixture;
  // Pager-owned text goes into the image the second simulator holds. Checksums are recomputed so
  // the image stays valid and the write is not refused for a bad sum.
  const std::string info1 = "PAGER OWN TEXT.";
  const std::string info2 = "SECOND PAGER OWNED TEXT";
  std::copy(info1.begin(), info1.end(), pagerImage.begin() + 0x241);
  std::copy(info2.begin(), info2.end(), pagerImage.begin() + 0x251);
  pagerImage[kPllConfig1Offset] |= 0x0C;
  pagerImage[kPllConfig2Offset] &= 0xBF;
  test::RecomputeChecksums(pagerImage);
  StartPager(pagerImage);
  // Set beforehand to check that a successful write clears it.
  State().AlnumKeyTyped = 1;

  ASSERT_EQ(Write(*cp, identity), kOk);
  EXPECT_FALSE(comm.IsPortOpen());
  EXPECT_EQ(State().AlnumKeyTyped, 0);
  // The codeplug takes over the pager's layout, whose config 2 bit 0x40 was cleared above.
  EXPECT_EQ(cp->fields.pll.PllLayout, 0);

  // A second read gives back what was written.
  std::unique_ptr<Codeplug> again;
  // Reads from the same simulator that was just written.
  ASSERT_EQ(Read(again), kOk);
  EXPECT_TRUE(SamePagerBlocks(again->image.bytes, cp->image.bytes));
  EXPECT_EQ(again->fields.FrequencyTexts[0], cp->fields.FrequencyTexts[0]);
  pager->Finish();

  const ImageBytes& written = pager->image();
  EXPECT_TRUE(SamePagerBlocks(written, cp->image.bytes));
  // The word the "newer block 1" read case raises to 0x2156 is written at both positions.
  EXPECT_EQ(ReadWordBE(&written[0x7F8]), 0x2155);
  EXPECT_EQ(ReadWordBE(&written[0x19F8]), 0x2155);
  EXPECT_TRUE(VerifyBlock1Checksum(written));
  EXPECT_TRUE(VerifyBlock2Checksum(written));
  // The pager's own texts and synthesizer bits survive the write, even though the codeplug carried
  // different values.
  EXPECT_EQ(std::string(written.begin() + 0x241, written.begin() + 0x241 + 15), info1);
  EXPECT_EQ(std::string(written.begin() + 0x251, written.begin() + 0x251 + 23), info2);
  EXPECT_EQ(written[kPllConfig1Offset] & 0x0C, 0x0C);
  EXPECT_EQ(written[kPllConfig2Offset] & 0x40, 0);
  PllSettings pll;
  // Decoding the written frequency with a fresh PllSettings must give back the codeplug's
  // frequency text.
  EXPECT_EQ(FrequencyText(DecodeFrequency1(written, pll), u'.'), cp->fields.FrequencyTexts[0]);

  // The write's requests (compare read, clock, both blocks) are followed by the second read's
  // requests.
  EXPECT_EQ(pager->List("requests"),
            (std::vector<std::string>{kProbeBlock1, kReadBlock1, kSetClock, kWriteBlock1,
                                      kWriteBlock2, kProbeBlock1, kReadBlock1, kReadBlock2}));
  EXPECT_EQ(pager->List("clock"), std::vector<std::string>{kClockBytes});
  EXPECT_EQ(pager->List("areas_written"), (std::vector<std::string>{"block1", "block2"}));
  EXPECT_TRUE(env.sink.boxes.empty());
}

// The password typed in small letters is the one the pager was given in capitals.
TEST_F(PagerOperationsTest, PasswordIsAskedOnceAndSentWithEveryRequest) {
  const ImageBytes fixture = test::MakeFixture(FixtureKind::Gsm);
  ui.typed = "secret";
  StartPager(fixture, {"--password", "SECRET"});
  std::unique_ptr<Codeplug> read;
  ASSERT_EQ(Read(read), kOk);
  EXPECT_EQ(ui.dialogs, 1);
  pager->Finish();
  // The dialog ran once, yet the simulator logs two password blocks, each built from the
  // capitalized form of what was typed.
  EXPECT_EQ(pager->List("password_blocks"),
            (std::vector<std::string>(2, PasswordBlockHex("SECRET"))));
}

// Each case starts a simulator with command-line options or an edited image. It expects the result
// code, the areas the simulator served before the failure, and the box texts shown.
TEST_F(PagerOperationsTest, FailedReadsHandOverNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::function<void(ImageBytes&)> edit;
    int code;
    std::vector<std::string> areasRead;
    std::vector<CodeText> shown;  // once each, by the exchange or the operation
    // The default matches the "--password SECRET" option, so only the wrong-password case types
    // something else.
    std::string typed = "SECRET";
    bool confirm = true;
  };
  const ImageBytes fixture = test::MakeFixture(FixtureKind::Basic);
  const std::vector<Case> cases = {
      {"silence", {"--fault", "silence"}, nullptr, kErrHandshake, {}, {OwnText(kErrHandshake)}},
      {"short identity", {"--fault", "short-identity"}, nullptr, kErrHandshake, {}, {OwnText(-5)}},
      {"invalid identity",
       {"--fault", "invalid-identity"},
       nullptr,
       kErrBadIdentity,
       {},
       {OwnText(-4)}},
      {"busy", {"--fault", "answer:B"}, nullptr, kErrRequestBusy, {}, {OwnText(-7)}},
      {"denied", {"--fault", "answer:D"}, nullptr, kErrRequestDenied, {}, {OwnText(-9)}},
      {"read refused", {"--fault", "answer:U"}, nullptr, kErrReadRefused, {}, {OwnText(-8)}},
      {"wrong password",
       {"--password", "SECRET"},
       nullptr,
       kErrPasswordRejected,
       {},
       {OwnText(-2)},
       "WRONG"},
      {"password cancelled",
       {"--password", "SECRET"},
       nullptr,
       kErrPasswordCancelled,
       {},
       {},
       "",
       false},
      {"wrong sum in block 1",
       {"--fault", "wrong-sum:3"},
       nullptr,
       kErrBlockSum,
       {},
       {OwnText(-11)}},
      {"wrong sum in block 2",
       {"--fault", "wrong-sum:40"},
       nullptr,
       kErrBlockSum,
       {"block1"},
       {OwnText(-11)}},
      {"pager changed between the blocks",
       {"--fault", "changed-identity:000330:1"},
       nullptr,
       kErrPagerMismatch,
       {"block1"},
       {kPagerChangedDuringOperation}},
      {"country not supported",
       {},
       [](ImageBytes& image) { image[2] = 0x31; },
       kErrCountryNotSupported,
       {"block1"},
       {OwnText(kErrCountryNotSupported)}},
      {"newer block 1",
       {},
       [](ImageBytes& image) { WriteWordBE(&image[0x7F8], 0x2156); },
       kErrVersionTooNew,
       {"block1"},
       {OwnText(kErrVersionTooNew)}},
      {"logo checksum",
       {},
       [](ImageBytes& image) { image[0x1A10] ^= 0x01; },
       kErrImageChecksum,
       {"block1", "block2"},
       {OwnText(kErrImageChecksum)}},
      {"block 2 checksum",
       {},
       [](ImageBytes& image) { image[0x0B00] ^= 0x01; },
       kErrImageChecksum,
       {"block1", "block2"},
       {OwnText(kErrImageChecksum)}},
      {"logo block leaves the pager's blocks",
       {},
       [](ImageBytes& image) {
         // Checksums are recomputed after the edit, so the read passes every sum check and fails
         // only on the structure, with kErrInvalidCodeplug.
         WriteWordLE(&image[0x19E0], 0xFF00);
         test::RecomputeChecksums(image);
       },
       kErrInvalidCodeplug,
       {"block1", "block2"},
       {kInvalidCodeplugRead}},
  };
  // Identities and boxes are cleared per case; a leftover FirstIdentity or an earlier box would
  // decide the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramIdentities() = IdentityState{};
    env.sink.boxes.clear();
    ui.typed = c.typed;
    ui.confirm = c.confirm;
    ImageBytes image = fixture;
    if (c.edit) c.edit(image);
    StartPager(image, c.options);
    // The failed read must leave the caller's pointer on its own object, neither replaced nor
    // reset.
    auto kept = std::make_unique<Codeplug>();
    Codeplug* const before = kept.get();
    EXPECT_EQ(Read(kept), c.code);
    EXPECT_EQ(kept.get(), before);
    EXPECT_FALSE(comm.IsPortOpen());
    EXPECT_FALSE(ProgramIdentities().CodeplugIdentity);
    // The model check is skipped for kErrReadRefused. Every other failure must leave the pager
    // model at kNoPagerModel.
    if (c.code != kErrReadRefused) {
      EXPECT_EQ(ProgramIdentities().PagerIdentity.model, kNoPagerModel);
    }
    EXPECT_EQ(ShownTexts(), c.shown);
    pager->Finish();
    EXPECT_EQ(pager->List("areas_read"), c.areasRead);
  }
}

// A different first identity makes the second pager's read stop after block 1, and the first
// identity stays as it was.
TEST_F(PagerOperationsTest, ReadOfAnotherPagerThanTheFirstStopsAfterBlock1) {
  ProgramIdentities().FirstIdentity = LoadedIdentity(FixtureKind::Gsm);
  StartPager(test::MakeFixture(FixtureKind::Basic));
  std::unique_ptr<Codeplug> read;
  EXPECT_EQ(Read(read), kErrPagerMismatch);
  EXPECT_EQ(ShownTexts(), std::vector{kReadOfAnotherPager});
  EXPECT_FALSE(read);
  EXPECT_FALSE(comm.IsPortOpen());
  pager->Finish();
  EXPECT_EQ(pager->List("areas_read"), std::vector<std::string>{"block1"});
  EXPECT_EQ(ProgramIdentities().FirstIdentity, LoadedIdentity(FixtureKind::Gsm));
}

// Each case edits the pager image, the codeplug or both, then checks which requests and written
// areas the simulator saw before the write stopped.
TEST_F(PagerOperationsTest, FailedWritesStopBeforeWhatTheyMustNotSend) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::function<void(ImageBytes&)> pagerEdit;
    std::function<void(Codeplug&)> codeplugEdit;
    int code;
    std::vector<std::string> requests;
    std::vector<std::string> areasWritten;
    std::vector<CodeText> shown;
    bool confirm = true;
  };
  // Only the compare read, sent before anything is written; most refusals must stop here.
  const std::vector<std::string> compareRead = {kProbeBlock1, kReadBlock1};
  // The requests of a complete write.
  const std::vector<std::string> all = {kProbeBlock1, kReadBlock1, kSetClock, kWriteBlock1,
                                        kWriteBlock2};
  const std::vector<Case> cases = {
      {"read refused",
       {"--fault", "answer:U"},
       nullptr,
       nullptr,
       kErrReadRefused,
       compareRead,
       {},
       {OwnText(-8)}},
      {"GSM module differs",
       {},
       [](ImageBytes& image) { image[0x240] ^= 0x04; },
       nullptr,
       kErrGsmModuleMismatch,
       compareRead,
       {},
       {OwnText(-18)}},
      // Each way round says which of the two is on, and its own way out.
      {"GSM message reception on in the pager alone",
       {},
       [](ImageBytes& image) { image[0x240] |= 0x08; },
       nullptr,
       kErrGsmReceptionMismatch,
       compareRead,
       {},
       {kReceptionOnlyInThePager}},
      {"GSM message reception on in the codeplug alone",
       {},
       nullptr,
       [](Codeplug& cp) { cp.image.bytes[0x240] |= 0x08; },
       kErrGsmReceptionMismatch,
       compareRead,
       {},
       {kReceptionOnlyInTheCodeplug}},
      {"another model",
       {},
       [](ImageBytes& image) { image[1] = 0x03; },
       nullptr,
       kErrPagerMismatch,
       compareRead,
       {},
       {kWriteToAnotherPager}},
      // The reception texts' ways out are for a pager the codeplug was made for: they could
      // not make this write pass.
      {"GSM pager with GSM message reception on",
       {},
       [](ImageBytes& image) {
         // The whole image is replaced by the GSM fixture, so the pager really is another one.
         image = test::MakeFixture(FixtureKind::Gsm);
         image[0x240] |= 0x08;
       },
       nullptr,
       kErrPagerMismatch,
       compareRead,
       {},
       {kWriteToAnotherPager}},
      {"country not supported",
       {},
       [](ImageBytes& image) { image[2] = 0x31; },
       nullptr,
       kErrCountryNotSupported,
       compareRead,
       {},
       {OwnText(kErrCountryNotSupported)}},
      // No multiple of 2500 Hz; the pager's layout differs from the codeplug's.
      {"frequency without registers",
       {},
       [](ImageBytes& image) { image[kPllConfig2Offset] &= 0xBF; },
       [](Codeplug& cp) { cp.fields.FrequencyTexts[0] = u"440.0001"; },
       kErrFrequency,
       compareRead,
       {},
       {OwnText(kErrFrequency)}},
      {"pager changed after the compare read",
       {"--fault", "changed-identity:000330:1"},
       nullptr,
       nullptr,
       kErrPagerMismatch,
       compareRead,
       {},
       {kPagerChangedDuringOperation}},
      {"wrong password",
       {"--password", "OTHER"},
       nullptr,
       nullptr,
       kErrPasswordRejected,
       compareRead,
       {},
       {OwnText(-2)}},
      {"password cancelled",
       {"--password", "SECRET"},
       nullptr,
       nullptr,
       kErrPasswordCancelled,
       {kProbeBlock1},
       {},
       {},
       false},
      // Block 1 is stored, but the pager never confirms it: no success.
      {"store acknowledge of block 1 lost",
       {"--fault", "lost-ack:34:4"},
       nullptr,
       nullptr,
       kErrBlockSum,
       {kProbeBlock1, kReadBlock1, kSetClock, kWriteBlock1},
       {},
       {OwnText(-11)}},
      {"block acknowledge lost once",
       {"--fault", "lost-ack:10"},
       nullptr,
       nullptr,
       kOk,
       all,
       {"block1", "block2"},
       {}},
  };
  // Each case decodes a fresh codeplug, so one case's codeplug edit cannot reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.sink.boxes.clear();
    ui.confirm = c.confirm;
    ui.typed = "SECRET";
    ImageBytes image = test::MakeFixture(FixtureKind::Basic);
    if (c.pagerEdit) c.pagerEdit(image);
    StartPager(image, c.options);
    auto cp = DecodedFixture(FixtureKind::Basic);
    if (c.codeplugEdit) c.codeplugEdit(*cp);
    EXPECT_EQ(Write(*cp, LoadedIdentity(FixtureKind::Basic)), c.code);
    EXPECT_FALSE(comm.IsPortOpen());
    // A failed write must not leave the compare-read flag set.
    EXPECT_EQ(State().CompareReadActive, 0);
    EXPECT_EQ(ShownTexts(), c.shown);
    if (c.code == kErrFrequency) {
      // The codeplug keeps layout 1 because the write is refused before it adopts the pager's
      // layout.
      EXPECT_EQ(cp->fields.pll.PllLayout, 1) << "a refused write keeps the codeplug's layout";
    }
    pager->Finish();
    EXPECT_EQ(pager->List("requests"), c.requests);
    EXPECT_EQ(pager->List("areas_written"), c.areasWritten);
  }
}

// A pager that answers a read too late sends the answer once more for the repeated read, so
// one copy is still waiting when the exchange ends; the next exchange must not take it for the
// pager's identity (that left block 1 written and block 2 not).
TEST_F(PagerOperationsTest, ALateAnswerIsNotReadByTheNextExchange) {
  const std::vector<std::string> all = {kProbeBlock1, kReadBlock1, kSetClock, kWriteBlock1,
                                        kWriteBlock2};
  // The ack-position arguments select which acknowledgement arrives late.
  for (const char* fault : {"late-ack:1", "late-ack:34"}) {  // the clock's 0x06, block 1's 0x0A
    SCOPED_TRACE(fault);
    env.sink.boxes.clear();
    StartPager(test::MakeFixture(FixtureKind::Basic), {"--fault", fault});
    auto cp = DecodedFixture(FixtureKind::Basic);
    EXPECT_EQ(Write(*cp, LoadedIdentity(FixtureKind::Basic)), kOk);
    EXPECT_EQ(ShownCodes(), std::vector<int>{});
    pager->Finish();
    // Exactly one late answer was produced, so the test really covers the stale copy.
    EXPECT_EQ(pager->List("faults_applied").size(), 1u);
    EXPECT_EQ(pager->List("requests"), all);
    EXPECT_EQ(pager->List("areas_written"), (std::vector<std::string>{"block1", "block2"}));
    EXPECT_TRUE(SamePagerBlocks(pager->image(), cp->image.bytes));
  }
}

// A successful guide write sends the guide whole; a denied one returns kErrRequestDenied and
// leaves the port closed.
TEST_F(PagerOperationsTest, UserGuideGoesOutWhole) {
  UserGuideImage guide{};
  for (std::size_t i = 0; i < guide.size(); ++i) {
    // i * 13 alone repeats every 256 bytes, so i / 256 is added to shift each page. Byte 0 is 0
    // and byte 256 is 1 (3328 + 1, truncated), so a misplaced page shows up.
    guide[i] = static_cast<std::uint8_t>(i * 13 + i / 256);
  }
  StartPager(test::MakeFixture(FixtureKind::Basic));
  ResetLinkOperationState();
  EXPECT_EQ(WriteUserGuide(link, guide), kOk);
  EXPECT_FALSE(comm.IsPortOpen());
  pager->Finish();
  EXPECT_EQ(pager->List("requests"), (std::vector<std::string>{kProbeGuide, kWriteGuide}));
  // Only the first kGuideSize bytes of the guide image are expected at the pager.
  EXPECT_EQ(pager->guide(), std::string(guide.begin(), guide.begin() + kGuideSize));

  StartPager(test::MakeFixture(FixtureKind::Basic), {"--fault", "answer:D"});
  ResetLinkOperationState();
  EXPECT_EQ(WriteUserGuide(link, guide), kErrRequestDenied);
  EXPECT_FALSE(comm.IsPortOpen());
}

// Three port faults, each found before any byte reaches the pager.
TEST_F(PagerOperationsTest, PortFaultsComeBeforeAnyExchange) {
  StartPager(test::MakeFixture(FixtureKind::Basic));
  std::unique_ptr<Codeplug> read;

  // Only the product id differs, which is enough to reject the port; it is put back at once for
  // the later steps.
  inventory.pnp = "USB\\VID_0403&PID_1012";
  EXPECT_EQ(Read(read), kErrNotPagerPort);
  inventory.pnp = "USB\\VID_0403&PID_1011";

  // The test opens the port itself, so the write finds it already open; afterwards the port is
  // closed.
  ASSERT_EQ(comm.OpenPort(), kOk);
  auto cp = DecodedFixture(FixtureKind::Basic);
  EXPECT_EQ(Write(*cp, LoadedIdentity(FixtureKind::Basic)), kErrPortWasOpen);
  EXPECT_FALSE(comm.IsPortOpen());

  // Both the program state and the inventory name a path that does not exist, so opening fails.
  State().CommPortPath = inventory.path = (dir.path() / "no-such-port").string();
  EXPECT_EQ(Read(read), kErrPortOpen);
  EXPECT_FALSE(read);
  // Each shown once, by the operation itself.
  EXPECT_EQ(ShownCodes(), (std::vector<int>{kErrNotPagerPort, kErrPortWasOpen, kErrPortOpen}));
  pager->Finish();
  // The simulator received nothing at all from the three attempts.
  EXPECT_EQ(pager->List("received"), std::vector<std::string>{});
}

// The guide operation's port fault appears as exactly one box.
TEST_F(PagerOperationsTest, AUserGuidesPortFaultIsShownOnce) {
  StartPager(test::MakeFixture(FixtureKind::Basic));
  UserGuideImage guide{};
  inventory.pnp = "USB\\VID_0403&PID_1012";
  EXPECT_EQ(WriteUserGuide(link, guide), kErrNotPagerPort);
  EXPECT_EQ(ShownCodes(), std::vector<int>{kErrNotPagerPort});
  pager->Finish();
  EXPECT_EQ(pager->List("received"), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------------------------
// The dispatcher.

class RecordingHost : public PagerOperationHost {
 public:
  // Records every call in order and keeps the latest state for the event hook to inspect.
  void SetMainWindowEnabled(bool enabled) override {
    calls.push_back(enabled);
    this->enabled = enabled;
  }
  std::vector<bool> calls;
  bool enabled = true;
};

// Each event pump ANDs into enabledDuringEvents. One pump that finds the window enabled turns it
// false for good.
class OperationDispatcherTest : public PagerOperationsTest {
 protected:
  void SetUp() override {
    PagerOperationsTest::SetUp();
    ui.onEvents = [this] { enabledDuringEvents = enabledDuringEvents && !host.enabled; };
  }
  RecordingHost host;
  bool enabledDuringEvents = true;  // stays true while every event pump saw it disabled
};

// The dispatcher disables the window, runs the read, then enables it again, and the codeplug ends
// up in data.readCodeplug.
TEST_F(OperationDispatcherTest, ReadHandsOverTheCodeplugWithTheWindowDisabledMeanwhile) {
  StartPager(test::MakeFixture(FixtureKind::Basic));
  PagerOperationData data;
  EXPECT_EQ(RunPagerOperation(kOpReadPager, link, host, data), kOk);
  ASSERT_TRUE(data.readCodeplug);
  EXPECT_EQ(host.calls, (std::vector<bool>{false, true}));
  EXPECT_TRUE(enabledDuringEvents);
}

TEST_F(OperationDispatcherTest, EachOperationStartsWithoutTheLastOnesAnswers) {
  // A previous operation's cancelled dialog and answer must not decide this one.
  State().LinkAnswerCode = 'N';
  State().PasswordAsked = 1;
  State().PasswordDialogCancelled = 1;
  StartPager(test::MakeFixture(FixtureKind::Basic), {"--password", "SECRET"});
  ui.typed = "SECRET";
  PagerOperationData data;
  EXPECT_EQ(RunPagerOperation(kOpReadPager, link, host, data), kOk);
  EXPECT_EQ(ui.dialogs, 1);
  pager->Finish();
  const auto requests = pager->List("requests");
  ASSERT_FALSE(requests.empty());
  // The read still starts with the first probe.
  EXPECT_EQ(requests.front(), kProbeBlock1);
}

// Through the dispatcher, a failure shows one box and a cancelled password shows none. The window
// is disabled and re-enabled in every case.
TEST_F(OperationDispatcherTest, AFailureIsShownOnceAndACancelNever) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    bool confirm;
    int code;
    std::vector<int> shown;
  };
  const std::vector<Case> cases = {
      {"busy", {"--fault", "answer:B"}, true, kErrRequestBusy, {-7}},
      {"wrong password",
       {"--password", "OTHER"},
       true,
       kErrPasswordRejected,
       {kErrPasswordRejected}},
      {"cancelled", {"--password", "SECRET"}, false, kErrPasswordCancelled, {}},
      {"invalid identity", {"--fault", "invalid-identity"}, true, kErrBadIdentity, {-4}},
      {"written", {}, true, kOk, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.sink.boxes.clear();
    host.calls.clear();
    ui.confirm = c.confirm;
    StartPager(test::MakeFixture(FixtureKind::Basic), c.options);
    auto cp = DecodedFixture(FixtureKind::Basic);
    PagerOperationData data;
    // No identity is passed; the dispatcher goes by the codeplug's image.
    data.writeCodeplug = cp.get();  // its identity: the image's own
    EXPECT_EQ(RunPagerOperation(kOpWritePager, link, host, data), c.code);
    EXPECT_EQ(ShownCodes(), c.shown);
    EXPECT_EQ(host.calls, (std::vector<bool>{false, true}));
  }
}

// No case reaches a pager, yet each one is wrapped in the disable/enable pair: write without a
// codeplug, guide without a guide, erase, and operation numbers 0 and 3. No port is opened and no
// box is shown.
TEST_F(OperationDispatcherTest, OperationsWithoutAnExchange) {
  struct Case {
    int operation;
    int result;
  };
  PagerOperationData data;  // no codeplug, no guide
  for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{kOpErasePager, kOk}, Case{kOpWritePager, 0},
                        Case{kOpWriteUserGuide, 0}}) {
    SCOPED_TRACE(c.operation);
    host.calls.clear();
    EXPECT_EQ(RunPagerOperation(c.operation, link, host, data), c.result);
    EXPECT_EQ(host.calls, (std::vector<bool>{false, true}));
  }
  EXPECT_FALSE(comm.IsPortOpen());
  EXPECT_TRUE(env.sink.boxes.empty());
}

}  // namespace
}  // namespace k7
