#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QString>

#include <memory>

class QSqlQueryModel;

namespace Ui {
class ChonXeSC;
}

// Picks a vehicle under service: lists vehicles with their owner (at most
// 500), searches by owner name or plate (substring of either, the text
// bound), and on a double-click emits the row's plate and accepts.
class ChonXeSC : public QDialog
{
    Q_OBJECT

public:
    explicit ChonXeSC(QWidget *parent = nullptr);
    ~ChonXeSC() override;

    QSqlQueryModel *model() const { return m_model; }

signals:
    void chonSeSC(QString bienSo);

public slots:
    void on_pushButtonTim_clicked();
    void on_tableViewKh_doubleClicked(const QModelIndex &index);

private:
    // False when the list could not be read.
    bool tim(const QString &text);

    std::unique_ptr<Ui::ChonXeSC> ui;
    QSqlQueryModel *m_model;
};
