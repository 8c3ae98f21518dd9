#include "catalog/records/convert/CalisUploadDialog.h"

#include <cctype>

#include "ConvertTemplates.h"
#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/records/requests/CatalogRoad.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "core/BusyIndicator.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Template.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::catalog {

namespace win = vorla::win;
using platform::DispatchValue;
using platform::ZClient;

namespace {

constexpr std::size_t kMaxShownText = 255;
constexpr std::size_t kMaxTitleBytes = 2000;
constexpr const char* kUnimarcSyntax = "1.2.840.10003.5.1";
constexpr const char* kMarc21Syntax = "1.2.840.10003.5.10";

int g_stepSeconds = CalisUploadDialog::kStepSeconds;

int RegisterTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("convert", vorla::templates::ConvertTemplates());
        return true;
    }();
    (void)done;
    return CalisUploadDialog::kTemplate;
}

const win::Window* MessageOwner() {
    return GetMainFrame();
}

}  // namespace

// --- CCALISZC ----------------------------------------------------------------------------------------

void CCALISZC::Create(win::Window& host, ZClient::Events events) {
    host_ = &host;
    client_.SetEvents(std::move(events));
    // Each event waits in the host's queue, so the step that raised it ends first.
    client_.SetPoster([this](std::function<void()> event) {
        events_.push_back(std::move(event));
        if (host_ != nullptr)
            host_->Post(kEventMessage, 0, 0);
    });
}

void CCALISZC::RunNextEvent() {
    if (events_.empty())
        return;
    auto event = std::move(events_.front());
    events_.pop_front();
    event();
}

bool CCALISZC::Call(int id, const std::vector<DispatchValue>& args) {
    const DispatchValue v = client_.Invoke(id, args);
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

bool CCALISZC::Put(int id, DispatchValue value) {
    const DispatchValue v = client_.Invoke(id, {std::move(value)}, true);
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

std::string CCALISZC::GetErrorMsg() {
    const DispatchValue v = client_.Invoke(ZClient::kErrorMsg, {});
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

bool CCALISZC::Initial(const std::string& user, const std::string& password, const std::string& code,
                       int reconnect) {
    return Call(ZClient::kInitial, {user, password, code, static_cast<long>(reconnect)});
}

bool CCALISZC::Search(const std::string& referenceId, const std::string& resultSetName, const std::string& database,
                      const std::string& query) {
    return Call(ZClient::kSearch, {referenceId, resultSetName, database, query});
}

bool CCALISZC::SetRecordData(long index, short value) {
    const DispatchValue v = client_.Invoke(ZClient::kRecordData, {index, static_cast<long>(value)}, true);
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

bool CCALISZC::Upload(const std::string& database, int function, int bmLan, int bmType, const std::string& bmClass,
                      int checkFunc) {
    return Call(ZClient::kUpload, {database, static_cast<long>(function), static_cast<long>(bmLan),
                                   static_cast<long>(bmType), bmClass, static_cast<long>(checkFunc)});
}

// --- CalisUploadDialog -------------------------------------------------------------------------------

void CalisUploadDialog::SetStepSeconds(int seconds) {
    g_stepSeconds = seconds > 0 ? seconds : kStepSeconds;
}

CalisUploadDialog::CalisUploadDialog(win::Window* parent, CatalogDocument& document, int mode)
    : ABaseDialog(parent, "CalisUpload", RegisterTemplates()), document_(document), mode_(mode) {
    AddStatic(kControl);
    AddButton(kConnectButton);
}

CalisUploadDialog::~CalisUploadDialog() = default;

const win::MessageMap& CalisUploadDialog::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapMessage(CCALISZC::kEventMessage, &CalisUploadDialog::OnControlEvent)}};
    return map;
}

win::LResult CalisUploadDialog::OnControlEvent(win::WParam, win::LParam) {
    control_.RunNextEvent();
    return 0;
}

void CalisUploadDialog::Fail(const char* key, const char* signature, const MessageArgs& args) {
    if (finished_)
        return;
    finished_ = true;
    ShowMessage(MessageOwner(), key, signature, args);
    control_.Client().Close();
    EndDialog(win::cmd::Cancel);
}

bool CalisUploadDialog::TimedOut(long errorCode) {
    if (errorCode != ZClient::kTimeoutError)
        return false;
    Fail("CalisTimeout");
    return true;
}

bool CalisUploadDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    // Only a host of the client: nothing of it shows (no size, in the work area's middle).
    const win::Rect work = win::WorkAreaRect();
    const int x = (work.left + work.right) / 2, y = (work.top + work.bottom) / 2;
    Move({x, y, x, y});
    control_.Create(*this, {[this](int e) { OnConnected(e); },
                            [this](long e, const std::string& m) { OnInitResponse(e, m); },
                            [this](long e, const std::string& m, long n) { OnSearchResponse(e, m, n); },
                            [this](long e, const std::string& t, int s) { OnEsResponse(e, t, s); }});
    const CalisValues& calis = document_.Calis();
    if (calis.host.empty() || calis.libraryCode.empty() || calis.calisLibrary.empty() || calis.port <= 0) {
        Fail("CalisConfigurationError");
        return true;
    }
    const auto& remotes = document_.RemoteCatalogs();
    RequestResult out;
    auto& insert = C0214Request::Instance();
    BeginServerWait();
    insert.Insert(out, document_.Db(), remotes.empty() ? std::string() : remotes.front().code, document_.SysId());
    EndServerWait();
    if (out.status != 0) {
        finished_ = true;
        ShowRequestError(MessageOwner(), out, true);
        EndDialog(win::cmd::Cancel);
        return true;
    }
    // A language digit, a type digit, the syntax character, then the record.
    const std::string& text = insert.ConvertedText();
    if (text.size() < 4 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
        !std::isdigit(static_cast<unsigned char>(text[1]))) {
        Fail("CalisUploadError");
        return true;
    }
    languageCode_ = text[0] - '0';
    typeCode_ = text[1] - '0';
    recordSyntax_ = text[2] == '2' ? kUnimarcSyntax : kMarc21Syntax;
    recordText_ = text.substr(3);
    Connect();
    return true;
}

bool CalisUploadDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kConnectButton && code == win::notify::Clicked) {
        Connect();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void CalisUploadDialog::Connect() {
    const CalisValues& calis = document_.Calis();
    control_.SetCheckTime(g_stepSeconds);
    control_.SetServer(calis.host);
    control_.SetPort(static_cast<int>(calis.port));
    if (!control_.Connect())
        Fail("CalisConnectRequestError");
}

void CalisUploadDialog::OnConnected(int errorCode) {
    if (finished_)
        return;
    if (errorCode != 0) {
        Fail("CalisConnectResponseError", "d", {errorCode});
        return;
    }
    const CalisValues& calis = document_.Calis();
    if (!control_.Initial(calis.userName, calis.userPassword, "utf-8", 1))
        Fail("CalisInitRequestError");
}

void CalisUploadDialog::OnInitResponse(long errorCode, const std::string& errorMsg) {
    if (finished_ || TimedOut(errorCode))
        return;
    if (errorCode != 0) {
        Fail("CalisInitResponseError", "d s", {errorCode, CutToWholeCharacter(errorMsg, kMaxShownText)});
        return;
    }
    SearchTitle();
}

std::string CalisUploadDialog::TitleQuery(const std::string& title) {
    std::string escaped;
    for (char c : CutToWholeCharacter(title, kMaxTitleBytes)) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return "\"" + escaped + "\"/4////1";
}

void CalisUploadDialog::SearchTitle() {
    const char* tag = recordSyntax_ == kUnimarcSyntax ? "200" : "245";
    std::u32string title;
    if (!document_.FindSubfield(tag, U'a', title) || title.empty()) {
        Fail("CalisInsertNoTitleError");
        return;
    }
    if (!control_.Search("r", "a", document_.Calis().calisLibrary, TitleQuery(EncodeUtf8(title))))
        Fail("CalisSearchRequestError", "s", {CutToWholeCharacter(control_.GetErrorMsg(), kMaxShownText)});
}

void CalisUploadDialog::OnSearchResponse(long errorCode, const std::string& errorMsg, long resultCount) {
    if (finished_ || TimedOut(errorCode))
        return;
    titleHits_ = errorCode == 0 ? resultCount : -1;
    if (errorCode != 0) {
        Fail("CalisSearchResponseError", "d s", {errorCode, CutToWholeCharacter(errorMsg, kMaxShownText)});
        return;
    }
    UploadRecord();
}

void CalisUploadDialog::UploadRecord() {
    const CalisValues& calis = document_.Calis();
    const bool prepared = control_.PrepareUploadRecord(static_cast<long>(recordText_.size()));
    control_.SetLibraryCode(calis.libraryCode);
    control_.SetRecordSyntax(recordSyntax_);
    control_.SetTmpDbName(calis.calisLibrary);
    for (std::size_t i = 0; prepared && i < recordText_.size(); ++i)
        if (!control_.SetRecordData(static_cast<long>(i), static_cast<signed char>(recordText_[i]))) {
            Fail("CalisUploadError");
            return;
        }
    if (!prepared || !control_.Upload(calis.calisLibrary, 1, languageCode_, typeCode_, "X", 0))
        Fail("CalisUploadRequestError", "s", {CutToWholeCharacter(control_.GetErrorMsg(), kMaxShownText)});
}

std::string CalisUploadDialog::FindIdentifier(const std::string& text) {
    for (std::size_t at = text.find("CAL "); at != std::string::npos; at = text.find("CAL ", at + 1)) {
        std::size_t digits = 0;
        while (at + 4 + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 4 + digits])))
            ++digits;
        if (digits == 12)
            return text.substr(at, 16);
    }
    return {};
}

void CalisUploadDialog::OnEsResponse(long errorCode, const std::string& esError, int updateStatus) {
    if (finished_ || TimedOut(errorCode))
        return;
    finished_ = true;
    ShowMessage(MessageOwner(), "CalisUploadResponse", "s", {CutToWholeCharacter(esError, kMaxShownText)});
    control_.Client().Close();
    if (updateStatus == 1) {
        identifier_ = FindIdentifier(esError);
        EndDialog(win::cmd::Ok);
    } else {
        EndDialog(win::cmd::Cancel);
    }
}

int RunCalisUpload(win::Window* parent, CatalogDocument& document, int mode, std::string& identifier) {
    CalisUploadDialog dialog(parent, document, mode);
    const int result = dialog.DoModal();
    identifier = dialog.Identifier();
    return result == win::cmd::Ok ? 1 : 0;
}

}  // namespace vorla::catalog
