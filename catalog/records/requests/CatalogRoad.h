#pragma once
// What the cataloguing requests share beyond the request framework: the
// off-line gate of the services that answer without the server, the four wire
// fields of a document block, the code list of check replies, and text inputs
// cut at a whole character.
//
// A cataloguing request derives from CatalogRequest<Record, itself>, declares
// `static constexpr bool kOffLineGate` (true for the services that answer -96
// while the environment variable OffLine begins with "Y"), its operation table,
// and runs each operation through RunCatalog (or RunCatalogRow for a row whose
// sub-function the caller names).
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "requests/DocumentBlock.h"
#include "requests/OperationTable.h"
#include "requests/OverrideSelection.h"
#include "requests/RequestContext.h"
#include "requests/TextList.h"

namespace vorla::catalog {

using requests::CountedList;
using requests::Delivered;
using requests::DocumentBlock;
using requests::Extra;
using requests::FieldList;
using requests::KeptList;
using requests::Marker;
using requests::Number;
using requests::Operation;
using requests::OverrideSelection;
using requests::Raw;
using requests::Record;
using requests::RequestResult;
using requests::Send;
using requests::Singleton;
using requests::Text;

enum class PageDirection { Forward, Backward };

// The longest prefix of `text` of at most `limit` bytes that ends at a whole
// UTF-8 character: a text cut to its field never ends inside a sequence.
std::string CutToWholeCharacter(std::string_view text, std::size_t limit);

// "Y" or "N".
inline std::string YesNo(bool value) {
    return value ? "Y" : "N";
}
// True for "Y" or "y".
inline bool IsYes(std::string_view flag) {
    return !flag.empty() && (flag[0] == 'Y' || flag[0] == 'y');
}

// The text width of a document block on the wire.
inline constexpr int kBlockTextWidth = 45000;

// The four wire fields that carry a document block: every record with a block
// declares them as `blockNumber`, `blockFieldCount`, `blockLength` and
// `blockText` (the text read back as it stands, so that the length counts the
// bytes the server wrote), and these two move the one DocumentBlock in and out.
template <class R>
constexpr auto DocumentBlockFieldsOf() {
    return FieldList(Number("document block: document number", 9, &R::blockNumber),
                     Number("document block: field count", 4, &R::blockFieldCount),
                     Number("document block: total length", 6, &R::blockLength),
                     Raw("document block: text", kBlockTextWidth, &R::blockText));
}

// Writes `block` (which fits the field) into a record's block fields.
template <class R>
void PutBlock(R& r, const DocumentBlock& block) {
    r.blockNumber = block.documentNumber;
    r.blockFieldCount = block.fieldCount;
    r.blockLength = block.totalLength;
    r.blockText = std::string(block.Block());
}

// Copies a record's block fields into `block`, the text by the total length
// held to the field and to what the reply holds. False when the length lied
// (negative or past the field); the block then holds what the field holds.
bool TakeBlock(long number, long fieldCount, long length, const std::string& text, DocumentBlock& block);
template <class R>
bool TakeBlock(const R& r, DocumentBlock& block) {
    return TakeBlock(r.blockNumber, r.blockFieldCount, r.blockLength, r.blockText, block);
}

// A code list read from a reply: at most 40 codes, and whether the reply
// announced more than its field has room for (or a count that is not digits).
struct KeptCodes {
    OverrideSelection codes;
    bool cut = false;

    void Take(std::string_view field);
    void Clear() { *this = KeptCodes(); }
    int Count() const { return codes.Count(); }
    std::vector<int> Values() const;
};

// The code list of `codes`; false (nothing written) when there are more than
// 40 or one does not fit four digits.
bool MakeCodeList(const std::vector<int>& codes, OverrideSelection& list);

// A request of this family: the operation table's road behind the off-line gate.
template <class R, class Derived, class Base = requests::ServiceRequest>
class CatalogRequest : public requests::OperationRequest<R, Derived, Base> {
  protected:
    using typename requests::OperationRequest<R, Derived, Base>::Row;

    CatalogRequest() = default;

    // True (and `out` holds -96) when the service answers off line now. A call
    // made while the request waits is left to the road, which refuses it.
    bool AnsweredOffline(RequestResult& out) {
        if (!Derived::kOffLineGate || this->Busy() || !requests::IsOffline())
            return false;
        this->SetResult(out, requests::kStatusOffline, 0, {}, {});
        return true;
    }

    template <std::size_t N>
    RequestResult& RunCatalog(RequestResult& out, const std::array<Row, N>& table, int number,
                              const std::string& library, const std::function<void()>& keys = {},
                              const R* own = nullptr) {
        if (AnsweredOffline(out))
            return out;
        return this->RunOperation(out, table, number, library, keys, own);
    }
    RequestResult& RunCatalogRow(RequestResult& out, const Row& row, const std::string& library,
                                 const std::function<void()>& keys = {}, const R* own = nullptr) {
        if (AnsweredOffline(out))
            return out;
        return this->RunRow(out, row, library, keys, own);
    }
};

}  // namespace vorla::catalog
