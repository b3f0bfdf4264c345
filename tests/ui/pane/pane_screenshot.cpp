// Shows an input and an output pane stacked, as the window holds them, and
// saves a picture of them: pane_screenshot <file.png>. Meant to be run under
// a display, e.g.  xvfb-run -a -s "-screen 0 1024x768x24" pane_screenshot x.png
#include <QApplication>
#include <QPixmap>
#include <QSplitter>
#include <QTimer>
#include <cstdio>

#include "ui/pane/editor_pane.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pane_screenshot <file.png>\n");
        return 2;
    }
    QApplication app(argc, argv);
    QSplitter window(Qt::Vertical);
    auto* input = new quotary::EditorPane(quotary::InputPaneSettings(), &window);
    auto* output = new quotary::EditorPane(quotary::OutputPaneSettings(), &window);
    window.addWidget(input);
    window.addWidget(output);
    window.resize(760, 440);
    input->SetLinesText(
        "SELECT name, 'it''s'\r\n"
        "\tFROM people\r\n"
        "WHERE id = #1  -- a line much longer than the right edge at column eighty, to see it\r\n");
    output->SetLinesText(
        "{ SELECT name, 'it''s' }\r\n"
        "const\r\n"
        "  SQL_TEXT = 'SELECT name, ''it''''s''' + #13#10 +\r\n"
        "    '        FROM people' + #13#10 +\r\n"
        "    'WHERE id = #1  -- a line much longer than the right edge' + #13#10;\r\n"
        "  Count: Integer = 42; (* $1F *)\r\n");
    // Bookmarks 1 and 2 in the output's gutter.
    output->setCursorPosition(2, 4);
    output->ExecuteCommand(quotary::EditorCommand::ecSetMarker1);
    output->setCursorPosition(5, 2);
    output->ExecuteCommand(quotary::EditorCommand::ecSetMarker2);
    window.show();
    output->setFocus();
    QTimer::singleShot(300, [&] {
        const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
        app.exit(saved ? 0 : 1);
    });
    return app.exec();
}
