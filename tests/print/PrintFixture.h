/*
 * Sets up the folders, settings and print queues a print test needs, then builds the manager on
 * first use and points it at a recorder. Settings are written to an ini file at once, so a test
 * makes them before its first call of Manager(), whose constructor already reads some of them.
 * Printouts put under the profile run through the manager, and the recorder reads each file during
 * the call that hands it over. Tests then compare those records, or steer a run through the
 * recorder's callback.
 */
#pragma once
// A circulation client's installation and profile with vorlacom's English tables, a
// print manager on them, and a runner that records what reaches it instead of printing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "forms/framework/FormsFixture.h"
#include "platform/win/PrintQueues.h"
#include "print/PrintManager.h"

struct RecordedJob {
    std::string html, plain, mail, htmlText;
    PrintJobDescriptor job;
};

class RecordingRunner : public PrintJobRunnerSeam {
  public:
    int PrintByMethod(const std::string& htmlPath, const std::string& plainPath,
                      const std::string& mailHtmlPath, const PrintJobDescriptor& job) override {
        std::ifstream in(htmlPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The text is kept beside the paths, so a test can still check the HTML after its file has
        // been renamed or removed.
        jobs.push_back({htmlPath, plainPath, mailHtmlPath, text.str(), job});
        if (afterJob)
            afterJob(jobs.size());
        return result;
    }
    void ShowInBrowserDialog(vorla::win::Window*, const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        shown.push_back(text.str());
        // The argument here is the sum of both lists, while PrintByMethod passes the jobs alone:
        // after one job and one page it is 2.
        if (afterJob)
            afterJob(jobs.size() + shown.size());
    }
    void StartThread(const std::string&, bool, const std::string& batch) override {
        threads.push_back(batch);
    }

    std::vector<RecordedJob> jobs;
    std::vector<std::string> shown;
    std::vector<std::string> threads;
    std::function<void(std::size_t)> afterJob;
    int result = 1;
};

class PrintFixture : public FormsFixture {
  protected:
    static constexpr const char* kLibrary = "LIB01";

    void SetUp() override {
        FormsFixture::SetUp();
        // These two names replace the machine's queues until TearDown passes nullopt, so a device
        // setting with any other name finds no queue.
        vorla::win::SetPrintQueueNames(std::vector<std::string>{"Front Desk", "Label Printer 2"});
        // This test's own temporary folder for the print manager's files.
        temp_ = dir_.path() / "temp";
        std::filesystem::create_directories(temp_);
        SetProfileSetting("Print", "TempDir", temp_.string());
        SetProfileSetting("PrintExecute", "ERROR_EDITOR", "true");
    }
    // A setting of the profile's vorlacom.ini, which is read before the installation's.
    void SetProfileSetting(const std::string& section, const std::string& key, const std::string& value) {
        // The map holds everything set so far, because the file is truncated and written whole at
        // each call; without it a second setting would wipe out the first. Setting a key again
        // replaces its value.
        settings_[section][key] = value;
        std::filesystem::create_directories(profile_ / "vorlacom" / "tab");
        std::ofstream out(profile_ / "vorlacom" / "tab" / "vorlacom.ini", std::ios::binary | std::ios::trunc);
        for (const auto& [s, keys] : settings_) {
            out << "[" << s << "]\n";
            for (const auto& [k, v] : keys) out << k << "=" << v << "\n";
        }
    }
    void TearDown() override {
        // The manager goes first, while the queue names and folders it was built on are still
        // there.
        manager_.reset();
        vorla::win::SetPrintQueueNames(std::nullopt);
        FormsFixture::TearDown();
    }
    PrintManager& Manager() {
        if (!manager_) {
            manager_ = std::make_unique<PrintManager>(nullptr);
            manager_->SetJobRunner(&runner_);
        }
        return *manager_;
    }
    // Puts a printout where a download would leave it.
    std::string PutPrintout(const std::string& name, const std::string& text) {
        std::filesystem::path p = profile_ / "pelvo" / "files" / kLibrary / "print" / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return name;
    }
    // A file of the library's print templates folder.
    void PutTemplate(const std::string& language, const std::string& name, const std::string& text) {
        std::filesystem::path p =
            profile_ / "vorlacom" / "files" / kLibrary / "PrintTemplates" / language / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path temp_;
    std::map<std::string, std::map<std::string, std::string>> settings_;
    // Declared before manager_, which is given its address, so that it is destroyed after the
    // manager.
    RecordingRunner runner_;
    std::unique_ptr<PrintManager> manager_;
};
