// The toolkit's modal runner, the scripted runner of tests and the message box and
// chooser entry points.
#include "platform/win/ModalRunner.h"

#include "platform/win/Clock.h"
#include "platform/win/SelfEndingDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMenu>
#include <QGuiApplication>
#include <QLabel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QSpacerItem>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cstdio>

#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "platform/win/Frames.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {
namespace {

// The box wraps its text at blanks; a long value without any (a path, a key, a record)
// gets break points so that the box stays narrower than the screen.
// The room a window manager takes from a title bar beside the title: the window's icon
// and its three buttons, with their margins.
constexpr int kTitleBarButtons = 110;

// The width a box needs for its whole title in the title bar (drawn bold by most window
// managers), held to the screen.
int TitleWidth(const QMessageBox& box, const QString& caption) {
    // The font is made bold before it is measured, so the result matches a bold title. A caption
    // 300 pixels wide asks for 410. On a screen with 1920 usable pixels the result is held to
    // 1728.
    QFont font = box.font();
    font.setBold(true);
    int width = QFontMetrics(font).horizontalAdvance(caption) + kTitleBarButtons;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    return width;
}

// The shown box and both overflow measurements set their text here, so what is measured is laid
// out like what is shown. The format is set to plain text, so markup in a message appears
// literally. The caption gets no break points.
void SetUpBoxText(QMessageBox& box, const MessageBoxRequest& r) {
    box.setWindowTitle(QString::fromStdString(r.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(WrappableText(r.text, kLongestUnbrokenRun)));
}

// A short text would make the box narrower than its title, which the title bar then cuts:
// the box keeps the title's width. After the icon and the buttons, which lay the box out
// anew.
void KeepTitleWidth(QMessageBox& box) {
    // The width comes from a spacer of zero height in a new row below all others, spanning every
    // column, so it widens the grid without moving anything. An empty caption, or a layout that is
    // not a grid, leaves the box as it is.
    const QString caption = box.windowTitle();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()); grid != nullptr && !caption.isEmpty())
        grid->addItem(new QSpacerItem(TitleWidth(box, caption), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// Finds the toolkit window that a box or chooser is modal to. A handle that names no window falls
// back to the main window. The result is the top-level widget around it, or null when there is
// none, and the dialog then has no parent.
QWidget* OwnerWidget(WindowHandle h) {
    Window* w = Window::FromHandle(h);
    if (w == nullptr) {
        w = MainWindow();
    }
    if (w == nullptr || w->NativeWindow() == nullptr) {
        return nullptr;
    }
    QWidget* q = w->NativeWindow()->widget;
    return q != nullptr ? q->window() : nullptr;
}

// Qt's filters: "Text files|*.txt|All files|*.*" becomes "Text files (*.txt);;All files (*.*)".
QString QtFilter(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    // The parts are taken in pairs, so a last description without patterns is dropped. Within a
    // pair the semicolons become blanks, as Qt expects: "Sources|*.cpp;*.h" gives "Sources (*.cpp
    // *.h)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

// The one list behind SetEndsItself and EndsItself. It holds addresses and owns no dialog; a
// function-local static is built at its first use.
std::vector<const Dialog*>& SelfEnding() {
    static std::vector<const Dialog*> dialogs;
    return dialogs;
}

// The dialog's own loop, until it ends or its window goes.
void RunUntilEnded(Dialog& dialog) {
    // The handle is taken while the dialog surely exists, because the loop below may outlive it.
    WindowHandle h = dialog.Handle();
    struct Ctx {
        Dialog* d;
        WindowHandle h;
    } ctx{&dialog, h};
    RunModalLoop(
        [](void* p) {
            auto* c = static_cast<Ctx*>(p);
            // The order of the two tests matters: the handle is looked up first, and the dialog is
            // read only if the handle still leads to it. A dialog destroyed by its own handler
            // thus ends the loop without being touched.
            return Window::FromHandle(c->h) != c->d || c->d->IsEnded();
        },
        &ctx);
}

// Shows real Qt dialogs, each in a nested event loop that returns once the user has answered. The
// methods make sure of the application object before they build a widget, since Qt cannot create
// one without it.
class ToolkitRunner : public ModalRunner {
public:
    int RunMessageBox(const MessageBoxRequest& r) override {
        EnsureApplication();
        QMessageBox box(OwnerWidget(r.owner));
        SetUpBoxText(box, r);
        switch (r.style & mb::IconMask) {
            case mb::IconStop: box.setIcon(QMessageBox::Critical); break;
            case mb::IconQuestion: box.setIcon(QMessageBox::Question); break;
            case mb::IconWarning: box.setIcon(QMessageBox::Warning); break;
            case mb::IconInformation: box.setIcon(QMessageBox::Information); break;
            default: break;
        }
        // Pairs each Qt button with the command returned for it. The order also counts: the
        // default button below is picked by its index in this list.
        std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
        switch (r.style & mb::ButtonsMask) {
            case mb::OkCancel: buttons = {{QMessageBox::Ok, cmd::Ok}, {QMessageBox::Cancel, cmd::Cancel}}; break;
            case mb::AbortRetryIgnore:
                buttons = {{QMessageBox::Abort, cmd::Abort}, {QMessageBox::Retry, cmd::Retry}, {QMessageBox::Ignore, cmd::Ignore}};
                break;
            case mb::YesNoCancel:
                buttons = {{QMessageBox::Yes, cmd::Yes}, {QMessageBox::No, cmd::No}, {QMessageBox::Cancel, cmd::Cancel}};
                break;
            case mb::YesNo: buttons = {{QMessageBox::Yes, cmd::Yes}, {QMessageBox::No, cmd::No}}; break;
            case mb::RetryCancel: buttons = {{QMessageBox::Retry, cmd::Retry}, {QMessageBox::Cancel, cmd::Cancel}}; break;
            default: buttons = {{QMessageBox::Ok, cmd::Ok}}; break;
        }
        for (auto& b : buttons) {
            box.addButton(b.first);
        }
        // Turns the default-button bits into an index: with YesNoCancel, DefButton2 gives 1, which
        // is No. An index past the end, such as DefButton3 on a box with two buttons, sets no
        // default and leaves the choice to Qt.
        std::size_t def = (r.style & mb::DefButtonMask) == mb::DefButton2 ? 1 : (r.style & mb::DefButtonMask) == mb::DefButton3 ? 2 : 0;
        if (def < buttons.size()) {
            box.setDefaultButton(buttons[def].first);
        }
        KeepTitleWidth(box);
        int pressed = box.exec();
        for (auto& b : buttons) {
            if (pressed == b.first) {
                return b.second;
            }
        }
        // Closed by its frame: the cancel-like answer.
        bool hasCancel = std::any_of(buttons.begin(), buttons.end(), [](auto& b) { return b.second == cmd::Cancel; });
        // Reached when the result of exec matches no entry of the list. A box with a single button
        // then answers Ok, and a YesNo box answers No.
        return hasCancel ? cmd::Cancel : buttons.size() == 1 ? cmd::Ok : cmd::No;
    }

    void RunDialog(Dialog& dialog) override { RunUntilEnded(dialog); }

    std::optional<std::string> RunFileChooser(const FileChooserRequest& r) override {
        EnsureApplication();
        QWidget* owner = OwnerWidget(r.owner);
        QString dir = QString::fromStdString(r.initialDirectory);
        // Qt takes the start folder and the proposed name as one path: "/home/docs" and "a.txt"
        // become "/home/docs/a.txt". Without a folder the name stands alone.
        if (!r.fileName.empty()) {
            dir = dir.isEmpty() ? QString::fromStdString(r.fileName) : dir + QLatin1Char('/') + QString::fromStdString(r.fileName);
        }
        QString title = QString::fromStdString(r.title);
        QString chosen;
        switch (r.kind) {
            case FileChooserRequest::Kind::Open:
                if (r.executablesOnly) {
                    QFileDialog dialog(owner, title, dir, QtFilter(r.filter));
                    dialog.setFileMode(QFileDialog::ExistingFile);
                    // The listing filter set below works on the file model of Qt's own dialog, so
                    // the platform's native dialog is not used here. AllDirs keeps folders visible
                    // whatever the name patterns are, so the user can still move about.
                    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
                    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
                    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
                        chosen = dialog.selectedFiles().front();
                    }
                    break;
                }
                chosen = QFileDialog::getOpenFileName(owner, title, dir, QtFilter(r.filter));
                break;
            case FileChooserRequest::Kind::Save:
                chosen = QFileDialog::getSaveFileName(owner, title, dir, QtFilter(r.filter));
                if (!chosen.isEmpty() && !r.defaultExtension.empty() && !chosen.contains(QLatin1Char('.'))) {
                    chosen += QLatin1Char('.') + QString::fromStdString(r.defaultExtension);
                }
                break;
            case FileChooserRequest::Kind::Folder:
                chosen = QFileDialog::getExistingDirectory(owner, title, dir);
                break;
        }
        // All kinds meet here: a cancelled dialog leaves the path empty, and that becomes no
        // answer.
        if (chosen.isEmpty()) {
            return std::nullopt;
        }
        return chosen.toStdString();
    }

    std::optional<std::uint32_t> RunColorChooser(const ColorChooserRequest& r) override {
        EnsureApplication();
        // Red is in the low byte, so 0x336699 means red 0x99, green 0x66 and blue 0x33. Bits above
        // the third byte are ignored.
        const QColor initial(static_cast<int>(r.initial & 0xFF), static_cast<int>((r.initial >> 8) & 0xFF),
                             static_cast<int>((r.initial >> 16) & 0xFF));
        const QColor chosen = QColorDialog::getColor(initial, OwnerWidget(r.owner), QString::fromStdString(r.title));
        // QColorDialog reports a cancel as an invalid colour. Testing for that keeps it apart from
        // black, which is a valid choice with the value 0.
        if (!chosen.isValid()) {
            return std::nullopt;
        }
        // Packs the channels in the same order in which the initial colour was unpacked, so an
        // unchanged colour comes back with the same low 24 bits. Alpha is not carried.
        return static_cast<std::uint32_t>(chosen.red()) | (static_cast<std::uint32_t>(chosen.green()) << 8) |
               (static_cast<std::uint32_t>(chosen.blue()) << 16);
    }

    std::optional<PrintDialogAnswer> RunPrintDialog(const PrintDialogRequest& r) override {
        EnsureApplication();
        // The dialog writes the user's choices into this printer object, and the answer is read
        // from it afterwards. Name and orientation are set before the dialog is built, so that it
        // starts from them.
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QString::fromStdString(r.documentName));
        printer.setPageOrientation(r.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPrintDialog dialog(&printer, OwnerWidget(r.owner));
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(r.minPage, r.maxPage);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        PrintDialogAnswer a;
        // Output to a PDF file shows that the user chose a file, not a queue. The queue then stays
        // empty, and otherwise the file name does.
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            a.printToFile = true;
            a.fileName = printer.outputFileName().toStdString();
        } else {
            a.queue = printer.printerName().toStdString();
        }
        // The whole range is the answer unless the user picked pages. With a range of 1 to 65535,
        // a choice of 3 to 5 gives 3 and 5; a first page of 3 with no last page gives 3 and 65535.
        a.fromPage = r.minPage;
        a.toPage = r.maxPage;
        if (dialog.printRange() == QAbstractPrintDialog::PageRange && printer.fromPage() > 0) {
            a.fromPage = printer.fromPage();
            a.toPage = printer.toPage() > 0 ? printer.toPage() : r.maxPage;
        }
        return a;
    }

    int RunPopupMenu(const Menu& menu, WindowHandle owner, Point screen) override {
        EnsureApplication();
        QWidget* ownerWindow = OwnerWidget(owner);
        QMenu q(ownerWindow);
        // The menu reads as the window it belongs to: right to left it flows leftwards from
        // the pointer, its entries and marks mirrored (a pop-up does not take that itself).
        detail::SetMenuDirection(q, ownerWindow != nullptr ? ownerWindow->layoutDirection() : Qt::LeftToRight);
        // FillPopup ties every entry to this variable by reference, so it must live until exec
        // returns. It stays 0 when the menu is dismissed without a choice.
        int chosen = 0;
        detail::FillPopup(q, menu, chosen);
        // The owner hears which item is highlighted and when the menu closes, as a frame
        // hears it from its menu bar (its hint in the status bar).
        for (QAction* a : q.findChildren<QAction*>()) {
            // The search also finds entries of submenus, as they are children further down.
            // Separators and the entries that open a submenu carry no data, so they count as id 0
            // and are passed over.
            const int id = a->data().isValid() ? a->data().toInt() : 0;
            if (id == 0) {
                continue;
            }
            // The handle is captured, not the window, and looked up at each event: the owner may
            // be destroyed while the menu is open, and the message is then simply not sent.
            QObject::connect(a, &QAction::hovered, [owner, id] {
                if (Window* w = Window::FromHandle(owner)) {
                    w->Send(msg::MenuSelect, MakeWParam(static_cast<unsigned>(id), 0), 0);
                }
            });
        }
        QObject::connect(&q, &QMenu::aboutToHide, [owner] {
            if (Window* w = Window::FromHandle(owner)) {
                w->Send(msg::MenuSelect, MakeWParam(0, 0xFFFF), 0);
            }
        });
        // The origin depends on the size of the menu, so it can be worked out only after the
        // entries are filled in. The call blocks until the menu closes.
        q.exec(detail::PopupMenuOrigin(menu, q, screen));
        return chosen;
    }
};

// Holds the runner installed by SetModalRunner and owns it. Null means that none is installed, and
// CurrentModalRunner then picks one of its two built-in runners.
std::unique_ptr<ModalRunner>& Installed() {
    static std::unique_ptr<ModalRunner> runner;
    return runner;
}

// Without a screen nobody can answer the toolkit's boxes and dialogs: they would wait
// for ever. Such runs get the scripted runner's safe answers instead, each one reported.
class HeadlessRunner : public ScriptedModalRunner {
public:
    // This and the other overrides let the scripted runner answer first and report afterwards,
    // since it is the answering that records an unexpected step.
    int RunMessageBox(const MessageBoxRequest& request) override {
        int answer = ScriptedModalRunner::RunMessageBox(request);
        Report();
        return answer;
    }
    void RunDialog(Dialog& dialog) override {
        // On the manual clock its timers would never come: it is answered as any other.
        if (EndsItself(dialog) && !IsManualClock()) {
            RunUntilEnded(dialog);
            return;
        }
        ScriptedModalRunner::RunDialog(dialog);
        Report();
    }
    std::optional<std::string> RunFileChooser(const FileChooserRequest& request) override {
        auto answer = ScriptedModalRunner::RunFileChooser(request);
        Report();
        return answer;
    }
    int RunPopupMenu(const Menu& menu, WindowHandle owner, Point screen) override {
        int answer = ScriptedModalRunner::RunPopupMenu(menu, owner, screen);
        Report();
        return answer;
    }
    std::optional<std::uint32_t> RunColorChooser(const ColorChooserRequest& request) override {
        auto answer = ScriptedModalRunner::RunColorChooser(request);
        Report();
        return answer;
    }
    std::optional<PrintDialogAnswer> RunPrintDialog(const PrintDialogRequest& request) override {
        auto answer = ScriptedModalRunner::RunPrintDialog(request);
        Report();
        return answer;
    }

private:
    // Prints the entries added since the last call. With two already reported and three recorded,
    // only the third is printed and the index moves to 3. The index stays right only as long as
    // entries are appended and none removed.
    void Report() {
        const auto& u = Unexpected();
        for (; reported_ < u.size(); ++reported_) {
            std::fprintf(stderr, "unanswered modal step without a screen: %s\n", u[reported_].c_str());
        }
    }
    std::size_t reported_ = 0;
};

bool Headless() {
    // The platform name is known only once the application object exists, so that is ensured
    // first.
    EnsureApplication();
    QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

namespace detail {

// Adds the items of a menu in order and calls itself for submenus. The same variable is passed
// down, so a choice at any depth ends up in the caller's one result, which must outlive the Qt
// menu.
void FillPopup(QMenu& q, const Menu& menu, int& chosen) {
    for (int i = 0; i < menu.Count(); ++i) {
        const Menu::Item* item = menu.At(i);
        if (item->flags & menuflag::Separator) {
            q.addSeparator();
        } else if (item->popup) {
            QMenu* sub = q.addMenu(QString::fromStdString(item->text));
            // The direction is passed on before the submenu is filled, so that deeper levels take
            // it from their parent in turn.
            detail::SetMenuDirection(*sub, q.layoutDirection());
            FillPopup(*sub, *item->popup, chosen);
        } else {
            QAction* a = q.addAction(QString::fromStdString(item->text));
            detail::SetMenuItemLook(*a, menu, i, q.font());
            int id = item->id;
            // The id is stored on the action as well as captured below: RunPopupMenu reads it back
            // to announce the highlighted entry.
            a->setData(id);
            QObject::connect(a, &QAction::triggered, [&chosen, id] { chosen = id; });
        }
    }
}

// Right to left the point is the menu's top right corner: it hangs leftwards from it.
// Anchored at its bottom right, it hangs upwards and leftwards in either direction.
QPoint PopupMenuOrigin(const Menu& menu, const QMenu& shown, Point screen) {
    QPoint at(screen.x, screen.y);
    // The menu is not shown yet, so its size is the hint. For the point (500, 400) and a size of
    // 200 by 150, the bottom right anchor gives (301, 250): the columns run from 301 to 500 and
    // the last row is 399. Right to left without that anchor gives (301, 400).
    const QSize size = shown.sizeHint();
    if (menu.GetAnchor() == Menu::Anchor::BottomRight) {
        at -= QPoint(size.width() - 1, size.height());
    } else if (shown.isRightToLeft()) {
        at.rx() -= size.width() - 1;
    }
    return at;
}

}  // namespace detail

void SetEndsItself(Dialog& dialog, bool on) {
    auto& dialogs = SelfEnding();
    // Any earlier entry is removed first, so a dialog is listed at most once however often this is
    // called, and turning it off needs no other step.
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), &dialog), dialogs.end());
    if (on)
        dialogs.push_back(&dialog);
}

bool EndsItself(const Dialog& dialog) {
    const auto& dialogs = SelfEnding();
    return std::find(dialogs.begin(), dialogs.end(), &dialog) != dialogs.end();
}

ModalRunner& CurrentModalRunner() {
    // Both built-in runners live until the program ends, so a reference to them stays valid. A
    // reference to an installed runner holds only until that runner is replaced and destroyed, so
    // callers fetch the runner anew for each step.
    static ToolkitRunner toolkit;
    static HeadlessRunner headless;
    auto& r = Installed();
    if (r) {
        return *r;
    }
    // The platform is asked at each call, and only when nothing is installed: an installed runner
    // wins with or without a screen.
    return Headless() ? static_cast<ModalRunner&>(headless) : static_cast<ModalRunner&>(toolkit);
}

std::unique_ptr<ModalRunner> SetModalRunner(std::unique_ptr<ModalRunner> runner) {
    // Moving out leaves the slot null before the new runner goes in. The caller receives ownership
    // of the old one, and dropping the result destroys it.
    auto previous = std::move(Installed());
    Installed() = std::move(runner);
    return previous;
}

void RunModalLoop(bool (*done)(void*), void* context) {
    EnsureApplication();
    // The condition is tested before the first wait, so a loop whose work is already done returns
    // at once. It also ends on a quit request, so a caller cannot take its return as proof that
    // the condition holds.
    while (!done(context) && !QuitRequested()) {
        // Sleeps until Qt has an event instead of spinning. The toolkit's own waiting messages are
        // pumped after each round, before the condition is tested again.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        PumpWaitingMessages();
    }
}

std::string WrappableText(std::string_view text, std::size_t longestRun) {
    // A limit of zero means no break points; leaving here also avoids the division by zero below.
    if (longestRun == 0)
        return std::string(text);
    std::string out;
    // Each break point takes three bytes in UTF-8. For 200 bytes and a limit of 80 this reserves
    // 206.
    out.reserve(text.size() + text.size() / longestRun * 3);
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character. They are copied but neither
        // counted nor preceded by a break, so the run counts characters and no character is split.
        const bool startsCharacter = (c & 0xC0) != 0x80;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            run = 0;
        } else if (startsCharacter) {
            // The break goes in only when a further character follows a full run. With a limit of
            // 80, a run of 200 letters is broken before the 81st and the 161st, and a run of
            // exactly 80 gets none.
            if (run == longestRun) {
                out += "\xE2\x80\x8B";  // zero-width space: a break point that shows nothing
                run = 0;
            }
            ++run;
        }
        out += text[i];
    }
    return out;
}

int MessageBoxTitleOverflow(std::string_view text, std::string_view caption) {
    EnsureApplication();
    QMessageBox box;
    MessageBoxRequest r;
    r.text = std::string(text);
    r.caption = std::string(caption);
    SetUpBoxText(box, r);
    // The icon and the button are added as in a real warning box, because both affect the width
    // being measured.
    box.setIcon(QMessageBox::Warning);
    box.addButton(QMessageBox::Ok);
    KeepTitleWidth(box);
    // The box must go through showing to get its final size; this attribute lets that happen with
    // nothing visible.
    box.setAttribute(Qt::WA_DontShowOnScreen, true);
    box.show();
    if (box.layout() != nullptr)
        box.layout()->activate();
    // How many pixels of the title would be cut: a title needing 410 in a box 380 wide gives 30,
    // and one that fits gives 0.
    return std::max(0, TitleWidth(box, QString::fromStdString(r.caption)) - box.width());
}

int MessageBoxOverflow(std::string_view text) {
    EnsureApplication();
    QMessageBox box;
    MessageBoxRequest r;
    r.text = std::string(text);
    SetUpBoxText(box, r);
    box.addButton(QMessageBox::Ok);
    // The box sizes itself (and decides on wrapping) when it is shown.
    box.setAttribute(Qt::WA_DontShowOnScreen, true);
    box.show();
    if (box.layout() != nullptr)
        box.layout()->activate();
    // The text label has no accessor, so it is found by the object name Qt gives it. If it is not
    // found, the result is 0, as for a text that fits.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr)
        return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int past = screen != nullptr ? box.width() - screen->availableGeometry().width() : 0;
    // The larger of two excesses, in pixels: what the label lacks for its narrowest layout, and
    // what the box extends past the usable screen width. A label needing 900 but given 700 yields
    // 200, unless the box is further over the screen.
    return std::max({0, label->minimumSizeHint().width() - label->width(), past});
}

// Disables the owner's top-level window, lets the current runner answer, and enables the window
// again. Without an owner the handle is 0 and no window is disabled.
int MessageBox(const Window* owner, std::string_view text, std::string_view caption, unsigned style) {
    MessageBoxRequest r;
    r.owner = owner != nullptr ? owner->Handle() : 0;
    r.text = std::string(text);
    r.caption = std::string(caption);
    r.style = style;
    // The owner takes no input while the box is up.
    Window* top = owner != nullptr ? const_cast<Window*>(owner)->TopLevel() : nullptr;
    WindowHandle topHandle = top != nullptr ? top->Handle() : 0;
    // Only a window that was enabled is enabled again. For a box opened over another, the window
    // is already disabled, and it must stay so until the outer box ends.
    bool reenable = top != nullptr && top->IsEnabled();
    if (reenable) {
        top->Enable(false);
    }
    int result = CurrentModalRunner().RunMessageBox(r);
    // Looked up again by handle, because the window may have been destroyed while the box was open
    // and the old pointer would then be invalid.
    if (Window* t = Window::FromHandle(topHandle); t != nullptr && reenable) {
        t->Enable(true);
    }
    return result;
}

std::optional<std::string> ChooseFileToOpen(const Window* owner, const FileChooserRequest& request) {
    // The kind and owner are set on a copy, so values the caller left in those two fields have no
    // effect.
    FileChooserRequest r = request;
    r.kind = FileChooserRequest::Kind::Open;
    r.owner = owner != nullptr ? owner->Handle() : 0;
    return CurrentModalRunner().RunFileChooser(r);
}

std::optional<std::string> ChooseFileToSave(const Window* owner, const FileChooserRequest& request) {
    FileChooserRequest r = request;
    r.kind = FileChooserRequest::Kind::Save;
    r.owner = owner != nullptr ? owner->Handle() : 0;
    return CurrentModalRunner().RunFileChooser(r);
}

std::optional<std::string> ChooseFolder(const Window* owner, std::string_view title, std::string_view initial) {
    FileChooserRequest r;
    r.kind = FileChooserRequest::Kind::Folder;
    r.owner = owner != nullptr ? owner->Handle() : 0;
    r.title = std::string(title);
    r.initialDirectory = std::string(initial);
    return CurrentModalRunner().RunFileChooser(r);
}

// --- Scripted runner -----------------------------------------------------------------------

ScriptedModalRunner& ScriptedModalRunner::AnswerMessageBox(int result) {
    // Answers are queued and used up in the order given, one for each step. Returning the runner
    // lets a test chain several calls.
    boxAnswers_.push_back(result);
    return *this;
}

ScriptedModalRunner& ScriptedModalRunner::OnDialog(std::function<void(Dialog&)> action) {
    dialogActions_.push_back(std::move(action));
    return *this;
}

ScriptedModalRunner& ScriptedModalRunner::AnswerFileChooser(std::optional<std::string> path) {
    chooserAnswers_.push_back(std::move(path));
    return *this;
}

int ScriptedModalRunner::RunMessageBox(const MessageBoxRequest& request) {
    // Recorded before the answer is looked for, so the list holds expected and unexpected boxes
    // alike.
    boxes_.push_back(request);
    if (boxAnswers_.empty()) {
        unexpected_.push_back("message box: " + request.caption + ": " + request.text);
        // With no answer queued, the code returned still belongs to a button of the box: Yes where
        // there is a Yes, Abort, Retry, or else Ok. The caller goes on, and the entry above shows
        // that the script did not foresee the box.
        switch (request.style & mb::ButtonsMask) {
            case mb::YesNo:
            case mb::YesNoCancel: return cmd::Yes;
            case mb::AbortRetryIgnore: return cmd::Abort;
            case mb::RetryCancel: return cmd::Retry;
            default: return cmd::Ok;
        }
    }
    int a = boxAnswers_.front();
    boxAnswers_.pop_front();
    return a;
}

void ScriptedModalRunner::RunDialog(Dialog& dialog) {
    ++dialogsRun_;
    WindowHandle h = dialog.Handle();
    if (dialogActions_.empty()) {
        unexpected_.push_back("dialog " + std::to_string(dialog.TemplateId()));
        dialog.EndDialog(cmd::Cancel);
        return;
    }
    // The action leaves the queue before it runs: if it opens another dialog, that one takes the
    // next action and not this one again.
    auto action = std::move(dialogActions_.front());
    dialogActions_.pop_front();
    action(dialog);
    // Messages the action posted are handled now, so a dialog that ends through one of them is not
    // counted as left open.
    PumpWaitingMessages();
    // The handle is checked first because the action may have destroyed the dialog. One that is
    // still open is ended with Cancel, so that the caller is not left with a running dialog.
    if (Window::FromHandle(h) == &dialog && !dialog.IsEnded()) {
        unexpected_.push_back("dialog " + std::to_string(dialog.TemplateId()) + " left open by its script");
        dialog.EndDialog(cmd::Cancel);
    }
}

std::optional<std::string> ScriptedModalRunner::RunFileChooser(const FileChooserRequest& request) {
    choosers_.push_back(request);
    // A queued answer may itself be empty and then plays a cancel. The caller sees the same result
    // as with no answer at all, but only the latter is recorded as unexpected.
    if (chooserAnswers_.empty()) {
        unexpected_.push_back("file chooser: " + request.title);
        return std::nullopt;
    }
    auto a = std::move(chooserAnswers_.front());
    chooserAnswers_.pop_front();
    return a;
}

// A default in the base class, not a pure virtual function, so a runner without a colour dialog
// need not override it and callers see a cancel.
std::optional<std::uint32_t> ModalRunner::RunColorChooser(const ColorChooserRequest&) {
    return std::nullopt;
}

std::optional<std::uint32_t> ChooseColor(WindowHandle owner, std::uint32_t initial, const std::string& title) {
    ColorChooserRequest r;
    r.owner = owner;
    r.initial = initial;
    r.title = title;
    return CurrentModalRunner().RunColorChooser(r);
}

std::optional<PrintDialogAnswer> ModalRunner::RunPrintDialog(const PrintDialogRequest&) {
    return std::nullopt;
}

std::optional<PrintDialogAnswer> ChoosePrinter(const PrintDialogRequest& request) {
    return CurrentModalRunner().RunPrintDialog(request);
}

ScriptedModalRunner& ScriptedModalRunner::AnswerPrintDialog(std::optional<PrintDialogAnswer> answer) {
    printAnswers_.push_back(std::move(answer));
    return *this;
}

std::optional<PrintDialogAnswer> ScriptedModalRunner::RunPrintDialog(const PrintDialogRequest& request) {
    printRequests_.push_back(request);
    // As with the file chooser, a queued empty answer is a scripted cancel, while an empty queue
    // is noted as unexpected and then cancels too.
    if (printAnswers_.empty()) {
        unexpected_.push_back("print dialog: " + request.documentName);
        return std::nullopt;
    }
    auto a = std::move(printAnswers_.front());
    printAnswers_.pop_front();
    return a;
}

ScriptedModalRunner& ScriptedModalRunner::AnswerColorChooser(std::optional<std::uint32_t> color) {
    colorAnswers_.push_back(color);
    return *this;
}

std::optional<std::uint32_t> ScriptedModalRunner::RunColorChooser(const ColorChooserRequest& request) {
    colorRequests_.push_back(request);
    if (colorAnswers_.empty()) {
        unexpected_.push_back("colour chooser: " + request.title);
        return std::nullopt;
    }
    auto a = colorAnswers_.front();
    colorAnswers_.pop_front();
    return a;
}

ScriptedModalRunner& ScriptedModalRunner::AnswerPopupMenu(int command) {
    menuAnswers_.push_back(command);
    return *this;
}

int ScriptedModalRunner::RunPopupMenu(const Menu& menu, WindowHandle, Point) {
    // The menu is not recorded as the other requests are; just a missing or impossible answer
    // leaves a trace. The result 0 reads as a menu closed without a choice.
    if (menuAnswers_.empty()) {
        unexpected_.push_back("pop-up menu of " + std::to_string(menu.Count()) + " items");
        return 0;
    }
    int a = menuAnswers_.front();
    // The answer is used up even when the check below rejects it, so later menus keep their own
    // answers.
    menuAnswers_.pop_front();
    // Only a command the menu offers, enabled, can be chosen.
    const Menu::Item* item = menu.FindCommand(a);
    if (item == nullptr || (item->flags & menuflag::Grayed) != 0) {
        unexpected_.push_back("pop-up menu has no enabled command " + std::to_string(a));
        return 0;
    }
    return a;
}

ScopedModalScript::ScopedModalScript() {
    auto runner = std::make_unique<ScriptedModalRunner>();
    // The plain pointer is taken before ownership moves to the installed slot. It gives access to
    // the script and is valid while that runner stays installed.
    runner_ = runner.get();
    previous_ = SetModalRunner(std::move(runner));
}

// Puts back the runner that was current before, possibly none, and so destroys the scripted one.
// Nested scopes must end in reverse order for each to restore the right runner.
ScopedModalScript::~ScopedModalScript() { SetModalRunner(std::move(previous_)); }

}  // namespace vorla::win
