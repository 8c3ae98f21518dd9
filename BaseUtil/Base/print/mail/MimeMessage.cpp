// The mail text: header lines, parts in their fixed order, base64 attachments.
#include "print/mail/MimeMessage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>

#include "core/ClientSettings.h"

namespace vorla::mail {

namespace {

// Written by Format only when the message has both a body file and a body text.
constexpr const char* kPreamble = "This is a multi-part message in MIME format.";
constexpr const char* kBoundaryBase = "KT_MAIL_PaRt_BoUnDaRy_05151998";
// Counts bytes without the closing CR LF, the line limit of the Internet message format.
constexpr std::size_t kMaxLine = 998;

// Length of the UTF-8 character starting at `p`, 0 when it is not a whole valid one.
std::size_t Utf8Length(std::string_view s, std::size_t p) {
    unsigned char c = static_cast<unsigned char>(s[p]);
    std::size_t n = c < 0x80             ? 1
                    : (c & 0xE0) == 0xC0 ? 2
                    : (c & 0xF0) == 0xE0 ? 3
                    : (c & 0xF8) == 0xF0 ? 4
                                         : 0;
    // C0 and C1 could only start an overlong form of an ASCII character, hence the C2 floor. The
    // length test comes before the loop, which would otherwise read past the end. C3 A9 gives 2;
    // C3 as the last byte, or A9 alone, gives 0.
    if (n == 0 || (n == 2 && c < 0xC2) || p + n > s.size())
        return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[p + i]) & 0xC0) != 0x80)
            return 0;
    if (n == 3 && static_cast<unsigned char>(s[p]) == 0xEF && static_cast<unsigned char>(s[p + 1]) == 0xBF &&
        static_cast<unsigned char>(s[p + 2]) == 0xBF)
        return 0;  // U+FFFF
    return n;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// Tests for the full pair, so text ending in a lone LF still gets CR LF added, as does an empty
// string. A second call adds nothing.
void EnsureLineEnd(std::string& s) {
    if (s.size() < 2 || s.compare(s.size() - 2, 2, "\r\n") != 0)
        s += "\r\n";
}

std::string TrimBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

// Accepts both kinds of slash, whichever system the path came from; a path ending in a slash gives
// an empty name.
std::string FileNameOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A MIME parameter: quoted when ASCII, RFC 2231 percent form otherwise.
std::string Parameter(const char* name, std::string_view value) {
    // Controls go first: a CR LF inside a file name would otherwise start a new header line.
    std::string clean = BlankControls(value);
    if (IsAscii(clean)) {
        std::string out = std::string(name) + "=\"";
        for (char c : clean) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + "\"";
    }
    // The asterisk tells the reader that a charset and percent escapes follow, so the value must
    // not be quoted. A file name of C3 A9 followed by .pdf becomes filename*=utf-8''%C3%A9.pdf.
    std::string out = std::string(name) + "*=utf-8''";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : clean) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Two 32-bit numbers as 16 hex digits, which with the closing null fit the 24 bytes. The tag makes
// the boundary differ from message to message and unlikely to occur in a body.
std::string RandomTag() {
    std::random_device device;
    char text[24];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of three bytes takes four characters: 54 bytes need 72, 4 bytes need 8.
    // No line breaks are added; that is left to the caller.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to unsigned char matter: where char is signed, a byte of 80 or above would
        // spread its sign over the other bits and index outside the alphabet.
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One or two bytes are left over, and "=" fills the group up to four characters: "M" gives
    // "TQ==", "Ma" gives "TWE=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Appends to `out` without clearing it. "Desk <A>; B;" adds A with the name Desk, then B without a
// name. The list is split at semicolons before brackets are looked at, so a semicolon inside a
// name splits it, while a comma separates nothing.
bool ParseRecipients(std::string_view list, std::vector<Recipient>& out) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = list.find(';', start);
        std::string_view piece = list.substr(start, end == std::string_view::npos ? list.npos : end - start);
        Recipient r;
        std::size_t lt = piece.find('<');
        if (lt == std::string_view::npos) {
            r.address = TrimBlanks(piece);
        } else {
            std::size_t gt = piece.find('>');
            // An opening bracket without a closing one after it fails the whole call, but
            // recipients from earlier pieces are already in `out`, so a caller must not take false
            // to mean nothing was added.
            if (gt == std::string_view::npos || gt < lt)
                return false;
            r.address = TrimBlanks(piece.substr(lt + 1, gt - lt - 1));
            r.name = TrimBlanks(piece.substr(0, lt));
        }
        r.address = r.address.substr(0, 1000);
        r.name = r.name.substr(0, 1000);
        // Empty pieces (";;" or a closing ";") name nobody.
        if (!r.address.empty())
            out.push_back(std::move(r));
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

// AddressList writes an address between angle brackets as it stands, so a bracket or line break
// inside it would alter the header. An empty address passes, and so do bytes of 80 and above.
bool IsCleanAddress(std::string_view address) {
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7F || c == '<' || c == '>')
            return false;
    return true;
}

// Swaps one byte for one blank, so the length stays the same. Header texts go through here so that
// a CR or LF in them cannot begin another header line; tabs turn into blanks too.
std::string BlankControls(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return out;
}

std::string CutAtCharacter(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes)
        return std::string(text);
    // text[cut] is the first byte left out and exists because the text is longer than the limit.
    // While it is a continuation byte, the cut falls inside a character and moves back. With bytes
    // 61 C3 A9 and a limit of 2, the cut moves to 1 and only the "a" remains.
    std::size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut));
}

// Plain ASCII is returned unchanged. Other text becomes one or more Q-encoded words, each complete
// with its own charset mark, since a reader decodes them one by one.
std::string EncodeHeaderWords(std::string_view text, std::size_t used) {
    if (IsAscii(text))
        return std::string(text);
    static const char* hex = "0123456789ABCDEF";
    const std::string open = "=?utf-8?Q?";
    std::string out;
    std::string word;
    std::size_t lineUsed = used;
    auto flush = [&] {
        if (word.empty())
            return;
        std::string encoded = open + word + "?=";
        // Further words go on a continuation line, which must start with a blank to belong to the
        // same header. Readers drop the break between neighbouring encoded words, so no blank
        // shows up in the decoded text.
        if (!out.empty()) {
            out += "\r\n ";
            lineUsed = 1;
        }
        out += encoded;
        lineUsed += encoded.size();
        word.clear();
    };
    for (std::size_t p = 0; p < text.size();) {
        std::size_t n = Utf8Length(text, p);
        // An invalid byte is escaped on its own instead of being dropped, which also keeps the
        // loop moving.
        if (n == 0)
            n = 1;
        std::string piece;
        for (std::size_t i = 0; i < n; ++i) {
            // A blank travels as an underscore, so a real underscore has to be escaped, as do the
            // marks that delimit the word. A blank followed by C3 A9 becomes _=C3=A9.
            unsigned char c = static_cast<unsigned char>(text[p + i]);
            if (c == ' ')
                piece += '_';
            else if (c >= 0x80 || c < 0x20 || c == '=' || c == '?' || c == '_' || c == '"')
                piece += {'=', hex[c >> 4], hex[c & 15]};
            else
                piece += static_cast<char>(c);
        }
        // A word holds whole characters and stays within 75 characters.
        if (open.size() + word.size() + piece.size() + 2 > 75)
            flush();
        // The opening takes 10 characters and the closing 2, leaving 63 for the content. A
        // two-byte character takes 6, so ten of them fill a word; even a four-byte one, at 12,
        // fits a fresh word.
        word += piece;
        p += n;
    }
    // The loop writes a word only when the next character does not fit, so the last word is still
    // pending here.
    flush();
    (void)lineUsed;
    return out;
}

std::string ZoneOffset(long long unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // Minutes to add to local time for UTC: positive west of Greenwich. A zone of UTC
    // itself is written "-0000", as this mailer always has.
    const long total = -local.tm_gmtoff / 60;
    // The sign is carried by `total`, and the remainder keeps the hours to two digits. A zone
    // 19800 seconds east gives total -330 and "+0530"; one 18000 seconds west gives 300 and
    // "-0500".
    const long a = (total < 0 ? -total : total) % (24 * 60);
    char text[16];
    std::snprintf(text, sizeof text, "%c%02ld%02ld", total < 0 ? '+' : '-', a / 60, a % 60);
    return text;
}

// Turns CR, LF and CR LF alike into CR LF and breaks overlong lines. Invalid bytes are kept here,
// unlike in AppendFilePart, and a missing final line end is not added.
std::string NormaliseLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    std::size_t lineStart = 0;
    for (std::size_t p = 0; p < text.size();) {
        char c = text[p];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            lineStart = out.size();
            // A CR LF pair is consumed as one line end; taken separately it would double the empty
            // lines.
            p += (c == '\r' && p + 1 < text.size() && text[p + 1] == '\n') ? 2 : 1;
            continue;
        }
        std::size_t n = Utf8Length(text, p);
        if (n == 0)
            n = 1;
        // Checked before the character is added, so none is split: with 997 bytes on the line, a
        // two-byte character moves to the next one.
        if (out.size() - lineStart + n > kMaxLine) {
            out += "\r\n";
            lineStart = out.size();
        }
        out.append(text.substr(p, n));
        p += n;
    }
    return out;
}

// Knows only CR LF as a line end, so the text must have been through NormaliseLines. Widths count
// bytes, but lines break only at blanks, so no character is split.
std::string WrapLines(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t start = 0;
    // The test includes the end itself: after a final CR LF one more round finds an empty line and
    // stops, so the text keeps its line end without gaining another.
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        while (line.size() > width + 1) {
            // The window is two bytes wider than `width`, so the blank may sit right after a line
            // of width + 1. With width 10, "hello brave world" splits into "hello brave" and
            // "world". With no blank in the window, or only one at the very start, the rest of the
            // line stays whole.
            std::size_t blank = line.substr(0, width + 2).find_last_of(' ');
            if (blank == std::string_view::npos || blank == 0)
                break;
            std::string_view head = line.substr(0, blank);
            while (!head.empty() && (head.back() == ' ' || head.back() == '\t')) head.remove_suffix(1);
            out.append(head);
            out += "\r\n";
            line.remove_prefix(blank);
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        }
        out.append(line);
        if (end == std::string_view::npos)
            break;
        out += "\r\n";
        start = end + 2;
    }
    return out;
}

// The boundary is fixed here, so every Format of the same message uses the same one. The setting
// counts as on when its first letter is Y or y, and as off by default.
MimeMessage::MimeMessage() : boundary_(std::string(kBoundaryBase) + "_" + RandomTag()) {
    std::string value;
    ReadCommonSetting("Mail", "CharsetHeaderUTF8", "N", value, 16, 1, 0);
    charsetForHtml = !value.empty() && (value[0] == 'Y' || value[0] == 'y');
}

// Adds to what the list already holds; any kind other than To or Cc goes to the blind copies.
// False may leave earlier recipients of the same text added.
bool MimeMessage::AddRecipients(std::string_view list, RecipientKind kind) {
    std::vector<Recipient>& target = kind == kRecipientTo ? to_ : kind == kRecipientCc ? cc_ : bcc_;
    return ParseRecipients(list, target);
}

const std::vector<Recipient>& MimeMessage::Recipients(RecipientKind kind) const {
    return kind == kRecipientTo ? to_ : kind == kRecipientCc ? cc_ : bcc_;
}

// Stores only the path; the file is opened during Format and must still exist then.
void MimeMessage::AddAttachment(std::string_view path) {
    attachments_.push_back(TrimBlanks(path));
}

namespace {

// Gives "Desk <A>, <B>" for a named and an unnamed recipient, and an empty string for an empty
// list.
std::string AddressList(const std::vector<Recipient>& list) {
    std::string out;
    for (const Recipient& r : list) {
        if (!out.empty())
            out += ", ";
        std::string name = BlankControls(r.name);
        if (!name.empty())
            out += EncodeHeaderWords(name, 0) + " ";
        out += "<" + r.address + ">";
    }
    return out;
}

}  // namespace

// Builds header and body anew from the current fields and reads the files again, so it can be
// called repeatedly. Blind copy recipients appear in no header line; whoever sends the message
// must take them from Recipients.
void MimeMessage::Format(long long unixSeconds) {
    header_.clear();
    auto line = [this](const std::string& text) { header_ += text + "\r\n"; };
    std::string name = BlankControls(senderName);
    line(name.empty() ? "From: " + fromAddress
                      : "From: " + EncodeHeaderWords(name, 6) + " <" + fromAddress + ">");
    line("To: " + AddressList(to_));
    if (!cc_.empty())
        line("Cc: " + AddressList(cc_));
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // Mail dates need English names, whatever locale the process runs in.
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char date[64];
    std::snprintf(date, sizeof date, "%s, %02d %s %04d %02d:%02d:%02d ", days[local.tm_wday], local.tm_mday,
                  months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    // The offset is worked out from the same moment as the date, so both agree across a daylight
    // saving change.
    line("Date: " + std::string(date) + ZoneOffset(unixSeconds));
    // The cut comes before the encoding, because cutting afterwards could break an encoded word.
    // The 76 bytes apply to the raw subject, so the longer one MailerDlg lets through is shortened
    // here.
    line("Subject: " + EncodeHeaderWords(CutAtCharacter(BlankControls(subject), 76), 9));
    line("X-Mailer: KT Mail");
    line("MIME-Version: 1.0");
    line("Content-Type: multipart/mixed; boundary=\"" + boundary_ + "\"");
    // The empty line that ends the header; nothing may be added to header_ after it.
    header_ += "\r\n";

    body_.clear();
    if (!bodyText.empty() && !bodyFile.empty())
        body_ = kPreamble;
    body_ += "\r\n\r\n";
    bool any = false;
    // The order is fixed: file, text, then attachments in the order they were added.
    if (!bodyFile.empty()) {
        AppendFilePart(TrimBlanks(bodyFile));
        any = true;
    }
    if (!bodyText.empty()) {
        AppendTextPart(bodyText);
        any = true;
    }
    for (const std::string& path : attachments_) {
        AppendAttachmentPart(path);
        any = true;
    }
    // The closing delimiter carries two extra dashes, which tell the reader that no part follows.
    // A message without parts gets none, and its body is just the two line ends.
    if (any) {
        EnsureLineEnd(body_);
        body_ += "--" + boundary_ + "--\r\n";
    }
    EnsureLineEnd(body_);
}

// A delimiter counts only at the start of a line, so a preceding part without a line end gets one
// first.
void MimeMessage::AppendBoundary() {
    EnsureLineEnd(body_);
    body_ += "--" + boundary_ + "\r\n";
}

void MimeMessage::AppendTextPart(const std::string& text) {
    AppendBoundary();
    body_ +=
        "Content-Type: text/plain; charset=" + bodyCharset + "\r\nContent-Transfer-Encoding: 8Bit\r\n\r\n";
    // Normalising must come first, as wrapping would miss line ends written as a lone CR or LF.
    body_ += WrapLines(NormaliseLines(text));
}

void MimeMessage::AppendFilePart(const std::string& path) {
    AppendBoundary();
    std::string type = "text/html";
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of("/\\");
    // The dot has to follow the last slash, or a dotted folder would pass for an extension. A name
    // without an extension stays text/html; one other than htm or html makes the part text/plain.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string ext = path.substr(dot + 1);
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        type = ext == "htm" || ext == "html" ? "text/html" : "text/plain";
    }
    // Plain text always names its charset; HTML does so only when charsetForHtml is set.
    body_ += "Content-Type: " + type;
    if (charsetForHtml || type == "text/plain")
        body_ += "; charset=" + bodyCharset;
    body_ += "\r\nContent-Transfer-Encoding: 8Bit\r\n\r\n";
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only whole, valid characters travel; blanks at line ends are dropped.
    std::string text;
    text.reserve(bytes.size());
    std::size_t lineStart = 0;
    // Trimming stops at lineStart, so a line of blanks becomes an empty line and the lines before
    // it stay untouched.
    auto endLine = [&] {
        while (text.size() > lineStart && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        text += "\r\n";
        lineStart = text.size();
    };
    for (std::size_t p = 0; p < bytes.size();) {
        char c = bytes[p];
        if (c == '\r' || c == '\n') {
            endLine();
            p += (c == '\r' && p + 1 < bytes.size() && bytes[p + 1] == '\n') ? 2 : 1;
            continue;
        }
        std::size_t n = Utf8Length(bytes, p);
        if (n == 0) {
            ++p;
            continue;
        }
        if (text.size() - lineStart + n > 999)
            endLine();
        text.append(bytes, p, n);
        p += n;
    }
    // Closes a last line that had no line end; when the file ended with one, nothing is pending
    // and no empty line is added.
    if (text.size() > lineStart)
        endLine();
    body_ += text;
}

void MimeMessage::AppendAttachmentPart(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The delimiter is written before the check, so a file that cannot be opened leaves a part
    // without headers or content, and Format does not report it.
    AppendBoundary();
    if (!in)
        return;
    std::string name = FileNameOf(path);
    body_ += "Content-Type: application/octet-stream; " + Parameter("name", name) + "\r\n";
    body_ += "Content-Transfer-Encoding: base64\r\n";
    body_ += "Content-Disposition: attachment; " + Parameter("filename", name) + "\r\n\r\n";
    // One line per read of 54 bytes, the short or empty last read included; then an
    // empty line.
    char block[54];
    // 54 divides by three, so "=" can appear only on the last line with data. A file of 120 bytes
    // gives lines of 72, 72 and 16 characters; one of 108 gives two full lines and an empty one,
    // as the end shows only on the third read.
    while (in) {
        in.read(block, sizeof block);
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        body_ += Base64Encode(std::string_view(block, got));
        body_ += "\r\n";
    }
    body_ += "\r\n";
}

}  // namespace vorla::mail
