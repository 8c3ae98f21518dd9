#pragma once
// Reading-room routing: C0451 lists a patron's reading-room items of one
// sub-library and moves single items, or all of them, between the shelf and
// the reading room, or reroutes an item to another sub-library's reading room.
#include <string>

#include "pelvo/requests/BookingRecords.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::pelvo {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::RequestResult;
using requests::Singleton;

// Every call blanks the record. The moves keep nothing and leave the list of
// the last successful LIST as it is; a failed LIST leaves it too.
class C0451Request : public OperationRequest<C0451Record, C0451Request>, public Singleton<C0451Request> {
  public:
    enum Op { kToReadingRoom = 1, kFromReadingRoom, kAllToReadingRoom, kAllFromReadingRoom, kReroute, kList };

    struct Inputs {
        std::string patronId{};
        std::string itemKey{};
        std::string subLibrary{};
        long position = -1;
    };

    // `position` -1 for the first page, else the last line shown.
    RequestResult& List(RequestResult& out, const std::string& library, const std::string& subLibrary,
                        const std::string& patronId, long position) {
        return Execute(out, library, "LIST", subLibrary, patronId, position);
    }
    RequestResult& MoveItem(RequestResult& out, const std::string& library, const std::string& itemKey,
                            bool toReadingRoom) {
        return Execute(out, library, toReadingRoom ? kToReadingRoom : kFromReadingRoom, {{}, itemKey});
    }
    RequestResult& MoveAll(RequestResult& out, const std::string& library, const std::string& subLibrary,
                           const std::string& patronId, bool toReadingRoom) {
        return Execute(out, library, toReadingRoom ? kAllToReadingRoom : kAllFromReadingRoom,
                       {patronId, {}, subLibrary});
    }
    RequestResult& Reroute(RequestResult& out, const std::string& library,
                           const std::string& targetSubLibrary, const std::string& itemKey,
                           const std::string& patronId) {
        return Execute(out, library, kReroute, {patronId, itemKey, targetSubLibrary});
    }
    // The list road with a sub-function of the caller's.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& subFunction,
                           const std::string& subLibrary, const std::string& patronId, long position);
    RequestResult& Execute(RequestResult& out, const std::string& library, int operation,
                           const Inputs& inputs);

    // Of the last successful LIST.
    const std::string& PatronId() const { return patronId_; }
    const KeptList& Items() const { return items_; }
    bool MoreFlag() const { return moreFlag_; }

  private:
    static const std::array<Row, 6> kOperations;
    void Keep();

    std::string patronId_;
    KeptList items_;
    bool moreFlag_ = false;
};

}  // namespace vorla::pelvo
