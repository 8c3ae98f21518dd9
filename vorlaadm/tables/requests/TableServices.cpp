/*
 * Sends the table requests C1402 to C1407 and turns their replies into plain members. Each method
 * hands Run one lambda that fills the record before sending and one, where a reply matters, that
 * copies the answer out. Long lists come in pages: the loops send a position, take the advance
 * from the reply and go on until the server says "N", a request fails or a limit cuts the paging.
 * List items carry their own four-digit length, followed by fixed-width columns that are cut out
 * in order.
 */
#include "vorlaadm/tables/requests/TableServices.h"

#include <algorithm>

namespace vorla::requests {
namespace {

// An empty text counts as blank too, so a page that ends exactly with its last item passes the
// test in AppendPage and loses nothing.
bool AllBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The length of the item at `pos` (its four digits included), 0 when none starts there.
std::size_t ItemLength(std::string_view text, std::size_t pos) {
    // Without four characters left there is no length yet; the rest may still come with the next
    // page.
    if (pos + 4 > text.size())
        return 0;
    std::size_t n = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        n = n * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    // The length counts its own digits, so "0042" gives 42 while "0003" is refused. Any result but
    // 0 is therefore at least 4: loops that advance by it move on, and callers may subtract 4
    // without wrapping round.
    return n < 4 ? 0 : n;
}

// Appends a page of a joined list. The blanks that pad a page after its last whole item
// are no part of the list; an item that runs on into the next page stays open.
void AppendPage(std::string& joined, std::size_t& cursor, std::string_view page) {
    joined.append(page);
    // Steps `cursor` over whole items only. With "0010ABC" joined so far it stays at 0, because 10
    // characters are not there yet; once the next page appends "DEF" it moves to 10. The cursor
    // lives with the caller, so items already passed are not read again for each page.
    while (true) {
        const std::size_t n = ItemLength(joined, cursor);
        if (n == 0 || cursor + n > joined.size())
            break;
        cursor += n;
    }
    // Only the text behind the last whole item is tested. An open item starts with its digits, so
    // blanks at its end are kept as part of its columns; cutting them would shift what the next
    // page brings.
    if (AllBlank(std::string_view(joined).substr(cursor)))
        joined.resize(cursor);
}

// Drops blanks and tabs at the end only; leading ones stay. The result is a string of its own and
// does not depend on the page it came from.
std::string TrimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

// The next `width` characters of an item; false when the item does not go on beyond them.
bool Cut(std::string_view item, std::size_t& pos, std::size_t width, std::string& out) {
    // `pos` may already lie behind the end after an earlier cut; std::min keeps substr from
    // throwing then and yields an empty field.
    out = std::string(item.substr(std::min(pos, item.size()), width));
    pos += width;
    // The field is filled even when the result is false: five characters cut with width 5 give all
    // five and false, since nothing follows. Callers use this to tell a last field from one with
    // more behind it.
    return pos < item.size();
}

// One more page of a more-flag list: false (and `paging` flagged when it was no "N")
// when the paging ends here.
bool NextPage(MorePaging& paging, std::string_view more, long advance, long& position) {
    ++paging.pages;
    if (more == "N")
        return false;
    // An advance of zero or less would ask for the same page again without end. The position and
    // page limits stop a server that never answers "N"; `cut` then tells the caller that the list
    // may be incomplete.
    if (advance <= 0 || position + advance > MorePaging::kMaxPosition || paging.pages >= MorePaging::kMaxPages) {
        paging.cut = true;
        return false;
    }
    // The position moves only when another page is to be fetched, so it is the start of the next
    // request.
    position += advance;
    return true;
}

}  // namespace

// C1402 ---------------------------------------------------------------------

C1402Request::C1402Request() = default;

// The common path of the C1402 calls that work on one table. `keepsLock` is set for CHECK and
// LOCK, whose reply tells who holds the table; the other calls leave the remembered lock alone.
RequestResult& C1402Request::Call(RequestResult& out, std::string_view sub, const std::string& library,
                                  const std::string& directory, const std::string& fileName,
                                  const std::string& timeStamp, const std::string& serverPath, bool keepsLock) {
    if (Busy())
        return RefuseBusy(out);
    // Cleared after the busy test but before the request, so a failed call does not leave the path
    // of an earlier one to be taken for its own.
    serverPath_.clear();
    RequestResult& r = Run(
        out, {.subFunction = sub, .library = library, .delivered = keepsLock ? Delivered::Always : Delivered::OnZero},
        [&] {
            record_->library = library;
            record_->directory = directory;
            record_->fileName = fileName;
            record_->timeStamp = timeStamp;
            record_->serverPath = serverPath;
        },
        [&] {
            // The lock fields are taken whatever the return status is: a refused LOCK can still
            // name the holder. The path below is kept only on status 0.
            if (keepsLock) {
                lockState_ = record_->lockState;
                lockedBy_ = record_->lockedBy;
            }
            if (record_->header.returnStatus == 0)
                serverPath_ = record_->serverPath;
        });
    return r;
}

RequestResult& C1402Request::Get(RequestResult& out, const std::string& library, const std::string& directory,
                                 const std::string& fileName) {
    return Call(out, "GET", library, directory, fileName, {}, {}, false);
}

RequestResult& C1402Request::Check(RequestResult& out, const std::string& library, const std::string& directory,
                                   const std::string& fileName, const std::string& timeStamp) {
    return Call(out, "CHECK", library, directory, fileName, timeStamp, {}, true);
}

RequestResult& C1402Request::Put(RequestResult& out, const std::string& library, const std::string& directory,
                                 const std::string& fileName, const std::string& serverPath) {
    RequestResult& r = Call(out, "PUT", library, directory, fileName, {}, serverPath, false);
    serverPath_.clear();  // PUT keeps nothing
    return r;
}

RequestResult& C1402Request::Lock(RequestResult& out, const std::string& library, const std::string& directory,
                                  const std::string& fileName) {
    return Call(out, "LOCK", library, directory, fileName, {}, {}, true);
}

RequestResult& C1402Request::Unlock(RequestResult& out, const std::string& library, const std::string& directory,
                                    const std::string& fileName) {
    // The reply's lock fields are not read here (`keepsLock` is false). Only a status of 0 resets
    // the remembered lock; after a failed UNLOCK it stays as it was.
    Call(out, "UNLOCK", library, directory, fileName, {}, {}, false);
    // The lock this object remembers is gone with the one on the server.
    if (out.status == 0) {
        lockState_ = "N";
        lockedBy_.clear();
    }
    return out;
}

// Works on a whole library, not on one table: it brings a server path and, in the time stamp
// field, the server's clock. Both are emptied first and stay empty when no reply is delivered.
RequestResult& C1402Request::Synch(RequestResult& out, const std::string& library) {
    serverPath_.clear();
    serverClock_.clear();
    return Run(
        out, {.subFunction = "SYNCH", .library = library}, [&] { record_->library = library; },
        [&] {
            serverPath_ = record_->serverPath;
            serverClock_ = record_->timeStamp;
        });
}

// C1401 ---------------------------------------------------------------------

C1401Request::C1401Request() = default;

// Keeps each name once, in the order of its first appearance: items of A, B and A again give A, B.
// The comparison is exact, so names must be trimmed before they come here.
void C1401Request::AddDirectory(const std::string& name) {
    if (std::find(directories_.begin(), directories_.end(), name) == directories_.end())
        directories_.push_back(name);
}

// Joins the pages first and parses them afterwards, because an item may begin on one page and end
// on the next.
RequestResult& C1401Request::Execute(RequestResult& out, const std::string& library) {
    if (Busy())
        return RefuseBusy(out);
    std::string joined;
    std::size_t cursor = 0;
    long position = 0;
    paging_ = MorePaging{};
    bool first = true;
    while (true) {
        long advance = 0;
        std::string more;
        bool delivered = false;
        // `start` goes out as the position and comes back as the advance: from position 0 an
        // advance of 200 asks for 200 next, and a further 150 for 350. `spare` is set for the
        // first page only.
        Run(
            out, {.subFunction = "", .library = library, .blankFirst = first},
            [&] {
                record_->library = library;
                record_->start = position;
                if (first)
                    record_->spare = "0000";
            },
            [&] {
                delivered = true;
                AppendPage(joined, cursor, record_->data);
                advance = record_->start;
                more = record_->more;
            });
        first = false;
        // The order of the tests matters: `advance` and `more` hold reply values only when a reply
        // was delivered, and NextPage counts the page and moves the position.
        if (!delivered || out.status != 0 || !NextPage(paging_, more, advance, position))
            break;
    }
    // The old list stays until the paging is over. When a later page fails, the pages that did
    // arrive are still parsed, so `out.status` must be looked at before the entries are taken as
    // complete.
    entries_.clear();
    directories_.clear();
    if (!joined.empty())
        ParseList(joined);
    return out;
}

// The fixed columns take 199 characters after the length, and the item must go on beyond them: a
// length of 204 is the shortest that yields an entry. An item that ends earlier ends the parse;
// the entries before it are kept.
void C1401Request::ParseList(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t n = ItemLength(text, at);
        if (n == 0)
            return;  // a length that is no length ends the list
        // The last item may claim more than the text holds; std::min cuts it to what is there.
        // ItemLength has seen four digits, so the subtraction cannot go below zero.
        const std::string_view item = text.substr(at + 4, std::min(n, text.size() - at) - 4);
        TableListEntry e;
        e.length = static_cast<int>(n);
        std::size_t pos = 0;
        std::string directory, fileName;
        if (!Cut(item, pos, 5, e.library))
            return;
        const bool goesOn = Cut(item, pos, 20, directory);
        e.directory = TrimRight(directory);
        // Added before the item's end is tested, so an item that stops after its directory still
        // makes that directory known.
        AddDirectory(e.directory);
        if (!goesOn || !Cut(item, pos, 100, fileName))
            return;
        e.fileName = TrimRight(fileName);
        if (!Cut(item, pos, 8, e.serverDate) || !Cut(item, pos, 6, e.serverTime) || !Cut(item, pos, 9, e.size) ||
            !Cut(item, pos, 1, e.lockState) || !Cut(item, pos, 50, e.lockedBy))
            return;
        // The description is whatever follows the one spare character. With a length of 204
        // nothing follows and the file name stands in; with 205 the description is one character
        // long.
        const bool description = Cut(item, pos, 1, e.spare);
        e.description = description ? std::string(item.substr(pos)) : e.fileName;
        entries_.push_back(std::move(e));
        at += n;
    }
}

// C1403 ---------------------------------------------------------------------

C1403Request::C1403Request() = default;

RequestResult& C1403Request::GetDirs(RequestResult& out, const std::string& library, const std::string& directory,
                                     const std::string& name) {
    if (Busy())
        return RefuseBusy(out);
    replyText_.clear();
    replyCount_ = 0;
    return Run(
        out, {.subFunction = "GET-DIRS", .library = library},
        [&] {
            record_->library = library;
            record_->directory = directory;
            record_->name = name;
        },
        [&] {
            replyCount_ = record_->count;
            replyText_ = TrimRight(record_->data);
        });
}

// The table name travels in the record's directory field, and the answer is read from `result`
// instead of `data`. The count stays 0.
RequestResult& C1403Request::GetDict(RequestResult& out, const std::string& library, const std::string& tableName) {
    if (Busy())
        return RefuseBusy(out);
    replyText_.clear();
    replyCount_ = 0;
    return Run(
        out, {.subFunction = "GET-DICT", .library = library},
        [&] {
            record_->library = library;
            record_->directory = tableName;
        },
        [&] { replyText_ = record_->result; });
}

RequestResult& C1403Request::GetFiles(RequestResult& out, const std::string& library, const std::string& directory) {
    if (Busy())
        return RefuseBusy(out);
    replyText_.clear();
    replyCount_ = 0;
    paging_ = MorePaging{};
    long position = 0;
    bool first = true;
    while (true) {
        long advance = 0;
        std::string more;
        bool delivered = false;
        Run(
            out, {.subFunction = "GET-FILES", .library = library, .blankFirst = first},
            [&] {
                record_->library = library;
                record_->directory = directory;
                record_->start = position;
                // Later pages are sent without blanking the record first, so the data of the
                // previous reply is emptied by hand.
                record_->data.clear();
            },
            [&] {
                delivered = true;
                ParseFiles(record_->data);
                // Here the advance comes back in `count`, while C1401 reads it from `start`.
                advance = record_->count;
                more = record_->more;
            });
        first = false;
        if (!delivered || out.status != 0 || !NextPage(paging_, more, advance, position))
            break;
    }
    return out;
}

void C1403Request::ParseFiles(std::string_view page) {
    std::size_t at = 0;
    while (at < page.size()) {
        const std::size_t n = ItemLength(page, at);
        if (n == 0)
            return;
        const std::string_view item = page.substr(at + 4, std::min(n, page.size() - at) - 4);
        // Moved on before the columns are read, since the `continue` below would otherwise meet
        // the same item for ever.
        at += n;
        ErrorFileEntry e;
        std::size_t pos = 0;
        std::string directory, fileName;
        if (!Cut(item, pos, 5, e.library) || !Cut(item, pos, 40, directory) || !Cut(item, pos, 100, fileName) ||
            !Cut(item, pos, 8, e.serverDate) || !Cut(item, pos, 6, e.serverTime) || !Cut(item, pos, 9, e.size))
            continue;  // an item cut short is skipped
        e.directory = TrimRight(directory);
        e.fileName = TrimRight(fileName);
        // The lock columns are optional. A length of 173 brings the state alone and leaves
        // `lockedBy` empty; from 174 on up to 50 characters of the name follow.
        if (Cut(item, pos, 1, e.lockState))
            e.lockedBy = std::string(item.substr(pos, 50));
        files_.push_back(std::move(e));
    }
}

// C1404 ---------------------------------------------------------------------

C1404Request::C1404Request() = default;

// The common path of the C1404 calls with a single reply. `keepState` keeps the history state,
// `keepVersion` the version; with neither, as for CLEAR, PURGE and RESTORE, the result text stays
// empty and only the status tells how it went.
RequestResult& C1404Request::Simple(RequestResult& out, std::string_view sub, const std::string& library,
                                    const std::string& directory, const std::string& fileName,
                                    const std::string& version, long keep, bool keepState, bool keepVersion) {
    if (Busy())
        return RefuseBusy(out);
    result_text_.clear();
    return Run(
        out, {.subFunction = sub, .library = library},
        [&] {
            record_->library = library;
            record_->directory = directory;
            record_->fileName = fileName;
            record_->version = version;
            record_->keep = keep;
        },
        [&] {
            if (keepState)
                result_text_ = record_->historyState;
            else if (keepVersion)
                result_text_ = record_->version;
        });
}

RequestResult& C1404Request::Check(RequestResult& out, const std::string& library, const std::string& directory) {
    return Simple(out, "CHECK", library, directory, {}, {}, 0, true, false);
}
RequestResult& C1404Request::Activate(RequestResult& out, const std::string& library, const std::string& directory) {
    return Simple(out, "ACTIVATE", library, directory, {}, {}, 0, true, false);
}
RequestResult& C1404Request::Deactivate(RequestResult& out, const std::string& library,
                                        const std::string& directory) {
    return Simple(out, "DEACTIVATE", library, directory, {}, {}, 0, true, false);
}
RequestResult& C1404Request::Clear(RequestResult& out, const std::string& library, const std::string& directory,
                                   const std::string& fileName, long keep) {
    return Simple(out, "CLEAR", library, directory, fileName, {}, keep, false, false);
}
RequestResult& C1404Request::Purge(RequestResult& out, const std::string& library, const std::string& directory,
                                   const std::string& fileName, long keep) {
    return Simple(out, "PURGE", library, directory, fileName, {}, keep, false, false);
}
RequestResult& C1404Request::Get(RequestResult& out, const std::string& library, const std::string& directory,
                                 const std::string& versionName) {
    // The version's name goes out in the file name field and the version field stays empty; what
    // the reply puts into the version field is kept as the result.
    return Simple(out, "GET", library, directory, versionName, {}, 0, false, true);
}
RequestResult& C1404Request::Restore(RequestResult& out, const std::string& library, const std::string& directory,
                                     const std::string& fileName, const std::string& versionName) {
    return Simple(out, "RESTORE", library, directory, fileName, versionName, 0, false, false);
}
RequestResult& C1404Request::List(RequestResult& out, const std::string& library, const std::string& directory,
                                  const std::string& fileName) {
    return Pages(out, "LIST", library, directory, fileName);
}
RequestResult& C1404Request::Log(RequestResult& out, const std::string& library, const std::string& directory,
                                 const std::string& fileName) {
    return Pages(out, "LOG", library, directory, fileName);
}

// Shared by LIST and LOG. The joined text is kept as the server sent it, less the padding of its
// pages; it is not taken apart here. After a failed page it holds what came before.
RequestResult& C1404Request::Pages(RequestResult& out, std::string_view sub, const std::string& library,
                                   const std::string& directory, const std::string& fileName) {
    if (Busy())
        return RefuseBusy(out);
    result_text_.clear();
    listText_.clear();
    paging_ = MorePaging{};
    std::size_t cursor = 0;
    long position = 0;
    bool first = true;
    while (true) {
        long advance = 0;
        std::string more;
        bool delivered = false;
        Run(
            out, {.subFunction = sub, .library = library, .blankFirst = first},
            [&] {
                record_->library = library;
                record_->directory = directory;
                record_->fileName = fileName;
                record_->start = position;
                record_->data.clear();
            },
            [&] {
                delivered = true;
                AppendPage(listText_, cursor, record_->data);
                advance = record_->count;
                more = record_->more;
            });
        first = false;
        if (!delivered || out.status != 0 || !NextPage(paging_, more, advance, position))
            break;
    }
    return out;
}

// C1406 ---------------------------------------------------------------------

C1406Request::C1406Request() = default;

// Pages by element count, not by a more flag: with a total of 5 and replies of 2, 2 and 1 the
// requests start at 0, 2 and 4, and the list ends at 5.
RequestResult& C1406Request::Execute(RequestResult& out, const std::string& staffUser) {
    if (Busy())
        return RefuseBusy(out);
    libraries_.clear();
    total_ = 0;
    cut_ = false;
    long received = 0;
    bool first = true;
    bool sized = false;
    while (true) {
        long count = 0;
        bool delivered = false;
        Run(
            out, {.subFunction = "", .library = "PCVER", .blankFirst = first},
            [&] {
                record_->staffUser = staffUser;
                record_->spare = "000000";
                record_->start = received;
            },
            [&] {
                delivered = true;
                // Totals in later replies are ignored, so the end of the loop cannot move while it
                // runs.
                if (!sized) {
                    // The first reply's total fixes the room of the list.
                    total_ = std::clamp<long>(record_->total, 0, 999999);
                    sized = true;
                }
                // The server's count is held to the size of the record's array, as it bounds the
                // index below; a negative one counts as none.
                count = std::clamp<long>(record_->count, 0, static_cast<long>(C1406Record::kElements));
                for (long i = 0; i < count && static_cast<long>(libraries_.size()) < total_; ++i)
                    libraries_.push_back(record_->libraries[static_cast<std::size_t>(i)]);
            });
        first = false;
        if (!delivered || out.status != 0)
            break;
        received += count;
        // Tested before the empty reply, so a total of 0 ends as a complete, empty list and `cut_`
        // stays false.
        if (received >= total_ || static_cast<long>(libraries_.size()) >= total_)
            break;
        if (count == 0) {
            cut_ = true;  // a reply that brings nothing would never end the list
            break;
        }
    }
    return out;
}

// C1407 ---------------------------------------------------------------------

C1407Request::C1407Request() = default;

// Writes straight into the record that Execute sends, so the occurrences must be set before it. An
// index outside the array is ignored.
void C1407Request::SetOccurrence(int index, const std::string& name, const std::string& flag,
                                 const std::string& number) {
    if (index < 0 || index >= static_cast<int>(C1407Record::kElements))
        return;
    ErrorTextOccurrence& o = record_->occurrences[static_cast<std::size_t>(index)];
    o.name = name;
    o.flag = flag;
    o.number = number;
}

RequestResult& C1407Request::Execute(RequestResult& out, const std::string& library, const std::string& text,
                                     const std::string& tableName, long count) {
    // The group goes out as SetOccurrence left it.
    return Run(out, {.subFunction = "", .library = library, .blankFirst = false}, [&] {
        record_->text = text;
        record_->tableName = tableName;
        // Held to the number of occurrences the record has room for; a negative count goes out as
        // 0.
        record_->count = std::clamp<long>(count, 0, static_cast<long>(C1407Record::kElements));
    });
}

}  // namespace vorla::requests
