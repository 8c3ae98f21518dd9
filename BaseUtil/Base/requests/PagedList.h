#pragma once
// The paged-list engine: a list service that answers page by page is declared
// by the fields of its page, and FetchPage, the collect-all and the kept page
// follow from that declaration.
//
// A PageLayout names, in the service's record:
//   firstPosition     request: the first entry of the page
//   count             request: entries wanted; reply: entries on the page
//   total             reply: entries in the whole list
//   selectedPosition  reply: the entry to select (optional)
//   page              reply: the page text (four-digit lengths)
//   delivered         the statuses that deliver a page (0, 91 and 92 by default; some lists 0 only)
//   headerBlock       whether the page opens with a header block
//   extraList         a list in another field, cut before the page (optional;
//                     emptied with the page at every fetch)
//
// The service derives from PagedListRequest<Record, itself>, declares
// `static constexpr PageLayout<Record> kPage`, stores its inputs in SetInput
// (library_ and subFunction_ included) and writes them in FillInputs:
//
//   class C0146Request : public PagedListRequest<C0146Record, C0146Request>, public Singleton<C0146Request> {
//     public:
//       static constexpr PageLayout<C0146Record> kPage{.firstPosition = &C0146Record::firstPosition,
//           .count = &C0146Record::count, .total = &C0146Record::total,
//           .selectedPosition = &C0146Record::selectedPosition, .page = &C0146Record::page};
//       C0146Request();  // defined in the source, so the record registers its length
//       void SetInput(const std::string& library, long document, long sequence);
//     protected:
//       void FillInputs(C0146Record& r) override { r.documentNumber = document_; r.itemSequence = sequence_;
//       }
//   };
//
// SetInput checks the stored inputs against their fields (InputsFit): while
// one does not fit, FetchPage is refused with nothing sent.
// FetchPage(out, first, count) empties the page, sends, and on a delivering
// status keeps the selected position, the extra list and the page (at most
// 50 items; PageCut() flags a page that announced more or was broken).
// FetchAll collects every entry in pages of 50 up to a bound, and stops
// (AllCut()) when a page adds nothing, the total is not reached within the
// bound, or the next first position no longer fits its field.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "requests/ServiceRequest.h"
#include "requests/TextList.h"

namespace vorla::requests {

// A stored text input and the width of the field it goes into.
struct InputText {
    std::string_view text;
    int width = 0;
    std::string_view name;  // a literal: kept as the refusal's error text
};
// Width of the library code every list stores for its header.
inline constexpr int kLibraryCodeWidth = PlaceOf<ServiceRecordHeader>(&ServiceRecordHeader::libraryCode).width;

// The name of the first input longer than its field; empty when all fit.
inline std::string_view FirstTooLong(std::initializer_list<InputText> inputs) {
    for (const InputText& input : inputs)
        if (input.text.size() > static_cast<std::size_t>(input.width))
            return input.name;
    return {};
}

template <class R>
struct PageLayout {
    long R::*firstPosition = nullptr;
    long R::*count = nullptr;
    long R::*total = nullptr;
    long R::*selectedPosition = nullptr;
    std::string R::*page = nullptr;
    Delivered delivered = Delivered::OnListPage;
    bool headerBlock = true;
    LengthRule rule = LengthRule::CountsDigits;
    const CountedList<R>* extraList = nullptr;
};

template <class R, class Derived>
class PagedListRequest : public RecordRequest<R, ServiceListRequest> {
  public:
    RequestResult& FetchPage(RequestResult& out, int first, int count) override {
        if (this->Busy())
            return this->RefuseBusy(out);
        ServiceListRequest::FetchPage(out, first, count);
        extraList_.Clear();
        if (!misfitInput_.empty())
            return this->RefuseMisfit(out, misfitInput_);
        const PageLayout<R>& layout = Derived::kPage;
        R& r = *this->record_;
        RequestRoad road;
        road.subFunction = subFunction_;
        road.library = library_;
        return this->RunPage(
            out, r, road, first,
            [&] {
                FillInputs(r);
                r.*(layout.firstPosition) = first;
                r.*(layout.count) = count;
            },
            [&] {
                if (layout.selectedPosition != nullptr)
                    selectedPosition_ = r.*(layout.selectedPosition);
                if (layout.extraList != nullptr)
                    extraList_.Take(r, *layout.extraList);
                KeepPage(r);
                this->TakePage(r.*(layout.page), static_cast<std::size_t>(R::Place(layout.page).width),
                               r.*(layout.total), r.*(layout.count), layout.rule, layout.headerBlock);
            },
            layout.delivered);
    }

    // Every entry from `first` on, in pages of at most 50, into `entries`
    // (emptied first), at most `maxEntries` of them.
    RequestResult& FetchAll(RequestResult& out, std::vector<std::string>& entries, std::size_t maxEntries,
                            int first = 1) {
        if (this->Busy())
            return this->RefuseBusy(out);
        entries.clear();
        allCut_ = false;
        const PageLayout<R>& layout = Derived::kPage;
        const int positionWidth = R::Place(layout.firstPosition).width;
        long position = first;
        for (;;) {
            const std::size_t room = maxEntries - entries.size();
            const int count =
                static_cast<int>(std::min<std::size_t>(room, ServiceListRequest::kMaxPageItems));
            FetchPage(out, static_cast<int>(position), count);
            if (!IsDelivered(layout.delivered, out.status))
                break;
            const auto& items = this->Items();
            const std::size_t taken = std::min(items.size(), room);
            entries.insert(entries.end(), items.begin(), items.begin() + static_cast<std::ptrdiff_t>(taken));
            const long total = this->Total();
            if (static_cast<long>(entries.size()) >= total)
                break;
            // A server whose total stays ahead while its pages bring nothing, a
            // list longer than the bound, and a position its field cannot carry
            // all end the collection, flagged.
            if (taken == 0 || entries.size() >= maxEntries ||
                !FieldCodec::FitsLong(position + static_cast<long>(taken), positionWidth)) {
                allCut_ = true;
                break;
            }
            position += static_cast<long>(taken);
        }
        return out;
    }

    long SelectedPosition() const { return selectedPosition_; }
    const KeptList& ExtraList() const { return extraList_; }
    // True when the last FetchAll stopped before the list's total.
    bool AllCut() const { return allCut_; }

  protected:
    PagedListRequest() = default;
    // Writes the stored inputs into the blanked record.
    virtual void FillInputs(R&) {}
    // Takes further reply fields of a delivered page.
    virtual void KeepPage(const R&) {}
    // For SetInput: the first stored input that is longer than its field
    // (empty when all fit). A list stored with an input that does not fit
    // would be another list, so every FetchPage is refused, unsent, until
    // inputs that fit are stored. Returns true when they fit.
    bool InputsFit(std::string_view misfit) {
        misfitInput_ = misfit;
        return misfit.empty();
    }

    std::string library_;
    std::string subFunction_;

  private:
    long selectedPosition_ = 0;
    std::string_view misfitInput_;
    KeptList extraList_;
    bool allCut_ = false;
};

}  // namespace vorla::requests
