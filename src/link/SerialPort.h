#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace k7 {

// A serial device as the link needs it: the program's is a POSIX terminal, tests use fakes.
// Reads and writes block for at most the device's time-outs and return the count moved; a
// device error counts as nothing moved.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens the device for this process alone, 115200 8N1 raw.
  // False when the device cannot be opened (also when it is open already).
  virtual bool Open(const std::string& path) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual std::size_t Write(const std::uint8_t* data, std::size_t count) = 0;
  virtual std::size_t Read(std::uint8_t* data, std::size_t count) = 0;
  // Drops what was received and not yet read, and what waits to be sent.
  virtual void Discard() = 0;
  // Drops only what was received and not yet read.
  virtual void DiscardInput() = 0;
};

}  // namespace k7
