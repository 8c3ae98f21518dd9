// The bare toolkit window the benchmarks set each client beside: nothing of the suite, in
// the same toolkit and under the same display. It writes "ready" on its output once the
// window has been painted, and runs until it is ended. With --menu-bar it is a main window
// with a menu bar of two menus, of the given size, the reference the start-up and memory
// benchmarks set each client's frame beside; without, one empty top-level widget that draws
// no text (the memory benchmark's plain reference, that of its earlier figures).
//
//   vorla-bare-window [--menu-bar] [width height]
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Base>
class BareWindow : public Base {
  protected:
    void paintEvent(QPaintEvent* event) override {
        Base::paintEvent(event);
        if (!told_) {
            told_ = true;
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }

  private:
    bool told_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool menuBar = argc >= 2 && std::strcmp(argv[1], "--menu-bar") == 0;
    if (menuBar) {
        --argc;
        ++argv;
    }
    int width = 800, height = 600;
    if (argc >= 3) {
        width = std::atoi(argv[1]);
        height = std::atoi(argv[2]);
    }
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        std::fputs("vorla-bare-window: width and height must be between 1 and 16384\n", stderr);
        return 2;
    }
    if (menuBar) {
        BareWindow<QMainWindow> window;
        window.setWindowTitle(QStringLiteral("Bare window"));
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
        window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
        window.setCentralWidget(new QWidget);
        window.resize(width, height);
        window.show();
        return app.exec();
    }
    BareWindow<QWidget> window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(width, height);
    window.show();
    return app.exec();
}
