#pragma once

#include <QDialog>

// Stands in for the document dialog until it is built: says that it is not
// available yet.
class DV_PhieuNhap : public QDialog
{
    Q_OBJECT

public:
    explicit DV_PhieuNhap(const QString &key, QWidget *parent = nullptr);
    ~DV_PhieuNhap() override;
};
