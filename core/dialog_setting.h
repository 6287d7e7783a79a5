#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class Dialog_setting;
}

// Shows and changes the database settings of "connect.conf". Test tries the
// typed values on a connection of its own and leaves the running program's
// connection alone; OK stores them (an empty password field keeps the stored
// password; the port and other keys not shown are kept). When the program's
// connection is dead or the settings changed, OK opens it again with the
// stored values and hands it to the record layer; a successful Test also
// brings back a dead program connection.
class Dialog_setting : public QDialog
{
    Q_OBJECT
public:
    explicit Dialog_setting(QWidget *parent = nullptr);
    ~Dialog_setting() override;

    // Name of the connection the test uses.
    static QString testConnectionName();

    QString host;
    QString user;
    QString pass;
    QString db;
    QString reportFolder;

    // Writes the saved host, database and user into the first data source of
    // the report file of that name in reportFolder (attributes "host",
    // "database", "user"). The password never goes into a template: a
    // "password" attribute found there is removed.
    void ganNguonDuLieuBaoCao(const QString &fileName);

private slots:
    void on_pushButton_clicked();
    void on_buttonBox_accepted();
    void on_toolButton_clicked();

private:
    std::unique_ptr<Ui::Dialog_setting> ui;
};
