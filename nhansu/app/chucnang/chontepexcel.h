#pragma once

#include <QString>

class QWidget;

// The workbook (.xlsx) the user picks in a file dialog of parent; an empty
// text when the dialog is cancelled.
QString chonTepExcel(QWidget *parent);
