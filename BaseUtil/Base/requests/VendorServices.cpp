#include "requests/VendorServices.h"

#include <cctype>

namespace vorla::requests {

// C0114 ---------------------------------------------------------------------

namespace {

struct VendorOperation {
    C0114Request::Operation operation;
    std::string_view name;
    bool blankFirst;  // NEW and REPLACE send what the caller wrote into the record
};

constexpr VendorOperation kVendorOperations[] = {
    {C0114Request::Operation::GetV, "GET-V", true},
    {C0114Request::Operation::NewV, "NEW-V", false},
    {C0114Request::Operation::ReplaceV, "REPLACE-V", false},
    {C0114Request::Operation::DeleteV, "DELETE-V", true},
    {C0114Request::Operation::GetS, "GET-S", true},
    {C0114Request::Operation::NewS, "NEW-S", false},
    {C0114Request::Operation::ReplaceS, "REPLACE-S", false},
    {C0114Request::Operation::DeleteS, "DELETE-S", true},
    {C0114Request::Operation::GetVSa, "GET-V-SA", true},
};

const VendorOperation& Find(C0114Request::Operation operation) {
    for (const auto& op : kVendorOperations)
        if (op.operation == operation)
            return op;
    return kVendorOperations[0];
}

}  // namespace

C0114Request::C0114Request() = default;

void C0114Request::SetVendorType(std::string_view letter) {
    vendorType_ = letter.empty() ? " " : std::string(1, letter.front());
}

RequestResult& C0114Request::Get(RequestResult& out, const std::string& library, const std::string& vendorCode,
                                 const std::string& subLibrary) {
    return subLibrary.empty() ? Execute(out, library, vendorCode, Operation::GetV, {}, "N")
                              : Execute(out, library, vendorCode, Operation::GetS, subLibrary, "N");
}

RequestResult& C0114Request::GetVSa(RequestResult& out, const std::string& library, const std::string& vendorCode) {
    return Execute(out, library, vendorCode, Operation::GetVSa, {}, "N");
}

RequestResult& C0114Request::New(RequestResult& out, const std::string& library, const std::string& vendorCode,
                                 const std::string& subLibrary, std::string_view character) {
    return subLibrary.empty() ? Execute(out, library, vendorCode, Operation::NewV, {}, "N")
                              : Execute(out, library, vendorCode, Operation::NewS, subLibrary, character);
}

RequestResult& C0114Request::Replace(RequestResult& out, const std::string& library,
                                     const std::string& vendorCode, const std::string& subLibrary) {
    return subLibrary.empty() ? Execute(out, library, vendorCode, Operation::ReplaceV, {}, "N")
                              : Execute(out, library, vendorCode, Operation::ReplaceS, subLibrary, "N");
}

RequestResult& C0114Request::Delete(RequestResult& out, const std::string& library,
                                    const std::string& vendorCode, const std::string& subLibrary) {
    return subLibrary.empty() ? Execute(out, library, vendorCode, Operation::DeleteV, {}, "N")
                              : Execute(out, library, vendorCode, Operation::DeleteS, subLibrary, "N");
}

RequestResult& C0114Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& vendorCode, Operation operation,
                                     const std::string& subLibrary, std::string_view character) {
    const VendorOperation& op = Find(operation);
    // The road writes this request's own service code even over a record
    // that a reply left: a store never goes out under another code.
    const std::string sub = VendorTypeSubFunction(op.name, vendorType_);
    return Run(out, {.subFunction = sub, .library = library, .blankFirst = op.blankFirst}, [&] {
        record_->vendorCode = vendorCode;
        record_->subLibrary = subLibrary;
        record_->requestCharacter = std::string(character.substr(0, 1));
    });
}

// C0143 ---------------------------------------------------------------------

C0143Request::C0143Request() = default;

void C0143Request::KeepReplyAddresses() {
    replyAddresses_ = record_->addresses;
}

RequestResult& C0143Request::Get(RequestResult& out, const std::string& library, const std::string& vendorCode) {
    return Execute(out, library, vendorCode, Operation::Get);
}

RequestResult& C0143Request::Replace(RequestResult& out, const std::string& library,
                                     const std::string& vendorCode) {
    return Execute(out, library, vendorCode, Operation::Replace);
}

RequestResult& C0143Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& vendorCode, Operation operation) {
    const bool get = operation == Operation::Get;
    layoutCode_ = kLinesOnly;
    Run(out, {.subFunction = get ? "GET" : "REPLACE", .library = library, .blankFirst = get}, [&] {
        record_->vendorCode = vendorCode;
        record_->sourceVendorCode.clear();
    },
        [&] {
            const std::string& letter = record_->layoutLetter;
            const char c = letter.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
            layoutCode_ = c == 'Y' ? kWithCity : c == 'A' ? kEverything : kLinesOnly;
        });
    KeepReplyAddresses();
    return out;
}

RequestResult& C0143Request::Duplicate(RequestResult& out, const std::string& library,
                                       const std::string& sourceVendorCode, const std::string& vendorCode) {
    const bool callerWrote = record_->addresses != replyAddresses_;
    Run(out, {.subFunction = "DUPLICATE", .library = library, .blankFirst = false}, [&] {
        record_->vendorCode = vendorCode;
        record_->sourceVendorCode = sourceVendorCode;
        if (sourceVendorCode.empty() && !callerWrote)
            record_->addresses = {};
    });
    KeepReplyAddresses();
    return out;
}

// C0167 ---------------------------------------------------------------------

C0167Request::C0167Request() = default;

RequestResult& C0167Request::Execute(RequestResult& out, const std::string& library) {
    // The flags go out as the last reply left them; the service code and an
    // empty sub-function are this request's own whatever a reply wrote there.
    return Run(out, {.library = library, .blankFirst = false});
}

bool C0167Request::Freezes(int flag) const {
    if (flag < 1 || flag > C0167Record::kFlags)
        return false;
    return record_->flags[static_cast<std::size_t>(flag - 1)] == "N";
}

// C0539 ---------------------------------------------------------------------

C0539Request::C0539Request() = default;

RequestResult& C0539Request::Html(RequestResult& out, const std::string& library, const std::string& vendorCode,
                                  const std::string& subLibrary) {
    return Run(
        out, {.subFunction = "HTML", .library = library},
        [&] {
            record_->vendorCode = vendorCode;
            record_->subLibrary = subLibrary;
        },
        [&] { page_ = record_->informationPage; });
}

}  // namespace vorla::requests
