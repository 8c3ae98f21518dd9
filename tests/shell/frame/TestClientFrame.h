#pragma once
// The smallest client there is: a circulation-kind frame that connects to a library
// with C0101 "BIB" and shows the desk layout (tool bars, main tabs, two form views),
// or one empty view in main tool-bars mode 0. The tests run it in process and, as the
// program vorla-testclient, as a real process.
#include <memory>
#include <string>

#include "TestClientPanes.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/Frames.h"
#include "requests/SessionServices.h"
#include "shell/ABaseApp.h"
#include "shell/AMDIMainFrame.h"
#include "shell/MenuResources.h"

class TestClientFrame : public AMDIMainFrame {
  public:
    TestClientFrame() : AMDIMainFrame("", 100, kProgramCirculation, 1) {}

    int SelectLibrary(const std::string& code) override {
        vorla::requests::RequestResult result;
        vorla::requests::C0101Request::Instance().Execute(result, code, "BIB");
        if (result.status != 0) {
            vorla::ShowRequestError(this, result, true);
            return -1;
        }
        library_ = code;
        Send(vorla::win::msg::LibraryStatus, 0, reinterpret_cast<vorla::win::LParam>(code.c_str()));
        return 1;
    }
    std::string GetCurrentLibrary() override { return library_; }
    int DisconnectLibrary() override {
        library_.clear();
        Send(vorla::win::msg::LibraryStatus, 0, 0);
        return 1;
    }
    bool CreateClientBars() override {
        if (!AMDIMainFrame::CreateClientBars())
            return false;
        // The desk clients' layout: tool bars, main tabs and the two views.
        if (vorla::GetMainToolBarsMode() != 0)
            return panes_.Build(*this);
        // One empty view in its child frame.
        if (!CreateChild(child_, "", {0, 0, 400, 300}))
            return false;
        if (!view_.Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible,
                          child_.ClientRect(), &child_, 0xE900))
            return false;
        child_.SetView(&view_);
        return true;
    }

    TestClientPanes& Panes() { return panes_; }

    // The trees the Customize sheet's main tab page offers (none: no such page).
    std::vector<std::string> customizeTrees;
    int mainTabRebuilds = 0;
    void GetMainTabResource(int& resource, int& count) override {
        if (!customizeTrees.empty()) {
            resource = 0;
            count = static_cast<int>(customizeTrees.size());
        }
    }
    void GetNavigationTreeNames(std::vector<std::string>& names) override {
        names.insert(names.end(), customizeTrees.begin(), customizeTrees.end());
    }
    void RebuildMainTabs() override { ++mainTabRebuilds; }

    // Test switch for the runs as a real process (see TestClientMain.cpp):
    // the version check opens once the session is up.
    bool runVersionCheck = false;
    void OnStartupFinished() override {
        if (runVersionCheck)
            Post(vorla::win::msg::Command, vorla::win::MakeWParam(shellcmd::VersionCheck, 0), 0);
    }

  private:
    TestClientPanes panes_;
    std::string library_;
    vorla::win::MdiChild child_;
    vorla::win::Window view_;
};

class TestClientApp : public ABaseApp {
  public:
    bool runVersionCheck = false;
    int InitInstance() override {
        // A desk client: tool bars, main tabs and views rather than the definition bar.
        vorla::SetMainToolBarsMode(1);
        if (!ABaseApp::InitInstance() || !InitClient(kProgramCirculation))
            return 0;
        auto frame = std::make_unique<TestClientFrame>();
        frame->runVersionCheck = runVersionCheck;
        if (!frame->LoadFrame())
            return 0;
        SetMainFrame(std::move(frame));
        return 1;
    }
};
