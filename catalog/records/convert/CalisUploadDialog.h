#pragma once
// The upload of a sent record to the CALIS union catalogue. The dialog stays
// invisible: it asks the library server for the record in the exchange form
// (C0214 INSERT), then drives the Z39.50 client through connect, Init, a title
// search and the upload, one step per event of the client, and ends with OK
// and the union catalogue's identifier ("CAL " and twelve digits, when the
// answer carries one) or with Cancel after a message. A step the peer does not
// answer within the client's time-out (60 s) ends it with "CalisTimeout" (an
// upload that timed out may still be carried out by the union catalogue); the
// connection closes with the dialog.
// User-interface thread only.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "core/TextTable.h"
#include "forms/ABaseDialog.h"
#include "platform/z3950/ZClient.h"

namespace vorla::catalog {

class CatalogDocument;

// The wrapper through which the dialog calls the client: one operation per
// property and method, each by the client's dispatch id. Events arrive on the
// host window's message queue.
class CCALISZC {
  public:
    static constexpr unsigned kEventMessage = 0x0400 + 0x2E0;

    CCALISZC() = default;
    // Binds the client's events to the host, raised through its queue.
    void Create(vorla::win::Window& host, platform::ZClient::Events events);
    // Runs the first queued event (the host's handler of kEventMessage).
    void RunNextEvent();

    void SetServer(const std::string& server) { Put(platform::ZClient::kServer, server); }
    void SetPort(int port) { Put(platform::ZClient::kPort, static_cast<long>(port)); }
    void SetCheckTime(int seconds) { Put(platform::ZClient::kCheckTime, static_cast<long>(seconds)); }
    void SetRecordSyntax(const std::string& syntax) { Put(platform::ZClient::kRecordSyntax, syntax); }
    void SetLibraryCode(const std::string& code) { Put(platform::ZClient::kLibraryCode, code); }
    void SetTmpDbName(const std::string& name) { Put(platform::ZClient::kTmpDbName, name); }
    std::string GetErrorMsg();
    bool Connect() { return Call(platform::ZClient::kConnect, {}); }
    bool Initial(const std::string& user, const std::string& password, const std::string& code, int reconnect);
    bool Search(const std::string& referenceId, const std::string& resultSetName, const std::string& database,
                const std::string& query);
    bool PrepareUploadRecord(long length) { return Call(platform::ZClient::kPrepareUploadRecord, {length}); }
    bool SetRecordData(long index, short value);
    bool Upload(const std::string& database, int function, int bmLan, int bmType, const std::string& bmClass,
                int checkFunc);
    platform::ZClient& Client() { return client_; }

  private:
    bool Call(int id, const std::vector<platform::DispatchValue>& args);
    bool Put(int id, platform::DispatchValue value);
    platform::ZClient client_;
    std::deque<std::function<void()>> events_;
    vorla::win::Window* host_ = nullptr;
};

class CalisUploadDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5046;
    static constexpr int kControl = 6005;
    static constexpr int kConnectButton = 6004;
    static constexpr int kStepSeconds = 60;

    CalisUploadDialog(vorla::win::Window* parent, CatalogDocument& document, int mode);
    ~CalisUploadDialog() override;

    // "CAL " and twelve digits after OK, or empty.
    const std::string& Identifier() const { return identifier_; }
    const std::string& RecordText() const { return recordText_; }
    const std::string& RecordSyntax() const { return recordSyntax_; }
    CCALISZC& Control() { return control_; }
    // The seconds a step may wait for the peer (tests shorten it).
    static void SetStepSeconds(int seconds);

    void Connect();
    void OnConnected(int errorCode);
    void OnInitResponse(long errorCode, const std::string& errorMsg);
    void SearchTitle();
    void OnSearchResponse(long errorCode, const std::string& errorMsg, long resultCount);
    void UploadRecord();
    void OnEsResponse(long errorCode, const std::string& esError, int updateStatus);
    // The records the title search found (-1 before it answered).
    long TitleHits() const { return titleHits_; }

    // The union catalogue's identifier in an answer: "CAL " and twelve digits
    // not followed by another digit; empty when there is none.
    static std::string FindIdentifier(const std::string& text);
    // The search of a title: the title quoted (its quotes and backslashes escaped),
    // cut to 2000 bytes at a whole character, then the attributes.
    static std::string TitleQuery(const std::string& title);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnControlEvent(vorla::win::WParam, vorla::win::LParam);
    void Fail(const char* key, const char* signature = "", const MessageArgs& args = {});
    bool TimedOut(long errorCode);

    CatalogDocument& document_;
    int mode_;
    std::string identifier_;
    std::string recordText_;
    std::string recordSyntax_;
    int languageCode_ = 0, typeCode_ = 0;
    long titleHits_ = -1;
    CCALISZC control_;
    bool finished_ = false;
};

// Runs the upload for a sent record: 1 when it was uploaded (`identifier` then
// holds the union catalogue's identifier or nothing), 0 otherwise.
int RunCalisUpload(vorla::win::Window* parent, CatalogDocument& document, int mode, std::string& identifier);

}  // namespace vorla::catalog
