#pragma once

#include <chrono>

#include "link/SerialPort.h"

namespace k7 {

// A terminal device through termios and poll(). Time-outs: a read of n bytes returns after at
// most 100 + n ms, or earlier when 100 ms pass after a received byte; a write of n bytes gives
// up after 100 + 100 n ms.
class PosixSerialPort : public SerialPort {
 public:
  static constexpr std::chrono::milliseconds kReadInterval{100};
  static constexpr std::chrono::milliseconds kReadTotalConstant{100};
  static constexpr std::chrono::milliseconds kReadTotalPerByte{1};
  static constexpr std::chrono::milliseconds kWriteTotalConstant{100};
  static constexpr std::chrono::milliseconds kWriteTotalPerByte{100};

  PosixSerialPort() = default;
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;
  ~PosixSerialPort() override;

  bool Open(const std::string& path) override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  std::size_t Write(const std::uint8_t* data, std::size_t count) override;
  std::size_t Read(std::uint8_t* data, std::size_t count) override;
  void Discard() override;
  void DiscardInput() override;

 protected:
  // The open terminal's descriptor; -1 when closed.
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace k7
