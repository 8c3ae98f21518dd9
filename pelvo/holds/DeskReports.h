#pragma once
// The desk's reports, which the server writes as a printout the desk then prints: the
// stations' activity over a period (starting by default where the last one ended), the
// reading-room report and the reading-room shelf report; and the move of a patron's
// reading-room items to another reading-room sub-library. User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

namespace vorla::pelvo {

// The stations' activity from a start to an end, by station id or IP address, grouped by
// sub-library or by target (C0709). Program ini [StationReport] FromDate, FromHour,
// ByIdIp, BySubLibraryTarget.
class StationReport : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5038;
    static constexpr int kFromDate = 6056, kFromHour = 6054, kToDate = 6052, kToHour = 6034;
    static constexpr int kIdIpGroup = 6069, kById = 6046, kByIp = 6025;
    static constexpr int kGroupGroup = 6044, kBySubLibrary = 6031, kByTarget = 6041;

    explicit StationReport(vorla::win::Window* parent);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// Shared by the two reading-room reports: OK follows which fields must be filled.
class ReadingRoomReport : public ABaseDialog {
  protected:
    ReadingRoomReport(vorla::win::Window* parent, std::string_view section, int templateId);
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    std::string FieldText(int id);
    void UpdateOk();
    virtual bool Complete() = 0;
    virtual bool Watched(int id) const = 0;
};

// The reading room of a sub-library in the order asked for (C0456); OK while the primary
// sort is given.
class RRReport : public ReadingRoomReport {
  public:
    static constexpr int kTemplate = 5035;
    static constexpr int kSubLibrary = 6643, kPrimarySort = 6573, kSecondarySort = 6610;
    explicit RRReport(vorla::win::Window* parent);

  protected:
    void OnOK() override;
    bool Complete() override;
    bool Watched(int id) const override { return id == kPrimarySort; }
};

// The reading-room items not picked up for a number of days (C0458), optionally updating
// the database; OK while the primary sort and the days are given.
class RRShelfReport : public ReadingRoomReport {
  public:
    static constexpr int kTemplate = 5036;
    static constexpr int kSubLibrary = 7114, kPrimarySort = 7100, kSecondarySort = 7118, kDays = 7119,
                         kUpdateDatabase = 7137;
    explicit RRShelfReport(vorla::win::Window* parent);

  protected:
    void OnOK() override;
    bool Complete() override;
    bool Watched(int id) const override { return id == kPrimarySort || id == kDays; }
};

// Moves the given reading-room items (their keys) to the reading room of another
// sub-library, one call each (C0451 REROUTE); every item is tried, then the failures are
// reported together. GuiSys.ini [General] RRDefaultSubLibrary1 keeps the last target.
class SubLibsRrDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5100;
    static constexpr int kSubLibrary = 7288, kLabel = 7289;
    SubLibsRrDlg(vorla::win::Window* parent, std::vector<std::string> itemKeys);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void UpdateOk();
    std::vector<std::string> itemKeys_;
};

// Each runs its dialog modally once: the dialog's result, -1 when it cannot be shown.
int RunStationReport(vorla::win::Window* parent);
int RunRRReport(vorla::win::Window* parent);
int RunRRShelfReport(vorla::win::Window* parent);
inline int StationReportDlg(vorla::win::Window* parent) { return RunStationReport(parent); }
inline int RRReportDlg(vorla::win::Window* parent) { return RunRRReport(parent); }
inline int RRShelfReportDlg(vorla::win::Window* parent) { return RunRRShelfReport(parent); }
int RunSubLibsRrDlg(vorla::win::Window* parent, const std::vector<std::string>& itemKeys);

}  // namespace vorla::pelvo
