/*
 * Finds request 1001 in the interlibrary client and dumps the window tree before and after to
 * /tmp/walkx, a folder that must already exist.
 */
#include <fstream>
#include "realinput/RealInputSession.h"
namespace {
class Scratch : public vorla::test::RealInputSession {
  protected:
    Scratch() : RealInputSession("norrel", "Interlibrary Loan") {}
};
TEST_F(Scratch, Explore) {
    StartClient();
    std::ofstream("/tmp/walkx/tree0.txt") << Query("tree");
    // Kept in a local because number points into it.
    const auto tree = Tree();
    const Node* number = BarEdit(tree, "BorrowingBar", "VorlaEdit");
    ASSERT_NE(number, nullptr);
    Click(*number);
    ASSERT_TRUE(FocusIn("BorrowingBar", "VorlaEdit"));
    Type("1001\n");
    ASSERT_TRUE(WaitShows("Requests (1)"));
    // Not asserted: the tree below is written even if this text never shows.
    WaitShows("Rare");
    std::ofstream("/tmp/walkx/tree1.txt") << Query("tree");
    Query("shot /tmp/walkx/s1.png");
}
}
