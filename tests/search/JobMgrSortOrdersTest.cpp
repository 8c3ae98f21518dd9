// The job manager's sort orders: the comparators over both list kinds as one table, the
// sorting routines (empty, one entry, an unknown option, a 3 GiB file), the server line
// cut and the saved option rules.
#include "search/JobMgrSortOrders.h"

#include <gtest/gtest.h>

#include "core/ClientSettings.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"

namespace {

JobMgrLclFile Lcl(std::string name, int32_t date = 20260101, int32_t time = 0, int64_t size = 0) {
    return JobMgrLclFile{std::move(name), date, time, size};
}
JobMgrRmtFile Rmt(std::string line) { return JobMgrRmtFile::FromLine(line); }

// A server line: type, date (8), time (4), size (9), name.
std::string Line(char type, std::string date, std::string time, std::string size, std::string name) {
    date.resize(8, ' ');
    time.resize(4, ' ');
    size.resize(9, ' ');
    return std::string(1, type) + date + time + size + name;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

struct OrderCase {
    const char* what;
    int option;
    bool local;
    JobMgrLclFile la, lb;
    std::string ra, rb;  // server lines
    int expected;        // sign of compare(a, b)
};

int CompareOf(const OrderCase& c) {
    using L = int (*)(const JobMgrLclFile&, const JobMgrLclFile&);
    using R = int (*)(const JobMgrRmtFile&, const JobMgrRmtFile&);
    static const L lcl[] = {CompareLclName, CompareLclNameDesc, CompareLclDateTime,
                            CompareLclDateTimeDesc, CompareLclSize, CompareLclSizeDesc};
    static const R rmt[] = {CompareRmtName, CompareRmtNameDesc, CompareRmtDateTime,
                            CompareRmtDateTimeDesc, CompareRmtSize, CompareRmtSizeDesc};
    return c.local ? lcl[c.option](c.la, c.lb) : rmt[c.option](Rmt(c.ra), Rmt(c.rb));
}

TEST(JobMgrSortOrders, ComparatorsOverBothKinds) {
    const std::string abcTxt = Line('F', "20260101", "1200", "10", "abc.txt");
    const std::string abcDir = Line('D', "20260101", "1200", "0", "abc");
    const std::string up = Line('D', "20260101", "1200", "0", "..");
    const std::string digit = Line('F', "20260101", "1200", "0", "1report");
    const std::string blankDate = Line('F', "", "", "5", "b");
    const std::string dated = Line('F', "20250101", "0000", "5", "c");
    const std::string s1024 = Line('F', "20260101", "1200", "1024", "x");
    const std::string s77 = Line('F', "20260101", "1200", "77", "y");
    const std::string sBlank = Line('F', "20260101", "1200", "", "z");
    const std::string s0 = Line('F', "20260101", "1200", "0", "w");
    const OrderCase cases[] = {
        {"case only differs, up", 0, true, Lcl("readme.txt"), Lcl("README.TXT"), {}, {}, 0},
        {"case only differs, down", 1, true, Lcl("readme.txt"), Lcl("README.TXT"), {}, {}, 0},
        {"underscore before letters", 0, true, Lcl("_notes"), Lcl("alpha"), {}, {}, -1},
        {"Zeta after alpha", 0, true, Lcl("Zeta"), Lcl("alpha"), {}, {}, 1},
        {"Zeta before alpha, down", 1, true, Lcl("Zeta"), Lcl("alpha"), {}, {}, -1},
        {"prefix first", 0, true, Lcl("ab"), Lcl("abc"), {}, {}, -1},
        {"high bytes unsigned", 0, true, Lcl("\xc3\xa9"), Lcl("z"), {}, {}, 1},
        {"00:05 before 10:00", 2, true, Lcl("a", 20260305, 5), Lcl("b", 20260305, 1000), {}, {}, -1},
        {"same minute equal", 2, true, Lcl("a", 20260305, 905), Lcl("b", 20260305, 905), {}, {}, 0},
        {"date decides first", 2, true, Lcl("a", 20260304, 2359), Lcl("b", 20260305, 0), {}, {}, -1},
        {"newest first", 3, true, Lcl("a", 20260304, 2359), Lcl("b", 20260305, 0), {}, {}, 1},
        {"3 GiB largest, down", 5, true, Lcl("a", 0, 0, 3LL << 30), Lcl("b", 0, 0, 2000), {}, {}, -1},
        {"3 GiB after small, up", 4, true, Lcl("a", 0, 0, 3LL << 30), Lcl("b", 0, 0, 2000), {}, {}, 1},
        {"file abc.txt before folder abc/", 0, false, {}, {}, abcTxt, abcDir, -1},
        {"'..' before a digit", 0, false, {}, {}, up, digit, -1},
        {"'..' behind a digit, down", 1, false, {}, {}, up, digit, 1},
        {"blank date first, up", 2, false, {}, {}, blankDate, dated, -1},
        {"blank date last, down", 3, false, {}, {}, blankDate, dated, 1},
        {"77 before 1024 by number", 4, false, {}, {}, s77, s1024, -1},
        {"1024 before 77, down", 5, false, {}, {}, s1024, s77, -1},
        {"blank size equals 0", 4, false, {}, {}, sBlank, s0, 0},
        {"server names fold case", 0, false, {}, {}, Line('F', "", "", "", "ABC"), Line('F', "", "", "", "abc"), 0},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Sign(CompareOf(c)), c.expected);
    }
}

TEST(JobMgrSortOrders, ServerLineCut) {
    const JobMgrRmtFile f = Rmt(Line('D', "20260305", "0905", "0", "letters"));
    EXPECT_EQ(f.type, 'D');
    EXPECT_EQ(f.date, "20260305");
    EXPECT_EQ(f.time, "0905");
    EXPECT_EQ(f.size, "0");
    EXPECT_EQ(f.name, "letters/");
    EXPECT_EQ(Rmt(Line('D', "", "", "", "..")).name, "..");
    // A short line gives empty fields, never a fault.
    const JobMgrRmtFile s = Rmt("F2026");
    EXPECT_EQ(s.date, "2026");
    EXPECT_TRUE(s.time.empty());
    EXPECT_TRUE(s.name.empty());
    EXPECT_EQ(Rmt("").type, ' ');
    EXPECT_EQ(ReadSizeText("  -12x"), -12);
    EXPECT_EQ(ReadSizeText("abc"), 0);
}

TEST(JobMgrSortOrders, SortingRoutines) {
    std::vector<std::unique_ptr<JobMgrLclFile>> none;
    SortJobMgrLclFiles(none, 0);
    EXPECT_TRUE(none.empty());

    std::vector<std::unique_ptr<JobMgrLclFile>> files;
    files.push_back(std::make_unique<JobMgrLclFile>(Lcl("small", 20260101, 0, 10)));
    files.push_back(std::make_unique<JobMgrLclFile>(Lcl("huge", 20250101, 0, 3LL << 30)));
    files.push_back(std::make_unique<JobMgrLclFile>(Lcl("mid", 20270101, 0, 5000)));
    const JobMgrLclFile* huge = files[1].get();
    SortJobMgrLclFiles(files, 5);
    EXPECT_EQ(files[0].get(), huge);  // the entry itself did not move
    EXPECT_EQ(files[2]->name, "small");
    for (int bad : {-1, 6, 99}) {
        SortJobMgrLclFiles(files, bad);
        EXPECT_EQ(files[0]->name, "huge");
        EXPECT_EQ(files[1]->name, "mid");
    }
    SortJobMgrLclFiles(files, 3);
    EXPECT_EQ(files[0]->name, "mid");
    SortJobMgrLclFiles(files, 0);
    EXPECT_EQ(files[0]->name, "huge");

    std::vector<std::unique_ptr<JobMgrRmtFile>> one;
    one.push_back(std::make_unique<JobMgrRmtFile>(Rmt(Line('F', "", "", "1", "only"))));
    SortJobMgrRmtFiles(one, 4);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->name, "only");

    std::vector<std::unique_ptr<JobMgrRmtFile>> rmt;
    for (const char* size : {"1024", "77", "", "5"})
        rmt.push_back(std::make_unique<JobMgrRmtFile>(Rmt(Line('F', "", "", size, size))));
    SortJobMgrRmtFiles(rmt, 4);
    EXPECT_EQ(rmt[0]->size, "");
    EXPECT_EQ(rmt[3]->size, "1024");
    SortJobMgrRmtFiles(rmt, 5);
    EXPECT_EQ(rmt[0]->size, "1024");
    EXPECT_EQ(rmt[1]->size, "77");
}

// The routines give the comparators' order for every option over a mixed list.
TEST(JobMgrSortOrders, RoutinesFollowTheComparators) {
    using L = int (*)(const JobMgrLclFile&, const JobMgrLclFile&);
    using R = int (*)(const JobMgrRmtFile&, const JobMgrRmtFile&);
    const L lcl[] = {CompareLclName, CompareLclNameDesc, CompareLclDateTime,
                     CompareLclDateTimeDesc, CompareLclSize, CompareLclSizeDesc};
    const R rmt[] = {CompareRmtName, CompareRmtNameDesc, CompareRmtDateTime,
                     CompareRmtDateTimeDesc, CompareRmtSize, CompareRmtSizeDesc};
    const char* names[] = {"Zeta", "alpha", "_notes", "README.TXT", "readme.txt", "..", "abc", "abc.txt", "1x", "\xc3\xa9t\xc3\xa9"};
    for (int option = 0; option < kJobMgrSortOptions; ++option) {
        SCOPED_TRACE(option);
        std::vector<std::unique_ptr<JobMgrLclFile>> l;
        std::vector<std::unique_ptr<JobMgrRmtFile>> r;
        int n = 0;
        for (const char* name : names) {
            ++n;
            l.push_back(std::make_unique<JobMgrLclFile>(Lcl(name, 20260100 + n % 3, n * 7 % 5, (n % 4) << 30)));
            r.push_back(std::make_unique<JobMgrRmtFile>(Rmt(Line(n % 3 ? 'F' : 'D', n % 4 ? "2026010" + std::to_string(n % 3) : "",
                                                                 std::to_string(n % 5), std::to_string(n * 37 % 11), name))));
        }
        SortJobMgrLclFiles(l, option);
        SortJobMgrRmtFiles(r, option);
        for (size_t i = 1; i < l.size(); ++i) {
            EXPECT_LE(lcl[option](*l[i - 1], *l[i]), 0) << l[i - 1]->name << " / " << l[i]->name;
            EXPECT_LE(rmt[option](*r[i - 1], *r[i]), 0) << r[i - 1]->name << " / " << r[i]->name;
        }
    }
}

class JobMgrSortSettingsTest : public vorla::test::StandInServiceFixture {};

TEST_F(JobMgrSortSettingsTest, SavedCodes) {
    struct Case {
        const char* saved;  // nullptr: nothing saved
        const char* code;
        int option;
    };
    const Case cases[] = {{nullptr, "3", 3}, {"", "3", 3}, {"12", "1", 1}, {"9", "9", 0}, {"x", "x", 0}, {"5", "5", 5}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "(none)");
        const std::string key = "Key" + std::to_string(n++);
        if (c.saved) WriteCommonGuiSysSetting(kJobMgrSection, key, c.saved);
        const std::string code = ReadJobMgrSortCode(kJobMgrSection, key);
        EXPECT_EQ(code, c.code);
        const int option = JobMgrSortOptionFromCode(code);
        EXPECT_EQ(option, c.option);
        // Written back at the view's end: an unknown code comes back as "0".
        ASSERT_TRUE(WriteJobMgrSortCode(kJobMgrSection, key, option));
        EXPECT_EQ(ReadJobMgrSortCode(kJobMgrSection, key), JobMgrSortCodeOf(c.option));
    }
    const auto entries = JobMgrSortEntries("JobMgrFTP");
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].first, "0");
    EXPECT_EQ(entries[5].first, "5");
}

}  // namespace
