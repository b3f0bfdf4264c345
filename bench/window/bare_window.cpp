// The floor for the window's start: a bare plain-text editor window of the
// main window's start size, shown and left idle until it is ended.

#include <QApplication>
#include <QPlainTextEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPlainTextEdit editor;
    editor.resize(572, 573);
    editor.show();
    return QApplication::exec();
}
