#include "murek/requests/PredictionPatternRequests.h"

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::Send;

static_assert(C0342Record::DeclaredLength() == C0342Record::kWireLength);
static_assert(C0338Record::DeclaredLength() == C0338Record::kWireLength);
static_assert(C0336Record::DeclaredLength() == C0336Record::kWireLength);
static_assert(C0316Record::DeclaredLength() == C0316Record::kWireLength);
static_assert(C0322Record::DeclaredLength() == C0322Record::kWireLength);

namespace {

constexpr int kTemplateCodeWidth = 5;
constexpr int kTemplateTextWidth = 2000;

std::string_view TemplateMisfit(const std::string& code, const std::string& text) {
    return FirstTooLong(
        {{code, kTemplateCodeWidth, "template code"}, {text, kTemplateTextWidth, "template text"}});
}

}  // namespace

// C0342 ---------------------------------------------------------------------

C0342Request::C0342Request() = default;

const std::array<C0342Request::Row, 5> C0342Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kReplace, "REPLACE", Send::AsLeft},
    {kNew, "NEW", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0342Request::KeepNewLink},
    {kDelete, "DELETE", Send::Blank},
    {kTemplate, "TEMPLATE", Send::Blank},
}};

RequestResult& C0342Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     long documentNumber, const std::string& tag, long link,
                                     const C0342Record* own) {
    if (tag.size() > 5)
        return RefuseMisfit(out, "tag");
    RequestResult& result = RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0342Record& r = *record_;
            r.documentNumber = documentNumber;
            r.tag = tag;
            r.link = link;
        },
        own);
    if (operation != kNew && result.status != requests::kStatusValueDoesNotFit &&
        result.status != requests::kStatusRequestBusy)
        link_ = link;
    return result;
}

RequestResult& C0342Request::Template(RequestResult& out, const std::string& library,
                                      const std::string& templateCode, const std::string& templateText) {
    if (const auto misfit = TemplateMisfit(templateCode, templateText); !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, kTemplate, library, [&] {
        record_->templateCode = templateCode;
        record_->templateText = templateText;
    });
}

// C0338 ---------------------------------------------------------------------

C0338Request::C0338Request() = default;

const std::array<C0338Request::Row, 6> C0338Request::kOperations{{
    {kGet, "GET", Send::Blank},
    {kReplace, "REPLACE", Send::AsLeft},
    {kNew, "NEW", Send::AsLeft},
    {kMove, "MOVE", Send::AsLeft},
    {kDelete, "DELETE", Send::Blank},
    {kTemplate, "TEMPLATE", Send::Blank},
}};

RequestResult& C0338Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     long documentNumber, const std::string& type, long link, long copy,
                                     const C0338Record* own) {
    if (type.size() > 1)
        return RefuseMisfit(out, "type");
    return RunOperation(
        out, kOperations, operation, library,
        [&] {
            C0338Record& r = *record_;
            r.documentNumber = documentNumber;
            r.link = link;
            r.copy = copy;
            r.type = type;
        },
        own);
}

RequestResult& C0338Request::Move(RequestResult& out, const std::string& library, long documentNumber,
                                  const std::string& oldType, long oldLink, long oldCopy,
                                  const std::string& newType, long newLink, long newCopy,
                                  const C0338Record* own) {
    if (oldType.size() > 1 || newType.size() > 1)
        return RefuseMisfit(out, "type");
    return RunOperation(
        out, kOperations, kMove, library,
        [&] {
            C0338Record& r = *record_;
            r.documentNumber = documentNumber;
            r.link = oldLink;
            r.copy = oldCopy;
            r.type = oldType;
            r.newLink = newLink;
            r.newCopy = newCopy;
            r.newType = newType;
        },
        own);
}

RequestResult& C0338Request::Template(RequestResult& out, const std::string& library,
                                      const std::string& templateCode, const std::string& templateText) {
    if (const auto misfit = TemplateMisfit(templateCode, templateText); !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, kTemplate, library, [&] {
        record_->templateCode = templateCode;
        record_->templateText = templateText;
    });
}

// C0336 ---------------------------------------------------------------------

C0336Request::C0336Request() = default;

const std::array<C0336Request::Row, 2> C0336Request::kOperations{{
    {kPattern, "PATTERN", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0336Request::Keep},
    {kLevel, "LEVEL-X", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0336Request::Keep},
}};

RequestResult& C0336Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     const std::string& type, long link, long copy, bool levelFlag) {
    if (type.size() > 1)
        return RefuseMisfit(out, "type");
    return RunOperation(out, kOperations, levelFlag ? kLevel : kPattern, library, [&] {
        C0336Record& r = *record_;
        r.documentNumber = documentNumber;
        r.link = link;
        r.copy = copy;
        r.type = type;
    });
}

// C0316 ---------------------------------------------------------------------

C0316Request::C0316Request() = default;

const std::array<C0316Request::Row, 1> C0316Request::kOperations{{
    {1, "", Send::Blank, Extra::With},
}};

RequestResult& C0316Request::Execute(RequestResult& out, const std::string& library, long currentDocument,
                                     const std::string& entryLibrary, long entryDocument,
                                     const std::string& type, long link, long copy) {
    if (const auto misfit = FirstTooLong({{entryLibrary, 5, "entry library"}, {type, 1, "type"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, 1, library, [&] {
        C0316Record& r = *record_;
        r.documentNumber = currentDocument;
        r.entryLibrary = entryLibrary;
        r.entryDocument = entryDocument;
        r.type = type;
        r.link = link;
        r.copy = copy;
    });
}

// C0322 ---------------------------------------------------------------------

C0322Request::C0322Request() = default;

const std::array<C0322Request::Row, 1> C0322Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0322Request::Keep},
}};

RequestResult& C0322Request::Execute(RequestResult& out, const std::string& library, long documentNumber) {
    return RunOperation(out, kOperations, 1, library, [&] { record_->documentNumber = documentNumber; });
}

}  // namespace vorla::murek
