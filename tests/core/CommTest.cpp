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
#include <string>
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

class CommTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pty.ok()); }
  PseudoTerminal pty;
  PosixSerialPort port;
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
    pty.Send(chunk);
    std::array<std::uint8_t, 64> in{};
    EXPECT_EQ(port.Read(in.data(), in.size()), 64u);
    EXPECT_TRUE(std::equal(in.begin(), in.end(), chunk.begin()));
  }
}

TEST_F(CommTest, ReadReturnsWhatArrivedWhenTheTimeOutsEnd) {
  ASSERT_TRUE(port.Open(pty.path()));
  std::array<std::uint8_t, 16> in{};
  EXPECT_EQ(port.Read(in.data(), 3), 0u);  // silence
  pty.Send({0x11, 0x22, 0x33});
  EXPECT_EQ(port.Read(in.data(), 10), 3u);  // fewer than asked
  EXPECT_EQ(in[0], 0x11);
  EXPECT_EQ(in[2], 0x33);
  pty.Send({0x44, 0x55});
  EXPECT_EQ(port.Read(in.data(), 1), 1u);  // the rest waits for the next read
  EXPECT_EQ(port.Read(in.data(), 1), 1u);
  EXPECT_EQ(in[0], 0x55);
}

TEST_F(CommTest, DiscardDropsPendingInput) {
  ASSERT_TRUE(port.Open(pty.path()));
  pty.Send({1, 2, 3, 4, 5, 6});
  std::array<std::uint8_t, 8> in{};
  ASSERT_EQ(port.Read(in.data(), 1), 1u);  // the bytes have reached the terminal
  port.Discard();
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
