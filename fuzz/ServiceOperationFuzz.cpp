// Every public operation of every request class (written into
// ServiceOperationCalls.inc by gen/request_calls.py) with arguments the input
// chooses, against replies handed out one per call (ReplyContext.h): whatever
// the server answers, an operation ends with a status and no undefined
// behaviour. Up to three operations run per input, from fresh requests.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ReplyContext.h"
#include "requests/ExitCleanupList.h"
#define VORLA_OPERATION_HEADERS
#include "ServiceOperationCalls.inc"
#undef VORLA_OPERATION_HEADERS

using vorla::requests::RequestResult;

namespace {

// Arguments as the programs pass them: typed texts of any bytes, numbers as
// positions, counts and document numbers are (the replies are what is under
// test here, not callers that pass the limits of a type).
class Inputs {
  public:
    explicit Inputs(FuzzedDataProvider& in) : in_(in) {}
    std::string Text() { return in_.ConsumeRandomLengthString(60); }
    template <class T>
    T Number() {
        return static_cast<T>(in_.ConsumeIntegralInRange<long>(-1, 999999));
    }
    bool Flag() { return in_.ConsumeBool(); }
    char Char() { return static_cast<char>(in_.ConsumeIntegral<std::uint8_t>()); }
    double Real() { return in_.ConsumeFloatingPoint<double>(); }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts(in_.ConsumeIntegralInRange<std::size_t>(0, 12));
        for (auto& t : texts) t = Text();
        return texts;
    }
    std::vector<long> Numbers() {
        std::vector<long> numbers(in_.ConsumeIntegralInRange<std::size_t>(0, 12));
        for (auto& n : numbers) n = Number<long>();
        return numbers;
    }
    std::vector<std::u16string> WideTexts() {
        std::vector<std::u16string> texts(in_.ConsumeIntegralInRange<std::size_t>(0, 6));
        for (auto& t : texts) {
            const std::string bytes = Text();
            t.assign(bytes.begin(), bytes.end());
        }
        return texts;
    }

  private:
    FuzzedDataProvider& in_;
};

using Call = void (*)(Inputs&, RequestResult&);
const Call kOperations[] = {
#include "ServiceOperationCalls.inc"
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    vorla::fuzz::ReplyContext server(in);
    Inputs inputs(in);
    RequestResult out;
    constexpr std::size_t kCount = std::size(kOperations);
    for (int i = 0; i < 3 && in.remaining_bytes() > 0; ++i) {
        kOperations[in.ConsumeIntegralInRange<std::size_t>(0, kCount - 1)](inputs, out);
    }
    vorla::requests::RunExitCleanups();
    return 0;
}
