#pragma once
// Scan jobs (requests to digitise an item): ScanJobDlg creates one for an item of an
// item list, with creator and object details remembered as defaults; ScanJobInfo
// shows an existing job. Both ask the server first and are not run when that fails.
#include <string>

#include "forms/AScreenDialog.h"

inline constexpr int kScanJobDlgTemplate = 4076;
inline constexpr int kScanJobInfoTemplate = 4060;

class ScanJobDlg : public AScreenDialog {
  public:
    static constexpr int kBrowser = 6258;
    static constexpr int kCreatorName = 6251;
    static constexpr int kCreatorMail = 6249;
    static constexpr int kObjectType = 6235;
    static constexpr int kObjectResolution = 6237;
    static constexpr int kObjectColour = 6241;
    static constexpr int kObjectNote = 6227;
    static constexpr int kStatus = 6775;
    static constexpr int kDefaults = 6260;

    // `failure` non-zero: the server's error was shown and the dialog is not to be run.
    ScanJobDlg(vorla::win::Window* parent, const std::string& library, long documentNumber,
               long administrativeRecord, long itemSequence, const std::string& administrativeLibrary,
               int& failure);

    const std::string& ItemText() const { return itemText_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    struct Fields {
        std::string creatorName, creatorMail, objectType, objectResolution, objectColour, objectNote;
    };
    Fields ReadFields();
    void SaveDefaults();
    // 1 sent and answered; 0 a failure shown (the dialog stays).
    int SendNew(bool replace);

    std::string library_;
    long documentNumber_;
    long administrativeRecord_;
    long itemSequence_;
    std::string administrativeLibrary_;
    std::string itemText_;
};

class ScanJobInfo : public AScreenDialog {
  public:
    static constexpr int kBrowser = 6991;

    ScanJobInfo(vorla::win::Window* parent, const std::string& library, long documentNumber, long jobNumber,
                int& failure);

    const std::string& JobText() const { return jobText_; }

  protected:
    bool OnInitDialog() override;

  private:
    std::string jobText_;
};
