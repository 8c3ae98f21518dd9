#pragma once
// The RFID reader of a desk or item form: after the form's own loan, return or
// item change has been stored, it makes the item's label match (secures it,
// unsecures it or rewrites its data) through the configured make of reader:
// the vendor chip library on the workstation, the local tag service, or the
// server driving a networked reader. Failures are shown once and never undo
// the form's work.
#include <memory>
#include <string>

#include "core/RequestResult.h"

namespace vorla::win {
class Window;
}
namespace vorla::platform::dl {
class SharedLibrary;
}

namespace vorla::devices {

class TagServiceClient;

enum RfidOperation { kRfidCheckIn = 1, kRfidCheckOut = 2, kRfidUpdateItem = 3, kRfidReadLabel = 4 };

class RfidMediaReader {
  public:
    // Reads the settings; touches no device or library.
    RfidMediaReader();
    ~RfidMediaReader();
    RfidMediaReader(const RfidMediaReader&) = delete;
    RfidMediaReader& operator=(const RfidMediaReader&) = delete;

    // One operation for the item. 0 when it completed (or the reader is off),
    // non-zero after a failure that was shown.
    int Execute(const std::string& library, long documentNumber, long itemSequence, int operation,
                const win::Window* parent);

    bool Active() const { return active_; }
    const std::string& Vendor() const { return vendor_; }
    const std::string& TagServiceUrl() const { return tagServiceUrl_; }

    // Whether a tag-service address names this machine (the only one the
    // reader will talk to).
    static bool IsLoopbackUrl(const std::string& url);

    // The chip library's entry points; the setters are optional.
    struct ChipLibrary;

  private:
    // Chip library path.
    int RunBibliotheca(int operation);
    int LoadChipLibrary();
    int TakeInventory(int operation);
    int InitItemLabel();
    std::string ChipResultText() const;

    // Tag service path.
    int RunTagService(int operation);
    int WriteItemTag(TagServiceClient& client, const std::string& tagId);

    // Server-driven path.
    int RunNedap(int operation, const win::Window* parent);

    bool successMessage_ = true;
    bool active_ = false;
    std::string readerAddress_;
    std::string vendor_;
    std::string tagServiceUrl_;

    std::string library_;
    long documentNumber_ = 0;
    long itemSequence_ = 0;

    std::unique_ptr<platform::dl::SharedLibrary> chipLibrary_;
    std::unique_ptr<ChipLibrary> chip_;
    int labelIndex_ = 0;
};

}  // namespace vorla::devices
