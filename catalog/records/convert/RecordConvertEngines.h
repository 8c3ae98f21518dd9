#pragma once
// The conversion engines: exchange files of other systems (ISO 2709 in three
// framings, printed OCLC displays, CDMARC text displays) become one local
// record file holding each record after a "###" header line. One ISO 2709
// reader, set by a table of framing rules, serves the three 2709 engines.
// A record that cannot be read whole (too long, a directory pointing outside
// it) is left out and reported with its offset; the other records go on.
// User-interface thread only; every run has its own ConvertContext.
#include <string>
#include <string_view>

#include "catalog/records/convert/FieldCharset.h"

namespace vorla::win {
class Window;
}

namespace vorla::catalog {

// The longest record a five-digit leader length can announce.
inline constexpr std::size_t kMaxIso2709Record = 99999;

// Converts one exchange file: 1 after a successful conversion and post-pass,
// 0 otherwise (the reason was shown; no output is left behind). The findings
// go into `report` when given. `substitutionFile` is where TRANSLAT.TAB is
// looked for (empty: beside the program).
int ConvertRecordFile(std::string_view type, std::string_view selector, const std::string& inputPath,
                      std::string_view database, char fill, const std::string& outputPath,
                      ConversionReport* report = nullptr, const vorla::win::Window* owner = nullptr,
                      std::string substitutionFile = {});

// The engines: the number of documents written (0 none), -1 when the input
// cannot be read, -1 (BIP and CDMARC -2) when the output cannot be written.
int ConvertIso2709Oclc(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
                       std::string_view database, std::string_view selector, bool unimarc);
int ConvertIso2709Por(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
                      std::string_view database, std::string_view selector);
int ConvertRlinpass(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
                    std::string_view database, std::string_view selector);
int ConvertBip(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
               std::string_view database, std::string_view selector);
int ConvertCdmarc(ConvertContext& context, const std::string& inputPath, const std::string& outputPath,
                  std::string_view database, std::string_view selector);

// Names each document by its title: its "###" line becomes "###" and the
// subfield a of its 245 (or 200) field. False when the file could not be
// read or written again (it then stays as it was).
bool PostProcessConvertedFile(const std::string& path);
void PostProcessConvertedText(std::string& text);

// The two-letter format of a MARC leader ("BK", "SE", "MU", ...).
std::string FormatFromLeader(std::string_view leader);

}  // namespace vorla::catalog
