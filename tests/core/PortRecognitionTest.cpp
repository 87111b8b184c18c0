/*
 * Checks serial-port recognition and connection against in-memory doubles. FixedInventory hands
 * out a fixed port list and counts how often it is listed, RecordingPort records opened paths and
 * discards, and MemorySettings holds one stored port path. EnumerateSerialPorts refreshes
 * State().SerialPortList from the inventory, and CheckPagerPort then walks the instances against
 * State().CommPortPath, recording what it examined. TComm::ConnectPort ties enumeration,
 * recognition and the port together. Because all of this runs through the global program state,
 * the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/ErrorCodes.h"
#include "common/ProgramState.h"
#include "link/Comm.h"
#include "link/PortRecognition.h"
#include "link/PortSettings.h"

namespace k7 {
namespace {

// Returns the same ports on every call; listed lets a test check how many times enumeration
// actually ran.
class FixedInventory : public PortInventory {
 public:
  std::vector<TSerialPortInstance> ListSerialPorts() override {
    ++listed;
    return ports;
  }
  std::vector<TSerialPortInstance> ports;
  int listed = 0;
};

// Records what the port was opened with; can be told to refuse.
class RecordingPort : public SerialPort {
 public:
  // A refused or second Open records nothing, so openedPaths holds only the paths of successful
  // opens.
  bool Open(const std::string& path) override {
    if (open_ || refuse) return false;
    openedPaths.push_back(path);
    open_ = true;
    return true;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  // Write accepts every byte and Read never yields any, so byte counts seen through TComm come
  // from TComm's own checks.
  std::size_t Write(const std::uint8_t*, std::size_t count) override { return count; }
  std::size_t Read(std::uint8_t*, std::size_t) override { return 0; }
  // Only Discard is counted; the tests use the count to see whether pending I/O was dropped after
  // a successful open.
  void Discard() override { ++discards; }
  void DiscardInput() override {}

  bool refuse = false;
  int discards = 0;
  std::vector<std::string> openedPaths;

 private:
  bool open_ = false;
};

// Every write is logged, even when writable is false and the value stays unchanged, so a test can
// see an attempted write that did not stick.
class MemorySettings : public PortSettings {
 public:
  std::optional<std::string> ReadCommPort() override { return value; }
  void WriteCommPort(std::string_view path) override {
    if (writable) value = std::string(path);
    writes.emplace_back(path);
  }
  std::optional<std::string> value;
  bool writable = true;
  std::vector<std::string> writes;
};

class PortRecognitionTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps CommPortPath, the port list and the recorded device ids from
  // leaking between tests.
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }
};

TEST_F(PortRecognitionTest, PortPathPrefixesOnlyLongWindowsStyleNames) {
  EXPECT_EQ(CommPathForPortName("COM1"), "COM1");
  EXPECT_EQ(CommPathForPortName("COM9"), "COM9");
  EXPECT_EQ(CommPathForPortName("COM10"), "\\\\.\\COM10");
  EXPECT_EQ(CommPathForPortName("/dev/ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(CommPathForPortName("/dev/ttyACM12"), "/dev/ttyACM12");
  EXPECT_EQ(CommPathForPortName(""), "");
}

// Vendor and product are each printed as four upper-case hex digits, zero-padded, e.g. 0xabcd and
// 0x00ef give VID_ABCD and PID_00EF.
TEST_F(PortRecognitionTest, UsbPnpDeviceIdIsUpperCaseFourDigitHex) {
  EXPECT_EQ(UsbPnpDeviceId(0x0403, 0x1011), "USB\\VID_0403&PID_1011");
  EXPECT_EQ(UsbPnpDeviceId(0xabcd, 0x00ef), "USB\\VID_ABCD&PID_00EF");
  EXPECT_EQ(UsbPnpDeviceId(0, 0), "USB\\VID_0000&PID_0000");
}

// From the cases: the configured path must equal an instance path exactly, including case; the
// first equal instance alone decides; its identifier is accepted when it contains the
// case-sensitive tag PID_1011, so PID_10119 also passes while PID_10 and PID_6001 do not; and a
// COM10 instance matches only the prefixed path \\.\COM10.
TEST_F(PortRecognitionTest, CheckPagerPortCases) {
  struct Case {
    const char* name;
    std::string commPortPath;
    std::vector<TSerialPortInstance> ports;
    int expected;
    // The identifier expected in State().PagerPnpDeviceId afterwards; it stays empty when no
    // instance path equals the configured one.
    std::string pnpSeen;
  };
  const std::string pager = "USB\\VID_0403&PID_1011\\5&2A";
  const std::vector<Case> cases = {
      {"pager device", "/dev/ttyUSB0", {{"/dev/ttyUSB0", "ttyUSB0", pager}}, kOk, pager},
      {"no PID_ in the identifier",
       "/dev/ttyUSB0",
       {{"/dev/ttyUSB0", "ttyUSB0", "ACPI\\PNP0501\\1"}},
       kErrNotPagerPort,
       "ACPI\\PNP0501\\1"},
      {"no identifier at all", "/dev/ttyS0", {{"/dev/ttyS0", "ttyS0", ""}}, kErrNotPagerPort, ""},
      {"PID_1011 followed by more digits",
       "/dev/ttyUSB0",
       {{"/dev/ttyUSB0", "ttyUSB0", "USB\\VID_0403&PID_10119"}},
       kOk,
       "USB\\VID_0403&PID_10119"},
      {"another product",
       "/dev/ttyUSB0",
       {{"/dev/ttyUSB0", "ttyUSB0", "USB\\VID_0403&PID_6001"}},
       kErrNotPagerPort,
       "USB\\VID_0403&PID_6001"},
      {"cut-off product",
       "/dev/ttyUSB0",
       {{"/dev/ttyUSB0", "ttyUSB0", "USB\\PID_10"}},
       kErrNotPagerPort,
       "USB\\PID_10"},
      {"tag is case-sensitive",
       "/dev/ttyUSB0",
       {{"/dev/ttyUSB0", "ttyUSB0", "usb\\vid_0403&pid_1011"}},
       kErrNotPagerPort,
       "usb\\vid_0403&pid_1011"},
      {"device path is case-sensitive",
       "/dev/ttyusb0",
       {{"/dev/ttyUSB0", "ttyUSB0", pager}},
       kErrNotPagerPort,
       ""},
      {"configured port not present",
       "/dev/ttyUSB1",
       {{"/dev/ttyUSB0", "ttyUSB0", pager}},
       kErrNotPagerPort,
       ""},
      {"no ports", "/dev/ttyUSB0", {}, kErrNotPagerPort, ""},
      {"first match decides",
       "/dev/ttyUSB0",
       {{"/dev/ttyS0", "ttyS0", pager},
        {"/dev/ttyUSB0", "ttyUSB0", "USB\\VID_0403&PID_6001"},
        {"/dev/ttyUSB0", "ttyUSB0", pager}},
       kErrNotPagerPort,
       "USB\\VID_0403&PID_6001"},
      {"long Windows name with the device prefix",
       "\\\\.\\COM10",
       {{"COM10", "COM10", pager}},
       kOk,
       pager},
      {"long Windows name without the prefix",
       "COM10",
       {{"COM10", "COM10", pager}},
       kErrNotPagerPort,
       ""},
      {"short Windows name", "COM3", {{"COM3", "COM3", pager}}, kOk, pager},
  };
  for (const auto& c : cases) {
    // The fixture resets only per test, so each table case resets here to start without the
    // previous case's ids.
    ResetProgramState();
    FixedInventory inventory;
    inventory.ports = c.ports;
    State().CommPortPath = c.commPortPath;
    // Enumeration has to come first: it fills SerialPortList, and that list's length bounds how
    // many instances CheckPagerPort examines.
    const auto instances = EnumerateSerialPorts(inventory);
    EXPECT_EQ(CheckPagerPort(instances), c.expected) << c.name;
    EXPECT_EQ(State().PagerPnpDeviceId, c.pnpSeen) << c.name;
  }
}

// The stale entry is replaced rather than appended to, so the list holds exactly the two names now
// listed.
TEST_F(PortRecognitionTest, EnumerationListsTheNamesAnew) {
  FixedInventory inventory;
  inventory.ports = {{"/dev/ttyS0", "ttyS0", ""}, {"/dev/ttyUSB0", "ttyUSB0", ""}};
  State().SerialPortList = {"stale"};
  const auto instances = EnumerateSerialPorts(inventory);
  EXPECT_EQ(instances.size(), 2u);
  EXPECT_EQ(State().SerialPortList, (std::vector<std::string>{"ttyS0", "ttyUSB0"}));
}

TEST_F(PortRecognitionTest, WalkStopsAtTheListedCount) {
  // Instances beyond the count of listed names are never examined.
  const std::vector<TSerialPortInstance> instances = {
      {"/dev/ttyS0", "ttyS0", ""}, {"/dev/ttyUSB0", "ttyUSB0", "USB\\VID_0403&PID_1011"}};
  State().CommPortPath = "/dev/ttyUSB0";
  State().SerialPortList = {"ttyS0"};
  EXPECT_EQ(CheckPagerPort(instances), kErrNotPagerPort);
  // EnumPortDeviceId holds the last instance examined; with one listed name the walk stops at
  // /dev/ttyS0 and never reaches the pager.
  EXPECT_EQ(State().EnumPortDeviceId, "/dev/ttyS0");
  State().SerialPortList = {"ttyS0", "ttyUSB0"};
  EXPECT_EQ(CheckPagerPort(instances), kOk);
  EXPECT_EQ(State().EnumPortDeviceId, "/dev/ttyUSB0");
}

// The pager sits at /dev/ttyUSB3 and a plain port at /dev/ttyS0, so each test picks the outcome by
// setting CommPortPath.
class ConnectPortTest : public PortRecognitionTest {
 protected:
  void SetUp() override {
    PortRecognitionTest::SetUp();
    inventory.ports = {{"/dev/ttyUSB3", "ttyUSB3", "USB\\VID_0403&PID_1011"},
                       {"/dev/ttyS0", "ttyS0", ""}};
  }
  FixedInventory inventory;
  RecordingPort port;
};

// The constructor overwrites whatever path was set before, setting both the path and the name to
// /dev/ttyUSB0.
TEST_F(ConnectPortTest, ConstructorSetsTheDefaultPort) {
  State().CommPortPath = "/dev/other";
  TComm comm(port, inventory);
  EXPECT_EQ(State().CommPortPath, "/dev/ttyUSB0");
  EXPECT_EQ(State().CommPortName, "/dev/ttyUSB0");
}

TEST_F(ConnectPortTest, ConnectOpensTheRecognisedPortAndDisconnectCloses) {
  TComm comm(port, inventory);
  // Set after construction, because the constructor overwrites CommPortPath with its default.
  State().CommPortPath = "/dev/ttyUSB3";
  EXPECT_EQ(comm.ConnectPort(1), kOk);
  EXPECT_TRUE(comm.IsPortOpen());
  EXPECT_EQ(port.openedPaths, std::vector<std::string>{"/dev/ttyUSB3"});
  EXPECT_EQ(port.discards, 1);  // pending I/O of the device is dropped at open
  EXPECT_EQ(comm.ConnectPort(0), kOk);
  EXPECT_FALSE(comm.IsPortOpen());
  EXPECT_EQ(comm.ConnectPort(0), kOk);  // closing a closed port is fine
  EXPECT_EQ(comm.ConnectPort(1), kOk);  // and it opens again
  // Two opens happened, so two listings: closing does not enumerate the ports.
  EXPECT_EQ(inventory.listed, 2);       // the ports are listed anew on every connect
}

// A second connect while open reports kErrPortWasOpen and leaves the port closed; Open is not
// called again, so only one path is recorded.
TEST_F(ConnectPortTest, ConnectTwiceClosesAndFails) {
  TComm comm(port, inventory);
  State().CommPortPath = "/dev/ttyUSB3";
  ASSERT_EQ(comm.ConnectPort(1), kOk);
  EXPECT_EQ(comm.ConnectPort(1), kErrPortWasOpen);
  EXPECT_FALSE(comm.IsPortOpen());
  EXPECT_EQ(port.openedPaths.size(), 1u);
}

// The plain port fails recognition, so Open is never attempted.
TEST_F(ConnectPortTest, UnrecognisedPortIsNotOpened) {
  TComm comm(port, inventory);
  State().CommPortPath = "/dev/ttyS0";
  EXPECT_EQ(comm.ConnectPort(1), kErrNotPagerPort);
  EXPECT_FALSE(comm.IsPortOpen());
  EXPECT_TRUE(port.openedPaths.empty());
}

// With Open refused the result is kErrPortOpen, and no discard happens because it follows only a
// successful open.
TEST_F(ConnectPortTest, RefusedOpenGivesPortError) {
  TComm comm(port, inventory);
  State().CommPortPath = "/dev/ttyUSB3";
  port.refuse = true;
  EXPECT_EQ(comm.ConnectPort(1), kErrPortOpen);
  EXPECT_FALSE(comm.IsPortOpen());
  EXPECT_EQ(port.discards, 0);
}

// The double would report all four bytes written, so the 0 from WritePort shows that a closed port
// stops the transfer inside TComm.
TEST_F(ConnectPortTest, ClosedPortMovesNothing) {
  TComm comm(port, inventory);
  std::uint8_t bytes[4] = {1, 2, 3, 4};
  EXPECT_EQ(comm.WritePort(bytes, 4), 0);
  EXPECT_EQ(comm.ReadPort(bytes, 4), 0);
}

// A stored value is taken without a write back. A missing value triggers a write of /dev/ttyUSB0,
// and the last case shows that the path changes only when the settings then hold that value.
TEST_F(PortRecognitionTest, StoredPortSetting) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool writable;
    std::string expectedPath;
    std::vector<std::string> expectedWrites;
  };
  const std::vector<Case> cases = {
      {"stored value is taken", "/dev/ttyACM0", true, "/dev/ttyACM0", {}},
      {"stored short name is taken", "COM4", true, "COM4", {}},
      {"missing value is stored as the default",
       std::nullopt,
       true,
       "/dev/ttyUSB0",
       {"/dev/ttyUSB0"}},
      {"unwritable settings keep the port chosen at start",
       std::nullopt,
       false,
       "/dev/start",
       {"/dev/ttyUSB0"}},
  };
  for (const auto& c : cases) {
    MemorySettings settings;
    settings.value = c.stored;
    settings.writable = c.writable;
    // This marks the path chosen at start; this loop has no per-case reset, so it is set for every
    // case.
    State().CommPortPath = "/dev/start";
    ReadCommPortSetting(settings);
    EXPECT_EQ(State().CommPortPath, c.expectedPath) << c.name;
    EXPECT_EQ(settings.writes, c.expectedWrites) << c.name;
  }
}

}  // namespace
}  // namespace k7
