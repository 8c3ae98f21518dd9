// Every declared service record (all that register themselves, so a new one is
// covered without touching this file): any image unpacked and packed, the
// packed form stable from then on; the field table adding up to the wire
// length; text lists cut from any field; saved record images read back.
#include <algorithm>
#include <cstdio>

#include "FuzzSupport.h"
#include "requests/SavedRecord.h"
#include "requests/ServiceRecord.h"
#include "requests/TextList.h"

using namespace vorla::requests;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& all = RecordRegistry::All();
    FUZZ_CHECK(!all.empty());
    FuzzedDataProvider in(data, size);
    const auto& entry = all[in.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)];
    const long count = in.ConsumeIntegralInRange<long>(-2, 60);
    const std::size_t maxEntries = in.ConsumeIntegralInRange<std::size_t>(0, 60);
    const auto rule = in.ConsumeBool() ? LengthRule::CountsDigits : LengthRule::TextOnly;
    const bool asFile = in.ConsumeBool();
    const auto pick = in.ConsumeIntegral<std::uint16_t>();
    const std::string image = in.ConsumeRemainingBytesAsString();

    FUZZ_CHECK(entry.make != nullptr);
    const auto record = entry.make();
    const int length = record->WireLength();
    FUZZ_CHECK(length == entry.declaredLength);

    record->SetImage(image);
    FUZZ_CHECK(record->WireLength() == length);
    record->Unpack();
    record->Pack();
    FUZZ_CHECK(record->WireLength() == length);
    // A text field cut at a zero byte may keep blanks the next unpacking trims,
    // so the packed form settles after the second round.
    record->Unpack();
    record->Pack();
    const std::string packed = record->Image();
    record->Unpack();
    record->Pack();
    if (record->Image() != packed) {
        const auto at = static_cast<int>(std::mismatch(packed.begin(), packed.end(), record->Image().begin()).first -
                                         packed.begin());
        for (const auto& field : record->Describe()) {
            if (at >= field.offset && at < field.offset + (field.count - 1) * field.stride + field.width) {
                std::fprintf(stderr, "%s: field \"%s\" at %d: \"%.*s\" packs again as \"%.*s\"\n",
                             entry.typeName.c_str(), field.name.c_str(), at, field.width,
                             packed.data() + field.offset, field.width, record->Image().data() + field.offset);
            }
        }
        FUZZ_CHECK(record->Image() == packed);
    }

    // The field table and the described fields lie inside the image.
    const auto widths = record->FieldWidthTable();
    FUZZ_CHECK(!widths.empty() && widths.back() == 0);
    const auto fields = record->Describe();
    for (const auto& field : fields) {
        FUZZ_CHECK(field.offset >= 0 && field.width >= 0 && field.count >= 1);
        FUZZ_CHECK(field.offset + (field.count - 1) * field.stride + field.width <= length);
    }
    // One field, by the input's choice, found by name and cut as a text list.
    const auto& field = fields[static_cast<std::size_t>(pick) % fields.size()];
    // A name finds the first field of that name (a body field may repeat a header name).
    const auto first = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == field.name; });
    FUZZ_CHECK(record->OffsetOf(field.name) == first->offset);
    const std::string_view text(record->Image().data() + field.offset, static_cast<std::size_t>(field.width));
    const auto cut = SplitTextList(text, static_cast<std::size_t>(field.width), count, maxEntries, rule);
    FUZZ_CHECK(cut.consumed <= static_cast<std::size_t>(field.width));
    FUZZ_CHECK(cut.entries.size() <= maxEntries &&
               (count < 0 || cut.entries.size() <= static_cast<std::size_t>(count)));

    // Saved images: only one of exactly the wire length is taken.
    if (asFile) {
        const auto path = vorla::fuzz::ScratchDir() / "saved.dmp";
        vorla::fuzz::WriteBytes(path, image);
        std::string read;
        const auto status = ReadRecordImage(*record, path, read);
        FUZZ_CHECK((status == SavedRecordStatus::Ok) == (image.size() == static_cast<std::size_t>(length)));
        if (LoadRecordImage(*record, path) == SavedRecordStatus::Ok) {
            FUZZ_CHECK(SaveRecordImage(*record, path) == SavedRecordStatus::Ok);
            FUZZ_CHECK(ReadRecordImage(*record, path, read) == SavedRecordStatus::Ok);
        }
    }
    return 0;
}
