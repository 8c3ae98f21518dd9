#include "requests/SavedRecord.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace vorla::requests {
using vorla::test::ReadAll;

namespace {

struct DefaultsRecord : Record<DefaultsRecord> {
    static constexpr std::string_view kServiceCode = "C9003";
    static constexpr int kWireLength = 2255 + 14;
    std::string collection;
    long copies = 0;
    static constexpr auto Fields() {
        return FieldList(Text("collection", 10, &DefaultsRecord::collection),
                         Number("copies", 4, &DefaultsRecord::copies));
    }
};

TEST(SavedRecordTest, SavesTheWholeImageWithTheLoginMasked) {
    vorla::test::TempDir dir;
    auto record = MakeRecord<DefaultsRecord>();
    record->header.staffUser = "CLERK";
    record->header.staffPassword = "SECRET";
    record->collection = "MAIN";
    record->copies = 3;
    const auto path = dir.path() / "itemdef.dmp";
    ASSERT_EQ(SaveRecordImage(*record, path), SavedRecordStatus::Ok);

    const std::string file = ReadAll(path);
    ASSERT_EQ(file.size(), 2269u);
    EXPECT_EQ(file.substr(38, 10), "**********");
    EXPECT_EQ(file.find("SECRET"), std::string::npos);
    EXPECT_EQ(file.substr(2255, 14), "MAIN      0003");
    EXPECT_EQ(record->header.staffPassword, "SECRET");

    auto loaded = MakeRecord<DefaultsRecord>();
    ASSERT_EQ(LoadRecordImage(*loaded, path), SavedRecordStatus::Ok);
    EXPECT_EQ(loaded->collection, "MAIN");
    EXPECT_EQ(loaded->copies, 3);
    EXPECT_EQ(loaded->header.staffPassword, "**********");
    EXPECT_EQ(loaded->header.serviceCode, "C9003");
}

TEST(SavedRecordTest, AFileOfAnotherLengthOrNoneIsNotUsed) {
    vorla::test::TempDir dir;
    auto record = MakeRecord<DefaultsRecord>();
    record->collection = "KEEP";
    EXPECT_EQ(LoadRecordImage(*record, dir.path() / "none.dmp"), SavedRecordStatus::Missing);
    for (std::size_t size : {0u, 2268u, 2270u, 40938u}) {
        const auto path = dir.path() / ("size" + std::to_string(size) + ".dmp");
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        EXPECT_EQ(LoadRecordImage(*record, path), SavedRecordStatus::WrongLength) << size;
        EXPECT_EQ(record->collection, "KEEP");
    }
}

TEST(SavedRecordTest, AnUnwritablePathIsReported) {
    vorla::test::TempDir dir;
    auto record = MakeRecord<DefaultsRecord>();
    // A file that cannot be created at all is told apart from one that cannot be written.
    EXPECT_EQ(SaveRecordImage(*record, dir.path() / "missing-dir" / "x.dmp"), SavedRecordStatus::OpenFailed);
    // A parent that is a file stops root as well.
    std::ofstream(dir.path() / "plain") << "x";
    EXPECT_EQ(SaveRecordImage(*record, dir.path() / "plain" / "x.dmp"), SavedRecordStatus::OpenFailed);
}

// The file size limit makes every write past 1000 bytes fail, as a full disk
// would, whoever runs the test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool Active() const { return active_; }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

TEST(SavedRecordTest, AWriteThatFailsMidwayLeavesTheSavedImageAndItsFileIsPrivate) {
    vorla::test::TempDir dir;
    auto record = MakeRecord<DefaultsRecord>();
    record->collection = "FIRST";
    const auto path = dir.path() / "itemdef.dmp";
    ASSERT_EQ(SaveRecordImage(*record, path), SavedRecordStatus::Ok);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string saved = ReadAll(path);

    record->collection = "SECOND";
    {
        FileSizeLimit limit(1000);  // the image is 2269 bytes
        ASSERT_TRUE(limit.Active());
        EXPECT_EQ(SaveRecordImage(*record, path), SavedRecordStatus::WriteFailed);
    }
    EXPECT_EQ(ReadAll(path), saved);
    // Nothing half-written is left beside it.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);

    // A whole write replaces it, private again even where the old file was not.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(SaveRecordImage(*record, path), SavedRecordStatus::Ok);
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadAll(path).substr(2255, 10), "SECOND    ");
}

}  // namespace
}  // namespace vorla::requests
