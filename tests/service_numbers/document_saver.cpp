// One user saving a new service or stock document, in a process of its own
// (its own connection and login): document_saver FAMILY USER.
// Opens the family's form on a new document and prints the number it drew,
// waits for a line on stdin, adds a line where the form has lines, saves,
// then prints the document's key, the number the form shows (or holds) and
// the notices of the save, one a line. Exits 0 when the save said nothing
// but the changed number.
// Started twice at once by tst_service_numbers.
#include "dqconnection.h"
#include "loginstate.h"
#include "newdocument.h"
#include "noticerecorder.h"
#include "testdb.h"
#include "thamso.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const NewDocument::Family *family = NewDocument::family(QString::fromUtf8(argv[1]));
    if (!family)
        return 2;
    QSqlDatabase db = TestDb::open();
    DQConnection connection;
    if (!db.isOpen() || !connection.open(db))
        return 2;
    const QString user = QString::fromUtf8(argv[2]);
    TestFixture::dangNhap(user, user, false);
    thamSo = std::make_unique<ThamSo>();
    thamSo->VAT = 10;
    thamSo->khoHienTai = QStringLiteral("1");

    QTextStream out(stdout);
    int result = 1;
    {
        NoticeRecorder notices;
        NewDocument::Open doc = NewDocument::open(*family, user);
        out << doc.drawn() << '\n';
        out.flush();
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            return 4;
        if (doc.addLine)
            doc.press(doc.addLine);
        doc.press(doc.save);
        out << doc.key() << '\n' << doc.number() << '\n';
        bool onlyNumberChanged = true;
        for (const Notifier::Notice &n : notices.notices) {
            out << n.title << '|' << n.text << '\n';
            onlyNumberChanged = onlyNumberChanged && n.title == QStringLiteral("Số phiếu đã thay đổi");
        }
        out.flush();
        if (onlyNumberChanged)
            result = 0;
    }
    return result;
}
