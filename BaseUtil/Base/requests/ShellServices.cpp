#include "requests/ShellServices.h"

#include <algorithm>

namespace vorla::requests {

namespace {

int Held(long count, int limit) {
    if (count <= 0)
        return 0;
    return count > limit ? limit : static_cast<int>(count);
}

}  // namespace

// C0112 ---------------------------------------------------------------------

int C0112Record::ListedFiles() const {
    return Held(fileCount, kMaxFiles);
}

C0112Request::C0112Request() = default;

RequestResult& C0112Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& versionType) {
    return Run(out, {.library = library}, [&] { record_->versionType = versionType; });
}

// C0171 ---------------------------------------------------------------------

std::string ProgramIdentifier(int programNumber) {
    switch (programNumber) {
        case 1:
            return "murek";
        case 2:
            return "catalog";
        case 3:
            return "pelvo";
        case 4:
            return "norrel";
        case 6:
            return "vorlaadm";
        default:
            return {};
    }
}

C0171Request::C0171Request() = default;

RequestResult& C0171Request::Execute(RequestResult& out, const std::string& library, int programNumber,
                                     const std::string& name) {
    definitionPath_.clear();
    helpPath_.clear();
    bool read = false;
    Run(
        out, {.library = library},
        [&] {
            record_->programIdentifier = ProgramIdentifier(programNumber);
            record_->name = name;
        },
        [&] {
            read = true;
            const C0171Record& r = *record_;
            definitionPath_ = r.definitionPath;
            helpPath_ = r.helpPath;
            items_ =
                SplitTextList(r.items, C0171Record::kItemsWidth, r.itemCount, C0171Record::kItemsWidth / 4)
                    .entries;
            // The items are cut out of the field: it ends at its first character.
            record_->items.clear();
        });
    // A reply read out is kept above; the record, kept for the program's life, then
    // gives back its image of some fifty kilobytes. Any other reply stays in it.
    if (read)
        record_->ReleaseImage();
    return out;
}

// C0175 ---------------------------------------------------------------------

C0175Request::C0175Request() {
    items_.reserve(kMaxItems);
}

RequestResult& C0175Request::List(RequestResult& out, const std::string& library, const std::string& key) {
    return Execute(out, library, key, "LIST");
}

RequestResult& C0175Request::Single(RequestResult& out, const std::string& library, const std::string& key) {
    return Execute(out, library, key, "SINGLE");
}

RequestResult& C0175Request::Execute(RequestResult& out, const std::string& library, const std::string& key,
                                     std::string_view subFunction) {
    return Run(
        out, {.subFunction = subFunction, .library = library}, [&] { record_->key = key; },
        [&] {
            const C0175Record& r = *record_;
            items_ = SplitTextList(r.items, C0175Record::kItemsWidth, r.itemCount, kMaxItems).entries;
            record_->items.clear();  // cut out of the field, which ends at its first character
            more_ = r.more == "Y";
        });
}

// C0176 ---------------------------------------------------------------------

C0176Request::C0176Request() = default;

RequestResult& C0176Request::Execute(RequestResult& out, const std::string& library) {
    return Run(out, {.library = library, .blankFirst = false}, {}, [&] { address_ = record_->address; });
}

// C0180 ---------------------------------------------------------------------

C0180Request::C0180Request() = default;

RequestResult& C0180Request::Execute(RequestResult& out, const std::string& library) {
    bool read = false;
    Run(out, {.library = library, .withExtraText = true}, {}, [&] {
        read = true;
        const C0180Record& r = *record_;
        const int n = Held(r.packageCount, C0180Record::kMaxEntries);
        packages_.assign(r.packages.begin(), r.packages.begin() + n);
    });
    // The packages are kept above; the record, kept for the program's life, gives back
    // its image. Any other reply stays in it.
    if (read)
        record_->ReleaseImage();
    return out;
}

RequestResult& C0180Request::GetD(RequestResult& out) {
    bool read = false;
    Run(out, {.subFunction = "GET-D", .library = std::string(kVersionServerLibrary), .withExtraText = true}, {},
        [&] {
            read = true;
            const C0180Record& r = *record_;
            const int n = Held(r.fileCount, C0180Record::kMaxEntries);
            files_.assign(r.files.begin(), r.files.begin() + n);
        });
    if (read)
        record_->ReleaseImage();
    return out;
}

// C0188 ---------------------------------------------------------------------

C0188Request::C0188Request() = default;

RequestResult& C0188Request::Execute(RequestResult& out, const std::string& library) {
    return Run(out, {.library = library});
}

// C0150 ---------------------------------------------------------------------

C0150Request::C0150Request() = default;

RequestResult& C0150Request::Execute(RequestResult& out, const std::string& newPassword,
                                     const std::string& library) {
    return Run(out, {.library = library}, [&] { record_->newPassword = newPassword; });
}

// C0185 ---------------------------------------------------------------------

C0185Request::C0185Request() = default;

RequestResult& C0185Request::Execute(RequestResult& out, const std::string& routingLibrary,
                                     const std::string& headerLibrary) {
    return Run(out, {.library = headerLibrary, .routingLibrary = routingLibrary, .withExtraText = true});
}

// C1507 ---------------------------------------------------------------------

int C1507Record::ListedNodes() const {
    return Held(nodeCount, kMaxNodes);
}

C1507Request::C1507Request() = default;

RequestResult& C1507Request::Execute(RequestResult& out, const std::string& library, long documentNumber) {
    return Run(out, {.library = library}, [&] { record_->documentNumber = documentNumber; });
}

// C1502 ---------------------------------------------------------------------

C1502Request::C1502Request() = default;

RequestResult& C1502Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& detailKey, const std::string& nodeKey) {
    return Run(
        out, {.library = library},
        [&] {
            record_->nodeKey = nodeKey;
            record_->detailKey = detailKey;
        },
        [&] { detailText_ = record_->detailText; });
}

}  // namespace vorla::requests
