#pragma once

#include <cstdint>

namespace k7 {

// Every wait of the pager protocol, in milliseconds. The program uses the configured values;
// tests may shorten them.
struct LinkTimings {
  std::uint32_t readHeaderDelayMs = 15;   // after every 'r' header, before reading
  std::uint32_t writeBlockDelayMs = 20;   // after the data of every 'w' header; before 'p', 'c'
  std::uint32_t ackDelayMs = 3;           // before reading an upload acknowledge
  std::uint32_t openCommandDelayMs = 5;   // after the open command
  std::uint32_t passwordDelayMs = 800;    // after a stored password was sent
  std::uint32_t storeDelayPerKbMs = 150;  // per started KB of an upload, before its 0x0A
  std::uint32_t exchangeGapMs = 2000;     // between the exchanges of one operation

  // The program's waits: the configured ones from the program state, the fixed ones as above.
  static LinkTimings Configured();
};

}  // namespace k7
