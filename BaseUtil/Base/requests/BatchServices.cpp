/*
 * Sends four server services, each by filling its wire record and handing it to the shared Run.
 * The first callback given to Run writes the inputs; a second one, where present, copies the
 * results that count only on success. Methods that also touch the record or their own state
 * outside these callbacks test Busy first. Only C0145 needs an order of calls: a successful Get
 * for a record kind and key has to come before a Replace of the same pair.
 */
#include "requests/BatchServices.h"

#include "platform/text/CodePages.h"

namespace vorla::requests {

// C0172 ---------------------------------------------------------------------

C0172Request::C0172Request() = default;

RequestResult& C0172Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& procedure, const std::string& definitionPath,
                                     const std::string& onlineFlag, long runTimeOption, long hour,
                                     const std::string& runOptions,
                                     const std::vector<std::u16string>& parameters) {
    // The code after Run reads the record whatever the status, so a call still in progress must be
    // turned away here.
    if (Busy())
        return RefuseBusy(out);
    auto refuse = [&](std::size_t index) -> RequestResult& {
        return SetResult(out, kStatusValueDoesNotFit, 0, {}, "parameter " + std::to_string(index + 1));
    };
    // With 51 or more parameters the error text names "parameter 51", the first one without a
    // slot.
    if (parameters.size() > static_cast<std::size_t>(C0172Record::kMaxParameters))
        return refuse(static_cast<std::size_t>(C0172Record::kMaxParameters));
    // All parameters are converted before Run, so one that does not fit is refused before the
    // record is touched.
    std::vector<std::string> converted;
    converted.reserve(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        bool lacking = false;
        auto bytes = platform::WideToCodePage(0, parameters[i], nullptr, &lacking);
        // The width is tested on the converted bytes: in a double-byte code page 600 characters
        // may take 1200 bytes and be refused.
        if (!bytes || lacking || bytes->size() > static_cast<std::size_t>(C0172Record::kParameterWidth))
            return refuse(i);
        converted.push_back(std::move(*bytes));
    }

    Run(out, {.library = library, .withExtraText = true}, [&] {
        C0172Record& r = *record_;
        r.procedure = procedure;
        r.definitionPath = definitionPath;
        r.onlineFlag = onlineFlag;
        r.runTimeOption = runTimeOption;
        r.hour = hour;
        r.runOptions = runOptions;
        for (std::size_t i = 0; i < converted.size(); ++i) r.parameters[i] = converted[i];
    });
    // What came back (or, after a transport failure, what went out).
    returned_.clear();
    // A value that cannot be converted back becomes an empty string, so index i still belongs to
    // the i-th parameter sent.
    for (std::size_t i = 0; i < converted.size(); ++i)
        returned_.push_back(platform::CodePageToWide(0, record_->parameters[i]).value_or(std::u16string()));
    return out;
}

// C0181 ---------------------------------------------------------------------

C0181Request::C0181Request() = default;

RequestResult& C0181Request::Get(RequestResult& out, const std::string& library) {
    return Run(out, {.subFunction = "GET", .library = library}, {}, [&] { workPath_ = record_->workPath; });
}

RequestResult& C0181Request::Prev(RequestResult& out, const std::string& library, const std::string& path) {
    // Without this test a refused Run would be followed by copying the work path out of another
    // call's record.
    if (Busy())
        return RefuseBusy(out);
    Run(out, {.subFunction = "PREV", .library = library}, [&] { record_->workPath = path; });
    workPath_ = record_->workPath;
    return out;
}

RequestResult& C0181Request::Copy(RequestResult& out, const std::string& library,
                                  const std::string& formFileName, const std::string& path,
                                  std::string& backupName) {
    return Run(
        out, {.subFunction = "COPY", .library = library},
        [&] {
            record_->formFileName = formFileName;
            record_->workPath = path;
        },
        [&] { backupName = record_->backupName; });
}

RequestResult& C0181Request::Implement(RequestResult& out, const std::string& library) {
    return Run(out, {.subFunction = "IMPLEMENT", .library = library});
}

// C0183 ---------------------------------------------------------------------

C0183Request::C0183Request() = default;

RequestResult& C0183Request::Execute(RequestResult& out, const std::string& library) {
    // The empty braces stand for the input callback: the record's single field is the path that
    // comes back.
    return Run(out, {.library = library, .withExtraText = true}, {},
               [&] { fieldListPath_ = record_->fieldListPath; });
}

// C0145 ---------------------------------------------------------------------

C0145Request::C0145Request() = default;

std::string_view C0145Request::RecordKind(int kindNumber) {
    switch (kindNumber) {
        case 1:
            return "Z76";
        case 2:
        // Kinds 2 to 4 share one text, so a Get with kind 2 also allows a Replace with kind 3 for
        // the same key.
        case 3:
        case 4:
            return "Z70";
        case 5:
            return "Z66";
        default:
            return {};
    }
}

RequestResult& C0145Request::Get(RequestResult& out, int kindNumber, const std::string& recordKey,
                                 const std::string& library) {
    if (Busy())
        return RefuseBusy(out);
    // The earlier read is forgotten before sending; if this Get fails, Replace must not accept the
    // table as the old record's.
    loaded_.reset();
    const std::string kind(RecordKind(kindNumber));
    return Run(
        out, {.subFunction = "GET", .library = library},
        [&] {
            record_->recordKind = kind;
            record_->recordKey = recordKey;
        },
        [&] {
            loaded_ = Loaded{kind, recordKey};
        });
}

RequestResult& C0145Request::Replace(RequestResult& out, int kindNumber, const std::string& recordKey,
                                     const std::string& library) {
    if (Busy())
        return RefuseBusy(out);
    const std::string kind(RecordKind(kindNumber));
    // Without the record's own codes the table would go out blank (or as
    // another record's) and replace every assignment the server holds.
    if (!loaded_ || loaded_->kind != kind || loaded_->key != recordKey)
        return SetResult(out, kStatusNotReadFirst, 0, {}, {});
    // Blanking the record here would wipe the codes that Get loaded and the caller edited, and an
    // empty table would be stored.
    Run(out, {.subFunction = "REPLACE", .library = library, .blankFirst = false}, [&] {
        record_->recordKind = kind;
        record_->recordKey = recordKey;
    });
    // A refusal from the server leaves its reply in the table; a success or a
    // transport failure leaves the codes that were sent.
    if (out.status > 0)
        loaded_.reset();
    return out;
}

}  // namespace vorla::requests
