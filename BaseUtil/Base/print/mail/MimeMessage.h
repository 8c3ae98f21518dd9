#pragma once
// One outgoing mail written out as the text sent after DATA: a header of fixed
// lines and a multipart/mixed body of text, file and attachment parts.
// All texts are UTF-8. A message is built, formatted once and thrown away.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::mail {

// Standard base64 without line breaks.
std::string Base64Encode(std::string_view bytes);

enum RecipientKind { kRecipientTo = 0, kRecipientCc = 1, kRecipientBcc = 2 };

struct Recipient {
    std::string address;
    std::string name;
};

// Splits a ";" list: "name <address>" or a bare address per piece. False when a
// piece has a "<" without a ">" after it; the pieces before it are kept.
bool ParseRecipients(std::string_view list, std::vector<Recipient>& out);

// True when the address can go into an envelope or header line (no control bytes).
bool IsCleanAddress(std::string_view address);

// Names and subjects: control characters become blanks.
std::string BlankControls(std::string_view text);

// An unstructured header value as itself when ASCII, else as UTF-8 Q encoded words of
// at most 75 characters, folded onto continuation lines. `used` is the length of the
// line before the value (for the first fold).
std::string EncodeHeaderWords(std::string_view text, std::size_t used);

// Cuts UTF-8 text to at most `bytes` bytes without splitting a character.
std::string CutAtCharacter(std::string_view text, std::size_t bytes);

// "+hhmm" or "-hhmm" of the given moment's local offset from UTC.
std::string ZoneOffset(long long unixSeconds);

class MimeMessage {
  public:
    MimeMessage();

    std::string fromAddress;
    std::string senderName;
    std::string subject;
    std::string bodyText;
    std::string bodyFile;
    std::string headerCharset = "utf-8";
    std::string bodyCharset = "utf-8";
    // From [Mail] CharsetHeaderUTF8: HTML file parts name their charset too.
    bool charsetForHtml = false;

    bool AddRecipients(std::string_view list, RecipientKind kind);
    const std::vector<Recipient>& Recipients(RecipientKind kind) const;
    void AddAttachment(std::string_view path);

    // Builds the header and the body; the moment is the Date line's.
    void Format(long long unixSeconds);
    const std::string& Header() const { return header_; }
    const std::string& Body() const { return body_; }
    const std::string& Boundary() const { return boundary_; }

  private:
    void AppendTextPart(const std::string& text);
    void AppendFilePart(const std::string& path);
    void AppendAttachmentPart(const std::string& path);
    void AppendBoundary();

    std::vector<Recipient> to_, cc_, bcc_;
    std::vector<std::string> attachments_;
    std::string boundary_;
    std::string header_;
    std::string body_;
};

// Text made to leave as SMTP lines: every line end CR LF, lines over 998 bytes
// broken at whole characters.
std::string NormaliseLines(std::string_view text);
// Word wrap at 78 characters where a blank allows it (CR LF lines in, CR LF out).
std::string WrapLines(std::string_view text, std::size_t width = 76);

}  // namespace vorla::mail
