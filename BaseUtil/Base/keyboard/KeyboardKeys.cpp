#include "keyboard/KeyboardKeys.h"

#include "platform/text/CodePages.h"

namespace vorla::keyboard {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of the leading hexadecimal digits of a group (0 when there are none),
// kept to 16 bits as the unit it becomes.
char16_t GroupValue(std::string_view group) {
    group = Trim(group);
    if (group.size() >= 2 && group[0] == '0' && (group[1] == 'x' || group[1] == 'X'))
        group.remove_prefix(2);
    unsigned long value = 0;
    for (char c : group) {
        const int digit = HexValue(c);
        if (digit < 0)
            break;
        value = ((value << 4) | static_cast<unsigned long>(digit)) & 0xFFFFFFFFul;
    }
    return static_cast<char16_t>(value & 0xFFFF);
}

}  // namespace

bool DecodeKeyEscapes(std::string_view keyText, std::u16string& out) {
    if (keyText.size() < 2 || (keyText[0] == '\\' && keyText[1] == '\\'))
        return false;
    const std::size_t first = keyText.find('\\');
    if (first == std::string_view::npos)
        return false;
    std::u16string decoded;
    std::string_view rest = keyText.substr(first + 1);
    for (;;) {
        const std::size_t cut = rest.find('\\');
        if (decoded.size() < kMaxKeyUnits)
            decoded += GroupValue(rest.substr(0, cut));
        if (cut == std::string_view::npos)
            break;
        rest.remove_prefix(cut + 1);
    }
    // A zero unit ends the text, as a terminator would.
    if (auto zero = decoded.find(u'\0'); zero != std::u16string::npos)
        decoded.resize(zero);
    out = std::move(decoded);
    return true;
}

std::u16string KeyFromLine(std::string_view line) {
    const std::string_view text = Trim(line.substr(0, kKeyTextWidth));
    std::u16string key;
    if (!text.empty() && text.front() == '\\') {
        // A lone "\" or "\\..." decodes to nothing: an empty key, which sends nothing.
        DecodeKeyEscapes(text, key);
        return key;
    }
    if (auto wide = vorla::platform::CodePageToWide(vorla::platform::GetAnsiCodePage(), text))
        key = std::move(*wide);
    if (key.size() > kMaxKeyUnits)
        key.resize(kMaxKeyUnits);
    return key;
}

std::vector<KeyboardTab> ParseKeyboardFile(std::istream& in) {
    std::vector<KeyboardTab> tabs;
    KeyboardTab current;
    bool started = false;
    std::string physical;
    while (std::getline(in, physical)) {
        if (!physical.empty() && physical.back() == '\r')
            physical.pop_back();
        // A long line is several logical lines of at most 30 characters.
        std::size_t at = 0;
        do {
            std::string_view piece = std::string_view(physical).substr(at, kLinePiece);
            at += kLinePiece;
            while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
            if (piece.empty() || piece.front() == '!')
                continue;
            if (piece.front() == '[') {
                if (started)
                    tabs.push_back(std::move(current));
                current.clear();
                started = true;
                continue;
            }
            current.push_back(KeyFromLine(piece));
        } while (at < physical.size());
    }
    tabs.push_back(std::move(current));
    return tabs;
}

}  // namespace vorla::keyboard
