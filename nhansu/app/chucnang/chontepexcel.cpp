#include "chontepexcel.h"

#include <QFileDialog>

QString chonTepExcel(QWidget *parent)
{
    QFileDialog hop(parent);
    hop.setFileMode(QFileDialog::AnyFile);
    hop.setNameFilter(QStringLiteral("Excel (*.xlsx)"));
    if (hop.exec() != QDialog::Accepted || hop.selectedFiles().isEmpty())
        return QString();
    return hop.selectedFiles().first();
}
