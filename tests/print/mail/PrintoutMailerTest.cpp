// The printout mailer: the body and attachment each send method chooses.
#include <gtest/gtest.h>

#include "print/PrintFixture.h"
#include "print/mail/PrintoutMailer.h"
#include "support/SmtpPeer.h"

namespace fs = std::filesystem;

namespace {

// Mails printouts to a loopback SmtpPeer and checks, for each send method, which file became the
// text, which was attached and what is left on disk. SetUp starts the peer first because its port
// goes into the server setting, then writes the letter head and the plain text. The files hold
// different words, so the words found in the message tell which one was used. Page and Job make
// the input for a call to MailPrintout.
class PrintoutMailerTest : public PrintFixture {
  protected:
    void SetUp() override {
        PrintFixture::SetUp();
        ASSERT_TRUE(peer_.Start());
        SetProfileSetting("Mail", "MailServer", "127.0.0.1:" + std::to_string(peer_.Port()));
        SetProfileSetting("Mail", "FromAddress", "desk@library.example");
        fs::create_directories(root_ / "vorlacom" / "tab" / "eng");
        // The methods 'H' and 'X' are expected to take their text from this file.
        std::ofstream(root_ / "vorlacom" / "tab" / "eng" / "MailHead.dat") << "LETTER HEAD\n";
        plain_ = (dir_.path() / "page.txt").string();
        std::ofstream(plain_) << "PLAIN TEXT\n";
    }
    std::string Page(const std::string& name) {
        std::string path = (dir_.path() / name).string();
        std::ofstream(path) << "<html>PAGE</html>\n";
        return path;
    }
    PrintJobDescriptor Job(char method) {
        PrintJobDescriptor job;
        job.emailAddress = "reader@home.example";
        job.subject = "Overdue";
        job.sendMethod = method;
        job.filePath = "history";
        return job;
    }
    vorla::test::SmtpPeer peer_{vorla::test::SmtpPeerScript{}};
    std::string plain_;
};

}  // namespace

TEST_F(PrintoutMailerTest, EachSendMethodChoosesItsTextAndAttachment) {
    // 'P' sends the plain text alone, 'B' adds the page to it, 'L' sends the page as the text, and
    // 'H' sends the letter head with the page attached; 'X' behaves like 'H'. A ".mail" page is
    // attached under an ".htm" name.
    struct Case {
        char method;
        const char* page;
        const char* text;      // what the text part holds
        const char* attached;  // file name attached, or ""
    } cases[] = {
        {'P', "a.mail", "PLAIN TEXT", ""},
        {'B', "b.mail", "PLAIN TEXT", "b.htm"},
        {'L', "c.mail", "PAGE", ""},
        {'L', "d.MAIL", "PAGE", ""},
        {'L', "e.htm", "PAGE", ""},
        {'H', "f.mail", "LETTER HEAD", "f.htm"},
        {'X', "g.htm", "LETTER HEAD", "g.htm"},
    };
    PrintManager& m = Manager();
    // The peer's record grows over the loop, so the count rises by one per case and the newest
    // message is the last.
    std::size_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.method) + " " + c.page);
        std::string page = Page(c.page);
        ASSERT_TRUE(MailPrintout(m, page, plain_, Job(c.method)));
        auto rec = peer_.Record();
        ASSERT_EQ(rec.messages.size(), ++count);
        const std::string& data = rec.messages.back().data;
        EXPECT_NE(data.find(c.text), std::string::npos);
        if (c.attached[0])
            EXPECT_NE(data.find(std::string("filename=\"") + c.attached + "\""), std::string::npos);
        else
            EXPECT_EQ(data.find("filename="), std::string::npos);
        EXPECT_TRUE(fs::exists(page));
        // A copy made for attaching is gone; one used as the text stays.
        fs::path copy = fs::path(page).replace_extension(".htm");
        // A page already named ".htm" is its own copy, and the check above has shown that it
        // stays.
        if (copy != fs::path(page)) {
            EXPECT_EQ(fs::exists(copy), c.method == 'P' || c.method == 'L');
        }
    }
}

TEST_F(PrintoutMailerTest, WithoutAPlainTextOnlyTheLetterMethodSends) {
    PrintManager& m = Manager();
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    // Without a plain text this method has no body: the user is told, and nothing goes out.
    EXPECT_FALSE(MailPrintout(m, Page("x.mail"), "", Job('P')));
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("reader@home.example"), std::string::npos);
    EXPECT_TRUE(peer_.Record().messages.empty());
    // The letter head supplies the text here, so the empty path does no harm.
    EXPECT_TRUE(MailPrintout(m, Page("y.mail"), "", Job('H')));
    EXPECT_EQ(peer_.Record().messages.size(), 1u);
}
