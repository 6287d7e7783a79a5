/*
 * Gives a header view only its size, one row by ten columns; it never makes an index or returns
 * data.
 */
#include "customheader.h"

CustomHeader::CustomHeader(QObject *parent) : QAbstractItemModel(parent) {}

CustomHeader::~CustomHeader() = default;

// Every index is invalid, so views can size the header but cannot address a cell.
QModelIndex CustomHeader::index(int, int, const QModelIndex &) const { return QModelIndex(); }

QModelIndex CustomHeader::parent(const QModelIndex &) const { return QModelIndex(); }

int CustomHeader::rowCount(const QModelIndex &) const { return 1; }

int CustomHeader::columnCount(const QModelIndex &) const { return 10; }

QVariant CustomHeader::data(const QModelIndex &, int) const { return QVariant(); }
