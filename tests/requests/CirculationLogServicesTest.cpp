// Circulation log entries and document triggers.
#include <gtest/gtest.h>

#include <string>

#include "RoundTrip.h"
#include "requests/CirculationLogServices.h"

namespace vorla::requests {
namespace {

using test::Blanks;
using test::Padded;
using test::RoundTripTest;
using test::Zeros;

class CirculationLogServicesTest : public RoundTripTest {};

TEST_F(CirculationLogServicesTest, LogEntryGetPutCreateAndResets) {
    Reply<C0178Record>("GET", [](C0178Record& r) {
        r.systemNote = "Loan renewed";
        r.userNote = "Called the reader";
    });
    C0178Request request;
    std::string system, user;
    request.Get(out, "LIB01", "P000123", "202612171200001", system, user);
    EXPECT_EQ(Field<C0178Record>(Last(), "entry key"), "202612171200001");
    EXPECT_EQ(system, "Loan renewed");
    EXPECT_EQ(user, "Called the reader");
    // A router failure still copies the notes: blank, as the request went out.
    request.Get(out, "NOLIB", "P000123", "202612171200001", system, user);
    EXPECT_EQ(out.status, -11);
    EXPECT_EQ(system, "");
    EXPECT_EQ(user, "");

    request.Put(out, "LIB01", "P000123", "202612171200001", "system", "user");
    EXPECT_EQ(Last().substr(10, 10), Padded("PUT", 10));
    EXPECT_EQ(Field<C0178Record>(Last(), "system note"), Padded("system", 2000));
    EXPECT_EQ(Field<C0178Record>(Last(), "user note"), Padded("user", 2000));

    Reply<C0178Record>("CREATE", [](C0178Record& r) { r.entryKey = "202612171300009"; });
    request.Create(out, "LIB01", "P000123", "", 20261217, "M1", "manual entry");
    const std::string sent = Last();
    EXPECT_EQ(Field<C0178Record>(sent, "entry key"), Zeros(15));
    EXPECT_EQ(Field<C0178Record>(sent, "action date"), "20261217");
    EXPECT_EQ(Field<C0178Record>(sent, "log type"), "M1");
    EXPECT_EQ(Field<C0178Record>(sent, "system note"), Blanks(2000));
    EXPECT_EQ(request.EntryKey(), "202612171300009");

    request.Execute(out, "LIB01", "P000123", "202612171200001", 1);
    EXPECT_EQ(Last().substr(10, 10), Padded("RESET-DATE", 10));
    request.Execute(out, "LIB01", "P000123", "202612171200001", 2);
    EXPECT_EQ(Last().substr(10, 10), Padded("RESET-TRIG", 10));
    EXPECT_EQ(Field<C0178Record>(Last(), "user note"), Blanks(2000));
}

TEST_F(CirculationLogServicesTest, TriggerNewAndReplaceSendWhatTheFormWrote) {
    Reply<C0134Record>("GET", [](C0134Record& r) {
        r.openDate = 20261201;
        r.triggerDate = 20261224;
        r.staffUser = "OTHER";
        r.department = "ACQ";
        r.triggerText = "Check the binding";
    });
    Answer<C0134Record>("NEW", [](const C0134Record&, C0134Record& r) { r.triggerSequence = 4; });
    Answer<C0134Record>("REPLACE", [](const C0134Record& asked, C0134Record& r) {
        r.triggerSequence = asked.triggerSequence;
    });
    C0134Request request;
    auto& r = request.GetRecord();
    r.triggerDate = 20261231;
    r.staffUser = "CLERK";
    r.department = "CAT";
    r.triggerText = "New trigger";
    request.New(out, "LIB01", 4711);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Last().substr(10, 10), Padded("NEW", 10));
    EXPECT_EQ(Field<C0134Record>(Last(), "trigger sequence"), "000");
    EXPECT_EQ(Field<C0134Record>(Last(), "trigger text"), Padded("New trigger", 200));
    EXPECT_EQ(Field<C0134Record>(Last(), "staff user"), Padded("CLERK", 10));
    EXPECT_EQ(request.GetRecord().triggerSequence, 4);

    request.Get(out, "LIB01", 4711, 4);
    EXPECT_EQ(Field<C0134Record>(Last(), "trigger text"), Blanks(200));  // GET blanks first
    request.GetRecord().triggerText = "Check the binding again";
    request.Replace(out, "LIB01", 4711, 4);
    EXPECT_EQ(Field<C0134Record>(Last(), "open date"), "20261201");
    EXPECT_EQ(Field<C0134Record>(Last(), "department"), Padded("ACQ", 10));
    EXPECT_EQ(Field<C0134Record>(Last(), "trigger text"), Padded("Check the binding again", 200));

    request.Delete(out, "LIB01", 4711, 4);
    EXPECT_EQ(Last().substr(10, 10), Padded("DELETE", 10));
    EXPECT_EQ(Field<C0134Record>(Last(), "trigger text"), Blanks(200));
    const auto sent = server.RequestCount();
    request.Execute(out, "LIB01", 4711, 4, 5);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), sent);
}

TEST_F(CirculationLogServicesTest, FieldErrorOfAStoreReachesTheForm) {
    vorla::test::ReturnFields fields;
    fields.status = 20;
    fields.errorNumber = 3;
    fields.errorText = "Date in the past";
    server.SetReply("C0134", "NEW", vorla::test::ScriptedReply::WithReturn(fields));
    C0134Request request;
    request.New(out, "LIB01", 4711);
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(out.errorNumber, 3);
    EXPECT_EQ(out.errorText, "Date in the past");
}

}  // namespace
}  // namespace vorla::requests
