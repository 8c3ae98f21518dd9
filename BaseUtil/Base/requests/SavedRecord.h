#pragma once
// Saved default records (itemdef.dmp and the like): one whole wire image of
// a record, no framing, with the staff password field masked.
#include <filesystem>
#include <string>

#include "requests/ServiceRecord.h"

namespace vorla::requests {

enum class SavedRecordStatus {
    Ok,
    Missing,      // no such file (or it cannot be opened)
    WrongLength,  // the file is not one image of this record; nothing was used
    WriteFailed,  // cannot fully write the file or put it in place
    OpenFailed,   // cannot create the file at all (no such folder, no right)
};

// Packs `record` and writes its image with the staff password field as ten
// '*' and every secret body field as '*'; the record itself is left as it was.
// The image goes to a new file readable by its owner only, beside `path`, and
// replaces the old file only when it is whole; on WriteFailed the old file
// stands unchanged.
SavedRecordStatus SaveRecordImage(ServiceRecord& record, const std::filesystem::path& path);

// Reads a saved image of exactly the record's wire length into `image`
// (the record is not touched); any other length gives WrongLength.
SavedRecordStatus ReadRecordImage(const ServiceRecord& record, const std::filesystem::path& path,
                                  std::string& image);

// Reads the first `size` bytes of a saved image into `image`: a longer file gives its
// first bytes; a shorter one can never be used and is removed (WrongLength).
SavedRecordStatus ReadRecordImagePrefix(const std::filesystem::path& path, std::size_t size, std::string& image);

// Reads a saved image into `record` and unpacks it; the service code stays
// the record's own. (Every call writes the session's login into the header,
// so the masked password never goes out.)
SavedRecordStatus LoadRecordImage(ServiceRecord& record, const std::filesystem::path& path);

}  // namespace vorla::requests
