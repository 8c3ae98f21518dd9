#include "platform/text/CodePages.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace vorla::platform {
namespace {

int g_ansiCodePage = 1252;
unsigned g_keyboardLayout = 0x0409;

const char* IconvName(int codePage) {
    if (codePage == 0) codePage = g_ansiCodePage;
    switch (codePage) {
        case 874: return "CP874";
        case 932: return "CP932";
        case 936: return "CP936";
        case 949: return "CP949";
        case 950: return "CP950";
        case 437: return "CP437";
        case 850: return "CP850";
        case 852: return "CP852";
        case 866: return "CP866";
        case 1200: return "UTF-16LE";
        case 1201: return "UTF-16BE";
        case 1250: return "CP1250";
        case 1251: return "CP1251";
        case 1252: return "CP1252";
        case 1253: return "CP1253";
        case 1254: return "CP1254";
        case 1255: return "CP1255";
        case 1256: return "CP1256";
        case 1257: return "CP1257";
        case 1258: return "CP1258";
        case 20127: return "ASCII";
        case 20866: return "KOI8-R";
        case 28591: return "ISO-8859-1";
        case 28592: return "ISO-8859-2";
        case 28593: return "ISO-8859-3";
        case 28594: return "ISO-8859-4";
        case 28595: return "ISO-8859-5";
        case 28596: return "ISO-8859-6";
        case 28597: return "ISO-8859-7";
        case 28598: return "ISO-8859-8";
        case 50220: return "ISO-2022-JP";
        case 50221: return "ISO-2022-JP";
        case 50225: return "ISO-2022-KR";
        case 51932: return "EUC-JP";
        case 51949: return "EUC-KR";
        case 65000: return "UTF-7";
        case 65001: return "UTF-8";
        default: return nullptr;
    }
}

bool IsAscii(std::string_view bytes) {
    for (char c : bytes) {
        if ((static_cast<unsigned char>(c) & 0x80) != 0) return false;
    }
    return true;
}

// The iconv conversion descriptor from one character set to another, in its initial
// shift state. Opening one costs far more than converting a line, and texts are
// converted a line at a time: each thread keeps the descriptors it opened.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(Open(to, from)) {
        if (ok()) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

    // Converts what it can of the input, appending the output in chunks;
    // false where a sequence stops it (the input points at that sequence).
    bool Run(char*& in, size_t& inLeft, std::string& out) {
        char buffer[4096];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, sizeof buffer - outLeft);
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }
    // Writes out what the converter still holds and returns it to its initial state:
    // pages that combine characters (1255, 1258) keep the last one back in case a
    // mark follows, and stateful pages end with their shift back.
    void Flush(std::string& out) {
        char buffer[4096];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
    }

private:
    struct Opened {
        std::string to;
        std::string from;
        iconv_t cd;
    };
    struct Cache {
        std::vector<Opened> opened;
        ~Cache() {
            for (const Opened& o : opened) iconv_close(o.cd);
        }
    };
    static iconv_t Open(const char* to, const char* from) {
        thread_local Cache cache;
        for (const Opened& o : cache.opened) {
            if (o.to == to && o.from == from) return o.cd;
        }
        iconv_t cd = iconv_open(to, from);
        if (cd != reinterpret_cast<iconv_t>(-1)) cache.opened.push_back({to, from, cd});
        return cd;
    }

    iconv_t cd_;
};

void AppendUnits(std::u16string& out, const std::string& utf16le) {
    for (size_t i = 0; i + 1 < utf16le.size(); i += 2) {
        const unsigned lo = static_cast<unsigned char>(utf16le[i]);
        const unsigned hi = static_cast<unsigned char>(utf16le[i + 1]);
        out.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
}

}  // namespace

int GetAnsiCodePage() { return g_ansiCodePage; }
void SetAnsiCodePage(int codePage) { g_ansiCodePage = codePage; }
unsigned GetKeyboardLayout() { return g_keyboardLayout; }
void SetKeyboardLayout(unsigned layout) { g_keyboardLayout = layout; }

bool IsCodePageKnown(int codePage) { return IconvName(codePage) != nullptr; }

bool KeepsAscii(int codePage) {
    if (codePage == 0) codePage = g_ansiCodePage;
    switch (codePage) {
        case 437: case 850: case 852: case 866: case 874:
        case 1250: case 1251: case 1252: case 1253: case 1254: case 1255: case 1256: case 1257: case 1258:
        case 20127: case 20866:
        case 28591: case 28592: case 28593: case 28594: case 28595: case 28596: case 28597: case 28598:
        case 65001:
            return true;
        default:
            return false;
    }
}

std::optional<std::u16string> CodePageToWide(int codePage, std::string_view bytes) {
    const char* name = IconvName(codePage);
    if (!name) return std::nullopt;
    if (KeepsAscii(codePage) && IsAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
    Converter cd("UTF-16LE", name);
    if (!cd.ok()) return std::nullopt;
    std::u16string result;
    std::string in(bytes);
    char* inPtr = in.data();
    size_t inLeft = in.size();
    std::string produced;
    while (!cd.Run(inPtr, inLeft, produced)) {
        // A character held back comes before the sequence that stopped the run.
        cd.Flush(produced);
        AppendUnits(result, produced);
        produced.clear();
        // An undefined or cut-off sequence: one replacement character per byte skipped.
        result.push_back(u'\uFFFD');
        ++inPtr;
        --inLeft;
    }
    cd.Flush(produced);
    AppendUnits(result, produced);
    return result;
}

std::optional<std::string> WideToCodePage(int codePage, std::u16string_view text, const char* defaultChar,
                                          bool* usedDefault) {
    if (usedDefault) *usedDefault = false;
    const char* name = IconvName(codePage);
    if (!name) return std::nullopt;
    Converter cd(name, "UTF-16LE");
    if (!cd.ok()) return std::nullopt;
    const std::string replacement = (defaultChar && *defaultChar) ? std::string(defaultChar) : std::string("?");
    std::string in;
    in.reserve(text.size() * 2);
    for (char16_t unit : text) {
        in.push_back(static_cast<char>(unit & 0xFF));
        in.push_back(static_cast<char>(unit >> 8));
    }
    std::string result;
    char* inPtr = in.data();
    size_t inLeft = in.size();
    while (!cd.Run(inPtr, inLeft, result)) {
        // A character the page lacks (a surrogate pair counts as one).
        size_t skip = 2;
        if (inLeft >= 4) {
            unsigned unit = static_cast<unsigned char>(inPtr[0]) | (static_cast<unsigned char>(inPtr[1]) << 8);
            if (unit >= 0xD800 && unit <= 0xDBFF) skip = 4;
        }
        if (skip > inLeft) skip = inLeft;
        result += replacement;
        if (usedDefault) *usedDefault = true;
        inPtr += skip;
        inLeft -= skip;
    }
    // Stateful pages (ISO-2022) end in their initial shift state.
    cd.Flush(result);
    return result;
}

}  // namespace vorla::platform
