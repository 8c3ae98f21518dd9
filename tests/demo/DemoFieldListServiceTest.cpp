// The printout-form editor's field labels against the demo server: the path of the label
// file of the client's interface language (C0183), fetched through the file transfer as
// the editor fetches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "DemoFixture.h"
#include "core/FileTransfer.h"
#include "core/SessionValues.h"
#include "requests/BatchServices.h"
#include "requests/RequestContext.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;
namespace fs = std::filesystem;

// The program's own context with another interface language.
class LanguageContext final : public RequestContext {
  public:
    // Keeps a reference to the base context and does not own it, so the base must outlive this
    // object.
    LanguageContext(RequestContext& base, std::string language)
        : base_(base), language_(std::move(language)) {}
    std::string InterfaceLanguage() const override { return language_; }
    // Offers the one language alone, so XYZ comes with no second choice.
    std::vector<std::string> InterfaceLanguages() const override { return {language_}; }
    std::string StaffUser() const override { return base_.StaffUser(); }
    std::string StaffPassword() const override { return base_.StaffPassword(); }
    // Passes the image on by reference, so whatever the base context writes into it reaches the
    // caller.
    int CallService(const std::string& library, std::string& image, int cacheFlag) override {
        return base_.CallService(library, image, cacheFlag);
    }

  private:
    RequestContext& base_;
    std::string language_;
};

using DemoFieldListServiceTest = DemoFixture;

TEST_F(DemoFieldListServiceTest, TheLabelFileOfTheInterfaceLanguageIsServed) {
    // Taken before the loop swaps contexts, so that each LanguageContext wraps the program's own.
    RequestContext& base = CurrentRequestContext();
    // An empty label marks a language for which the request must fail.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ENG", "Patron address"}, {"ARA", "عنوان المستفيد"}, {"XYZ", ""}};
    for (const auto& [language, patronLabel] : cases) {
        LanguageContext context(base, language);
        RequestContext* previous = SetRequestContext(&context);
        C0183Request& list = C0183Request::Instance();
        list.Execute(out, "DEMO");
        // Restored straight after the call, before a check can leave the test or the iteration:
        // context is a local, and the program would be left pointing at a destroyed object. The
        // transfer below therefore runs under the program's own context.
        SetRequestContext(previous);
        if (patronLabel.empty()) {
            EXPECT_NE(out.status, 0) << language;
            continue;
        }
        ASSERT_EQ(out.status, 0) << language << ": " << out.errorText;

        const fs::path local = dir.path() / ("xsl_creator." + language);
        RequestResult fetched;
        TransferFileQuietly(fetched, "127.0.0.1:" + std::to_string(port), local.string(), list.FieldListPath(),
                            true, false, kTransferDownload);
        ASSERT_EQ(fetched.status, 0) << list.FieldListPath() << ": " << fetched.errorText;
        // Binary mode keeps the bytes as they were served, so the Arabic label is compared byte
        // for byte.
        std::ifstream in(local, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The key in 32 characters, a separator, the label.
        const std::string line = std::string("z302-address") + std::string(20, ' ') + " " + patronLabel;
        // The key z302-address has 12 characters, 20 spaces bring it to 32, and one more space
        // puts the label at offset 33.
        EXPECT_NE(text.find(line), std::string::npos) << language << ":\n" << text;
    }
}

}  // namespace
}  // namespace vorla::demo::test
