#include "requests/PickListServices.h"

namespace vorla::requests {

std::string VendorTypeLetter(int vendorType) {
    switch (vendorType) {
        case 2:
            return "A";
        case 3:
            return "I";
        case 4:
            return "B";
        default:
            return " ";
    }
}

std::string VendorTypeSubFunction(std::string_view name, std::string_view letter) {
    constexpr std::size_t kNameWidth = 9;
    std::string sub(name.substr(0, kNameWidth));
    sub.resize(kNameWidth, ' ');
    sub += letter.empty() ? ' ' : letter.front();
    return sub;
}

}  // namespace vorla::requests

namespace vorla::requests {

// C0116 ---------------------------------------------------------------------

C0116Request::C0116Request() = default;

RequestResult& C0116Request::List(RequestResult& out, const std::string& library, const std::string& text) {
    return Execute(out, library, text, "LIST");
}
RequestResult& C0116Request::Single(RequestResult& out, const std::string& library, const std::string& text) {
    return Execute(out, library, text, "SINGLE");
}
RequestResult& C0116Request::Keywords(RequestResult& out, const std::string& library,
                                      const std::string& text) {
    return Execute(out, library, text, "KEYWORDS");
}
RequestResult& C0116Request::Wildcard(RequestResult& out, const std::string& library,
                                      const std::string& text) {
    return Execute(out, library, text, "WILDCARD");
}
RequestResult& C0116Request::Group(RequestResult& out, const std::string& library, const std::string& text) {
    return Execute(out, library, text, "GROUP");
}

RequestResult& C0116Request::Execute(RequestResult& out, const std::string& library, const std::string& text,
                                     std::string_view subFunction) {
    std::string search = text;
    if (subFunction == "GROUP" && !(year_.empty() && status_.empty())) {
        // The server reads words, year and status from the one field; cut,
        // the year and status would be lost without a word.
        search = text + " " + (year_.empty() ? std::string("%") : year_) + " " + status_;
        if (search.size() > static_cast<std::size_t>(C0116Record::kSearchTextWidth)) {
            if (Busy())
                return RefuseBusy(out);
            return SetResult(out, kStatusValueDoesNotFit, 0, {}, "search text");
        }
    }
    const bool list = subFunction == "LIST";
    return Run(
        out, {.subFunction = subFunction, .library = library},
        [&] {
            C0116Record& r = *record_;
            r.searchText = search;
            if (list) {
                r.subLibrary = subLibrary_;
                r.year = year_;
                r.status = status_;
                r.authorized = authorized_;
            }
        },
        [&] {
            entries_.Take(*record_, kEntries);
            more_ = record_->more == "Y";
        });
}

// C0115 ---------------------------------------------------------------------

C0115Request::C0115Request() = default;

RequestResult& C0115Request::Html(RequestResult& out, const std::string& library,
                                  const std::string& budgetNumber, const std::string& keyType) {
    return Run(
        out, {.subFunction = "HTML", .library = library},
        [&] {
            record_->keyType = keyType;
            record_->budgetNumber = budgetNumber;
        },
        [&] { page_ = record_->balancePage; });
}

std::string_view ListKindName(int kind) {
    switch (static_cast<ListKind>(kind)) {
        case ListKind::Code:
            return "CODE";
        case ListKind::Name:
            return "NAME";
        case ListKind::Keywords:
            return "KEYWORDS";
        case ListKind::Single:
            return "SINGLE";
        case ListKind::ContinueCode:
            return "CONT-CODE";
        case ListKind::ContinueName:
            return "CONT-NAME";
    }
    return {};
}

// C0113 ---------------------------------------------------------------------

C0113Request::C0113Request() = default;

void C0113Request::SetVendorType(std::string_view letter) {
    vendorType_ = letter.empty() ? " " : std::string(1, letter.front());
}

RequestResult& C0113Request::List(RequestResult& out, const std::string& library,
                                  const std::string& startText, int kind) {
    const std::string sub = VendorTypeSubFunction(ListKindName(kind), vendorType_);
    return Run(
        out, {.subFunction = sub, .library = library},
        [&] {
            C0113Record& r = *record_;
            r.startText = startText;
            r.subLibrary = subLibrary_;
            r.currency = currency_;
            r.status = status_;
        },
        [&] {
            entries_.Take(*record_, kEntries);
            more_ = record_->more == "Y";
            orderUnit_ = record_->orderUnitFlag == "Y";
        });
}

// C0865 ---------------------------------------------------------------------

C0865Request::C0865Request() = default;

RequestResult& C0865Request::List(RequestResult& out, const std::string& library,
                                  const std::string& startText, int kind) {
    return Call(out, library, startText, kind, false, 0);
}

RequestResult& C0865Request::ListForDocument(RequestResult& out, const std::string& library,
                                             const std::string& startText, int kind, long documentNumber) {
    return Call(out, library, startText, kind, true, documentNumber);
}

RequestResult& C0865Request::Call(RequestResult& out, const std::string& library,
                                  const std::string& startText, int kind, bool forDocument,
                                  long documentNumber) {
    if (Busy())
        return RefuseBusy(out);
    const std::string sub = VendorTypeSubFunction(ListKindName(kind), " ");
    if (forDocument && (kind == static_cast<int>(ListKind::Code) || kind == static_cast<int>(ListKind::Name)))
        continuation_ = 1;
    return Run(
        out, {.subFunction = sub, .library = library},
        [&] {
            C0865Record& r = *record_;
            r.startText = startText;
            r.status = status_;
            r.unitFlag = unitFlag_;
            r.documentNumber = forDocument ? documentNumber : 0;
            r.continuationNumber = forDocument ? continuation_ : 0;
        },
        [&] {
            if (forDocument)
                continuation_ = record_->continuationNumber;
            entries_.Take(*record_, kEntries);
            more_ = record_->more == "Y";
        });
}

// C0147 ---------------------------------------------------------------------

C0147Request::C0147Request() = default;

RequestResult& C0147Request::Execute(RequestResult& out, const std::string& library, const std::string& table,
                                     const std::string& keywords, int type, bool borrowersOnly,
                                     long documentNumber) {
    std::string_view sub;
    switch (type) {
        case 2:
            sub = "MUREK";
            break;
        case 3:
            sub = "NORREL";
            break;
        case 4:
            sub = "BND";
            break;
        default:
            break;
    }
    return Run(
        out, {.subFunction = sub, .library = library},
        [&] {
            C0147Record& r = *record_;
            r.table = table;
            r.fixedLetter = "L";
            r.keywords = keywords;
            r.documentNumber = documentNumber;
            // An input that travels in the header: written after the road wrote it.
            r.header.errorText = borrowersOnly ? "B" : "U";
        },
        [&] { entries_.Take(*record_, kEntries); });
}

}  // namespace vorla::requests
