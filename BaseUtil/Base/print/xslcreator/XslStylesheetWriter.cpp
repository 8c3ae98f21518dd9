#include "print/xslcreator/XslStylesheetWriter.h"

#include <cstdio>
#include <fstream>

namespace xslwriter {

std::string EscapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string CutUtf8(const std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

std::string Literal(const std::string& text) {
    if (text.find('\'') == std::string::npos)
        return "'" + EscapeXml(text) + "'";
    if (text.find('"') == std::string::npos)
        return "&quot;" + EscapeXml(text) + "&quot;";
    // Both quotes: the apostrophes join the pieces as literals of their own.
    std::string out = "concat(";
    std::size_t from = 0;
    bool first = true;
    while (true) {
        std::size_t q = text.find('\'', from);
        std::string piece = text.substr(from, q == std::string::npos ? std::string::npos : q - from);
        if (!piece.empty()) {
            out += (first ? "'" : ", '") + EscapeXml(piece) + "'";
            first = false;
        }
        if (q == std::string::npos)
            break;
        out += first ? "&quot;&apos;&quot;" : ", &quot;&apos;&quot;";
        first = false;
        from = q + 1;
    }
    return out + ")";
}

bool IsElementName(const std::string& name) {
    if (name.empty())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
        bool more = (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!(letter || (i > 0 && more)))
            return false;
    }
    return true;
}

std::string SectionName(int k) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "section-%02d", k);
    return buf;
}

}  // namespace xslwriter

namespace {

using xslwriter::CutUtf8;
using xslwriter::Literal;

constexpr std::size_t kFieldLimit = 300, kTextLimit = 200;

class Writer {
  public:
    explicit Writer(const XslDesign& d) : d_(d) {}
    std::string Run(bool server);

  private:
    void WriteLine(const std::string& indent, const std::string& text = "") { out_ += indent + text + "\r\n"; }
    void Param(const std::string& indent, const char* name, const std::string& select) {
        WriteLine(indent, std::string("<xsl:with-param name=\"") + name + "\" select=\"" + select + "\"/>");
    }
    void Call(const std::string& indent, const char* name) {
        WriteLine(indent, std::string("<xsl:call-template name=\"") + name + "\"/>");
    }
    void Open(const std::string& indent, const char* name) {
        WriteLine(indent, std::string("<xsl:call-template name=\"") + name + "\">");
    }
    static std::string Label(const XslLine& l) { return CutUtf8(l.Label(), kFieldLimit); }
    static std::string LabelColon(const XslLine& l) { return Literal(CutUtf8(l.Label(), kFieldLimit) + ":"); }
    static std::string Value(const XslLine& l) { return "./" + CutUtf8(l.Data(), kFieldLimit); }
    static std::string Type(const XslLine& l) { return Literal(CutUtf8(l.Type(), kFieldLimit)); }
    static std::string Style(const XslLine& l) {
        std::string s = l.Bold() ? "bold" : "";
        if (l.Italic())
            s += ",italic";
        if (l.Underline())
            s += ",underline";
        return s;
    }
    // A line that names a printout element the stylesheet may select.
    static bool Writable(const XslLine& l) { return xslwriter::IsElementName(CutUtf8(l.Data(), kFieldLimit)); }

    void WriteMainTemplate(bool server);
    void WriteSectionTemplate(int k);
    bool CommonGroup(const XslLine& l);
    void WriteFreeSection(const XslLineArray& lines);
    void WriteGridSection(const XslLineArray& lines);
    void WriteSplitSection(const XslLineArray& lines);
    void WriteSignatureTemplate();
    const std::string& KindOf(int k) const { return d_.kinds[static_cast<std::size_t>(k - 1)]; }

    const XslDesign& d_;
    std::string out_;
};

std::string Writer::Run(bool server) {
    WriteMainTemplate(server);
    WriteSectionTemplate(1);
    for (int k = 2; k <= d_.sectionCount && k <= 10; ++k) WriteSectionTemplate(k);
    if (d_.signatureOn)
        WriteSignatureTemplate();
    WriteLine("", "</xsl:stylesheet>");
    return out_;
}

void Writer::WriteMainTemplate(bool server) {
    if (server)
        WriteLine("", "CHARACTER_CONVERSION=NONE");
    WriteLine("", "<xsl:stylesheet");
    WriteLine("   ", "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"1.0\">");
    WriteLine("", "<xsl:include href=\"funcs.xsl\"/>");
    WriteLine("", "<xsl:template match=\"/\">");
    Call("       ", "header");
    WriteLine("");
    for (int k = 1; k <= d_.sectionCount && k <= 10; ++k) {
        std::string nn = xslwriter::SectionName(k);
        const std::string& kind = KindOf(k);
        if (kind == "free" || kind == "split") {
            WriteLine("", "<xsl:for-each select=\"//" + nn + "\">");
            WriteLine("\t", "<xsl:call-template name=\"" + nn + "\"/>");
            WriteLine("", "</xsl:for-each>");
        } else if (kind == "grid") {
            WriteLine("    ", "<xsl:for-each select=\"//" + nn + "\">");
            WriteLine("      ", "<xsl:if test=\"position() = 1\">");
            WriteLine("          ", "<xsl:call-template name=\"" + nn + "\">");
            WriteLine("             ", "<xsl:with-param name=\"header\" select=\"'header'\"/>");
            WriteLine("          ", "</xsl:call-template>");
            WriteLine("       ", "</xsl:if>");
            WriteLine("       ", "<xsl:call-template name=\"" + nn + "\"/>");
            WriteLine("    ", "</xsl:for-each>");
        }
        WriteLine("");
    }
    if (d_.signatureOn)
        Call("    ", "signature");
    WriteLine("", "</xsl:template>");
    WriteLine("");
    WriteLine("", "<xsl:template name=\"header\">");
    Open("    ", "header-gen");
    Param("       ", "title", Literal(CutUtf8(d_.title, kTextLimit)));
    WriteLine("    ", "</xsl:call-template>");
    WriteLine("", "</xsl:template>");
    WriteLine("");
}

void Writer::WriteSectionTemplate(int k) {
    const std::string& kind = KindOf(k);
    WriteLine("");
    WriteLine("", "<xsl:template name=\"" + xslwriter::SectionName(k) + "\">");
    if (k > 1 || kind == "grid")
        WriteLine("", "<xsl:param name=\"header\"/>");
    if (k == 1) {
        if (d_.subLibraryAddress)
            Call("    ", "sublib-address");
        if (d_.vendorAddress)
            Call("    ", "vendor-address");
        if (d_.patronAddress)
            Call("    ", "patron-address");
        if (d_.transferAddress)
            Call("    ", "transfer-address");
    }
    const XslLineArray* lines = d_.lines[static_cast<std::size_t>(k - 1)];
    if (lines != nullptr && lines->GetSize() > 0) {
        if (kind == "free")
            WriteFreeSection(*lines);
        else if (kind == "grid")
            WriteGridSection(*lines);
        else if (kind == "split")
            WriteSplitSection(*lines);
    }
    WriteLine("", "</xsl:template>");
    WriteLine("");
}

// Blank, horizontal, bib-info and text lines; false for other lines.
bool Writer::CommonGroup(const XslLine& l) {
    XslLineKind kind = KindOfLine(l);
    if (kind == XslLineKind::Blank || kind == XslLineKind::Horizontal) {
        Call("", "table-close");
        Call("", kind == XslLineKind::Blank ? "blank-line" : "horizontal-line");
        Call("", "table-open-full");
        return true;
    }
    if (l.Data() == "bib-info") {
        Call("", "table-close");
        Call("", "bib-info-hdr");
        Call("", "table-open");
        return true;
    }
    if (kind == XslLineKind::Text) {
        Open("    ", "generic-line");
        Param("\t\t", "line", Literal(Label(l)));
        if (std::string s = Style(l); !s.empty())
            Param("\t\t", "style", Literal(s));
        WriteLine("\t", "</xsl:call-template>");
        return true;
    }
    return false;
}

void Writer::WriteFreeSection(const XslLineArray& lines) {
    WriteLine("\t", "<!--Free Section Code -->");
    Call("    ", "table-open");
    for (int i = 0; i < lines.CheckedCount(); ++i) {
        const XslLine& l = lines[i];
        if (CommonGroup(l) || !Writable(l))
            continue;
        Open("    ", "display-gen");
        Param("\t\t", "label", LabelColon(l));
        Param("\t\t", "value", Value(l));
        Param("\t\t", "display", "'always'");
        if (l.Type() != "left")
            Param("\t\t", "type", Type(l));
        if (std::string s = Style(l); !s.empty())
            Param("    ", "style", Literal(s));
        WriteLine("\t", "</xsl:call-template>");
    }
    Call("        ", "table-close");
}

void Writer::WriteGridSection(const XslLineArray& lines) {
    WriteLine("  ", "<xsl:if test=\"$header!=''\">");
    Open("   ", "start-grid");
    Param("        ", "grid-title", Literal(Label(lines[0])));
    WriteLine("   ", "</xsl:call-template>");
    WriteLine("  ", "</xsl:if>");
    Call("   ", "table-start-row");
    for (int i = 0; i < lines.CheckedCount(); ++i) {
        const XslLine& l = lines[i];
        if (l.Data() == "Grid Title" || !Writable(l))
            continue;
        Open("    ", "display-grid-gen");
        Param("\t\t", "label", LabelColon(l));
        Param("\t\t", "value", Value(l));
        if (l.Type() != "left")
            Param("\t\t", "type", Type(l));
        Param("\t\t", "header", "$header");
        if (std::string s = Style(l); !s.empty())
            Param("    ", "style", Literal(s));
        WriteLine("\t", "</xsl:call-template>");
    }
    Call("   ", "table-end-row");
}

void Writer::WriteSplitSection(const XslLineArray& lines) {
    bool inside = false;
    Call("    ", "table-open");
    for (int i = 0; i < lines.CheckedCount(); ++i) {
        const XslLine& l = lines[i];
        XslLineKind kind = KindOfLine(l);
        if (kind == XslLineKind::StartSplit) {
            Call("    ", "table-close");
            Call("   ", "table-split-open");
            inside = true;
        } else if (kind == XslLineKind::EndSplit) {
            Call("   ", "table-split-close");
            Call("    ", "table-open");
            inside = false;
        } else if (kind == XslLineKind::RightSide) {
            Call("   ", "table-split-right");
        } else if (inside && (kind == XslLineKind::Blank || kind == XslLineKind::Horizontal)) {
            Call("    ", kind == XslLineKind::Blank ? "blank-line" : "horizontal-line");
        } else if (inside && kind != XslLineKind::Text) {
            if (!Writable(l))
                continue;
            Open("    ", "display-gen-split");
            Param("\t\t", "label", LabelColon(l));
            Param("\t\t", "value", Value(l));
            if (l.Type() != "left")
                Param("\t\t", "type", Type(l));
            if (std::string s = Style(l); !s.empty())
                Param("    ", "style", Literal(s));
            if (l.Display())
                Param("\t\t", "display", "'always'");
            WriteLine("\t", "</xsl:call-template>");
        } else if (!CommonGroup(l) && Writable(l)) {
            Open("    ", "display-gen");
            Param("\t\t", "label", LabelColon(l));
            Param("\t\t", "value", Value(l));
            if (l.Display())
                Param("\t\t", "display", "'always'");
            if (l.Type() != "left")
                Param("\t\t", "type", Type(l));
            if (std::string s = Style(l); !s.empty())
                Param("    ", "style", Literal(s));
            WriteLine("\t", "</xsl:call-template>");
        }
    }
    Call("    ", "table-close");
}

void Writer::WriteSignatureTemplate() {
    std::string text = CutUtf8(d_.signature, kTextLimit);
    if (std::size_t lf = text.find('\n'); lf != std::string::npos)
        text[lf] = '#';
    if (std::size_t cr = text.find('\r'); cr != std::string::npos)
        text[cr] = '#';
    WriteLine("", "<xsl:template name=\"signature\">");
    Open("     ", "generic-line");
    Param("          ", "line", Literal(text));
    WriteLine("       ", "</xsl:call-template>");
    WriteLine("   ", "</xsl:template>");
}

}  // namespace

std::string StylesheetText(const XslDesign& design, bool serverForm) {
    return Writer(design).Run(serverForm);
}

bool WriteStylesheetFile(const std::string& path, const XslDesign& design, bool serverForm) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << StylesheetText(design, serverForm);
    return static_cast<bool>(out.flush());
}
