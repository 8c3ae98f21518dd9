#pragma once
// C0209: the messages of the last check of a record on the server. Every
// open record keeps one request of its own (the messages stay with the
// record), beside the process-wide instance.
#include <string>
#include <string_view>
#include <vector>

#include "requests/ServiceRequest.h"

namespace vorla::catalog {

using requests::RequestResult;

struct C0209Record : requests::Record<C0209Record> {
    static constexpr std::string_view kServiceCode = "C0209";
    static constexpr int kWireLength = 15162;
    static constexpr int kErrorDataWidth = 162;
    static constexpr int kMessagesWidth = 10000;

    std::string recordKey;
    std::string errorData;  // two-digit count, then up to 40 four-digit line numbers
    std::string errorText1, errorText2;
    std::string messageFlag;
    long messageCount = 0;
    std::string messages;

    static constexpr auto Fields() {
        using R = C0209Record;
        using requests::Number;
        using requests::Text;
        return requests::FieldList(
            Text("record key text", 20, &R::recordKey), Text("error data", kErrorDataWidth, &R::errorData),
            Text("error text 1", 2000, &R::errorText1), Text("error text 2", 720, &R::errorText2),
            Text("message flag", 1, &R::messageFlag), Number("message count", 4, &R::messageCount),
            Text("messages", kMessagesWidth, &R::messages));
    }
};

class C0209Request : public requests::RecordRequest<C0209Record>, public requests::Singleton<C0209Request> {
  public:
    static constexpr int kMaxErrorLines = 40;
    static constexpr std::size_t kMaxMessages = 100;

    C0209Request() = default;

    // The messages of a check: its record key, the block lines it found at
    // fault (more than 40 are refused unsent, -98) and its two texts. Off line: -96, unsent.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& recordKey,
                           const std::vector<long>& errorLines, const std::string& errorText1,
                           const std::string& errorText2);
    // Takes the other request's record, count and flag and its messages.
    void CopyFrom(const C0209Request& other);
    // Drops the messages (count 0).
    void ClearMessages();

    bool MessageFlag() const { return messageFlag_; }
    int MessageCount() const { return static_cast<int>(messages_.size()); }
    const std::vector<std::string>& Messages() const { return messages_; }
    // True when the last reply announced more messages than it held or was broken.
    bool MessagesCut() const { return messagesCut_; }

  private:
    void KeepMessages();

    bool messageFlag_ = false;
    bool messagesCut_ = false;
    std::vector<std::string> messages_;
};

}  // namespace vorla::catalog
