// The reading direction of the list lines the demo server composes: each line carries that
// of the client's interface language, as the clients' own lines do (the browse list's
// headings, a heading's cross references, the bulk arrival list), so that a right-to-left
// interface gets lines marked "R" and every other language lines marked "L".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoFixture.h"
#include "forms/ColumnSets.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "requests/BrowseServices.h"
#include "requests/RequestContext.h"
#include "search/BrowsePaging.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;

// The program's own context with another interface language.
class LanguageContext final : public RequestContext {
  public:
    LanguageContext(RequestContext& base, std::string language)
        : base_(base), language_(std::move(language)) {}
    std::string InterfaceLanguage() const override { return language_; }
    std::vector<std::string> InterfaceLanguages() const override { return {language_}; }
    std::string StaffUser() const override { return base_.StaffUser(); }
    std::string StaffPassword() const override { return base_.StaffPassword(); }
    int CallService(const std::string& library, std::string& image, int cacheFlag) override {
        return base_.CallService(library, image, cacheFlag);
    }

  private:
    RequestContext& base_;
    std::string language_;
};

class DemoListDirectionTest : public DemoFixture {
  protected:
    // The direction letters of the lines (the fourth character of each), joined.
    static std::string Directions(const std::vector<std::string>& lines) {
        std::string letters;
        for (const std::string& line : lines) letters += line.size() > 3 ? line[3] : '?';
        return letters;
    }
};

TEST_F(DemoListDirectionTest, ListLinesReadInTheDirectionOfTheClientsLanguage) {
    RequestContext& base = CurrentRequestContext();
    for (const auto& [language, direction] :
         std::vector<std::pair<std::string, char>>{{"ENG", 'L'}, {"ARA", 'R'}, {"HEB", 'R'}, {"XYZ", 'L'}}) {
        LanguageContext context(base, language);
        RequestContext* previous = SetRequestContext(&context);

        C1020Request& browse = C1020Request::Instance();
        browse.Text(out, "DEMO", "DEMO01", "AUT", "H", "Haddad, Omar", "");
        EXPECT_EQ(out.status, 0) << out.errorText;
        ASSERT_GT(browse.Headings().size(), 1u) << language;
        EXPECT_EQ(Directions(browse.Headings()), std::string(browse.Headings().size(), direction))
            << language;

        // The cross references of the first heading that has some.
        long heading = 0;
        for (std::size_t i = 1; i < browse.Headings().size() && heading == 0; ++i) {
            const BrowseLine line = ParseBrowseLine(SkipLineFormat(browse.Headings()[i]), false);
            if (line.references)
                heading = line.headingNumber;
        }
        ASSERT_NE(heading, 0) << language;
        C1004Request& refs = C1004Request::Instance();
        refs.Execute(out, "DEMO", "DEMO01", heading);
        ASSERT_EQ(out.status, 0) << out.errorText;
        ASSERT_GE(refs.Lines().size(), 2u);
        EXPECT_EQ(Directions(refs.Lines()), std::string(refs.Lines().size(), direction)) << language;

        auto& arrivals = murek::C0542Request::Instance();
        arrivals.SetInput("DEMO", "", "", "", 0, 0, "");
        arrivals.FetchPage(out, 1, 50);
        EXPECT_EQ(out.status, 0) << out.errorText;
        ASSERT_FALSE(arrivals.Items().empty());
        EXPECT_EQ(Directions(arrivals.Items()), std::string(arrivals.Items().size(), direction)) << language;
        EXPECT_EQ(arrivals.PageHeader().substr(3, 1), std::string(1, direction)) << language;

        SetRequestContext(previous);
    }
}

}  // namespace
}  // namespace vorla::demo::test
