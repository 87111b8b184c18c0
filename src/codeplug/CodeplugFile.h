#pragma once

#include <filesystem>
#include <memory>

#include "codeplug/Codeplug.h"

// Opening and saving ".cp" codeplug files.
namespace k7 {

// Reads, checks and decodes a codeplug file into a new codeplug, handed over only on success
// (1). -76 when the country is refused, 0 on any other failure; every failure has been shown,
// a file that cannot be read (not a regular file, too big, no permission) with its name.
int OpenCodeplugFile(const std::filesystem::path& file, const CodecContext& ctx,
                     std::unique_ptr<Codeplug>& opened);

// Encodes the codeplug for a file and writes it, replacing the file only when the whole write
// succeeded. 1 when written; 0 when the file could not be written (the old one is kept);
// kErrCapcodeRange when a capcode could not be encoded (nothing is written).
int SaveCodeplugFile(const std::filesystem::path& file, Codeplug& cp, const CodecContext& ctx);

}  // namespace k7
