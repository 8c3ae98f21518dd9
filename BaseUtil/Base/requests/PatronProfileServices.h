#pragma once
// Patron profile services: one profile (C0606), which the profile form reads
// and writes in the request's record, and the list of profiles (C0607).
#include <array>
#include <string>

#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::requests {

// A local library and the libraries denied to the profile there.
struct LibraryRestriction {
    std::string library, denied;
    static constexpr auto Fields() {
        return FieldList(Text("library", 5, &LibraryRestriction::library),
                         Text("denied libraries", 500, &LibraryRestriction::denied));
    }
};

struct C0606Record : Record<C0606Record> {
    static constexpr std::string_view kServiceCode = "C0606";
    static constexpr int kWireLength = 6361;

    std::string profileId;
    std::array<LibraryRestriction, 8> restrictions;
    std::string base, userLibrary, subLibrary;
    std::string linkPermission, savePermission, coursePermission, sdiPermission, bookPermission;
    std::string interfaceLanguage;
    long noShortCount = 0, autoFullCount = 0, shortFormat = 0;
    std::string updateAddressPermission;
    long maximumSavedMail = 0;
    std::string scanAuthorities, acquisitionRequestPermission;

    static constexpr auto Fields() {
        using R = C0606Record;
        return FieldList(
            Text("profile ID", 12, &R::profileId), Group("library restrictions", &R::restrictions),
            Text("base", 20, &R::base), Text("user library", 5, &R::userLibrary),
            Text("sub-library", 5, &R::subLibrary), Text("link permission", 1, &R::linkPermission),
            Text("save permission", 1, &R::savePermission),
            Text("course permission", 1, &R::coursePermission), Text("SDI permission", 1, &R::sdiPermission),
            Text("book permission", 1, &R::bookPermission),
            Text("interface language", 3, &R::interfaceLanguage),
            Number("no-short count", 2, &R::noShortCount), Number("auto-full count", 2, &R::autoFullCount),
            Number("short format", 3, &R::shortFormat),
            Text("update-address permission", 1, &R::updateAddressPermission),
            Number("maximum saved mail", 6, &R::maximumSavedMail),
            Text("scan includes authorities", 1, &R::scanAuthorities),
            Text("acquisition-request permission", 1, &R::acquisitionRequestPermission));
    }
};

class C0606Request : public OperationRequest<C0606Record, C0606Request>, public Singleton<C0606Request> {
  public:
    C0606Request();
    enum Op { kGet = 1, kNew = 2, kReplace = 3, kDelete = 4 };

    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& profileId) {
        return Execute(out, library, profileId, kGet);
    }
    // A new profile, or a duplicate: a profile read with GET stored under a new ID.
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& profileId,
                       const C0606Record* own = nullptr) {
        return Execute(out, library, profileId, kNew, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& profileId,
                           const C0606Record* own = nullptr) {
        return Execute(out, library, profileId, kReplace, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& profileId) {
        return Execute(out, library, profileId, kDelete);
    }
    // Operation 1 GET, 2 NEW, 3 REPLACE, 4 DELETE. A number the form put in
    // the record that does not fit its field (maximum saved mail over
    // 999999) is refused.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& profileId,
                           int operation, const C0606Record* own = nullptr);

  private:
    static const std::array<Row, 4> kOperations;
};

struct C0607Record : Record<C0607Record> {
    static constexpr std::string_view kServiceCode = "C0607";
    static constexpr int kWireLength = 52277;

    std::string startKey;
    long entryCount = 0;
    std::string entries;

    static constexpr auto Fields() {
        using R = C0607Record;
        return FieldList(Text("start key", 20, &R::startKey), Number("entry count", 2, &R::entryCount),
                         Text("entries", 50000, &R::entries));
    }
};

class C0607Request : public RecordRequest<C0607Record>, public Singleton<C0607Request> {
  public:
    C0607Request();
    static constexpr CountedList<C0607Record> kProfiles{
        .count = &C0607Record::entryCount, .text = &C0607Record::entries, .heading = true};

    // Profiles from the start key; "FILTER" when `filter`. Replaced on status 0 only.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& startKey,
                           bool filter);
    // Heading and one line per profile (profile ID, 12, and one character).
    const KeptList& Profiles() const { return profiles_; }

  private:
    KeptList profiles_;
};

}  // namespace vorla::requests
