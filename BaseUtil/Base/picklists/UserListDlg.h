#pragma once
// The pick list of a library's users (patrons and other users), browsed page by page in
// the order of user ID, name or barcode from a start point; the remote variant browses
// another library by name. The caller gets the chosen user's ID, barcode, name and fourth
// column, or 10 when the staff user asks for a new patron. The list itself lives in the
// user-list request, which keeps it between openings.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseDialog.h"
#include "picklists/KeyPagedList.h"

class AListBox;

inline constexpr int kUserListTemplate = 3095;
inline constexpr int kUserListSortFrame = 6413;
inline constexpr int kUserListById = 6463;
inline constexpr int kUserListByName = 6465;
inline constexpr int kUserListByBarcode = 6459;
inline constexpr int kUserListFilter = 6462;
inline constexpr int kUserListStartLabel = 6340;
inline constexpr int kUserListStart = 6401;
inline constexpr int kUserList = 6402;
inline constexpr int kUserListKeyWords = 6345;
inline constexpr int kUserListNewPatron = 6908;
inline constexpr int kUserListNewPatronResult = 10;
inline constexpr int kUserListRemoteFailed = 3;

// The columns of a user line's text.
struct UserListLine {
    std::string userId;     // 1-12
    std::string barcode;    // 13-267
    std::string name;       // 268-367
    std::string fourth;     // 368-417
};
UserListLine ParseUserListLine(std::string_view text);

// What the caller asks of the list. Null buffers and start keys are skipped.
struct UserListArgs {
    std::string library;
    bool filterOffered = false;
    bool borrowersOnly = false;
    std::string* userId = nullptr;
    std::string* barcode = nullptr;
    std::string* name = nullptr;
    std::string* fourth = nullptr;
    const std::string* startId = nullptr;
    const std::string* startBarcode = nullptr;
    const std::string* startName = nullptr;
    bool offerNewPatron = false;
    bool remote = false;
};

class UserListDlg : public ABaseDialog {
  public:
    // `failure` gets the status of a failed first page (the dialog is then not shown).
    UserListDlg(vorla::win::Window* parent, const UserListArgs& args, int& failure);
    ~UserListDlg() override;

    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void Finish(int result);
    enum class Key { Id, Name, Barcode };
    vorla::requests::RequestResult Browse(Key key, const std::string& start, bool forward, bool nameById = false);
    picklists::ListPage PageFromRequest() const;
    void ShowKey(Key key);
    void ShowKeyOfRequest();
    Key KeyOfRequest() const;
    void OnById() { OnOrder(Key::Id); }
    void OnByName() { OnOrder(Key::Name); }
    void OnByBarcode() { OnOrder(Key::Barcode); }
    void OnOrder(Key key);
    void OnFilter();
    void OnStartPoint();
    void OnMoreAfter();
    void OnMoreBefore();
    void OnDoubleClick() { OnOK(); }
    void OnKeyWords();
    void OnNewPatron();
    void SaveFilterType();
    void Fill(bool clear);

    UserListArgs args_;
    char type_ = 'U';
    bool initialising_ = true;
    bool saved_ = false;
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

// Section "UserList". The two position values are not used: the dialog opens at its saved
// place. 1 with the buffers filled, 2 on Cancel or when the first page failed, 10 for a
// new patron.
int RunUserListDlg(vorla::win::Window* parent, std::string_view library, int filterOffered, int borrowersOnly,
                   int x, int y, std::string* userId, std::string* barcode, std::string* name, std::string* fourth,
                   const std::string* startId, const std::string* startBarcode, const std::string* startName,
                   int offerNewPatron);
// Section "RemoteUserList", name order, no start keys; 3 when the first page failed.
int RunRemoteUserListDlg(vorla::win::Window* parent, std::string_view library, int filterOffered,
                         int borrowersOnly, int x, int y, std::string* userId, std::string* barcode,
                         std::string* name, std::string* fourth, int offerNewPatron);

// Lets the patron-id prompts' list button open this list (name order as saved, borrowers
// filter offered, no new patron); a program calls it once at start-up.
void InstallUserListRunner();
