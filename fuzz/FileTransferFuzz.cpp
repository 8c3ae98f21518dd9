// What a download brings and other programs hand over: gzip-compressed files
// inflated in binary and text mode (a clear status for anything broken), and
// the record keys pushed between the clients.
#include "FuzzSupport.h"
#include "core/ClientPush.h"
#include "core/FileTransfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool binary = in.ConsumeBool();
    const std::string key = in.ConsumeRandomLengthString(40);
    const std::string compressed = in.ConsumeRemainingBytesAsString();

    const auto source = vorla::fuzz::ScratchDir() / "download.gz";
    const auto target = vorla::fuzz::ScratchDir() / "download";
    vorla::fuzz::WriteBytes(source, compressed);
    const int status = vorla::GunzipFile(source.string(), target.string(), binary);
    FUZZ_CHECK(status == vorla::kGunzipOk || status == vorla::kGunzipBadData ||
               status == vorla::kGunzipCannotWrite);

    for (const auto& parsed : {vorla::CopyPushedKey(&key), vorla::ParsePushedKey(&key),
                               vorla::ParsePushedKeyAndSequence(&key)}) {
        FUZZ_CHECK(parsed.libraryCode.size() <= 5);
    }
    (void)vorla::ParsePushedKey(nullptr);
    return 0;
}
