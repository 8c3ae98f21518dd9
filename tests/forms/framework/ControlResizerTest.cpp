// Anchor codes: each control keeps its place relative to the edges it is anchored to;
// browsers collapse instead of hiding; clip-coded controls hide outside the window.
#include <gtest/gtest.h>

#include <memory>

#include "forms/ControlResizer.h"
#include "platform/win/Application.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"

using vorla::win::Rect;
using vorla::win::Window;

namespace {

class ControlResizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        vorla::win::EnsureApplication();
        ASSERT_TRUE(window_.Create("generic", "", vorla::win::style::Popup, {100, 100, 500, 400}, nullptr, 0));
        window_.Show(true);
    }
    Window* AddChild(int id, Rect r) {
        auto w = std::make_unique<Window>();
        EXPECT_TRUE(w->Create("static", "", vorla::win::style::Child | vorla::win::style::Visible, r, &window_, id));
        children_.push_back(std::move(w));
        return children_.back().get();
    }
    void Resize(int width, int height) {
        Rect r = window_.WindowRect();
        window_.Move({r.left, r.top, r.left + width, r.top + height});
        resizer_.Reposition(window_);
    }

    Window window_;
    std::vector<std::unique_ptr<Window>> children_;
    ControlResizer resizer_;
};

TEST_F(ControlResizerTest, AnchorCodesMoveAndStretch) {
    struct Case {
        int code;
        Rect expected;  // after the window grew by 100 x 50
    } cases[] = {
        {5, {10, 20, 60, 40}},     // fixed at top-left
        {6, {110, 20, 160, 40}},   // follows the right edge
        {15, {10, 20, 160, 90}},   // stretches both ways
        {10, {110, 70, 160, 90}},  // follows the bottom-right corner
        {7, {10, 20, 160, 40}},    // stretches horizontally
        {9, {10, 70, 60, 90}},     // follows the bottom
        {13, {10, 20, 60, 90}},    // stretches vertically
    };
    std::vector<Window*> controls;
    int id = 1;
    for (const auto& c : cases) {
        Window* w = AddChild(id, {10, 20, 60, 40});
        resizer_.AddControl(w, c.code, id++);
        controls.push_back(w);
    }
    resizer_.AddControl(AddChild(99, {1, 1, 2, 2}), 0, 99);  // code 0 registers nothing
    EXPECT_EQ(resizer_.EntryCount(), 7);
    EXPECT_EQ(resizer_.referenceWidth, 400);
    EXPECT_EQ(resizer_.referenceHeight, 300);
    Resize(500, 350);
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->WindowRect(), cases[i].expected) << "code " << cases[i].code;
    }
    // Back to the reference size: every control is home again.
    Resize(400, 300);
    for (Window* w : controls) {
        EXPECT_EQ(w->WindowRect(), (Rect{10, 20, 60, 40}));
    }
}

// A child registered by its id moves as one registered by itself; an id the window has
// no child of registers nothing.
TEST_F(ControlResizerTest, AChildRegisteredByItsIdFollowsItsAnchor) {
    Window* w = AddChild(7, {10, 20, 60, 40});
    resizer_.AddDlgItem(window_, 7, 6);
    resizer_.AddDlgItem(window_, 8, 6);
    EXPECT_EQ(resizer_.EntryCount(), 1);
    Resize(500, 350);
    EXPECT_EQ(w->WindowRect(), (Rect{110, 20, 160, 40}));
}

TEST_F(ControlResizerTest, MinimisedOrEmptyResizerMovesNothing) {
    Window* w = AddChild(1, {10, 20, 60, 40});
    Resize(600, 500);  // an empty resizer
    EXPECT_EQ(w->WindowRect(), (Rect{10, 20, 60, 40}));
    resizer_.AddControl(w, 15, 1);
    vorla::win::Minimize(window_, true);
    resizer_.Reposition(window_);
    EXPECT_EQ(w->WindowRect(), (Rect{10, 20, 60, 40}));
}

TEST_F(ControlResizerTest, MirroredControlSwapsItsHorizontalAnchor) {
    Window* left = AddChild(1, {10, 20, 60, 40});
    Window* right = AddChild(2, {10, 50, 60, 70});
    resizer_.AddControl(left, 5, 1);
    resizer_.AddControl(right, 6, 2);
    // Mirrored into a 400-pixel window: x becomes 400 - right edge.
    left->Move({340, 20, 390, 40});
    resizer_.MirrorControl(*left);
    right->Move({340, 50, 390, 70});
    resizer_.MirrorControl(*right);
    EXPECT_EQ(resizer_.EntryAt(0).anchor, 6);
    EXPECT_EQ(resizer_.EntryAt(1).anchor, 5);
    Resize(500, 300);
    EXPECT_EQ(left->WindowRect(), (Rect{440, 20, 490, 40}));   // keeps its distance to the right edge
    EXPECT_EQ(right->WindowRect(), (Rect{340, 50, 390, 70}));  // home left edge
}

TEST_F(ControlResizerTest, CollapsedBrowserStaysCollapsedAndRemembersItsPlace) {
    vorla::win::HtmlView browser;
    ASSERT_TRUE(browser.Create("html", "", vorla::win::style::Child | vorla::win::style::Visible, {10, 20, 110, 120},
                               &window_, 5));
    resizer_.AddControl(&browser, 15, 5);
    CollapseBrowser(browser);
    for (int i = 0; i < 3; ++i) {
        Resize(400 + 10 * (i + 1), 300 + 10 * (i + 1));
        EXPECT_EQ(browser.WindowRect(), (Rect{0, 0, 0, 0}));
    }
    EXPECT_EQ(resizer_.GetSavedRect(browser), (Rect{10, 20, 140, 150}));
    browser.Move(resizer_.GetSavedRect(browser));
    Resize(400, 300);
    EXPECT_EQ(browser.WindowRect(), (Rect{10, 20, 110, 120}));
    EXPECT_TRUE(browser.IsVisible());
    Window other;
    EXPECT_EQ(resizer_.GetSavedRect(other), (Rect{}));
}

TEST_F(ControlResizerTest, ClipCodedControlHidesOutsideTheWindow) {
    Window* w = AddChild(1, {300, 20, 380, 40});
    resizer_.AddControl(w, 1 | 4 | 16, 1);
    Resize(350, 300);
    EXPECT_FALSE(w->IsVisible());
    Resize(420, 300);
    EXPECT_TRUE(w->IsVisible());
    EXPECT_EQ(w->WindowRect(), (Rect{300, 20, 380, 40}));
}

}  // namespace
