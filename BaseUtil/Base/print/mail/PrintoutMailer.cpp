// The printout mailer.
#include "print/mail/PrintoutMailer.h"

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/FrameServices.h"
#include "platform/fs/Files.h"

#include <filesystem>
#include <system_error>

namespace {

// Shows the send on the main frame's status bar while it runs; nothing in the daemon.
class SendStatus {
  public:
    // Without a frame or without the text table, frame_ stays null and the destructor has nothing
    // to clear.
    explicit SendStatus(const std::string& address) {
        FrameServices* frame = GetFrameServices();
        vorla::TextTable* texts = vorla::GetTextTable();
        if (!frame || !texts)
            return;
        frame_ = frame;
        frame_->ShowModeText(texts->GetControlText("SendMail", "Msg", "Data", "") + " " + address);
    }
    ~SendStatus() {
        if (frame_)
            frame_->ShowModeText("");
    }
    // A copy would blank the status text when it went away, while the mail was still being sent.
    SendStatus(const SendStatus&) = delete;
    SendStatus& operator=(const SendStatus&) = delete;

  private:
    FrameServices* frame_ = nullptr;
};

// Replaces a copy left by an earlier run. File errors come back through the error code, so a
// failed copy is just false and the caller falls back to the page itself.
bool CopyOver(const std::string& from, const std::string& to) {
    std::error_code ec;
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec) && !ec;
}

// The profile's own letter wins over the common one. The common path is returned without looking
// whether the file is there.
std::string LetterFile() {
    vorla::TextTable* texts = vorla::GetTextTable();
    std::string language = texts ? texts->Language() : "eng";
    std::string path;
    if (MakeProfileCommonPath(path, {"tab", language, "MailHead.dat"}) && vorla::platform::FileExists(path))
        return path;
    path.clear();
    MakeCommonPath(path, {"tab", language, "MailHead.dat"});
    return path;
}

}  // namespace

// Picks the text and attachment by send method, then leaves the sending to PrintManager::SendMail.
// Returning early must go through removeCopy, or the .htm copy stays behind.
bool MailPrintout(PrintManager& manager, const std::string& mailHtmlPath, const std::string& plainPath,
                  const PrintJobDescriptor& job) {
    // 1. The attachment: a copy named .htm, else the page itself.
    std::string attachment = mailHtmlPath;
    bool copied = false;
    std::size_t dot = mailHtmlPath.rfind('.');
    std::size_t slash = mailHtmlPath.find_last_of("/\\");
    // A dot in a folder name is no extension: "out.d/page" has its dot at 3 and its slash at 5, so
    // no copy is made. "out/p1.mail" becomes "out/p1.htm".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string copy = mailHtmlPath.substr(0, dot + 1) + "htm";
        // A page already named .htm is not copied onto itself. copied then stays false, which
        // keeps removeCopy from deleting the original page.
        if (copy != mailHtmlPath && CopyOver(mailHtmlPath, copy)) {
            attachment = copy;
            copied = true;
        }
    }
    auto removeCopy = [&] {
        if (copied)
            vorla::platform::RemoveFile(attachment);
    };
    std::string letter = LetterFile();
    char method = job.sendMethod;
    // Only H gets past this point without a plain-text file.
    if (method != 'H' && plainPath.empty()) {
        vorla::ShowMessageEx(manager.GetParentWindow(), manager.GetLogFile(), "EmailError", "s",
                             {job.emailAddress});
        removeCopy();
        return false;
    }
    std::string bodyFile;
    std::string attach;
    switch (method) {
        case 'P':
            bodyFile = plainPath;
            break;
        case 'B':
            bodyFile = plainPath;
            attach = attachment;
            break;
        case 'L':
            bodyFile =
                mailHtmlPath.size() >= 4 && mailHtmlPath.compare(mailHtmlPath.size() - 4, 4, "mail") == 0
                    ? attachment
                    : mailHtmlPath;
            break;
        default:
            bodyFile = letter;
            attach = attachment;
            break;
    }
    std::string bcc;
    ReadCommonSetting("Mail", "BccAddress", "", bcc, 256, 1, 0);
    bool sent;
    {
        // The block ends the status text as soon as SendMail returns.
        SendStatus status(job.emailAddress);
        // The last argument asks for a message on failure, which is wanted only for a job without
        // a file path.
        sent = manager.SendMail(job.emailAddress.c_str(), job.subject.c_str(), "", bodyFile.c_str(),
                                attach.empty() ? nullptr : attach.c_str(), manager.secureConnection.c_str(),
                                manager.fromAddress.c_str(), "", bcc.c_str(), manager.mailerName.c_str(),
                                job.filePath.empty() ? 1 : 0);
    }
    // The copy goes once it was sent as an attachment; under P and L it stays.
    if (copied && !attach.empty())
        removeCopy();
    return sent;
}
