#pragma once
// A stand-in main frame for tests of forms and controls: registers itself as the frame's
// services for its lifetime, answers with the values a test sets and records every call
// that the frame would act on. Header only, so test support needs no forms library;
// tests that use it link base_forms.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/FrameServices.h"

namespace vorla::test {

class FrameServicesRecorder : public FrameServices {
public:
    struct NavigationCall {
        std::string keyText;
        std::string record;
        int value = 0;
    };
    struct PaneHeightCall {
        TreePageSet* pages = nullptr;
        vorla::win::Window* form = nullptr;
        int height = 0;
    };

    FrameServicesRecorder() : previous_(GetFrameServices()) { RegisterFrameServices(this); }
    ~FrameServicesRecorder() override { RegisterFrameServices(previous_); }
    FrameServicesRecorder(const FrameServicesRecorder&) = delete;
    FrameServicesRecorder& operator=(const FrameServicesRecorder&) = delete;

    // Answers.
    std::string currentLibrary;
    int expandTextLength = kDefaultExpandTextLength;
    ABaseSwitchTree* activeTreeNode = nullptr;
    // Windows that count as multi-view splitters, and the pane each view sits in.
    std::vector<const vorla::win::Window*> multiViewSplitters;
    struct PaneOfView {
        const vorla::win::Window* window = nullptr;
        SplitterPane pane;
    };
    std::vector<PaneOfView> panes;
    bool activePane = false;

    // Records.
    std::vector<std::string> modeTexts;
    std::vector<NavigationCall> navigation;
    std::vector<vorla::win::Window*> activatedViews;
    std::vector<vorla::win::Window*> activePaneWindows;
    std::vector<PaneHeightCall> paneHeights;
    std::vector<vorla::win::Window*> mouseFocus;

    std::string GetCurrentLibrary() override { return currentLibrary; }
    int GetExpandTextLength() override { return expandTextLength; }
    void ShowModeText(std::string_view text) override { modeTexts.emplace_back(text); }
    void SendToNavigationView(std::string_view keyText, std::string_view record, int value) override {
        navigation.push_back({std::string(keyText), std::string(record), value});
    }
    ABaseSwitchTree* GetActiveTreeNode() override { return activeTreeNode; }
    bool IsMultiViewSplitter(const vorla::win::Window& window) override {
        for (const auto* w : multiViewSplitters) {
            if (w == &window) {
                return true;
            }
        }
        return false;
    }
    void ActivateView(vorla::win::Window&, vorla::win::Window& view) override { activatedViews.push_back(&view); }
    std::optional<SplitterPane> FindViewPane(const vorla::win::Window&, const vorla::win::Window& window) override {
        for (const auto& p : panes) {
            if (p.window == &window) {
                return p.pane;
            }
        }
        return std::nullopt;
    }
    void SetActivePane(vorla::win::Window&, SplitterPane, vorla::win::Window& window) override {
        activePaneWindows.push_back(&window);
    }
    bool HasActivePane(const vorla::win::Window&) override { return activePane; }
    void SetPaneHeight(TreePageSet& pages, vorla::win::Window& form, int height) override {
        paneHeights.push_back({&pages, &form, height});
    }
    void NotifyMouseFocus(vorla::win::Window& form) override { mouseFocus.push_back(&form); }

private:
    FrameServices* previous_;
};

}  // namespace vorla::test
