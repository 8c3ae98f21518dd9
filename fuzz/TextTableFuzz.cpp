// Text tables an installation ships or a user edits: any three-field table
// (window.dat, statusbr.dat ...), message.dat and error.dat looked up by any
// key, message texts checked against signatures and formatted with typed
// arguments of every kind, including ones that do not match their conversion.
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "FuzzSupport.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/ModalRunner.h"

namespace fs = std::filesystem;

namespace {

// Boxes for keys a table lacks are answered at once, without a line on the error output.
class SilentRunner : public vorla::win::ModalRunner {
  public:
    int RunMessageBox(const vorla::win::MessageBoxRequest&) override { return 1; }
    void RunDialog(vorla::win::Dialog&) override {}
    std::optional<std::string> RunFileChooser(const vorla::win::FileChooserRequest&) override { return {}; }
    int RunPopupMenu(const vorla::win::Menu&, vorla::win::WindowHandle, vorla::win::Point) override { return 0; }
};

const fs::path& Tables() {
    static const fs::path tables = [] {
        vorla::win::SetModalRunner(std::make_unique<SilentRunner>());
        const fs::path root = vorla::fuzz::ScratchDir() / "root";
        fs::create_directories(root / "vorlacom" / "tab" / "eng");
        fs::create_directories(root / "pelvo" / "tab" / "eng");
        SetProgramKind(kProgramCirculation);
        SetInstallRoot(root.string());
        return root / "vorlacom" / "tab" / "eng";
    }();
    return tables;
}

vorla::MessageArg TakeArg(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0: return vorla::MessageArg(in.ConsumeIntegral<long long>());
        case 1: return vorla::MessageArg(in.ConsumeIntegral<int>());
        case 2: return vorla::MessageArg(in.ConsumeFloatingPoint<double>());
        case 3: {
            static const double kOdd[] = {std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(), 9.3e18, -1e300, 4294967296.0};
            return vorla::MessageArg(kOdd[in.ConsumeIntegralInRange(0, 5)]);
        }
        case 4: return vorla::MessageArg(in.ConsumeIntegral<unsigned>());
        default: return vorla::MessageArg(in.ConsumeRandomLengthString(300));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& tables = Tables();
    FuzzedDataProvider in(data, size);
    const std::string key = in.ConsumeRandomLengthString(45);
    const std::string signature = in.ConsumeRandomLengthString(60);
    const std::size_t limit = in.ConsumeIntegralInRange<std::size_t>(0, 5000);
    const int kind = in.ConsumeIntegralInRange(0, 3);
    vorla::MessageArgs args;
    for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n) {
        args.push_back(TakeArg(in));
    }
    const std::string format = in.ConsumeRandomLengthString(400);
    const std::string contents = in.ConsumeRemainingBytesAsString();

    // The message formatter: bounded, whatever the format and arguments.
    FUZZ_CHECK(vorla::FormatWithArgs(format, args, limit).size() <= limit + 1100);
    (void)vorla::TextTable::CheckSignature(format, signature);

    // The table file of the kind the input chooses holds the input, and no
    // other is there: every lookup below runs, on that file or on a missing
    // one, and an input reads the same files whatever ran before it. (One file
    // an input instead of four: each is written and read again per input.)
    static const char* const kFiles[] = {"window.dat", "statusbr.dat", "message.dat", "error.dat"};
    static int written = -1;
    if (written >= 0 && written != kind) {
        std::error_code ignored;
        fs::remove(tables / kFiles[written], ignored);
    }
    vorla::fuzz::WriteBytes(tables / kFiles[kind], contents);
    written = kind;
    vorla::TextTable table("eng");
    int status = 0;
    (void)table.GetText(key, "window.dat", &status, 1);
    (void)table.GetTextWithFallback(key, "window.dat", &status, 1);
    (void)table.GetCheckedText(key, "statusbr.dat", signature, &status);
    (void)table.GetControlText(key, "IDOK", "Text", signature);
    (void)table.GetDialogText(key, "Title", signature);
    (void)table.GetStatusBarText(key, signature);
    FUZZ_CHECK(table.GetText(key, "window.dat", &status, 1).size() < vorla::kTextResultSize);

    vorla::MessageEntry entry;
    if (table.FindEntry(key, entry, "message.dat", 1) == 1) {
        FUZZ_CHECK(entry.title.size() <= 19 && entry.text.size() <= 254);
        (void)vorla::TextTable::MessageBoxStyle(entry);
        if (vorla::TextTable::CheckSignature(entry.text, signature) == 1) {
            FUZZ_CHECK(vorla::FormatWithArgs(entry.text, args, vorla::kFormattedMessageSize).size() <=
                       vorla::kFormattedMessageSize + 1100);
        }
    }
    vorla::requests::RequestResult result;
    result.status = in.ConsumeIntegral<int>();
    (void)table.ShowErrorText(nullptr, key, result, false);

    // The three-field line reader on its own.
    vorla::TextTableFile file("fuzz");
    std::size_t start = 0;
    while (start <= contents.size()) {
        const std::size_t end = std::min(contents.find('\n', start), contents.size());
        file.AddLine(std::string_view(contents).substr(start, end - start));
        start = end + 1;
    }
    if (const std::optional<std::string_view> text = file.FindItem(key)) {
        FUZZ_CHECK(text->size() <= vorla::kMaxTableText);
    }
    return 0;
}
