// Writes a codeplug of a chosen pager kind as a pager of that kind holds it, for trying the
// program without a pager: a .cp file that File > Open takes and, on request, the 64 KB memory
// the simulated pager (tests/sim/pager_sim.py --image) starts from.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/SRecords.h"
#include "platform/AtomicFile.h"
#include "sample/SampleCodeplug.h"

namespace {

using k7::sample::PagerKind;

constexpr char kUsage[] =
    "usage: make_codeplug [--help] [--image IMAGE] KIND FILE\n"
    "\n"
    "Writes a codeplug of a pager kind to FILE (a .cp file the program opens).\n"
    "\n"
    "arguments:\n"
    "  KIND           Basic, DualFrequency, Gsm or VivudEviv\n"
    "  FILE           the .cp file to write\n"
    "  --image IMAGE  also write the pager's 64 KB memory to IMAGE, for\n"
    "                 tests/sim/pager_sim.py --image IMAGE\n";

struct Request {
  PagerKind kind;
  std::string file;
  std::optional<std::string> image;
};

std::optional<PagerKind> KindNamed(std::string_view name) {
  for (const PagerKind kind : k7::sample::kAllPagerKinds) {
    if (name == k7::sample::KindName(kind)) return kind;
  }
  return std::nullopt;
}

// The request, or nothing when the arguments do not make one.
std::optional<Request> ParseArguments(int argc, char** argv) {
  std::optional<std::string> image;
  std::vector<std::string_view> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--image" && i + 1 < argc && !image) {
      image = argv[++i];
    } else if (arg.starts_with("-")) {
      return std::nullopt;
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.size() != 2) return std::nullopt;
  const std::optional<PagerKind> kind = KindNamed(operands[0]);
  if (!kind) return std::nullopt;
  return Request{*kind, std::string(operands[1]), image};
}

bool Write(const std::string& file, std::string_view bytes) {
  if (k7::WriteFileAtomically(file, bytes)) return true;
  std::fprintf(stderr, "make_codeplug: cannot write %s\n", file.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const std::optional<Request> request = ParseArguments(argc, argv);
  if (!request) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const k7::ImageBytes image = k7::sample::SampleImage(request->kind);
  if (!Write(request->file, k7::WriteCodeplugRecords(image))) return 1;
  if (request->image &&
      !Write(*request->image,
             std::string_view(reinterpret_cast<const char*>(image.data()), image.size()))) {
    return 1;
  }
  return 0;
}
