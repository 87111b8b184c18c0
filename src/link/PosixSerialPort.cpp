#include "link/PosixSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace k7 {
namespace {

using PortClock = std::chrono::steady_clock;

// Line settings: 115200 baud, 8 data bits, no parity, one stop bit, every byte passed through
// untouched in both directions; the driver's other settings stay.
void ConfigureLine(int fd) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return;
  tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF | IXANY | INPCK);
  tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CREAD | CLOCAL;
  // Time-outs are ours (poll), so a read returns whatever is there.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, B115200);
  cfsetospeed(&tio, B115200);
  tcsetattr(fd, TCSANOW, &tio);
}

// Whole milliseconds until the deadline, rounded up so poll() never wakes early and spins.
int MsUntil(PortClock::time_point deadline) {
  const auto left = deadline - PortClock::now();
  if (left <= PortClock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

PosixSerialPort::~PosixSerialPort() { Close(); }

bool PosixSerialPort::Open(const std::string& path) {
  if (IsOpen()) return false;
  // Non-blocking so that a line without carrier cannot hold the open; poll() does the waiting.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  termios probe{};
  // The lock keeps out every other user, root included; TIOCEXCL also keeps out programs that
  // do not lock.
  if (tcgetattr(fd, &probe) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  ioctl(fd, TIOCEXCL);
  fd_ = fd;
  ConfigureLine(fd_);
  return true;
}

void PosixSerialPort::Close() {
  if (!IsOpen()) return;
  // The exclusive flag belongs to the terminal, not to our descriptor: clear it so the next
  // open, by anyone, succeeds.
  ioctl(fd_, TIOCNXCL);
  close(fd_);
  fd_ = -1;
}

std::size_t PosixSerialPort::Write(const std::uint8_t* data, std::size_t count) {
  if (!IsOpen() || count == 0) return 0;
  const auto deadline = PortClock::now() + kWriteTotalConstant +
                        kWriteTotalPerByte * static_cast<std::int64_t>(count);
  std::size_t sent = 0;
  while (sent < count) {
    const ssize_t n = write(fd_, data + sent, count - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return 0;
    pollfd p{fd_, POLLOUT, 0};
    const int ready = poll(&p, 1, MsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return 0;
    if (ready == 0) break;
  }
  return sent;
}

std::size_t PosixSerialPort::Read(std::uint8_t* data, std::size_t count) {
  if (!IsOpen() || count == 0) return 0;
  const auto totalDeadline =
      PortClock::now() + kReadTotalConstant + kReadTotalPerByte * static_cast<std::int64_t>(count);
  std::size_t got = 0;
  PortClock::time_point lastByte{};
  while (got < count) {
    // The interval time-out runs only once a byte has arrived.
    const auto deadline =
        got > 0 ? std::min(totalDeadline, lastByte + kReadInterval) : totalDeadline;
    const int waitMs = MsUntil(deadline);
    if (waitMs == 0) break;
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, waitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return 0;
    if (ready == 0) continue;
    if ((p.revents & POLLIN) == 0) return 0;  // hang-up or error without data
    const ssize_t n = read(fd_, data + got, count - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
      lastByte = PortClock::now();
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    return 0;  // end of file or a device error
  }
  return got;
}

void PosixSerialPort::Discard() {
  if (IsOpen()) tcflush(fd_, TCIOFLUSH);
}

void PosixSerialPort::DiscardInput() {
  if (IsOpen()) tcflush(fd_, TCIFLUSH);
}

}  // namespace k7
