#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "codeplug/Identity.h"
#include "codeplug/ImageBytes.h"

// The text form of codeplug and user-guide files: the 64 KB image as Motorola S-records with
// 16-bit addresses, tagged S1 in a codeplug file and S2 in a user-guide file.
namespace k7 {

// No codeplug or user-guide file comes near this size (a saved codeplug is about 176 KB).
inline constexpr std::size_t kMaxRecordFileSize = 4 * 1024 * 1024;

// A hex digit in either case to 0-15; any other character to 0.
int HexToNibble(char digit);
// 0-15 to an upper-case hex digit; any other value to '0'.
char NibbleToHex(int nibble);
// The printable ASCII characters (blank to '~') of the first 256 characters of text.
std::string KeepValidChars(std::string_view text);

// The whole file text for image: header, 4096 S1 records of 16 bytes, terminator, each line
// ended by CR LF.
std::string WriteCodeplugRecords(const ImageBytes& image);

// Reads the S1 records of a codeplug file. Every image byte must come from exactly one sound
// record, and the identity must be valid and match the first identity. Gives the model byte on
// success, after which image and identities.CodeplugIdentity hold the file's; else
// kErrInvalidCodeplug and image is untouched. CodeplugIdentity is cleared first; the first
// identity is recorded from a valid identity even when the records turn out broken.
int ReadCodeplugRecords(std::string_view fileText, ImageBytes& image, IdentityState& identities);
// The same, decoding the records straight into freshImage, a zeroed image that the caller drops
// on failure (it then holds part of the records): no second image and no copy.
int ReadCodeplugRecordsInPlace(std::string_view fileText, ImageBytes& freshImage,
                               IdentityState& identities);

// Whether some line of fileText begins with tag ("S1" or "S2").
bool HasRecordLines(std::string_view fileText, std::string_view tag);

// Reads the S2 records of a user-guide file as the codeplug reader reads its S1 records, except
// that record checksums are not compared and there is no identity. Gives 0 on success, after
// which userGuide holds the file's image; else kErrInvalidCodeplug and userGuide is untouched.
int ReadUserGuideRecords(std::string_view fileText, ImageBytes& userGuide);

// Loads a user-guide file whose image must carry expectedLanguageDigit ('0' English, '1'
// German) in byte 2; shows its own error messages. Gives 1 on success, else 0. A language
// mismatch leaves the file's image loaded.
int LoadUserGuideFile(const std::filesystem::path& file, char expectedLanguageDigit,
                      ImageBytes& userGuide);
// The same for the file's text.
int LoadUserGuideText(std::string_view fileText, char expectedLanguageDigit, ImageBytes& userGuide);

}  // namespace k7
