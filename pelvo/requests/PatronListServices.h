#pragma once
// The lists and records of a patron's tabs: hold requests (C0405), loans in a
// chosen order and one loan's line (C0407), the loans summary (C0482), one
// loan's detail (C0408), the routing list (C0465), title requests with their
// deletion (C0478), whether addresses and additional ids may be changed
// (C0452), and the patron's picture (C0464).
//
// Every list is copied out of its reply: entry 0 the list-box format, then
// the lines. A tab that wants the next page passes the start of its last line
// (a key) or its line count; `MoreFlag` says whether a next page exists.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "circulation/HoldRecords.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// A patron's hold requests; a page starts after the 19-character key of the
// last line shown (none: the first page).
class C0405Request : public OperationRequest<C0405Record, C0405Request>, public Singleton<C0405Request> {
  public:
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& patronId,
                        std::string_view startKey = {});

    bool MoreFlag() const { return moreFlag_; }
    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();
    bool moreFlag_ = false;
    KeptList items_;
};

// A patron's loans, page by page in a chosen order, and one loan's line.
class C0407Request : public OperationRequest<C0407Record, C0407Request>, public Singleton<C0407Request> {
  public:
    enum Op { kList = 1, kLine };
    // The most pages a collection of every loan asks for.
    static constexpr std::size_t kMaxPages = 200;

    // `position` -1 for the first page, else the tab's line count.
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& patronId,
                        const std::string& sortType, int position);
    // Item 0 of the list is the loan's current line.
    RequestResult& Line(RequestResult& out, const std::string& library, long documentNumber,
                        long itemSequence);
    // Every loan of the patron for a renewal of the whole list: the lines of
    // every page after the first page's format line, in `lines` (emptied
    // first). Stops at a failing page (its status returned), and flagged as
    // cut (AllCut) at a page that adds nothing, at a position its field
    // cannot carry, or after kMaxPages pages while the server still
    // announces more.
    RequestResult& ListAll(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& sortType, std::vector<std::string>& lines);

    bool RenewAllowed() const { return renewAllowed_; }
    bool MoreFlag() const { return moreFlag_; }
    const KeptList& Items() const { return items_; }
    bool AllCut() const { return allCut_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Start();
    void KeepList();
    void KeepLine();
    bool renewAllowed_ = false, moreFlag_ = false, allCut_ = false;
    KeptList items_;
};

// A patron's loans summary text.
class C0482Request : public OperationRequest<C0482Record, C0482Request>, public Singleton<C0482Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId);
    const std::string& SummaryText() const { return summaryText_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { summaryText_ = record_->text; }
    std::string summaryText_;
};

// One loan's detail text.
class C0408Request : public OperationRequest<C0408Record, C0408Request>, public Singleton<C0408Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long itemSequence);
    const std::string& DetailText() const { return detailText_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { detailText_ = record_->text; }
    std::string detailText_;
};

// A patron's routing list, page by page.
class C0465Request : public OperationRequest<C0465Record, C0465Request>, public Singleton<C0465Request> {
  public:
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& patronId,
                        int position);
    bool MoreFlag() const { return moreFlag_; }
    const KeptList& Items() const { return items_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Start();
    void Keep();
    bool moreFlag_ = false;
    KeptList items_;
};

// A patron's title requests, and the deletion of one with an optional letter.
class C0478Request : public OperationRequest<C0478Record, C0478Request>, public Singleton<C0478Request> {
  public:
    enum Op { kList = 1, kDelete };

    // The start key's first nine digits are a request number (none: the first page).
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& patronId,
                        std::string_view startKey = {});
    RequestResult& Delete(RequestResult& out, const std::string& library, long requestNumber, bool letter,
                          const std::string& note, const PrintoutParams& params);

    bool MoreFlag() const { return moreFlag_; }
    const KeptList& Items() const { return items_; }
    const std::string& PrintoutFile() const { return printoutFile_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Start();
    void Keep();
    void KeepDelete();
    bool moreFlag_ = false;
    KeptList items_;
    std::string printoutFile_;
};

// May the staff change this patron's addresses and additional ids. A failed
// call leaves both answers as they were; the address tab then disables editing.
class C0452Request : public OperationRequest<C0452Record, C0452Request>, public Singleton<C0452Request> {
  public:
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId);

    const std::string& PatronId() const { return patronId_; }
    bool AddressesEditable() const { return addressesEditable_; }
    bool IdsEditable() const { return idsEditable_; }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep();
    std::string sentPatronId_, patronId_;
    bool addressesEditable_ = false, idsEditable_ = false;
};

// Attaches an uploaded picture to the patron, or removes it. The picture name
// the server answers is its reference only: the form that shows the picture
// fetches it into a file it names itself.
class C0464Request : public OperationRequest<C0464Record, C0464Request>, public Singleton<C0464Request> {
  public:
    enum Op { kUpdate = 1, kDelete };

    RequestResult& Update(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& location, const std::string& extension) {
        return Execute(out, library, patronId, location, extension, kUpdate);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& patronId,
                          const std::string& location, const std::string& extension) {
        return Execute(out, library, patronId, location, extension, kDelete);
    }
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& patronId,
                           const std::string& location, const std::string& extension, int operation);

    const std::string& PictureName() const { return pictureName_; }

  private:
    static const std::array<Row, 2> kOperations;
    void Keep() { pictureName_ = record_->pictureReference; }
    std::string pictureName_;
};

}  // namespace vorla::pelvo
