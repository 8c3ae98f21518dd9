// The mail job table, its retries and its watchdog.
#include "print/mail/MailJobs.h"

#include <memory>
#include <thread>

#include "core/TextTable.h"
#include "platform/net/Socket.h"
#include "platform/win/Clock.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"

namespace vorla::mail {

namespace {

std::vector<MailJob> g_table;

long long NowSeconds() {
    return win::ClockNow() / 1000;
}

// The watchdog's timer needs a window; a hidden one that lives for the process.
class WatchdogWindow : public win::Window {
  public:
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&win::Window::ClassMessageMap(),
                                         {win::MapMessage(win::msg::Timer, &WatchdogWindow::OnTimer)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    win::LResult OnTimer(win::WParam, win::LParam) {
        MailJobTable::Watchdog();
        return 0;
    }
};

// Kept until the process ends: the window layer may be gone by the time statics die.
WatchdogWindow*& WatchdogHost() {
    static WatchdogWindow* window = nullptr;
    return window;
}

MailJob* Entry(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= g_table.size())
        return nullptr;
    return &g_table[static_cast<std::size_t>(index)];
}

// Texts are cut to their field's width at a whole character.
void Store(int index, std::string MailJob::*field, std::string_view text, std::size_t width) {
    if (MailJob* job = Entry(index))
        job->*field = CutAtCharacter(text, width);
}

void WipeEntry(MailJob& job) {
    WipeText(job.password);
    job = MailJob{};
}

// The pause between attempts: on the manual clock time simply moves on (and
// timers that fall due run); on the real clock the thread waits.
void RetryPause() {
    if (win::IsManualClock())
        win::AdvanceClock(kMailRetryPauseMs);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(kMailRetryPauseMs));
}

}  // namespace

bool IsPlausibleTo(std::string_view to) {
    std::size_t at = to.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= to.size())
        return false;
    std::string_view domain = to.substr(at + 1);
    std::size_t first = domain.find('.');
    std::size_t last = domain.rfind('.');
    return first != std::string_view::npos && first > 0 && first + 1 < domain.size() && last > 0 &&
           last + 1 < domain.size();
}

namespace MailJobTable {

int Allocate() {
    for (std::size_t i = 0; i < g_table.size(); ++i) {
        if (!g_table[i].inUse) {
            g_table[i].inUse = true;
            g_table[i].attemptSeconds = NowSeconds();
            return static_cast<int>(i);
        }
    }
    g_table.emplace_back();
    g_table.back().inUse = true;
    // A held entry counts from when it was taken, so the watchdog never frees one at once.
    g_table.back().attemptSeconds = NowSeconds();
    return static_cast<int>(g_table.size() - 1);
}

void Release(int index) {
    if (MailJob* job = Entry(index))
        WipeEntry(*job);
}

void Watchdog() {
    long long now = NowSeconds();
    bool any = false;
    for (MailJob& job : g_table) {
        if (!job.inUse)
            continue;
        any = true;
        if ((now - job.attemptSeconds) / 60 > 4)
            WipeEntry(job);
    }
    if (!any) {
        for (MailJob& job : g_table) WipeEntry(job);
        g_table.clear();
    }
}

const std::vector<MailJob>& Entries() {
    return g_table;
}

bool TimerStarted() {
    return WatchdogHost() != nullptr;
}

int SendOnce(int index, std::string& errorKey) {
    errorKey.clear();
    MailJob* job = Entry(index);
    if (!job)
        return errorKey = "IDE_INSERT_SERVER_ADDRESS", 0;
    job->attemptSeconds = NowSeconds();
    if (job->server.empty())
        return errorKey = "IDE_INSERT_SERVER_ADDRESS", 0;
    if (job->to.empty())
        return errorKey = "IDE_INSERT_TO", 0;
    if (!IsPlausibleTo(job->to))
        return errorKey = "IDE_WRONG_TO", 0;

    MimeMessage message;
    message.fromAddress = job->from;
    message.senderName = job->senderName;
    message.subject = job->subject;
    message.bodyText = job->bodyText;
    message.bodyFile = job->bodyFile;
    if (!job->headerCharset.empty())
        message.headerCharset = job->headerCharset;
    if (!job->bodyCharset.empty())
        message.bodyCharset = job->bodyCharset;
    // Addresses with line breaks or control bytes would write their own commands.
    bool toOk = message.AddRecipients(job->to, kRecipientTo);
    for (const Recipient& r : message.Recipients(kRecipientTo)) toOk = toOk && IsCleanAddress(r.address);
    if (!toOk || message.Recipients(kRecipientTo).empty())
        return errorKey = "IDE_WRONG_TO", 0;
    bool othersOk = (job->cc.empty() || message.AddRecipients(job->cc, kRecipientCc)) &&
                    (job->bcc.empty() || message.AddRecipients(job->bcc, kRecipientBcc));
    for (RecipientKind kind : {kRecipientCc, kRecipientBcc})
        for (const Recipient& r : message.Recipients(kind)) othersOk = othersOk && IsCleanAddress(r.address);
    if (!othersOk)
        return errorKey = "IDE_WRONG_ADDRESS", 0;
    if (!IsCleanAddress(job->from))
        return errorKey = "IDE_WRONG_FROM", 0;
    for (const std::string& path : job->attachments) message.AddAttachment(path);

    SmtpSession session(job->server, job->security, job->port, job->user, job->password, job->authMethod,
                        job->options);
    int result = session.Connect();
    if (result == 1) {
        result = session.Send(message);
        session.Disconnect();
    }
    if (result != 1)
        errorKey = CutAtCharacter(session.GetErrorKey(), kErrorKeySize - 1);
    return result;
}

}  // namespace MailJobTable

int MailJobOpen() {
    if (!platform::net::StartSocketLayer()) {
        ShowMessage(nullptr, "MailSocketsFailed", "");
        return -1;
    }
    platform::net::StopSocketLayer();
    if (!WatchdogHost()) {
        auto window = std::make_unique<WatchdogWindow>();
        if (window->Create("generic", "", win::style::Popup, {0, 0, 1, 1}, nullptr, 0) &&
            window->SetTimer(1, kMailWatchdogMs))
            WatchdogHost() = window.release();
    }
    return MailJobTable::Allocate();
}

void MailJobSetServer(int index, std::string_view text) {
    Store(index, &MailJob::server, text, 255);
}

void MailJobSetPort(int index, std::string_view text) {
    MailJob* job = Entry(index);
    if (!job || text.empty() || text[0] < '0' || text[0] > '9')
        return;
    long value = 0;
    for (std::size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && value <= 65535; ++i)
        value = value * 10 + (text[i] - '0');
    job->port = static_cast<int>(value);
}

void MailJobSetFrom(int index, std::string_view text) {
    Store(index, &MailJob::from, text, 100);
}
void MailJobSetSenderName(int index, std::string_view text) {
    Store(index, &MailJob::senderName, text, 100);
}
void MailJobSetTo(int index, std::string_view text) {
    Store(index, &MailJob::to, text, 1000);
}
void MailJobSetCc(int index, std::string_view text) {
    Store(index, &MailJob::cc, text, 1000);
}
void MailJobSetBcc(int index, std::string_view text) {
    Store(index, &MailJob::bcc, text, 1000);
}
void MailJobSetSubject(int index, std::string_view text) {
    Store(index, &MailJob::subject, text, 1000);
}
void MailJobSetBodyText(int index, std::string_view text) {
    Store(index, &MailJob::bodyText, text, std::string::npos);
}
void MailJobSetBodyFile(int index, std::string_view text) {
    Store(index, &MailJob::bodyFile, text, std::string::npos);
}
void MailJobSetHeaderCharset(int index, std::string_view text) {
    Store(index, &MailJob::headerCharset, text, 100);
}
void MailJobSetBodyCharset(int index, std::string_view text) {
    Store(index, &MailJob::bodyCharset, text, 100);
}
void MailJobAddAttachment(int index, std::string_view path) {
    if (MailJob* job = Entry(index))
        job->attachments.emplace_back(path);
}
void MailJobSetUser(int index, std::string_view text) {
    Store(index, &MailJob::user, text, 100);
}
void MailJobSetPassword(int index, std::string_view text) {
    if (MailJob* job = Entry(index)) {
        WipeText(job->password);
        job->password = CutAtCharacter(text, 100);
    }
}
void MailJobSetAuthMethod(int index, std::string_view text) {
    Store(index, &MailJob::authMethod, text, 100);
}
void MailJobSetSecurity(int index, std::string_view text) {
    Store(index, &MailJob::security, text, 10);
}
void MailJobSetOptions(int index, const SmtpOptions& options) {
    if (MailJob* job = Entry(index))
        job->options = options;
}

int MailJobSend(int index, std::string& errorKey) {
    for (int attempt = 1;; ++attempt) {
        int result = MailJobTable::SendOnce(index, errorKey);
        if (result != 2)
            return result;
        RetryPause();
        if (attempt == kMailAttempts)
            return 0;
    }
}

void MailJobClose(int index) {
    MailJobTable::Release(index);
}

}  // namespace vorla::mail
