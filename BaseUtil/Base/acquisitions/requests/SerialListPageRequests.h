#pragma once
// The serials lists that come page by page: the check-in list (C0308), the
// group list (C0302), the level and caption lists of the prediction patterns
// (C0329, C0319), the entries that share a level (C0324, which the
// cataloguing client's record preview asks with the record being edited) and
// the routing lists of a record (C0305). A form stores the list's parameters
// with a set-up call (nothing is sent), then the list control asks for pages.
#include <optional>
#include <string>
#include <string_view>

#include "acquisitions/requests/SerialRequestShape.h"
#include "requests/DocumentBlock.h"
#include "requests/PagedList.h"

namespace vorla::murek {

using requests::DocumentBlock;
using requests::PagedListRequest;
using requests::PageLayout;
using requests::Record;
using requests::RequestResult;
using requests::Singleton;

// The page fields every one of these records carries.
#define VORLA_SERIAL_PAGE_MEMBERS \
    long selectedPosition = 0;    \
    long firstPosition = 0;       \
    long count = 0;               \
    long total = 0;               \
    std::string page;

#define VORLA_SERIAL_PAGE_FIELDS(R)                                                                       \
    Number("selected position", 6, &R::selectedPosition), Number("first position", 6, &R::firstPosition), \
        Number("count", 4, &R::count), Number("total", 6, &R::total), Raw("page", 50000, &R::page)

template <class R>
inline constexpr PageLayout<R> kSerialPage{.firstPosition = &R::firstPosition,
                                           .count = &R::count,
                                           .total = &R::total,
                                           .selectedPosition = &R::selectedPosition,
                                           .page = &R::page};

// C0308: check-in list ------------------------------------------------------

struct C0308Record : Record<C0308Record> {
    static constexpr std::string_view kServiceCode = "C0308";
    static constexpr int kWireLength = 53320;
    static constexpr int kFilterWidth = 1000;
    static constexpr int kSortTypeWidth = 20;

    long documentNumber = 0;
    long itemSequence = 0;
    long number5 = 0;
    long number3 = 0;
    std::string subLibraryFilter;
    std::string sortType;
    VORLA_SERIAL_PAGE_MEMBERS

    static constexpr auto Fields() {
        using R = C0308Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Number("number 5", 5, &R::number5),
                         Number("number 3", 3, &R::number3),
                         Text("sub-library filter", kFilterWidth, &R::subLibraryFilter),
                         Text("sort type", kSortTypeWidth, &R::sortType), VORLA_SERIAL_PAGE_FIELDS(R));
    }
};

// Not only a singleton: the check-in list owns two (the whole list and the
// expected issues). A filter or sort type longer than its field is refused:
// every page is refused unsent until one that fits is stored.
class C0308Request : public PagedListRequest<C0308Record, C0308Request>, public Singleton<C0308Request> {
  public:
    static constexpr const PageLayout<C0308Record>& kPage = kSerialPage<C0308Record>;
    static constexpr int kLineKeyLength = 24;

    C0308Request();
    bool SetFilter(const std::string& library, const std::string& sortType,
                   const std::string& subLibraryFilter, long documentNumber, long itemSequence);
    // The expected issues: sub-function "EXPECTED", the sort type emptied.
    bool SetExpectedFilter(const std::string& library, const std::string& subLibraryFilter,
                           long documentNumber, long itemSequence);
    bool SetInput(const std::string& library, const std::string& sortType,
                  const std::string& subLibraryFilter, long documentNumber, long itemSequence) {
        return SetFilter(library, sortType, subLibraryFilter, documentNumber, itemSequence);
    }
    bool SetExpectedInput(const std::string& library, const std::string& subLibraryFilter,
                          long documentNumber, long itemSequence) {
        return SetExpectedFilter(library, subLibraryFilter, documentNumber, itemSequence);
    }

  protected:
    void FillInputs(C0308Record& r) override;

  private:
    std::string sortType_;
    std::string filter_;
    long documentNumber_ = 0;
    long itemSequence_ = 0;
};

// C0302: group list ---------------------------------------------------------

struct C0302Record : Record<C0302Record> {
    static constexpr std::string_view kServiceCode = "C0302";
    static constexpr int kWireLength = 52332;

    long documentNumber = 0;
    long itemSequence = 0;
    std::string sortType;
    std::string groupKind;
    VORLA_SERIAL_PAGE_MEMBERS

    static constexpr auto Fields() {
        using R = C0302Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("item sequence", 6, &R::itemSequence), Text("sort type", 20, &R::sortType),
                         Text("group kind", 20, &R::groupKind), VORLA_SERIAL_PAGE_FIELDS(R));
    }
};

// Not only a singleton: the group list owns one per group kind.
class C0302Request : public PagedListRequest<C0302Record, C0302Request>, public Singleton<C0302Request> {
  public:
    static constexpr const PageLayout<C0302Record>& kPage = kSerialPage<C0302Record>;
    static constexpr int kLineKeyLength = 83;

    C0302Request();
    bool SetFilter(const std::string& library, const std::string& sortType, const std::string& groupKind,
                   long documentNumber, long itemSequence);
    bool SetInput(const std::string& library, const std::string& sortType, const std::string& groupKind,
                  long documentNumber, long itemSequence) {
        return SetFilter(library, sortType, groupKind, documentNumber, itemSequence);
    }

  protected:
    void FillInputs(C0302Record& r) override;

  private:
    std::string sortType_;
    std::string groupKind_;
    long documentNumber_ = 0;
    long itemSequence_ = 0;
};

// C0329: level list, C0319: caption list -------------------------------------

struct C0329Record : Record<C0329Record> {
    static constexpr std::string_view kServiceCode = "C0329";
    static constexpr int kWireLength = 52344;

    long documentNumber = 0;
    long firstSubscription = 0;
    long secondSubscription = 0;
    std::string text1;
    std::string selectLibrary;
    long selectDocument = 0;
    std::string selectType;
    long selectLink = 0;
    long selectCopy = 0;
    std::string text20;
    VORLA_SERIAL_PAGE_MEMBERS

    static constexpr auto Fields() {
        using R = C0329Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("first subscription", 5, &R::firstSubscription),
                         Number("second subscription", 3, &R::secondSubscription),
                         Text("text 1", 1, &R::text1), Text("select library", 5, &R::selectLibrary),
                         Number("select document", 9, &R::selectDocument),
                         Text("select type", 1, &R::selectType), Number("select link", 9, &R::selectLink),
                         Number("select copy", 5, &R::selectCopy), Text("text 20", 20, &R::text20),
                         VORLA_SERIAL_PAGE_FIELDS(R));
    }
};

struct C0319Record : Record<C0319Record> {
    static constexpr std::string_view kServiceCode = "C0319";
    static constexpr int kWireLength = 52343;

    long documentNumber = 0;
    long firstSubscription = 0;
    long secondSubscription = 0;
    std::string text1;
    std::string selectLibrary;
    long selectDocument = 0;
    std::string selectTag;
    long selectLink = 0;
    std::string text20;
    VORLA_SERIAL_PAGE_MEMBERS

    static constexpr auto Fields() {
        using R = C0319Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("first subscription", 5, &R::firstSubscription),
                         Number("second subscription", 3, &R::secondSubscription),
                         Text("text 1", 1, &R::text1), Text("select library", 5, &R::selectLibrary),
                         Number("select document", 9, &R::selectDocument),
                         Text("select tag", 5, &R::selectTag), Number("select link", 9, &R::selectLink),
                         Text("text 20", 20, &R::text20), VORLA_SERIAL_PAGE_FIELDS(R));
    }
};

// The level list: of a record, or (sub-function "SUBSC") of a subscription.
class C0329Request : public PagedListRequest<C0329Record, C0329Request>, public Singleton<C0329Request> {
  public:
    static constexpr const PageLayout<C0329Record>& kPage = kSerialPage<C0329Record>;
    static constexpr int kLineKeyLength = 39;
    using PagedListRequest::SetPosition;

    C0329Request();
    bool SetRecord(const std::string& library, const std::string& text20, const std::string& text1,
                   long documentNumber);
    bool SetSubscription(const std::string& library, const std::string& text20, const std::string& text1,
                         long documentNumber, long firstSubscription, long secondSubscription);
    // The line to select; the mode stays.
    bool SetSelection(const std::string& library, long documentNumber, const std::string& type, long link,
                      long copy);
    bool SetInput(const std::string& library, const std::string& text20, const std::string& text1,
                  long documentNumber) {
        return SetRecord(library, text20, text1, documentNumber);
    }
    bool SetSubscInput(const std::string& library, const std::string& text20, const std::string& text1,
                       long documentNumber, long firstSubscription, long secondSubscription) {
        return SetSubscription(library, text20, text1, documentNumber, firstSubscription, secondSubscription);
    }
    bool SetPosition(const std::string& library, long documentNumber, const std::string& type, long link,
                     long copy) {
        return SetSelection(library, documentNumber, type, link, copy);
    }

  protected:
    void FillInputs(C0329Record& r) override;

  private:
    bool Check();
    std::string text20_;
    std::string text1_;
    long documentNumber_ = 0;
    long firstSubscription_ = 0;
    long secondSubscription_ = 0;
    std::string selectLibrary_;
    long selectDocument_ = 0;
    std::string selectType_;
    long selectLink_ = 0;
    long selectCopy_ = 0;
};

class C0319Request : public PagedListRequest<C0319Record, C0319Request>, public Singleton<C0319Request> {
  public:
    static constexpr const PageLayout<C0319Record>& kPage = kSerialPage<C0319Record>;
    static constexpr int kLineKeyLength = 33;
    using PagedListRequest::SetPosition;

    C0319Request();
    bool SetRecord(const std::string& library, const std::string& text20, const std::string& text1,
                   long documentNumber);
    bool SetSubscription(const std::string& library, const std::string& text20, const std::string& text1,
                         long documentNumber, long firstSubscription, long secondSubscription);
    bool SetSelection(const std::string& library, long documentNumber, const std::string& tag, long link);
    bool SetInput(const std::string& library, const std::string& text20, const std::string& text1,
                  long documentNumber) {
        return SetRecord(library, text20, text1, documentNumber);
    }
    bool SetSubscInput(const std::string& library, const std::string& text20, const std::string& text1,
                       long documentNumber, long firstSubscription, long secondSubscription) {
        return SetSubscription(library, text20, text1, documentNumber, firstSubscription, secondSubscription);
    }
    bool SetPosition(const std::string& library, long documentNumber, const std::string& tag, long link) {
        return SetSelection(library, documentNumber, tag, link);
    }

  protected:
    void FillInputs(C0319Record& r) override;

  private:
    bool Check();
    std::string text20_;
    std::string text1_;
    long documentNumber_ = 0;
    long firstSubscription_ = 0;
    long secondSubscription_ = 0;
    std::string selectLibrary_;
    long selectDocument_ = 0;
    std::string selectTag_;
    long selectLink_ = 0;
};

// C0324: entries sharing a level --------------------------------------------

struct C0324Record : Record<C0324Record> {
    static constexpr std::string_view kServiceCode = "C0324";
    static constexpr int kWireLength = 97320;
    static constexpr int kBlockTextWidth = 45000;

    long documentNumber = 0;
    std::string type;
    long link = 0;
    long copy = 0;
    VORLA_SERIAL_PAGE_MEMBERS
    long blockDocumentNumber = 0;
    long blockFieldCount = 0;
    long blockLength = 0;
    std::string blockText;

    static constexpr auto Fields() {
        using R = C0324Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Text("type", 1, &R::type),
            Number("link", 9, &R::link), Number("copy", 5, &R::copy), VORLA_SERIAL_PAGE_FIELDS(R),
            Number("block document number", 9, &R::blockDocumentNumber),
            Number("block field count", 4, &R::blockFieldCount), Number("block length", 6, &R::blockLength),
            Raw("block text", kBlockTextWidth, &R::blockText));
    }
};

// The block of SetKeyWithBlock is kept as a copy and goes out with every
// page until SetKey. A block longer than its field, with more fields than its
// four digits carry, or whose length lies, is refused (every page unsent).
// The record is longer than the largest encrypted payload of the DES modes:
// under encryption it needs compression, else the transport answers "not sent".
class C0324Request : public PagedListRequest<C0324Record, C0324Request>, public Singleton<C0324Request> {
  public:
    static constexpr const PageLayout<C0324Record>& kPage = kSerialPage<C0324Record>;
    static constexpr long kMaxBlockFields = 9999;

    C0324Request();
    bool SetKey(const std::string& library, long documentNumber, const std::string& type, long link,
                long copy);
    // No block (nullptr, or a block without text) sends zeros and blanks.
    bool SetKeyWithBlock(const std::string& library, const DocumentBlock* block, const std::string& type,
                         long link, long copy);
    bool SetInput(const std::string& library, long documentNumber, const std::string& type, long link,
                  long copy) {
        return SetKey(library, documentNumber, type, link, copy);
    }
    bool HasBlock() const { return block_.has_value(); }

  protected:
    void FillInputs(C0324Record& r) override;

  private:
    long documentNumber_ = 0;
    std::string type_;
    long link_ = 0;
    long copy_ = 0;
    std::optional<DocumentBlock> block_;
};

// C0305: routing lists of a record ------------------------------------------

struct C0305Record : Record<C0305Record> {
    static constexpr std::string_view kServiceCode = "C0305";
    static constexpr int kWireLength = 52313;

    long documentNumber = 0;
    long selectFirst = 0;
    long selectSecond = 0;
    std::string text20;
    VORLA_SERIAL_PAGE_MEMBERS

    static constexpr auto Fields() {
        using R = C0305Record;
        using namespace requests;
        return FieldList(Number("document number", 9, &R::documentNumber),
                         Number("select first", 5, &R::selectFirst),
                         Number("select second", 2, &R::selectSecond), Text("text 20", 20, &R::text20),
                         VORLA_SERIAL_PAGE_FIELDS(R));
    }
};

class C0305Request : public PagedListRequest<C0305Record, C0305Request>, public Singleton<C0305Request> {
  public:
    static constexpr const PageLayout<C0305Record>& kPage = kSerialPage<C0305Record>;
    static constexpr int kLineKeyLength = 16;
    using PagedListRequest::SetPosition;

    C0305Request();
    // Clears the routing list to select.
    bool SetRecord(const std::string& library, long documentNumber);
    // The routing list to select on the next pages, until the next SetRecord.
    void SetSelection(long first, long second);
    // "SUBSC": the subscription number goes into the first number, the second is cleared.
    bool SetSubscription(const std::string& library, long documentNumber, long subscriptionNumber);
    bool SetInput(const std::string& library, long documentNumber) {
        return SetRecord(library, documentNumber);
    }
    void SetPosition(long copySequence, long routingListNumber) {
        SetSelection(copySequence, routingListNumber);
    }

  protected:
    void FillInputs(C0305Record& r) override;

  private:
    long documentNumber_ = 0;
    long selectFirst_ = 0;
    long selectSecond_ = 0;
};

#undef VORLA_SERIAL_PAGE_MEMBERS
#undef VORLA_SERIAL_PAGE_FIELDS

}  // namespace vorla::murek
