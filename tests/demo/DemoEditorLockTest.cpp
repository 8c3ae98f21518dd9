// The record editor's record locks against the demo server: a lock is kept in the
// database for the staff user who took it, refused to another user, checked, and let
// go only by its holder.
#include <gtest/gtest.h>

#include <optional>

#include "DemoFixture.h"
#include "catalog/records/requests/LockRequests.h"
#include "core/SessionValues.h"

namespace vorla::demo::test {
namespace {

using catalog::C0110Request;

class DemoEditorLockTest : public DemoFixture {
  protected:
    // The staff user holding a key, read from the database.
    std::optional<std::string> Holder(const std::string& key) {
        auto row = database->QueryOne("SELECT staff FROM editor_lock WHERE library = 'DEMO' AND lock_key = ?", {key});
        return row ? std::optional<std::string>((*row)[0].AsText()) : std::nullopt;
    }
};

TEST_F(DemoEditorLockTest, ALockIsKeptPerStaffUserAndLetGoOnlyByItsHolder) {
    auto& lock = C0110Request::Instance();
    const std::string key = catalog::DocumentLockKey(1001);
    EXPECT_EQ(key, "PC-DOC-000001001");

    ASSERT_EQ(lock.Lock(out, "DEMO", key).status, 0) << out.errorText;
    EXPECT_EQ(Holder(key), "DEMO");
    EXPECT_EQ(lock.Lock(out, "DEMO", key).status, 0) << "the holder locks again";
    EXPECT_EQ(lock.CheckLock(out, "DEMO", key).status, 0);

    ASSERT_TRUE(SetStaffLogin("CATALOG", kPassword));
    EXPECT_NE(lock.Lock(out, "DEMO", key).status, 0);
    EXPECT_NE(out.errorText.find("DEMO"), std::string::npos) << out.errorText;
    EXPECT_NE(lock.CheckLock(out, "DEMO", key).status, 0);
    EXPECT_NE(lock.Unlock(out, "DEMO", key).status, 0);
    EXPECT_EQ(Holder(key), "DEMO");

    ASSERT_TRUE(SetStaffLogin("DEMO", kPassword));
    ASSERT_EQ(lock.Unlock(out, "DEMO", key).status, 0) << out.errorText;
    EXPECT_EQ(Holder(key), std::nullopt);
    EXPECT_NE(lock.Unlock(out, "DEMO", key).status, 0) << "nothing left to let go";

    ASSERT_TRUE(SetStaffLogin("CATALOG", kPassword));
    EXPECT_EQ(lock.Lock(out, "DEMO", key).status, 0) << out.errorText;
    EXPECT_EQ(Holder(key), "CATALOG");
}

}  // namespace
}  // namespace vorla::demo::test
