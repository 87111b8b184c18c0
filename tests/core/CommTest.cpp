#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/ErrorCodes.h"
#include "common/ProgramState.h"
#include "link/Comm.h"
#include "link/PosixSerialPort.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

// A pseudo-terminal: the port under test opens the terminal side, the test plays the pager on
// the controlling side.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* name = ptsname(master_);
    if (name) path_ = name;
  }
  ~PseudoTerminal() { CloseMaster(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0 && !path_.empty(); }
  const std::string& path() const { return path_; }
  int master() const { return master_; }

  void Send(const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads exactly count bytes the port sent, waiting as long as needed.
  std::vector<std::uint8_t> Receive(std::size_t count) {
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0) break;
      std::uint8_t buffer[256];
      const ssize_t n = read(master_, buffer, std::min(sizeof buffer, count - bytes.size()));
      if (n <= 0) break;
      bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
  }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  std::string path_;
};

// When the count of the bytes waiting on the terminal first met holds, as the test saw it: no
// earlier than the moment it did; nothing when it did not within a minute.
std::optional<std::chrono::steady_clock::time_point> WhenWaiting(
    int fd, const std::function<bool(std::size_t)>& holds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int waiting = 0;
  while (ioctl(fd, FIONREAD, &waiting) == 0) {
    if (holds(static_cast<std::size_t>(waiting))) return std::chrono::steady_clock::now();
    if (std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

// Waits until count bytes are waiting on the terminal; false when they never come.
bool WaitUntilWaiting(int fd, std::size_t count) {
  return WhenWaiting(fd, [count](std::size_t waiting) { return waiting >= count; }).has_value();
}

// The port, with its terminal's descriptor open to the test.
class TestedPort : public PosixSerialPort {
 public:
  using PosixSerialPort::Descriptor;
};

class CommTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pty.ok()); }
  // Sends bytes as the pager and waits until they are waiting on the port's side, so that a read
  // meets them however late the terminal passes them on.
  void Arrive(const std::vector<std::uint8_t>& bytes) {
    pty.Send(bytes);
    ASSERT_TRUE(WaitUntilWaiting(port.Descriptor(), bytes.size()));
  }
  PseudoTerminal pty;
  TestedPort port;
};

TEST_F(CommTest, OpensExclusively) {
  ASSERT_TRUE(port.Open(pty.path()));
  EXPECT_TRUE(port.IsOpen());
  EXPECT_FALSE(port.Open(pty.path()));  // already open
  PosixSerialPort second;
  EXPECT_FALSE(second.Open(pty.path()));
  EXPECT_FALSE(second.IsOpen());
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  ASSERT_TRUE(second.Open(pty.path()));  // released for the next user
  second.Close();
  ASSERT_TRUE(port.Open(pty.path()));  // and again by the first
}

// The terminal's own exclusive flag keeps out programs that take no lock; it must be gone once
// the port is closed, even while someone else still has the terminal open.
TEST_F(CommTest, ExclusiveFlagIsClearedAtClose) {
  ASSERT_TRUE(port.Open(pty.path()));
  // Without privileges this open fails; with them it succeeds and can read the flag.
  const int other = open(pty.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (other < 0) {
    EXPECT_EQ(errno, EBUSY);
  } else {
    int exclusive = 0;
    ASSERT_EQ(ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    port.Close();
    ASSERT_EQ(ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    close(other);
  }
  port.Close();
  const int fd = open(pty.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  int exclusive = 1;
  ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  close(fd);
}

TEST_F(CommTest, RefusesWhatIsNotATerminal) {
  test::TempDir dir;
  const auto file = dir.path() / "not-a-port";
  test::WriteFile(file, "x");
  EXPECT_FALSE(port.Open(file.string()));
  EXPECT_FALSE(port.Open((dir.path() / "missing").string()));
  EXPECT_FALSE(port.IsOpen());
}

TEST_F(CommTest, LineIs115200EightNoneOneRaw) {
  ASSERT_TRUE(port.Open(pty.path()));
  termios tio{};
  ASSERT_EQ(tcgetattr(pty.master(), &tio), 0);  // the master reports the terminal's settings
  EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B115200));
  EXPECT_EQ(cfgetispeed(&tio), static_cast<speed_t>(B115200));
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_NE(tio.c_cflag & CREAD, 0u);
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(tio.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | INPCK), 0u);
  EXPECT_EQ(tio.c_oflag & OPOST, 0u);
}

TEST_F(CommTest, EveryByteValuePassesUntouchedBothWays) {
  ASSERT_TRUE(port.Open(pty.path()));
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  for (std::size_t at = 0; at < all.size(); at += 64) {
    const std::vector<std::uint8_t> chunk(all.begin() + at, all.begin() + at + 64);
    EXPECT_EQ(port.Write(chunk.data(), chunk.size()), 64u);
    EXPECT_EQ(pty.Receive(64), chunk);
    Arrive(chunk);
    std::array<std::uint8_t, 64> in{};
    EXPECT_EQ(port.Read(in.data(), in.size()), 64u);
    EXPECT_TRUE(std::equal(in.begin(), in.end(), chunk.begin()));
  }
}

TEST_F(CommTest, ReadReturnsWhatArrivedWhenTheTimeOutsEnd) {
  ASSERT_TRUE(port.Open(pty.path()));
  std::array<std::uint8_t, 16> in{};
  EXPECT_EQ(port.Read(in.data(), 3), 0u);  // silence
  Arrive({0x11, 0x22, 0x33});
  EXPECT_EQ(port.Read(in.data(), 10), 3u);  // fewer than asked
  EXPECT_EQ(in[0], 0x11);
  EXPECT_EQ(in[2], 0x33);
  Arrive({0x44, 0x55});
  EXPECT_EQ(port.Read(in.data(), 1), 1u);  // the rest waits for the next read
  EXPECT_EQ(port.Read(in.data(), 1), 1u);
  EXPECT_EQ(in[0], 0x55);
}

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A port call as the test saw it: what it moved, when, and the processor time its thread used.
struct PortCall {
  std::size_t count = 0;
  Clock::time_point start;
  Clock::time_point end;
  std::chrono::nanoseconds processor{};
};

PortCall Timed(const std::function<std::size_t()>& call) {
  PortCall timed;
  const auto processor = test::ThreadProcessorTime();
  timed.start = Clock::now();
  timed.count = call();
  timed.end = Clock::now();
  timed.processor = test::ThreadProcessorTime() - processor;
  return timed;
}

// The call on a thread of its own, under way when this returns, so that the test can act while
// it waits.
std::future<PortCall> InBackground(std::function<std::size_t()> call) {
  std::promise<void> begun;
  std::future<void> begunSeen = begun.get_future();
  auto result =
      std::async(std::launch::async, [call = std::move(call), begun = std::move(begun)]() mutable {
        begun.set_value();
        return Timed(call);
      });
  begunSeen.wait();
  return result;
}

// A port that waits sleeps in poll(): far less processor time than this in a wait of 100 ms
// or more, where one that keeps asking spends most of it. A busy machine lowers what a spinning
// port gets, never what a sleeping one uses.
constexpr auto kAwakeInAWait = milliseconds(20);
// How long after its call begins the test acts: a call that does not wait has returned by then
// on a machine that is not stalled. A stall only lets a faulty port pass; a sound one passes
// whenever the test acts.
constexpr auto kHeadStart = milliseconds(30);
// Attempts at a call that waits for the test's act, for when the machine stalled the test until
// the call's total time-out could have ended.
constexpr int kAttempts = 3;

// Runs attempt until it proves something, at most kAttempts times: an attempt sets stalled when
// the machine stalled the test so long that the call rightly missed the test's act. Its checks
// are its own; a test whose every attempt was stalled is skipped.
void RetryWhileStalled(const char* call, const std::function<void(bool& stalled)>& attempt) {
  for (int tried = 0; tried < kAttempts; ++tried) {
    bool stalled = false;
    attempt(stalled);
    if (!stalled || ::testing::Test::HasFailure()) return;
  }
  GTEST_SKIP() << "the machine stalled the test past every " << call << "'s time-out";
}

bool Readable(int fd, milliseconds wait) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, static_cast<int>(wait.count())) > 0 && (p.revents & POLLIN) != 0;
}

Clock::duration ReadTotalTimeOut(std::size_t count) {
  return PosixSerialPort::kReadTotalConstant +
         PosixSerialPort::kReadTotalPerByte * static_cast<std::int64_t>(count);
}

Clock::duration WriteTotalTimeOut(std::size_t count) {
  return PosixSerialPort::kWriteTotalConstant +
         PosixSerialPort::kWriteTotalPerByte * static_cast<std::int64_t>(count);
}

// The port's waits are measured from below only: a busy machine lengthens them.
TEST_F(CommTest, ReadOfSilenceWaitsItsTotalTimeOutAsleep) {
  ASSERT_TRUE(port.Open(pty.path()));
  std::vector<std::uint8_t> in(300);
  for (const std::size_t asked : {std::size_t{1}, in.size()}) {
    SCOPED_TRACE(asked);
    const PortCall read = Timed([&] { return port.Read(in.data(), asked); });
    EXPECT_EQ(read.count, 0u);
    EXPECT_GE(read.end - read.start, ReadTotalTimeOut(asked));
    EXPECT_LT(read.processor, kAwakeInAWait);
  }
}

TEST_F(CommTest, ReadAfterPartOfTheAnswerWaitsTheIntervalAsleep) {
  ASSERT_TRUE(port.Open(pty.path()));
  const std::vector<std::uint8_t> answer = {0x11, 0x22, 0x33};
  Arrive(answer);
  std::vector<std::uint8_t> in(2000);  // a total time-out of 2.1 s: the interval ends it first
  const PortCall read = Timed([&] { return port.Read(in.data(), in.size()); });
  ASSERT_EQ(read.count, answer.size());
  EXPECT_TRUE(std::equal(answer.begin(), answer.end(), in.begin()));
  EXPECT_GE(read.end - read.start, PosixSerialPort::kReadInterval);
  EXPECT_LT(read.processor, kAwakeInAWait);
}

// Bytes that come while a read waits are that read's. The test knows the latest time they were
// waiting on the port's terminal; when that is past the read's total time-out, the machine
// stalled the test, the read rightly missed them and the attempt proves nothing.
TEST_F(CommTest, ReadTakesBytesThatComeWhileItWaits) {
  ASSERT_TRUE(port.Open(pty.path()));
  const std::vector<std::uint8_t> answer = {0x06, 0xBB, 0x0A};
  std::vector<std::uint8_t> in(10000);  // a total time-out of 10.1 s
  RetryWhileStalled("read", [&](bool& stalled) {
    std::future<PortCall> reading = InBackground([&] { return port.Read(in.data(), in.size()); });
    std::this_thread::sleep_for(kHeadStart);
    const Clock::time_point sent = Clock::now();
    pty.Send(answer);
    std::optional<Clock::time_point> waiting;  // the bytes were waiting by then
    while (!waiting && reading.wait_for(milliseconds(0)) != std::future_status::ready) {
      if (Readable(port.Descriptor(), milliseconds(5))) waiting = Clock::now();
    }
    const PortCall read = reading.get();
    if (read.count != answer.size() && !waiting) {
      ASSERT_TRUE(Readable(port.Descriptor(), milliseconds(60000))) << "the bytes never came";
      waiting = Clock::now();
    }
    if (read.count != answer.size() && *waiting >= read.start + ReadTotalTimeOut(in.size())) {
      port.DiscardInput();
      stalled = true;
      return;
    }
    ASSERT_EQ(read.count, answer.size());
    EXPECT_TRUE(std::equal(answer.begin(), answer.end(), in.begin()));
    EXPECT_GE(read.end - sent, PosixSerialPort::kReadInterval) << "the interval after them";
    EXPECT_LT(read.processor, kAwakeInAWait);
  });
}

// Once bytes came, the read waits its interval for more and no longer: bytes that come twenty
// intervals after the last, well inside the read's total time-out, are the next read's. The test
// knows the latest time the read took the first bytes and sends the later ones twenty intervals
// after it, unless the read has ended by then: a port that ignores its interval takes them, a
// sound one has ended or ends as soon as the machine lets it run. When the test itself was
// stalled past the read's total time-out, the read rightly ended without them and the attempt
// proves nothing.
TEST_F(CommTest, ReadEndsAnIntervalAfterTheLastByte) {
  ASSERT_TRUE(port.Open(pty.path()));
  const std::vector<std::uint8_t> first = {0x06, 0x11, 0x22};
  const std::vector<std::uint8_t> later = {0x33, 0x44};
  constexpr auto kGap = 20 * PosixSerialPort::kReadInterval;
  std::vector<std::uint8_t> in(10000);  // a total time-out of 10.1 s
  RetryWhileStalled("read", [&](bool& stalled) {
    ASSERT_NO_FATAL_FAILURE(Arrive(first));
    std::future<PortCall> reading = InBackground([&] { return port.Read(in.data(), in.size()); });
    // No earlier than the read took them: none wait on the port's side.
    const std::optional<Clock::time_point> taken =
        WhenWaiting(port.Descriptor(), [](std::size_t waiting) { return waiting == 0; });
    ASSERT_TRUE(taken) << "the read never took the first bytes";
    std::optional<Clock::time_point> sent;
    if (reading.wait_until(*taken + kGap) != std::future_status::ready) {
      sent = Clock::now();
      pty.Send(later);
    }
    const PortCall read = reading.get();
    if (!sent) {  // the read ended before the later bytes were sent
      EXPECT_EQ(read.count, first.size());
      EXPECT_TRUE(std::equal(first.begin(), first.end(), in.begin()));
      return;
    }
    ASSERT_EQ(read.count, first.size())
        << "it took bytes that came "
        << std::chrono::duration_cast<milliseconds>(*sent - *taken).count()
        << " ms after the last one";
    EXPECT_TRUE(std::equal(first.begin(), first.end(), in.begin()));
    ASSERT_TRUE(WaitUntilWaiting(port.Descriptor(), later.size())) << "the later bytes never came";
    if (*sent >= read.start + ReadTotalTimeOut(in.size())) {
      port.DiscardInput();
      stalled = true;
      return;
    }
    ASSERT_EQ(port.Read(in.data(), later.size()), later.size()) << "they are the next read's";
    EXPECT_TRUE(std::equal(later.begin(), later.end(), in.begin()));
  });
}

// A terminal that stopped taking output keeps the port's write waiting.
TEST_F(CommTest, WriteThatCannotGoOutWaitsItsTotalTimeOutAsleep) {
  ASSERT_TRUE(port.Open(pty.path()));
  ASSERT_EQ(tcflow(port.Descriptor(), TCOOFF), 0);
  const std::vector<std::uint8_t> out = {1, 2, 3, 4};
  for (const std::size_t count : {std::size_t{1}, out.size()}) {
    SCOPED_TRACE(count);
    const PortCall write = Timed([&] { return port.Write(out.data(), count); });
    EXPECT_EQ(write.count, 0u);
    EXPECT_GE(write.end - write.start, WriteTotalTimeOut(count));
    EXPECT_LT(write.processor, kAwakeInAWait);
  }
}

TEST_F(CommTest, WriteGoesOutOnceTheTerminalTakesItAgain) {
  ASSERT_TRUE(port.Open(pty.path()));
  const std::vector<std::uint8_t> out(50, 0x5A);  // a total time-out of 5.1 s
  RetryWhileStalled("write", [&](bool& stalled) {
    ASSERT_EQ(tcflow(port.Descriptor(), TCOOFF), 0);
    std::future<PortCall> writing =
        InBackground([&] { return port.Write(out.data(), out.size()); });
    std::this_thread::sleep_for(kHeadStart);
    ASSERT_EQ(tcflow(port.Descriptor(), TCOON), 0);
    const Clock::time_point restarted = Clock::now();
    const PortCall write = writing.get();
    if (write.count != out.size() && restarted >= write.start + WriteTotalTimeOut(out.size())) {
      stalled = true;  // the machine stalled the test past the write's time-out
      return;
    }
    EXPECT_EQ(write.count, out.size());
    EXPECT_EQ(pty.Receive(out.size()), out);
    EXPECT_LT(write.processor, kAwakeInAWait);
  });
}

TEST_F(CommTest, DiscardDropsPendingInput) {
  ASSERT_TRUE(port.Open(pty.path()));
  Arrive({1, 2, 3, 4, 5, 6});
  port.Discard();
  std::array<std::uint8_t, 8> in{};
  EXPECT_EQ(port.Read(in.data(), 5), 0u);
}

TEST_F(CommTest, DeviceErrorCountsAsNothingMoved) {
  ASSERT_TRUE(port.Open(pty.path()));
  pty.Send({1, 2, 3});
  pty.CloseMaster();  // the device goes away
  std::array<std::uint8_t, 8> in{};
  EXPECT_EQ(port.Read(in.data(), 8), 0u);
  EXPECT_EQ(port.Write(in.data(), 8), 0u);
}

TEST_F(CommTest, ClosedPortMovesNothing) {
  std::array<std::uint8_t, 4> bytes{};
  EXPECT_EQ(port.Write(bytes.data(), bytes.size()), 0u);
  EXPECT_EQ(port.Read(bytes.data(), bytes.size()), 0u);
}

class OneUsbPort : public PortInventory {
 public:
  explicit OneUsbPort(std::string path) : path_(std::move(path)) {}
  std::vector<TSerialPortInstance> ListSerialPorts() override {
    return {{path_, "pts", "USB\\VID_0403&PID_1011"}};
  }

 private:
  std::string path_;
};

TEST_F(CommTest, CommConnectsToThePagerTerminalAndReleasesIt) {
  ResetProgramState();
  OneUsbPort inventory(pty.path());
  TComm comm(port, inventory);
  State().CommPortPath = pty.path();
  ASSERT_EQ(comm.ConnectPort(1), kOk);
  const std::uint8_t hello[] = {0x6F, 0x70, 0, 0, 0};
  EXPECT_EQ(comm.WritePort(hello, 5), 5);
  EXPECT_EQ(pty.Receive(5), std::vector<std::uint8_t>(hello, hello + 5));
  EXPECT_EQ(comm.ConnectPort(1), kErrPortWasOpen);
  EXPECT_FALSE(comm.IsPortOpen());
  EXPECT_EQ(comm.ConnectPort(1), kOk);  // the port is free again
  EXPECT_EQ(comm.ConnectPort(0), kOk);
  PosixSerialPort other;
  EXPECT_TRUE(other.Open(pty.path()));
  EXPECT_EQ(comm.OpenPort(), kErrPortOpen);  // someone else holds it now
  ResetProgramState();
}

}  // namespace
}  // namespace k7
