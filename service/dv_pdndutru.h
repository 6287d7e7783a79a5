#pragma once

#include <QDialog>

// Stands in for the document dialog until it is built: says that it is not
// available yet.
class DV_PDNDuTru : public QDialog
{
    Q_OBJECT

public:
    explicit DV_PDNDuTru(const QString &key, QWidget *parent = nullptr);
    ~DV_PDNDuTru() override;
};
