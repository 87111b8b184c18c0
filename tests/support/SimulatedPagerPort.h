#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/PosixSerialPort.h"

namespace k7::test {

// The program's own port on a simulated pager's terminal, with the simulator's speed taken out
// of the test: before every read, and before what is waiting is dropped, it waits until the
// simulator has taken in everything written to it and every byte of its answers is waiting on
// the terminal. The port's own time-outs then meet just what a pager that answers at once
// sends, however busy the machine. On a terminal without a simulator it is the plain port.
class SimulatedPagerPort : public PosixSerialPort {
 public:
  bool Open(const std::string& path) override;
  void Close() override;
  std::size_t Write(const std::uint8_t* data, std::size_t count) override;
  std::size_t Read(std::uint8_t* data, std::size_t count) override;
  void Discard() override;
  void DiscardInput() override;

  // The processor time the calling threads spent in the waits for the simulator (reading its
  // progress lines, polling the terminal): test machinery that a measurement of the program
  // leaves out.
  std::chrono::nanoseconds SimulatorWaitCpu() const { return simulatorWaitCpu_; }

 private:
  // Waits for the simulator as above; the bytes waiting to be read.
  std::size_t Settle();
  std::size_t Waiting() const;
  // Drops what is waiting, counted as taken.
  void DropWaiting();

  std::string path_;
  std::uint64_t simulator_ = 0;  // the serial of the simulator the counts are for
  std::uint64_t written_ = 0;    // bytes written to it
  std::uint64_t taken_ = 0;      // bytes of its answers read or dropped
  std::chrono::nanoseconds simulatorWaitCpu_{0};
};

}  // namespace k7::test
