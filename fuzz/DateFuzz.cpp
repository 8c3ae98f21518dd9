// Dates, times and time stamps as the server sends them and users type them,
// in every display style, with month names from any month.dat: formatted,
// added to, converted and checked without reading past their texts.
#include <filesystem>

#include "FuzzSupport.h"
#include "core/DateFormatter.h"
#include "core/SessionValues.h"

namespace fs = std::filesystem;

namespace {

const fs::path& MonthFile() {
    static const fs::path file = [] {
        const fs::path root = vorla::fuzz::ScratchDir() / "root";
        fs::create_directories(root / "vorlacom" / "tab" / "fuz");
        SetProgramKind(kProgramCirculation);
        SetInstallRoot(root.string());
        SetProfileDirectory(root.string());
        return root / "vorlacom" / "tab" / "fuz" / "month.dat";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& months = MonthFile();
    FuzzedDataProvider in(data, size);
    const int dateStyle = in.ConsumeIntegralInRange(-1, 50);
    const int timeStyle = in.ConsumeIntegralInRange(-1, 40);
    // Days are added one by one: four years either way reach every month end and leap day.
    const int days = in.ConsumeIntegralInRange(-1500, 1500);
    const int monthsToAdd = in.ConsumeIntegralInRange(-3000, 3000);
    const int years = in.ConsumeIntegralInRange(-3000, 3000);
    const long number = in.ConsumeIntegral<long>();
    const std::string text = in.ConsumeRandomLengthString(30);
    const std::string other = in.ConsumeRandomLengthString(30);
    const std::string sequence = in.ConsumeRandomLengthString(8);
    vorla::fuzz::WriteBytes(months, in.ConsumeRemainingBytesAsString());

    // One formatter for the run (its settings are read once); each input brings its month names.
    static DateFormatter formatter;
    formatter.LoadMonthNames("fuz");
    for (int m = -1; m <= 13; ++m) {
        (void)formatter.GetShortMonthName(m);
        (void)formatter.GetLongMonthName(m);
    }
    // Styles are set (and written to the settings) when they change: the same
    // styles again leave the formatter as it is and only write the file again.
    static int lastDateStyle = -2;
    static int lastTimeStyle = -2;
    if (dateStyle != lastDateStyle || timeStyle != lastTimeStyle) {
        formatter.SetDisplayStyles(dateStyle, timeStyle);
        lastDateStyle = dateStyle;
        lastTimeStyle = timeStyle;
    }
    (void)formatter.FormatDate(text);
    (void)formatter.FormatDateNumber(number);
    (void)formatter.FormatTime(text);
    (void)formatter.FormatTimeNumber(number);
    (void)formatter.FormatTimestamp(text);
    (void)formatter.AddToDate(days, monthsToAdd, years, number);
    (void)formatter.AddToDateText(days, monthsToAdd, years, text);
    (void)formatter.AddToDateNumber(days, monthsToAdd, years, number);
    (void)DateFormatter::SecondsBetween(number, number % 2400, days, years);
    (void)DateFormatter::ToOleDate(text);
    (void)DateFormatter::ToOleTime(text);
    std::string out;
    DateFormatter::ToSequenceOrder(text, sequence, out);
    DateFormatter::FromSequenceOrder(text, sequence, out);
    std::string normal = text;
    DateFormatter::NormaliseSequence(normal);
    (void)DateFormatter::ApplyMask(text, sequence);
    std::string typed = other;
    (void)ValidateDateEntry(text.c_str(), typed);
    typed = other;
    (void)ValidateTimeEntry(text.c_str(), typed);
    return 0;
}
