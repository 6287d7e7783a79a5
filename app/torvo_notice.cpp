#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

// Shows a text in a window and waits until it is closed, for the scripts'
// words a maintainer must see also when a script runs without a terminal
// (the run command started by a double click):
//     torvo-notice TITLE < text
// The text is read from standard input (UTF-8, as the title) and shown
// whole, scrolled when it is long, selectable so that it can be copied.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: torvo-notice TITLE < text\n", stderr);
        return 2;
    }
    // UTF-8, as the scripts write it, whatever the locale.
    const QString title = QString::fromUtf8(argv[1]);
    QTextStream in(stdin);
    in.setCodec("UTF-8");
    const QString text = in.readAll().trimmed();

    QDialog window;
    window.setWindowTitle(title);
    auto *icon = new QLabel;
    const int side = window.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(window.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    auto *view = new QPlainTextEdit(text);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(view, 1);
    auto *layout = new QVBoxLayout(&window);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Some hundred characters wide and as tall as the text wrapped there, up
    // to 30 lines.
    int lines = 2;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines += 1 + int(line.size()) / 90;
    const QFontMetrics metrics(view->font());
    view->setMinimumSize(metrics.averageCharWidth() * 100, metrics.lineSpacing() * std::min(30, lines));
    window.show();
    return window.exec() == QDialog::Accepted ? 0 : 1;
}
