#pragma once
// Every step of the upload against a peer that cannot be reached, and what each
// step answered: the same whether the connection is refused or the module that
// speaks to peers could not be loaded.
#include <gtest/gtest.h>

#include <string>

#include "platform/z3950/ZClient.h"

namespace vorla::test {

struct StepAnswers {
    int connected = -1;
    long init = -1, search = -1, hits = -1, es = -1;
    std::string initText, searchText, esText;
    int updateStatus = -1;
    bool searched = false, uploaded = false;
    // What the steps checked themselves before any peer was asked.
    bool searchBeforeInit = true, uploadUnprepared = true;
    std::string searchBeforeInitError, uploadUnpreparedError;
};

inline StepAnswers RunStepsAgainst(int port) {
    platform::ZClient client;
    StepAnswers a;
    client.SetEvents({[&a](int e) { a.connected = e; },
                      [&a](long e, const std::string& m) {
                          a.init = e;
                          a.initText = m;
                      },
                      [&a](long e, const std::string& m, long n) {
                          a.search = e;
                          a.searchText = m;
                          a.hits = n;
                      },
                      [&a](long e, const std::string& t, int s) {
                          a.es = e;
                          a.esText = t;
                          a.updateStatus = s;
                      }});
    client.server = "127.0.0.1";
    client.port = port;
    client.checkTime = 2;
    a.searchBeforeInit = client.Search("r", "a", "Default", "\"title\"/4");
    a.searchBeforeInitError = client.errorMsg;
    client.Connect();
    client.Initial("user", "secret", "utf-8", 1);
    a.uploadUnprepared = client.Upload("Default", 1, 0, 0, "X", 0);
    a.uploadUnpreparedError = client.errorMsg;
    a.searched = client.Search("r", "a", "Default", "\"title\"/4");
    const std::string record = "00026nam  2200025   4500\x1E\x1D";
    client.PrepareUploadRecord(static_cast<long>(record.size()));
    for (std::size_t i = 0; i < record.size(); ++i)
        client.PutRecordData(static_cast<long>(i), static_cast<signed char>(record[i]));
    a.uploaded = client.Upload("Default", 1, 0, 0, "X", 0);
    return a;
}

// What a client tells its host of every step against a peer it cannot reach.
inline void ExpectUnreachable(const StepAnswers& a) {
    EXPECT_FALSE(a.searchBeforeInit);
    EXPECT_EQ(a.searchBeforeInitError, "Not connected");
    EXPECT_FALSE(a.uploadUnprepared);
    EXPECT_EQ(a.uploadUnpreparedError, "No record prepared");
    EXPECT_EQ(a.connected, 1);
    EXPECT_EQ(a.init, platform::ZClient::kConnectError);
    EXPECT_EQ(a.initText, "Connect failed");
    EXPECT_TRUE(a.searched);
    EXPECT_EQ(a.search, platform::ZClient::kConnectError);
    EXPECT_EQ(a.searchText, "Connect failed");
    EXPECT_EQ(a.hits, 0);
    EXPECT_TRUE(a.uploaded);
    EXPECT_EQ(a.es, platform::ZClient::kConnectError);
    EXPECT_EQ(a.esText, "Connect failed");
    EXPECT_EQ(a.updateStatus, 0);
}

}  // namespace vorla::test
