#pragma once
// The choice dialogs of the pattern forms: the records a new caption or
// level can be linked to (C0343), and the pattern template groups, the
// templates of a group and a template file's text (C0344). The first item of
// each list is the list box's header line.
#include <array>
#include <string>
#include <string_view>

#include "acquisitions/requests/SerialRequestShape.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::murek {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::Record;
using requests::RequestResult;
using requests::Singleton;

struct C0343Record : Record<C0343Record> {
    static constexpr std::string_view kServiceCode = "C0343";
    static constexpr int kWireLength = 52294;

    long documentNumber = 0;
    long firstSubscription = 0;
    long secondSubscription = 0;
    long selectPosition = 0;
    std::string candidateLibrary;
    long candidateDocument = 0;
    long itemCount = 0;
    std::string items;

    static constexpr auto Fields() {
        using R = C0343Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("first subscription", 5, &R::firstSubscription),
                         Number("second subscription", 3, &R::secondSubscription), Marker("selection"),
                         Number("select position", 4, &R::selectPosition),
                         Text("candidate library", 5, &R::candidateLibrary),
                         Number("candidate document", 9, &R::candidateDocument),
                         Number("item count", 4, &R::itemCount), Text("items", 50000, &R::items));
    }
};

inline constexpr CountedList<C0343Record> kC0343Items{
    .count = &C0343Record::itemCount, .text = &C0343Record::items, .heading = true};

// Kept on status 0 only; the returned document number is cleared before every call.
class C0343Request : public OperationRequest<C0343Record, C0343Request>, public Singleton<C0343Request> {
  public:
    enum Op { kAll = 1, kCheckAll, kSubsc, kCheckSubsc };

    C0343Request();
    RequestResult& All(RequestResult& out, const std::string& library, bool checkFlag, long documentNumber) {
        return Execute(out, library, checkFlag ? kCheckAll : kAll, documentNumber, 0, 0);
    }
    RequestResult& Subsc(RequestResult& out, const std::string& library, bool checkFlag, long documentNumber,
                         long firstSubscription, long secondSubscription) {
        return Execute(out, library, checkFlag ? kCheckSubsc : kSubsc, documentNumber, firstSubscription,
                       secondSubscription);
    }

    // The header line and the candidates.
    const KeptList& Items() const { return items_; }
    long ItemCount() const { return static_cast<long>(items_.Size()); }
    // Two items (the header and one candidate): the dialog takes it unshown.
    bool SingleCandidate() const { return items_.Size() == 2; }
    const std::string& Library() const { return library_; }
    long DocumentNumber() const { return documentNumber_; }
    long SelectPosition() const { return selectPosition_; }

  private:
    static const std::array<Row, 4> kOperations;
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation, long documentNumber,
                           long firstSubscription, long secondSubscription);
    void Keep();

    KeptList items_;
    std::string library_;
    long documentNumber_ = 0;
    long selectPosition_ = 0;
};

struct C0344Record : Record<C0344Record> {
    static constexpr std::string_view kServiceCode = "C0344";
    static constexpr int kWireLength = 54467;
    static constexpr int kKeyWidth = 200;

    std::string keyText;
    long fileNumber = 0;
    std::string kind;
    long itemCount = 0;
    std::string items;
    std::string reserved;

    static constexpr auto Fields() {
        using R = C0344Record;
        using namespace requests;
        return FieldList(Text("key text", kKeyWidth, &R::keyText), Number("file number", 3, &R::fileNumber),
                         Text("kind", 5, &R::kind), Marker("reply"), Number("item count", 4, &R::itemCount),
                         Text("items", 50000, &R::items), Text("reserved", 2000, &R::reserved));
    }
};

inline constexpr CountedList<C0344Record> kC0344Items{
    .count = &C0344Record::itemCount, .text = &C0344Record::items, .heading = true};

// A failed call keeps the previous list (and file text).
class C0344Request : public OperationRequest<C0344Record, C0344Request>, public Singleton<C0344Request> {
  public:
    enum Op { kList = 1, kFileList, kFileHtml };

    C0344Request();
    RequestResult& List(RequestResult& out, const std::string& library) {
        return Execute(out, library, kList, {}, {}, 0);
    }
    // `kind` "CAPT" or "LVLX"; the group key as the first 200 characters of its line (GroupKey).
    RequestResult& FileList(RequestResult& out, const std::string& library, const std::string& kind,
                            const std::string& groupKey) {
        return Execute(out, library, kFileList, kind, groupKey, 0);
    }
    RequestResult& FileHtml(RequestResult& out, const std::string& library, const std::string& keyText,
                            long fileNumber) {
        return Execute(out, library, kFileHtml, {}, keyText, fileNumber);
    }
    // The key of a template group line.
    static std::string GroupKey(std::string_view groupLine) {
        return std::string(groupLine.substr(0, C0344Record::kKeyWidth));
    }

    const KeptList& Items() const { return items_; }
    const std::string& FileText() const { return fileText_; }

  private:
    static const std::array<Row, 3> kOperations;
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const std::string& kind, const std::string& keyText, long fileNumber);
    void KeepItems() { items_.Take(*record_, kC0344Items); }
    void KeepFile() { fileText_ = record_->items; }

    KeptList items_;
    std::string fileText_;
};

}  // namespace vorla::murek
