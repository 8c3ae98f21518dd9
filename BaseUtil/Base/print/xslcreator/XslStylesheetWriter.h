#pragma once
// Writes the XSL stylesheet of a form-format design: it calls the named templates of the
// shared template library "funcs.xsl" with the design's texts and one named template per
// printout section. Two forms: the server's, with the directive line in front, and the
// local one. Lines end in CR LF.
#include <array>
#include <string>

#include "print/xslcreator/XslLine.h"

struct XslDesign {
    std::string title, signature;  // UTF-8
    bool signatureOn = false;
    bool subLibraryAddress = false, vendorAddress = false, patronAddress = false, transferAddress = false;
    int sectionCount = 0;                 // 0 to 10
    std::array<std::string, 10> kinds;    // "free", "grid", "split"
    std::array<const XslLineArray*, 10> lines{};
};

namespace xslwriter {
// Escapes & < > " and ' for XML text.
std::string EscapeXml(const std::string& text);
// Cuts UTF-8 text to at most `limit` bytes, at a whole character.
std::string CutUtf8(const std::string& text, std::size_t limit);
// An XPath string literal of an XML attribute holding the (unescaped) text.
std::string Literal(const std::string& text);
// True for a name that may follow "./" in an XPath step: an XML name without a colon.
bool IsElementName(const std::string& name);
// "section-01" to "section-10".
std::string SectionName(int k);
}  // namespace xslwriter

// The whole stylesheet text.
std::string StylesheetText(const XslDesign& design, bool serverForm);
// Writes it to `path`, replacing the file; false when the file cannot be written.
bool WriteStylesheetFile(const std::string& path, const XslDesign& design, bool serverForm);
