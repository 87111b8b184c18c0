// Writes a codeplug of a chosen pager kind as a pager of that kind holds it, for trying the
// program without a pager: a .cp file that File > Open takes and, on request, the 64 KB memory
// the simulated pager (tests/sim/pager_sim.py --image) starts from.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "codeplug/SRecords.h"
#include "platform/AtomicFile.h"
#include "sample/SampleCodeplug.h"

namespace {

using k7::sample::PagerKind;

constexpr char kUsageLine[] = "usage: make_codeplug [-h] [--image IMAGE] KIND FILE\n";

constexpr char kHelp[] =
    "\n"
    "Writes a codeplug of a pager kind to FILE (a .cp file the program opens).\n"
    "\n"
    "arguments:\n"
    "  KIND           Basic, DualFrequency, Gsm or VivudEviv\n"
    "  FILE           the .cp file to write\n"
    "  -h, --help     show this help and write nothing\n"
    "  --image IMAGE  also write the pager's 64 KB memory to IMAGE, for\n"
    "                 tests/sim/pager_sim.py --image IMAGE\n"
    "\n"
    "Both files are written in full before either replaces what was there, so a\n"
    "file that cannot be written leaves both as they were. IMAGE is put in place\n"
    "first: should FILE then fail to replace its old file, IMAGE stays replaced.\n";

struct Request {
  PagerKind kind;
  std::string file;
  std::optional<std::string> image;
};
struct HelpWanted {};
// What was wrong with the arguments.
struct Mistake {
  std::string what;
};
using Arguments = std::variant<Request, HelpWanted, Mistake>;

std::optional<PagerKind> KindNamed(std::string_view name) {
  for (const PagerKind kind : k7::sample::kAllPagerKinds) {
    if (name == k7::sample::KindName(kind)) return kind;
  }
  return std::nullopt;
}

std::string KindNames() {
  std::string names;
  for (const PagerKind kind : k7::sample::kAllPagerKinds) {
    names += (names.empty() ? "" : ", ") + std::string(k7::sample::KindName(kind));
  }
  return names;
}

Arguments ParseArguments(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (const std::string_view arg : args) {
    if (arg == "-h" || arg == "--help") return HelpWanted{};
  }
  std::optional<std::string> image;
  std::vector<std::string_view> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--image") {
      if (image) return Mistake{"--image given twice"};
      if (i + 1 == args.size() || args[i + 1].starts_with("-")) {
        return Mistake{"--image needs a file"};
      }
      image = args[++i];
    } else if (arg.starts_with("-")) {
      return Mistake{"unknown option " + std::string(arg)};
    } else {
      operands.push_back(arg);
    }
  }
  const std::optional<PagerKind> kind = operands.empty() ? std::nullopt : KindNamed(operands[0]);
  // "--image Gsm x.cp": the image's file was forgotten and the kind taken in its place.
  if (!kind && image && KindNamed(*image)) {
    return Mistake{"--image took the kind '" + *image +
                   "' as its file name; give the image file after --image"};
  }
  if (operands.empty()) return Mistake{"KIND and FILE are missing"};
  if (!kind) {
    return Mistake{"unknown kind '" + std::string(operands[0]) + "' (kinds: " + KindNames() + ")"};
  }
  if (operands.size() == 1) return Mistake{"FILE is missing"};
  if (operands.size() > 2) return Mistake{"unexpected argument " + std::string(operands[2])};
  return Request{*kind, std::string(operands[1]), image};
}

// Says why a file cannot be written, when it cannot.
bool Refused(const k7::PreparedFile& prepared, const std::string& name) {
  if (prepared.Error() == 0) return false;
  std::fprintf(stderr, "make_codeplug: cannot write %s: %s\n", name.c_str(),
               std::strerror(prepared.Error()));
  return true;
}

// Puts a prepared file in place, or says why not.
bool Committed(k7::PreparedFile& prepared, const std::string& name) {
  if (prepared.Commit()) return true;
  Refused(prepared, name);
  return false;
}

// Writes the codeplug and, when asked for, the pager's memory: both files are prepared in full
// before either replaces what was there, so that a file that cannot be written leaves both as
// they were. The two replacements are two renames: when the codeplug's fails after the memory's
// succeeded, the memory stays replaced.
int Write(const Request& request) {
  const k7::ImageBytes image = k7::sample::SampleImage(request.kind);
  k7::PreparedFile file(request.file, k7::WriteCodeplugRecords(image));
  std::optional<k7::PreparedFile> memory;
  if (request.image) {
    memory.emplace(*request.image,
                   std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
  }
  // Each file that cannot be written is named, not only the first.
  const bool fileRefused = Refused(file, request.file);
  if ((memory && Refused(*memory, *request.image)) || fileRefused) return 1;
  if (memory && !Committed(*memory, *request.image)) return 1;
  return Committed(file, request.file) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = ParseArguments(argc, argv);
  if (std::holds_alternative<HelpWanted>(arguments)) {
    std::fputs(kUsageLine, stdout);
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (const auto* mistake = std::get_if<Mistake>(&arguments)) {
    std::fprintf(stderr, "make_codeplug: %s\n%stry make_codeplug --help\n", mistake->what.c_str(),
                 kUsageLine);
    return 2;
  }
  return Write(std::get<Request>(arguments));
}
