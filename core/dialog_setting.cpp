#include "dialog_setting.h"
#include "ui_dialog_setting.h"

#include "connectionsettings.h"
#include "notifier.h"

#include <dqconnection.h>
#include <dqreconnect.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// A plain box: no title, no icon, OK.
void showNote(const QString &text)
{
    Notifier::Notice note;
    note.text = text;
    Notifier::show(nullptr, note);
}

// True when the program's connection is open and the server still answers.
bool liveConnectionUsable()
{
    const QSqlDatabase live = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!live.isOpen())
        return false;
    QSqlQuery ping(live);
    return ping.exec(QStringLiteral("SELECT 1"));
}

} // namespace

Dialog_setting::Dialog_setting(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Dialog_setting)
{
    ui->setupUi(this);
    // The stored password is never shown or deciphered here.
    const ConnectionSettings::Values stored = ConnectionSettings::read(false);
    ui->linedialog_ip->setText(stored.host);
    ui->linedialog_user->setText(stored.user);
    ui->linedialog_db->setText(stored.database);
    setWindowTitle(QCoreApplication::applicationDirPath());
}

Dialog_setting::~Dialog_setting()
{
}

QString Dialog_setting::testConnectionName()
{
    return QStringLiteral("torvo_settings_test");
}

void Dialog_setting::on_pushButton_clicked()
{
    if (ui->linedialog_ip->text().isEmpty() || ui->linedialog_user->text().isEmpty()
        || ui->linedialog_pass->text().isEmpty() || ui->linedialog_db->text().isEmpty()) {
        showNote(QStringLiteral("Chu y: Phai dien day du thong tin"));
        return;
    }
    // The port is the one the program runs with (or the stored one).
    const QSqlDatabase live = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    const int port = live.isValid() && live.port() > 0 ? live.port() : ConnectionSettings::read(false).port;

    bool ok = false;
    QString error;
    {
        QSqlDatabase test = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), testConnectionName());
        test.setHostName(ui->linedialog_ip->text());
        test.setPassword(ui->linedialog_pass->text());
        test.setUserName(ui->linedialog_user->text());
        test.setDatabaseName(ui->linedialog_db->text());
        test.setPort(port);
        ok = DQReconnect::open(test);
        error = DQReconnect::openFailureText(test.lastError());
        test.close();
    }
    QSqlDatabase::removeDatabase(testConnectionName());

    // A program whose own connection died gets it back with the stored values.
    if (ok && !liveConnectionUsable()) {
        QSqlDatabase live = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        if (live.isValid() && live.driverName() == QLatin1String("QMYSQL") && !live.hostName().isEmpty())
            DQReconnect::reopen(live);
    }
    if (ok)
        showNote(QStringLiteral("Ket noi thanh cong! Ban co the luu lai"));
    else
        showNote(QStringLiteral("Khong the ke noi den co so du lieu!\nVui long kiem tra lai thong tin ket noi.") + error);
}

void Dialog_setting::on_buttonBox_accepted()
{
    host = ui->linedialog_ip->text();
    user = ui->linedialog_user->text();
    pass = ui->linedialog_pass->text();
    db = ui->linedialog_db->text();

    const ConnectionSettings::Values before = ConnectionSettings::read(false);
    // An untouched password field keeps the stored password; the port (not
    // shown here) is written back as read.
    if (!ConnectionSettings::write(host, user, pass.isEmpty() ? QString() : pass, db, before.port)) {
        Notifier::warning(nullptr, QStringLiteral("Lỗi"),
                          QStringLiteral("Không ghi được file ") + ConnectionSettings::fileName());
        return;
    }
    qDebug() << "ok quit";

    // Without a usable database (the start-up could not connect, the server
    // dropped the session) or with changed settings, open it again with what
    // was stored and give it to the record layer.
    const bool changed = before.host != host || before.user != user || before.database != db || !pass.isEmpty();
    if (changed || !liveConnectionUsable()) {
        ConnectionSettings settings;
        if (settings.openFromSettings())
            DQConnection::defaultConnection().open(settings.database());
    }
}

void Dialog_setting::on_toolButton_clicked()
{
    reportFolder = QFileDialog::getExistingDirectory(nullptr, QStringLiteral("Caption"), QString(),
                                                     QFileDialog::ShowDirsOnly);
    qDebug() << reportFolder;
}

void Dialog_setting::ganNguonDuLieuBaoCao(const QString &fileName)
{
    QFile file(QDir(reportFolder).filePath(fileName));
    if (!file.open(QIODevice::ReadWrite)) {
        qDebug() << "Khong the read or write file";
        return;
    }
    QDomDocument doc;
    if (!doc.setContent(&file)) {
        qDebug() << "Khong doc duoc mau bao cao" << file.fileName();
        return;
    }
    QDomElement nguon = doc.documentElement().firstChildElement(QStringLiteral("datasource"));
    if (nguon.isNull()) {
        qDebug() << "Mau bao cao khong co nguon du lieu" << file.fileName();
        return;
    }
    nguon.setAttribute(QStringLiteral("host"), host);
    nguon.setAttribute(QStringLiteral("database"), db);
    nguon.setAttribute(QStringLiteral("user"), user);
    nguon.removeAttribute(QStringLiteral("password"));
    file.resize(0);
    file.seek(0);
    QTextStream out(&file);
    out.setCodec("UTF-8");
    doc.save(out, 4);
}
