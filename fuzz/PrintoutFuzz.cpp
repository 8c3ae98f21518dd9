// What printing reads: printout files from the server (lines, header lines,
// tag values), their XML data poured into a form's HTML template, and the
// bitmaps of .BMP/.DIB files: bad files are refused, never read past their end.
#include <filesystem>

#include "FuzzSupport.h"
#include "print/jobs/DibBitmap.h"
#include "print/manager/PrintoutReader.h"
#include "print/manager/XmlTemplateFiller.h"

// Each input exercises one of three readers, picked by the first number drawn: printout lines, the
// XML and template filler, or the bitmap parser. The line limit, trim flag and two short texts are
// drawn before the switch whichever reader runs, and the leftover bytes become the main content.
// Printout and template content goes through files in the scratch folder, because those readers
// take paths, while the bitmap is parsed from memory.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int what = in.ConsumeIntegralInRange(0, 2);
    const std::size_t maxLines = in.ConsumeIntegralInRange<std::size_t>(0, 200);
    const bool trim = in.ConsumeBool();
    const std::string start = in.ConsumeRandomLengthString(12);
    const std::string end = in.ConsumeRandomLengthString(12);
    // Drawn before the remaining bytes are taken, since that call leaves nothing behind; the other
    // two branches draw no template.
    const std::string templateText = what == 1 ? in.ConsumeRandomLengthString(2000) : std::string();
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const auto& dir = vorla::fuzz::ScratchDir();

    switch (what) {
        case 0: {
            vorla::fuzz::WriteBytes(dir / "printout.txt", bytes);
            if (const auto lines = printout::ReadLines((dir / "printout.txt").string(), maxLines, trim)) {
                FUZZ_CHECK(lines->size() <= maxLines);
                for (const auto& line : *lines) {
                    (void)printout::IsHeaderLine(line);
                    if (!start.empty()) (void)printout::TagValue(line, start, end);
                }
            }
            // Works on a copy, and runs even when ReadLines gave no lines.
            std::string text = bytes;
            printout::CutText(text, maxLines);
            break;
        }
        case 1: {
            vorla::fuzz::WriteBytes(dir / "data.xml", bytes);
            vorla::fuzz::WriteBytes(dir / "form.html", templateText);
            XmlTemplateFiller filler((dir / "data.xml").string(), (dir / "form.html").string(),
                                     (dir / "out.html").string());
            (void)filler.Run();
            // ReplaceField edits its argument in place, so it gets its own copy of the template.
            std::string line = templateText;
            XmlTemplateFiller::ReplaceField(line, start, end);
            break;
        }
        default: {
            DibBitmap bitmap;
            if (bitmap.Read(bytes) == 1) {
                // The size is checked only after a successful read: 100 input bytes may yield at
                // most 100 bytes of bits.
                FUZZ_CHECK(bitmap.BitsSize() <= bytes.size());
            }
            break;
        }
    }
    return 0;
}
