// Loading a server code list.
#include "forms/CodeListSource.h"

#include "core/BusyIndicator.h"
#include "forms/FrameServices.h"

namespace {
std::string Cut(std::string_view text, std::size_t limit) {
    return std::string(text.substr(0, std::min(text.size(), limit)));
}
}  // namespace

CodeListSource::CodeListSource(std::string_view libraryCode, std::string_view listName,
                               std::string_view filter, int cacheFlag)
    : listName_(Cut(listName, kMaxListName)),
      filter_(Cut(filter, kMaxFilter)),
      library_(Cut(libraryCode, kMaxLibrary)),
      followsLibrary_(libraryCode.empty()),
      cacheFlag_(cacheFlag) {}

bool CodeListSource::Load() {
    if (GetFrameServices() == nullptr) {
        return false;
    }
    Run(library_.empty() ? FrameCurrentLibrary() : library_);
    return true;
}

void CodeListSource::LoadWithStoredLibrary() {
    Run(library_);
}

void CodeListSource::Run(const std::string& library) {
    // A failure leaves the list empty: the fields then offer only their first entry.
    vorla::BeginServerWait();
    vorla::requests::RequestResult out;
    vorla::requests::C0104Request request;
    request.Text(out, library, listName_, filter_, cacheFlag_);
    rows_ = request.Rows();
    lastStatus_ = out.status;
    loaded_ = out.status == 0;
    loadedListName_ = listName_;
    loadedFilter_ = filter_;
    loadedLibrary_ = library;
    vorla::EndServerWait();
}

bool CodeListSource::HoldsListFor(const char* filter, const char* libraryCode) const {
    if (!loaded_ || GetFrameServices() == nullptr)
        return false;
    const std::string wantedFilter = filter != nullptr ? Cut(filter, kMaxFilter) : filter_;
    std::string wantedLibrary = libraryCode != nullptr ? Cut(libraryCode, kMaxLibrary) : library_;
    if (wantedLibrary.empty())
        wantedLibrary = FrameCurrentLibrary();
    return loadedListName_ == listName_ && loadedFilter_ == wantedFilter && loadedLibrary_ == wantedLibrary;
}

void CodeListSource::SetFilter(const char* filter) {
    if (filter != nullptr) {
        filter_ = Cut(filter, kMaxFilter);
    }
}

void CodeListSource::SetLibrary(const char* libraryCode) {
    if (libraryCode != nullptr) {
        library_ = Cut(libraryCode, kMaxLibrary);
    }
}

void CodeListSource::SetListName(std::string_view name) {
    listName_ = Cut(name, kMaxListName);
}

void CodeListSource::KeepFirstRows(int limit) {
    if (limit < 0 || static_cast<std::size_t>(limit) >= rows_.size()) {
        return;
    }
    rows_.resize(static_cast<std::size_t>(limit));
    loaded_ = false;
}
