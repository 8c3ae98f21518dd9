/*
 * Saves a service record's wire image to a file and reads it back. Saving packs the record and
 * masks secrets in a copy; loading accepts only a file of exactly one image and unpacks it into
 * the record. The prefix reader needs no record, only a byte count, and deletes a file that is too
 * short. The readers set the caller's image only on success.
 */
#include "requests/SavedRecord.h"

#include <fstream>
#include <iterator>

#include "platform/fs/TempFile.h"

namespace vorla::requests {

SavedRecordStatus SaveRecordImage(ServiceRecord& record, const std::filesystem::path& path) {
    record.Pack();
    // A copy, so the masking below never reaches the record's own image or fields.
    std::string image = record.Image();
    // Ten bytes replace ten at offset 38 (10 + 10 + 5 + 3 + 10), so every later field keeps its
    // place.
    image.replace(kStaffPasswordOffset, kStaffPasswordWidth, std::string(kStaffPasswordWidth, '*'));
    for (const FieldPlace& secret : record.SecretPlaces()) {
        const auto at = static_cast<std::size_t>(secret.offset);
        // A repeated field is masked as one run: width 10 with count 3 covers 30 bytes.
        const auto width = static_cast<std::size_t>(secret.width) * static_cast<std::size_t>(secret.count);
        if (secret.offset >= 0 && at + width <= image.size())
            image.replace(at, width, std::string(width, '*'));
    }
    // A new file of the owner's alone, renamed over the old one once it is
    // whole: a failed write leaves the saved defaults as they were.
    switch (platform::WritePrivateFileResult(path.string(), image)) {
        case platform::PrivateWriteResult::Written: return SavedRecordStatus::Ok;
        case platform::PrivateWriteResult::NotOpened: return SavedRecordStatus::OpenFailed;
        case platform::PrivateWriteResult::NotWritten: break;
    }
    return SavedRecordStatus::WriteFailed;
}

SavedRecordStatus ReadRecordImage(const ServiceRecord& record, const std::filesystem::path& path,
                                  std::string& image) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return SavedRecordStatus::Missing;
    const auto wanted = static_cast<std::size_t>(record.WireLength());
    // The extra byte exposes a file that is too long: for a wire length of 2305, a longer file
    // gives 2306 bytes and is refused like a shorter one.
    std::string bytes(wanted + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The count decides, not the stream state: a file of the right length also ends in a failed
    // read, because the extra byte is not there.
    if (static_cast<std::size_t>(in.gcount()) != wanted)
        return SavedRecordStatus::WrongLength;
    bytes.resize(wanted);
    image = std::move(bytes);
    return SavedRecordStatus::Ok;
}

SavedRecordStatus ReadRecordImagePrefix(const std::filesystem::path& path, std::size_t size, std::string& image) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return SavedRecordStatus::Missing;
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    const auto got = static_cast<std::size_t>(in.gcount());
    // Closed before the removal below, since Windows may refuse to delete an open file.
    in.close();
    if (got < size) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return SavedRecordStatus::WrongLength;
    }
    image = std::move(bytes);
    return SavedRecordStatus::Ok;
}

SavedRecordStatus LoadRecordImage(ServiceRecord& record, const std::filesystem::path& path) {
    std::string image;
    const auto status = ReadRecordImage(record, path, image);
    if (status != SavedRecordStatus::Ok)
        return status;
    // Packing first makes the image's ten leading bytes hold the record's own service code.
    record.Pack();
    // Everything after the service code comes from the file.
    std::string merged = record.Image();
    // Both images are one wire length long, so the merged size stays the same.
    merged.replace(10, merged.size() - 10, image, 10, std::string::npos);
    record.SetImage(merged);
    record.Unpack();
    return SavedRecordStatus::Ok;
}

}  // namespace vorla::requests
