// The printout form-format editor as staff reach it: an XML printout of the print history
// chosen in the acquisitions client's print history, its Form button, the new format
// number typed, then the layout screen with the signature and the patron address ticked
// and a section screen, in both reading directions. Cancel leaves nothing behind.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "realinput/RealInputSession.h"

namespace {

namespace fs = std::filesystem;

class PrintoutEditorRealInputTest : public vorla::test::RealInputSession,
                                    public ::testing::WithParamInterface<const char*> {
  protected:
    PrintoutEditorRealInputTest() : RealInputSession("murek", "Acquisitions") {}
    bool RightToLeft() const { return std::string(GetParam()) == "rtl"; }

    // An XML printout in the newest hour of the library's print history.
    fs::path WriteSample() {
        const fs::path hour = dir_.path() / "profile" / "vorlacom" / "files" / "DEMOA" / "print" / "history" /
                              "20261230" / "08";
        fs::create_directories(hour);
        const fs::path file = hour / "overdue.xml";
        std::ofstream(file, std::ios::binary)
            << "## - XML_XSL\n<?xml version=\"1.0\"?>\n<printout>\n<form-name>overdue</form-name>\n"
               "<form-format>01</form-format>\n<form-language>eng</form-language>\n<section-01>\n"
               "<z302-address>12 Elm Street</z302-address>\n<z30-barcode>0012345</z30-barcode>\n"
               "</section-01>\n<section-02>\n<z13-title>Rivers of the North</z13-title>\n</section-02>\n"
               "</printout>\n";
        return file;
    }
    // The item of that text in a window of the type, clicked once it shows.
    void ClickItem(const std::string& type, const std::string& text) {
        std::optional<Item> item;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& n : Find(Tree(), type))
                for (const Item& i : n.items)
                    if (i.text == text && i.width > 0)
                        item = i;
            return item.has_value();
        })) << type << " " << text << "\n" << Query("tree");
        Click(*item);
    }
};

TEST_P(PrintoutEditorRealInputTest, TheEditorOpensFromThePrintHistoryAndKeepsItsLayoutChoices) {
    if (RightToLeft())
        ArabicOnEnglishTables("ARA R Arabic\nENG L English\n");
    const fs::path sample = WriteSample();
    const std::string suffix = RightToLeft() ? "-rtl" : "-ltr";
    StartClient();
    ChooseMenu("alt+a", "Print history...");
    ASSERT_NE(WaitViewable("Print history"), 0u) << Query("tree");
    ClickItem("AFileListView", "overdue.xml");
    ClickButton("Form");

    // No stylesheet for the form yet: the questions answered as they come (Return takes
    // Yes, a new form format), the new format's number typed into its prompt.
    std::vector<std::string> boxes;
    for (int step = 0; step < 8; ++step) {
        ASSERT_TRUE(WaitUntil([&] {
            const auto tree = Tree();
            return !BoxText(tree).empty() || !ViewableWindows("New Form Format").empty() ||
                   ControlOf(tree, "XslCreator", 6813) != nullptr;
        })) << Query("tree");
        WaitSettled();
        const std::string box = BoxText(Tree());
        if (!box.empty()) {
            boxes.push_back(box);
            // Yes where the box asks, else its one button, clicked as a person does.
            std::optional<Node> button;
            for (const Node& n : Tree())
                if (n.visible && n.type == "QPushButton" && (n.text == "&Yes" || (!button && n.text == "OK")))
                    button = n;
            if (button)
                Click(*button);
            else
                Key("Return");
            // The same question may come again (the form is looked up twice): no assertion.
            WaitUntil([&] { return BoxText(Tree()) != box; }, std::chrono::seconds(3));
        } else if (!ViewableWindows("New Form Format").empty()) {
            GiveKeyboard("New Form Format");
            Type("7\n");
            ASSERT_TRUE(WaitUntil([&] { return ViewableWindows("New Form Format").empty(); })) << Query("tree");
        } else {
            break;
        }
    }
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                            [](const std::string& b) { return b.find("overdue-01.xsl") != std::string::npos; }))
        << ::testing::PrintToString(boxes);
    EXPECT_LE(boxes.size(), 3u) << ::testing::PrintToString(boxes);
    ASSERT_NE(WaitViewable("Printout Form Format"), 0u) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitSettled());

    // The layout screen: the signature and the patron address ticked.
    ClickInto("XslCreator", 6811);
    ClickInto("XslCreator", 6883);
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "XslCreator").empty(); }));
    Shot("xsl-editor-layout" + suffix);

    // A section screen shows the section's lines; the layout's choices are kept.
    // The screen tabs are drawn by the dialog: three across, "2. Section 1" the middle
    // one in either reading direction.
    {
        const auto tabs = Find(Tree(), "ATabControl");
        ASSERT_EQ(tabs.size(), 1u) << Query("tree");
        ClickAt(tabs[0].x + tabs[0].width / 2, tabs[0].y + tabs[0].height / 2);
    }
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        return ControlOf(tree, "XslCreator", 6816) != nullptr;
    })) << Query("tree");
    {
        // Its two fields and the free layout's twelve filler lines.
        const auto tree = Tree();
        const Node* list = ControlOf(tree, "XslCreator", 6816);
        ASSERT_NE(list, nullptr) << Query("tree");
        EXPECT_EQ(list->items.size(), 14u) << Query("tree");
    }
    Shot("xsl-editor-section1" + suffix);

    // Cancel: the stylesheet the editor would have written is not left behind.
    ClickButton("Cancel");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "XslCreator").empty(); })) << Query("tree");
    const fs::path templates = dir_.path() / "profile" / "vorlacom" / "files" / "DEMOA" / "PrintTemplates" / "eng";
    EXPECT_FALSE(fs::exists(templates / "overdue-07.xsl"));
    std::ifstream in(sample);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<form-format>07</form-format>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Directions, PrintoutEditorRealInputTest, ::testing::Values("ltr", "rtl"));

}  // namespace
