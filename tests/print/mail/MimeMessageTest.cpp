// The mail text: header lines, part order, encodings and line safety.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "print/mail/MailJobs.h"
#include "print/mail/MimeMessage.h"
#include "support/TempDir.h"

using namespace vorla::mail;

namespace {

// Checks the mail text piece by piece: recipient lists, header lines, encoded words, part order,
// line ends, base64 and the zone of the date. Most tests fill a MimeMessage, call Format with a
// fixed time and compare Header() or Body(); the boundary is read back from the message after
// Format, not spelled out. Free functions such as ParseRecipients and NormaliseLines are called
// directly. HeaderLine cuts one field out of the header, folded lines included and the closing
// line end left off, and gives an empty string when the field is absent.
std::string HeaderLine(const std::string& header, const std::string& name) {
    // The search includes the line end before the name, so a name inside another field's text does
    // not match. The first field has no line end before it, hence the separate test at position 0.
    std::size_t p = header.find("\r\n" + name + ": ");
    if (header.rfind(name + ": ", 0) == 0)
        p = 0;
    else if (p == std::string::npos)
        return "";
    else
        p += 2;
    // The scan stops at the first line end that has no blank after it. The size test keeps the
    // look-ahead inside the string.
    std::size_t end = p;
    // Folded lines continue with a blank.
    while ((end = header.find("\r\n", end)) != std::string::npos && end + 2 < header.size() &&
           header[end + 2] == ' ')
        end += 2;
    // If no closing line end is found, end is npos and substr gives the rest of the header.
    return header.substr(p, end - p);
}

}  // namespace

TEST(MimeMessage, RecipientPiecesAndTheirChecks) {
    struct Case {
        const char* list;
        bool ok;
        std::vector<std::pair<std::string, std::string>> expect;  // address, name
    } cases[] = {
        {"Ann Reader <ann@home.example>;bob@home.example",
         true,
         {{"ann@home.example", "Ann Reader"}, {"bob@home.example", ""}}},
        {"a@b.example;;c@d.example;", true, {{"a@b.example", ""}, {"c@d.example", ""}}},
        {"a@b.example;Bad <x@y.example", false, {{"a@b.example", ""}}},
        {"Odd >x@y.example<", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<Recipient> out;
        EXPECT_EQ(ParseRecipients(c.list, out), c.ok) << c.list;
        ASSERT_EQ(out.size(), c.expect.size()) << c.list;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].address, c.expect[i].first);
            EXPECT_EQ(out[i].name, c.expect[i].second);
        }
    }
    // An address goes into an SMTP command line, so a line end inside it would begin another
    // command.
    EXPECT_FALSE(IsCleanAddress("a@b.example\r\nRCPT TO:<x@y>"));
    EXPECT_TRUE(IsCleanAddress("a@b.example"));
}

TEST(MimeMessage, TheToShapeCheck) {
    // There must be text before the "@", and a dot in the domain that is neither its first nor its
    // last character. The last row passes although "ann@home" fails alone, so the list is judged
    // as one text.
    struct Case {
        const char* to;
        bool ok;
    } cases[] = {{"ann@home.example", true},
                 {"@home.example", false},
                 {"ann@", false},
                 {"ann@home", false},
                 {"ann@.example", false},
                 {"ann@home.", false},
                 {"ann@home;bob@x.example", true}};
    for (const auto& c : cases) EXPECT_EQ(IsPlausibleTo(c.to), c.ok) << c.to;
}

TEST(MimeMessage, HeaderLinesNamesAndSubjects) {
    MimeMessage m;
    m.fromAddress = "desk@library.example";
    // CR and LF each turn into one blank, which gives the two blanks in "Front  Desk" and keeps
    // the name on its line.
    m.senderName = "Front\r\nDesk";
    m.subject = std::string(80, 's');
    m.bodyText = "x";
    m.AddRecipients("Ann <ann@home.example>;bob@home.example", kRecipientTo);
    m.AddRecipients("cc@home.example", kRecipientCc);
    m.AddRecipients("hidden@home.example", kRecipientBcc);
    m.Format(0);
    const std::string& h = m.Header();
    EXPECT_EQ(HeaderLine(h, "From"), "From: Front  Desk <desk@library.example>");
    // Semicolons of the input list become commas, and a recipient without a name is still put in
    // angle brackets.
    EXPECT_EQ(HeaderLine(h, "To"), "To: Ann <ann@home.example>, <bob@home.example>");
    EXPECT_EQ(HeaderLine(h, "Cc"), "Cc: <cc@home.example>");
    EXPECT_EQ(h.find("hidden"), std::string::npos);
    EXPECT_EQ(HeaderLine(h, "Subject"), "Subject: " + std::string(76, 's'));
    EXPECT_NE(HeaderLine(h, "Date").find("1970"), std::string::npos);
    // Comparing just the length leaves out the time of day and the zone, which depend on where the
    // test runs.
    EXPECT_EQ(HeaderLine(h, "Date").size(), std::string("Date: Thu, 01 Jan 1970 00:00:00 +0000").size());
    EXPECT_NE(HeaderLine(h, "Content-Type").find(m.Boundary()), std::string::npos);
    // The empty line that parts header from body belongs to the header text.
    EXPECT_EQ(h.substr(h.size() - 4), "\r\n\r\n");
}

TEST(MimeMessage, NonAsciiSubjectsBecomeShortEncodedWordsAtWholeCharacters) {
    MimeMessage m;
    m.fromAddress = "a@b.example";
    m.senderName = "Zoë";
    // 40 two-byte characters: 80 bytes, cut to 38 whole characters.
    std::string subject = "a=b ";
    for (int i = 0; i < 40; ++i) subject += "é";
    m.subject = subject;
    m.Format(0);
    std::string line = HeaderLine(m.Header(), "Subject");
    // In the Q encoding "=" becomes "=3D", a blank becomes "_" and the two bytes of "é" become
    // "=C3=A9".
    EXPECT_EQ(line.rfind("Subject: =?utf-8?Q?a=3Db_=C3=A9", 0), 0u) << line;
    // Every encoded word stays within 75 characters, folded lines between them.
    std::size_t start = 0;
    int words = 0;
    while ((start = line.find("=?", start)) != std::string::npos) {
        // The opening "=?utf-8?Q?" is 10 characters long. Skipping it matters when a word starts
        // with an encoded byte: "Q?=C3" already contains "?=", which would be taken for the end of
        // the word.
        std::size_t end = line.find("?=", start + 10);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end + 2 - start, 75u);
        ++words;
        start = end + 2;
    }
    EXPECT_GE(words, 2);
    EXPECT_NE(line.find("\r\n "), std::string::npos);
    // The name alone is encoded; the address after it stays plain.
    EXPECT_EQ(HeaderLine(m.Header(), "From"), "From: =?utf-8?Q?Zo=C3=AB?= <a@b.example>");
    // "aé" takes three bytes, so a cut at 2 would fall inside "é" and moves back to 1.
    EXPECT_EQ(CutAtCharacter("aé", 2), "a");
}

TEST(MimeMessage, PartsComeFileFirstThenTextThenAttachments) {
    vorla::test::TempDir dir;
    std::string body = (dir.path() / "letter.dat").string();
    // The two blanks at the end of the first line are expected to vanish, and the bare LF to
    // become CR LF.
    std::ofstream(body, std::ios::binary) << "Dear reader  \nline two\n";
    std::string attachment = (dir.path() / "list of loans.htm").string();
    std::string bytes;
    // The values wrap around the range of a byte, so the attachment holds zero and high bytes as
    // well as printable ones.
    for (int i = 0; i < 108; ++i) bytes += static_cast<char>(i * 7);
    std::ofstream(attachment, std::ios::binary) << bytes;

    MimeMessage both;
    both.bodyText = "typed";
    both.bodyFile = body;
    both.AddAttachment(attachment);
    both.Format(0);
    const std::string& b = both.Body();
    EXPECT_EQ(b.rfind("This is a multi-part message in MIME format.\r\n\r\n", 0), 0u);
    std::size_t file = b.find("Dear reader\r\nline two\r\n");
    std::size_t text = b.find("\r\ntyped\r\n");
    std::size_t att = b.find("Content-Disposition: attachment; filename=\"list of loans.htm\"");
    EXPECT_NE(file, std::string::npos);
    EXPECT_LT(file, text);
    EXPECT_LT(text, att);
    EXPECT_NE(b.find("Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8Bit"),
              std::string::npos);
    // 108 bytes: two lines of 72 characters, then the end.
    std::string encoded = Base64Encode(bytes);
    EXPECT_NE(b.find(encoded.substr(0, 72) + "\r\n" + encoded.substr(72, 72) + "\r\n\r\n"),
              std::string::npos);
    // The closing mark adds six characters to the boundary: two dashes before, two after, and the
    // line end.
    EXPECT_EQ(b.substr(b.size() - both.Boundary().size() - 6), "--" + both.Boundary() + "--\r\n");

    MimeMessage only;
    only.bodyText = "typed";
    only.Format(0);
    // With typed text alone the multi-part sentence is absent, and the body opens with two line
    // ends and the first boundary.
    EXPECT_EQ(only.Body().rfind("\r\n\r\n--" + only.Boundary() + "\r\n", 0), 0u);
}

TEST(MimeMessage, TypedLinesEndInCrLfAndStayShort) {
    // An existing CR LF must stay one line end, and the last line gets none added.
    EXPECT_EQ(NormaliseLines("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
    std::string longLine;
    for (int i = 0; i < 600; ++i) longLine += "é";  // 1200 bytes
    std::string out = NormaliseLines(longLine);
    std::size_t eol = out.find("\r\n");
    ASSERT_NE(eol, std::string::npos);
    EXPECT_LE(eol, 998u);
    // Each character is two bytes long, so an even position shows that the break did not split
    // one. The 998 above is the SMTP line limit without CR LF.
    EXPECT_EQ(eol % 2, 0u);
    // 60 + 1 + 30 characters are too long for one line; the break falls at the blank, which the
    // line end replaces.
    std::string words = std::string(60, 'a') + " " + std::string(30, 'b');
    EXPECT_EQ(WrapLines(words), std::string(60, 'a') + "\r\n" + std::string(30, 'b'));
    EXPECT_EQ(Base64Encode("ab"), "YWI=");
    // The length is given because a plain C string would end at the first zero byte.
    EXPECT_EQ(Base64Encode(std::string("\0u\0p", 4)), "AHUAcA==");
}

// An attachment is read 54 bytes at a time, each read one base64 line: a file that ends on a
// whole block gives an empty line for the read that found nothing more.
TEST(MimeMessage, AttachmentLinesFollowTheBlocksRead) {
    vorla::test::TempDir dir;
    struct Case {
        std::size_t size;
        // For 100 bytes the reads are 54 and 46: 54 bytes give 72 characters, and 46 fill 16
        // groups of four, so 64.
        std::vector<std::size_t> lines;  // characters per base64 line
    } cases[] = {{108, {72, 72, 0}}, {100, {72, 64}}, {54, {72, 0}}, {0, {0}}};
    for (const auto& c : cases) {
        std::string bytes;
        for (std::size_t i = 0; i < c.size; ++i) bytes += static_cast<char>(i * 7);
        const std::string path = (dir.path() / ("a" + std::to_string(c.size) + ".bin")).string();
        std::ofstream(path, std::ios::binary) << bytes;
        MimeMessage m;
        m.AddAttachment(path);
        m.Format(0);
        const std::string& b = m.Body();
        std::string expect;
        std::size_t at = 0;
        for (std::size_t n : c.lines) {
            // Once the bytes are used up, take is 0 and the substring at the very end is empty,
            // which yields the expected empty line.
            const std::size_t take = std::min<std::size_t>(54, bytes.size() - at);
            const std::string line = Base64Encode(std::string_view(bytes).substr(at, take));
            EXPECT_EQ(line.size(), n) << c.size;
            expect += line + "\r\n";
            at += take;
        }
        expect += "\r\n--" + m.Boundary() + "--\r\n";
        // The data begins after the first empty line that follows this field; searching from here
        // passes over the earlier empty lines.
        const std::size_t start = b.find("Content-Disposition: attachment;");
        ASSERT_NE(start, std::string::npos) << c.size;
        const std::size_t data = b.find("\r\n\r\n", start);
        ASSERT_NE(data, std::string::npos);
        // The comparison runs to the end of the body, so surplus lines would fail too.
        EXPECT_EQ(b.substr(data + 4), expect) << c.size;
    }
}

// The Date line's zone: east of Greenwich "+", west and Greenwich itself "-".
TEST(MimeMessage, TheDateZoneOfEachKindOfTimeZone) {
    const char* saved = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer that getenv gave.
    const std::string before = saved != nullptr ? saved : "";
    struct Case {
        // TZ strings count hours west of Greenwich, so the sign turns round: "EST5" gives "-0500"
        // and "IST-5:30" gives "+0530".
        const char* tz;
        const char* zone;
    } cases[] = {{"UTC0", "-0000"},
                 {"EST5", "-0500"},
                 {"CET-1", "+0100"},
                 {"IST-5:30", "+0530"},
                 {"NST3:30", "-0330"}};
    for (const auto& c : cases) {
        setenv("TZ", c.tz, 1);
        tzset();
        EXPECT_EQ(ZoneOffset(1230768000), c.zone) << c.tz;  // 1 January 2009, no summer time
        MimeMessage m;
        m.Format(1230768000);
        EXPECT_NE(HeaderLine(m.Header(), "Date").find(std::string(" ") + c.zone), std::string::npos) << c.tz;
    }
    // An unset TZ differs from an empty one, so it is removed again, not set to nothing. The tzset
    // after it brings the old zone back for later tests.
    if (saved != nullptr)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
