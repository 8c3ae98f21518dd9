/*
 * Reads the colours and legend, creates the frame, compares the two loaded tables and hands the
 * result to the frame's two panes, all from OnInitDialog. Titles, lines and keys therefore have to
 * be set before the dialog runs, since nothing here compares again later. The dialog also serves
 * its frame as the legend, answering from settings_. After opening, the code just keeps the frame
 * fitted to the client area.
 */
#include "vorlaadm/tables/controls/CShowDifferencesDlg.h"

#include "vorlaadm/tables/controls/CForm.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Template.h"
#include "shell/ABaseApp.h"

using namespace vorla::win;

namespace vorlaadm::tables {

// The comma expression registers the table templates while the base class arguments are evaluated,
// so this happens before ABaseDialog is given the template number.
CShowDifferencesDlg::CShowDifferencesDlg(Window* parent)
    : ABaseDialog(parent, "ShowDifferences", (RegisterTableTemplates(), kShowDifferencesTemplate)),
      frame_(std::make_unique<vorla::admin::CMiniFrame>()) {
    MakeProgramPathFor(6, settingsPath_, {"Tab", "Vorlaadm.ini"});
}

CShowDifferencesDlg::~CShowDifferencesDlg() = default;

const MessageMap& CShowDifferencesDlg::ClassMessageMap() {
    static const MessageMap map{&ABaseDialog::ClassMessageMap(),
                                {
                                    MapMessage(msg::Size, &CShowDifferencesDlg::OnSize),
                                }};
    return map;
}

void CShowDifferencesDlg::LoadLeft(std::vector<DiffInputLine> lines, std::string keys) {
    left_ = std::move(lines);
    keys_ = std::move(keys);
}

void CShowDifferencesDlg::LoadRight(std::vector<DiffInputLine> lines, std::string keys) {
    right_ = std::move(lines);
    keys_ = std::move(keys);
}

std::vector<std::string> CShowDifferencesDlg::LegendTexts() const {
    return {settings_.changedText, settings_.deletedText, settings_.insertedText};
}

std::array<Color, 3> CShowDifferencesDlg::LegendColours() const {
    return {settings_.colours.fgChanged, settings_.colours.fgDeleted, settings_.colours.fgInserted};
}

bool CShowDifferencesDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    if (const std::vector<std::string> icons = ProgramIconFiles(kProgramAdministration); !icons.empty())
        SetWindowIconFile(*this, icons.front());
    // Read before the frame is created, because the frame is handed this dialog as its legend and
    // LegendTexts and LegendColours answer from settings_.
    settings_ = ReadDiffSettings(settingsPath_);
    const Rect client = ClientRect();
    if (!frame_->Create(*this, *this, Rect{3, 20, client.right, client.bottom})) {
        EndDialog(cmd::Cancel);
        return true;
    }
    frame_->SetId(kFrameId);
    PlaceFrame();
    FillPanes();
    return true;
}

LResult CShowDifferencesDlg::OnSize(WParam, LParam) {
    const LResult r = Default();
    PlaceFrame();
    return r;
}

void CShowDifferencesDlg::PlaceFrame() {
    // OnSize calls this too, and a size message may come before OnInitDialog has created the
    // frame's window.
    if (!frame_ || !frame_->IsWindow())
        return;
    const Rect client = ClientRect();
    frame_->Move(Rect{client.left + 3, client.top + 20, client.right, client.bottom});
    frame_->LayOut();
}

void CShowDifferencesDlg::FillPanes() {
    CViewDifferences* left = Pane(0);
    CViewDifferences* right = Pane(1);
    if (left == nullptr || right == nullptr)
        return;
    left->SetTitle(leftTitle_);
    right->SetTitle(rightTitle_);
    const DiffRows rows = CompareTables(left_, right_, keys_, settings_.colours);
    for (const DiffDisplayLine& line : rows.left)
        left->AddLine(line);
    for (const DiffDisplayLine& line : rows.right)
        right->AddLine(line);
    left->ShowLines();
    right->ShowLines();
    // Coupled last and in both directions: a pane without a partner passes on no selection or
    // scrolling, so filling one cannot move the other.
    left->Couple(right);
    right->Couple(left);
}

}  // namespace vorlaadm::tables
