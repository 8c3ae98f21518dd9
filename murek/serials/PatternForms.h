#pragma once
// The prediction pattern of the current serial title (PatternList over
// PatternListExpand) and of its current subscription copy (PatternListSubscription over
// PatternListSubscriptionExpand): the caption entries and the level entries as the
// server lists them, and one entry shown, edited, added or duplicated below. The copy's
// pair is the title's with the differences as data (its control ids) and switches.
// User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ABaseFormView.h"

class AListBox;

namespace vorla::murek {

// The key at the head of a caption line.
struct CaptionKey {
    std::string library;
    long document = 0;
    std::string tag;
    std::string type;
    long link = 0;
    long number = 0;
    bool operator==(const CaptionKey&) const = default;
};

// The key at the head of a level line.
struct LevelXKey {
    std::string library;
    long document = 0;
    std::string levelTag;
    std::string captionTag;
    std::string type;
    long link = 0;
    long copy = 0;
    bool operator==(const LevelXKey&) const = default;
};

// A short or missing line gives a cleared key.
CaptionKey ParseCaptionKey(std::string_view line);
LevelXKey ParseLevelXKey(std::string_view line);

class PatternListExpand;

// The caption entries (screen 0) and the level entries (screen 1).
class PatternList : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5077;
    static constexpr int kTabs = 7132;
    static constexpr int kCaptions = 7131, kAddCaption = 7135, kDuplicateCaption = 7136, kEditCaption = 7137,
                         kRefreshCaptions = 7138;
    static constexpr int kLevels = 6574, kDeleteLevel = 6923, kAddLevel = 6921, kDuplicateLevel = 6922,
                         kEditLevel = 6575, kRefreshLevels = 6925;

    PatternList();
    ~PatternList() override;

    void SetPatternForm(PatternListExpand* form) { form_ = form; }
    bool ForCopy() const { return copy_; }
    AListBox& CaptionList();
    AListBox& LevelList();
    int Page() const { return page_; }
    const CaptionKey& CurrentCaption() const { return caption_; }
    const LevelXKey& CurrentLevel() const { return level_; }

    void RefreshForm() override;
    void AddToResizer() override;
    void OnInitialUpdate() override;

    void OnCaptionSelChange();
    void OnLevelXSelChange();
    void OnPageSelected(int page);
    void OnAddCaption();
    void OnDuplicateCaption();
    void OnEditCaptionRecord();
    void OnRefreshCaptions();
    void OnAddLevelX();
    void OnDuplicateLevelX();
    void OnDeleteLevelX();
    void OnEditLevelXRecord();
    void OnRefreshLevelX();
    void ClearLists();

    // The form has finished with an entry; `back` true: it was left with Cancel. The
    // copy's list positions on its own copy sequence, whatever `copy` says.
    void ReturnFromLevelX(const std::string& library, long document, const std::string& type, long link, long copy,
                          bool back);
    void ReturnFromCaption(const std::string& library, long document, const std::string& tag, long link, bool back);
    void SetLevelXKey(const LevelXKey& key) { level_ = key; }

  protected:
    explicit PatternList(bool copy);
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnTabSelected(vorla::win::WParam page, vorla::win::LParam);
    bool HasRecord() const;
    int LoadCaptionList(const CaptionKey* at = nullptr);
    int LoadLevelXList(const LevelXKey* at = nullptr);
    // Empties the caption list (`captions`) or the level list after a failed load.
    void ClearList(AListBox& list, bool captions);
    void ShowCaptionList();
    void ShowList();
    void ShowPane(int pane);
    // The pattern link dialog's record for a new entry; false when the command ends.
    bool ChooseRecord(bool level, std::string& library, long& document);

    const bool copy_;
    int page_ = 0;
    CaptionKey caption_;
    LevelXKey level_;
    PatternListExpand* form_ = nullptr;
};

class PatternListSubscription : public PatternList {
  public:
    PatternListSubscription() : PatternList(true) {}
};

// The control ids of one of the two pattern forms.
struct PatternFormIds {
    int tabs, browsers[2];
    int tag, tagLabel, link, linkLabel, frequency, frequencyLabel, calendar, calendarLabel, columnLabels[3];
    int captions[8], captionLabels[8], units[8], continuity[8];
    int chronologyCaptions[5], chronologyLabels[5], supplement, supplementLabel;
    int regularityLabel, regularityMode, regularityType, regularity, captionUpdate, captionTemplate;
    int values[8], valueLabels[8], chronologyValues[5], chronologyValueLabels[5];
    int startDate, startDateLabel, type, typeLabel, levelLink, levelLinkLabel, copy, copyLabel;
    int levelUpdate, levelTemplate, list, open;
};

// One entry below its list, on five screens: the record's text, the pattern's text, the
// caption fields, the level fields and the entries that share the level.
class PatternListExpand : public ABaseFormView {
  public:
    static constexpr int kTemplate = 5078;
    static const PatternFormIds kIds;
    enum Mode { kNone, kUpdateCaption, kNewCaption, kDuplicateCaption, kUpdateLevel, kNewLevel, kDuplicateLevel };
    static const char* ModeName(Mode mode);

    PatternListExpand();
    ~PatternListExpand() override;

    void SetPatternList(PatternList* list) { list_ = list; }
    const PatternFormIds& Ids() const { return ids_; }
    Mode CurrentMode() const { return mode_; }
    const CaptionKey& CurrentCaption() const { return caption_; }
    const LevelXKey& CurrentLevel() const { return level_; }
    AListBox& SharedList();

    void AddToResizer() override;
    void OnInitialUpdate() override;

    int ShowCaption(const CaptionKey& key);
    int ShowLevelX(const LevelXKey& key);
    int StartNewCaption(const CaptionKey& key);
    int StartNewLevelX(const LevelXKey& key);
    int StartDuplicateCaption(const CaptionKey& key);
    int StartDuplicateLevelX(const LevelXKey& key);
    void ClearForm();

    void OnUpdateLevelX();
    void OnUpdateCaption();
    void OnLevelXTemplate();
    void OnCaptionTemplate();
    void OnTypeChange();
    void OnCancel();
    void OnOpen();
    void OnPageSelected(int page);

  protected:
    PatternListExpand(const char* name, int templateId, const PatternFormIds& ids, bool copy);
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnTabSelected(vorla::win::WParam page, vorla::win::LParam);
    void Prepare(Mode mode, bool linksOn);
    void ApplyMode();
    void LoadRecordText(long document);
    void LoadPatternText(const std::string& type, long link, long copy, bool level);
    int LoadCaption(const std::string& library, long document, const std::string& tag, long link);
    int LoadLevel(const LevelXKey& key, long copy);
    void LoadShared(const LevelXKey& key, long copy);
    void FilterTypes(const LevelXKey& key);
    void ShowCaptionFields();
    void ClearCaptionFields();
    void CollectCaptionFields();
    void ShowLevelXFields();
    void ClearLevelXFields();
    void ResetLevelXFields();
    void CollectLevelXFields();
    void TakeOver(int screen, int modeText);
    void Activate(int pane);
    long CopySequence() const;

    const PatternFormIds& ids_;
    const bool copy_;
    Mode mode_ = kNone;
    std::string entryLibrary_;
    CaptionKey caption_;
    LevelXKey level_;
    LevelXKey stored_;
    // Whether the level-x fields show an entry the server delivered: after a failed load
    // an update has no entry to replace or move.
    bool levelShown_ = false;
    long textFormat_ = 999;
    PatternList* list_ = nullptr;
};

class PatternListSubscriptionExpand : public PatternListExpand {
  public:
    static constexpr int kTemplate = 5106;
    static const PatternFormIds kIds;
    PatternListSubscriptionExpand();
};

// Registers the four views for the serial tree's pattern pages.
void RegisterPatternViews();

}  // namespace vorla::murek
