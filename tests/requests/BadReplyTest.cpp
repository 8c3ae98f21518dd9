// Replies of any shape (cut short, too long, digits where texts belong,
// lengths and counts that lie) give a status and never a crash.
#include <gtest/gtest.h>

#include <random>

#include "FakeContext.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"

namespace vorla::requests {
namespace {

using test::FakeContext;
using test::Garbage;

TEST(BadReplyTest, EveryServiceSurvivesGarbage) {
    FakeContext server;
    std::mt19937 rng(20261217);
    server.handler = [&](const std::string& request, int&) { return Garbage(rng, request); };
    RequestResult out;
    C0101Request c0101;
    C0104Request c0104;
    C0111Request c0111;
    C0151Request c0151;
    C0112Request c0112;
    C0171Request c0171;
    C0175Request c0175;
    C0176Request c0176;
    C0180Request c0180;
    C0188Request c0188;
    C1507Request c1507;
    C1502Request c1502;
    for (int round = 0; round < 20; ++round) {
        c0101.Execute(out, "LIB01", "BIB");
        c0101.GetRel(out, "LIB01", "BIB");
        c0104.ExecuteAll(out, "LIB01", "T", "", 0);
        c0104.Text(out, "LIB01", "T", "", 0);
        c0111.Execute(out, "LIB01", "LIB01", "", "", "");
        c0151.Execute(out, "LIB01", "VAR-" + std::to_string(round));
        c0112.Execute(out, "LIB01", "");
        c0171.Execute(out, "LIB01", 3, "menu");
        c0175.List(out, "LIB01", "");
        c0176.Execute(out, "LIB01");
        c0180.Execute(out, "LIB01");
        c0180.GetD(out);
        c0188.Execute(out, "LIB01");
        c1507.Execute(out, "LIB01", 1);
        c1502.Execute(out, "LIB01", "D", "K");
        EXPECT_LE(c0101.SubLibraries().size(), 200u);
        EXPECT_LE(c0175.Items().size(), 500u);
        EXPECT_LE(c0180.Packages().size(), 10u);
        EXPECT_LE(c0180.Files().size(), 10u);
        EXPECT_LE(c0112.GetRecord().ListedFiles(), 400);
        EXPECT_LE(c1507.GetRecord().ListedNodes(), 800);
        EXPECT_LE(out.errorText.size(), 200u);
    }
}

}  // namespace
}  // namespace vorla::requests
